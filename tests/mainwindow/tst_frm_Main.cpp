#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ClassCommands.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Accounts.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/GridTable.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "platform/richtext/RichTextField.h"
#include "program/StartUp.h"
#include "pupils/frmNotenListe.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "support/AppFixture.h"
#include "support/CopyAtHerPath.h"
#include "support/DamagedFile.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Ext4Stick.h"
#include "support/FailingCommit.h"
#include "support/FuseStick.h"
#include "support/KilledWrite.h"
#include "support/LockFiles.h"
#include "support/PlantedEntries.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/TypedForAnna.h"
#include "support/WithoutOverridingRights.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using namespace TypedForAnna;

QString machine(const QString& name)
{
    return RegistryFiles::DiskValue(RegistryRoot::LocalMachine, QString(), name);
}

void storePlacement(const QString& maximized, const QStringList& four = {})
{
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("WndIsMaximized"), maximized);
    const QStringList names = {QStringLiteral("WndLeft"), QStringLiteral("WndTop"),
                               QStringLiteral("WndWidth"), QStringLiteral("WndHeight")};
    for (int i = 0; i < four.size(); ++i)
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), names[i], four[i]);
}

QStringList storedPlacement()
{
    return {machine(QStringLiteral("WndIsMaximized")), machine(QStringLiteral("WndLeft")),
            machine(QStringLiteral("WndTop")), machine(QStringLiteral("WndWidth")),
            machine(QStringLiteral("WndHeight"))};
}

// A class of level 3, second half-year, with three pupils, open in its form in the active window.
qint32 openClass(ProgramRun& run)
{
    const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(3));
    frm_Main* frm = run.Window();
    frm->OpenKla(id);
    frm->activateWindow();
    if (!QTest::qWaitForWindowActive(frm))
        return 0;
    return id;
}

// An older copy of her database put in its place (her file renamed aside) at the moment her connection
// begins the statement whose text starts with the one given, as a stick exchanged while a step reads:
//   CopyAtStatement copy(older, dbFile, aside, "SELECT * FROM tbKlas WHERE");
// Once only; Fired() says whether it came.
class CopyAtStatement {
public:
    CopyAtStatement(QString older, QString dbFile, QString aside, QByteArray statement)
        : m_older(std::move(older)), m_dbFile(std::move(dbFile)), m_aside(std::move(aside)),
          m_statement(std::move(statement)),
          m_db(mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection().Handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &CopyAtStatement::traced, this);
    }
    ~CopyAtStatement() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    CopyAtStatement(const CopyAtStatement&) = delete;
    CopyAtStatement& operator=(const CopyAtStatement&) = delete;

    bool Fired() const { return m_fired; }

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        auto* copy = static_cast<CopyAtStatement*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!copy->m_fired && sql && QByteArray(sql).startsWith(copy->m_statement))
            copy->m_fired =
                QFile::rename(copy->m_dbFile, copy->m_aside) && QFile::copy(copy->m_older, copy->m_dbFile);
        return 0;
    }

    QString m_older;
    QString m_dbFile;
    QString m_aside;
    QByteArray m_statement;
    sqlite3* m_db;
    bool m_fired = false;
};

ZgnFormWindow* form(frm_Main* frm)
{
    return frm->ZgnHost()->ActiveForm();
}

