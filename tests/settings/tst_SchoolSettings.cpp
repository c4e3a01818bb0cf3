#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "core/AppFolders.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/clsSystem.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Accounts.h"
#include "platform/forms/UpDown.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/SystemHive.h"
#include "settings/frmEinstOptionen.h"
#include "settings/frmEinstSData.h"
#include "settings/frmFormLayout.h"
#include "settings/frmFormWappen.h"
#include "settings/frmFormZgnLayout.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/LockFiles.h"
#include "support/PickFolder.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class T> T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}
QLineEdit* edit(QWidget& w, const QString& name)
{
    return child<QLineEdit>(w, name);
}
QComboBox* combo(QWidget& w, const QString& name)
{
    return child<QComboBox>(w, name);
}
QRadioButton* radio(QWidget& w, const QString& name)
{
    return child<QRadioButton>(w, name);
}
void click(QWidget& w, const QString& name)
{
    child<QAbstractButton>(w, name)->click();
}
QStringList items(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The one school row of the open report-card database.
struct SchoolRow {
    QVariantMap values;
    int count = 0;

    static SchoolRow Read(ado::Connection conn)
    {
        SchoolRow row;
        row.count = conn.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM tbSchule")).toInt();
        ado::Recordset rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM tbSchule"));
        if (!rs.Eof())
            for (int i = 0; i < rs.FieldCount(); ++i)
                row.values.insert(rs.Fields(i).Name(), rs.Fields(i).Value());
        return row;
    }
    QVariant operator[](const char* column) const { return values.value(QString::fromLatin1(column)); }
};

ado::Connection appConnection()
{
    return mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection();
}

// A picture the coat-of-arms dialog accepts.
QString writePicture(const QString& path)
{
    QImage image(20, 24, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    image.save(path);
    return path;
}

} // namespace

class tst_SchoolSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- school data, from the main window's extras menu ---------------------------------------------

    void schoolDataStoredInOneRow_data();
    void schoolDataStoredInOneRow();
    void schoolDataCancelReadsNothing();
    void schoolDataWithoutRowStaysOpen();
    void schoolDataKeepsWhatNoControlShows();

    // --- school layout ------------------------------------------------------------------------------

    void layoutFontsAndFormat();
    void layoutKeepsMissingFontAndMendsFormat();
    void layoutCancelStoresNothing();
    void notesSayForWhomTheSettingsHold_data();
    void notesSayForWhomTheSettingsHold();

    // --- coat of arms and state line ----------------------------------------------------------------

    void wappenDefaults();
    void wappenOtherChoiceEmptiesTheFile();
    void wappenNumberWithoutButton();
    void wappenPictureChoice();
    void wappenMissingDeliveredPicture();

    // --- program options ----------------------------------------------------------------------------

    void optionsDefaults();
    void optionsEveryControlStored();
    void optionsCancelWritesNothing();
    void optionsFolderChangeThenCloseBoxStoresAll();
    void optionsDataFolderMessage();
    void optionsDataFolderThatHoldsADatabase_data();
    void optionsDataFolderThatHoldsADatabase();
    void optionsEmptyFolderBoxNamesWhatLiesThere_data();
    void optionsEmptyFolderBoxNamesWhatLiesThere();
    void optionsWayBackToHerOwnFolder_data();
    void optionsWayBackToHerOwnFolder();
    void optionsFolderBehindColleaguesLinkSaysWhatFor_data();
    void optionsFolderBehindColleaguesLinkSaysWhatFor();
    void optionsValuesTheControlsLack();
    void optionsUnwritableStayOpen();
};

// --- school data ------------------------------------------------------------------------------------

void tst_SchoolSettings::schoolDataStoredInOneRow_data()
{
    QTest::addColumn<int>("leiter");
    QTest::addColumn<int>("lehrer");
    QTest::addColumn<bool>("faComb3");
    QTest::addColumn<bool>("faComb4");
    QTest::newRow("Schulleiterin, Klassenlehrer, 3") << 2 << 1 << true << false;
    QTest::newRow("both forms, 4") << 0 << 0 << false << true;
    QTest::newRow("Schulleiter, Klassenlehrerin, both") << 1 << 2 << true << true;
}

