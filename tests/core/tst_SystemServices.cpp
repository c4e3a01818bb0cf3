#include "core/clsMsgHookMWheel.h"
#include "core/clsSystem.h"
#include "core/clsVersOutlook.h"
#include "core/mod_Sys.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Mail.h"
#include "platform/shell/MailJob.h"
#include "support/Script.h"
#include "support/TestMain.h"

#include <QCollator>
#include <QDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

// A subject box that counts what reaches it.
class Box : public QLineEdit {
public:
    int contextMenus = 0;
    int releases = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        ++contextMenus;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++releases;
        QLineEdit::mouseReleaseEvent(e);
    }
};

// A stand-in for a subject window: a window of the given name with its hidden menu and two boxes.
struct SubjectWindow {
    QDialog window;
    QMenu* menu;
    Box box2, box3;
    explicit SubjectWindow(const QString& name)
    {
        window.setObjectName(name);
        menu = new QMenu(&window);
        menu->setObjectName(QStringLiteral("mnuFaecherKomb"));
        menu->addAction(QStringLiteral("Fach löschen"));
        box2.setParent(&window);
        box3.setParent(&window);
        box3.move(0, 30);
        window.show();
    }
};

void rightClick(QWidget* w)
{
    QTest::mousePress(w, Qt::RightButton);
    QTest::mouseRelease(w, Qt::RightButton);
    QContextMenuEvent ctx(QContextMenuEvent::Mouse, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(w, &ctx);
}

void turnWheel(QWidget* target, int delta)
{
    const QPointF pos(5, 5);
    QWheelEvent ev(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &ev);
}

} // namespace

class tst_SystemServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemObject();
    void fontListsNameFamiliesAlone_data();
    void fontListsNameFamiliesAlone();
    void guidStrings();
    void diskSpaceAndDrives();
    void subjectBoxRightClickShowsWindowMenu();
    void mouseWheelHook();
    void mailWithoutProgramFailsAtCreation();
    void mailHandsOverSubjectBodyAndAttachment();
};

void tst_SystemServices::systemObject()
{
    int reports = 0;
    forms::ScopedAnswerer count(
        [&](const forms::MsgBoxRequest&) {
            ++reports;
            return forms::Answer::OK;
        },
        [&](QDialog&) { ++reports; });

    // The test machine has no printer of its own; the PDF printer is enough to start.
    const clsSystem sys;
    QCOMPARE(reports, 0);
    QVERIFY(sys.IsPrinterExist());
    QVERIFY(!sys.IsFailed());
    // The system's own printers, only read: the tests' fixed list is let go for this look.
    PrinterList::Release();
    const QStringList installed = clsSystem::InstalledPrinters();
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    QVERIFY(installed.contains(clsSystem::PdfPrinterName()));
    for (const QString& p : QPrinterInfo::availablePrinterNames())
        QVERIFY(installed.contains(p));

    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(sys.ScreenTwpPx(), 15.0);
    QCOMPARE(sys.ScreenTwpPy(), 15.0);
    QCOMPARE(sys.ScreenWidth(), screen->geometry().width() * 15.0);
    QCOMPARE(sys.ScreenHeight(), screen->geometry().height() * 15.0);
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QVERIFY(extent > 0);
    QCOMPARE(sys.HScrollBarHeight(), 15.0 * extent);
    QCOMPARE(sys.VScrollBarWidth(), 15.0 * extent);

    QVERIFY(sys.PrinterFonts());
    // Every family of the font database once, by its name alone.
    QSet<QString> families;
    for (QString f : QFontDatabase::families())
        families.insert(f.remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$"))));
    QCOMPARE(sys.PrinterFonts()->Count(), int(families.size()));
    bool liberation = false;
    for (const QString& f : *sys.PrinterFonts())
        liberation = liberation || f == QLatin1String("Liberation Sans");
    QVERIFY(liberation);

    // Stored font names count when their family or its metric-compatible stand-in is there,
    // letter case included.
    QVERIFY(sys.IsPrinterFont(QStringLiteral("Liberation Sans")));
    QVERIFY(sys.IsPrinterFont(QStringLiteral("Arial")));
    QVERIFY(sys.IsPrinterFont(QStringLiteral("Times New Roman")));
    QVERIFY(sys.IsPrinterFont(QStringLiteral("Courier New")));
    QVERIFY(!sys.IsPrinterFont(QStringLiteral("arial")));
    QVERIFY(!sys.IsPrinterFont(QStringLiteral("liberation sans")));
    QVERIFY(!sys.IsPrinterFont(QStringLiteral("Zapfino")));
    QVERIFY(!sys.IsPrinterFont(QString()));

    // The font lists: the stand-in names beside their Liberation families, once each, in German
    // order whatever the letter case.
    const QStringList list = sys.PrinterFontList();
    for (const QString& name : {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                QStringLiteral("Courier New"), QStringLiteral("Liberation Sans")})
        QCOMPARE(list.count(name), 1);
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < list.size(); ++i)
        QVERIFY2(german.compare(list.at(i - 1), list.at(i)) <= 0, qPrintable(list.at(i)));
}

