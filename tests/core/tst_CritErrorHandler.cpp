/*
 * Exercises the handling of critical errors from throw to screen: a test throws a KalmoError,
 * calls one of the CritErrorHandler functions from the catch block, and a scripted answerer reads
 * and answers the dialog or message box that comes up. ScopedAnswerer hands a live dialog to a
 * callback, while ErrorCatcher gathers places, descriptions and boxes for checking afterwards, so
 * either has to exist before the failure is reported. Other tests build frm_CritError directly and
 * call Init before show, to check its buttons, layout, log file and printing. The count of
 * reported failures and the chosen data folder outlast a single test: the count is compared with
 * its value beforehand, the folder is put back.
 */
#include "core/CritErrorHandler.h"
#include "core/CritErrorPrint.h"
#include "core/frm_CritError.h"
#include "dblib/basDBProcs.h"
#include "platform/ado/Connection.h"
#include "platform/base/Collection.h"
#include "platform/base/DataFolder.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <optional>

using namespace forms;

namespace {

// Stands ahead of the built report in the dialog's box. It uses bare line feeds, as the box gives
// them back, while BuildServiceReport separates lines with CR LF, so tests convert the report
// before joining the two. Split at line feeds it makes three entries, the third one empty.
const QString Intro =
    QStringLiteral("Es folgt eine technische Detailbeschreibung des Programmzustands.\n"
                   "Sie wird von der Firma Orvandis benötigt, um Ihnen möglichst umgehend zu "
                   "helfen.\n\n");

// Finds a control by type and object name. A control of that name but of another type counts as
// missing too. qFatal ends the whole test program with the name, which tells more than a crash on
// a null pointer at the caller.
template <class T> T* child(QDialog& d, const char* name)
{
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("control %s missing", name);
    return w;
}

// What the error dialog showed when it came up.
struct Seen {
    // Counts the dialogs handed to the answerer. The fields below are overwritten by a further
    // dialog, so only a count of 1 shows that they belong to one single report.
    int count = 0;
    QString title;
    QString message;
    QString report;
    // Starts as true, so that a test expecting hidden details fails when no dialog came up at all.
    bool detailsShown = true;
};

// Reports a failure through the handler and reads the dialog the user gets; it is closed with OK.
template <class Raise> Seen reportVia(const QString& module, const QString& proc, Raise raise)
{
    Seen seen;
    // Installed before the failure is raised, because ShowCritError opens the dialog and the
    // callback has to be ready to answer it. The callback fills seen by reference, which is
    // complete once the handler has returned.
    ScopedAnswerer drive([&](QDialog& d) {
        ++seen.count;
        seen.title = d.windowTitle();
        seen.message = child<QLabel>(d, "lblMldText")->text();
        seen.report = child<QPlainTextEdit>(d, "txtServRep")->toPlainText();
        // Has to be read before the click on OK: isVisible is false for a control whose dialog has
        // been closed, so a later reading would say "hidden" in any case.
        seen.detailsShown = child<QGroupBox>(d, "fraServiceRep")->isVisible();
        child<QPushButton>(d, "cmdOK")->click();
    });
    try {
        raise();
    } catch (...) {
        // The handler gets only the place as arguments and takes the failure from the exception
        // being handled, so the call belongs inside the catch block. If raise throws nothing, no
        // report is made and count stays 0.
        CritErrorHandler::ShowCritError(module, proc);
    }
    return seen;
}

// Gives the whole file as UTF-8 text. A file that cannot be opened gives a null string, which
// compares equal to an empty one. The file is not opened in text mode, so a CR in it would survive
// and show up in a comparison.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

// QtTest calls the private slots as tests. A slot ending in _data only fills the table for its
// namesake, which then runs once per row. The class keeps no fields and has no init or cleanup
// slot, so whatever a test changes outside itself it has to put back on its own.
class tst_CritErrorHandler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programFailureReport_data();
    void programFailureReport();
    void libraryFailureReportKeepsSourceChain();
    void longReportIsCutBehindIntroduction();
    void dialogTitleIsActiveWindowCaption();
    void knownCausesAreNamed_data();
    void knownCausesAreNamed();
    void readOnlyDatabaseIsNamed();
    void aCauseSheCanRemedyIsToldInOneSentence_data();
    void aCauseSheCanRemedyIsToldInOneSentence();
    void dialogOutlivesClosedActiveWindow_data();
    void dialogOutlivesClosedActiveWindow();
    void detailsButtonToggles();
    void closesOnlyByOk();
    void reportBoxOnlyScrollsMemoIsEditable();
    void nothingIsClipped();
    void saveProposesLogNameAndCancelWritesNothing();
    void saveWritesTheLog();
    void failedSaveSaysSoAndKeepsOldLog();
    void printDialogCancelPrintsNothing();
    void printBreaksInsideWordsAndPages();
    void printReportToPdf();
    void failureInHandlerFallsBack();
    void calledOutsideCatchStillReports();
    void reportsAreCountedAndCaught();
    void storeOnAWriteProtectedMediumKeepsTheChanges();
    void aLinkOnTheWayIsToldInItsOwnSentence_data();
    void aLinkOnTheWayIsToldInItsOwnSentence();
};

void tst_CritErrorHandler::programFailureReport_data()
{
    // The values streamed into a row must have exactly the type of their column. That is why the
    // rows cast the error numbers to long and write 0L: a plain int would not match a long column.
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("systemError");
    QTest::newRow("plain") << long(KalmoError::TypeMismatch) << QStringLiteral("Typen unverträglich")
                           << QString() << 0L;
    QTest::newRow("system error") << long(KalmoError::FileNotFound) << QStringLiteral("Datei nicht gefunden")
                                  << QStringLiteral("Kalmora72") << 2L;
}