// Padded and blank-only lines, the gender forms and the flags reach the one row trimmed, as Null,
// 255 and 0; the school fonts stay; the school data in memory follow, and so do new classes.
void tst_SchoolSettings::schoolDataStoredInOneRow()
{
    QFETCH(int, leiter);
    QFETCH(int, lehrer);
    QFETCH(bool, faComb3);
    QFETCH(bool, faComb4);
    ErrorCatcher errors;
    ProgramRun run;
    QVERIFY(run.Start());
    appConnection().Execute(QStringLiteral("UPDATE tbSchule SET SNameFont = 'Zapfino', ZgnTitleFont = "
                                           "'Courier New', SJahrFormat = 4, IsFaCombExistInKlaSt3 = ?, "
                                           "IsFaCombExistInKlaSt4 = ?"),
                            {faComb3 ? 0 : 255, faComb4 ? 0 : 255});
    QVERIFY(mod_Main::ReadSchulData());

    int shown = 0;
    forms::ScopedAnswerer answer([&](QDialog& d) {
        ++shown;
        QCOMPARE(d.objectName(), QStringLiteral("frmEinstSData"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Schuldaten"));
        edit(d, "txtSName_1")->setText(QStringLiteral("  Grundschule Am Bach  "));
        edit(d, "txtSName_2")->setText(QStringLiteral("    "));
        edit(d, "txtSName_3")->clear();
        edit(d, "ed_Schulleiter")->setText(QStringLiteral(" Siobhán O'Brien "));
        radio(d, QStringLiteral("rd_Geschlecht_Leiter_%1").arg(leiter))->click();
        radio(d, QStringLiteral("rd_Geschlecht_Lehrer_%1").arg(lehrer))->click();
        const auto chk3 = child<QCheckBox>(d, "chkKlaFasHeader3");
        const auto chk4 = child<QCheckBox>(d, "chkKlaFasHeader4");
        QCOMPARE(chk3->isChecked(), !faComb3);
        chk3->click();
        chk4->click();
        QCOMPARE(child<QLabel>(d, "lblKlaFasHeaderText3")->text(),
                 faComb3 ? QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:")
                         : QStringLiteral("Leistungen in den einzelnen Fächern:"));
        QCOMPARE(child<QLabel>(d, "lblKlaFasHeaderText4")->text(),
                 faComb4 ? QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:")
                         : QStringLiteral("Leistungen in den einzelnen Fächern:"));
        SaveScreenshot(&d, QStringLiteral("frmEinstSData"));
        click(d, "cmdOk");
    });
    run.Window()->Item(QStringLiteral("mnu_Einstellungen_Schule"))->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(errors.Count(), 0);

    const SchoolRow row = SchoolRow::Read(appConnection());
    QCOMPARE(row.count, 1);
    QCOMPARE(row["Schulname1"].toString(), QStringLiteral("Grundschule Am Bach"));
    QVERIFY(row["Schulname2"].isNull());
    QVERIFY(row["Schulname3"].isNull());
    QCOMPARE(row["Schulleiter"].toString(), QStringLiteral("Siobhán O'Brien"));
    QCOMPARE(row["Schulleiter_Geschlecht"].toInt(), leiter);
    QCOMPARE(row["Klassenlehrer_Geschlecht"].toInt(), lehrer);
    QCOMPARE(row["IsFaCombExistInKlaSt3"].toInt(), faComb3 ? 255 : 0);
    QCOMPARE(row["IsFaCombExistInKlaSt4"].toInt(), faComb4 ? 255 : 0);
    QCOMPARE(row["SNameFont"].toString(), QStringLiteral("Zapfino"));
    QCOMPARE(row["ZgnTitleFont"].toString(), QStringLiteral("Courier New"));
    QCOMPARE(row["SJahrFormat"].toInt(), 4);
    // The main window read the school data again.
    QCOMPARE(mod_Main::gSchulname1, QStringLiteral("Grundschule Am Bach"));
    QCOMPARE(mod_Main::gSchulname2, QString());
    QCOMPARE(mod_Main::gSchulleiterGeschlecht, qint16(leiter));
    QCOMPARE(mod_Main::gIsFaCombExistInKlaSt3, faComb3);
    // A new class takes the class teacher's title chosen here, without being set up by hand.
    const qint32 kla = run.AddKla(3, 1, QStringLiteral("3z"), {});
    QVERIFY(kla > 0);
    QCOMPARE(
        appConnection()
            .ExecuteScalar(QStringLiteral("SELECT Klassenlehrer_Geschlecht FROM tbKlas WHERE Klassen_ID = ?"),
                           {kla})
            .toInt(),
        lehrer);
}

void tst_SchoolSettings::schoolDataCancelReadsNothing()
{
    ErrorCatcher errors;
    ProgramRun run;
    QVERIFY(run.Start());
    const SchoolRow before = SchoolRow::Read(appConnection());
    mod_Main::gSchulname1 = QStringLiteral("nur im Speicher");
    forms::ScopedAnswerer answer([&](QDialog& d) {
        QCOMPARE(edit(d, "txtSName_1")->text(), QStringLiteral("nur im Speicher"));
        edit(d, "txtSName_1")->setText(QStringLiteral("Anders"));
        click(d, "rd_Geschlecht_Leiter_2");
        click(d, "cmdCancel");
    });
    run.Window()->Item(QStringLiteral("mnu_Einstellungen_Schule"))->trigger();
    QCOMPARE(SchoolRow::Read(appConnection()).values, before.values);
    QCOMPARE(mod_Main::gSchulname1, QStringLiteral("nur im Speicher"));
    QCOMPARE(errors.Count(), 0);
}

// A database without its school row: OK reports the failure once, inserts nothing and keeps the
// dialog open with what was typed.
void tst_SchoolSettings::schoolDataWithoutRowStaysOpen()
{
    AppFixture app;
    app.Db().Conn().Execute(QStringLiteral("DELETE FROM tbSchule"));
    ErrorCatcher errors;
    frmEinstSData dlg;
    dlg.show();
    edit(dlg, "txtSName_1")->setText(QStringLiteral("Neue Schule"));
    click(dlg, "cmdOk");
    QCOMPARE(errors.Places(), QStringList{QStringLiteral("frmEinstSData :: cmdOk_Click")});
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(edit(dlg, "txtSName_1")->text(), QStringLiteral("Neue Schule"));
    QCOMPARE(app.Db().Count(QStringLiteral("tbSchule")), 0);
}

// A gender code without a button selects none and stays stored; a flag of any value but 0 opens
// ticked and is stored as 255; typing stops at the field's length, a longer stored name stays whole.
void tst_SchoolSettings::schoolDataKeepsWhatNoControlShows()
{
    AppFixture app;
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulleiter_Geschlecht = 5, "
                                           "IsFaCombExistInKlaSt3 = 7"));
    QVERIFY(mod_Main::ReadSchulData());
    const QString longName = QString(60, QLatin1Char('x'));
    mod_Main::gSchulname2 = longName;
    ErrorCatcher errors;
    frmEinstSData dlg;
    dlg.show();
    QCOMPARE(errors.Count(), 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!radio(dlg, QStringLiteral("rd_Geschlecht_Leiter_%1").arg(i))->isChecked());
    QVERIFY(child<QCheckBox>(dlg, "chkKlaFasHeader3")->isChecked());
    QCOMPARE(edit(dlg, "txtSName_2")->text(), longName);
    QLineEdit* name = edit(dlg, "txtSName_1");
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, QString(55, QLatin1Char('a')));
    QCOMPARE(name->text().size(), 50);
    QLineEdit* leiter = edit(dlg, "ed_Schulleiter");
    leiter->clear();
    leiter->setFocus();
    QTest::keyClicks(leiter, QString(35, QLatin1Char('b')));
    QCOMPARE(leiter->text().size(), 30);
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    const SchoolRow row = SchoolRow::Read(app.Db().Conn());
    QCOMPARE(row["Schulleiter_Geschlecht"].toInt(), 5);
    QCOMPARE(row["IsFaCombExistInKlaSt3"].toInt(), 255);
    QCOMPARE(row["Schulname2"].toString(), longName);
}

// --- school layout ----------------------------------------------------------------------------------

