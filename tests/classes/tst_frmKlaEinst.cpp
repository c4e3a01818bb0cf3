/*
 * Opens a stored class in the dialog that edits its data and checks the fields shown, what OK
 * writes to tbKlas and when OK is refused. init builds a new AppFixture, open stores a class and
 * loads it into the facade, and the dialog gets that class through Init before forms::Exec runs
 * it. The ErrorCatcher's callback acts as the user during Exec; afterwards the tests compare the
 * message boxes, the class object in memory and the rows in the database.
 */
#include "classes/frmKlaEinst.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
template <class T> T* child(QDialog& d, const QString& name)
{
    return d.findChild<T*>(name);
}
QLineEdit* edit(QDialog& d, const QString& name)
{
    return child<QLineEdit>(d, name);
}
void clickOk(QDialog& d)
{
    child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
}
} // namespace

class tst_frmKlaEinst : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void reportNamesAndAreas_data();
    void reportNamesAndAreas();
    void okStoresTheEntries();
    void emptyFirstTitleRefused();
    void otherClassOfTheSameDataRefused();
    void ownOldSchoolYearKept();
    void failedStoringStaysOpen();

private:
    // A stored class, held open in the facade.
    clsKla* open(const QString& bez, int st, int sj, int hj);

    AppFixture* m_app = nullptr;
};

// QtTest calls this before each test function and again for each data row, and cleanup after it
// even when a check failed. Every run thus starts from its own database, and the counts over the
// whole of tbKlas hold.
void tst_frmKlaEinst::init()
{
    m_app = new AppFixture;
}

void tst_frmKlaEinst::cleanup()
{
    delete m_app;
}

clsKla* tst_frmKlaEinst::open(const QString& bez, int st, int sj, int hj)
{
    const int id = StoreKla(m_app->Db(), bez, st, sj, hj, QStringLiteral("Frau Gül"), 1, true);
    // The titles have to be in the row before AddNewFromDB reads it. All classes get the NV
    // titles, whatever their grade, so that a test can see OK empty them.
    m_app->Db().Conn().Execute(
        QStringLiteral("UPDATE tbKlas SET ZgnTitle1 = 'Titel', ZgnTitle2 = 'Zwei', "
                       "ZgnTitleNv1 = 'NV1', ZgnTitleNv2 = 'NV2' WHERE Klassen_ID = ?"),
        {id});
    clsKlas* klas = m_app->ZgnData()->KlasOpen().get();
    klas->AddNewFromDB(id);
    // The pointer is borrowed: it holds as long as KlasOpen keeps the class, at the latest until
    // cleanup deletes the fixture.
    return klas->Item(id).get();
}

void tst_frmKlaEinst::reportNamesAndAreas_data()
{
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("hj");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yearReport");
    QTest::addColumn<bool>("faComb");
    // Name and areas follow from grade and half-year: grades 1 and 2 have Schulbericht and no
    // subject heading, grades 3 and 4 have the heading, and of these rows only grade 4 in the
    // second half-year has the year-report titles.
    QTest::newRow("1, first") << 1 << 1 << "Schulbericht :" << false << false;
    QTest::newRow("2, second") << 2 << 2 << "Schulbericht :" << false << false;
    QTest::newRow("3, first") << 3 << 1 << "Halbjahresinformation :" << false << true;
    QTest::newRow("3, second") << 3 << 2 << "Jahreszeugnis :" << false << true;
    QTest::newRow("4, first") << 4 << 1 << "Halbjahresinformation :" << false << true;
    QTest::newRow("4, second") << 4 << 2 << "Abschlusszeugnis :" << true << true;
}

