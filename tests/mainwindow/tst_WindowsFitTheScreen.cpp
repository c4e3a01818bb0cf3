#include "classes/frmKlaExp.h"
#include "classes/frmKlaImp.h"
#include "core/AppFolders.h"
#include "core/PresetPassedOver.h"
#include "core/frm_CritError.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/PathComboBox.h"
#include "platform/forms/WindowRules.h"
#include "platform/print/PrintPreview.h"
#include "platform/registry/SystemHive.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "settings/frmEinstOptionen.h"
#include "support/ErrorCatcher.h"
#include "support/EveryWindow.h"
#include "support/FixedDrives.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/ScreenSize.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "textbank/TextWndHost.h"
#include "textbank/frmTexte.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The screen of the school laptops; the tests' own platform takes its size before the application starts.
const QSize LaptopScreen(1366, 768);
const bool onLaptopScreen = UseScreenSize(LaptopScreen.width(), LaptopScreen.height());

QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Where the teacher reaches a button: the button itself, or the scroll area's viewport that scrolls it
// into sight (the outermost one, since it scrolls the inner ones too).
QRect ReachOf(const QAbstractButton& button)
{
    const QWidget* reach = &button;
    for (const QWidget* p = button.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(p))
            reach = scroll->viewport();
    return QRect(reach->mapToGlobal(QPoint(0, 0)), reach->size());
}

// What of a shown window lies out of the teacher's reach: the window with its frame outside the
// screen's usable area, or a visible button outside the area or cut off by the window's edge.
QStringList OutOfReach(const QWidget& window)
{
    QStringList out;
    const QRect area = window.screen()->availableGeometry();
    if (!area.contains(window.frameGeometry()))
        out << QStringLiteral("%1 %2,%3 %4x%5 (frame)")
                   .arg(NameOf(&window))
                   .arg(window.frameGeometry().x())
                   .arg(window.frameGeometry().y())
                   .arg(window.frameGeometry().width())
                   .arg(window.frameGeometry().height());
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisible())
            continue;
        const QRect reach = ReachOf(*button);
        if (!area.contains(reach) || !inside.contains(reach))
            out << NameOf(button);
    }
    return out;
}

// Shows a window as the program does and waits until it is on the screen, and the window rules have
// done what the window system's first report on it asked for.
bool Shown(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

void StoreMachine(const QString& name, const QString& value)
{
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), name, value);
}

// Stores the main window's placement as the teacher left it: WndIsMaximized, then WndLeft, WndTop, WndWidth
// and WndHeight in twips where it is not maximized.
void StorePlacement(const QStringList& placement)
{
    const QStringList names = {"WndIsMaximized", "WndLeft", "WndTop", "WndWidth", "WndHeight"};
    for (qsizetype i = 0; i < placement.size(); ++i)
        StoreMachine(names[i], placement[i]);
}

QRect StoredPlacement()
{
    const auto pixels = [](const QString& name, double twipsPerPixel) {
        return int(RegistryFiles::DiskValue(RegistryRoot::LocalMachine, QString(), name).toDouble() /
                   twipsPerPixel);
    };
    return QRect(pixels(QStringLiteral("WndLeft"), 15), pixels(QStringLiteral("WndTop"), 15),
                 pixels(QStringLiteral("WndWidth"), 15), pixels(QStringLiteral("WndHeight"), 15));
}

} // namespace

// Every window and dialog of the program opens whole on a laptop's screen of 1366 by 768 pixels, with
// every button in reach: inside the screen's usable area, or in a part that scrolls there.
class tst_WindowsFitTheScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        OVXKalmoImpKlasAss72::SetAssistantFactory();
        // The rules the program puts on every window as it starts.
        forms::InstallWindowRules();
        if (onLaptopScreen)
            QCOMPARE(QGuiApplication::primaryScreen()->size(), LaptopScreen);
    }
    void everyWindowFits_data();
    void everyWindowFits();
    void mainWindowFitsWithItsReport_data();
    void mainWindowFitsWithItsReport();
    void placementStoredInsideTheScreen_data();
    void placementStoredInsideTheScreen();
    void errorBoxWithDetailsFits_data();
    void errorBoxWithDetailsFits();
    void listPreviewFitsEveryTime();
    void sentencesShowWhole_data();
    void sentencesShowWhole();
    void stickPathShowsItsEnd_data();
    void stickPathShowsItsEnd();
    void proposalWindowShowsEightProposals_data();
    void proposalWindowShowsEightProposals();
};

