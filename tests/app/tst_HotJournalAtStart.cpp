#include "app/clsApp.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Transaction.h"
#include "platform/base/KalmoError.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

// What lies at her database's name with a hot journal beside it at the start, judged on work copies by
// SQLite's full check before the engine may roll anything into it: her own half store comes back, whatever
// stamp the program that wrote it gave; a whole file at her name is never broken by a journal, nor changed
// without a word; a journal that tells nothing more leaves her a way on.

namespace {

// Runs sql on the database at file as another program does: through the engine alone, no stamp of ours.
bool runAsAnotherProgram(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    char* error = nullptr;
    const bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

// The journal of a store of hers (statements on a copy of her database at file, in one transaction; a
// VACUUM alone), broken off where the engine removes its journal, and the file as that store left it
// (every page written).
struct Store {
    QByteArray journal;
    QByteArray file;
};
Store storeBrokenOff(const QString& file, const QStringList& statements, const QTemporaryDir& dir)
{
    const QString work = dir.filePath(QStringLiteral("Speichern.qmd"));
    QFile::remove(work);
    if (!QFile::copy(file, work))
        return {};
    Store store;
    ado::Connection c;
    c.Open(work);
    FailingCommit::Arm(work, FailingCommit::Reached::No);
    try {
        if (statements == QStringList{QStringLiteral("VACUUM")}) {
            c.Execute(statements.first());
        } else {
            ado::Transaction t(c);
            for (const QString& statement : statements)
                c.Execute(statement);
            t.Commit();
        }
    } catch (const KalmoError&) {
    }
    if (FailingCommit::Fired()) {
        // Read while the engine holds them, as her program left them when it was broken off.
        store.journal = DamagedFile::Read(work + QStringLiteral("-journal"));
        store.file = DamagedFile::Read(work);
    }
    FailingCommit::Disarm();
    return store;
}

// Whether the database bytes, with journal beside them where one is given, pass SQLite's full check.
bool wholeThroughout(const QByteArray& bytes, const QByteArray& journal = {})
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Pruefung.qmd"));
    if (!DamagedFile::Write(file, bytes) ||
        (!journal.isEmpty() && !DamagedFile::Write(file + QStringLiteral("-journal"), journal)))
        return false;
    try {
        ado::Connection c;
        c.Open(file);
        return c.IsWholeThroughout();
    } catch (const KalmoError&) {
        return false;
    }
}

QStringList kept(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

} // namespace

class tst_HotJournalAtStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FailingCommit::Install(); }

    void whatLiesAtHerNameIsJudgedWhole_data();
    void whatLiesAtHerNameIsJudgedWhole();
    void aJournalThatTellsNothingMoreLeavesHerAWayOn_data();
    void aJournalThatTellsNothingMoreLeavesHerAWayOn();
};

void tst_HotJournalAtStart::whatLiesAtHerNameIsJudgedWhole_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("lying");
    for (const int size : {1024, 4096, 65536}) {
        const QByteArray at = " (" + QByteArray::number(size) + " bytes a page)";
        // Her program of an earlier build, which stamped by chance, broken off in a commit once it wrote
        // the first page: the counter one on, a stamp no build of ours makes from the journal.
        QTest::newRow(QByteArray("an earlier build's half store" + at).constData())
            << size << "earlier build";
        // The same commit broken off only at the removal of its journal, every page written: both states
        // are whole, and the headers cannot tell this journal from another database's whose counter happens
        // to be one below hers. Her whole file stays as it lies, with her store in it, and the journal is
        // kept aside, said with where.
        QTest::newRow(QByteArray("an earlier build's whole store" + at).constData()) << size << "whole store";
        // Her store broken off, and a copy of her database, changed since by another program (one commit,
        // her stamp kept), put at her name: her store had touched a page the copy changed since...
        QTest::newRow(QByteArray("a changed copy, her store over a page it changed" + at).constData())
            << size << "one page";
        // ... or every page.
        QTest::newRow(QByteArray("a changed copy, her store over every page" + at).constData())
            << size << "every page";
    }
}