// What is shown for each kind of report, and what OK stores of the year-report titles and the
// subject heading.
void tst_frmKlaEinst::reportNamesAndAreas()
{
    QFETCH(int, st);
    QFETCH(int, hj);
    QFETCH(QString, name);
    QFETCH(bool, yearReport);
    QFETCH(bool, faComb);
    clsKla* kla = open(QStringLiteral("Kl"), st, 20132014, hj);
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        QCOMPARE(child<QLabel>(d, "lblZgnStndDef")->text(), name);
        QCOMPARE(child<QLabel>(d, "la_Klassenstufe")->text(), QString::number(st));
        QCOMPARE(child<QLabel>(d, "la_Halbjahr")->text(), QStringLiteral("%1. HJ").arg(hj));
        QCOMPARE(child<QWidget>(d, "picDataTitleNv")->isVisible(), yearReport);
        QCOMPARE(edit(d, "txtZgnTitleNv_1")->text(), yearReport ? QStringLiteral("NV1") : QString());
        auto* chk = child<QCheckBox>(d, "chkKlaFasHeader");
        QCOMPARE(chk->isEnabled(), faComb);
        QCOMPARE(chk->isChecked(), faComb);
        QCOMPARE(child<QLabel>(d, "lblPreview")->text(),
                 faComb ? QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:")
                        : QString());
        if (faComb) {
            // The first click takes the combined subjects out of the heading, the second puts them
            // back, so OK stores the box as checked.
            chk->click();
            QCOMPARE(child<QLabel>(d, "lblPreview")->text(),
                     QStringLiteral("Leistungen in den einzelnen Fächern:"));
            chk->click();
        }
        SaveScreenshot(&d, QStringLiteral("frmKlaEinst_%1_%2").arg(st).arg(hj));
        clickOk(d);
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QCOMPARE(errors.Count(), 0);
    QVERIFY(!dlg.IsCanceled());
    // The table holds the one class, so exactly one of the two counts is 1. For grade 3 in the
    // first half-year OK has replaced NV1 and NV2 by empty strings: 0 and 1.
    QCOMPARE(m_app->Db().Count("tbKlas", "ZgnTitleNv1 = 'NV1' AND ZgnTitleNv2 = 'NV2'"), yearReport ? 1 : 0);
    QCOMPARE(m_app->Db().Count("tbKlas", "ZgnTitleNv1 = '' AND ZgnTitleNv2 = ''"), yearReport ? 0 : 1);
    QCOMPARE(m_app->Db().Count("tbKlas", "IsFaCombExistInKlaFas <> 0"), faComb ? 1 : 0);
}

void tst_frmKlaEinst::okStoresTheEntries()
{
    clsKla* kla = open(QStringLiteral("3a"), 3, 20132014, 1);
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // The callback runs for both dialogs. The click on cmdSetDate below opens frmKlaEinstDate
        // inside the running callback, which is entered a second time here; the day clicked closes
        // that dialog, and only then does click() return, so txtDate can be read on the next line.
        if (d.objectName() == QLatin1String("frmKlaEinstDate")) {
            Q_EMIT child<QCalendarWidget>(d, "datZgn")->clicked(QDate(2014, 7, 5));
            return;
        }
        QCOMPARE(edit(d, "txtKlaBez")->text(), QStringLiteral("3a"));
        QCOMPARE(child<QComboBox>(d, "cboSchuljahr")->currentText(), QStringLiteral("2013 / 2014"));
        QVERIFY(child<QRadioButton>(d, "rd_Geschlecht_1")->isChecked());
        edit(d, "txtKlaBez")->setText(QStringLiteral("  3c "));
        edit(d, "txtKlaLehrer")->setText(QStringLiteral("Frau O'Brien"));
        child<QRadioButton>(d, "rd_Geschlecht_2")->setChecked(true);
        child<QPushButton>(d, "cmdSetDate")->click();
        QCOMPARE(edit(d, "txtDate")->text(), QStringLiteral("05.07.2014"));
        edit(d, "txtZgnTitle_1")->setText(QStringLiteral("Halbjahresinformation"));
        clickOk(d);
        // OK cuts the blanks around the designation in the field too, not just in what it stores:
        // '  3c ' becomes '3c'.
        QCOMPARE(edit(d, "txtKlaBez")->text(), QStringLiteral("3c"));
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(kla->KlaBez(), QStringLiteral("3c"));
    QCOMPARE(m_app->Db().Count(
                 "tbKlas", "Klassenbezeichnung = '3c' AND Schuljahr = 20132014 AND Datum = '05.07.2014' AND "
                           "Klassenlehrer = 'Frau O''Brien' AND Klassenlehrer_Geschlecht = 2 AND "
                           "ZgnTitle1 = 'Halbjahresinformation' AND ZgnTitle2 = 'Zwei'"),
             1);
}