void tst_WindowsFitTheScreen::everyWindowFits_data()
{
    QTest::addColumn<EveryWindow::Factory>("make");
    EveryWindow::AddRows();
    QTest::newRow("frmPreview") << EveryWindow::Factory([](EveryWindow::World& w) {
        w.vpe.OpenDocument();
        w.vpe.NewPage();
        return std::make_unique<PrintPreview>(w.vpe);
    });
}

void tst_WindowsFitTheScreen::everyWindowFits()
{
    QFETCH(EveryWindow::Factory, make);
    EveryWindow::World world;
    ErrorCatcher errors;
    std::unique_ptr<QWidget> window = make(world);
    QVERIFY(Shown(*window));
    SaveScreenshot(window.get(), QStringLiteral("fit_") + QString::fromLatin1(QTest::currentDataTag()));
    const QStringList out = OutOfReach(*window);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
    QCOMPARE(errors.Count(), 0);
}

// The main window with a report open, as the teacher left it: maximized, or at a place and size kept
// from a larger screen.
void tst_WindowsFitTheScreen::mainWindowFitsWithItsReport_data()
{
    QTest::addColumn<QStringList>("placement"); // WndIsMaximized, WndLeft, WndTop, WndWidth, WndHeight
    QTest::newRow("maximized") << QStringList{"1"};
    QTest::newRow("from 1280 x 1024") << QStringList{"0", "0", "0", "19200", "15000"};
    QTest::newRow("bottom right of 1920 x 1080") << QStringList{"0", "15000", "7500", "13500", "8250"};
    QTest::newRow("small") << QStringList{"0", "1500", "1200", "6000", "4500"};
}

void tst_WindowsFitTheScreen::mainWindowFitsWithItsReport()
{
    QFETCH(QStringList, placement);
    ErrorCatcher errors;
    ProgramRun run;
    StorePlacement(placement);
    QVERIFY(run.Start());
    frm_Main* frm = run.Window();
    const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(3));
    frm->OpenKla(id);
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    QCoreApplication::processEvents();
    SaveScreenshot(frm, QStringLiteral("fit_frm_Main_") + QString::fromLatin1(QTest::currentDataTag()));
    const QStringList out = OutOfReach(*frm);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
    run.Close();
    QCOMPARE(errors.Count(), 0);
}

// The placement kept at the close lies inside the screen, frame included, wherever the teacher left the
// window; a place inside it is kept as it is.
void tst_WindowsFitTheScreen::placementStoredInsideTheScreen_data()
{
    QTest::addColumn<QRect>("left"); // where the teacher leaves the window's inside, in pixels
    QTest::addColumn<bool>("kept");
    QTest::newRow("inside") << QRect(100, 80, 600, 400) << true;
    QTest::newRow("half past the bottom right") << QRect(1000, 600, 600, 400) << false;
    QTest::newRow("above and left of the screen") << QRect(-300, -100, 600, 400) << false;
    QTest::newRow("larger than the screen") << QRect(0, 0, 1600, 1000) << false;
}

void tst_WindowsFitTheScreen::placementStoredInsideTheScreen()
{
    QFETCH(QRect, left);
    QFETCH(bool, kept);
    ErrorCatcher errors;
    ProgramRun run;
    StoreMachine(QStringLiteral("WndIsMaximized"), QStringLiteral("0"));
    QVERIFY(run.Start());
    frm_Main* frm = run.Window();
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    frm->setGeometry(left);
    QTRY_COMPARE(frm->geometry(), left);
    const QRect inside = frm->geometry();
    const QRect outer = frm->frameGeometry();
    const QMargins frame(inside.left() - outer.left(), inside.top() - outer.top(),
                         outer.right() - inside.right(), outer.bottom() - inside.bottom());
    const QRect area = frm->screen()->availableGeometry();
    run.Close();
    const QRect stored = StoredPlacement();
    // The stored left and top are the frame's corner, the width and height the inside's.
    const QRect storedFrame(stored.topLeft(), stored.size().grownBy(frame));
    QVERIFY2(area.contains(storedFrame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(storedFrame.x())
                                                        .arg(storedFrame.y())
                                                        .arg(storedFrame.width())
                                                        .arg(storedFrame.height())));
    if (kept)
        QCOMPARE(stored, QRect(outer.topLeft(), left.size()));
    QCOMPARE(errors.Count(), 0);
}