// The lists offer the printer's fonts and "Arial" (its metric twin is installed) in German order; a
// stored format 3 shows "2003 - 2004", and the last entry stores 5.
void tst_SchoolSettings::layoutFontsAndFormat()
{
    AppFixture app;
    mod_Main::gobjSystem->setPrinterFonts({QStringLiteral("Zeta Sans"), QStringLiteral("Liberation Sans"),
                                           QStringLiteral("alpha Serif"), QStringLiteral("Beta")});
    mod_Main::gSNameFont = QStringLiteral("Arial");
    mod_Main::gZgnTitleFont = QStringLiteral("Beta");
    mod_Main::gSJahrFormat = 3;
    ErrorCatcher errors;
    frmFormLayout dlg;
    dlg.show();
    const QStringList fonts{QStringLiteral("alpha Serif"), QStringLiteral("Arial"), QStringLiteral("Beta"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("Zeta Sans")};
    QCOMPARE(items(combo(dlg, "cboSNameFont")), fonts);
    QCOMPARE(items(combo(dlg, "cboZgnTitleFont")), fonts);
    QCOMPARE(combo(dlg, "cboSNameFont")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(combo(dlg, "cboZgnTitleFont")->currentText(), QStringLiteral("Beta"));
    QComboBox* format = combo(dlg, "cb_SJahrFormat");
    QCOMPARE(items(format), (QStringList{"2003 / 2004", "2003 / 04", "2003 - 2004", "2003 - 04", "03 / 04"}));
    QCOMPARE(format->currentText(), QStringLiteral("2003 - 2004"));
    SaveScreenshot(&dlg, QStringLiteral("frmFormLayout"));
    format->setCurrentIndex(4);
    combo(dlg, "cboZgnTitleFont")->setCurrentText(QStringLiteral("alpha Serif"));
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    QVERIFY(!dlg.IsCanceled());
    const SchoolRow row = SchoolRow::Read(app.Db().Conn());
    QCOMPARE(row["SJahrFormat"].toInt(), 5);
    QCOMPARE(row["SNameFont"].toString(), QStringLiteral("Arial"));
    QCOMPARE(row["ZgnTitleFont"].toString(), QStringLiteral("alpha Serif"));
}

// A font the printer lacks and a format outside 1 to 5 stop nothing: the font is offered and written
// back unchanged, the first format is shown and stored.
void tst_SchoolSettings::layoutKeepsMissingFontAndMendsFormat()
{
    AppFixture app;
    mod_Main::gobjSystem->setPrinterFonts({QStringLiteral("Beta")});
    mod_Main::gSNameFont = QStringLiteral("Zapfino");
    mod_Main::gZgnTitleFont = QStringLiteral("Beta");
    mod_Main::gSJahrFormat = 0;
    ErrorCatcher errors;
    frmFormLayout dlg;
    dlg.show();
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(combo(dlg, "cboSNameFont")->currentText(), QStringLiteral("Zapfino"));
    QCOMPARE(combo(dlg, "cb_SJahrFormat")->currentIndex(), 0);
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    const SchoolRow row = SchoolRow::Read(app.Db().Conn());
    QCOMPARE(row["SNameFont"].toString(), QStringLiteral("Zapfino"));
    QCOMPARE(row["SJahrFormat"].toInt(), 1);
}

void tst_SchoolSettings::layoutCancelStoresNothing()
{
    AppFixture app;
    const SchoolRow before = SchoolRow::Read(app.Db().Conn());
    frmFormLayout dlg;
    dlg.show();
    combo(dlg, "cb_SJahrFormat")->setCurrentIndex(3);
    click(dlg, "cmdCancel");
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(SchoolRow::Read(app.Db().Conn()).values, before.values);
}

// The note above the buttons names whom the settings reach: the school's dialogs every class, a class
// dialog the open class.
void tst_SchoolSettings::notesSayForWhomTheSettingsHold_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("note");
    const QString all = QStringLiteral("Diese Einstellungen gelten für alle Klassen.");
    QTest::newRow("Schullayout") << "frmFormLayout" << all;
    QTest::newRow("Wappen / Landeskennung") << "frmFormWappen" << all;
    QTest::newRow("Zeugnislayout") << "frmFormZgnLayout"
                                   << "Diese Einstellungen gelten für alle Zeugnisse der aktuellen Klasse.";
}

void tst_SchoolSettings::notesSayForWhomTheSettingsHold()
{
    QFETCH(QString, dialog);
    QFETCH(QString, note);
    AppFixture app;
    ErrorCatcher errors;
    std::unique_ptr<QDialog> dlg;
    if (dialog == QLatin1String("frmFormLayout"))
        dlg = std::make_unique<frmFormLayout>();
    else if (dialog == QLatin1String("frmFormWappen"))
        dlg = std::make_unique<frmFormWappen>();
    else
        dlg = std::make_unique<frmFormZgnLayout>();
    auto* label = dlg->findChild<QWidget*>(QStringLiteral("KlaSettingsNote"))
                      ->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->text(), note);
    SaveScreenshot(dlg.get(), dialog + QStringLiteral("_note"));
    QCOMPARE(errors.Count(), 0);
}

// --- coat of arms and state line ---------------------------------------------------------------------

// Without stored options and without a delivered state picture: "Kein Wappen", no note of a missing
// file, and the state line "Baden-Württemberg"; neither field can be edited.
void tst_SchoolSettings::wappenDefaults()
{
    AppFixture app;
    if (QFile::exists(AppFolders::ProgramFolder() + QStringLiteral("Wappen_BaWue_Black.bmp")))
        QSKIP("a licensed copy of the state arms lies in the program folder");
    ErrorCatcher errors;
    frmFormWappen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Wappen / Landeskennung"));
    QVERIFY(radio(dlg, "optWappen_0")->isChecked());
    QVERIFY(child<QLabel>(dlg, "lblWappenHinweis")->isHidden());
    QVERIFY(radio(dlg, "optCountryText_1")->isChecked());
    QVERIFY(!edit(dlg, "txtWappenFile")->isEnabled());
    QVERIFY(!child<QPushButton>(dlg, "cmdWappenFile")->isEnabled());
    QVERIFY(!edit(dlg, "txtCountryName")->isEnabled());
    QCOMPARE(errors.Count(), 0);
    SaveScreenshot(&dlg, QStringLiteral("frmFormWappen"));
}

// A stored user picture opens in the enabled field; choosing another arms option and the user's
// option again empties it, and OK stores option 3 with no file. The state line 1 forgets the user's
// text.
void tst_SchoolSettings::wappenOtherChoiceEmptiesTheFile()
{
    AppFixture app;
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    const QString picture = writePicture(app.Db().Path(QStringLiteral("wappen.png")));
    opt->setHeaderWappenOption(3);
    opt->setHeaderWappenUserFile(picture);
    opt->setHeaderCountryOption(2);
    opt->setHeaderCountryUserText(QStringLiteral("Freistaat"));
    ErrorCatcher errors;
    frmFormWappen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QLineEdit* file = edit(dlg, "txtWappenFile");
    QVERIFY(radio(dlg, "optWappen_3")->isChecked());
    QCOMPARE(file->text(), picture);
    QCOMPARE(file->toolTip(), picture);
    QVERIFY(file->isEnabled());
    QVERIFY(child<QPushButton>(dlg, "cmdWappenFile")->isEnabled());
    QVERIFY(child<QLabel>(dlg, "lblWappenHinweis")->text().isEmpty());
    QCOMPARE(edit(dlg, "txtCountryName")->text(), QStringLiteral("Freistaat"));
    radio(dlg, "optWappen_1")->click();
    radio(dlg, "optWappen_3")->click();
    QCOMPARE(file->text(), QString());
    QCOMPARE(child<QLabel>(dlg, "lblWappenHinweis")->text(),
             QStringLiteral("Es ist keine Wappendatei gewählt."));
    radio(dlg, "optCountryText_1")->click();
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    QVERIFY(!dlg.IsCanceled());
    QCOMPARE(opt->HeaderWappenOption(), 3);
    QCOMPARE(opt->HeaderWappenUserFile(), QString());
    QCOMPARE(opt->HeaderCountryOption(), 1);
    QCOMPARE(opt->HeaderCountryUserText(), QString());
}

// A stored arms number without a button opens as "Kein Wappen", and the state line is still loaded.
void tst_SchoolSettings::wappenNumberWithoutButton()
{
    AppFixture app;
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setHeaderWappenOption(7);
    opt->setHeaderCountryOption(2);
    opt->setHeaderCountryUserText(QStringLiteral("Land Nord"));
    ErrorCatcher errors;
    frmFormWappen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QCOMPARE(errors.Count(), 0);
    QVERIFY(radio(dlg, "optWappen_0")->isChecked());
    QVERIFY(radio(dlg, "optCountryText_2")->isChecked());
    QCOMPARE(edit(dlg, "txtCountryName")->text(), QStringLiteral("Land Nord"));
    QVERIFY(edit(dlg, "txtCountryName")->isEnabled());
    click(dlg, "cmdOk");
    QCOMPARE(opt->HeaderWappenOption(), 0);
    QCOMPARE(opt->HeaderCountryUserText(), QStringLiteral("Land Nord"));
}