void tst_CritErrorHandler::programFailureReport()
{
    QFETCH(long, number);
    QFETCH(QString, description);
    QFETCH(QString, source);
    QFETCH(long, systemError);

    const QString built =
        CritErrorHandler::BuildServiceReport(QStringLiteral("cAPP"), QStringLiteral("InitData"),
                                             KalmoError(number, description, source, systemError));
    // The split shows the exact layout: place, blank line, four labelled lines, and two empty
    // entries at the end because the report closes with two line breaks. An empty source and a
    // system error of 0 still get their lines, as the "plain" row shows.
    QCOMPARE(
        built.split(QStringLiteral("\r\n")),
        (QStringList{QStringLiteral("cAPP :: InitData"), QString(), QStringLiteral("Source:  ") + source,
                     QStringLiteral("Fehler:  ") + QString::number(number),
                     QStringLiteral("Beschreibung:  ") + description,
                     QStringLiteral("DLL-Fehler:  ") + QString::number(systemError), QString(), QString()}));

    // Raised by program code and reported from its catch block, the dialog shows the same lines.
    const Seen seen = reportVia(QStringLiteral("cAPP"), QStringLiteral("InitData"),
                                [&] { throw KalmoError(number, description, source, systemError); });
    QCOMPARE(seen.count, 1);
    // replace changes a string in place and built is const, hence the copy.
    QCOMPARE(seen.report, Intro + QString(built).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void tst_CritErrorHandler::libraryFailureReportKeepsSourceChain()
{
    DbFixture f;
    // Only a placeholder, since it is overwritten in the catch block below. The expected lines are
    // then put together from the failure that really occurred and not from numbers written down
    // here.
    KalmoError raised(0, QString());
    const Seen seen = reportVia(QStringLiteral("cKla"), QStringLiteral("Sync"), [&] {
        try {
            basDBProcs::OpenRsForwardReadOnly(f.Conn(), QStringLiteral("SELECT * FROM tbGibtEsNicht"));
        } catch (const KalmoError& e) {
            raised = e;
            // Passes the same exception on after it has been copied, so the handler reports
            // exactly what raised holds.
            throw;
        }
    });
    QVERIFY(
        raised.Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::basDBProcs::OpenRsForwardReadOnly")));
    // mid(3) drops the three entries that the introduction makes when split at line feeds, so the
    // comparison begins with the place. Where a failure carries a detail, the report puts it in
    // brackets behind the description, two spaces apart.
    QCOMPARE(
        seen.report.split(QLatin1Char('\n')).mid(3),
        (QStringList{QStringLiteral("cKla :: Sync"), QString(), QStringLiteral("Source:  ") + raised.Source(),
                     QStringLiteral("Fehler:  ") + QString::number(raised.Number()),
                     QStringLiteral("Beschreibung:  ") + raised.Description() + QStringLiteral("  (") +
                         raised.Detail() + QLatin1Char(')'),
                     QStringLiteral("DLL-Fehler:  0"), QString(), QString()}));
    // The comparison above takes its number from the failure itself and would accept a zero as
    // well, so this is checked separately.
    QVERIFY(raised.Number() != 0);
    // SQLite's own words stay out of the German sentence and reach the report for support.
    QCOMPARE(raised.Detail(), QStringLiteral("SQLite: no such table: tbGibtEsNicht"));
    QVERIFY2(!raised.Description().contains(QStringLiteral("SQLite")), qPrintable(raised.Description()));
}

void tst_CritErrorHandler::longReportIsCutBehindIntroduction()
{
    const QString description(70000, QLatin1Char('x'));
    const Seen seen =
        reportVia(QStringLiteral("bM"), QStringLiteral("Main"), [&] { throw KalmoError(5, description); });
    QVERIFY(seen.report.startsWith(
        Intro + QStringLiteral("bM :: Main\n\nSource:  \nFehler:  5\nBeschreibung:  xxx")));
    // The box shows the report's first 60000 characters, its line breaks as the box has them.
    const QString full = CritErrorHandler::BuildServiceReport(QStringLiteral("bM"), QStringLiteral("Main"),
                                                              KalmoError(5, description));
    // Makes sure that the description really pushes the report over the limit; otherwise the
    // comparison below would hold without anything having been cut.
    QVERIFY(full.size() > frm_CritError::MaxReportChars);
    // The limit applies to the report alone, without the introduction, and is counted while the
    // line breaks are still CR LF. Four breaks come before the long description, so after the
    // conversion the box holds four characters fewer than the limit, plus the introduction.
    QCOMPARE(
        seen.report,
        Intro +
            full.left(frm_CritError::MaxReportChars).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void tst_CritErrorHandler::dialogTitleIsActiveWindowCaption()
{
    const QString message = QStringLiteral(
        "#Kalmo\n\nEs ist ein Systemfehler aufgetreten.\n\n» Informieren Sie den Administrator.");
    {
        // This report has to come before the main window is shown: with no active window the title
        // falls back to the program's name, and afterwards the window's caption would be taken.
        const Seen seen =
            reportVia(QStringLiteral("cKla"), QStringLiteral("Sync"), [] { throw KalmoError(5, "x"); });
        QCOMPARE(seen.title, QStringLiteral("OVX Kalmora")); // no window active: the program's title
        QCOMPARE(seen.message, message);
        QVERIFY(!seen.detailsShown); // it opens with the details hidden
    }
    QWidget main;
    main.setWindowTitle(QStringLiteral("OVX Kalmora  7.2"));
    main.show();
    main.activateWindow();
    // Activation is answered by the window system some time after the request. Without the wait
    // the handler could still find no active window and use the fallback title.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const Seen seen =
        reportVia(QStringLiteral("cKla"), QStringLiteral("Sync"), [] { throw KalmoError(5, "x"); });
    QCOMPARE(seen.title, QStringLiteral("OVX Kalmora  7.2"));
    QCOMPARE(seen.message, message);
}

namespace {
// Builds the text of the error dialog: messageOf("A", "B") gives "#Kalmo", a blank line, "A", a
// blank line and "» B". Cause and advice are separate arguments because different causes share the
// same advice.
QString messageOf(const QString& text, const QString& action)
{
    return QStringLiteral("#Kalmo\n\n") + text + QStringLiteral("\n\n» ") + action;
}
const QString SystemFailure = messageOf(QStringLiteral("Es ist ein Systemfehler aufgetreten."),
                                        QStringLiteral("Informieren Sie den Administrator."));
const QString NoWriteAccess =
    messageOf(QStringLiteral("Es fehlen die Schreibrechte für die Datei oder ihren Ordner."),
              QStringLiteral("Informieren Sie den Administrator."));
} // namespace

void tst_CritErrorHandler::knownCausesAreNamed_data()
{
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("systemError");
    QTest::addColumn<QString>("message");
    // The engine's result codes (extended ones too), wherever a place re-raised them since.
    const QString viaLibrary = QStringLiteral("OVXKalmoDB72.Dll::clsDBKla::Sync : SQLite");
    // 8 is SQLite's code for a read-only database and 14 the one for a file it cannot open. The
    // number counts as the engine's because the source ends in "SQLite", whatever a place that
    // re-raised the failure has put in front of it.
    QTest::newRow("read-only") << 8L << QStringLiteral("SQLite") << 0L << NoWriteAccess;
    QTest::newRow("cannot open") << 14L << QStringLiteral("OVXKalmoImpKlasAss72:SQLite") << 0L
                                 << NoWriteAccess;
    // 11 is SQLite's code for a damaged database. It comes from the engine too but says nothing
    // about write access, so the general message stays.
    QTest::newRow("damaged") << 11L << viaLibrary << 0L << SystemFailure;
    // The program's own file failures name the cause by the system's code, not by their number
    // (which overlaps the engine's codes).
    QTest::newRow("access") << long(KalmoError::PermissionDenied) << QStringLiteral("Shell") << long(EACCES)
                            << NoWriteAccess;
    // In SQLite's numbering 13 means a full disk. The source here does not end in "SQLite", so the
    // number must not be read that way and the general message is expected.
    QTest::newRow("program's 13") << long(KalmoError::TypeMismatch) << QStringLiteral("cSchues") << 0L
                                  << SystemFailure;
}

void tst_CritErrorHandler::knownCausesAreNamed()
{
    QFETCH(long, number);
    QFETCH(QString, source);
    QFETCH(long, systemError);
    QFETCH(QString, message);
    const KalmoError failure(number, QStringLiteral("Beschreibung"), source, systemError,
                             QStringLiteral("Detail"));
    // Throwing a const object throws a copy of it, so failure can be used again below to build the
    // expected report.
    const Seen seen = reportVia(QStringLiteral("cKla"), QStringLiteral("Sync"), [&] { throw failure; });
    QCOMPARE(seen.message, message);
    // The details stay as they were.
    QCOMPARE(seen.report, Intro + CritErrorHandler::BuildServiceReport(QStringLiteral("cKla"),
                                                                       QStringLiteral("Sync"), failure)
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A full disk, a medium that takes no writes, a stick pulled or a database another program holds is
// met by whatever operation runs: none of them gives the service report, each gets one sentence with
// what she can do. Only the failure's own code names such a cause: a fault of the program (a lock
// inside one connection, a failure with no code) stays the service report, also where the folder it
// met is gone, and whether the handler, a unit of work, a write or a store reports it.
void tst_CritErrorHandler::aCauseSheCanRemedyIsToldInOneSentence_data()
{
    QTest::addColumn<QString>("via"); // "handler", "unit", "write" or "store"
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("systemError");
    QTest::addColumn<int>("cause"); // Other: the service report
    const QString engine = QStringLiteral("SQLite");
    const long cantOpen = 14;
    // 6 is SQLite's code for a conflict within the same connection or a shared cache. The 5 of the
    // "busy" row stands for a database held by another connection, which the user can do something
    // about by closing the other program.
    const long locked = 6;
    const int other = int(FailureCause::Other);
    const int notReachable = int(FailureCause::NotReachable);
    QTest::newRow("the engine's full disk")
        << "handler" << false << 13L << QStringLiteral("OVXKalmoDB72.Dll::clsDBKla::Sync : SQLite") << 0L
        << int(FailureCause::DiskFull);
    QTest::newRow("no space") << "handler" << false << long(KalmoError::DiskFull) << QStringLiteral("Shell")
                              << long(ENOSPC) << int(FailureCause::DiskFull);
    QTest::newRow("write-protected medium")
        << "handler" << false << long(KalmoError::PermissionDenied) << QStringLiteral("Shell") << long(EROFS)
        << int(FailureCause::ReadOnlyMedium);
    QTest::newRow("missing medium") << "handler" << false << long(KalmoError::DeviceIO)
                                    << QStringLiteral("Shell") << long(ENODEV) << notReachable;
    // A database file no longer under its name: the stick it lay on was pulled.
    QTest::newRow("read-only, moved")
        << "handler" << false << long(8 | (4 << 8)) << engine << 0L << notReachable;
    // 8 | (4 << 8) is 1032, SQLite's extended code for "read-only because the database file was
    // moved". The low byte alone is 8, which means missing write access in the table of known
    // causes, so the upper part must be looked at as well.
    QTest::newRow("read-only, moved, in a unit of work")
        << "unit" << true << long(8 | (4 << 8)) << engine << 0L << notReachable;
    QTest::newRow("busy") << "handler" << false << 5L << engine << 0L << int(FailureCause::InUse);
    // A conflict inside one connection is the program's fault, not another program's.
    QTest::newRow("locked") << "handler" << false << locked << engine << 0L << other;
    QTest::newRow("locked, in a unit of work") << "unit" << false << locked << engine << 0L << other;
    QTest::newRow("locked, store") << "store" << false << locked << engine << 0L << other;
    // The engine's "no such file" in a folder that is gone: the stick was pulled.
    QTest::newRow("file missing, store into a folder gone")
        << "store" << true << cantOpen << engine << long(ENOENT) << notReachable;
    // 14 with ENOENT in a folder that no longer exists means a medium that is gone, whereas 14
    // without a system error is told as missing write access. It takes the system's code to tell
    // the two apart.
    QTest::newRow("file missing, write into a folder gone")
        << "write" << true << cantOpen << engine << long(ENOENT) << notReachable;
    // A failure whose code names no cause, in a folder that is gone.
    const long typeMismatch = long(KalmoError::TypeMismatch);
    const QString program = QStringLiteral("cSchues");
    // The folder is just as absent in these four rows as in the rows for a pulled stick, but the
    // code names no cause. A missing folder alone must not turn a fault of the program into advice
    // about the medium.
    QTest::newRow("program's fault, data folder gone")
        << "handler" << true << typeMismatch << program << 0L << other;
    QTest::newRow("program's fault, unit's folder gone")
        << "unit" << true << typeMismatch << program << 0L << other;
    QTest::newRow("program's fault, write into a folder gone")
        << "write" << true << typeMismatch << program << 0L << other;
    QTest::newRow("program's fault, store into a folder gone")
        << "store" << true << typeMismatch << program << 0L << other;
    // A disk's read or write error is no fault of the program: one sentence, whichever way; where
    // its folder is gone, the stick was pulled.
    QTest::newRow("flush, broken stick")
        << "handler" << false << long(KalmoError::DiskFull) << QStringLiteral("Shell") << long(EIO)
        << int(FailureCause::MediumError);
    // 10 | (3 << 8) is 778, SQLite's extended code for a failed write. Its low byte 10 is the
    // general input/output error, so it shares the cause that EIO gives for the program's own file
    // calls.
    QTest::newRow("the engine's write error, store")
        << "store" << false << long(10 | (3 << 8)) << engine << 0L << int(FailureCause::MediumError);
    QTest::newRow("broken medium, write into a folder gone")
        << "write" << true << long(KalmoError::DeviceIO) << QStringLiteral("Shell") << long(EIO)
        << notReachable;
    // A file system that refuses to put the new file in the old one's place.
    QTest::newRow("rename refused") << "write" << false << long(KalmoError::PermissionDenied)
                                    << QStringLiteral("FileReplace") << long(EXDEV)
                                    << int(FailureCause::ReplaceRefused);
}

void tst_CritErrorHandler::aCauseSheCanRemedyIsToldInOneSentence()
{
    QFETCH(QString, via);
    QFETCH(bool, folderGone);
    QFETCH(long, number);
    QFETCH(QString, source);
    QFETCH(long, systemError);
    QFETCH(int, cause);
    QTemporaryDir home;
    // For a folder that is gone this is a path below the temporary folder that is never created,
    // such as "/tmp/x/Stick/". In the other rows it is empty, meaning that no particular folder is
    // named.
    const QString folder = folderGone ? home.filePath(QStringLiteral("Stick")) + QLatin1Char('/') : QString();
    DataFolder::Current().Choose(folder);
    // A failing QCOMPARE returns from the test at once. The guard resets the chosen folder on that
    // way out too; otherwise the following rows and tests would run with a folder that does not
    // exist.
    const auto resetFolder = qScopeGuard([] { DataFolder::Current().Choose(QString()); });
    const QString notWritten = QStringLiteral("Die Klasse „3a“ wurde nicht gespeichert");
    ErrorCatcher errors;
    const long before = CritErrorHandler::ReportedCount();
    QString expected;
    FailureCause answered = FailureCause::Other;
    {
        // Exists only in the "unit" rows and has to be made before the throw, so that the handler
        // finds it open when it reports. The surrounding block ends its life before the boxes are
        // examined.
        std::optional<CritErrorHandler::WriteUnit> unit;
        if (via == QLatin1String("unit"))
            unit.emplace(folder);
        try {
            throw KalmoError(number, QStringLiteral("Beschreibung"), source, systemError);
        } catch (...) {
            if (via == QLatin1String("write"))
                answered = CritErrorHandler::ShowWriteFailure(
                    QStringLiteral("dlg_EKlaStnd"), QStringLiteral("SaveStandard"), notWritten, folder);
            else if (via == QLatin1String("store"))
                answered = CritErrorHandler::ShowStoreFailure(QStringLiteral("dlg_EKlaStnd"),
                                                              QStringLiteral("SaveStandard"),
                                                              folder + QStringLiteral("Kalmo7.qmd"));
            else
                CritErrorHandler::ShowCritError(QStringLiteral("dlg_EKlaStnd"),
                                                QStringLiteral("SaveStandard"));
        }
        // With a known cause the handler stays silent inside the unit, and Tell gives the one
        // sentence, opening with the unit's own words. With Other the service report has already
        // appeared, so Tell has nothing to add and returns false.
        if (unit) {
            answered = unit->Cause();
            QCOMPARE(unit->Tell(notWritten), cause != int(FailureCause::Other));
        }
    }
    const FailureCause told = FailureCause(cause);
    // The expected text comes from the program's own text functions, so the test settles which
    // sentence appears and for which folder, not its wording. For a store the folder is derived
    // from the database path: with an empty folder, "Kalmo7.qmd" resolves to the current
    // directory.
    if (via == QLatin1String("handler"))
        expected =
            CritErrorHandler::WriteFailureText(QStringLiteral("Der Vorgang wurde abgebrochen"), told, folder);
    else if (via == QLatin1String("store"))
        // Said of the database's own folder, where the store met the cause.
        expected = CritErrorHandler::StoreFailureText(
            told, QFileInfo(folder + QStringLiteral("Kalmo7.qmd")).absolutePath() + QLatin1Char('/'),
            CritErrorHandler::UnsavedChanges::Kept);
    else
        expected = CritErrorHandler::WriteFailureText(notWritten, told, folder);
    // ShowCritError gives no cause back, so for "handler" the variable still holds its starting
    // value and is left out of the comparison.
    if (via != QLatin1String("handler"))
        QCOMPARE(int(answered), cause);
    // The two outcomes exclude each other: either one service report with its place and no message
    // box, or one message box and no service report. Checking both lists catches a failure that is
    // told twice.
    if (told == FailureCause::Other) {
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("dlg_EKlaStnd :: SaveStandard")});
        QCOMPARE(errors.Boxes().size(), 0);
    } else {
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        // Guards the comparison after it: if the text function gave nothing for a cause, an empty
        // message box would otherwise match.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(errors.Boxes().at(0).text, expected);
    }
    // Still a failure that a unit of work must know of.
    QCOMPARE(CritErrorHandler::ReportedCount(), before + 1);
}

void tst_CritErrorHandler::readOnlyDatabaseIsNamed()
{
    DbFixture f;
    ado::Connection readOnly;
    // A second connection to the fixture's own database file. Opened read-only, it makes the
    // engine itself refuse the DELETE, so the code and source come from SQLite and are not made up
    // by the test.
    readOnly.Open(f.DbFile(), ado::Connection::OpenMode::ReadOnly);
    const Seen seen = reportVia(QStringLiteral("cKla"), QStringLiteral("Sync"), [&] {
        try {
            readOnly.Execute(QStringLiteral("DELETE FROM tbKlas"));
        } catch (...) {
            // Runs inside the catch block because it raises the current failure again. It puts the
            // library, class and method in front of the source, which turns "SQLite" into the
            // chain checked below, and the cause must still be recognised from its end.
            basDBProcs::ReRaiseError(QStringLiteral("clsDBKla"), QStringLiteral("Sync"));
        }
    });
    QCOMPARE(seen.message, NoWriteAccess);
    QVERIFY2(seen.report.contains(QStringLiteral("Source:  OVXKalmoDB72.Dll::clsDBKla::Sync : SQLite")),
             qPrintable(seen.report));
}

void tst_CritErrorHandler::dialogOutlivesClosedActiveWindow_data()
{
    QTest::addColumn<bool>("errorReport");
    QTest::newRow("error report") << true;
    QTest::newRow("message box") << false;
}

void tst_CritErrorHandler::dialogOutlivesClosedActiveWindow()
{
    QFETCH(bool, errorReport);
    // At start-up the splash is the active window; its timer closes it, and it is deleted inside the
    // event loop of whatever dialog is open then.
    auto* splash = new QWidget(nullptr, Qt::SplashScreen);
    // Makes close() delete the splash, which is why it is created with new and never deleted here.
    // A widget on the stack must not have this attribute.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setWindowTitle(QStringLiteral("OVX Kalmora  7.2"));
    splash->show();
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    const QPointer<QWidget> splashAlive(splash);

    int shown = 0;
    bool survived = false;
    QString title;
    ScopedAnswerer drive([&](QDialog& d) {
        ++shown;
        const QPointer<QDialog> dialog(&d);
        splash->close();
        // The deletion is carried out by the event loop, so the check is repeated while events are
        // processed. Only once the splash is really gone does the next line say something about
        // the dialog.
        QTRY_VERIFY(!splashAlive);
        // Qt deletes child widgets together with their parent, so a dialog parented to the splash
        // would be gone by now. The QPointer turns null in that case, and the reference d must
        // then not be touched any more, hence the early return.
        survived = !dialog.isNull();
        if (!survived)
            return;
        title = d.windowTitle();
        if (errorReport)
            child<QPushButton>(d, "cmdOK")->click();
        else
            qobject_cast<QMessageBox*>(&d)->buttons().constLast()->click();
    });
    if (errorReport) {
        try {
            throw KalmoError(26, QStringLiteral("Die Datei ist keine Kalmora-Datenbank."),
                             QStringLiteral("SQLite"));
        } catch (...) {
            CritErrorHandler::ShowCritError(QStringLiteral("cAPP"), QStringLiteral("InitData"));
        }
        // The caption of the splash was taken when the dialog opened and stays after the splash
        // has been deleted.
        QCOMPARE(title, QStringLiteral("OVX Kalmora  7.2"));
    } else {
        QCOMPARE(MsgBox(QStringLiteral("Weiter?"), Buttons::YesNo, Icon::None, QString(), 1, Answer::No),
                 Answer::No);
    }
    QCOMPARE(shown, 1);
    QVERIFY(survived);
    QVERIFY(!splashAlive);
}

void tst_CritErrorHandler::detailsButtonToggles()
{
    frm_CritError dlg;
    dlg.Init(QStringLiteral("T"), QStringLiteral("#Kalmo"), QStringLiteral("M"), QStringLiteral("H"),
             QStringLiteral("R"));
    dlg.show();
    auto* details = child<QPushButton>(dlg, "cmdDetails");
    auto* frame = child<QGroupBox>(dlg, "fraServiceRep");
    // Measured after show, when the layout has given the dialog its real height; the last line of
    // the test compares with it.
    const int collapsed = dlg.height();
    QCOMPARE(details->text(), QStringLiteral("De&tails >>"));
    QVERIFY(!frame->isVisible());
    details->click();
    QCOMPARE(details->text(), QStringLiteral("De&tails <<"));
    QVERIFY(frame->isVisible());
    // The dialog may need a pass of the event loop to grow, so the check is repeated. Half the
    // frame's height is a loose bound that leaves room for layout differences: a frame 200 high
    // must make the dialog more than 100 higher. Collapsing is held to the exact former height.
    QTRY_VERIFY(dlg.height() > collapsed + frame->height() / 2);
    details->click();
    QCOMPARE(details->text(), QStringLiteral("De&tails >>"));
    QVERIFY(!frame->isVisible());
    QTRY_COMPARE(dlg.height(), collapsed);
}

void tst_CritErrorHandler::closesOnlyByOk()
{
    frm_CritError dlg;
    dlg.Init(QStringLiteral("T"), QStringLiteral("#Kalmo"), QStringLiteral("M"), QStringLiteral("H"),
             QStringLiteral("R"));
    dlg.show();
    // Escape rejects a QDialog by default, and close() would hide it. Both ways have to be
    // blocked, so that a user cannot dismiss the report without the OK button.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.close());
    QVERIFY(dlg.isVisible());
    child<QPushButton>(dlg, "cmdOK")->click();
    QVERIFY(!dlg.isVisible());
    // A dialog's result starts as Rejected, so Accepted shows that it was the button that ended
    // it.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void tst_CritErrorHandler::reportBoxOnlyScrollsMemoIsEditable()
{
    frm_CritError dlg;
    dlg.Init(QString(), QStringLiteral("#Kalmo"), QStringLiteral("M"), QStringLiteral("H"),
             QStringLiteral("R"));
    dlg.show();
    child<QPushButton>(dlg, "cmdDetails")->click();
    auto* box = child<QPlainTextEdit>(dlg, "txtServRep");
    auto* memo = child<QPlainTextEdit>(dlg, "txtMemo");
    const QString before = box->toPlainText();
    // Letters, Delete and Backspace are different ways to change a text, so each is tried. The
    // memo further down takes the same kind of key events, which shows that the report box refused
    // them and that they were not simply lost.
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->toPlainText(), before);
    QTest::keyClicks(memo, QStringLiteral("Klasse 3a"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Klasse 3a"));
}

// Every text fits its control, collapsed and with the details.
void tst_CritErrorHandler::nothingIsClipped()
{
    frm_CritError dlg;
    dlg.Init(
        QStringLiteral("OVX Kalmora  7.2"), QStringLiteral("#Kalmo"),
        QStringLiteral("Es ist ein Systemfehler aufgetreten."),
        QStringLiteral("Informieren Sie den Administrator."),
        CritErrorHandler::BuildServiceReport(QStringLiteral("cKla"), QStringLiteral("Sync"),
                                             KalmoError(3021, QStringLiteral("Kein aktueller Datensatz."))));
    dlg.show();
    for (bool details : {false, true}) {
        if (details)
            child<QPushButton>(dlg, "cmdDetails")->click();
        // Showing the details changes the layout, which is settled by pending events. Without this
        // the sizes measured below could still be those of the former state.
        QCoreApplication::processEvents();
        for (QPushButton* b : dlg.findChildren<QPushButton*>()) {
            if (b->isVisible())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        }
        for (QLabel* l : dlg.findChildren<QLabel*>()) {
            if (!l->isVisible())
                continue;
            // A label with word wrap needs a height that depends on its current width, so it is
            // asked for that very width. Its sizeHint would assume a width of its own and could
            // miss a clipped last line.
            const int needed =
                l->hasHeightForWidth() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            QVERIFY2(l->height() >= needed, qPrintable(l->objectName()));
            QVERIFY2(l->width() >= l->minimumSizeHint().width(), qPrintable(l->objectName()));
        }
    }
}

void tst_CritErrorHandler::saveProposesLogNameAndCancelWritesNothing()
{
    QString fileName, filter, suffix, dir;
    QStringList filters;
    bool saving = false;
    ScopedAnswerer drive(
        [](const MsgBoxRequest& r) {
            qWarning() << "unexpected message" << r.text;
            return Answer::OK;
        },
        [&](QDialog& d) {
            // The callback runs nested. The first call is for the error dialog, whose click on
            // cmdSpeichern opens the file dialog; that one enters this branch and is rejected, and
            // only then does the click return and cmdOK end the error dialog.
            if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
                // value(0) gives an empty string if the dialog proposes no file, so the comparison
                // below fails cleanly where an index into an empty list would abort.
                fileName = QFileInfo(fd->selectedFiles().value(0)).fileName();
                filters = fd->nameFilters();
                filter = fd->selectedNameFilter();
                suffix = fd->defaultSuffix();
                saving = fd->acceptMode() == QFileDialog::AcceptSave;
                dir = fd->directory().absolutePath();
                fd->reject();
            } else {
                child<QPushButton>(d, "cmdDetails")->click();
                child<QPushButton>(d, "cmdSpeichern")->click();
                child<QPushButton>(d, "cmdOK")->click();
            }
        });
    try {
        throw KalmoError(5, QStringLiteral("x"));
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cKla"), QStringLiteral("Sync"));
    }
    QCOMPARE(fileName, QStringLiteral("OVX Kalmora.log"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Logbuch (*.log)"), QStringLiteral("Alle Dateien (*)")}));
    QCOMPARE(filter, QStringLiteral("Logbuch (*.log)"));
    QCOMPARE(suffix, QStringLiteral("log"));
    QVERIFY(saving);
    QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("OVX Kalmora.log"))));
}

void tst_CritErrorHandler::saveWritesTheLog()
{
    QTemporaryDir target;
    ScopedAnswerer drive([&](QDialog& d) {
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            fd->selectFile(target.filePath(QStringLiteral("Bericht"))); // the suffix comes by itself
            // QFileDialog::accept is protected, but QDialog::accept is public and virtual. Calling
            // it through the base class therefore still runs the file dialog's version.
            static_cast<QDialog*>(fd)->accept(); // QFileDialog's own accept, which takes the name
        } else {
            child<QPushButton>(d, "cmdDetails")->click();
            child<QPlainTextEdit>(d, "txtMemo")
                ->setPlainText(QStringLiteral("Beim Öffnen der Klasse 3a\nZweite Zeile"));
            child<QPushButton>(d, "cmdSpeichern")->click();
            child<QPushButton>(d, "cmdOK")->click();
        }
    });
    try {
        throw KalmoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                         QStringLiteral("OVXKalmoDB72.Dll::x::y"));
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cKla"), QStringLiteral("Sync"));
    }
    const QString text = readFile(target.filePath(QStringLiteral("Bericht.log")));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Checked before the entries are taken off, since takeLast must not be called on an empty
    // list.
    QVERIFY2(lines.size() > 20, qPrintable(text));
    QCOMPARE(lines.takeLast(), QString()); // the file ends with a line break
    // The footer holds the current time and changes from run to run, so it is taken off and
    // matched by a pattern. The rest can then be compared line by line. What follows the slash is
    // left open.
    const QString footer = lines.takeLast();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}\\.\\d{2}\\.\\d{4}  \\d{2}:\\d{2}:\\d{2} / "))
                 .match(footer)
                 .hasMatch(),
             qPrintable(footer));
    const QStringList expected{
        QStringLiteral("OVX Kalmora 7.2.0"),
        QString(),
        QString(), // the caption: no window was active
        QString(),
        QStringLiteral("#Kalmo"),
        QString(),
        QStringLiteral("Es ist ein Systemfehler aufgetreten."),
        QString(),
        QStringLiteral("» Informieren Sie den Administrator."),
        QString(),
        QString(),
        QStringLiteral("Service Report:"),
        QString(),
        QStringLiteral("Es folgt eine technische Detailbeschreibung des Programmzustands."),
        QStringLiteral("Sie wird von der Firma Orvandis benötigt, um Ihnen möglichst umgehend zu helfen."),
        QString(),
        QStringLiteral("cKla :: Sync"),
        QString(),
        QStringLiteral("Source:  OVXKalmoDB72.Dll::x::y"),
        QStringLiteral("Fehler:  3021"),
        QStringLiteral("Beschreibung:  Kein aktueller Datensatz."),
        QStringLiteral("DLL-Fehler:  0"),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Memo an den Orvandis-Anwenderservice:"),
        QString(),
        QStringLiteral("Beim Öffnen der Klasse 3a"),
        QStringLiteral("Zweite Zeile"),
        QString(),
    };
    // The report reaches the dialog with CR LF and the memo with bare line feeds, but the file has
    // to use one kind throughout. readFile would keep a CR, and the entry would then differ from
    // the expected line.
    QCOMPARE(lines, expected);
}

void tst_CritErrorHandler::failedSaveSaysSoAndKeepsOldLog()
{
    // The name built below has 247 + 4 = 251 characters, just under the 255 that common file
    // systems allow. A temporary name longer by five or more no longer fits, so the write fails
    // even for a user with every right, where removing permissions would not stop an
    // administrator.
    QTemporaryDir target;
    // A name just short enough to exist, too long for the new file written beside it first: the
    // write fails whoever runs the test.
    const QString path = target.filePath(QString(247, QLatin1Char('k')) + QStringLiteral(".log"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Bericht\n");
    }
    QList<MsgBoxRequest> asked;
    ScopedAnswerer answer([&](const MsgBoxRequest& r) {
        asked.append(r);
        return Answer::OK;
    });
    frm_CritError dlg;
    dlg.Init(QString(), QStringLiteral("#Kalmo"), QStringLiteral("M"), QStringLiteral("H"),
             QStringLiteral("R"));
    QVERIFY(!dlg.SaveLog(path));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].text.startsWith(QStringLiteral("Der Service Report konnte nicht in der Datei")),
             qPrintable(asked[0].text));
    QCOMPARE(asked[0].icon, Icon::Exclamation);
    // The old log must be whole after the failure, which holds only if the new text is not written
    // straight over it.
    QCOMPARE(readFile(path), QStringLiteral("alter Bericht\n"));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 1); // no half-written file left

    // The same folder with a short name works.
    QVERIFY(dlg.SaveLog(target.filePath(QStringLiteral("OVX Kalmora.log"))));
    // Still 1: the successful save shows no message of its own.
    QCOMPARE(asked.size(), 1);
}