// The error box grows downwards as its details open, from where it stood centred without them: it
// stays whole on the screen, frame included, each time they open, also with a message of many lines.
void tst_WindowsFitTheScreen::errorBoxWithDetailsFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short message") << QStringLiteral("Text");
    const QString sentence =
        QStringLiteral("Die Zeugnisdatei der Klasse konnte nicht vollständig gelesen werden, "
                       "weil ein Teil von ihr beschädigt ist. ");
    QTest::newRow("message of many lines") << sentence.repeated(15);
}

void tst_WindowsFitTheScreen::errorBoxWithDetailsFits()
{
    QFETCH(QString, text);
    ErrorCatcher errors;
    frm_CritError box;
    box.Init(QStringLiteral("Fehler"), QStringLiteral("Kennung"), text, QStringLiteral("Handlung"),
             QStringLiteral("Bericht"));
    QVERIFY(Shown(box));
    auto* details = box.findChild<QPushButton*>(QStringLiteral("cmdDetails"));
    for (int time = 1; time <= 2; ++time) {
        details->click();
        QCoreApplication::processEvents();
        QVERIFY(box.findChild<QWidget*>(QStringLiteral("fraServiceRep"))->isVisible());
        SaveScreenshot(&box, QStringLiteral("fit_frm_CritError_details_") +
                                 QString::fromLatin1(QTest::currentDataTag()));
        const QStringList out = OutOfReach(box);
        QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
        details->click();
        QCoreApplication::processEvents();
    }
    QCOMPARE(errors.Count(), 0);
}

// The preview of a class list, opened from its dialog over the maximized main window, lies whole on
// the screen, frame included: the first time in a run and the next.
void tst_WindowsFitTheScreen::listPreviewFitsEveryTime()
{
    QStringList out;
    int previews = 0;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        if (d.objectName() != QLatin1String("dlg_PrNamen"))
            return;
        for (int time = 1; time <= 2; ++time) {
            d.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
            QPointer<QWidget> preview;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
                    preview = w;
            if (!preview || !QTest::qWaitForWindowExposed(preview))
                return;
            QCoreApplication::processEvents();
            ++previews;
            SaveScreenshot(preview, QStringLiteral("fit_frmPreview_list_%1").arg(time));
            for (const QString& o : OutOfReach(*preview))
                out << QStringLiteral("%1. time: %2").arg(time).arg(o);
            preview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    });
    ProgramRun run;
    StoreMachine(QStringLiteral("WndIsMaximized"), QStringLiteral("1"));
    QVERIFY(run.Start());
    frm_Main* frm = run.Window();
    frm->OpenKla(run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(3)));
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    frm->Item(QStringLiteral("mnu_Ausgabe_KlassenlisteNamen"))->trigger();
    QCOMPARE(previews, 2);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
    run.Close();
    QCOMPARE(errors.Count(), 0);
}

// The boxes of the data folder's choice and of the administrator's preset passed over show their whole
// text inside the screen.
void tst_WindowsFitTheScreen::sentencesShowWhole_data()
{
    QTest::addColumn<QString>("which");
    for (const char* which :
         {"presetOpenToAll", "presetFolderOfTheGroup", "wayBackToHerOwnFolder", "wayBackToHerOwnDatabase",
          "colleaguesDatabaseForReading", "emptyFolderNamesWhatLiesThere"})
        QTest::newRow(which) << QString::fromLatin1(which);
}