// The file choice refuses a file that is no picture and keeps the path; a picture is taken with its
// full path.
void tst_SchoolSettings::wappenPictureChoice()
{
    AppFixture app;
    const QString picture = writePicture(app.Db().Path(QStringLiteral("eigenes Wappen.png")));
    const QString notPicture = app.Db().Path(QStringLiteral("kein Bild.png"));
    {
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Dies ist kein Bild.");
    }
    QStringList filters;
    QString choose;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        QCOMPARE(d.objectName(), QStringLiteral("dlgFile"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Bilddatei auswählen"));
        filters = files->nameFilters();
        files->selectFile(choose);
        d.accept();
    });
    frmFormWappen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    radio(dlg, "optWappen_3")->click();
    choose = picture;
    click(dlg, "cmdWappenFile");
    QCOMPARE(filters, (QStringList{"Bilddateien (*.png *.jpg *.jpeg *.bmp)", "Alle Dateien (*)"}));
    QCOMPARE(edit(dlg, "txtWappenFile")->text(), picture);
    QVERIFY(child<QLabel>(dlg, "lblWappenHinweis")->text().isEmpty());

    choose = notPicture;
    click(dlg, "cmdWappenFile");
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text,
             QStringLiteral("Die Datei '") + notPicture + QStringLiteral("' ist kein lesbares Bild."));
    QCOMPARE(errors.Boxes().first().title, QStringLiteral("Wappen / Landeskennung"));
    QCOMPARE(errors.Boxes().first().icon, forms::Icon::Exclamation);
    QCOMPARE(edit(dlg, "txtWappenFile")->text(), picture);
    SaveScreenshot(&dlg, QStringLiteral("frmFormWappen_user"));
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(app.App()->Settings()->Optionen()->GetHeaderWappenFile(), picture);
}

// The delivered state pictures are not shipped: choosing one, the dialog names the missing file by its
// name alone, and OK still stores the choice.
void tst_SchoolSettings::wappenMissingDeliveredPicture()
{
    AppFixture app;
    const QString black = AppFolders::ProgramFolder() + QStringLiteral("Wappen_BaWue_Black.bmp");
    const QString colour = AppFolders::ProgramFolder() + QStringLiteral("Wappen_BaWue_Color.bmp");
    if (QFile::exists(black) || QFile::exists(colour))
        QSKIP("a licensed copy of the state arms lies in the program folder");
    ErrorCatcher errors;
    frmFormWappen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QLabel* hint = child<QLabel>(dlg, "lblWappenHinweis");
    radio(dlg, "optWappen_1")->click();
    QCOMPARE(hint->text(),
             QStringLiteral("Die Wappendatei 'Wappen_BaWue_Black.bmp' fehlt oder ist kein lesbares Bild."));
    radio(dlg, "optWappen_2")->click();
    QCOMPARE(hint->text(),
             QStringLiteral("Die Wappendatei 'Wappen_BaWue_Color.bmp' fehlt oder ist kein lesbares Bild."));
    SaveScreenshot(&dlg, QStringLiteral("frmFormWappen_missing"));
    radio(dlg, "optWappen_0")->click();
    QVERIFY(hint->text().isEmpty());
    radio(dlg, "optWappen_2")->click();
    click(dlg, "cmdOk");
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(app.App()->Settings()->Optionen()->HeaderWappenOption(), 2);
}

// --- program options ---------------------------------------------------------------------------------

namespace {

// Picks a folder in the folder picker and confirms it.
QTreeWidgetItem* folderRow(QWidget& d, const QString& key)
{
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwFolders"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
            return list->topLevelItem(i);
    return nullptr;
}

QString optionOnDisk(const char* name)
{
    return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                                    QString::fromLatin1(name));
}

QColor swatch(QWidget& d, int i)
{
    return d.findChild<QFrame*>(QStringLiteral("shpBackColor_%1").arg(i))->palette().color(QPalette::Window);
}

const char* const StoredOptions[] = {
    "NosListFontSize",        "NosListFasColWidth",      "NosListBackColorActCell", "NosListNosFormat",
    "IsNosListMoveActCellOn", "NosListMoveDirActCell",   "IsNosListCritNosMarked",  "NosListCritNo",
    "NosEingFontSize",        "NosEingBackColorActCell", "ZgnTexteFontSize",        "CountAutoBackups",
    "IsAutoCheckDbOn",        "IsAutoBackupDbOn"};

} // namespace

// With no options stored: sizes 8 and 10, width 100, light yellow, the second notation, moving down,
// critical below "5", text size 11, no check or backup at start with the arrows off at 5, and the
// folders below the data folder.
void tst_SchoolSettings::optionsDefaults()
{
    AppFixture app;
    ErrorCatcher errors;
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QCOMPARE(errors.Count(), 0);
    auto* tabs = child<QTabWidget>(dlg, "SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{" Notenübersicht  ", " Noteneingabe  ", " Texteingabe ",
                                    " Speicherort für Dateien ", " Datensicherheit "}));
    QCOMPARE(combo(dlg, "cboNosListFontSize")->currentText(), QStringLiteral("8"));
    QCOMPARE(edit(dlg, "txtNosListFasColWidth")->text(), QStringLiteral("100"));
    QCOMPARE(swatch(dlg, 0), QColor(255, 255, 128));
    QCOMPARE(swatch(dlg, 1), QColor(255, 255, 128));
    QCOMPARE(combo(dlg, "cboNosFormat")->currentIndex(), 1);
    QCOMPARE(combo(dlg, "cboNosFormat")->count(), 6);
    QCOMPARE(combo(dlg, "cboNosFormat")->itemText(5),
             QStringLiteral("  1,75            2             2,25                  2,5"));
    QVERIFY(child<QCheckBox>(dlg, "chkNosListMoveActCell")->isChecked());
    QCOMPARE(combo(dlg, "cboNosListMoveDir")->currentText(), QStringLiteral("nach unten"));
    QVERIFY(child<QCheckBox>(dlg, "chkCritNosMarked")->isChecked());
    QCOMPARE(combo(dlg, "cboCritNo")->currentText(), QStringLiteral("5"));
    QCOMPARE(combo(dlg, "cboCritNo")->count(), 13);
    QCOMPARE(combo(dlg, "cboNosEingFontSize")->currentText(), QStringLiteral("10"));
    QCOMPARE(combo(dlg, "cboFontSizeZgnTxt")->currentText(), QStringLiteral("11"));
    QVERIFY(!child<QCheckBox>(dlg, "chkAutoCheckDB")->isChecked());
    QVERIFY(!child<QCheckBox>(dlg, "chkAutoBackupDB")->isChecked());
    QVERIFY(!child<QWidget>(dlg, "updCountAutoBackups")->isEnabled());
    QCOMPARE(edit(dlg, "txtCountAutoBackups")->text(), QStringLiteral("5"));
    const QString data = app.DataDir();
    QCOMPARE(folderRow(dlg, "FolderZgnDB")->text(1), data);
    QCOMPARE(folderRow(dlg, "FolderZgnDB")->text(0), QStringLiteral("Zeugnisdaten"));
    QCOMPARE(folderRow(dlg, "FolderTextDB")->text(1), data + QStringLiteral("Texte"));
    QCOMPARE(folderRow(dlg, "FolderAutoBackup")->text(1), data + QStringLiteral("AutoBackup"));
    QCOMPARE(folderRow(dlg, "FolderBackup")->text(1), data + QStringLiteral("Backup"));
    // The exchange folder without an option of its own is the documents folder, and shows as such.
    QCOMPARE(folderRow(dlg, "FolderDataExch")->text(1), app.App()->Settings()->StndFolderDataExch());
    QVERIFY(!folderRow(dlg, "FolderDataExch")->text(1).isEmpty());
    QVERIFY(folderRow(dlg, "FolderZgnDB")->isSelected() ||
            child<QTreeWidget>(dlg, "lvwFolders")->currentItem() == folderRow(dlg, "FolderZgnDB"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        SaveScreenshot(&dlg, QStringLiteral("frmEinstOptionen_%1").arg(i));
    }
}