void tst_CritErrorHandler::printDialogCancelPrintsNothing()
{
    bool asked = false;
    int messages = 0;
    ScopedAnswerer drive(
        [&](const MsgBoxRequest&) {
            ++messages;
            return Answer::OK;
        },
        [&](QDialog& d) {
            if (auto* pd = qobject_cast<QPrintDialog*>(&d)) {
                asked = true;
                // The report is printed as a whole, so the print dialog must not offer a selection
                // or a range of pages.
                QVERIFY(!pd->testOption(QAbstractPrintDialog::PrintSelection));
                QVERIFY(!pd->testOption(QAbstractPrintDialog::PrintPageRange));
                pd->reject();
            } else {
                child<QPushButton>(d, "cmdDetails")->click();
                child<QPushButton>(d, "cmdDrucken")->click();
            }
        });
    try {
        throw KalmoError(5, QStringLiteral("x"));
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cKla"), QStringLiteral("Sync"));
    }
    // Needed beside the count of messages, which would also be 0 if the print dialog had never
    // been opened.
    QVERIFY(asked);
    QCOMPARE(messages, 0);
}

void tst_CritErrorHandler::printBreaksInsideWordsAndPages()
{
    using namespace CritErrorPrint;
    // CR LF counts as one break: "a", "b" and the empty rest behind the last break make three
    // lines. A bare line feed separates in the same way, so "a\nb" makes two.
    QCOMPARE(TextLines(QStringLiteral("a\r\nb\r\n")).size(),
             3); // a final line break prints one more line
    QCOMPARE(TextLines(QStringLiteral("a\nb")).size(), 2);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Taken in device pixels because the layout places its text in the printer's resolution. Page
    // size and font metrics have to use the same unit for the comparisons below to mean anything.
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();

    // One word far wider than the page.
    const QString word = QStringLiteral("Detailbeschreibung").repeated(40);
    const QList<Page> one = Layout({{word}}, &printer, page);
    QCOMPARE(one.size(), 1);
    QVERIFY(one[0].lines.size() > 2);
    QString joined;
    // Made for the printer; metrics for the screen would give widths in another resolution.
    const QFontMetricsF fm(ReportFont(), &printer);
    for (const Placed& p : one[0].lines) {
        joined += p.text;
        QVERIFY(p.topLeft.x() + fm.horizontalAdvance(p.text) < page.width());
    }
    // The pieces joined give the word again, so breaking inside it loses, repeats or adds no
    // character, not even a hyphen.
    QCOMPARE(joined, word);

    // Many lines run over pages; each page keeps its text above the footer.
    QList<Line> many;
    for (int i = 1; i <= 200; ++i)
        many.append({QStringLiteral("Zeile %1").arg(i)});
    const QList<Page> pages = Layout(many, &printer, page);
    QVERIFY(pages.size() >= 3);
    int count = 0;
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].number, i + 1);
        for (const Placed& p : pages[i].lines) {
            // Counted from the top of a line, five line heights must still fit on the page: one
            // for the line itself and four kept free for the footer. The 0.01 takes up rounding in
            // the floating-point sums.
            QVERIFY(p.topLeft.y() + 5 * fm.height() <= page.height() + 0.01);
            // The count runs on across the pages, so a line dropped, doubled or moved at a page
            // break shows at once. The final count of 200 makes sure that none is missing at the
            // end.
            QCOMPARE(p.text, QStringLiteral("Zeile %1").arg(++count));
        }
    }
    QCOMPARE(count, 200);
}

