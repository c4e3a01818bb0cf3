// The class export's sequence without its window: 20 classes of 30 pupils with five report texts of
// about 2,000 characters each, from the template to the exchange file renamed into place; and a
// backup of a 50 MB report-card database through the application object.
//   cmake --build build --target bench_exchange_dialogs && build/bin/bench_exchange_dialogs [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "classes/ExportSequence.h"
#include "core/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// The class names take their letter from 'a' + k, so 20 classes run from 2a to 2t; beyond 26 the
// names would leave the alphabet.
constexpr int Classes = 20;
constexpr int Pupils = 30;

// Stores 20 classes of 30 pupils, 600 pupils with 3,000 texts, in one transaction and returns the
// class keys in the order stored. main passes them to the export as the choice of classes.
Collection<qint32> fill(DbFixture& f)
{
    Collection<qint32> ids;
    const int de = f.AddFa(1, QStringLiteral("Deutsch"));
    ado::Transaction t(f.Conn());
    for (int k = 0; k < Classes; ++k) {
        const int kla = StoreKla(f, QStringLiteral("2%1").arg(QChar('a' + k)), 2, 20132014, 2);
        f.AddKlaFa(kla, 2, de);
        f.AddKlaGesNo(kla, QStringLiteral("Durchschnitt"));
        for (int i = 0; i < Pupils; ++i) {
            const QString id =
                f.AddSchue(kla, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i));
            f.AddZgn(id, 1);
            // Relies on the row AddZgn has just stored, since an UPDATE adds none.
            f.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                                            "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
                             {bench::ReportText(i, 1), bench::ReportText(i, 2), bench::ReportText(i, 3),
                              bench::ReportText(i, 4), bench::ReportText(i, 5), id});
        }
        ids.Add(kla);
    }
    t.Commit();
    return ids;
}

} // namespace

// Prepares a throwaway home, times the export of the filled classes, then lets the same database
// grow and times its backup. The export comes first, so the growth does not affect its figures.
int main(int argc, char** argv)
{
    // The variables point settings and data into a temporary folder. They have to be set before
    // QApplication and the fixture exist, as paths looked up earlier would still lead to the
    // user's own folders.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    // Qt reads the platform when QApplication is constructed, so this has to come first. A
    // platform set by the caller is kept, which allows a run with visible windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Text that is not a number converts to 0 and is raised to 1, so "abc" gives one round; no
    // argument gives 5.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);
    // Answers message boxes with Yes, so that a question cannot halt the unattended run, and
    // collects reported errors for the output below.
    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });

    AppFixture fixture;
    const Collection<qint32> ids = fill(fixture.Db());
    // Target folder of the exports and the backups alike. It outlives the rounds, so from the
    // second one on the export meets the file of the one before.
    QTemporaryDir stick;
    QList<double> exportMs;
    for (int r = 0; r < rounds; ++r) {
        ExportSequence seq(ExportSequence::Kind::Klassen, QStringLiteral("Zeugnisdaten exportieren"),
                           QStringLiteral("frmKlaExp"));
        // Facade and Export have to be set before Run. Run hands Export the file to write; the
        // lambda holds fixture and ids by reference, and both outlive seq.
        seq.Facade = fixture.ZgnData();
        seq.Export = [&](const QString& file) {
            return fixture.ZgnData()->ExportKlasByIDsToDB(file, QString(), ids);
        };
        QElapsedTimer t;
        t.start();
        const bool ok = seq.Run(stick.path() + QStringLiteral("/"));
        exportMs << double(t.nsecsElapsed()) / 1e6;
        if (!ok)
            out << "export failed: " << errors.Places().join(QStringLiteral(", ")) << " "
                << errors.Descriptions().join(QStringLiteral(", ")) << "\n";
    }
    out << "export of " << Classes << " classes x " << Pupils << " pupils: median "
        << QString::number(bench::Median(exportMs), 'f', 1) << " ms (" << rounds << " rounds, file "
        << QFileInfo(stick.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"))).size() / 1024 << " KB)\n";
    // Shows the export figures now, since growing the database takes a while.
    out.flush();

    // Grow the database to about 50 MB with more report texts.
    {
        // A class of its own takes the additional pupils, so the exported ones keep their 30.
        const int kla = fixture.Db().AddKla(QStringLiteral("groß"), 2, 20142015, 1);
        int i = 0;
        // The size is looked at only between batches of 200 pupils, so the file may pass
        // 52,428,800 bytes by up to one batch. The limit on i ends the loop after 500 batches even
        // if the file never gets that large.
        while (QFileInfo(fixture.DbFile()).size() < 50LL * 1024 * 1024 && i < 100000) {
            // One transaction per batch, because the size test needs the rows written out and a
            // commit per statement would be far slower.
            ado::Transaction t(fixture.Db().Conn());
            for (int j = 0; j < 200; ++j, ++i) {
                const QString id =
                    fixture.Db().AddSchue(kla, QStringLiteral("N%1").arg(i), QStringLiteral("V"));
                fixture.Db().AddZgn(id, 1, bench::ReportText(i, 9).repeated(2));
            }
            t.Commit();
        }
    }
    QList<double> backupMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const bool ok = fixture.App()->BackupDB(stick.path());
        backupMs << double(t.nsecsElapsed()) / 1e6;
        if (!ok)
            out << "backup failed\n";
    }
    out << "backup of " << QFileInfo(fixture.DbFile()).size() / (1024 * 1024) << " MB: median "
        << QString::number(bench::Median(backupMs), 'f', 1) << " ms\n";
    for (const QString& e : errors.Places())
        out << "reported: " << e << "\n";
    return 0;
}