// A family that several foundries deliver is offered once, without the foundry tag the font
// database adds; a name stored with its tag still counts as a printer font.
void tst_SystemServices::fontListsNameFamiliesAlone_data()
{
    QTest::addColumn<QStringList>("database");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("two foundries of one family")
        << QStringList{"Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "Liberation Sans"}
        << QStringList{"Arial", "Liberation Sans", "Nimbus Sans"};
    QTest::newRow("one tagged family")
        << QStringList{"C059 [UKWN]", "DejaVu Serif"} << QStringList{"C059", "DejaVu Serif"};
    QTest::newRow("brackets inside a name")
        << QStringList{"Font [Alt] Sans"} << QStringList{"Font [Alt] Sans"};
}

void tst_SystemServices::fontListsNameFamiliesAlone()
{
    QFETCH(QStringList, database);
    QFETCH(QStringList, offered);
    clsSystem sys;
    sys.setPrinterFonts(database);
    QCOMPARE(sys.PrinterFontList(), offered);
    for (const QString& stored : database)
        QVERIFY2(sys.IsPrinterFont(stored), qPrintable(stored));
}

void tst_SystemServices::guidStrings()
{
    // The program makes identifiers with the library's own function.
    QVERIFY(&mod_Sys::CreateGUIDString == &::CreateGUIDString);
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 10000; ++i) {
        const QString g = mod_Sys::CreateGUIDString();
        QCOMPARE(g.size(), 38);
        QVERIFY2(form.match(g).hasMatch(), qPrintable(g));
        seen.insert(g);
    }
    QCOMPARE(seen.size(), 10000);
}

void tst_SystemServices::diskSpaceAndDrives()
{
    QTemporaryDir dir;
    const double kb = mod_Sys::GetDiskFreeKB(dir.path());
    QVERIFY(kb > 0);
    QVERIFY(qAbs(kb - QStorageInfo(dir.path()).bytesAvailable() / 1024.0) <
            1024 * 1024); // within 1 GB of now
    QCOMPARE(mod_Sys::GetDiskFreeKB(dir.path() + QStringLiteral("/fehlt")), 0.0);

    // The removable drives are those of the volume list: the tests' own here, a stick given.
    QCOMPARE(mod_Sys::GetRemovableDrives(TestDrives()).Count(), 0);
    const ScopedDrives stick({dir.path()});
    const Collection<QString> drives = mod_Sys::GetRemovableDrives(TestDrives());
    QCOMPARE(drives.Count(), 1);
    QCOMPARE(drives.Item(1), dir.path());
}

void tst_SystemServices::subjectBoxRightClickShowsWindowMenu()
{
    SubjectWindow klaFas(QStringLiteral("frmKlaFas"));
    SubjectWindow other(QStringLiteral("frmSchues")); // another window with a menu of that name
    mod_Sys::HookFachTextboxes({&klaFas.box2, &klaFas.box3});

    rightClick(&klaFas.box3);
    QVERIFY(klaFas.menu->isVisible());
    QVERIFY(!other.menu->isVisible());
    QCOMPARE(klaFas.box3.contextMenus, 0); // the box's own menu does not come up
    QCOMPARE(klaFas.box3.releases, 0);
    klaFas.menu->hide();
    // The menu key still opens the box's own menu.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), klaFas.box3.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(&klaFas.box3, &key);
    QCOMPARE(klaFas.box3.contextMenus, 1);
    QVERIFY(!klaFas.menu->isVisible());

    // Left clicks reach the box as ever.
    QTest::mouseClick(&klaFas.box2, Qt::LeftButton);
    QCOMPARE(klaFas.box2.releases, 1);
    QVERIFY(!klaFas.menu->isVisible());

    // The default subject window is found the same way.
    {
        SubjectWindow einst(QStringLiteral("frmEinstFas"));
        mod_Sys::HookFachTextboxes({&einst.box2});
        rightClick(&einst.box2);
        QVERIFY(einst.menu->isVisible());
        einst.menu->hide();
        klaFas.menu->hide();
    }

    // Unhooked, the box is an ordinary box again.
    mod_Sys::UnhookFachTextboxes({&klaFas.box2, &klaFas.box3});
    rightClick(&klaFas.box3);
    QVERIFY(!klaFas.menu->isVisible());
    QCOMPARE(klaFas.box3.contextMenus, 2);
}