void tst_CritErrorHandler::printReportToPdf()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    frm_CritError dlg;
    QStringList description;
    for (int i = 1; i <= 150; ++i)
        description.append(QStringLiteral("Zeile %1 der Beschreibung").arg(i));
    // The 150 lines joined by CR LF become separate lines of the report, enough to fill several
    // pages.
    dlg.Init(QStringLiteral("OVX Kalmora  7.2"), QStringLiteral("#Kalmo"), QStringLiteral("M"),
             QStringLiteral("H"),
             CritErrorHandler::BuildServiceReport(QStringLiteral("cKla"), QStringLiteral("Sync"),
                                                  KalmoError(5, description.join(QStringLiteral("\r\n")))));
    QVERIFY(dlg.PrintReport(printer));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    QVERIFY(data.startsWith("%PDF"));
    // Counts the page objects in the raw PDF. The [^s] keeps "/Type /Pages", the node that groups
    // the pages, out of the count. fromLatin1 maps each byte to one character, so compressed data
    // in between does no harm to the search.
    const qsizetype pages =
        QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
}

void tst_CritErrorHandler::failureInHandlerFallsBack()
{
    QList<MsgBoxRequest> asked;
    ScopedAnswerer drive(
        [&](const MsgBoxRequest& r) {
            asked.append(r);
            return Answer::OK;
        },
        [](QDialog&) {
            // Thrown while the error dialog is being driven, so a second failure arises within the
            // handler's own work. It must not leave ShowCritError, which callers use inside catch
            // blocks, and the handler falls back to a plain message box.
            throw KalmoError(KalmoError::OutOfMemory, QStringLiteral("Nicht genügend Speicher."));
        });
    try {
        throw KalmoError(5, QStringLiteral("erster Fehler"));
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cKla"),
                                        QStringLiteral("Sync")); // returns, throws nothing
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, QStringLiteral("Error Handler"));
    // 7 is the number of the second failure, the one met by the handler; the 5 that was to be
    // reported does not appear.
    QCOMPARE(asked[0].text, QStringLiteral("Fehler im Error Handler.\nFehlerNummer: 7 \n"));
    QCOMPARE(asked[0].icon, Icon::Critical);
    QCOMPARE(asked[0].buttons, Buttons::OKOnly);
}