void tst_WindowsFitTheScreen::sentencesShowWhole()
{
    QFETCH(QString, which);
    QTemporaryDir dir;
    const QString classFolder = dir.filePath(QStringLiteral("schule/klassen/3a"));
    QVERIFY(QDir().mkpath(classFolder + QStringLiteral("/Texte")));
    QVERIFY(QDir().mkpath(classFolder + QStringLiteral("/Backup")));
    QString text;
    QString title = QStringLiteral("Optionen");
    if (which.startsWith(QLatin1String("preset"))) {
        SystemHive::Look look;
        look.file = QStringLiteral("/etc/xdg/Orvandis/Kalmora72-machine.ini");
        look.at = look.file;
        look.st.st_mode = S_IFREG | 0666;
        look.verdict = SystemHive::Verdict::OthersWrite;
        if (which == QLatin1String("presetFolderOfTheGroup")) {
            look.at = QStringLiteral("/etc/xdg/Orvandis");
            look.st.st_mode = S_IFDIR | 0775;
            look.st.st_gid = ::getegid();
            look.verdict = SystemHive::Verdict::FolderOthersWrite;
        }
        text = PresetPassedOver::Text({look});
        title = QStringLiteral("Einstellungen");
    } else if (which == QLatin1String("wayBackToHerOwnFolder")) {
        text = frmEinstOptionen::NewDataFolderText(QDir::cleanPath(AppFolders::DefaultDataFolder()),
                                                   classFolder);
    } else if (which == QLatin1String("wayBackToHerOwnDatabase")) {
        const QString own = QDir::cleanPath(AppFolders::DefaultDataFolder());
        QVERIFY(QDir().mkpath(own));
        const auto gone = qScopeGuard([&] { QDir(own).removeRecursively(); });
        QFile db(own + QStringLiteral("/Kalmo7.qmd"));
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.close();
        text = frmEinstOptionen::NewDataFolderText(own, classFolder);
    } else if (which == QLatin1String("colleaguesDatabaseForReading")) {
        const QString file = classFolder + QStringLiteral("/Kalmo7.qmd");
        QFile db(file);
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.close();
        if (::chown(QFile::encodeName(file).constData(), 65534, ::getegid()) != 0)
            QSKIP("Only the administrator can give a file to another account.");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        text = frmEinstOptionen::NewDataFolderText(classFolder,
                                                   QDir::cleanPath(AppFolders::DefaultDataFolder()));
    } else {
        const QString stick = dir.filePath(QStringLiteral("media/lehrerin/SCHULSTICK/Kalmora"));
        QVERIFY(QDir().mkpath(stick));
        text = frmEinstOptionen::NewDataFolderText(stick, classFolder);
    }
    QVERIFY(!text.isEmpty());
    QStringList out;
    bool shown = false;
    ErrorCatcher errors;
    {
        // The box as the program shows it, given to the test once it is on the screen.
        forms::ScopedAnswerer asShown([&](QDialog& d) {
            if (!QTest::qWaitForWindowExposed(&d))
                return;
            QCoreApplication::processEvents();
            shown = true;
            SaveScreenshot(&d, QStringLiteral("sentence_") + which);
            out = OutOfReach(d);
            auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (!label || label->height() < label->heightForWidth(label->width()) ||
                !QRect(QPoint(0, 0), d.size()).contains(QRect(label->mapTo(&d, QPoint(0, 0)), label->size())))
                out << QStringLiteral("label");
        });
        forms::MsgBox(
            text, forms::Buttons::OKOnly,
            title == QLatin1String("Optionen") ? forms::Icon::Information : forms::Icon::Exclamation, title);
    }
    QVERIFY(shown);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
    QCOMPARE(errors.Count(), 0);
}

// The stick's mount point, too long for its field in the export and the import, shows its end, where the
// stick's name is, never its start cut after the stick's first letters.
void tst_WindowsFitTheScreen::stickPathShowsItsEnd_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("export") << "frmKlaExp";
    QTest::newRow("import") << "frmKlaImp";
}

void tst_WindowsFitTheScreen::stickPathShowsItsEnd()
{
    QFETCH(QString, window);
    EveryWindow::World world;
    QTemporaryDir media;
    const QString name = QStringLiteral("INTENSO_SCHULSTICK_32GB");
    const QString stick = media.filePath(QStringLiteral("run/media/lehrerin.mustermann/") + name);
    QVERIFY(QDir().mkpath(stick));
    const ScopedDrives drives({stick});
    ErrorCatcher errors;
    std::unique_ptr<QDialog> dlg;
    if (window == QLatin1String("frmKlaExp")) {
        auto exp = std::make_unique<frmKlaExp>();
        exp->Init(world.Zgn());
        dlg = std::move(exp);
        QVERIFY(Shown(*dlg));
    } else {
        auto imp = std::make_unique<frmKlaImp>();
        imp->Init(world.Zgn());
        dlg = std::move(imp);
        QVERIFY(Shown(*dlg));
        // On the page that chooses the medium: the first one only explains.
        dlg->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QCoreApplication::processEvents();
    }
    auto* drivesList = dlg->findChild<forms::PathComboBox*>(QStringLiteral("cboRemDrives"));
    QVERIFY(drivesList && drivesList->isVisible());
    SaveScreenshot(dlg.get(), QStringLiteral("stickPath_") + window);
    QCOMPARE(drivesList->currentText(), stick);
    const QString seen = drivesList->ShownText();
    QVERIFY2(seen.endsWith(name), qPrintable(seen));
    QVERIFY2(seen == stick || seen.startsWith(QChar(0x2026)), qPrintable(seen));
    QCOMPARE(drivesList->toolTip(), stick);
    const QStringList out = OutOfReach(*dlg);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral(", "))));
    QCOMPARE(errors.Count(), 0);
}