void tst_SystemServices::mouseWheelHook()
{
    QListWidget grid;
    for (int i = 0; i < 200; ++i)
        grid.addItem(QStringLiteral("Text %1").arg(i));
    grid.resize(200, 100);
    grid.show();
    QScrollBar* bar = grid.verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    auto hook = std::make_unique<clsMsgHookMWheel>();
    hook->Hook(&grid);
    QList<qint32> wParams;
    bool swallow = true;
    connect(
        hook.get(), &clsMsgHookMWheel::Before, this,
        [&](int* uMsg, qint32* wParam, qint32*, qint32*) {
            QCOMPARE(*uMsg, clsMsgHookMWheel::WM_MOUSEWHEEL);
            wParams.append(*wParam);
            if (swallow)
                *uMsg = 0;
        },
        Qt::DirectConnection);

    // Turned toward the user: wParam read as a signed number is negative; swallowed, nothing scrolls.
    turnWheel(grid.viewport(), -120);
    QCOMPARE(wParams.size(), 1);
    QVERIFY(wParams[0] < 0);
    QCOMPARE(wParams[0] >> 16, -120);
    QCOMPARE(bar->value(), 0);

    // Passed on, the grid scrolls as usual.
    swallow = false;
    turnWheel(grid.viewport(), -120);
    QVERIFY(bar->value() > 0);
    const int scrolled = bar->value();
    turnWheel(grid.viewport(), 120);
    QVERIFY(wParams.last() > 0);
    QVERIFY(bar->value() < scrolled);

    // Releasing the hook ends it.
    hook.reset();
    turnWheel(grid.viewport(), -120);
    QCOMPARE(wParams.size(), 3);
}

void tst_SystemServices::mailWithoutProgramFailsAtCreation()
{
    QTemporaryDir empty;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    try {
        clsVersOutlook mail;
        QFAIL("created without a mail program");
    } catch (const KalmoError& e) {
        QCOMPARE(e.Number(), shell::NoMailProgram);
        QVERIFY(e.Description().contains(QStringLiteral("kein E-Mail-Programm")));
    }
    qputenv("PATH", oldPath);
}

void tst_SystemServices::mailHandsOverSubjectBodyAndAttachment()
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("args.log"));
    {
        QVERIFY(
            WriteScript(bin.filePath(QStringLiteral("xdg-email")),
                        QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                            .arg(log)
                            .toUtf8()));
    }
    const QString file = bin.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + oldPath);
    QList<shell::MailJob::Outcome> told;
    {
        clsVersOutlook mail;
        mail.setBetreff(QStringLiteral("Klassendaten 3a"));
        mail.setBody(QStringLiteral("Anbei die Klassendaten."));
        mail.AddAttachment(file);
        shell::MailJob job;
        connect(&job, &shell::MailJob::Ended, [&told](shell::MailJob::Outcome o) { told << o; });
        mail.CreateNewMail(job);
        QTRY_VERIFY(!told.isEmpty());
    }
    qputenv("PATH", oldPath);
    QCOMPARE(told, QList<shell::MailJob::Outcome>{shell::MailJob::Outcome::Taken});
    QVERIFY(QFile::exists(log));
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()).split(QLatin1Char('\0')),
             (QStringList{"--utf8", "--subject", "Klassendaten 3a", "--body", "Anbei die Klassendaten.",
                          "--attach", file, ""}));
}

KALMORA_TEST_MAIN(tst_SystemServices)
#include "tst_SystemServices.moc"
