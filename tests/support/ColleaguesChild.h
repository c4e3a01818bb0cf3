#pragma once

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "support/AnotherProgram.h"
#include "support/ProgramRun.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

// What the child programs of the group-folder tests do as the colleague or as her.
namespace ColleaguesChild {

// His store broken off in the database at db: a writer of his killed inside a transaction, which leaves its
// journal hot beside it (a small cache has the engine write pages into the file before the commit). wal: his
// stores committed into a write-ahead log instead by another program of his, killed before any checkpoint,
// which leaves the log and its index beside it.
inline int KilledStore(const QString& db, bool wal = false)
{
    if (wal) {
        // The program never writes a log: another program of his does, on the file as it lies.
        AnotherProgram other(db, SQLITE_OPEN_READWRITE);
        other.CompareGermanAsBytes();
        other.Run(
            {QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
             QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES "
                            "('2x des Kollegen', 1, 20102011, 1)"),
             QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"),
             QStringLiteral("INSERT INTO tbRest SELECT zeroblob(4000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 "
                            "UNION ALL SELECT i + 1 FROM n WHERE i < 500) SELECT i FROM n)")});
        ::kill(::getpid(), SIGKILL);
        return 1;
    }
    ado::Connection conn;
    conn.Open(db);
    conn.Execute(QStringLiteral("PRAGMA cache_size = 10"));
    conn.BeginTrans();
    conn.Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 1, "
                       "20102011, 1)"),
        {QStringLiteral("2x des Kollegen")});
    conn.Execute(QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"));
    for (int i = 0; i < 500; ++i)
        conn.Execute(QStringLiteral("INSERT INTO tbRest (Inhalt) VALUES (?)"), {QByteArray(4000, 'x')});
    ::kill(::getpid(), SIGKILL);
    return 1;
}

// His stores in the shared database at db, one after the other, through the program's library: each one
// transaction that puts his pupils of the first class anew, enough of them that the engine writes pages into
// the file before the commit (a small cache). Ended from outside, wherever it is (a kill, or the preloaded
// stand-ins right before a step); where nothing ends it, it stops after a thousand stores (exit code 0).
inline int StoresUntilKilled(const QString& db)
{
    ado::Connection conn;
    conn.Open(db);
    conn.Execute(QStringLiteral("PRAGMA cache_size = 10"));
    const QVariant kla = conn.ExecuteScalar(QStringLiteral("SELECT min(Klassen_ID) FROM tbKlas"));
    for (int store = 0; store < 1000; ++store) {
        conn.BeginTrans();
        conn.Execute(QStringLiteral("DELETE FROM tbSchues WHERE Vorname = ?"),
                     QVariantList{QStringLiteral("des Kollegen")});
        for (int pupil = 0; pupil < 12; ++pupil)
            conn.Execute(
                QStringLiteral("INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname) VALUES (?, ?, ?, ?)"),
                QVariantList{QUuid::createUuid().toString().toUpper(), kla,
                             QString(QStringLiteral("Kind %1 ").arg(pupil) + QString(3000, QLatin1Char('k'))),
                             QStringLiteral("des Kollegen")});
        conn.CommitTrans();
    }
    return 0;
}

// A box of the child's program, said on the error output as one line ("Meldung: <text>", its line breaks as
// " ¶ ") and answered „OK“ or „Ja“.
inline forms::Answer ToldOnErrorOutput(const forms::MsgBoxRequest& r)
{
    std::fprintf(stderr, "Meldung: %s\n",
                 qPrintable(QString(r.text).replace(QLatin1Char('\n'), QStringLiteral(" ¶ "))));
    return r.buttons == forms::Buttons::OKOnly  ? forms::Answer::OK
           : r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes
                                                : forms::Answer::Cancel;
}

// The classes of the report-card database as the running program reads them, as a child's output says them:
// "Klassen: <names>".
inline QString ClassesShown()
{
    QStringList klassen;
    ado::Recordset rs = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(
        QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY Klassenbezeichnung"));
    for (; !rs.Eof(); rs.MoveNext())
        klassen << rs.Fields(0).Value().toString();
    return QStringLiteral("Klassen: ") + klassen.join(QLatin1Char(','));
}

// A child's working day on the program it started: the classes it shows, and a class klass stored where store
// (said „gespeichert“ once stored); then the program closes.
inline void ClassesAndAStore(ProgramRun& run, const QString& klass, bool store, QStringList& out)
{
    out << ClassesShown();
    if (store && run.AddKla(1, 1, klass, ProgramRun::NumberedPupils(2)) > 0)
        out << QStringLiteral("gespeichert");
    run.Close();
}

// Says what a child's day gave on its output, a line each; the child's exit code.
inline int SayDay(const QStringList& out)
{
    std::puts(qPrintable(out.join(QLatin1Char('\n'))));
    std::fflush(stdout);
    return 0;
}

// What a child said: its output, its boxes (a text each, as ToldOnErrorOutput says them), its error output,
// and whether it ended within two minutes.
struct Said {
    QString out;
    QStringList boxes;
    QString err;
    bool ended = false;
    // The exit code of a child that ended (9: ended by the preloaded stand-ins, as by a kill).
    int code = -1;

    QString Shown() const { return out + QStringLiteral("\n") + err; }
    // Whether the start went on to her day and stored a class.
    bool Stored() const { return out.contains(QStringLiteral("gespeichert")); }
    bool Opened() const { return out.contains(QStringLiteral("Klassen: ")); }
};

// Waits for the child, started as the account uid, to end (killed after two minutes) and reads what it said;
// every box goes to the test's log, as a teacher reads them all.
inline Said Ended(QProcess& child, uid_t uid)
{
    Said run;
    run.ended = child.waitForFinished(120000);
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    if (run.ended && child.exitStatus() == QProcess::NormalExit)
        run.code = child.exitCode();
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    run.err = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    for (const QString& line : run.err.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Meldung: ")))
            run.boxes << line.mid(9);
    for (const QString& box : run.boxes)
        qInfo("Konto %u: %s", uint(uid), qPrintable(box));
    return run;
}

} // namespace ColleaguesChild