// A style that leaves a lone Alt to the program, as many desktop styles do.
class NoAltStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The pupil list as the teacher uses it: Adler's first name changed to Anja, Dorn added, Berg
// deleted, then "Schließen" twice. Answers whether the first closing kept the list open.
bool editPupilList(QDialog& d)
{
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwSchues"));
    const auto mark = [list](const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == name)
                list->setCurrentItem(list->topLevelItem(i), 0,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    const auto click = [&d](const char* name) {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    const auto type = [&d](const char* name, const QString& text) {
        d.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    };
    mark(QStringLiteral("Adler"));
    click("cmdEdit");
    type("txtVorname", QStringLiteral("Anja"));
    click("cmdAccept");
    type("txtName", QStringLiteral("Dorn"));
    type("txtVorname", QStringLiteral("Dana"));
    click("cmdAdd");
    mark(QStringLiteral("Berg"));
    click("cmdDelete");
    click("cmdClose");
    const bool keptOpen = d.isVisible();
    click("cmdClose");
    return keptOpen;
}

// The class teacher stored for the class klaID in dbFile.
QString storedTeacher(const QString& dbFile, qint32 klaID)
{
    ado::Connection conn;
    conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
    return conn
        .ExecuteScalar(QStringLiteral("SELECT Klassenlehrer FROM tbKlas WHERE Klassen_ID = ?"), {klaID})
        .toString();
}

// The buttons of the shown toolbars that show no picture (their names stand in for it), by tool tip.
QString withoutPicture(frm_Main* frm)
{
    QStringList names;
    for (const char* key : {"standard", "texte", "edit"}) {
        QToolBar* bar = frm->Toolbar(QString::fromLatin1(key));
        if (!bar->isVisible())
            continue;
        for (QAction* a : bar->actions())
            if (qobject_cast<QToolButton*>(bar->widgetForAction(a)) && a->icon().isNull())
                names << a->toolTip();
    }
    return names.join(QStringLiteral(", "));
}

// How the shown toolbars are laid out: each band's width, the width its buttons take, and whether
// it hides buttons behind its "»".
QString bandLayout(frm_Main* frm)
{
    QStringList bands;
    for (const char* key : {"standard", "texte", "edit"}) {
        QToolBar* bar = frm->Toolbar(QString::fromLatin1(key));
        if (!bar->isVisible())
            continue;
        const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        bands << QStringLiteral("%1: %2 of %3%4")
                     .arg(bar->windowTitle())
                     .arg(bar->width())
                     .arg(bar->sizeHint().width())
                     .arg(more && more->isVisible() ? QStringLiteral(" »") : QString());
    }
    return bands.join(QStringLiteral(", "));
}

// The shown toolbars wider than their buttons take while another band follows them in their row: a
// gap before the next band.
QString widened(frm_Main* frm)
{
    QStringList bands;
    const QList<QToolBar*> bars = {frm->Toolbar(QStringLiteral("standard")),
                                   frm->Toolbar(QStringLiteral("texte")),
                                   frm->Toolbar(QStringLiteral("edit"))};
    for (int i = 0; i + 1 < bars.size(); ++i)
        if (bars.at(i)->isVisible() && bars.at(i + 1)->isVisible() && !frm->toolBarBreak(bars.at(i + 1)) &&
            bars.at(i)->width() > bars.at(i)->sizeHint().width())
            bands << bars.at(i)->windowTitle();
    return bands.join(QStringLiteral(", "));
}

} // namespace

Q_DECLARE_METATYPE(FuseStick::Kind)

class TestFrmMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<bool>("openMaximized");
        QTest::addColumn<QString>("closeAs");
        QTest::addColumn<QStringList>("expected");
        const QStringList kept = {QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("4")};
        QTest::newRow("normal, closed normal")
            << false << "normal" << QStringList{"0", "1500", "1200", "9000", "6000"};
        QTest::newRow("normal, closed maximized")
            << false << "maximized" << QStringList{"1", "1", "2", "3", "4"};
        QTest::newRow("maximized, closed maximized") << true << "maximized" << kept;
        QTest::newRow("normal, closed minimized")
            << false << "minimized" << QStringList{"0", "1", "2", "3", "4"};
    }
    void placement()
    {
        QFETCH(bool, openMaximized);
        QFETCH(QString, closeAs);
        QFETCH(QStringList, expected);
        ErrorCatcher errors;
        ProgramRun run;
        if (openMaximized)
            storePlacement(QStringLiteral("7"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
        else
            storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                                 QStringLiteral("9000"), QStringLiteral("6000")});
        // A stored "7" is not "1": the window opens in normal state.
        if (openMaximized)
            storePlacement(QStringLiteral("1"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QCOMPARE(frm->isMaximized(), openMaximized);
        if (!openMaximized) {
            QCOMPARE(frm->pos(), QPoint(100, 80));
            QCOMPARE(frm->size(), QSize(600, 400));
            // The placement values are not written again until the close.
            storePlacement(QStringLiteral("0"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
            if (closeAs == QLatin1String("normal"))
                storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                                     QStringLiteral("9000"), QStringLiteral("6000")});
        } else {
            storePlacement(QStringLiteral("7"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
        }
        if (closeAs == QLatin1String("maximized"))
            frm->showMaximized();
        else if (closeAs == QLatin1String("minimized"))
            frm->showMinimized();
        run.Close();
        QCOMPARE(storedPlacement(), expected);
        QCOMPARE(errors.Count(), 0);
    }

    // A settings file that takes nothing at the close (view, recent classes, window placement) is
    // told once, not once for each value.
    void unwritableSettingsAreToldOnceAtTheClose()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        // A file where the settings folder lies takes nothing, whoever runs the test.
        const QString folder = QFileInfo(RegistryKey::HiveFile(RegistryRoot::CurrentUser)).absolutePath();
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".weg")));
        writeBytes(folder, "keine Einstellungen");
        run.Close();
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + QStringLiteral(".weg"), folder));
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes().first().text.startsWith(
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.")));
        QCOMPARE(errors.Count(), 0);
    }

    void closeOpenCycleKeepsGeometry()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("9000"), QStringLiteral("6000")});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(run.Start());
            QCOMPARE(run.Window()->geometry().size(), QSize(600, 400));
            QCOMPARE(run.Window()->pos(), QPoint(100, 80));
            run.Close();
        }
        QCOMPARE(storedPlacement(), (QStringList{"0", "1500", "1200", "9000", "6000"}));
    }

    void toolbarsSwitchedOffStayOff()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->Toolbar(QStringLiteral("texte"))->isVisible());
        frm->Item(QStringLiteral("mnuAnsTlbTexte"))->trigger();
        frm->Item(QStringLiteral("mnu_Ansicht_Statusbar"))->trigger();
        QVERIFY(!frm->Toolbar(QStringLiteral("texte"))->isVisible());
        QVERIFY(!frm->statusBar()->isVisible());
        run.Close();
        QVERIFY(run.Start());
        frm = run.Window();
        QVERIFY(!frm->Toolbar(QStringLiteral("texte"))->isVisible());
        QVERIFY(frm->Toolbar(QStringLiteral("standard"))->isVisible());
        QVERIFY(!frm->statusBar()->isVisible());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ansicht_Statusbar"))->isChecked());
        frm->Menu(QStringLiteral("mnuAns"))->aboutToShow();
        QVERIFY(!frm->Item(QStringLiteral("mnuAnsTlbTexte"))->isChecked());
        QVERIFY(frm->Item(QStringLiteral("mnuAnsTlbEdit"))->isChecked());
        QCOMPARE(errors.Count(), 0);
    }

    void bandRowsAndWidthsSurviveRestart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("15000"), QStringLiteral("6000")});
        QVERIFY(run.Start());
        QVERIFY(!run.Window()->toolBarBreak(run.Window()->Toolbar(QStringLiteral("edit"))));
        run.Close();
        const auto ans = [](const char* name) {
            return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                                            QString::fromLatin1(name));
        };
        QVERIFY(ans("TlbStndWidth").toDouble() > 0);
        QCOMPARE(ans("IsTlbEditNewRow"), QStringLiteral("0"));

        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                             QStringLiteral("IsTlbEditNewRow"), QStringLiteral("1"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->toolBarBreak(frm->Toolbar(QStringLiteral("edit"))));
        QVERIFY(!frm->toolBarBreak(frm->Toolbar(QStringLiteral("texte"))));
        // The stored widths do not keep the window from being made narrower.
        QVERIFY(frm->minimumSizeHint().width() < frm->width());
        run.Close();
        QCOMPARE(ans("IsTlbEditNewRow"), QStringLiteral("1"));
        QCOMPARE(errors.Count(), 0);
    }

    // A box at the start before the main window is built (here the delivered bank refused by a
    // colleague's link in the place of the text folder) leaves the toolbars as they were: every
    // button shows its picture, no band hides buttons, and the close stores the widths a start
    // without a box stores, so that the next start shows the bands whole, without a gap.
    void aBoxAtTheStartLeavesTheToolbars()
    {
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("15000"), QStringLiteral("6000")});
        const auto stored = [] {
            QStringList widths;
            for (const char* name : {"TlbStndWidth", "TlbTexteWidth", "TlbEditWidth"})
                widths << RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                                                   QString::fromLatin1(name));
            return widths;
        };
        QString layout;
        {
            ErrorCatcher errors;
            QVERIFY(run.Start());
            QCOMPARE(withoutPicture(run.Window()), QString());
            layout = bandLayout(run.Window());
            run.Close();
            QCOMPARE(errors.Boxes().size(), 0);
        }
        const QStringList widths = stored();

        const QString texte = run.DataDir() + QStringLiteral("Texte");
        QVERIFY(QDir().rename(texte, texte + QStringLiteral(".alt")));
        QTemporaryDir his;
        QVERIFY(QFile::link(his.path(), texte));
        const uid_t owner = ::geteuid() == 0 ? uid_t(4242) : ::geteuid();
        QCOMPARE(::lchown(QFile::encodeName(texte).constData(), owner, gid_t(-1)), 0);
        // As at the program's first moment on a desktop that names its icon theme (the base theme
        // "hicolor", as a desktop without one of its own does): the toolkit has read no theme yet and
        // knows none of the program's, and the box reads the desktop's for its own picture.
        QTemporaryDir desktop;
        QVERIFY(QDir().mkpath(desktop.filePath(QStringLiteral("hicolor"))));
        writeBytes(desktop.filePath(QStringLiteral("hicolor/index.theme")),
                   "[Icon Theme]\nName=Hicolor\nDirectories=\n");
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        const auto putBack = qScopeGuard([&] {
            QIcon::setThemeName(theme);
            QIcon::setThemeSearchPaths(paths);
        });
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QIcon::setThemeSearchPaths({desktop.path(), QStringLiteral(":/icons")});
        QStringList said;
        {
            forms::ScopedAnswerer shown([&](QDialog& d) {
                if (auto* box = qobject_cast<QMessageBox*>(&d))
                    said << box->text();
                SaveScreenshot(&d, QStringLiteral("frm_Main_box_at_start"));
            });
            QVERIFY(run.Start());
        }
        QCOMPARE(said.size(), 1);
        QVERIFY2(
            said.first().contains(
                QStringLiteral("Der Ordner „Texte“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört")
                    .arg(Accounts::NameOf(owner))),
            qPrintable(said.first()));
        SaveScreenshot(run.Window(), QStringLiteral("frm_Main_after_box_at_start"));
        QCOMPARE(withoutPicture(run.Window()), QString());
        QCOMPARE(bandLayout(run.Window()), layout);
        run.Close();
        QCOMPARE(stored(), widths);

        // The next start, her folder back: the bands as before the box.
        QVERIFY(QFile::remove(texte));
        QVERIFY(QDir().rename(texte + QStringLiteral(".alt"), texte));
        ErrorCatcher errors;
        QVERIFY(run.Start());
        SaveScreenshot(run.Window(), QStringLiteral("frm_Main_next_start"));
        QCOMPARE(withoutPicture(run.Window()), QString());
        QCOMPARE(bandLayout(run.Window()), layout);
        QCOMPARE(widened(run.Window()), QString());
        run.Close();
        QCOMPARE(stored(), widths);
        QCOMPARE(errors.Boxes().size(), 0);
    }

    // A width stored by an earlier start that was wider than a band's buttons (a start whose
    // buttons showed their names) is not stored again: the close stores what the band takes.
    void aBrokenWidthIsNotStoredAgain()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("15000"), QStringLiteral("6000")});
        const auto ans = [](const char* name) {
            return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                                            QString::fromLatin1(name));
        };
        QVERIFY(run.Start());
        const QString layout = bandLayout(run.Window());
        run.Close();
        const QString stnd = ans("TlbStndWidth");
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                             QStringLiteral("TlbStndWidth"), QStringLiteral("15885"));
        QVERIFY(run.Start());
        run.Close();
        QCOMPARE(ans("TlbStndWidth"), stnd);
        QVERIFY(run.Start());
        QCOMPARE(bandLayout(run.Window()), layout);
        QCOMPARE(widened(run.Window()), QString());
        run.Close();
        QCOMPARE(errors.Count(), 0);
    }

    void menusAndCommandSlots()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        // Working now.
        for (const char* name :
             {"mnu_Klasse_beenden", "mnuToolsLogin", "mnu_Tools_Datenbank_Repair", "mnu_Info_Programm",
              "mnu_Help_All", "mnu_Help_Index", "mnuHelpQuickstart", "mnu_Ansicht_Statusbar"})
            QVERIFY2(frm->Item(QString::fromLatin1(name))->isEnabled(), name);
        // Present with caption and shortcut, disabled while their slot is empty (the class dialogs
        // fill this one; it is emptied here to see that).
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), nullptr);
        QAction* open = frm->Item(QStringLiteral("mnu_Klasse_oeffnen"));
        QCOMPARE(open->text(), QStringLiteral("&Öffnen..."));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QVERIFY(!open->isEnabled());
        QAction* button2 = frm->Button(QStringLiteral("tlbToolbar"), 2);
        QCOMPARE(button2->toolTip(), QStringLiteral("Klasse öffnen"));
        QVERIFY(!button2->isEnabled());
        QCOMPARE(frm->Button(QStringLiteral("tlbToolbar"), 21)->toolTip(),
                 QStringLiteral("Vergleichszeugnis suchen und anzeigen"));
        QVERIFY(frm->Button(QStringLiteral("tlbToolbar"), 4)->isSeparator());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Zgn"))->isEnabled());
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe"))->isEnabled());

        // A connected slot enables the item and the button (the state allows both without a class);
        // the state code can still switch it off.
        int opened = 0;
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), [&] { ++opened; });
        QVERIFY(open->isEnabled());
        QVERIFY(button2->isEnabled());
        open->trigger();
        button2->trigger();
        QCOMPARE(opened, 2);
        frm->SetEnabled(button2, false);
        QVERIFY(!button2->isEnabled());
        frm->SetTlbAndMnuForKlaClosed();
        QVERIFY(button2->isEnabled());
        // Button 3 stays off without a class even with a command.
        frm->SetCommand(QStringLiteral("mnu_Einstellungen_Klasse"), [] {});
        QVERIFY(!frm->Button(QStringLiteral("tlbToolbar"), 3)->isEnabled());
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), nullptr);
        QVERIFY(!open->isEnabled());

        // "&Beenden" ends the program.
        frm->Item(QStringLiteral("mnu_Klasse_beenden"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(errors.Count(), 0);
    }

    void textDatabaseMenu()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString folder = run.DataDir() + QStringLiteral("Texte");
        QDir().mkpath(folder);
        basDBSchema::CreateTxtDB(folder + QStringLiteral("/Grundschule.2024.qmt"));
        basDBSchema::CreateTxtDB(folder + QStringLiteral("/Eigene.qmt"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"),
                             QStringLiteral("Grundschule.2024"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->IsTextDBExist());
        const QList<QAction*> items = frm->Menu(QStringLiteral("mnu_Texte_DB"))->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Eigene"));
        QCOMPARE(items[1]->text(), QStringLiteral("Grundschule.2024"));
        QVERIFY(!items[0]->isChecked());
        QVERIFY(items[1]->isChecked());
        QCOMPARE(frm->Panel(QStringLiteral("TextDB"))->text(), QStringLiteral("Grundschule.2024.qmt"));
        QCOMPARE(errors.Count(), 0);
    }

    // The report-card connection closed under the main window: kept closed with the sentence of a
    // restore whose database could not be opened again, closed without a reason, or kept closed for a
    // folder out of reach. The recent class is asked for again and again, as a held key or a script's
    // loop asks it: a closed database says its failure once (the kept reason in its own sentence, never
    // as a service report), and the class menu then offers nothing that would ask it again; the folder
    // out of reach is taken back by the first look, and the class opens.
    void recentClassAskedAgainWhileTheDatabaseIsClosed_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::newRow("kept closed after a restore") << "restore";
        QTest::newRow("closed without a reason") << "closed";
        QTest::newRow("kept closed for a folder out of reach") << "away";
    }
    void recentClassAskedAgainWhileTheDatabaseIsClosed()
    {
        QFETCH(QString, closed);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const qint32 id =
            run.AddKla(3, 2, QStringLiteral("3a"), {{QStringLiteral("Adler"), QStringLiteral("Anna")}});
        QVERIFY(id > 0);
        frm->OpenKla(id);
        QVERIFY(form(frm));
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        QAction* recent = frm->Item(QStringLiteral("mnu_Klasse_Recent1"));
        QVERIFY(recent->isVisible() && recent->isEnabled());
        QCOMPARE(errors.Places(), QStringList());
        errors.Clear();

        const QString restored = QStringLiteral(
            "Die Sicherungskopie wurde wiederhergestellt, doch die Zeugnisdatenbank kann nicht geöffnet "
            "werden. Beenden Sie das Programm und starten Sie es neu.");
        ado::Connection conn = mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection();
        if (closed == QLatin1String("restore"))
            conn.KeepClosed(KalmoError(KalmoError::PathNotFound, restored, QStringLiteral("cAPP")));
        else if (closed == QLatin1String("closed"))
            conn.Close();
        else
            conn.KeepClosed(KalmoError(KalmoError::DeviceIO,
                                       QStringLiteral("Der Ordner ist nicht erreichbar."),
                                       QStringLiteral("ZgnReconnect::Reopen"), ENOTCONN));
        for (int i = 0; i < 30 && !form(frm); ++i)
            recent->trigger();
        if (closed == QLatin1String("away")) {
            QVERIFY(form(frm));
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(errors.Boxes().size(), 0);
            return;
        }
        QVERIFY(!form(frm));
        if (closed == QLatin1String("restore")) {
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text, restored);
        } else {
            // A connection closed without its reason is the program's own fault: reported, once.
            QCOMPARE(errors.Places(), QStringList{QStringLiteral("frm_Main :: OpenRecentObject")});
            QCOMPARE(errors.Boxes().size(), 0);
        }
        QVERIFY(!recent->isEnabled());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->isEnabled());
        // The menu opened anew shows the same.
        QMenu* menu = frm->Menu(QStringLiteral("mnu_Klasse"));
        menu->popup(frm->mapToGlobal(QPoint(0, 0)));
        QVERIFY(!recent->isEnabled());
        SaveScreenshot(menu, QStringLiteral("frm_Main_mnu_Klasse_closed_") + closed);
        menu->hide();
    }

    // The first store of Anna's card fails at its commit, which reached the file or not, as on a medium
    // failing at that moment: the move says once that nothing was stored and stays on her. The next
    // move stores her card once, without a service report, and goes on to Ben; after a restart her
    // card is there.
    void moveAfterAFailedCommitStoresTheCardOnce_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("the commit reached the file") << true;
        QTest::newRow("the commit did not reach the file") << false;
    }
    void moveAfterAFailedCommitStoresTheCardOnce()
    {
        QFETCH(bool, reached);
        FailingCommit::Install();
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        frm_Main* frm = run.Window();
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        errors.Clear();
        FailingCommit::Arm(dbFile, reached ? FailingCommit::Reached::Yes : FailingCommit::Reached::No);
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QVERIFY(FailingCommit::Fired());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        // The medium's error names the folder of the database, as every other cause does.
        QVERIFY2(
            errors.Boxes().first().text.startsWith(
                QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil der Datenträger des Ordners "
                               "'%1' einen Lese- oder Schreibfehler meldet;")
                    .arg(run.DataDir())),
            qPrintable(errors.Boxes().first().text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        errors.Clear();

        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QVERIFY2(reportText(frm)->Text().contains(QStringLiteral("Sie liest gern.")),
                 qPrintable(reportText(frm)->Text()));
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
    }

    // Her database damaged under the running program (a FAT driver cut its cluster chain short): the
    // move that stores Anna's card says once that the database is damaged, her last backup and how to
    // restore it, never in the service report, and stays on her; so does the next move.
    void moveOnADamagedDatabaseSaysSo()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        frm_Main* frm = run.Window();
        QVERIFY(DamagedFile::CutChainShort(run.DataDir() + clsApp::ZgnDBFileName()));
        const QString damaged =
            QStringLiteral("Die Zeugnisdatenbank im Ordner '%1' ist beschädigt").arg(run.DataDir());
        for (int move = 0; move < 2; ++move) {
            errors.Clear();
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(errors.Boxes().size(), 1);
            QVERIFY2(errors.Boxes().first().text.startsWith(damaged) &&
                         errors.Boxes().first().text.contains(QStringLiteral("„Daten wiederherstellen...“")),
                     qPrintable(errors.Boxes().first().text));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        }
    }

    void recentClassesAndCopyMode()
    {
        ErrorCatcher errors;
        ProgramRun run;
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("KlaList"), QStringLiteral("1"),
                             QStringLiteral("20102011þ2þ3þ3a"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("PrnModeKopie"), QStringLiteral("3"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->Item(QStringLiteral("mnu_Klasse_trenn5"))->isVisible());
        QAction* recent1 = frm->Item(QStringLiteral("mnu_Klasse_Recent1"));
        QVERIFY(recent1->isVisible());
        QCOMPARE(recent1->text(), QStringLiteral("&1:   Klasse 3a  -  2. Halbjahr  -  2010 / 2011"));
        QVERIFY(recent1->isEnabled()); // it opens its class
        QVERIFY(!frm->Item(QStringLiteral("mnu_Klasse_Recent2"))->isVisible());
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_OpPandC"))->isChecked());
        frm->SetMnuKopieMode(9);
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_OpP"))->isChecked());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
        QCOMPARE(errors.Count(), 0);
    }

    // A copy of her data folder in her very state, its database with a hot journal beside it, put at her
    // folder's path between the two compactions of the menu's step (while the first one is said done): the
    // step stays in her folder, where her bank is compacted too; the copy gets nothing, and nothing of it
    // is held open once the step ends, so that its medium can be ejected at once.
    void compactionFromMenuStaysInHerFolder()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString data = QDir::cleanPath(run.DataDir());
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("Kopie"));
        const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copy}), 0);
        QVERIFY(QFile::remove(copy + QStringLiteral("/Kalmora72.lock")));
        const QString state = dir.filePath(QStringLiteral("stand.qmd"));
        QVERIFY(QFile::copy(data + QStringLiteral("/Kalmo7.qmd"), state));
        QVERIFY(QFile::remove(copy + QStringLiteral("/Kalmo7.qmd")));
        QVERIFY(KilledWrite::CopyMidTransaction(state, copy + QStringLiteral("/Kalmo7.qmd")));
        const auto filesIn = [](const QString& folder) {
            QMap<QString, QByteArray> found;
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QFile f(file);
                found.insert(QDir(folder).relativeFilePath(file),
                             f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
            }
            return found;
        };
        const QMap<QString, QByteArray> copyBefore = filesIn(copy);
        bool put = false;
        QStringList said;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            if (!put)
                put = QDir().rename(data, aside) && QDir().rename(copy, data);
            return forms::Answer::OK;
        });
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        QVERIFY(put);
        const auto putBack = qScopeGuard([&] { QDir().rename(data, copy) && QDir().rename(aside, data); });
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(said,
                 (QStringList{QStringLiteral("Die Zeugnisdatenbank wurde erfolgreich komprimiert."),
                              QStringLiteral("Die Textdatenbank  'Kalmora-Text-DB-7.qmt'  wurde erfolgreich "
                                             "komprimiert.")}));
        QCOMPARE(filesIn(data), copyBefore);
        QStringList open;
        for (const QString& fd :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
            const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
            if (target == data || target.startsWith(data + QLatin1Char('/')))
                open << target;
        }
        QCOMPARE(open, QStringList());
    }

    void compactionFromMenuReconnects()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        // The delivered text-proposal bank of the first start is compacted after the database.
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Die Zeugnisdatenbank wurde erfolgreich komprimiert."));
        QCOMPARE(
            errors.Boxes().last().text,
            QStringLiteral("Die Textdatenbank  'Kalmora-Text-DB-7.qmt'  wurde erfolgreich komprimiert."));
        QVERIFY(mod_Main::gobjApp->ZgnData());
        QVERIFY(mod_Main::gobjApp->ZgnData()->IsDBOpen());
        QVERIFY(mod_Main::ReadSchulData());
        QCOMPARE(errors.Count(), 0);
    }

    // A colleague put a link at the database's journal while the program runs. The compaction from
    // the menu is refused in one sentence that names the link and his account; nothing is said to be
    // compacted, the text database neither, and the file stays as it was. The program works on with
    // its connection: while the link lies there, the export and the pupil stored next are refused in
    // that one sentence, never with a service report; once it is gone they go through.
    void compactionRefusedByAColleaguesLinkKeepsTheConnection()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can plant as another account: a compaction refused by a "
                  "colleague's link was not tried.");
        QTemporaryDir exchange;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            if (!list)
                return d.reject();
            for (QTreeWidgetItem* row : list->findItems(QStringLiteral("3a"), Qt::MatchExactly, 0))
                row->setSelected(true);
            d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))
                ->setText(exchange.path() + QLatin1Char('/'));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            if (d.isVisible())
                d.reject();
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"),
                                     {{QStringLiteral("Adler"), QStringLiteral("Anna")},
                                      {QStringLiteral("Berg"), QStringLiteral("Ben")}});
        QVERIFY(id > 0);
        const PlantedEntries::Outside outside;
        const QString journal = dbFile + QStringLiteral("-journal");
        QCOMPARE(PlantedEntries::Plant(PlantedEntries::Kind::LinkToOutsideFile, run.DataDir(),
                                       QFileInfo(journal).fileName(), outside),
                 QString());
        QCOMPARE(::lchown(QFile::encodeName(journal).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
        const PlantedEntries::OutsideSnapshot before(outside.Path());
        QFile db(dbFile);
        QVERIFY(db.open(QIODevice::ReadOnly));
        const QByteArray bytes = db.readAll();
        db.close();
        const auto isTheLink = [](const QString& text) {
            return text.contains(QStringLiteral("Verknüpfung")) && text.contains(QStringLiteral("„4242“")) &&
                   text.contains(QStringLiteral("„Kalmo7.qmd-journal“"));
        };
        const auto told = [&] {
            QStringList texts;
            for (const forms::MsgBoxRequest& r : errors.Boxes())
                texts << r.text;
            errors.Clear();
            return texts;
        };

        errors.Clear();
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QStringList said = told();
        QCOMPARE(said.size(), 1);
        QVERIFY2(isTheLink(said.first()), qPrintable(said.first()));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), bytes);
        db.close();
        QVERIFY(mod_Main::gobjApp->ZgnData()->IsDBOpen());
        QVERIFY(mod_Main::ReadSchulData());

        // The export and a pupil stored, while the link lies there: refused in its one sentence each.
        frm->Item(QStringLiteral("mnu_Klasse_Daten_Export"))->trigger();
        frm->OpenKla(id);
        QVERIFY(form(frm));
        QCOMPARE(form(frm)->SchueName(), QStringLiteral("Adler"));
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Anja"));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        said = told();
        QCOMPARE(said.size(), 2);
        for (const QString& text : said)
            QVERIFY2(isTheLink(text), qPrintable(text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QCOMPARE(before.Changes(), QStringList());

        // Gone, the next store and export go through on the connection the program kept.
        QVERIFY(QFile::remove(journal));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QCOMPARE(storedPupils(dbFile, id),
                 (QStringList{QStringLiteral("Adler Anja"), QStringLiteral("Berg Ben")}));
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        frm->Item(QStringLiteral("mnu_Klasse_Daten_Export"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        said = told();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("erfolgreich")), qPrintable(said.first()));
        QVERIFY(QFileInfo::exists(exchange.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"))));
    }

    // On an 800-pixel-wide window the status bar's panels give way, the date at its right end stays
    // whole.
    void statusBarDateWholeAt800Pixels()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("12000"), QStringLiteral("9000")});
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        frm->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(frm));
        QCOMPARE(frm->width(), 800);
        auto* date = frm->statusBar()->findChild<QLabel*>(QStringLiteral("stbDatum"));
        QVERIFY(date);
        const int textWidth = date->fontMetrics().horizontalAdvance(date->text()) + 2 * date->frameWidth();
        QVERIFY2(date->width() >= textWidth, qPrintable(QString::number(date->width())));
        const QRect inBar(date->mapTo(frm->statusBar(), QPoint(0, 0)), date->size());
        QVERIFY(frm->statusBar()->rect().contains(inBar));
        QVERIFY(frm->statusBar()->grab().save(
            QDir::temp().filePath(QStringLiteral("kalmora_statusbar_800.png"))));
        QCOMPARE(errors.Count(), 0);
    }

    // The help items say in one sentence that this edition has no help pages.
    void helpItemsSayThereIsNoHelp_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Hilfe-Themen") << "mnu_Help_All";
        QTest::newRow("Hilfe-Index") << "mnu_Help_Index";
        QTest::newRow("Schnelleinstieg") << "mnuHelpQuickstart";
    }
    void helpItemsSayThereIsNoHelp()
    {
        QFETCH(QString, item);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        QStringList told;
        forms::ScopedAnswerer answer([&](const forms::MsgBoxRequest& r) {
            told << r.text;
            return forms::Answer::OK;
        });
        run.Window()->Item(item)->trigger();
        QCOMPARE(told, QStringList{QString::fromUtf8(forms::NoHelpText)});
        QCOMPARE(errors.Count(), 0);
    }

    // F10 and a lone Alt open the menu bar from the report's fields, and the arrow keys go on to
    // "Schüler" and its next pupil: the way through the program without a mouse. The menu bar's
    // style does nothing with Alt, so the program's own rule is seen.
    void menuBarByKeyboard_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F10 in the name") << "name"
                                         << "F10" << true;
        QTest::newRow("F10 in the report text") << "text"
                                                << "F10" << true;
        // X11 reports the press of Alt without the Alt modifier.
        QTest::newRow("lone Alt in the report text, as X11 tells it") << "text"
                                                                      << "Alt" << true;
        QTest::newRow("lone Alt in the name, with its modifier") << "name"
                                                                 << "Alt modified" << true;
        QTest::newRow("Alt with Shift between") << "text"
                                                << "Alt Shift" << false;
        QTest::newRow("Ctrl+F10") << "name"
                                  << "Ctrl+F10" << false;
    }
    void menuBarByKeyboard()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(bool, opens);
        NoAltStyle noAlt;
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(openClass(run));
        frm->menuBar()->setStyle(&noAlt);
        QWidget* target =
            field == QLatin1String("name")
                ? static_cast<QWidget*>(form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_ZUNAME")))
                : reportText(frm);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        if (keys == QLatin1String("F10")) {
            QTest::keyClick(target, Qt::Key_F10);
        } else if (keys == QLatin1String("Ctrl+F10")) {
            QTest::keyClick(target, Qt::Key_F10, Qt::ControlModifier);
        } else if (keys == QLatin1String("Alt modified")) {
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(target, Qt::Key_Alt);
        } else {
            // The events as X11 sends them: the press of Alt without the Alt modifier, so the
            // menu bar's own Alt handling never starts.
            const auto send = [target](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
                QKeyEvent event(type, key, modifiers);
                QApplication::sendEvent(target, &event);
            };
            send(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
            send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
            if (keys == QLatin1String("Alt Shift")) {
                send(QEvent::ShortcutOverride, Qt::Key_Shift, Qt::AltModifier);
                send(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier);
                send(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
            }
            send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        }
        QMenuBar* bar = frm->menuBar();
        if (!opens) {
            QVERIFY(!bar->activeAction());
            QVERIFY(!QApplication::activePopupWidget());
            return;
        }
        QCOMPARE(bar->activeAction(), frm->Item(QStringLiteral("mnu_Klasse")));
        // The arrows go on from the first menu; Down opens a menu the bar only highlights.
        const auto here = [bar]() -> QWidget* {
            return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : bar;
        };
        QTest::keyClick(here(), Qt::Key_Right);
        QCOMPARE(bar->activeAction(), frm->Item(QStringLiteral("mnuZgn")));
        if (!QApplication::activePopupWidget())
            QTest::keyClick(bar, Qt::Key_Down);
        QMenu* schueler = frm->Menu(QStringLiteral("mnuZgn"));
        QTRY_COMPARE(QApplication::activePopupWidget(), schueler);
        SaveScreenshot(schueler, QStringLiteral("frm_Main_SchuelerByKeyboard"));
        QAction* next = frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"));
        for (int i = 0; i < 20 && schueler->activeAction() != next; ++i)
            QTest::keyClick(schueler, Qt::Key_Down);
        QCOMPARE(schueler->activeAction(), next);
        QTest::keyClick(schueler, Qt::Key_Return);
        QTRY_COMPARE(form(frm)->Schues()->CurrentPos(), 2);
        QCOMPARE(errors.Count(), 0);
    }

    // A lone Alt that the style takes to the menu bar shows where the keyboard went: the first menu
    // title is drawn highlighted (as the title of an open menu), without opening its menu; Down
    // opens it.
    void loneAltHighlightsTheFirstTitle()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(openClass(run));
        QMenuBar* bar = frm->menuBar();
        QVERIFY(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar));
        QWidget* target = reportText(frm);
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt, Qt::AltModifier);
        QAction* klasse = frm->Item(QStringLiteral("mnu_Klasse"));
        QCOMPARE(bar->activeAction(), klasse);
        QVERIFY(!QApplication::activePopupWidget());
        SaveScreenshot(bar, QStringLiteral("frm_Main_loneAlt"));
        const QImage shot = bar->grab().toImage();
        const QRect title = bar->actionGeometry(klasse);
        const QColor highlight = bar->palette().color(QPalette::Highlight);
        int lit = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                lit += shot.pixelColor(x, y) == highlight ? 1 : 0;
        QVERIFY2(lit > title.width() * title.height() / 3, qPrintable(QString::number(lit)));
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_COMPARE(QApplication::activePopupWidget(), frm->Menu(QStringLiteral("mnu_Klasse")));
        QApplication::activePopupWidget()->close();
        QCOMPARE(errors.Count(), 0);
    }

    // The window's keys come onto the application when the start asks for them, not with the
    // window: a main window made on its own leaves F10 alone until its keys are installed.
    void keysOnlyWhenInstalled()
    {
        AppFixture app;
        frm_Main frm;
        frm.SetAppActive();
        frm.show();
        frm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        QTest::keyClick(&frm, Qt::Key_F10);
        QVERIFY(!QApplication::activePopupWidget());
        frm.InstallKeys();
        frm.InstallKeys(); // once only
        QTest::keyClick(&frm, Qt::Key_F10);
        QCOMPARE(QApplication::activePopupWidget(), frm.Menu(QStringLiteral("mnu_Klasse")));
        QApplication::activePopupWidget()->close();
    }

    // Leaving the grade list with Escape and "Ja" gives the keyboard back to the main window: Alt+K
    // opens the class menu at once.
    void gradeListLeftByEscapeGivesTheKeysBack()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(openClass(run));
        reportText(frm)->setFocus();
        QStringList asked;
        bool left = false;
        {
            forms::ScopedAnswerer answer(
                [&](const forms::MsgBoxRequest& r) {
                    asked << r.text;
                    return forms::Answer::Yes;
                },
                [&](QDialog& d) {
                    QCOMPARE(d.objectName(), QStringLiteral("frmNotenListe"));
                    QTRY_COMPARE(QApplication::activeWindow(), &d);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    left = !d.isVisible();
                });
            frm->Item(QStringLiteral("mnuFasNos"))->trigger();
        }
        QVERIFY(left);
        QCOMPARE(asked.size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), frm);
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
        QMenu* klasse = frm->Menu(QStringLiteral("mnu_Klasse"));
        QTRY_COMPARE(QApplication::activePopupWidget(), klasse);
        klasse->close();
        QCOMPARE(errors.Count(), 0);
    }

    // "Leerzeichen" and "Absatzmarken" change the open report's text fields at once, and the field
    // that had the focus keeps it.
    void formattingMarksChangeTheOpenCard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Leerzeichen") << "mnuAnsCharsSpace";
        QTest::newRow("Absatzmarken") << "mnuAnsCharsAbs";
    }
    void formattingMarksChangeTheOpenCard()
    {
        QFETCH(QString, item);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(openClass(run));
        RichTextField* typing = reportText(frm);
        typing->setFocus();
        const bool spaces = item == QLatin1String("mnuAnsCharsSpace");
        const auto shown = [&](RichTextField* f) {
            return spaces ? f->ShowSpaceMarks() : f->ShowParagraphMarks();
        };
        const QList<RichTextField*> fields = form(frm)->findChildren<RichTextField*>();
        QVERIFY(!fields.isEmpty());
        QAction* action = frm->Item(item);
        for (int round = 0; round < 2; ++round) {
            const bool before = action->isChecked();
            for (RichTextField* f : fields)
                QCOMPARE(shown(f), before);
            action->trigger();
            QCOMPARE(action->isChecked(), !before);
            for (RichTextField* f : fields)
                QCOMPARE(shown(f), !before);
            QTRY_COMPARE(QApplication::focusWidget(), typing);
        }
        QCOMPARE(errors.Count(), 0);
    }

    // The pupil list left on a database that refuses every commit (another connection's read lock,
    // a full disk): the main window counts and moves through the list as the teacher left it, and
    // the next save the database takes stores all of it, be it a pupil move or the program's close.
    // A store of the pupil list that fails for a cause the teacher can remedy (another program
    // reading the database, a full disk, the stick pulled) says so in one sentence each time, with
    // what becomes of her changes, and no error report; the list opens while another program only
    // reads, and what it kept reaches the database with the next save once the cause is gone.
    void pendingPupilListReachesTheDatabase_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("beforeOpening");
        QTest::addColumn<bool>("move");
        QTest::newRow("read lock, moved on") << "lock" << false << true;
        QTest::newRow("read lock, program closed") << "lock" << false << false;
        QTest::newRow("read lock held before the list opens") << "lock" << true << true;
        QTest::newRow("full disk, moved on") << "disk" << false << true;
        QTest::newRow("full disk, program closed") << "disk" << false << false;
        QTest::newRow("stick pulled, put back, moved on") << "gone" << false << true;
    }
    void pendingPupilListReachesTheDatabase()
    {
        QFETCH(QString, failure);
        QFETCH(bool, beforeOpening);
        QFETCH(bool, move);
        bool keptOpen = false;
        bool listOpened = false;
        std::function<void()> fail;
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest&) {
                return forms::Answer::Yes; // "Schüler löschen", a new database on the stick
            },
            [&](QDialog& d) {
                if (d.objectName() != QLatin1String("frmSchuelerListe"))
                    return;
                listOpened = true;
                if (!beforeOpening)
                    fail();
                keptOpen = editPupilList(d);
            });
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        const auto unmount = qScopeGuard([&] {
            if (failure != QLatin1String("disk"))
                return;
            run.Close(); // the program lets its files on the disk go first
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), stick});
        });
        QVERIFY(QDir().mkpath(stick));
        if (failure == QLatin1String("disk") &&
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=16m"), QStringLiteral("tmpfs"), stick}) != 0)
            QSKIP("No right to mount a small file system: storing the pupil list onto a full disk was not "
                  "tried.");
        const QString data = stick + QLatin1Char('/');
        if (failure != QLatin1String("lock"))
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start());
        errors.Clear();
        frm_Main* frm = run.Window();
        const QString dbFile = QDir(mod_Main::gobjApp->DataPath()).filePath(clsApp::ZgnDBFileName());
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"),
                                     {{QStringLiteral("Adler"), QStringLiteral("Anna")},
                                      {QStringLiteral("Berg"), QStringLiteral("Ben")},
                                      {QStringLiteral("Carl"), QStringLiteral("Cem")}});
        QVERIFY(id > 0);
        frm->OpenKla(id);
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/3"));

        ado::Connection other;
        const QString filler = stick + QStringLiteral("/voll.bin");
        const QString away = run.Home() + QStringLiteral("/Stick abgezogen");
        QString cause;
        fail = [&] {
            if (failure == QLatin1String("lock")) {
                other.Open(dbFile);
                other.Execute(QStringLiteral("BEGIN"));
                other.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
                cause = QStringLiteral("die Datenbank gerade von einem anderen Programm verwendet wird");
            } else if (failure == QLatin1String("disk")) {
                QFile fill(filler);
                QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                const QByteArray block(4096, 'x');
                while (fill.write(block) == block.size()) {
                }
                cause = QStringLiteral("auf dem Datenträger nicht genügend Speicherplatz frei ist");
            } else {
                QVERIFY(QDir().rename(stick, away));
                cause =
                    QStringLiteral("der Ordner '%1' nicht erreichbar ist (USB-Stick eingesteckt?)").arg(data);
            }
        };
        if (beforeOpening)
            fail();
        frm->Item(QStringLiteral("mnu_Schueler_Liste"))->trigger();
        QVERIFY(listOpened);
        QVERIFY(keptOpen);
        // The deletion and both closings were refused, each said in one sentence and none reported.
        QCOMPARE(errors.Places(), QStringList());
        // A folder out of reach promises no later save: only the stick back lets them be stored.
        const QString fate =
            failure == QLatin1String("gone")
                ? QStringLiteral(
                      "sie können erst gespeichert werden, wenn der USB-Stick mit Ihrem Datenordner "
                      "wieder eingesteckt ist")
                : QStringLiteral("sie bleiben erhalten und werden mit dem nächsten Speichern gespeichert");
        const QString sentence =
            QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil %1; %2.").arg(cause, fate);
        QStringList told;
        for (const forms::MsgBoxRequest& r : errors.Boxes())
            if (r.title != QStringLiteral("Schüler löschen"))
                told << r.text;
        // With the read held before, the save of the shown report at the list's opening is one
        // more store, said alike.
        const int stores = beforeOpening ? 4 : 3;
        QCOMPARE(told, QStringList(stores, sentence));
        QCOMPARE(errors.Boxes().size(), stores + 1);
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("3/3"));
        QCOMPARE(form(frm)->SchueName(), QStringLiteral("Dorn"));

        if (failure == QLatin1String("lock"))
            other.Close();
        else if (failure == QLatin1String("disk"))
            QVERIFY(QFile::remove(filler));
        else
            QVERIFY(QDir().rename(away, stick));
        QCOMPARE(storedPupils(dbFile, id),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben"),
                              QStringLiteral("Carl Cem")}));
        errors.Clear();
        if (move) {
            QStringList shown;
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuErstem"))->trigger();
            for (int pos = 1; pos <= 3; ++pos) {
                QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("%1/3").arg(pos));
                shown << form(frm)->SchueName() + QLatin1Char(' ') + form(frm)->SchueVorname();
                frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            }
            QCOMPARE(shown, (QStringList{QStringLiteral("Adler Anja"), QStringLiteral("Carl Cem"),
                                         QStringLiteral("Dorn Dana")}));
        }
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(storedPupils(dbFile, id),
                 (QStringList{QStringLiteral("Adler Anja"), QStringLiteral("Carl Cem"),
                              QStringLiteral("Dorn Dana")}));
    }

    // At the class's closing a store that fails for such a cause is said in the closing's question,
    // once: her changes are lost unless she stays and tries again.
    void closingSaysTheCauseInItsQuestion()
    {
        QStringList asked;
        ErrorCatcher errors([&asked](const forms::MsgBoxRequest& r) {
            asked << r.text;
            return forms::Answer::No;
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString dbFile = QDir(mod_Main::gobjApp->DataPath()).filePath(clsApp::ZgnDBFileName());
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(2));
        QVERIFY(id > 0);
        frm->OpenKla(id);
        clsSchues* schues = form(frm)->Schues();
        schues->Delete(schues->Item(2)->SchueID());
        ado::Connection other;
        other.Open(dbFile);
        other.Execute(QStringLiteral("BEGIN"));
        other.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
        asked.clear();
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked, QStringList{QStringLiteral(
                            "Ihre Änderungen wurden nicht gespeichert, weil die Datenbank gerade von einem "
                            "anderen Programm verwendet wird; sie gehen beim Schließen der Klasse verloren, "
                            "wenn Sie es nicht noch einmal versuchen.\r\rWollen Sie die Klasse trotzdem "
                            "schließen ?")});
        // "Nein" keeps the class open with the deletion pending; once the other program has ended
        // its read, closing stores it.
        QVERIFY(form(frm));
        other.Close();
        asked.clear();
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QCOMPARE(asked, QStringList());
        QVERIFY(!form(frm));
        QCOMPARE(storedPupils(dbFile, id).size(), 1);
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // Another database renamed onto her database's name, and the program ended by Datei → Beenden with
    // no step after it: her data, which only the program still held, are kept aside before the end lets
    // them go, and one box says where. The next start asks whether they take the other file's place.
    void theEndKeepsWhatOnlyTheProgramHeld()
    {
        QStringList said;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        QVERIFY(run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(2)) > 0);
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        const QByteArray otherBytes = DamagedFile::Read(other);
        QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(dbFile).constData()), 0);
        said.clear();
        frm->Item(QStringLiteral("mnu_Klasse_beenden"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.Window());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(DamagedFile::Read(dbFile), otherBytes);
        const QString autoDir = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList kept =
            QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_gesichert.qmd.bak")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(kept.first()) && said.first().contains(autoDir),
                 qPrintable(said.first()));
        // The next start: „Ja“ puts her data back.
        said.clear();
        QVERIFY(run.Start());
        QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()),
                 qPrintable(said.join(QLatin1Char('|'))));
        QCOMPARE(mod_Main::gobjApp->ZgnData()
                     ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 1);
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // Quitting by the menu while the report cannot be stored asks first. A second close from the
    // window system while she is asked (the window's close box clicked again) takes nothing away:
    // "Nein" keeps the program with its window and the class as typed.
    void quitAskedTwiceKeepsTheWindow()
    {
        frm_Main* frm = nullptr;
        int asked = 0;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            if (r.title == QStringLiteral("Klasse schließen") && asked++ == 0) {
                QCloseEvent again;
                QCoreApplication::sendEvent(frm->windowHandle(), &again);
            }
            return forms::Answer::No;
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm = run.Window();
        const QString dbFile = QDir(mod_Main::gobjApp->DataPath()).filePath(clsApp::ZgnDBFileName());
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(2));
        QVERIFY(id > 0);
        frm->OpenKla(id);
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Anja"));
        ado::Connection other;
        other.Open(dbFile);
        other.Execute(QStringLiteral("BEGIN"));
        other.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
        frm->Item(QStringLiteral("mnu_Klasse_beenden"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(asked, 1);
        QCOMPARE(run.Window(), frm);
        QVERIFY(frm->isVisible());
        QVERIFY(form(frm));
        QCOMPARE(form(frm)->SchueVorname(), QStringLiteral("Anja"));
        // Once the other program has ended its read, quitting stores what she typed.
        other.Close();
        run.Close();
        QVERIFY(!run.Window());
        QCOMPARE(storedPupils(dbFile, id),
                 (QStringList{QStringLiteral("Name1 Anja"), QStringLiteral("Name2 Kim")}));
        QCOMPARE(errors.Places(), QStringList());
    }

    // On a full stick: a store that fails, the closing answered "Nein" (the class stays, and so stays
    // off whatever reconnects the database under it: backup, restore, compaction), then "Ja"; the
    // backup aborted on the same stick reconnects the database; the class opened again, a store that
    // fails, and the class closed or the program quit with "Ja". Her unstored changes go as the
    // question says, the stored pupils stay, and no service report shows.
    void closingAfterAnAbortedBackup_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("class closed") << false;
        QTest::newRow("program quit") << true;
    }
    void closingAfterAnAbortedBackup()
    {
        QFETCH(bool, quit);
        QStringList asked;
        forms::Answer atClosing = forms::Answer::No;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r.title;
                return r.title == QStringLiteral("Klasse schließen") ? atClosing : forms::Answer::Yes;
            },
            [](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Backup"))
                    d.findChild<QPushButton*>(QStringLiteral("bu_Ok"))->click();
            });
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        SmallDisk disk(stick, QStringLiteral("16m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: closing a class after a backup aborted on a full "
                  "stick was not tried.");
        const QString data = stick + QLatin1Char('/');
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString dbFile = data + clsApp::ZgnDBFileName();
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"),
                                     {{QStringLiteral("Adler"), QStringLiteral("Anna")},
                                      {QStringLiteral("Berg"), QStringLiteral("Ben")}});
        QVERIFY(id > 0);
        frm->OpenKla(id);
        disk.Fill();
        const auto typeAndMove = [&](const QString& vorname) {
            form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(vorname);
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        };
        typeAndMove(QStringLiteral("Anja"));

        asked.clear();
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("Klasse schließen")});
        QVERIFY(form(frm));
        for (const char* item :
             {"mnu_Tools_Daten_Backup", "mnu_Tools_Daten_Rebuild", "mnu_Tools_Datenbank_Repair"})
            QVERIFY2(!frm->Item(QString::fromLatin1(item))->isEnabled(), item);
        atClosing = forms::Answer::Yes;
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));

        asked.clear();
        frm->Item(QStringLiteral("mnu_Tools_Daten_Backup"))->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("Datenbank-Backup erstellen")});
        QVERIFY(errors.Boxes().constLast().text.startsWith(
            QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.")));

        frm->Item(QStringLiteral("mnu_Klasse_Recent1"))->trigger();
        QVERIFY(form(frm));
        typeAndMove(QStringLiteral("Berta"));
        asked.clear();
        frm->Item(quit ? QStringLiteral("mnu_Klasse_beenden") : QStringLiteral("mnu_Klasse_schliessen"))
            ->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("Klasse schließen")});
        QCOMPARE(errors.Places(), QStringList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(run.Window()), !quit);
        if (!quit)
            QVERIFY(!form(frm));
        run.Close();
        disk.Free();
        QCOMPARE(storedPupils(dbFile, id),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
        QCOMPARE(errors.Places(), QStringList());
    }

    // The stick with the data folder pulled while a class is open, and plugged in again: mounted anew
    // under the same path, with the same database in the state last stored the next save reopens it
    // (the lock taken anew) and stores what was typed, said once; with another database there, an
    // older copy of hers (made before a store that went through), a copy of hers cut short, her
    // database on a write-protected stick, or none, nothing is written there, the sentence says why, nothing
    // promises a later save, and closing the class or quitting asks first, "Nein" keeping them open.
    void workTypedWhileTheStickWasOutIsStoredOnceItIsBack_data()
    {
        QTest::addColumn<QString>("back");
        QTest::newRow("same database") << "same";
        QTest::newRow("another database") << "other";
        QTest::newRow("older copy of the database") << "older";
        // Her database copied back but broken off half-way: neither another nor hers to store into.
        QTest::newRow("copy of the database cut short") << "cut";
        QTest::newRow("same database, write-protected") << "protected";
        // Her database back, but its lock is not to be read, or none can be made there (as for an
        // ordinary account): whether another program uses the folder cannot be told.
        QTest::newRow("same database, its lock not readable") << "lock unreadable";
        QTest::newRow("same database, no lock can be made") << "lock not made";
        // A colleague's link at its journal: the store is refused before any reconnect, in the link's
        // one sentence, and the connection stays as it was; once the link is gone the next move
        // reopens the database and stores.
        QTest::newRow("same database, a colleague's link at its journal") << "linked";
        QTest::newRow("stick stays out") << "none";
    }
    void workTypedWhileTheStickWasOutIsStoredOnceItIsBack()
    {
        QFETCH(QString, back);
        QList<forms::MsgBoxRequest> asked;
        bool letGo = false;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            if (r.title == QStringLiteral("Klasse schließen"))
                return letGo ? forms::Answer::Yes : forms::Answer::No;
            return forms::Answer::Yes; // a new database on the stick
        });
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        const QString saved = run.Home() + QStringLiteral("/Inhalt");
        std::optional<SmallDisk> disk;
        disk.emplace(stick, QStringLiteral("16m"));
        if (!disk->Mounted())
            QSKIP("No right to mount a small file system: a stick pulled and put back while the teacher "
                  "typed was not tried.");
        const QString data = stick + QLatin1Char('/');
        const QString dbFile = data + clsApp::ZgnDBFileName();
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"),
                                     {{QStringLiteral("Adler"), QStringLiteral("Anna")},
                                      {QStringLiteral("Berg"), QStringLiteral("Ben")}});
        QVERIFY(id > 0);
        frm->OpenKla(id);
        QVERIFY(form(frm));
        QVERIFY(QDir().mkpath(saved));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-a"), stick + QStringLiteral("/."), saved}),
                 0);

        // Stored after the copy was made: the copy is an older state.
        if (back == QLatin1String("older")) {
            asked.clear();
            form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Gamma"));
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
            QCOMPARE(asked.size(), 0);
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
            QCOMPARE(storedPupils(dbFile, id),
                     QStringList({QStringLiteral("Adler Gamma"), QStringLiteral("Berg Ben")}));
        }
        // Typed, then the stick pulled; the move to the next pupil cannot store it.
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Anja"));
        RichTextField* remark = reportText(frm);
        QVERIFY(remark);
        remark->setFocus();
        QTest::keyClicks(remark, QStringLiteral("Sie liest gern."));
        disk.reset();
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        const QString away =
            QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil der Ordner '%1' nicht "
                           "erreichbar ist (USB-Stick eingesteckt?); sie können erst gespeichert "
                           "werden, wenn der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist")
                .arg(data);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, away + QLatin1Char('.'));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));

        if (back != QLatin1String("none")) {
            disk.emplace(stick, QStringLiteral("16m"));
            QVERIFY(disk->Mounted());
            if (back != QLatin1String("other")) {
                QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                           {QStringLiteral("-a"), saved + QStringLiteral("/."), stick}),
                         0);
                if (back == QLatin1String("protected"))
                    QVERIFY(disk->MakeReadOnly());
                if (back == QLatin1String("cut"))
                    QVERIFY(QFile::resize(dbFile, QFileInfo(dbFile).size() / 2));
                const QString lock = mod_Main::SingleInstanceLockFile(data);
                if (back == QLatin1String("lock unreadable"))
                    QVERIFY(QFile::setPermissions(lock, {}));
                if (back == QLatin1String("lock not made"))
                    QVERIFY(QFile::remove(lock) &&
                            QFile::setPermissions(stick, QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadGroup | QFile::ExeGroup |
                                                             QFile::ReadOther | QFile::ExeOther));
                if (back == QLatin1String("linked")) {
                    const QString journal = dbFile + QStringLiteral("-journal");
                    QVERIFY(QFile::link(run.Home() + QStringLiteral("/Brief.odt"), journal));
                    if (::geteuid() != 0)
                        QSKIP("Only the administrator can plant as another account: a colleague's link "
                              "on the stick put back was not tried.");
                    QCOMPARE(::lchown(QFile::encodeName(journal).constData(), PlantedEntries::OtherAccount,
                                      PlantedEntries::OtherAccount),
                             0);
                }
            } else {
                DbFixture other;
                const int kla = other.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
                other.AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
                other.AddSchue(kla, QStringLiteral("Berg"), QStringLiteral("Ben"));
                other.Conn().Close();
                QVERIFY(QFile::copy(other.DbFile(), dbFile));
            }
        }
        const auto typedStored = [&] {
            if (!QFileInfo::exists(dbFile))
                return false;
            // A file cut short holds nothing that can be read back.
            if (back == QLatin1String("cut"))
                return false;
            ado::Connection conn;
            conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
            return conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues s JOIN tbZgn34Texte t "
                                                     "ON t.SchueID = s.SchueID WHERE s.Vorname = ? AND "
                                                     "(t.Beurt LIKE ? OR t.Bem LIKE ?)"),
                                      {QStringLiteral("Anja"), QStringLiteral("%Sie liest gern.%"),
                                       QStringLiteral("%Sie liest gern.%")})
                       .toInt() == 1;
        };
        const auto bytesThere = [&] {
            QFile file(dbFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = bytesThere();
        asked.clear();
        // From here on as an ordinary account, whose rights keep it from the lock.
        std::optional<WithoutOverridingRights> ordinary;
        if (back.startsWith(QLatin1String("lock "))) {
            ordinary.emplace();
            if (!ordinary->LaidDown())
                QSKIP("Not run as the administrator: a lock that her account may not read or make was not "
                      "tried.");
        }
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked.size(), 1);
        if (back == QLatin1String("linked")) {
            QVERIFY2(asked[0].text.contains(QStringLiteral("Verknüpfung")) &&
                         asked[0].text.contains(QStringLiteral("„4242“")),
                     qPrintable(asked[0].text));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
            QCOMPARE(bytesThere(), before);
            QVERIFY(QFile::remove(dbFile + QStringLiteral("-journal")));
            asked.clear();
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(asked.size(), 1);
            back = QStringLiteral("same");
        }
        if (back == QLatin1String("same")) {
            QCOMPARE(asked[0].text,
                     QStringLiteral(
                         "Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.")
                         .arg(data));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
            QVERIFY(typedStored());
            // The lock on the stick is this run's again: the program's end removes it.
            QVERIFY(QFileInfo::exists(mod_Main::SingleInstanceLockFile(data)));
            run.Close();
            QVERIFY(!run.Window());
            QVERIFY(!QFileInfo::exists(mod_Main::SingleInstanceLockFile(data)));
            QCOMPARE(errors.Places(), QStringList());
            return;
        }
        // Another database and an older copy are one judgement: not the state she stored last.
        const QString because =
            back == QLatin1String("cut")
                ? QStringLiteral("die Zeugnisdatenbank im Ordner '%1' beschädigt oder unvollständig ist "
                                 "(etwa eine abgebrochene Kopie)")
            : back == QLatin1String("older") || back == QLatin1String("other")
                ? QStringLiteral(
                      "die Zeugnisdatenbank im Ordner '%1' nicht den Stand enthält, den Sie zuletzt "
                      "gespeichert haben (etwa eine ältere Kopie)")
            : back == QLatin1String("protected")
                ? QStringLiteral("der Datenträger des Ordners '%1' schreibgeschützt ist")
            : back == QLatin1String("lock unreadable")
                ? QStringLiteral(
                      "die Sperrdatei '%1Kalmora72.lock' nicht gelesen werden kann, sodass sich nicht "
                      "prüfen lässt, ob ein anderes Programm den Ordner verwendet")
            : back == QLatin1String("lock not made")
                ? QStringLiteral("die Sperrdatei '%1Kalmora72.lock' nicht angelegt werden kann")
                : QStringLiteral("der Ordner '%1' nicht erreichbar ist (USB-Stick eingesteckt?)");
        // What must be so before they can be stored: a stick that is there is not asked for.
        const QString until =
            back == QLatin1String("cut")
                ? QStringLiteral("dort wieder die Zeugnisdatenbank mit dem Stand liegt, den Sie zuletzt "
                                 "gespeichert haben")
            : back == QLatin1String("older") || back == QLatin1String("other")
                ? QStringLiteral("dort wieder die Zeugnisdatenbank mit diesem Stand liegt")
            : back == QLatin1String("protected")
                ? QStringLiteral("der Schreibschutz des Datenträgers abgeschaltet ist")
            : back == QLatin1String("lock unreadable")
                ? QStringLiteral("die Sperrdatei wieder gelesen werden kann")
            : back == QLatin1String("lock not made")
                ? QStringLiteral("die Sperrdatei dort angelegt werden kann")
                : QStringLiteral("der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist");
        const QString why =
            QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil %1; sie können erst "
                           "gespeichert werden, wenn %2")
                .arg(because.arg(data), until);
        QCOMPARE(asked[0].text, why + QLatin1Char('.'));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QVERIFY(!typedStored());
        // What came back is not written into.
        QCOMPARE(bytesThere(), before);

        // Closing the class and quitting ask first; "Nein", the default, keeps both open.
        const QString question = why + QStringLiteral(", und gehen beim Schließen der Klasse verloren.\r\r"
                                                      "Wollen Sie die Klasse trotzdem schließen ?");
        for (const char* step : {"mnu_Klasse_schliessen", "mnu_Klasse_beenden"}) {
            asked.clear();
            frm->Item(QString::fromLatin1(step))->trigger();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, question);
            QCOMPARE(asked[0].defaultButton, 2);
            QCOMPARE(run.Window(), frm);
            QVERIFY(form(frm));
        }
        QVERIFY(!typedStored());
        QCOMPARE(bytesThere(), before);
        QCOMPARE(errors.Places(), QStringList());
        letGo = true;
        run.Close();
    }

    // An older copy of her stick, or another stick, in the place of hers while a class is open: the
    // save is refused, and nothing of the program stays open on the stick that is not hers, so she can
    // eject it while the program runs. Her stick put back then takes what she typed. Sticks of the
    // kernel's own file system and FAT sticks through their FUSE driver.
    void aRefusedStickCanBeEjected_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("fat");
        QTest::newRow("older copy of her stick") << "older" << false;
        QTest::newRow("another stick") << "other" << false;
        QTest::newRow("older copy of her FAT stick") << "older" << true;
    }
    void aRefusedStickCanBeEjected()
    {
        QFETCH(QString, copy);
        QFETCH(bool, fat);
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes;
        });
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        // Her stick and the one put in its place, mounted at the same folder.
        std::optional<Ext4Stick> hersExt4;
        std::optional<Ext4Stick> otherExt4;
        std::optional<FuseStick> hersFat;
        std::optional<FuseStick> otherFat;
        const auto plugIn = [&](std::optional<Ext4Stick>& ext4, std::optional<FuseStick>& fuse,
                                const QString& image) {
            if (fat)
                return fuse.emplace(FuseStick::Kind::Fat, run.Home() + image, stick).Missing();
            return ext4.emplace(run.Home() + image, stick).Missing();
        };
        if (const QString missing = plugIn(hersExt4, hersFat, QStringLiteral("/stick.img"));
            !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QString data = stick + QLatin1Char('/');
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(startAndTypeForAnna(run, data));
        frm_Main* frm = run.Window();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
        const QString saved = run.Home() + QStringLiteral("/Inhalt");
        QVERIFY(QDir().mkpath(saved));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-R"), stick + QStringLiteral("/."), saved}),
                 0);
        // Stored after the copy was made: the copy is an older state.
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Bea"));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));

        QVERIFY(fat ? hersFat->Pull() : hersExt4->Pull());
        QCOMPARE(plugIn(otherExt4, otherFat, QStringLiteral("/kopie.img")), QString());
        if (copy == QLatin1String("older")) {
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-R"), saved + QStringLiteral("/."), stick}),
                     0);
        } else {
            DbFixture colleague;
            const int kla = colleague.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
            colleague.AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
            colleague.Conn().Close();
            QVERIFY(QFile::copy(colleague.DbFile(), dbFile));
        }
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Anja"));
        // Refused at the first save and at the one she tries after it.
        for (int tried = 0; tried < 2; ++tried) {
            asked.clear();
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked[0].text.startsWith(QStringLiteral("Ihre Änderungen wurden nicht gespeichert")),
                     qPrintable(asked[0].text));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        }

        // What the program still holds beneath the stick's folder, for the message.
        const auto held = [&] {
            QStringList found;
            for (const QFileInfo& fd :
                 QDir(QStringLiteral("/proc/self/fd"))
                     .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget().startsWith(stick))
                    found << fd.fileName() + QStringLiteral(" -> ") + fd.symLinkTarget();
            return found.join(QStringLiteral(", "));
        };
        QVERIFY2(fat ? otherFat->Eject() : otherExt4->Eject(), qPrintable(held()));

        QVERIFY(fat ? hersFat->PutBack() : hersExt4->PutBack());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        // Said as the refusal said what was not so: not her database in the folder.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(
            asked[0].text,
            QStringLiteral("Im Ordner '%1' liegt wieder die Zeugnisdatenbank mit dem Stand, den Sie zuletzt "
                           "gespeichert haben; Ihre Änderungen sind jetzt gespeichert.")
                .arg(data));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QCOMPARE(errors.Places(), QStringList());
        run.Close();
    }

    // A stick reached through a FUSE driver (a FAT stick where the kernel has no FAT driver, an exFAT
    // stick through its own) pulled while the teacher types, and put back: the driver that ended
    // answers every call on what was open through it with an error, and the stick comes back as
    // another device. The folder is taken back by what it holds: „Klasse öffnen“ lists her classes,
    // and the next save takes the lock the stick brought back, which names this very run, and stores
    // what was typed, said once.
    void aStickThroughFuseIsTakenBackOnceItIsBack_data()
    {
        QTest::addColumn<FuseStick::Kind>("kind");
        QTest::addColumn<bool>("closedWhileOut");
        QTest::addColumn<bool>("another");
        // The class opened again from the recent classes of the menu, not by the list.
        QTest::addColumn<bool>("recent");
        QTest::newRow("FAT through fusefat") << FuseStick::Kind::Fat << false << false << false;
        QTest::newRow("exFAT through exfat-fuse") << FuseStick::Kind::ExFat << false << false << false;
        // The class closed while the stick was out, what was typed let go: the list read after the
        // stick is back is the first look at it.
        QTest::newRow("FAT, the class closed while it was out")
            << FuseStick::Kind::Fat << true << false << false;
        QTest::newRow("exFAT, the class closed while it was out")
            << FuseStick::Kind::ExFat << true << false << false;
        QTest::newRow("FAT, the class closed while it was out, opened again as a recent one")
            << FuseStick::Kind::Fat << true << false << true;
        // Another database on the stick that came back: its classes are not listed, and one sentence
        // says why.
        QTest::newRow("FAT, another database back") << FuseStick::Kind::Fat << true << true << false;
        QTest::newRow("FAT, another database back, its class opened as a recent one")
            << FuseStick::Kind::Fat << true << true << true;
    }
    void aStickThroughFuseIsTakenBackOnceItIsBack()
    {
        QFETCH(FuseStick::Kind, kind);
        QFETCH(bool, closedWhileOut);
        QFETCH(bool, another);
        QFETCH(bool, recent);
        QList<forms::MsgBoxRequest> asked;
        QStringList listed;
        // Whether the dialog still stands once what its opening left to do is done.
        bool standing = false;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r;
                return forms::Answer::Yes; // a new database on the stick, the class let go
            },
            [&](QDialog& d) {
                QCoreApplication::processEvents();
                standing = d.isVisible();
                if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")))
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        listed << list->topLevelItem(i)->text(0);
                d.reject();
            });
        ProgramRun run;
        FuseStick stick(kind, run.Home() + QStringLiteral("/stick.img"),
                        run.Home() + QStringLiteral("/Stick"));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        const QString data = run.Home() + QStringLiteral("/Stick/Kalmora/");
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(QDir().mkpath(data));
        QVERIFY(startAndTypeForAnna(run, data));
        frm_Main* frm = run.Window();

        QVERIFY(stick.Pull());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.contains(QStringLiteral("nicht erreichbar")), qPrintable(asked[0].text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        if (closedWhileOut) {
            frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
            QVERIFY(!form(frm));
            // A look for her classes while the stick is out: none listed and one sentence why, and
            // the dialog closes, not to be taken for the stick's answer once it is back; or what the
            // database engine still holds in memory.
            asked.clear();
            frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->trigger();
            if (listed.isEmpty()) {
                QCOMPARE(asked.size(), 1);
                QVERIFY2(asked[0].text.contains(QStringLiteral("nicht erreichbar")),
                         qPrintable(asked[0].text));
                QVERIFY(!standing);
            } else {
                QCOMPARE(listed, QStringList{QStringLiteral("3a")});
                QCOMPARE(asked.size(), 0);
            }
            listed.clear();
        }

        QVERIFY(stick.PutBack());
        if (another) {
            DbFixture other;
            const int kla = other.AddKla(QStringLiteral("4b"), 4, 20102011, 2);
            other.AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
            other.Conn().Close();
            QVERIFY(QFile::remove(dbFile) && QFile::copy(other.DbFile(), dbFile));
        }
        asked.clear();
        if (!closedWhileOut) {
            frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text,
                     QStringLiteral(
                         "Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.")
                         .arg(data));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
            QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
            asked.clear();
            frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
            QVERIFY(!form(frm));
        }
        // „Klasse öffnen“ lists the classes on the stick; the recent class opens.
        frm->Item(QString::fromLatin1(recent ? "mnu_Klasse_Recent1" : "mnu_Klasse_oeffnen"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        if (another) {
            QCOMPARE(listed, QStringList());
            QCOMPARE(asked.size(), 1);
            const QString why = QStringLiteral("weil die Zeugnisdatenbank im Ordner '%1' nicht den Stand "
                                               "enthält, den Sie zuletzt gespeichert haben (etwa eine "
                                               "ältere Kopie)")
                                    .arg(data);
            const QString until =
                QStringLiteral("wenn dort wieder die Zeugnisdatenbank mit diesem Stand liegt.");
            QCOMPARE(asked[0].text,
                     recent ? QStringLiteral("Die Klasse kann nicht geöffnet werden, %1; sie kann erst "
                                             "geöffnet werden, %2")
                                  .arg(why, until)
                            : QStringLiteral("Die Klassen können nicht angezeigt werden, %1; sie können erst "
                                             "angezeigt werden, %2")
                                  .arg(why, until));
            QVERIFY(!form(frm));
            run.Close();
            QCOMPARE(errors.Places(), QStringList());
            return;
        }
        QCOMPARE(asked.size(), 0);
        if (recent)
            QVERIFY(form(frm));
        else
            QCOMPARE(listed, QStringList{QStringLiteral("3a")});
        // The lock on the stick is this run's: the program's end removes it.
        QVERIFY(QFileInfo::exists(mod_Main::SingleInstanceLockFile(data)));
        run.Close();
        QVERIFY(!run.Window());
        // exfat-fuse answers the removal of the lock taken over by a list's read, while it is open,
        // and keeps its name: a leftover of this computer that the next start takes without a word.
        if (kind != FuseStick::Kind::ExFat || !closedWhileOut)
            QVERIFY(!QFileInfo::exists(mod_Main::SingleInstanceLockFile(data)));
        QCOMPARE(errors.Places(), QStringList());
    }

    // The stick pulled while no class is open, and „Datenbank komprimieren“ chosen: one sentence says
    // that the stick is out, no service report, and nothing is connected anew. Put back, „Klasse
    // öffnen“ lists her class, and the compaction goes through.
    void compactionWhileTheStickIsOutIsToldAsTheStick_data()
    {
        QTest::addColumn<FuseStick::Kind>("kind");
        QTest::newRow("FAT through fusefat") << FuseStick::Kind::Fat;
        QTest::newRow("exFAT through exfat-fuse") << FuseStick::Kind::ExFat;
    }
    void compactionWhileTheStickIsOutIsToldAsTheStick()
    {
        QFETCH(FuseStick::Kind, kind);
        QStringList asked;
        QStringList listed;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r.text;
                return forms::Answer::Yes; // a new database on the stick
            },
            [&](QDialog& d) {
                if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")))
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        listed << list->topLevelItem(i)->text(0);
                d.reject();
            });
        ProgramRun run;
        FuseStick stick(kind, run.Home() + QStringLiteral("/stick.img"),
                        run.Home() + QStringLiteral("/Stick"));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        const QString data = run.Home() + QStringLiteral("/Stick/Kalmora/");
        QVERIFY(QDir().mkpath(data));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(run.AddKla(3, 2, QStringLiteral("3a"), {{QStringLiteral("Adler"), QStringLiteral("Anna")}}) >
                0);

        QVERIFY(stick.Pull());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked,
                 QStringList{QStringLiteral(
                                 "Die Zeugnisdatenbank kann nicht komprimiert werden, weil der Ordner '%1' "
                                 "nicht erreichbar ist (USB-Stick eingesteckt?); sie kann erst komprimiert "
                                 "werden, wenn der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist.")
                                 .arg(data)});

        QVERIFY(stick.PutBack());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked, QStringList());
        QCOMPARE(listed, QStringList{QStringLiteral("3a")});
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), QStringLiteral("Die Zeugnisdatenbank wurde erfolgreich komprimiert."));
        QVERIFY(mod_Main::ReadSchulData());
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // A save refused for a cause she can remedy, told to her, with what she typed kept: the data
    // folder made write-protected under the running program (a read-only view laid over it, as the
    // system does over a medium that fails) and made writable again by the administrator's plain
    // umount; the disk full, and room made on it; a stick of a file system the kernel reads itself
    // pulled and put back at its place, where the file the program holds open is the one the folder
    // shows again. Nothing of the program holds the view, so it goes; the next save stores what was
    // typed and says so, once.
    void aSaveRefusedForACauseSheRemediesIsStoredAndSaidOnce_data()
    {
        QTest::addColumn<QString>("fault");
        // Words of the sentence of the refused save.
        QTest::addColumn<QStringList>("told");
        // The sentence of the next save (%1 the data folder).
        QTest::addColumn<QString>("stored");
        QTest::newRow("data folder made writable again")
            << "read-only"
            << QStringList{QStringLiteral("schreibgeschützt"), QStringLiteral("mit dem nächsten Speichern")}
            << QStringLiteral(
                   "Der Ordner '%1' ist wieder beschreibbar; Ihre Änderungen sind jetzt gespeichert.");
        QTest::newRow("disk with room again")
            << "full"
            << QStringList{QStringLiteral("Speicherplatz"), QStringLiteral("mit dem nächsten Speichern")}
            << QStringLiteral(
                   "Auf dem Datenträger ist wieder genügend Speicherplatz frei; Ihre Änderungen sind jetzt "
                   "gespeichert.");
        QTest::newRow("ext4 stick put back at its place")
            << "ext4" << QStringList{QStringLiteral("nicht erreichbar")}
            << QStringLiteral(
                   "Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.");
    }
    void aSaveRefusedForACauseSheRemediesIsStoredAndSaidOnce()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, told);
        QFETCH(QString, stored);
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes;
        });
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        std::optional<SmallDisk> disk;
        std::optional<Ext4Stick> ext4;
        if (fault == QLatin1String("ext4")) {
            ext4.emplace(run.Home() + QStringLiteral("/stick.img"), stick);
            if (!ext4->Missing().isEmpty())
                QSKIP(qPrintable(ext4->Missing()));
        } else {
            disk.emplace(stick, QStringLiteral("16m"));
            if (!disk->Mounted())
                QSKIP("No right to mount a small file system: a save after its cause was remedied was not "
                      "tried.");
        }
        const QString data = stick + QLatin1Char('/');
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(startAndTypeForAnna(run, data));
        frm_Main* frm = run.Window();

        if (fault == QLatin1String("read-only"))
            QVERIFY(disk->LayReadOnlyView());
        else if (fault == QLatin1String("full"))
            disk->Fill();
        else
            QVERIFY(ext4->Pull());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(asked.size(), 1);
        for (const QString& word : told)
            QVERIFY2(asked[0].text.contains(word), qPrintable(asked[0].text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QVERIFY(!remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));

        if (fault == QLatin1String("read-only"))
            QVERIFY2(disk->ReleaseView(), "The program holds the write-protected view of its data folder.");
        else if (fault == QLatin1String("full"))
            disk->Free();
        else
            QVERIFY(ext4->PutBack());
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, stored.arg(data));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
        // Said once: the saves after it store without a word.
        asked.clear();
        RichTextField* text = reportText(frm);
        QVERIFY(text);
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Er rechnet gern."));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        QCOMPARE(asked.size(), 0);
        QVERIFY(remarkStored(dbFile, QStringLiteral("Ben"), QStringLiteral("Er rechnet gern.")));
        run.Close();
        QVERIFY(!run.Window());
        QCOMPARE(errors.Places(), QStringList());
    }

    // The class open, nothing typed, the stick with the data folder (through a FUSE driver) pulled and
    // put back at its place: nothing stores, so the first step that reads takes the folder back, as a
    // save does. Each move shows the pupil it lands on with that pupil's report, without a word; what
    // she types there goes to that pupil, and to no other card. With another database on the stick
    // put back, a move that cannot read says why in one sentence and the form stays on the pupil it
    // showed, with that pupil's report.
    void aMoveAfterAPutBackWithNothingTypedShowsThePupilItLandsOn_data()
    {
        QTest::addColumn<FuseStick::Kind>("kind");
        QTest::addColumn<QString>("back");
        QTest::newRow("FAT through fusefat") << FuseStick::Kind::Fat << "same";
        QTest::newRow("exFAT through exfat-fuse") << FuseStick::Kind::ExFat << "same";
        QTest::newRow("FAT, another database back") << FuseStick::Kind::Fat << "other";
    }
    void aMoveAfterAPutBackWithNothingTypedShowsThePupilItLandsOn()
    {
        QFETCH(FuseStick::Kind, kind);
        QFETCH(QString, back);
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes; // the class let go
        });
        ProgramRun run;
        FuseStick stick(kind, run.Home() + QStringLiteral("/stick.img"),
                        run.Home() + QStringLiteral("/Stick"));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        const QString data = run.Home() + QStringLiteral("/Stick/Kalmora/");
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(QDir().mkpath(data));
        QVERIFY(startAndTypeForAnna(run, data));
        frm_Main* frm = run.Window();
        // Ben's report stored as well, and the class opened anew: it shows Anna, and Ben's report is
        // read only when the form moves to him. Nothing typed since.
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        RichTextField* text = reportText(frm);
        QVERIFY(text);
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Er rechnet gern."));
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Ben"), QStringLiteral("Er rechnet gern.")));
        frm->Item(QStringLiteral("mnu_Klasse_Recent1"))->trigger();
        QVERIFY(form(frm));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        const auto shown = [&] { return reportText(frm)->Text(); };
        QVERIFY2(shown().contains(QStringLiteral("Sie liest gern.")), qPrintable(shown()));

        QVERIFY(stick.Pull());
        QVERIFY(stick.PutBack());
        // What the system still holds in memory of the stick that went away goes, as after a while of
        // other work: the next reading reaches for the stick.
        ::sync();
        if (QFile drop(QStringLiteral("/proc/sys/vm/drop_caches")); drop.open(QIODevice::WriteOnly))
            drop.write("3");
        if (back == QLatin1String("other")) {
            DbFixture other;
            const int kla = other.AddKla(QStringLiteral("4b"), 4, 20102011, 2);
            other.AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
            other.Conn().Close();
            QVERIFY(QFile::remove(dbFile) && QFile::copy(other.DbFile(), dbFile));
        }
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        if (back == QLatin1String("other")) {
            // What the engine still holds of the stick that went away is read as it was stored there;
            // a reading that reaches the stick finds another database: one sentence why, and the form
            // stays on Anna.
            QVERIFY2(asked.size() <= 1, qPrintable(asked.value(1).text));
            if (asked.isEmpty()) {
                QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
                QVERIFY2(shown().contains(QStringLiteral("Er rechnet gern.")), qPrintable(shown()));
            } else {
                QVERIFY2(asked[0].text.startsWith(
                             QStringLiteral("Die Zeugnisse der Klasse können nicht angezeigt werden")),
                         qPrintable(asked[0].text));
                QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
                QVERIFY2(shown().contains(QStringLiteral("Sie liest gern.")), qPrintable(shown()));
            }
            run.Close();
            QCOMPARE(errors.Places(), QStringList());
            return;
        }
        QVERIFY2(asked.isEmpty(), qPrintable(asked.value(0).text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QVERIFY2(shown().contains(QStringLiteral("Er rechnet gern.")), qPrintable(shown()));
        // Typed on Ben's card, it is his, and the moves show each pupil's own report.
        text = reportText(frm);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral(" Er malt gern."));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        // Where the move found all it read in what the engine still held, the save takes the folder
        // back and says so.
        QVERIFY2(
            asked.isEmpty() ||
                (asked.size() == 1 &&
                 asked[0].text ==
                     QStringLiteral(
                         "Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.")
                         .arg(data)),
            qPrintable(asked.value(0).text));
        asked.clear();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QVERIFY2(shown().contains(QStringLiteral("Sie liest gern.")) &&
                     !shown().contains(QStringLiteral("malt")),
                 qPrintable(shown()));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Ben"), QStringLiteral("Er malt gern.")));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuLetztem"))->trigger();
        QVERIFY2(shown().contains(QStringLiteral("Er rechnet gern. Er malt gern.")), qPrintable(shown()));
        // Nothing waits at the closing.
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        QCOMPARE(asked.size(), 0);
        QVERIFY(
            remarkStored(dbFile, QStringLiteral("Ben"), QStringLiteral("Er rechnet gern. Er malt gern.")));
        QVERIFY(!remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("malt")));
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // Her stick pulled and plugged in again comes back as a new mount at the same path: a memory disk
    // mounted anew with her folder copied onto it, a FAT stick through its FUSE driver. The first step
    // that reads or writes takes her folder back, whatever step it is: the class load called straight
    // (as the window does when it opens a class again after its settings) opens the class; with the
    // class open, „Klasse einrichten…“ with a changed class teacher and „Ok“ stores, without a word.
    void herStickOnANewMountIsTakenBackByTheNextStep_data()
    {
        QTest::addColumn<QString>("stick");
        QTest::addColumn<QString>("step");
        // An older copy of her stick at the path in between, the class load tried on it.
        QTest::addColumn<bool>("copyBetween");
        QTest::newRow("memory disk mounted anew, the class closed, then loaded") << "memory"
                                                                                 << "load" << false;
        QTest::newRow("FAT through fusefat, the class closed, then loaded") << "fat"
                                                                            << "load" << false;
        QTest::newRow("memory disk mounted anew after an older copy, then loaded") << "memory"
                                                                                   << "load" << true;
        QTest::newRow("memory disk mounted anew, the class open, then its settings") << "memory"
                                                                                     << "settings" << false;
        QTest::newRow("FAT through fusefat, the class open, then its settings") << "fat"
                                                                                << "settings" << false;
        // The dialog alone, without the store of the shown report before it.
        QTest::newRow("memory disk mounted anew, the class open, then its settings dialog")
            << "memory"
            << "dialog" << false;
        QTest::newRow("FAT through fusefat, the class open, then its settings dialog") << "fat"
                                                                                       << "dialog" << false;
    }
    void herStickOnANewMountIsTakenBackByTheNextStep()
    {
        QFETCH(QString, stick);
        QFETCH(QString, step);
        QFETCH(bool, copyBetween);
        QList<forms::MsgBoxRequest> asked;
        bool settingsShown = false;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r;
                return forms::Answer::Yes; // a new database on the stick
            },
            [&](QDialog& d) {
                auto* teacher = d.findChild<QLineEdit*>(QStringLiteral("txtKlaLehrer"));
                if (!teacher) {
                    d.reject();
                    return;
                }
                settingsShown = true;
                teacher->setText(QStringLiteral("Frau Öztürk"));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                // Refused, the dialog stays with her entries: she leaves it.
                if (d.isVisible())
                    d.reject();
            });
        ProgramRun run;
        const QString mount = run.Home() + QStringLiteral("/Stick");
        const QString saved = run.Home() + QStringLiteral("/Inhalt");
        std::optional<SmallDisk> disk;
        std::optional<FuseStick> fat;
        if (stick == QLatin1String("memory")) {
            disk.emplace(mount, QStringLiteral("16m"));
            if (!disk->Mounted())
                QSKIP("No right to mount a small file system: her stick on a new mount was not tried.");
        } else {
            fat.emplace(FuseStick::Kind::Fat, run.Home() + QStringLiteral("/stick.img"), mount);
            if (!fat->Missing().isEmpty())
                QSKIP(qPrintable(fat->Missing()));
        }
        const QString data = mount + QStringLiteral("/Kalmora/");
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(QDir().mkpath(data));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        // Taken before the class is stored: an older state.
        const QString older = run.Home() + QStringLiteral("/Kopie");
        QVERIFY(QDir().mkpath(older));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-a"), mount + QStringLiteral("/."), older}),
                 0);
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"),
                                     {{QStringLiteral("Adler"), QStringLiteral("Anna")},
                                      {QStringLiteral("Berg"), QStringLiteral("Ben")}});
        QVERIFY(id > 0);
        // Opened; for the load, closed again, so that nothing of it is held.
        frm->OpenKla(id);
        QVERIFY(form(frm));
        if (step == QLatin1String("load")) {
            frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
            QVERIFY(!form(frm));
        }

        // Pulled and plugged in again.
        if (disk) {
            QVERIFY(QDir().mkpath(saved));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-a"), mount + QStringLiteral("/."), saved}),
                     0);
            disk.reset();
            if (copyBetween) {
                disk.emplace(mount, QStringLiteral("16m"));
                QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                           {QStringLiteral("-a"), older + QStringLiteral("/."), mount}),
                         0);
                // Refused as the copy it is, a folder that is there, in one sentence.
                errors.Clear();
                frm->OpenKla(id);
                QVERIFY(!form(frm));
                QCOMPARE(errors.Boxes().size(), 1);
                QVERIFY2(errors.Boxes().first().text.contains(
                             QStringLiteral("enthält nicht den Stand, den Sie zuletzt gespeichert haben")),
                         qPrintable(errors.Boxes().first().text));
                QVERIFY(!errors.Boxes().first().text.contains(QStringLiteral("nicht erreichbar")));
                disk.reset();
                errors.Clear();
            }
            disk.emplace(mount, QStringLiteral("16m"));
            QVERIFY(disk->Mounted());
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-a"), saved + QStringLiteral("/."), mount}),
                     0);
        } else {
            QVERIFY(fat->Pull());
            QVERIFY(fat->PutBack());
        }
        // What the system still holds in memory of the stick that went away goes: the next step
        // reaches for the stick.
        ::sync();
        if (QFile drop(QStringLiteral("/proc/sys/vm/drop_caches")); drop.open(QIODevice::WriteOnly))
            drop.write("3");

        asked.clear();
        if (step == QLatin1String("load")) {
            frm->OpenKla(id);
            QCOMPARE(errors.Places(), QStringList());
            QVERIFY2(asked.isEmpty(), qPrintable(asked.value(0).text));
            QVERIFY(form(frm));
            QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        } else {
            if (step == QLatin1String("dialog"))
                QVERIFY(ClassCommands::ShowKlaEinst(*frm, *form(frm)->Kla()));
            else
                frm->Item(QStringLiteral("mnu_Einstellungen_Klasse"))->trigger();
            QVERIFY(settingsShown);
            QCOMPARE(errors.Places(), QStringList());
            QCOMPARE(storedTeacher(dbFile, id), QStringLiteral("Frau Öztürk"));
            QVERIFY2(asked.isEmpty(), qPrintable(asked.value(0).text));
        }
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // A store refused while her folder's place did not hold her database says so; once her folder is
    // back, the store that goes through says what is so again, as the refusal said what was not: a
    // folder that was out of reach is reachable again, while a copy of her folder put in its place (by
    // name, or mounted over it) and taken away again never made her folder out of reach.
    void aStoreAfterHerFolderIsBackSaysWhatWasNotSo_data()
    {
        QTest::addColumn<QString>("fault");
        // Words of the refusal, and the sentence of the store once her folder is back (%1 the folder).
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("stored");
        const QString again =
            QStringLiteral("Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.");
        const QString hersAgain =
            QStringLiteral("Im Ordner '%1' liegt wieder die Zeugnisdatenbank mit dem Stand, den Sie zuletzt "
                           "gespeichert haben; Ihre Änderungen sind jetzt gespeichert.");
        QTest::newRow("her folder away, then back") << "away"
                                                    << "nicht erreichbar" << again;
        QTest::newRow("a copy in her folder's place, then hers back") << "copy"
                                                                      << "ältere Kopie" << hersAgain;
        QTest::newRow("a copy mounted over her folder, then unmounted") << "mounted copy"
                                                                        << "ältere Kopie" << hersAgain;
    }
    void aStoreAfterHerFolderIsBackSaysWhatWasNotSo()
    {
        QFETCH(QString, fault);
        QFETCH(QString, refused);
        QFETCH(QString, stored);
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes;
        });
        ProgramRun run;
        const QString folder = run.Home() + QStringLiteral("/Daten");
        const QString aside = run.Home() + QStringLiteral("/Beiseite");
        const QString older = run.Home() + QStringLiteral("/Kopie");
        const QString data = folder + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(startAndTypeForAnna(run, data));
        frm_Main* frm = run.Window();
        asked.clear(); // the new database of the first start
        // Anna's report stored, then the copy taken: the copy is an older state than what follows.
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QVERIFY(QDir().mkpath(older));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-a"), folder + QStringLiteral("/."), older}),
                 0);
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Bea"));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuVorherigem"))->trigger();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));
        QVERIFY2(asked.isEmpty(), qPrintable(asked.value(0).text));

        std::optional<Ext4Stick> mounted;
        if (fault == QLatin1String("mounted copy")) {
            mounted.emplace(run.Home() + QStringLiteral("/kopie.img"), folder);
            if (!mounted->Missing().isEmpty())
                QSKIP(qPrintable(mounted->Missing()));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-a"), older + QStringLiteral("/."), folder}),
                     0);
        } else {
            QVERIFY(QDir().rename(folder, aside));
            if (fault == QLatin1String("copy"))
                QVERIFY(QDir().rename(older, folder));
        }
        form(frm)->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->setText(QStringLiteral("Anja"));
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.contains(refused), qPrintable(asked[0].text));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/2"));

        // Her folder back in its place.
        if (mounted) {
            QVERIFY(mounted->Eject());
        } else {
            if (fault == QLatin1String("copy"))
                QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QDir().rename(aside, folder));
        }
        asked.clear();
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, stored.arg(data));
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/2"));
        QCOMPARE(storedPupils(data + clsApp::ZgnDBFileName(), form(frm)->Kla()->KlaID()),
                 QStringList({QStringLiteral("Adler Anja"), QStringLiteral("Berg Bea")}));
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }

    // An older copy of her stick comes in her database's place while a class of level 3 is read to be
    // opened, once its row is read and before its subjects are: the opening says the copy once, in the
    // judgement's sentence, and opens no form on a class it could not read whole. Opened by the main
    // window, from the list of classes or as a recent class alike.
    void aCopyComingWhileAClassIsReadIsSaidOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the main window") << QStringLiteral("window");
        QTest::newRow("the list of classes") << QStringLiteral("list");
        QTest::newRow("a recent class") << QStringLiteral("recent");
    }
    void aCopyComingWhileAClassIsReadIsSaidOnce()
    {
        QFETCH(QString, way);
        ErrorCatcher errors(nullptr, [](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            if (list && !list->findItems(QStringLiteral("3a"), Qt::MatchExactly).isEmpty()) {
                list->setCurrentItem(list->findItems(QStringLiteral("3a"), Qt::MatchExactly).first());
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            }
            if (d.isVisible())
                d.reject();
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(2));
        QVERIFY(id > 0);
        // Opened and closed: the class is in the recent list and no longer held.
        frm->OpenKla(id);
        QVERIFY(form(frm));
        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QVERIFY(!form(frm));
        // The older copy holds the class; she stored a class more since.
        QTemporaryDir dir;
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        const QString older = dir.filePath(QStringLiteral("älter.qmd"));
        QVERIFY(QFile::copy(dbFile, older));
        QVERIFY(run.AddKla(4, 1, QStringLiteral("4b"), {}) > 0);
        errors.Clear();

        const CopyAtStatement copy(older, dbFile, dir.filePath(QStringLiteral("ihre.qmd")),
                                   "SELECT * FROM tbKlas WHERE Klassen_ID");
        if (way == QLatin1String("window"))
            frm->OpenKla(id);
        else if (way == QLatin1String("list"))
            frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->trigger();
        else
            frm->Item(QStringLiteral("mnu_Klasse_Recent1"))->trigger();
        QVERIFY(copy.Fired());
        QVERIFY(!form(frm));
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(
                     QStringLiteral("enthält nicht den Stand, den Sie zuletzt gespeichert haben")),
                 qPrintable(errors.Boxes().first().text));
        QVERIFY(!mod_Main::gobjApp->ZgnData()->KlasOpen()->IsHeld(id));
    }

    // A step whose window shows her stored data from its start, met with what is not hers in her
    // database's place: another database renamed onto her database's name, or an older copy of her data
    // folder at its path (an older copy of her stick mounted in its place). The step says so once, in
    // the judgement's sentence, and its window does not stay open after it, empty or on what is not
    // hers.
    void aStepThatCannotShowItsDataDoesNotOpen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("said");
        const QString classes = QStringLiteral("Die Klassen können nicht angezeigt werden");
        const QString bank = QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden");
        for (const char* inPlace : {"another database", "an older copy of her folder"}) {
            QTest::addRow("issue dates, %s", inPlace)
                << QStringLiteral("mnu_Einstellungen_Date") << QString::fromLatin1(inPlace) << classes;
            QTest::addRow("export, %s", inPlace)
                << QStringLiteral("mnu_Klasse_Daten_Export") << QString::fromLatin1(inPlace) << classes;
            QTest::addRow("text proposal manager, %s", inPlace)
                << QStringLiteral("mnu_Texte_bearbeiten") << QString::fromLatin1(inPlace) << bank;
        }
    }
    void aStepThatCannotShowItsDataDoesNotOpen()
    {
        QFETCH(QString, item);
        QFETCH(QString, inPlace);
        QFETCH(QString, said);
        // Whether the step's window still stands once what its opening left to do is done.
        QStringList standing;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCoreApplication::processEvents();
            if (d.isVisible())
                standing << d.objectName();
        });
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(run.AddKla(3, 2, QStringLiteral("3a"), ProgramRun::NumberedPupils(2)) > 0);
        const QString data = QDir::cleanPath(run.DataDir());
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        QTemporaryDir dir;
        // Her folder as it is now, and a class she stores after: the copy is an older state.
        const QString copy = dir.filePath(QStringLiteral("Kopie"));
        QVERIFY(QDir().mkpath(copy));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                   {QStringLiteral("-R"), data + QStringLiteral("/."), copy}),
                 0);
        QVERIFY(run.AddKla(4, 1, QStringLiteral("4b"), {}) > 0);
        const CopyAtHerPath atPath(data, copy, dir.filePath(QStringLiteral("Ihr Ordner")));
        if (inPlace == QLatin1String("another database")) {
            DbFixture colleague;
            colleague.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
            colleague.Conn().Close();
            QVERIFY(QFile::rename(colleague.DbFile(), dbFile + QStringLiteral(".neu")));
            QCOMPARE(std::rename(QFile::encodeName(dbFile + QStringLiteral(".neu")).constData(),
                                 QFile::encodeName(dbFile).constData()),
                     0);
        } else {
            QVERIFY(atPath.In());
        }
        errors.Clear();

        // Chosen as she chooses it: its menu opened first, which offers what it finds there.
        QAction* step = frm->Item(item);
        for (QObject* shownIn : step->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(shownIn))
                Q_EMIT menu->aboutToShow();
        QVERIFY(step->isEnabled());
        step->trigger();
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.startsWith(said), qPrintable(errors.Boxes().first().text));
        QCOMPARE(standing, QStringList());
    }

    void screenshots()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("300"), QStringLiteral("300"),
                                             QStringLiteral("15000"), QStringLiteral("9000")});
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->grab().save(QDir::temp().filePath(QStringLiteral("kalmora_frm_Main.png"))));
        for (const char* menu : {"mnu_Klasse", "mnu_Ausgabe", "mnuExtras"}) {
            QMenu* m = frm->Menu(QString::fromLatin1(menu));
            m->adjustSize();
            QVERIFY(m->grab().save(
                QDir::temp().filePath(QStringLiteral("kalmora_%1.png").arg(QString::fromLatin1(menu)))));
        }
    }

    // The session ends while the report text she typed cannot be stored: another program's read holds
    // her file, or another database lies at her database's name. The text is kept in a file of AutoBackup
    // that names the class, the pupil and the field as the card shows it, never in the other database,
    // which stays byte for byte; the class closes unasked, and the next start says where the file lies.
    // Grades typed meanwhile in the grade list go into the same one file, each once, by its subject.
    void theEndKeepsTheTypedCardItCannotStore_data()
    {
        QTest::addColumn<bool>("otherAtHerName");
        QTest::addColumn<bool>("gradesTyped");
        QTest::newRow("another program reads her file") << false << false;
        QTest::newRow("another database at her name") << true << false;
        QTest::newRow("another program reads her file, grades typed in the grade list") << false << true;
    }
    void theEndKeepsTheTypedCardItCannotStore()
    {
        QFETCH(bool, otherAtHerName);
        QFETCH(bool, gradesTyped);
        QStringList said;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        });
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        const QString dbFile = data + clsApp::ZgnDBFileName();
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        const QByteArray otherBytes = DamagedFile::Read(other);
        ProgramRun run;
        QVERIFY(startAndTypeForAnna(run, data));
        ado::Connection reader;
        if (otherAtHerName) {
            QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(dbFile).constData()),
                     0);
        } else {
            reader.Open(dbFile);
            reader.Execute(QStringLiteral("BEGIN"));
            reader.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
        }
        said.clear();
        if (gradesTyped) {
            // The grade list runs its own loop, as for her, with a grade typed for Anna when the end comes.
            QTimer::singleShot(0, run.Window(), [frm = run.Window()] {
                frmNotenListe grades(frm);
                grades.Init(frm->ActiveKla(), 12000, 9000);
                QTimer::singleShot(0, &grades, [&grades, frm] {
                    grades.findChild<QCheckBox*>(QStringLiteral("chkLock"))->setChecked(false);
                    grades.Grid()->setCurrent(1, 5);
                    QTest::keyClicks(grades.Grid()->View(), QStringLiteral("2"));
                    frm->EndUnasked();
                });
                grades.exec();
            });
            QApplication::exec();
            // The quit the last window's close posted is none of the next start's.
            QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        } else {
            run.Window()->EndUnasked();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.Window());
        reader.Close();
        const QString autoDir = data + QStringLiteral("AutoBackup/");
        const QStringList kept =
            QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QFile file(autoDir + kept.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Each entry named as she sees it: the window's title, the field's label.
        for (const QString& part :
             {QStringLiteral("Klasse 3a"), QStringLiteral("Klasse: 3a"),
              QStringLiteral("Schüler/in: Adler, Anna"), QStringLiteral("Allgemeine Beurteilung"),
              QStringLiteral("Sie liest gern.")})
            QVERIFY2(text.contains(part), qPrintable(text));
        for (const QString& column : {QStringLiteral("Beurt:"), QStringLiteral("Bem:"),
                                      QStringLiteral("IsVersetzt"), QStringLiteral("Height")})
            QVERIFY2(!text.contains(column), qPrintable(text));
        if (gradesTyped)
            for (const QString& part : {QStringLiteral("Notenliste"), QStringLiteral("Englisch")})
                QVERIFY2(text.count(part) == 1, qPrintable(text));
        if (otherAtHerName)
            QCOMPARE(DamagedFile::Read(dbFile), otherBytes);
        QVERIFY(run.Start());
        const QStringList told = said.filter(kept.first());
        QVERIFY2(told.size() == 1 && told.first().contains(autoDir), qPrintable(said.join(QLatin1Char('|'))));
        run.Close();
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN(TestFrmMain)
#include "tst_frm_Main.moc"