void tst_frmKlaEinst::emptyFirstTitleRefused()
{
    clsKla* kla = open(QStringLiteral("3a"), 3, 20132014, 1);
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        edit(d, "txtZgnTitle_1")->clear();
        edit(d, "txtKlaLehrer")->setText(QStringLiteral("Herr Berg"));
        clickOk(d);
        QVERIFY(d.isVisible());
        QCOMPARE(edit(d, "txtKlaLehrer")->text(), QStringLiteral("Herr Berg"));
        // Blanks are a title.
        edit(d, "txtZgnTitle_1")->setText(QStringLiteral("  "));
        clickOk(d);
        QVERIFY(!d.isVisible());
    });
    forms::Exec(dlg);
    // One box for two presses of OK: the title of two blanks passed and was stored untrimmed,
    // unlike the designation.
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes()[0].text,
             QStringLiteral("Die erste Zeile der Zeugnisüberschrift darf nicht leer sein !"));
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Klasse einrichten"));
    QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Exclamation);
    QCOMPARE(m_app->Db().Count("tbKlas", "ZgnTitle1 = '  ' AND Klassenlehrer = 'Herr Berg'"), 1);
}

void tst_frmKlaEinst::otherClassOfTheSameDataRefused()
{
    clsKla* kla = open(QStringLiteral("3a"), 3, 20132014, 1);
    // The other class differs from 3a in case and in school year. Once the school year is set to
    // 2014 / 2015 only the case differs, and that is not enough to tell them apart.
    m_app->Db().AddKla(QStringLiteral("3A"), 3, 20142015, 1);
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        auto* sj = child<QComboBox>(d, "cboSchuljahr");
        sj->setCurrentIndex(sj->findData(20142015));
        edit(d, "txtKlaLehrer")->setText(QStringLiteral("Herr Berg"));
        clickOk(d);
        QVERIFY(d.isVisible());
        QCOMPARE(sj->currentData().toInt(), 20142015);
    });
    forms::Exec(dlg);
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes()[0].text,
        QStringLiteral("Eine Klasse mit den Daten\n\n3.Klasse   -   1. HJ   -   Klasse '3a'   -   Schuljahr "
                       "2014 / 2015\n\nist bereits vorhanden."));
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Klasse einrichten"));
    QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Information);
    QCOMPARE(kla->SJahr(), 20132014);
    // AND binds tighter than OR, so this counts rows with the new teacher, or with the new year
    // and the designation 3a. COLLATE BINARY compares case, which leaves out the stored 3A.
    QCOMPARE(m_app->Db().Count("tbKlas", "Klassenlehrer = 'Herr Berg' OR Schuljahr = 20142015 AND "
                                         "Klassenbezeichnung = '3a' COLLATE BINARY"),
             0);
}

void tst_frmKlaEinst::ownOldSchoolYearKept()
{
    clsKla* kla = open(QStringLiteral("3a"), 3, 19951996, 2);
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // The old school year must be offered, or OK without a change would move the class to
        // another one. The class's own row does not count as a duplicate of itself.
        QCOMPARE(child<QComboBox>(d, "cboSchuljahr")->currentText(), QStringLiteral("1995 / 1996"));
        clickOk(d);
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(m_app->Db().Count("tbKlas", "Schuljahr = 19951996"), 1);
}

void tst_frmKlaEinst::failedStoringStaysOpen()
{
    clsKla* kla = open(QStringLiteral("3a"), 3, 20132014, 1);
    // The trigger makes SQLite abort any update of tbKlas. It is created after open, whose own
    // UPDATE would fail otherwise.
    m_app->Db().Conn().Execute(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON tbKlas "
                                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    frmKlaEinst dlg;
    dlg.Init(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        edit(d, "txtKlaBez")->setText(QStringLiteral("3z"));
        clickOk(d);
        QVERIFY(d.isVisible());
        QCOMPARE(edit(d, "txtKlaBez")->text(), QStringLiteral("3z"));
    });
    forms::Exec(dlg);
    QVERIFY(dlg.IsCanceled());
    QVERIFY(errors.Count() >= 1);
    // The class in memory keeps what is stored.
    QCOMPARE(kla->KlaBez(), QStringLiteral("3a"));
    QCOMPARE(m_app->Db().Count("tbKlas", "Klassenbezeichnung = '3a'"), 1);
}

KALMORA_TEST_MAIN(tst_frmKlaEinst)
#include "tst_frmKlaEinst.moc"