void tst_HotJournalAtStart::whatLiesAtHerNameIsJudgedWhole()
{
    QFETCH(int, pageSize);
    QFETCH(QString, lying);
    AppFixture app(false);
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    const int other = app.Db().AddKla(QStringLiteral("4b"), 4);
    for (int i = 0; i < 40; ++i)
        app.Db().AddSchue(kla, QStringLiteral("Name %1").arg(i), QStringLiteral("Vorname ").repeated(20));
    app.Db().Conn().Close();
    {
        ado::Connection c;
        c.Open(app.DbFile());
        c.Execute(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
        c.Execute(QStringLiteral("VACUUM"));
    }
    const QByteArray before = DamagedFile::Read(app.DbFile());
    QTemporaryDir dir;
    QByteArray atHerName;
    Store store;
    const bool earlier = lying == QLatin1String("earlier build") || lying == QLatin1String("whole store");
    if (earlier) {
        store = storeBrokenOff(app.DbFile(),
                               {QStringLiteral("UPDATE tbSchues SET Name = Name || ' neu'"),
                                QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"),
                                QStringLiteral("INSERT INTO tbRest VALUES (zeroblob(20000))")},
                               dir);
        QVERIFY(!store.file.isEmpty());
        // That build stamped its commit by chance, not from the journal.
        store.file.replace(60, 4, QByteArray::fromHex("80123457"));
        // The commit writes its pages in their order: the half store broken off after the first, the
        // others as before.
        const int page = pageSize;
        atHerName =
            lying == QLatin1String("whole store") ? store.file : store.file.left(page) + before.mid(page);
        QCOMPARE(wholeThroughout(atHerName), lying == QLatin1String("whole store"));
    } else {
        store = storeBrokenOff(app.DbFile(),
                               {lying == QLatin1String("every page")
                                    ? QStringLiteral("VACUUM")
                                    : QStringLiteral("UPDATE tbSchues SET Vorname = 'Anna' WHERE rowid = 3")},
                               dir);
        const QString copy = dir.filePath(QStringLiteral("Kopie.qmd"));
        QVERIFY(DamagedFile::Write(copy, before));
        QVERIFY(runAsAnotherProgram(
            copy, QStringLiteral("UPDATE tbSchues SET KlaID = %1 WHERE rowid = 3").arg(other)));
        atHerName = DamagedFile::Read(copy);
        // Rolled in, her store over the page the copy changed breaks the copy's index.
        QCOMPARE(wholeThroughout(atHerName, store.journal), lying == QLatin1String("every page"));
    }
    QVERIFY(!store.journal.isEmpty());
    QVERIFY(DamagedFile::Write(app.DbFile(), atHerName));
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), store.journal));

    ErrorCatcher errors;
    a->InitData();
    QCOMPARE(errors.Places(), QStringList());
    QVERIFY(!a->IsFailed());
    QVERIFY(DbFixture::NoHotJournal(app.DbFile()));
    QVERIFY(ado::Connection::OpenToLook(app.DbFile()).IsWholeThroughout());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    if (lying == QLatin1String("earlier build")) {
        // Her store comes back, as the engine alone would have done it; where the file was whole as it lay
        // as well, one sentence says so and where it is kept.
        const QStringList pair = kept(autoDir, QStringLiteral("Kalmo7_*_beim-Start.qmd.bak"));
        QCOMPARE(pair.size(), 1);
        QCOMPARE(DamagedFile::Read(autoDir + pair.first()), atHerName);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(
            a->ZgnData()
                ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues WHERE Name LIKE "
                                                       "'% neu'"))
                .Value(QStringLiteral("n"))
                .toInt(),
            0);
        return;
    }
    // The file stays as it lay, and one sentence says that and where the journal is kept.
    QCOMPARE(DamagedFile::Read(app.DbFile()), atHerName);
    const QStringList aside = kept(autoDir, QStringLiteral("Kalmo7_*.qmd-journal.nicht-angewendet"));
    QCOMPARE(aside.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + aside.first()), store.journal);
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(aside.first()) && said.contains(autoDir) && said.contains(app.DataDir()) &&
                 said.contains(QStringLiteral("bleibt, wie sie lag")),
             qPrintable(said));
}

void tst_HotJournalAtStart::aJournalThatTellsNothingMoreLeavesHerAWayOn_data()
{
    QTest::addColumn<bool>("zeroed");
    QTest::addColumn<bool>("anew");
    // As the engine's persistent mode leaves one: its header zeroed. She ends the start.
    QTest::newRow("a zeroed journal, the start ended") << true << false;
    // As its truncating mode does: cut to nothing. She begins anew.
    QTest::newRow("an emptied journal, begun anew") << false << true;
}

// Her file holds half a store, the journal beside it tells nothing more, and no backup lies anywhere:
// her file is kept once, and the one question says where, that a backup takes its place by the restore,
// and begins with a new, empty database beside the kept one at her „Ja“; „Nein“ changes nothing.
void tst_HotJournalAtStart::aJournalThatTellsNothingMoreLeavesHerAWayOn()
{
    QFETCH(bool, zeroed);
    QFETCH(bool, anew);
    AppFixture app(false);
    clsApp* a = app.App();
    app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().Conn().Close();
    QTemporaryDir dir;
    QByteArray journal;
    if (zeroed) {
        journal = storeBrokenOff(app.DbFile(), {QStringLiteral("DELETE FROM tbKlas")}, dir).journal;
        QVERIFY(!journal.isEmpty());
        journal.replace(0, 28, QByteArray(28, '\0'));
    }
    QByteArray damaged = DamagedFile::Read(app.DbFile());
    damaged.replace(4096, damaged.size() - 4096, QByteArray(damaged.size() - 4096, '\xa5'));
    QVERIFY(DamagedFile::Write(app.DbFile(), damaged));
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), journal));

    ErrorCatcher errors([anew](const forms::MsgBoxRequest& r) {
        return r.buttons == forms::Buttons::YesNo ? (anew ? forms::Answer::Yes : forms::Answer::No)
                                                  : forms::Answer::OK;
    });
    a->InitData();
    QCOMPARE(errors.Places(), QStringList());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList defect = kept(autoDir, QStringLiteral("Kalmo7_*.qmd.defekt"));
    QCOMPARE(defect.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + defect.first()), damaged);
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(defect.first()) && said.contains(autoDir) &&
                 said.contains(QStringLiteral("Daten wiederherstellen")) &&
                 said.contains(QStringLiteral("neuen, leeren Zeugnisdatenbank")),
             qPrintable(said));
    QCOMPARE(a->IsFailed(), !anew);
    if (!anew) {
        QCOMPARE(DamagedFile::Read(app.DbFile()), damaged);
        return;
    }
    QVERIFY(ado::Connection::OpenToLook(app.DbFile()).IsWholeThroughout());
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             0);
}

KALMORA_TEST_MAIN(tst_HotJournalAtStart)
#include "tst_HotJournalAtStart.moc"