// Every control changed reaches its option exactly, colours as red + 256 green + 65536 blue.
void tst_SchoolSettings::optionsEveryControlStored()
{
    AppFixture app;
    ErrorCatcher errors(nullptr, [](QDialog& d) {
        auto* colours = qobject_cast<QColorDialog*>(&d);
        QVERIFY(colours);
        QCOMPARE(d.objectName(), QStringLiteral("cdlgColor"));
        colours->setCurrentColor(QColor(10, 20, 200));
        d.accept();
    });
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    combo(dlg, "cboNosListFontSize")->setCurrentText(QStringLiteral("14"));
    auto* width = child<UpDown>(dlg, "udNosListFasColWidth");
    width->StepUp();
    width->StepUp();
    click(dlg, "cmdPalette_0");
    combo(dlg, "cboNosFormat")->setCurrentIndex(5);
    combo(dlg, "cboNosListMoveDir")->setCurrentIndex(1);
    click(dlg, "chkNosListMoveActCell");
    QVERIFY(!combo(dlg, "cboNosListMoveDir")->isEnabled());
    combo(dlg, "cboCritNo")->setCurrentText(QStringLiteral("3 - 4"));
    click(dlg, "chkCritNosMarked");
    QVERIFY(!combo(dlg, "cboCritNo")->isEnabled());
    combo(dlg, "cboNosEingFontSize")->setCurrentText(QStringLiteral("24"));
    combo(dlg, "cboFontSizeZgnTxt")->setCurrentText(QStringLiteral("16"));
    click(dlg, "chkAutoCheckDB");
    click(dlg, "chkAutoBackupDB");
    auto* count = child<UpDown>(dlg, "updCountAutoBackups");
    QVERIFY(count->isEnabled());
    count->StepDown();
    click(dlg, "cmdOK");
    QVERIFY(!dlg.isVisible());
    QCOMPARE(errors.Count(), 0);
    const QString colour = QString::number(10 + 256 * 20 + 65536 * 200);
    const QStringList expected{"14",  "102", colour,    "8",  "0", "1", "0",
                               "350", "24",  "8454143", "16", "4", "1", "1"};
    QStringList onDisk;
    for (const char* name : StoredOptions)
        onDisk << optionOnDisk(name);
    QCOMPARE(onDisk, expected);
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QCOMPARE(opt->NosListBackColorActCell(), 10 + 256 * 20 + 65536 * 200);
    QCOMPARE(opt->NosListCritNo(), 350);
}

// Cancel writes nothing; after "Standard wiederherstellen" alone Cancel still stores nothing while
// the restored folder stays stored.
void tst_SchoolSettings::optionsCancelWritesNothing()
{
    AppFixture app;
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setFolderDataExch(QStringLiteral("/srv/austausch"));
    QTemporaryDir stick;
    ExchangeFolders::Remember(stick.path());
    QCOMPARE(ExchangeFolders::LastUsed(), stick.path() + QStringLiteral("/"));
    ErrorCatcher errors;
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QCOMPARE(folderRow(dlg, "FolderDataExch")->text(1), QStringLiteral("/srv/austausch"));
    combo(dlg, "cboNosListFontSize")->setCurrentText(QStringLiteral("14"));
    click(dlg, "chkAutoCheckDB");
    child<QTreeWidget>(dlg, "lvwFolders")->setCurrentItem(folderRow(dlg, "FolderDataExch"));
    click(dlg, "cmdFolderStnd");
    // The documents folder again (her home, where the desktop names none), and the next export offers it
    // rather than the folder used last.
    QCOMPARE(folderRow(dlg, "FolderDataExch")->text(1), QDir::homePath());
    QCOMPARE(ExchangeFolders::LastUsed(), QString());
    QCOMPARE(child<QPushButton>(dlg, "cmdCancel")->text(), QStringLiteral("Abbrechen"));
    click(dlg, "cmdCancel");
    QCOMPARE(errors.Count(), 0);
    for (const char* name : StoredOptions)
        QVERIFY2(!RegistryFiles::OnDisk(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                                        QString::fromLatin1(name)),
                 name);
    QCOMPARE(optionOnDisk("FolderDataExch"), QString());
    QVERIFY(RegistryFiles::OnDisk(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                                  QStringLiteral("FolderDataExch")));
}

// "Ändern..." (here by a double click on the row) writes the folder without its last separator at
// once, turns "Abbrechen" into "Schließen", and closing by the close box then stores every option.
void tst_SchoolSettings::optionsFolderChangeThenCloseBoxStoresAll()
{
    AppFixture app;
    QTemporaryDir target;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        QCOMPARE(d.objectName(), QStringLiteral("dlg_Path"));
        PickFolder(d, target.path());
    });
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    combo(dlg, "cboNosListFontSize")->setCurrentText(QStringLiteral("18"));
    auto* list = child<QTreeWidget>(dlg, "lvwFolders");
    QTreeWidgetItem* row = folderRow(dlg, "FolderBackup");
    list->setCurrentItem(row);
    Q_EMIT list->itemDoubleClicked(row, 0);
    QCoreApplication::processEvents();
    QCOMPARE(row->text(1), target.path());
    QCOMPARE(optionOnDisk("FolderBackup"), target.path());
    QCOMPARE(child<QPushButton>(dlg, "cmdCancel")->text(), QStringLiteral("Schließen"));
    dlg.close();
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(optionOnDisk("NosListFontSize"), QStringLiteral("18"));
    QCOMPARE(optionOnDisk("ZgnTexteFontSize"), QStringLiteral("11"));
}