// Ctrl+T beside the card shows at least eight proposals where the screen has room for them, whether the
// main window is maximized or a small one: its height reaches down to the screen's lower edge, and the
// rows are measured with the list where the window's layout puts it.
void tst_WindowsFitTheScreen::proposalWindowShowsEightProposals_data()
{
    QTest::addColumn<QStringList>("placement"); // WndIsMaximized, WndLeft, WndTop, WndWidth, WndHeight
    QTest::newRow("maximized") << QStringList{"1"};
    QTest::newRow("small") << QStringList{"0", "1500", "1200", "6000", "4500"};
}

void tst_WindowsFitTheScreen::proposalWindowShowsEightProposals()
{
    QFETCH(QStringList, placement);
    ErrorCatcher errors;
    ProgramRun run;
    StorePlacement(placement);
    // A bank of her own with a dozen proposals for the behaviour, of each grade.
    {
        TextBankFixture bank(run.DataDir() + QStringLiteral("Texte"), QStringLiteral("Eigene.qmt"));
        const int krit = bank.AddKrit(2, 1, QStringLiteral("Verhalten in der Klasse"));
        for (int note = 1; note <= 6; ++note)
            for (int i = 1; i <= 12; ++i) {
                const QString text = QStringLiteral("£ verhält sich gegenüber den Mitschülerinnen und "
                                                    "Mitschülern freundlich und hilfsbereit (%1).")
                                         .arg(i);
                bank.AddText(2, krit, note, text, text, note * 100 + i);
            }
    }
    RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"),
                         QStringLiteral("Eigene"));
    QVERIFY(run.Start());
    frm_Main* frm = run.Window();
    frm->OpenKla(run.AddKla(2, 2, QStringLiteral("2a"), ProgramRun::NumberedPupils(3)));
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    auto* form = qobject_cast<frm_Zgn12_2010*>(frm->ZgnHost()->ActiveForm());
    QVERIFY(form);
    form->Hed(Zgn12Sheet::Verhalten)->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(form->ActFocusPos(), 2);
    frm->Item(QStringLiteral("mnu_Ansicht_TextFenster"))->trigger();
    TextWndHost* host = frm->TextWnds();
    QVERIFY(host->IsWndTexteShown());
    frmTexte* picker = host->Picker();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QCoreApplication::processEvents();
    auto* grid = picker->findChild<QTableWidget*>(QStringLiteral("grdTexte"));
    QCOMPARE(grid->rowCount(), 12);
    int whole = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->viewport()->rect().contains(
                grid->visualRect(grid->model()->index(r, grid->columnCount() - 1))))
            ++whole;
    SaveScreenshot(picker, QStringLiteral("proposals_") + QString::fromLatin1(QTest::currentDataTag()));
    // The screen as she sees it: the main window with the card, the window beside it.
    if (const QString shots = qEnvironmentVariable("KALMORA_SHOTS"); !shots.isEmpty()) {
        QPixmap screen(picker->screen()->size());
        screen.fill(Qt::darkGray);
        QPainter paint(&screen);
        paint.drawPixmap(frm->geometry().topLeft(), frm->grab());
        paint.drawPixmap(picker->geometry().topLeft(), picker->grab());
        paint.end();
        screen.save(QDir(shots).filePath(
            QStringLiteral("proposals_screen_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
    // The dozen needs some 520 pixels, which the screen has below the card's top: all of them show.
    QVERIFY2(whole >= 8, qPrintable(QString::number(whole)));
    QCOMPARE(whole, grid->rowCount());
    QVERIFY(picker->screen()->availableGeometry().contains(picker->frameGeometry()));
    run.Close();
    QCOMPARE(errors.Count(), 0);
}

KALMORA_TEST_MAIN(tst_WindowsFitTheScreen)
#include "tst_WindowsFitTheScreen.moc"