void tst_CritErrorHandler::calledOutsideCatchStillReports()
{
    QString shown;
    ScopedAnswerer drive([&](QDialog& d) { shown = child<QPlainTextEdit>(d, "txtServRep")->toPlainText(); });
    // No exception is being handled here, so there is nothing to read a source or number from. The
    // dialog must come up all the same, with the given place, an empty source and 0 as the number.
    CritErrorHandler::ShowCritError(QStringLiteral("cAPP"), QStringLiteral("InitData"));
    QVERIFY2(shown.contains(QStringLiteral("cAPP :: InitData\n\nSource:  \nFehler:  0\n")),
             qPrintable(shown));
}

void tst_CritErrorHandler::reportsAreCountedAndCaught()
{
    // The count goes on through the whole run and already holds the reports of earlier tests, so
    // only the difference means something.
    const long before = CritErrorHandler::ReportedCount();
    ErrorCatcher errors;
    try {
        throw KalmoError(13, QStringLiteral("Typen unverträglich"), QStringLiteral("cSchues"));
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSchues"), QStringLiteral("Item"));
    }
    QCOMPARE(CritErrorHandler::ReportedCount(), before + 1);
    QCOMPARE(errors.Places(), QStringList{QStringLiteral("cSchues :: Item")});
    QCOMPARE(errors.Descriptions(), QStringList{QStringLiteral("Typen unverträglich")});
}