// A new data folder is stored for the next start with a message that says what that start does: it
// asks before it makes a new, empty database in a chosen folder, and the data stay in the folder in
// use. The message shows whole. This run keeps its folder.
void tst_SchoolSettings::optionsDataFolderMessage()
{
    AppFixture app;
    QTemporaryDir target;
    const QString old = app.DataDir();
    // Everything that goes along lies in the folder in use.
    for (const char* folder : {"Texte", "Backup", "AutoBackup"})
        QVERIFY(QDir().mkpath(old + QLatin1String(folder)));
    ErrorCatcher errors(nullptr, [&](QDialog& d) { PickFolder(d, target.path()); });
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    click(dlg, "cmdChangeFolders"); // the first row is selected
    QCOMPARE(errors.Boxes().size(), 1);
    const forms::MsgBoxRequest box = errors.Boxes().first();
    QCOMPARE(box.title, QStringLiteral("Optionen"));
    QCOMPARE(box.icon, forms::Icon::Information);
    QCOMPARE(
        box.text,
        QStringLiteral("Ab dem nächsten Start arbeitet das Programm mit der Zeugnisdatenbank „Kalmo7.qmd“ im "
                       "Ordner '%1'; gibt es sie dann nicht, fragt es, ob es dort eine neue, leere anlegen "
                       "soll.\n\nIhre bisherigen Zeugnisdaten, Textvorschläge und Sicherungen bleiben im "
                       "Ordner '%2': Um mit ihnen weiterzuarbeiten, kopieren Sie nach dem Beenden des "
                       "Programms die Datei „Kalmo7.qmd“ und die Ordner „Texte“, „Backup“ und „AutoBackup“ "
                       "von dort in den neuen Ordner.")
            .arg(target.path(), QDir::cleanPath(old)));
    QCOMPARE(app.App()->Settings()->GetNewAppDataPath(), target.path() + QLatin1Char('/'));
    QCOMPARE(app.App()->Settings()->AppDataPath(), old);
    SaveScreenshot(&dlg, QStringLiteral("frmEinstOptionen_folders"));
    QCOMPARE(CutHeadings(dlg), QStringList());
    // The box as the program shows it: its text wrapped whole inside it.
    {
        forms::ScopedAnswerer shown([](QDialog& d) {
            auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCoreApplication::processEvents();
            SaveScreenshot(&d, QStringLiteral("frmEinstOptionen_newDataFolder"));
            QVERIFY(
                QRect(QPoint(0, 0), d.size()).contains(QRect(label->mapTo(&d, QPoint(0, 0)), label->size())));
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        });
        forms::MsgBox(box.text, box.buttons, box.icon, box.title);
    }
    // The standard folder is filled unasked at the next start.
    QVERIFY(frmEinstOptionen::NewDataFolderText(AppFolders::DefaultDataFolder(), target.path())
                .contains(QStringLiteral("; gibt es sie dann nicht, legt es dort eine neue, leere an.")));
    // A copy into the group's folder keeps the rights of her own files: the box says what to give them.
    QTemporaryDir group;
    const QByteArray native = QFile::encodeName(group.path());
    QCOMPARE(::chown(native.constData(), ::geteuid(), ::getegid()), 0);
    QCOMPARE(::chmod(native.constData(), 02770), 0);
    const QString groupHint = QStringLiteral(
        "\n\nDer neue Ordner ist ein Gruppenordner: Geben Sie den kopierten Dateien und Ordnern dort das "
        "Lese- und Schreibrecht der Gruppe (etwa mit „chmod -R g+rwX“), sonst können die anderen Mitglieder "
        "der Gruppe nicht mit ihnen arbeiten.");
    QVERIFY(frmEinstOptionen::NewDataFolderText(group.path(), QDir::cleanPath(old)).endsWith(groupHint));
    QVERIFY(!frmEinstOptionen::NewDataFolderText(target.path(), QDir::cleanPath(old)).contains(groupHint));
    {
        forms::ScopedAnswerer shown([](QDialog& d) {
            QCoreApplication::processEvents();
            SaveScreenshot(&d, QStringLiteral("frmEinstOptionen_newGroupFolder"));
            auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
        });
        forms::MsgBox(frmEinstOptionen::NewDataFolderText(group.path(), QDir::cleanPath(old)), box.buttons,
                      box.icon, box.title);
    }
}

void tst_SchoolSettings::optionsDataFolderThatHoldsADatabase_data()
{
    QTest::addColumn<QString>("database"); // "none", "hers" or "colleague's"
    QTest::addColumn<int>("mode");         // the colleague's file's, its group hers
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("may"); // what her account may do with the colleague's database
    QTest::addColumn<QString>("shot");
    QTest::newRow("empty folder") << "none" << 0 << false << ""
                                  << "frmEinstOptionen_emptyDataFolder";
    QTest::newRow("her own database there") << "hers" << 0 << false << ""
                                            << "";
    QTest::newRow("a colleague's class folder") << "colleague's" << 0660 << true << "change"
                                                << "frmEinstOptionen_folderWithDatabase";
    QTest::newRow("a colleague's database for reading")
        << "colleague's" << 0644 << true << "nur lesen, nicht ändern"
        << "frmEinstOptionen_folderWithReadOnlyDatabase";
    QTest::newRow("no group write") << "colleague's" << 0640 << true << "nur lesen, nicht ändern"
                                    << "";
    QTest::newRow("not shared with her") << "colleague's" << 0600 << true << "nicht öffnen"
                                         << "";
}

// A chosen folder that holds a report-card database already (a colleague's class folder) is said as
// such: whose it is, when it was last changed, that the next start works with it as it lies where she
// may change it, and that her data stay in the folder in use; never that she should copy hers there,
// which would replace it. A database she may only read (or not even that) is said as such, with whom to
// ask, and no start is promised to work with it. Only a folder without one gets the advice to copy.
void tst_SchoolSettings::optionsDataFolderThatHoldsADatabase()
{
    QFETCH(QString, database);
    QFETCH(int, mode);
    QFETCH(bool, group);
    QFETCH(QString, may);
    QFETCH(QString, shot);
    AppFixture app;
    QTemporaryDir target;
    const QString old = QDir::cleanPath(app.DataDir());
    if (group) {
        const QByteArray native = QFile::encodeName(target.path());
        QCOMPARE(::chown(native.constData(), ::geteuid(), ::getegid()), 0);
        QCOMPARE(::chmod(native.constData(), 02770), 0);
    }
    const QString file = target.filePath(QStringLiteral("Kalmo7.qmd"));
    const uid_t colleague = 65534;
    if (database != QLatin1String("none")) {
        QVERIFY(QFile::copy(app.DbFile(), file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(16, 5, 31)),
                              QFileDevice::FileModificationTime));
        f.close();
        if (database == QLatin1String("colleague's")) {
            if (::chown(QFile::encodeName(file).constData(), colleague, ::getegid()) != 0)
                QSKIP("Only the administrator can give a file to another account.");
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        }
    }
    ErrorCatcher errors(nullptr, [&](QDialog& d) { PickFolder(d, target.path()); });
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    click(dlg, "cmdChangeFolders"); // the first row is selected
    QCOMPARE(errors.Boxes().size(), 1);
    const forms::MsgBoxRequest box = errors.Boxes().first();
    const QString copyAdvice =
        QStringLiteral("kopieren Sie nach dem Beenden des Programms die Datei „Kalmo7.qmd“");
    QCOMPARE(app.App()->Settings()->GetNewAppDataPath(), target.path() + QLatin1Char('/'));
    if (database == QLatin1String("none")) {
        QVERIFY2(box.text.contains(copyAdvice), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("gibt es sie dann nicht, fragt es")), qPrintable(box.text));
    } else {
        const QString name = Accounts::NameOf(database == QLatin1String("hers") ? ::geteuid() : colleague);
        const QString owner = database == QLatin1String("hers")
                                  ? QStringLiteral("Ihrem Benutzerkonto „%1“").arg(name)
                                  : QStringLiteral("dem Benutzerkonto „%1“").arg(name);
        const QString oldData =
            QStringLiteral(
                "\n\nIhre bisherigen Zeugnisdaten, Textvorschläge und Sicherungen bleiben im Ordner "
                "'%1'; wählen Sie ihn wieder als Datenordner, um mit ihnen weiterzuarbeiten. Kopieren "
                "Sie Ihre Datei „Kalmo7.qmd“ nicht in den neuen Ordner: Sie würde die "
                "Zeugnisdatenbank ersetzen, die dort liegt.")
                .arg(old);
        const QString there = QStringLiteral("Im Ordner '%1' liegt schon eine Zeugnisdatenbank „Kalmo7.qmd“.")
                                  .arg(target.path());
        const QString whose =
            QStringLiteral(" Sie gehört %1 und wurde zuletzt am 14.12.2026 um 16:05 Uhr geändert.")
                .arg(owner);
        if (may.isEmpty() || may == QLatin1String("change"))
            QCOMPARE(box.text,
                     there +
                         QStringLiteral(" Ab dem nächsten Start arbeitet das Programm mit ihr, so wie "
                                        "sie dort liegt.") +
                         whose + oldData);
        else
            QCOMPARE(
                box.text,
                there + whose +
                    QStringLiteral(" Ihr Benutzerkonto darf sie %1; mit ihr arbeiten können Sie erst, wenn "
                                   "sie für Sie zum Ändern freigegeben ist.")
                        .arg(may) +
                    oldData +
                    QStringLiteral("\n\n» Bitten Sie die Person mit dem Benutzerkonto „%1“ oder Ihren "
                                   "Administrator, sie für Sie zum Ändern freizugeben.")
                        .arg(name));
        QVERIFY(!box.text.contains(copyAdvice, Qt::CaseInsensitive));
        QVERIFY(!box.text.contains(QStringLiteral("unverändert")));
        QVERIFY(!box.text.contains(QStringLiteral("chmod")));
    }
    // The box as the program shows it: its text wrapped whole inside it.
    forms::ScopedAnswerer shown([&](QDialog& d) {
        auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCoreApplication::processEvents();
        if (!shot.isEmpty())
            SaveScreenshot(&d, shot);
        QVERIFY(QRect(QPoint(0, 0), d.size()).contains(QRect(label->mapTo(&d, QPoint(0, 0)), label->size())));
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    });
    forms::MsgBox(box.text, box.buttons, box.icon, box.title);
}

