/*
 * Drives the dialog that searches stored reports and the window that compares one of them with the
 * open report, by clicking their child widgets against a fixture database. Nearly every test
 * builds the application fixture first, stores classes and pupils, opens one class through the
 * application's list of open classes, and only then calls Init and show. That shared list is state
 * under test too: the comparison has to leave it as it found it. Expected results are whole lists
 * of rows or strings of digits, so a failure shows everything that differs at once. The last test
 * needs nothing but a text field.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "mainwindow/dlg_ZgnSearch.h"
#include "mainwindow/frmZgnData.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/common/ZgnForm.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "textbank/mod_MainTexte.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The open report as the comparison parts see it: its class and the shown pupil's names.
class StubForm : public ZgnForm {
public:
    // Hands out a bare pointer; the stub's own shared pointer keeps the class alive, so the stub
    // must outlive every window that was given it.
    clsKla* Kla() const override { return kla.get(); }
    // Null while no class is set, so a stub without a class can be asked too.
    clsSchues* Schues() const override { return kla ? kla->Schues().get() : nullptr; }
    void PrintZgn(PrintEngine&, qint32, qint32, bool, bool, std::optional<qint32>) override {}
    QString SchueName() const override { return name; }
    QString SchueVorname() const override { return vorname; }

    std::shared_ptr<clsKla> kla;
    QString name;
    QString vorname;
};

// Reads a stored class into the application's open classes and returns it from there. The class
// stays in that list afterwards, which matters to tests that count it. It goes through gobjApp, so
// the application fixture has to exist first.
std::shared_ptr<clsKla> Open(int klaID)
{
    clsKlas& klas = *mod_Main::gobjApp->ZgnData()->KlasOpen();
    klas.AddNewFromDB(klaID);
    return klas.Item(klaID);
}

// Uses the item's own column count, not the tree's: a trailing column that was never filled is
// missing here instead of appearing as an empty cell.
QStringList Line(const QTreeWidgetItem* item)
{
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c)
        cells << item->text(c);
    return cells;
}

// Keeps the order of the view, so comparing the result checks the sorting as well as the contents.
QList<QStringList> Lines(const QTreeWidget* list)
{
    QList<QStringList> lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines << Line(list->topLevelItem(i));
    return lines;
}

// Ends the whole test program when the child is missing, so callers can use the result unchecked.
// QVERIFY would not do here: it leaves with a plain return, which a function with a return value
// cannot have.
template <typename T> T* Child(QWidget* w, const QString& name)
{
    T* child = w->findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

// Several school years of classes: the open class is 3a of 2014/15, second half-year.
struct Years {
    // Stores nine pupils in six classes; searchByCriteriaIgnoresCase expects exactly that number,
    // and searchFindsByOption the rows of each name. A pupil added here changes those
    // expectations.
    explicit Years(AppFixture& app)
    {
        DbFixture& db = app.Db();
        // The school year is one number made of both years: 20142015 appears in the lists as "2014
        // / 2015".
        openID = StoreKla(db, QStringLiteral("3a"), 3, 20142015, 2);
        db.AddSchue(openID, QStringLiteral("Özdemir"), QStringLiteral("Ayla"), false);
        db.AddSchue(openID, QStringLiteral("O'Brien"), QStringLiteral("Sean"));
        // The pupil without names, whose entry searchFindsByOption looks for in the choice of
        // pupils.
        db.AddSchue(openID, QString(), QString());
        // Last year's level 2, both half-years: what option 1 must find.
        lastHj1 = StoreKla(db, QStringLiteral("2b"), 2, 20132014, 1);
        db.AddSchue(lastHj1, QStringLiteral("Özdemir"), QStringLiteral("Ayla"), false);
        db.AddSchue(lastHj1, QStringLiteral("O'Brien"), QStringLiteral("Sean"));
        lastHj2 = StoreKla(db, QStringLiteral("2b"), 2, 20132014, 2);
        db.AddSchue(lastHj2, QStringLiteral("Özdemir"), QStringLiteral("Ayla"), false);
        // Neither last year's level 1 nor level 2 of another year.
        db.AddSchue(StoreKla(db, QStringLiteral("1c"), 1, 20132014, 2), QStringLiteral("Özdemir"),
                    QStringLiteral("Ayla"), false);
        db.AddSchue(StoreKla(db, QStringLiteral("2a"), 2, 20122013, 2), QStringLiteral("Özdemir"),
                    QStringLiteral("Ayla"), false);
        // This year's first half-year.
        db.AddSchue(StoreKla(db, QStringLiteral("3a"), 3, 20142015, 1), QStringLiteral("Özdemir"),
                    QStringLiteral("Ayla"), false);
        // Only this class is opened. The others exist in the database alone, so a search has to
        // find them there.
        form.kla = Open(openID);
    }
    int openID = 0;
    int lastHj1 = 0;
    int lastHj2 = 0;
    StubForm form;
};

// The result's first four columns are as wide as the view's own fitting to contents makes them.
void VerifyColumnsFit(QTreeWidget* list)
{
    // The width is read before the fitting, which overwrites it. A failing comparison leaves only
    // this helper: the calling test is marked as failed but runs on.
    for (int c = 0; c < 4; ++c) {
        const int width = list->columnWidth(c);
        list->resizeColumnToContents(c);
        QCOMPARE(width, list->columnWidth(c));
    }
}

// The option has to be clicked first, because Start is disabled until one is chosen and a click on
// a disabled button does nothing. For the same reason the option must be available for the pupil
// given to Init. Options 3 and 4 need input between the two clicks when a pupil or criteria are to
// be chosen.
void Search(dlg_ZgnSearch& dlg, int option)
{
    Child<QRadioButton>(&dlg, QStringLiteral("optSearch_%1").arg(option))->click();
    Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->click();
}

} // namespace

// Qt Test runs each test once for every row that the slot of the same name with _data adds. No
// state is kept in the class, so each test sets up what it needs.
class tst_ZgnDataCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchOptionStates_data();
    void searchOptionStates();
    void searchFindsByOption_data();
    void searchFindsByOption();
    void searchByCriteriaIgnoresCase();
    void searchWithoutRowsTellsSo();
    void failedSearchOffersTheStart();
    void chosenRowIsHandedBack();
    void comparisonTabsByFormKind_data();
    void comparisonTabsByFormKind();
    void comparisonShowsTextsAndGrades();
    void comparisonLetsReadClassGo();
    void comparisonHandsSelectedText();
    void insertedTextMovesCaretAsFieldCounts();
};

// The digit at position i of the last column tells whether option i can be chosen: "01111" means
// that only option 0 is disabled.
void tst_ZgnDataCommands::searchOptionStates_data()
{
    QTest::addColumn<int>("klaSt");
    QTest::addColumn<int>("hj");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<bool>("pupils");
    QTest::addColumn<QString>("enabled"); // options 0-4
    QTest::newRow("level 3, hj 2") << 3 << 2 << "Özdemir"
                                   << "Ayla" << true << "11111";
    // In the first half-year there is no earlier one of the same school year for option 0 to find.
    QTest::newRow("level 2, hj 1") << 2 << 1 << "Özdemir"
                                   << "Ayla" << true << "01111";
    // Level 1 has no level below it, so option 1 is off; option 0 is off here too, although this
    // is the second half-year.
    QTest::newRow("level 1, hj 2") << 1 << 2 << "Özdemir"
                                   << "Ayla" << true << "00111";
    QTest::newRow("nameless pupil") << 3 << 2 << ""
                                    << "" << true << "00011";
    // Blanks count as no name, and one missing name is enough to shut options 0 to 2, which look
    // for the pupil by both.
    QTest::newRow("blank first name") << 3 << 2 << "Özdemir"
                                      << "  " << true << "00011";
    // With nobody to pick from the class, option 3 goes as well and only the search by criteria is
    // left.
    QTest::newRow("no pupils") << 3 << 2 << ""
                               << "" << false << "00001";
}

void tst_ZgnDataCommands::searchOptionStates()
{
    QFETCH(int, klaSt);
    QFETCH(int, hj);
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(bool, pupils);
    QFETCH(QString, enabled);
    AppFixture app;
    ErrorCatcher errors;
    const int id = StoreKla(app.Db(), QStringLiteral("x"), klaSt, 20142015, hj);
    // The stored pupil is the same whatever names the row holds: option 3 depends on the class
    // having pupils, options 0 to 2 on the names given to Init.
    if (pupils)
        app.Db().AddSchue(id, QStringLiteral("Özdemir"), QStringLiteral("Ayla"), false);
    // Declared before the dialog, which gets only the bare pointer, so the class is destroyed
    // after it.
    const auto kla = Open(id);
    dlg_ZgnSearch dlg;
    dlg.Init(kla.get(), name, vorname);
    dlg.show();
    QVERIFY2(errors.Count() == 0, qPrintable((errors.Places() + errors.Descriptions()).join(" | ")));
    QString states;
    for (int i = 0; i < 5; ++i)
        states += Child<QRadioButton>(&dlg, QStringLiteral("optSearch_%1").arg(i))->isEnabled() ? '1' : '0';
    QCOMPARE(states, enabled);
    // No option is chosen at the start, so there is nothing to search for yet.
    QVERIFY(!Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->isEnabled());
    QCOMPARE(Child<QLabel>(&dlg, QStringLiteral("lblMsg"))->text(),
             QStringLiteral("Suchoption auswählen  --->  Suche starten"));
    QCOMPARE(errors.Places(), QStringList());
}

void tst_ZgnDataCommands::searchFindsByOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QStringList>("lines"); // each "Schuljahr|Hj.|Klasse|Name|Vorname"
    QTest::newRow("first half-year") << 0 << "Özdemir"
                                     << "Ayla" << QStringList{"2014 / 2015|1|3a|Özdemir|Ayla"};
    // The open class is level 3 of 2014/15, so this looks for level 2 of 2013/14 in both
    // half-years. Class 1c of that year and 2a of the year before hold the same pupil and must
    // stay out.
    QTest::newRow("last school year, one level lower")
        << 1 << "Özdemir"
        << "Ayla" << QStringList{"2013 / 2014|1|2b|Özdemir|Ayla", "2013 / 2014|2|2b|Özdemir|Ayla"};
    // An apostrophe would end a quoted SQL text early. This pupil is stored in 2b for the first
    // half-year only, hence a single row.
    QTest::newRow("apostrophe") << 1 << "O'Brien"
                                << "Sean" << QStringList{"2013 / 2014|1|2b|O'Brien|Sean"};
    // Within a year the half-year ranks before the class: 2b of the first half-year stands above
    // 1c of the second, and there 1c stands above 2b. The open class itself is listed too.
    QTest::newRow("everywhere, in year order")
        << 2 << "Özdemir"
        << "Ayla" << QStringList{"2012 / 2013|2|2a|Özdemir|Ayla", "2013 / 2014|1|2b|Özdemir|Ayla",
                                 "2013 / 2014|2|1c|Özdemir|Ayla", "2013 / 2014|2|2b|Özdemir|Ayla",
                                 "2014 / 2015|1|3a|Özdemir|Ayla", "2014 / 2015|2|3a|Özdemir|Ayla"};
    QTest::newRow("pupil of the class") << 3 << "Özdemir"
                                        << "Ayla" << QStringList{"2014 / 2015|2|3a|Özdemir|Ayla"};
}

void tst_ZgnDataCommands::searchFindsByOption()
{
    QFETCH(int, option);
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(QStringList, lines);
    AppFixture app;
    Years years(app);
    dlg_ZgnSearch dlg;
    dlg.Init(years.form.Kla(), name, vorname);
    dlg.show();
    if (option == 3) {
        // The class's pupils, the nameless one written as such; the search takes the chosen one.
        Child<QRadioButton>(&dlg, QStringLiteral("optSearch_3"))->click();
        auto* schues = Child<QComboBox>(&dlg, QStringLiteral("cboKlaSchues"));
        QCOMPARE(schues->currentIndex(), 0);
        QVERIFY(schues->findText(QStringLiteral("(Kein Name),  (Kein Vorname)")) >= 0);
        // Two blanks follow the comma in these entries. With a different spelling findText returns
        // -1, and setting that index would leave no pupil chosen.
        schues->setCurrentIndex(schues->findText(QStringLiteral("Özdemir,  Ayla")));
        Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->click();
    } else {
        Search(dlg, option);
    }
    auto* list = Child<QTreeWidget>(&dlg, QStringLiteral("lvwResult"));
    QList<QStringList> expected;
    for (const QString& line : lines)
        expected << line.split(QLatin1Char('|'));
    QCOMPARE(Lines(list), expected);
    VerifyColumnsFit(list);
    // The stack is looked up by its type alone, as a null name matches any. The cast gives both
    // sides of the comparison the same pointer type.
    QCOMPARE(Child<QStackedWidget>(&dlg, QString())->currentWidget(), static_cast<QWidget*>(list));
    QVERIFY(Child<QPushButton>(&dlg, QStringLiteral("cmdShowZgn"))->isEnabled());
    // The first row is selected without a click; chosenRowIsHandedBack relies on this.
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    if (option == 2)
        SaveScreenshot(&dlg, QStringLiteral("dlg_ZgnSearch"));
    QCOMPARE(CutHeadings(dlg), QStringList());
}

void tst_ZgnDataCommands::searchByCriteriaIgnoresCase()
{
    AppFixture app;
    Years years(app);
    dlg_ZgnSearch dlg;
    dlg.Init(years.form.Kla(), QString(), QString());
    dlg.show();
    Child<QRadioButton>(&dlg, QStringLiteral("optSearch_4"))->click();
    Child<QComboBox>(&dlg, QStringLiteral("cboCritHJ"))->setCurrentIndex(2);
    Child<QComboBox>(&dlg, QStringLiteral("cboCritKlSt"))->setCurrentIndex(2);
    // The lower-case umlaut lies outside ASCII, so the comparison has to fold more than plain
    // letters. A match that respected case would find no row at all, since the pupil is stored as
    // "Özdemir".
    Child<QLineEdit>(&dlg, QStringLiteral("txtCritName"))->setText(QStringLiteral("özdemir"));
    Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->click();
    QCOMPARE(Lines(Child<QTreeWidget>(&dlg, QStringLiteral("lvwResult"))),
             (QList<QStringList>{{"2012 / 2013", "2", "2a", "Özdemir", "Ayla"},
                                 {"2013 / 2014", "2", "2b", "Özdemir", "Ayla"}}));
    // Every criterion "( Alle )" lists every stored pupil.
    Child<QRadioButton>(&dlg, QStringLiteral("optSearch_4"))->click();
    // Choosing option 4 again empties the criteria. The full count below would not come out if the
    // half-year or level set above still applied.
    QVERIFY(Child<QLineEdit>(&dlg, QStringLiteral("txtCritName"))->text().isEmpty());
    Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->click();
    // Three pupils of the open class, two and one of 2b, and one each in 1c, 2a and 3a of the
    // first half-year: 3 + 2 + 1 + 1 + 1 + 1 = 9, the nameless one included.
    QCOMPARE(Child<QTreeWidget>(&dlg, QStringLiteral("lvwResult"))->topLevelItemCount(), 9);
    VerifyColumnsFit(Child<QTreeWidget>(&dlg, QStringLiteral("lvwResult")));
}

void tst_ZgnDataCommands::searchWithoutRowsTellsSo()
{
    AppFixture app;
    Years years(app);
    dlg_ZgnSearch dlg;
    dlg.Init(years.form.Kla(), QStringLiteral("Neu"), QStringLiteral("Nina"));
    dlg.show();
    // Option 2 looks through all years and classes, so an empty result means the name is stored
    // nowhere.
    Search(dlg, 2);
    QCOMPARE(Child<QLabel>(&dlg, QStringLiteral("lblMsg"))->text(),
             QStringLiteral("Keine Zeugnisse gefunden."));
    QVERIFY(Child<QLabel>(&dlg, QStringLiteral("lblMsg"))->isVisible());
    QVERIFY(!Child<QPushButton>(&dlg, QStringLiteral("cmdShowZgn"))->isEnabled());
    QVERIFY(Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->isEnabled());
    QVERIFY(!dlg.DoShowZgnData());
}

void tst_ZgnDataCommands::failedSearchOffersTheStart()
{
    AppFixture app;
    Years years(app);
    dlg_ZgnSearch dlg;
    dlg.Init(years.form.Kla(), QStringLiteral("Özdemir"), QStringLiteral("Ayla"));
    dlg.show();
    // The stored reports cannot be read: told, and the dialog is back at its start.
    app.Db().Conn().Execute(QStringLiteral("ALTER TABLE tbSchues RENAME TO tbSchuesWeg"));
    // The table is renamed only after the dialog is shown, and errors are caught from here on, so
    // what is counted belongs to the search and not to the set-up.
    ErrorCatcher errors;
    Search(dlg, 2);
    QVERIFY(errors.Count() > 0);
    QCOMPARE(Child<QLabel>(&dlg, QStringLiteral("lblMsg"))->text(),
             QStringLiteral("Suchoption auswählen  --->  Suche starten"));
    QVERIFY(!Child<QPushButton>(&dlg, QStringLiteral("cmdShowZgn"))->isEnabled());
    // Unlike in a freshly opened dialog, Start can be used at once, so the search can be tried
    // again.
    QVERIFY(Child<QPushButton>(&dlg, QStringLiteral("cmdStart"))->isEnabled());
}

void tst_ZgnDataCommands::chosenRowIsHandedBack()
{
    AppFixture app;
    Years years(app);
    dlg_ZgnSearch dlg;
    dlg.Init(years.form.Kla(), QStringLiteral("O'Brien"), QStringLiteral("Sean"));
    dlg.show();
    // Finds one row, the first half-year of 2b, which is already selected when the button is
    // clicked.
    Search(dlg, 1);
    Child<QPushButton>(&dlg, QStringLiteral("cmdShowZgn"))->click();
    QVERIFY(dlg.DoShowZgnData());
    QCOMPARE(dlg.SelKlaID(), years.lastHj1);
    // The dialog hands back only IDs, so the class is read again to see whose ID it is.
    const auto schues = Open(years.lastHj1)->Schues();
    QStringList names;
    // The pupils are counted from 1, not from 0.
    for (qint32 i = 1; i <= schues->Count(); ++i)
        if (schues->Item(i)->SchueID() == dlg.SelSchueID())
            names << schues->Item(i)->Name();
    // Comparing the list of all matches also fails when no pupil, or more than one, has the ID.
    QCOMPARE(names, QStringList{QStringLiteral("O'Brien")});
}

namespace {

// A pupil of another class than the open one, with a stored report.
struct Compared {
    // Opens only the class of the stub form. The class to compare with is merely stored, so the
    // window has to read it itself, which comparisonLetsReadClassGo depends on.
    Compared(AppFixture& app, int klaSt, int hj)
    {
        DbFixture& db = app.Db();
        form.kla = Open(StoreKla(db, QStringLiteral("1a"), 2, 20142015, 2));
        form.name = QStringLiteral("Özdemir");
        form.vorname = QStringLiteral("Ayla");
        klaID = StoreKla(db, QStringLiteral("2b"), klaSt, 20132014, hj);
        schueID = db.AddSchue(klaID, QStringLiteral("Özdemir"), QStringLiteral("Ayla"), false);
        // Picks the kind of report from level and half-year: levels 1 and 2 give 1 in either
        // half-year, level 3 gives 2 in the second half-year and 3 in the first.
        db.AddZgn(schueID, klaSt <= 2 ? 1 : hj == 2 ? 2 : 3, QString());
    }
    StubForm form;
    int klaID = 0;
    QString schueID;
};

// Writes the index of each visible tab as a digit, so "46" means tabs 4 and 6. Hidden tabs keep
// their place and their index. The result is unambiguous only while there are at most ten tabs.
QString VisibleTabs(QTabWidget* tabs)
{
    QString shown;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            shown += QString::number(i);
    return shown;
}

} // namespace

void tst_ZgnDataCommands::comparisonTabsByFormKind_data()
{
    QTest::addColumn<int>("klaSt");
    QTest::addColumn<int>("hj");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<int>("current");
    QTest::newRow("level 2, hj 1") << 2 << 1 << "01256" << 0;
    // At level 2 the second half-year adds tab 4 to those of the first.
    QTest::newRow("level 2, hj 2") << 2 << 2 << "012456" << 0;
    QTest::newRow("level 3, hj 1") << 3 << 1 << "46" << 4;
    // Tab 3 is the first one visible here, yet the window is expected to open on tab 4.
    QTest::newRow("level 3, hj 2") << 3 << 2 << "346" << 4;
}

void tst_ZgnDataCommands::comparisonTabsByFormKind()
{
    QFETCH(int, klaSt);
    QFETCH(int, hj);
    QFETCH(QString, tabs);
    QFETCH(int, current);
    AppFixture app;
    ErrorCatcher errors;
    // Has to be declared before the window, which keeps working with a pointer to its form.
    Compared c(app, klaSt, hj);
    frmZgnData wnd;
    wnd.Init(&c.form, c.klaID, c.schueID);
    wnd.show();
    QVERIFY2(errors.Count() == 0, qPrintable((errors.Places() + errors.Descriptions()).join(" | ")));
    QCOMPARE(VisibleTabs(wnd.tabData()), tabs);
    QCOMPARE(wnd.tabData()->currentIndex(), current);
    // Marking all is for text tabs only.
    QCOMPARE(wnd.Button(3)->isEnabled(), current != frmZgnData::TabFaNos);
}

void tst_ZgnDataCommands::comparisonShowsTextsAndGrades()
{
    AppFixture app;
    ErrorCatcher errors;
    Compared c(app, 2, 2);
    // The last value of a run ends the paragraph: the first two runs join into one line and the
    // third starts a new one. The soft hyphen in "arbei-tet" must vanish from the shown text,
    // while the braces and the letter outside Latin-1 must come through unchanged.
    const QString verh = StoredText::Write({{QStringLiteral("Er arbei\u00AD"), true, false},
                                            {QStringLiteral("tet gut."), true, true},
                                            {QStringLiteral("Łukasz {lacht}."), true, false}});
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ? WHERE SchueID = ?"),
                            {verh, c.schueID});
    // Grades are stored in hundredths: 250 lies between two grades and is shown as "2 - 3", 300 as
    // a plain "3".
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbZgn12Data SET NoDe = 250, NoMa = 300 WHERE SchueID = ?"),
                            {c.schueID});
    // A class that prints grades without tendency.
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Notenbezeichnungsart = 0 WHERE Klassen_ID = ?"),
                            {c.klaID});
    frmZgnData wnd;
    wnd.Init(&c.form, c.klaID, c.schueID);
    wnd.show();
    QCOMPARE(Child<QPlainTextEdit>(&wnd, QStringLiteral("txtVerh"))->toPlainText(),
             QStringLiteral("Er arbeitet gut.\nŁukasz {lacht}."));
    QStringList head;
    for (const char* name : {"lblSJahr", "lblHJahr", "lblKlasse", "lblName", "lblVorname"})
        head << Child<QLabel>(&wnd, QString::fromLatin1(name))->text();
    // The blank at the end of each text except the half-year's belongs to what the labels hold.
    QCOMPARE(head, (QStringList{"2013 / 2014 ", "2.", "2b ", "Özdemir ", "Ayla "}));
    // Grades always with their tendency.
    QCOMPARE(Lines(Child<QTreeWidget>(&wnd, QStringLiteral("lvwFaNos"))),
             (QList<QStringList>{{"Deutsch", "2 - 3"}, {"Mathematik", "3"}}));
    QCOMPARE(errors.Count(), 0);
    SaveScreenshot(&wnd, QStringLiteral("frmZgnData"));
    // The grades' headings whole at the width the window opens with.
    Child<QTabWidget>(&wnd, QStringLiteral("tabData"))
        ->setCurrentWidget(Child<QTreeWidget>(&wnd, QStringLiteral("lvwFaNos")));
    QCOMPARE(CutHeadings(wnd), QStringList());
    SaveScreenshot(&wnd, QStringLiteral("frmZgnData_grades"));
}

void tst_ZgnDataCommands::comparisonLetsReadClassGo()
{
    AppFixture app;
    Compared c(app, 2, 2);
    clsKlas& klas = *mod_Main::gobjApp->ZgnData()->KlasOpen();
    {
        frmZgnData wnd;
        wnd.Init(&c.form, c.klaID, c.schueID);
        wnd.show();
        // Checked while the window is still open: the class read for the comparison has left the
        // list by then, not only when the window closes.
        QCOMPARE(klas.Count(), 1);
        // The count alone could not tell which of the two classes stayed.
        QVERIFY(klas.IsHeld(c.form.kla->KlaID()));
    }
    // A report that cannot be read: told, and the class read for it leaves again.
    ErrorCatcher errors;
    frmZgnData wnd;
    // A letter in this column makes the reading of the class fail, so Init takes its error path.
    app.Db().Conn().Execute(
        QStringLiteral("UPDATE tbKlas SET Klassenlehrer_Geschlecht = 'x' WHERE Klassen_ID = ?"), {c.klaID});
    wnd.Init(&c.form, c.klaID, c.schueID);
    wnd.show();
    QVERIFY(errors.Count() > 0);
    QCOMPARE(klas.Count(), 1);
    QVERIFY(klas.IsHeld(c.form.kla->KlaID()));
}

void tst_ZgnDataCommands::comparisonHandsSelectedText()
{
    AppFixture app;
    Compared c(app, 2, 1);
    app.Db().Conn().Execute(
        QStringLiteral("UPDATE tbZgn12Texte SET Hinw = ? WHERE SchueID = ?"),
        {StoredText::Write({{QStringLiteral("Eins."), true, true}, {QStringLiteral("Zwei."), true, false}}),
         c.schueID});
    frmZgnData wnd;
    wnd.Init(&c.form, c.klaID, c.schueID);
    wnd.show();
    QSignalSpy spy(&wnd, &frmZgnData::TextInsertClick);
    // Nothing marked: told, nothing handed over.
    ErrorCatcher errors;
    // Enabled by force, because triggering a disabled action does nothing and the handler's own
    // check for an empty selection would not be reached.
    wnd.Button(4)->setEnabled(true);
    wnd.Button(4)->trigger();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().title, QStringLiteral("Text einfügen"));
    wnd.tabData()->setCurrentIndex(frmZgnData::TabHinw);
    // The change of tab sets the button anew from the selection there, which undoes the forced
    // enabling above.
    QVERIFY(!wnd.Button(4)->isEnabled());
    // Marks the whole text, which enables the button for handing it over.
    wnd.Button(3)->trigger();
    QVERIFY(wnd.Button(4)->isEnabled());
    wnd.Button(4)->trigger();
    QCOMPARE(spy.count(), 1);
    // Lines are separated by a carriage return and line feed in the handed text, the form that
    // InsertTextAtCaret is given in the test below.
    QCOMPARE(spy.first().first().toString(), QStringLiteral("Eins.\r\nZwei."));
    // The selection decides the button as it changes.
    auto* hinw = Child<QPlainTextEdit>(&wnd, QStringLiteral("txtHinw"));
    // The field returns a copy of its cursor, so clearing the selection takes effect only once the
    // cursor is set back.
    QTextCursor cursor = hinw->textCursor();
    cursor.clearSelection();
    hinw->setTextCursor(cursor);
    QVERIFY(!wnd.Button(4)->isEnabled());
}

void tst_ZgnDataCommands::insertedTextMovesCaretAsFieldCounts()
{
    RichTextField field;
    field.setText(QStringLiteral("Gut."));
    field.SetCaretOffset(3, 4);
    mod_Main::InsertTextAtCaret(field, QStringLiteral("Eins.\r\nZwei."));
    // The insertion puts a blank between the old text and the new, and the full stop of "Gut."
    // survives.
    QCOMPARE(field.Text(), QStringLiteral("Gut. Eins.\r\nZwei."));
    // The text holds two characters for a line break, but the caret counts one: 4 for "Gut.", 1
    // for the blank, 5 for "Eins.", 1 for the break and 5 for "Zwei." make 16, where the length of
    // the text would give 17.
    QCOMPARE(field.GetCaretOffset(), qint32(QStringLiteral("Gut. Eins.\nZwei.").size()));
}

KALMORA_TEST_MAIN(tst_ZgnDataCommands)
#include "tst_ZgnDataCommands.moc"