// A store that a write-protected medium refused is no system failure: her changes wait in the
// program, said in one sentence, and nothing goes to the error dialog.
void tst_CritErrorHandler::storeOnAWriteProtectedMediumKeepsTheChanges()
{
    QTemporaryDir stick;
    const QString folder = stick.path() + QLatin1Char('/');
    ErrorCatcher errors;
    FailureCause cause = FailureCause::Other;
    try {
        // The same error number with EACCES stands for missing write access. Here EROFS decides,
        // so the cause is the medium and not the rights of the user.
        throw KalmoError(KalmoError::PermissionDenied, QStringLiteral("x"), QStringLiteral("FileReplace"),
                         EROFS);
    } catch (...) {
        cause = CritErrorHandler::ShowStoreFailure(QStringLiteral("cSchues"), QStringLiteral("Sync"),
                                                   folder + QStringLiteral("Kalmo7.qmd"));
    }
    QCOMPARE(cause, FailureCause::ReadOnlyMedium);
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString sentence =
        CritErrorHandler::StoreFailureText(cause, folder, CritErrorHandler::UnsavedChanges::Kept);
    QCOMPARE(errors.Boxes().at(0).text, sentence);
    // The box was compared with a text from the same function that the handler uses, so a wrong
    // wording would pass there. This checks the decisive words, with the folder filled in, on
    // their own.
    QVERIFY2(sentence.contains(
                 QStringLiteral("weil der Datenträger des Ordners '%1' schreibgeschützt ist").arg(folder)),
             qPrintable(sentence));
}