void tst_SchoolSettings::optionsEmptyFolderBoxNamesWhatLiesThere_data()
{
    QTest::addColumn<QStringList>("there"); // the folders that lie in the folder in use
    QTest::addColumn<QString>("copied");
    QTest::newRow("none") << QStringList() << "die Datei „Kalmo7.qmd“";
    QTest::newRow("the bank") << QStringList{"Texte"} << "die Datei „Kalmo7.qmd“ und den Ordner „Texte“";
    QTest::newRow("no automatic backups")
        << QStringList{"Texte", "Backup"} << "die Datei „Kalmo7.qmd“ und die Ordner „Texte“ und „Backup“";
    QTest::newRow("only automatic backups")
        << QStringList{"AutoBackup"} << "die Datei „Kalmo7.qmd“ und den Ordner „AutoBackup“";
    QTest::newRow("all three") << QStringList{"Texte", "Backup", "AutoBackup"}
                               << "die Datei „Kalmo7.qmd“ und die Ordner „Texte“, „Backup“ und „AutoBackup“";
}

// The box for an empty new folder tells her to copy only what lies in the folder in use: a folder that is
// not there cannot be copied.
void tst_SchoolSettings::optionsEmptyFolderBoxNamesWhatLiesThere()
{
    QFETCH(QStringList, there);
    QFETCH(QString, copied);
    QTemporaryDir old;
    QTemporaryDir target;
    for (const QString& folder : there)
        QVERIFY(QDir().mkpath(old.filePath(folder)));
    // A file at one of the names is no folder to copy.
    if (!there.contains(QStringLiteral("Backup"))) {
        QFile f(old.filePath(QStringLiteral("Backup")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString text = frmEinstOptionen::NewDataFolderText(target.path(), old.path());
    QVERIFY2(text.endsWith(
                 QStringLiteral("\n\nIhre bisherigen Zeugnisdaten, Textvorschläge und Sicherungen bleiben "
                                "im Ordner '%1': Um mit ihnen weiterzuarbeiten, kopieren Sie nach dem "
                                "Beenden des Programms %2 von dort in den neuen Ordner.")
                     .arg(old.path(), copied)),
             qPrintable(text));
}

void tst_SchoolSettings::optionsWayBackToHerOwnFolder_data()
{
    QTest::addColumn<QString>("own");       // what lies in her own folder: "nothing", "her database"
    QTest::addColumn<QString>("installer"); // the standard an installer set, empty for none
    QTest::addColumn<QString>("shot");
    QTest::newRow("her own folder never used") << "nothing"
                                               << ""
                                               << "frmEinstOptionen_wayBackEmpty";
    QTest::newRow("her own database there") << "her database"
                                            << ""
                                            << "frmEinstOptionen_wayBackToHers";
    QTest::newRow("an installer's standard folder") << "nothing"
                                                    << "~/Schule/Zeugnisse"
                                                    << "";
}

// „Standard wiederherstellen“ on the data folder's row, from a class folder, gives the program's own
// folder in her home (an installer's standard where one is set), written as a folder chosen in the picker
// is, without its last separator, with the box a change of the row shows: her own database there is said
// as hers, an empty folder is filled at the next start unasked. This run keeps its folder.
void tst_SchoolSettings::optionsWayBackToHerOwnFolder()
{
    QFETCH(QString, own);
    QFETCH(QString, installer);
    QFETCH(QString, shot);
    AppFixture app(false);
    QTemporaryDir school;
    const QString classFolder = school.filePath(QStringLiteral("klasse3a/"));
    QVERIFY(app.StartOnCopyIn(classFolder));
    const QString standard = QDir::cleanPath(AppFolders::DefaultDataFolder());
    if (own == QLatin1String("her database")) {
        QVERIFY(QDir().mkpath(standard));
        QVERIFY(QFile::copy(app.DbFile(), standard + QStringLiteral("/Kalmo7.qmd")));
    }
    // The system's preset lies beneath every test of this program: it goes with this one.
    const auto noPreset = qScopeGuard([] { QFile::remove(SystemHive::Files().first()); });
    if (!installer.isEmpty())
        RegistryFiles::StoreSystem(QString(), QStringLiteral("StndFolderZgnDB"), installer);
    const QString expected = installer.isEmpty() ? standard : QDir::homePath() + installer.mid(1);
    ErrorCatcher errors;
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    child<QTreeWidget>(dlg, "lvwFolders")->setCurrentItem(folderRow(dlg, "FolderZgnDB"));
    click(dlg, "cmdFolderStnd");
    QCOMPARE(folderRow(dlg, "FolderZgnDB")->text(1), expected);
    QCOMPARE(RegistryFiles::DiskValue(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath")),
             expected);
    QCOMPARE(app.App()->Settings()->GetNewAppDataPath(), expected + QLatin1Char('/'));
    QCOMPARE(app.App()->Settings()->AppDataPath(), classFolder);
    QCOMPARE(errors.Boxes().size(), 1);
    const forms::MsgBoxRequest box = errors.Boxes().first();
    QCOMPARE(box.title, QStringLiteral("Optionen"));
    QCOMPARE(box.icon, forms::Icon::Information);
    QCOMPARE(box.text, frmEinstOptionen::NewDataFolderText(expected, QDir::cleanPath(classFolder)));
    if (own == QLatin1String("her database"))
        QVERIFY2(box.text.startsWith(
                     QStringLiteral("Im Ordner '%1' liegt schon eine Zeugnisdatenbank „Kalmo7.qmd“. "
                                    "Ab dem nächsten Start arbeitet das Programm mit ihr, so wie sie "
                                    "dort liegt. Sie gehört Ihrem Benutzerkonto")
                         .arg(expected)),
                 qPrintable(box.text));
    else if (installer.isEmpty())
        QVERIFY2(
            box.text.startsWith(QStringLiteral("Ab dem nächsten Start arbeitet das Programm mit der "
                                               "Zeugnisdatenbank „Kalmo7.qmd“ im Ordner '%1'; gibt es sie "
                                               "dann nicht, legt es dort eine neue, leere an.")
                                    .arg(expected)),
            qPrintable(box.text));
    QCOMPARE(errors.Count(), 0);
    if (shot.isEmpty())
        return;
    forms::ScopedAnswerer shown([&](QDialog& d) {
        QCoreApplication::processEvents();
        SaveScreenshot(&d, shot);
        auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
    });
    forms::MsgBox(box.text, box.buttons, box.icon, box.title);
}

void tst_SchoolSettings::optionsFolderBehindColleaguesLinkSaysWhatFor_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("towards");
    QTest::newRow("Zeugnisdaten") << "FolderZgnDB"
                                  << "zum Datenordner";
    QTest::newRow("Textvorschläge") << "FolderTextDB"
                                    << "zum Ordner der Textvorschläge";
    QTest::newRow("Backup") << "FolderBackup"
                            << "zu einem Ordner der Sicherungen";
    QTest::newRow("Datenaustausch") << "FolderDataExch"
                                    << "zu einer Austauschdatei";
}

// A colleague's link in a folder of his, chosen in „Ändern...“ of a folder row, is said with what the
// folder is for (the data folder, the text proposals' folder, ...), in the picker's tool tip and in
// the sentence that it is not taken; the row keeps its folder.
void tst_SchoolSettings::optionsFolderBehindColleaguesLinkSaysWhatFor()
{
    QFETCH(QString, row);
    QFETCH(QString, towards);
    if (::geteuid() != 0)
        QSKIP("Only the administrator can make a link of another account.");
    AppFixture app;
    QTemporaryDir dir;
    const QString seins = dir.filePath(QStringLiteral("seins"));
    const QString hers = dir.filePath(QStringLiteral("privat"));
    QVERIFY(QDir().mkpath(seins));
    QVERIFY(QDir().mkpath(hers));
    QCOMPARE(::chown(QFile::encodeName(seins).constData(), 4242, 4242), 0);
    QCOMPARE(::chmod(QFile::encodeName(seins).constData(), 0755), 0);
    const QString link = seins + QStringLiteral("/klasse3a");
    QVERIFY(QFile::link(hers, link));
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    const QString why =
        QStringLiteral("eine Verknüpfung, die dem Benutzerkonto „4242“ gehört, doch %1 führen nur "
                       "Ihre eigenen Verknüpfungen und die des Administrators; ihr wird nicht "
                       "gefolgt")
            .arg(towards);
    QString tip;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        auto* tree = child<QTreeView>(static_cast<QWidget&>(d), QStringLiteral("ftvFolder"));
        auto* folders = dynamic_cast<forms::WayFolderModel*>(tree->model());
        QVERIFY(folders);
        const QModelIndex atLink = folders->IndexOf(link);
        QVERIFY(atLink.isValid());
        tip = atLink.data(Qt::ToolTipRole).toString();
        tree->setCurrentIndex(atLink);
        click(d, QStringLiteral("cmdOk"));
        QVERIFY(d.isVisible());
        d.reject();
    });
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    QTreeWidgetItem* folderRowItem = folderRow(dlg, row);
    const QString before = folderRowItem->text(1);
    child<QTreeWidget>(dlg, QStringLiteral("lvwFolders"))->setCurrentItem(folderRowItem);
    click(dlg, QStringLiteral("cmdChangeFolders"));
    QCOMPARE(tip, QStringLiteral("„klasse3a“ ist %1.").arg(why));
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes()[0].text,
        QStringLiteral("Auf dem Weg zum Ordner  '%1/'  liegt unter dem Namen „klasse3a“ %2, und der Ordner "
                       "wird nicht gewählt.\n\n» Wählen Sie einen anderen Ordner.")
            .arg(link, why));
    QCOMPARE(folderRowItem->text(1), before);
    QCOMPARE(errors.Count(), 0);
}