// What another account put on the way (a link, something else where a file or folder belongs), met
// by the engine's walk, found before the engine opened or met by the program's own file calls, is no
// missing right of hers nor a fault of the program: its own sentence names it and its owner, in one
// message and no service report, whether the handler, a unit of work, a write or a store reports it.
// It still counts, for a unit of work to roll back.
void tst_CritErrorHandler::aLinkOnTheWayIsToldInItsOwnSentence_data()
{
    QTest::addColumn<QString>("via"); // "handler", "unit", "write" or "store"
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("systemError");
    const QString viaLibrary = QStringLiteral("OVXKalmoDB72.Dll::clsDBTxtData::AddZusatzText : SQLite");
    // 10 | (10 << 8) is 2570, SQLite's extended code for a file it could not delete, here the
    // journal.
    const long ioErrDelete = 10 | (10 << 8);
    // Six failures for each of the four ways give 24 rows. The way is put in front of the row's
    // name to keep the names distinct, and as a C string it can be streamed into the QString
    // column directly.
    for (const char* via : {"handler", "unit", "write", "store"}) {
        const QByteArray row(via);
        QTest::newRow(QByteArray(row + ": link at the journal, opening").constData())
            << via << 14L << viaLibrary << long(ELOOP);
        QTest::newRow(QByteArray(row + ": link at the journal, removing").constData())
            << via << ioErrDelete << viaLibrary << long(ELOOP);
        // The engine, kept from its file's folder by the link, takes the file for moved.
        QTest::newRow(QByteArray(row + ": link in the folder's place, file taken for moved").constData())
            << via << long(8 | (4 << 8)) << viaLibrary << long(ELOOP);
        // Not only links count: ENOTDIR here and EISDIR in the next row stand for something of the
        // wrong kind in the way, and they are answered just like ELOOP.
        QTest::newRow(QByteArray(row + ": a file where a folder belongs").constData())
            << via << 14L << viaLibrary << long(ENOTDIR);
        QTest::newRow(QByteArray(row + ": a FIFO at the journal").constData())
            << via << 14L << viaLibrary << long(EISDIR);
        // With EACCES this number would be told as missing write access. ELOOP must keep it out of
        // that group, also when the failure comes from the program's own file calls and not from
        // the engine.
        QTest::newRow(QByteArray(row + ": link met by a replacement").constData())
            << via << long(KalmoError::PermissionDenied) << QStringLiteral("FileReplace") << long(ELOOP);
    }
}

void tst_CritErrorHandler::aLinkOnTheWayIsToldInItsOwnSentence()
{
    QFETCH(QString, via);
    QFETCH(long, number);
    QFETCH(QString, source);
    QFETCH(long, systemError);
    QTemporaryDir data;
    const QString folder = data.path() + QLatin1Char('/');
    // This sentence travels as the description of the failure and has to reach the box unchanged.
    // That differs from the known causes, whose sentence is composed by the handler from the cause
    // and the folder.
    const QString sentence = QStringLiteral(
        "Im Ordner „/daten“ liegt unter dem Namen „Texte“ jetzt eine Verknüpfung, die dem Benutzerkonto "
        "„4242“ gehört; die Datenbank wird darüber weder gelesen noch geschrieben.");
    ErrorCatcher errors;
    const long before = CritErrorHandler::ReportedCount();
    FailureCause answered = FailureCause::Other;
    {
        std::optional<CritErrorHandler::WriteUnit> unit;
        if (via == QLatin1String("unit"))
            unit.emplace(folder);
        try {
            throw KalmoError(number, sentence, source, systemError, QStringLiteral("SQLite: disk I/O error"));
        } catch (...) {
            if (via == QLatin1String("write"))
                answered = CritErrorHandler::ShowWriteFailure(
                    QStringLiteral("cTextData"), QStringLiteral("AddZusatzText"),
                    QStringLiteral("Der neue Textvorschlag wurde nicht gespeichert"), folder);
            else if (via == QLatin1String("store"))
                answered = CritErrorHandler::ShowStoreFailure(
                    QStringLiteral("cSchue"), QStringLiteral("Sync"), folder + QStringLiteral("Kalmo7.qmd"));
            else
                CritErrorHandler::ShowCritError(QStringLiteral("cTextKrits"), QStringLiteral("AddNew"));
        }
        if (unit) {
            answered = unit->Cause();
            // The handler has already shown the sentence, even inside the unit, so Tell must stay
            // silent and return false. Otherwise the user would get two boxes for one failure.
            QVERIFY(!unit->Tell(QStringLiteral("Die Klasse wurde nicht exportiert")));
        }
    }
    // Other does not imply that a service report was shown: here the cause is Other, yet only the
    // sentence appeared. Callers cannot conclude from this value alone what the user has seen.
    QCOMPARE(answered, FailureCause::Other);
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().at(0).text, sentence);
    // Telling it in a sentence does not make it a success. The count still rises, so work that
    // watches it knows that it has to be undone.
    QCOMPARE(CritErrorHandler::ReportedCount(), before + 1);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, below the class. Without it the program would not link.
KALMORA_TEST_MAIN(tst_CritErrorHandler)
#include "tst_CritErrorHandler.moc"