// Stored values the controls lack: a list shows its option's default, arrows their nearest limit,
// and the controls after them are loaded all the same.
void tst_SchoolSettings::optionsValuesTheControlsLack()
{
    AppFixture app;
    for (const auto& [name, value] : {std::pair{"NosListFontSize", "9"},
                                      {"NosListFasColWidth", "900"},
                                      {"NosListNosFormat", "11"},
                                      {"NosListCritNo", "510"},
                                      {"NosListMoveDirActCell", "4"},
                                      {"ZgnTexteFontSize", "13"},
                                      {"CountAutoBackups", "99"},
                                      {"IsAutoBackupDbOn", "1"}})
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"), QString::fromLatin1(name),
                             QString::fromLatin1(value));
    clsSettings fresh; // reads the options stored above
    fresh.Init();
    ErrorCatcher errors;
    frmEinstOptionen dlg;
    dlg.Init(&fresh);
    dlg.show();
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(combo(dlg, "cboNosListFontSize")->currentText(), QStringLiteral("8"));
    QCOMPARE(edit(dlg, "txtNosListFasColWidth")->text(), QStringLiteral("500"));
    QCOMPARE(combo(dlg, "cboNosFormat")->currentIndex(), 1);
    QCOMPARE(combo(dlg, "cboCritNo")->currentText(), QStringLiteral("5"));
    QCOMPARE(combo(dlg, "cboNosListMoveDir")->currentIndex(), 0);
    QCOMPARE(combo(dlg, "cboFontSizeZgnTxt")->currentText(), QStringLiteral("13"));
    QVERIFY(child<QCheckBox>(dlg, "chkAutoBackupDB")->isChecked());
    QVERIFY(child<QWidget>(dlg, "updCountAutoBackups")->isEnabled());
    QCOMPARE(edit(dlg, "txtCountAutoBackups")->text(), QStringLiteral("30"));
    click(dlg, "cmdOK");
    QCOMPARE(optionOnDisk("NosListFontSize"), QStringLiteral("8"));
    QCOMPARE(optionOnDisk("NosListFasColWidth"), QStringLiteral("500"));
    QCOMPARE(optionOnDisk("NosListNosFormat"), QStringLiteral("4"));
    QCOMPARE(optionOnDisk("NosListCritNo"), QStringLiteral("500"));
    QCOMPARE(optionOnDisk("CountAutoBackups"), QStringLiteral("30"));
}

// Options that cannot reach the settings file (a full disk, a folder the teacher may not write) are
// said once for each OK, naming the file by its name, and the dialog stays open with them until
// they are stored.
void tst_SchoolSettings::optionsUnwritableStayOpen()
{
    AppFixture app;
    // A file where the settings folder lies takes nothing, whoever runs the test.
    const QString folder = QFileInfo(RegistryKey::HiveFile(RegistryRoot::CurrentUser)).absolutePath();
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(".weg")));
    writeBytes(folder, "keine Einstellungen");
    ErrorCatcher errors;
    frmEinstOptionen dlg;
    dlg.Init(app.App()->Settings());
    dlg.show();
    combo(dlg, "cboNosListFontSize")->setCurrentText(QStringLiteral("14"));
    for (int ok = 1; ok <= 2; ++ok) {
        click(dlg, "cmdOK");
        QVERIFY(dlg.isVisible());
        QCOMPARE(errors.Boxes().size(), ok);
        QCOMPARE(
            errors.Boxes().last().text,
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. Der Datenträger ist voll, "
                           "oder Sie haben keine Schreibrechte für die Datei „Kalmora72.ini“."));
    }
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + QStringLiteral(".weg"), folder));
    click(dlg, "cmdOK");
    QVERIFY(!dlg.isVisible());
    QCOMPARE(errors.Boxes().size(), 2);
    QCOMPARE(optionOnDisk("NosListFontSize"), QStringLiteral("14"));
    QCOMPARE(errors.Count(), 0);
}

KALMORA_TEST_MAIN(tst_SchoolSettings)
#include "tst_SchoolSettings.moc"
