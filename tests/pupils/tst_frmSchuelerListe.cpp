/*
 * Drives the pupil list dialog through its widgets, found by object name, and compares what it
 * shows with what reaches the table tbSchues. A test stores a class with makeClass, loads it with
 * openSchues and executes the dialog modally, while a driver callback held by an ErrorCatcher acts
 * on the open dialog. Checks inside the driver see the state before closing, checks after it see
 * what closing stored. Many drivers return with the dialog still open and rely on Exec ending all
 * the same. The fixture is new for each test and data row, so counts over the whole table are
 * exact.
 */
#include "model/clsDBZgnData.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/KeyboardRules.h"
#include "platform/forms/ListRows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/frmSchuelerListe.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/ScreenSize.h"
#include "support/Screenshot.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// The screen of the school laptops, taken before the application starts.
const bool onLaptopScreen = UseScreenSize(1366, 768);

// Both the object name and the widget type have to match, or findChild returns null. The callers
// dereference the result at once, so a widget renamed in the dialog must be renamed here too.
template <class T> T* child(QDialog& d, const char* name)
{
    return d.findChild<T*>(QString::fromLatin1(name));
}
QTreeWidget* list(QDialog& d)
{
    return child<QTreeWidget>(d, "lvwSchues");
}
QPushButton* button(QDialog& d, const char* name)
{
    return child<QPushButton>(d, name);
}
// Reads the texts in the order shown. Column 0 holds the pupil's number, 1 the surname, 2 the
// first name and 3 the sex, as "m." or "w.".
QStringList column(QDialog& d, int c)
{
    QStringList texts;
    for (int i = 0; i < list(d)->topLevelItemCount(); ++i)
        texts << list(d)->topLevelItem(i)->text(c);
    return texts;
}
// Collects the numbers of column 0, not row positions. The two drift apart after a deletion: with
// 2 and 3 gone, the second row bears the number 4.
QStringList marked(QDialog& d)
{
    QStringList nr;
    for (int i = 0; i < list(d)->topLevelItemCount(); ++i)
        if (list(d)->topLevelItem(i)->isSelected())
            nr << list(d)->topLevelItem(i)->text(0);
    return nr;
}
// setText replaces the whole content without key events or a change of focus, and a maxLength
// still cuts the text. Tests about typing itself send keys with QTest instead.
void type(QDialog& d, const char* field, const QString& text)
{
    child<QLineEdit>(d, field)->setText(text);
}
// Fills just the two names, so the other fields go into the new pupil as they stand;
// denominationField relies on this. click() does nothing on a disabled button, so no pupil is
// added while another one is being edited.
void add(QDialog& d, const QString& name, const QString& vorname)
{
    type(d, "txtName", name);
    type(d, "txtVorname", vorname);
    button(d, "cmdAdd")->click();
}

} // namespace

class tst_frmSchuelerListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyClass();
    void threePupilsByKeyboard();
    void preselectedPupil();
    // QtTest calls the slot without the suffix once for each row that its _data partner creates.
    // The two names have to stay in step.
    void addedPupilsStoredOnceOnClose_data();
    void addedPupilsStoredOnceOnClose();
    void numbersAreNeverReused();
    void deleteMarkedRows_data();
    void deleteMarkedRows();
    void deleteQuestionOpenWhenTheSessionEnds();
    void failedCommitKeepsEverythingPending();
    void acceptWritesIntoTheEditedPupil();
    void doubleClickPressesChange();
    void incompleteDataRefused_data();
    void incompleteDataRefused();
    void storedValuesLongerThanTheFieldsSurvive();
    void denominationField();
    void enterMovesTheFocus();
    void rowsHoldTheDotsOfCapitals_data();
    void rowsHoldTheDotsOfCapitals();
    void longNameShowsItsStart();

private:
    // A class with pupils of the given surnames, stored in that order.
    int makeClass(const QStringList& names);
    // The caller owns the collection and must keep it alive longer than the dialog, which gets a
    // plain pointer to it.
    std::unique_ptr<clsSchues> openSchues(int kla);
    // Runs the dialog on the class's pupils with the driver.
    void run(clsSchues& schues, const std::function<void(QDialog&)>& driver, const QString& selKey = {});

    // The program's facade and a database of its own; the dialog stores through the program's
    // connection, as in the program.
    AppFixture* m_app = nullptr;
    // Points into m_app and is not deleted on its own; valid from init to cleanup.
    DbFixture* m_db = nullptr;
    // Database keys of the pupils in the order given to makeClass, counted from 0: m_ids[2]
    // belongs to the pupil with number 3. Pupils stored by calling AddSchue directly are not in
    // it.
    QStringList m_ids;
};

// Runs before each test and before each data row, so no pupils are left from the previous one. The
// two installers are therefore called many times in one process.
void tst_frmSchuelerListe::init()
{
    // Enter moves on and presses the focused button, and rows hold their font, as in the program,
    // which installs the rules.
    forms::InstallKeyboardRules();
    forms::InstallListRows();
    m_app = new AppFixture;
    m_db = &m_app->Db();
    m_ids.clear();
}

// By now the test function has returned, so its dialog and its collection, both locals, are
// destroyed before the fixture they work on.
void tst_frmSchuelerListe::cleanup()
{
    delete m_app;
}

int tst_frmSchuelerListe::makeClass(const QStringList& names)
{
    const int kla = m_db->AddKla(QStringLiteral("3a"), 3, 20132014, 2);
    // Each pupil gets the first name "Anna", and the false makes it one listed as "w." with
    // optGeschl_1 checked. Tests compare with both, so a change here reaches them.
    for (const QString& n : names)
        m_ids << m_db->AddSchue(kla, n, QStringLiteral("Anna"), false);
    return kla;
}

std::unique_ptr<clsSchues> tst_frmSchuelerListe::openSchues(int kla)
{
    auto schues = std::make_unique<clsSchues>();
    schues->Init(m_app->ZgnData()->ZgnDB(), 2, kla, 1);
    // Reads the rows that exist at this moment, so anything a test puts into the table directly
    // has to be there before openSchues is called.
    schues->OpenFromDB();
    return schues;
}

// The dialog lives only inside this call. Tests that need it after its closing, or that close it
// more than once, build it themselves. Without a driver the caller must already have an
// ErrorCatcher with a driver in place, as nothing else here would work the dialog.
void tst_frmSchuelerListe::run(clsSchues& schues, const std::function<void(QDialog&)>& driver,
                               const QString& selKey)
{
    frmSchuelerListe dlg;
    // The key is set before Init, so that Init already knows which pupil to mark.
    if (!selKey.isEmpty())
        dlg.setSelSchuelerKey(selKey);
    dlg.Init(QStringLiteral("3a"), &schues, 9000);
    if (!driver) {
        // The test's own ErrorCatcher drives the dialog.
        forms::Exec(dlg);
        return;
    }
    // A failed QCOMPARE in a driver returns from the lambda only. The checks after the dialog
    // still run, so their failures may just follow from the first one.
    ErrorCatcher errors(nullptr, driver);
    forms::Exec(dlg);
    // This too returns from run alone: the test is marked as failed, but its caller goes on.
    QCOMPARE(errors.Places(), QStringList());
}

void tst_frmSchuelerListe::emptyClass()
{
    const int kla = makeClass({});
    auto schues = openSchues(kla);
    run(*schues, [](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Schülerliste   -   Klasse  3a"));
        QCOMPARE(list(d)->topLevelItemCount(), 0);
        // Without a row there is nothing to delete or change, and without a change in progress
        // nothing to accept or discard. Adding is all that is left.
        QVERIFY(!button(d, "cmdDelete")->isEnabled());
        QVERIFY(!button(d, "cmdEdit")->isEnabled());
        QVERIFY(button(d, "cmdAdd")->isEnabled());
        QVERIFY(!button(d, "cmdAccept")->isEnabled());
        QVERIFY(!button(d, "cmdCancel")->isEnabled());
        QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("txtName"));
        // 0.9 of the screen's width and of the main window's height (9000 twips), at least the
        // designed size.
        QCOMPARE(d.width(), forms::TwipsToPixelsX(std::max(0.9 * forms::ScreenWidthTwips(), 7980.0)));
        // 0.9 of 9000 is 8100. The lower bound of the width, 7980 twips, takes effect only on a
        // screen narrower than about 8867 twips.
        QCOMPARE(d.height(), forms::TwipsToPixelsY(8100));
    });
}

void tst_frmSchuelerListe::preselectedPupil()
{
    const int kla = makeClass({"Adler", "Berg", "Carl", "Dorn"});
    auto schues = openSchues(kla);
    run(
        *schues,
        [](QDialog& d) {
            // The key passed below is m_ids[2], counted from 0, which is the third pupil, "Carl",
            // with the number 3.
            QCOMPARE(marked(d), QStringList{"3"});
            QCOMPARE(list(d)->currentItem()->text(1), QStringLiteral("Carl"));
            SaveScreenshot(&d, QStringLiteral("frmSchuelerListe"));
            QCOMPARE(CutHeadings(d), QStringList());
        },
        m_ids[2]);
    // A second dialog on the same collection but without a key marks nothing, so the choice does
    // not stick to the collection.
    run(*schues, [](QDialog& d) { QVERIFY(marked(d).isEmpty()); });
}

void tst_frmSchuelerListe::addedPupilsStoredOnceOnClose_data()
{
    // The ways out of the dialog: its button, the Escape key, the window frame and a direct
    // reject. Each of them has to store the pending pupils.
    QTest::addColumn<QString>("how");
    QTest::newRow("Schließen") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("frame") << "frame";
    QTest::newRow("rejected") << "reject";
}

void tst_frmSchuelerListe::addedPupilsStoredOnceOnClose()
{
    QFETCH(QString, how);
    const int kla = makeClass({});
    auto schues = openSchues(kla);
    const QStringList names{"Özdemir", "O'Brien", "Gül", "Łukasz"};
    // Built here instead of in run, because the dialog is needed once more after Exec for the
    // second closing.
    frmSchuelerListe dlg;
    dlg.Init(QStringLiteral("3a"), schues.get(), 9000);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        for (const QString& n : names)
            add(d, n, n == "Gül" ? QStringLiteral("Ayşe") : QStringLiteral("Tom"));
        // Additions wait for the closing.
        QCOMPARE(m_db->Count("tbSchues"), 0);
        // Added pupils are appended in the order of entry; they are not sorted into the list while
        // it is open.
        QCOMPARE(column(d, 1), names);
        QCOMPARE(column(d, 0), (QStringList{"1", "2", "3", "4"}));
        if (how == "close")
            button(d, "cmdClose")->click();
        else if (how == "escape")
            QTest::keyClick(child<QLineEdit>(d, "txtName"), Qt::Key_Escape);
        else if (how == "frame")
            d.close();
        else
            d.reject();
        QVERIFY(!d.isVisible());
    });
    forms::Exec(dlg);
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(m_db->Count("tbSchues", "KlaID = ?", {kla}), 4);
    // COLLATE BINARY compares exactly, whatever collation the column has. A name is found only if
    // its Ö, ü, Ł or apostrophe was stored unchanged, and the count of 1 excludes a double insert.
    for (const QString& n : names)
        QCOMPARE(m_db->Count("tbSchues", "Name = ? COLLATE BINARY", {n}), 1);
    QCOMPARE(m_db->Count("tbSchues", "Vorname = ? COLLATE BINARY", {QStringLiteral("Ayşe")}), 1);

    // Closed once: a later change in memory is not stored by a second closing.
    schues->Item(1)->setName(QStringLiteral("Später"));
    dlg.reject();
    QCOMPARE(m_db->Count("tbSchues", "Name = 'Später'"), 0);

    // Opened again, the class lists its pupils in German order.
    auto again = openSchues(kla);
    run(*again, [](QDialog& d) {
        // Ł sorts with L and Ö with O. By plain character codes the order would be Gül, O'Brien,
        // Özdemir, Łukasz, so this also shows that the list does not keep the order of entry once
        // it is loaded again.
        QCOMPARE(column(d, 1), (QStringList{"Gül", "Łukasz", "O'Brien", "Özdemir"}));
    });
}

void tst_frmSchuelerListe::numbersAreNeverReused()
{
    const int kla = makeClass({"Adler", "Berg", "Carl", "Dorn", "Eck"});
    auto schues = openSchues(kla);
    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                        [&](QDialog& d) {
                            QCOMPARE(column(d, 0), (QStringList{"1", "2", "3", "4", "5"}));
                            add(d, "Fink", "Tom");
                            add(d, "Gans", "Tom");
                            QCOMPARE(column(d, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
                            // Index 1 is the second row, "Berg". setCurrentItem without flags also
                            // selects the row, and the deletion works on the marked rows.
                            list(d)->setCurrentItem(list(d)->topLevelItem(1));
                            button(d, "cmdDelete")->click();
                            // The deletion reaches the database at once, with the additions.
                            QCOMPARE(m_db->Count("tbSchues"), 6);
                            // Five stored pupils plus "Fink" and "Gans" minus "Berg" give the 6
                            // above: the deletion stored the waiting additions along with it.
                            QCOMPARE(m_db->Count("tbSchues", "Name = 'Berg'"), 0);
                            QCOMPARE(column(d, 0), (QStringList{"1", "3", "4", "5", "6", "7"}));
                            add(d, "Hahn", "Tom");
                            // A number derived from the count would be 6 + 1 = 7 and clash with
                            // "Gans". The next number has to follow the highest one given so far,
                            // so "Hahn" gets 8.
                            QCOMPARE(column(d, 0).last(), QStringLiteral("8"));
                            QCOMPARE(column(d, 1).last(), QStringLiteral("Hahn"));
                        });
    run(*schues, nullptr);
    // The question about deleting was answered and does not count as an error; such boxes are
    // found in Boxes().
    QCOMPARE(errors.Count(), 0);
    // "Hahn" was still waiting when the driver returned, and the closing stored it as the seventh
    // row.
    QCOMPARE(m_db->Count("tbSchues"), 7);
}

void tst_frmSchuelerListe::deleteMarkedRows_data()
{
    QTest::addColumn<QList<int>>("marks"); // 1-based rows marked, the last one current
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("markedAfter");
    const QStringList all{"1", "2", "3", "4", "5", "6"};
    // The mark goes to the row that takes the place of the current one. Row 3 was current, and of
    // the remaining 1, 4, 5, 6 the third is "5".
    QTest::newRow("rows 2 and 3, 3 current")
        << QList<int>{2, 3} << true << QStringList{"1", "4", "5", "6"} << "5";
    // Row 6 was current but only four rows remain, so the mark falls back to the last one, "4".
    QTest::newRow("the last two, last current")
        << QList<int>{5, 6} << true << QStringList{"1", "2", "3", "4"} << "4";
    // The empty last value is not used, since the mark is compared only after a "Ja".
    QTest::newRow("answer Nein") << QList<int>{2, 3} << false << all << "";
}

void tst_frmSchuelerListe::deleteMarkedRows()
{
    QFETCH(QList<int>, marks);
    QFETCH(bool, yes);
    QFETCH(QStringList, remaining);
    QFETCH(QString, markedAfter);
    const int kla = makeClass({"Adler", "Berg", "Carl", "Dorn", "Eck", "Fink"});
    auto schues = openSchues(kla);
    ErrorCatcher errors(
        [&](const forms::MsgBoxRequest&) { return yes ? forms::Answer::Yes : forms::Answer::No; },
        [&](QDialog& d) {
            // Select without Clear adds each row to those already marked and makes it current, so
            // the last entry of marks ends up as the current row.
            for (int r : marks)
                list(d)->setCurrentItem(list(d)->topLevelItem(r - 1), 0,
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            button(d, "cmdDelete")->click();
            QCOMPARE(column(d, 0), remaining);
            // Counted while the dialog is open: the deletion does not wait for the closing as
            // additions do.
            QCOMPARE(m_db->Count("tbSchues"), int(remaining.size()));
            if (yes)
                QCOMPARE(marked(d), QStringList{markedAfter});
        });
    run(*schues, nullptr);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes()[0].text,
        QStringLiteral("Wollen Sie die markierten Schüler und alle damit verbundenen Zeugnisdaten wirklich "
                       "löschen ?"));
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Schüler löschen"));
    // The default is the first button, so Enter alone confirms the deletion.
    QCOMPARE(errors.Boxes()[0].defaultButton, 1);
    QCOMPARE(schues->Count(), int(remaining.size()));
}

// The session ends while she is asked whether to delete the marked pupils: nobody said „Ja“, so
// none is deleted, in the list or in the database, though „Ja“ is the box's default button.
void tst_frmSchuelerListe::deleteQuestionOpenWhenTheSessionEnds()
{
    const int kla = makeClass({"Adler", "Berg", "Carl"});
    auto schues = openSchues(kla);
    SessionEnds end;
    ErrorCatcher errors([&](const forms::MsgBoxRequest& r) { return end.WhileAsking(r); },
                        [&](QDialog& d) {
                            // With all three pupils marked, a wrongly accepted question would
                            // empty the class, which the counts below would show.
                            list(d)->selectAll();
                            button(d, "cmdDelete")->click();
                        });
    run(*schues, nullptr);
    // The counts of 3 would also hold if the click had asked nothing. This and the single box make
    // sure that the session really ended during the question.
    QVERIFY(end.Began());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(m_db->Count("tbSchues"), 3);
    QCOMPARE(schues->Count(), 3);
    QCOMPARE(errors.Places(), QStringList());
}

// A store whose commit fails (a full disk, a locked database) forgets nothing: the deleted pupil
// stays a pending deletion, the added one stays unstored, and the dialog stays open until a later
// store went through.
void tst_frmSchuelerListe::failedCommitKeepsEverythingPending()
{
    const int kla = makeClass({"Adler", "Berg", "Carl"});
    auto schues = openSchues(kla);
    // A deferred foreign key is only checked by the commit, so the commit is what fails.
    ado::Connection& conn = m_db->Conn();
    // The table nowhere stays empty, so no value in trap can ever satisfy the reference.
    conn.Execute(QStringLiteral("CREATE TABLE nowhere(id INTEGER PRIMARY KEY)"));
    conn.Execute(
        QStringLiteral("CREATE TABLE trap(id INTEGER REFERENCES nowhere(id) DEFERRABLE INITIALLY DEFERRED)"));
    // Each pupil deleted puts a 1 into trap. The DELETE itself succeeds, and the broken reference
    // is noticed at the commit. Additions alone do not fire the trigger, hence the test needs a
    // deletion. The connection must enforce foreign keys for this to work.
    conn.Execute(QStringLiteral(
        "CREATE TRIGGER failing AFTER DELETE ON tbSchues BEGIN INSERT INTO trap VALUES (1); END"));
    // Marks how far the driver got rather than counting errors. A failed check would leave the
    // lambda early, and the final comparison with 2 would reveal it.
    int failures = 0;
    ErrorCatcher errors(
        [](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
        [&](QDialog& d) {
            // Added first, so that the store caused by the deletion carries an insert and a delete
            // that have to be undone together.
            add(d, QStringLiteral("Neu"), QStringLiteral("Nina"));
            list(d)->setCurrentItem(list(d)->topLevelItem(1), 0,
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            button(d, "cmdDelete")->click();
            // The list no longer shows "Berg" although the database still has the row: the pending
            // deletion lives in memory only.
            QCOMPARE(column(d, 1), (QStringList{"Adler", "Carl", "Neu"}));
            QCOMPARE(m_db->Count("tbSchues", "KlaID = ?", {kla}), 3); // nothing of it reached the disk
            failures = 1;
            d.reject();
            QVERIFY(d.isVisible()); // the close store failed as well: the list stays
            failures = 2;
            // With the trigger gone the commit can succeed. The second reject must repeat both the
            // delete and the insert, as neither took effect before.
            conn.Execute(QStringLiteral("DROP TRIGGER failing"));
            d.reject();
            QVERIFY(!d.isVisible());
        });
    frmSchuelerListe dlg;
    dlg.Init(QStringLiteral("3a"), schues.get(), 9000);
    forms::Exec(dlg);
    QCOMPARE(failures, 2);
    QCOMPARE(errors.Count(), 2); // one report for each failed store
    QCOMPARE(m_db->Count("tbSchues", "Name = 'Berg'"), 0);
    QCOMPARE(m_db->Count("tbSchues", "Name = 'Neu'"), 1);
    // "Adler", "Carl" and "Neu". The count equals the one before the store, which is why the two
    // checks above ask for the names.
    QCOMPARE(m_db->Count("tbSchues", "KlaID = ?", {kla}), 3);
}

void tst_frmSchuelerListe::acceptWritesIntoTheEditedPupil()
{
    const int kla = makeClass({"Adler", "Berg", "Carl"});
    auto schues = openSchues(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // Index 0 is "Adler", the pupil whose key is m_ids[0].
        list(d)->setCurrentItem(list(d)->topLevelItem(0));
        button(d, "cmdEdit")->click();
        QCOMPARE(child<QLineEdit>(d, "txtName")->text(), QStringLiteral("Adler"));
        QVERIFY(child<QRadioButton>(d, "optGeschl_1")->isChecked());
        QVERIFY(!button(d, "cmdAdd")->isEnabled() && !button(d, "cmdEdit")->isEnabled());
        type(d, "txtName", QStringLiteral("Adler-Özdemir"));
        child<QRadioButton>(d, "optGeschl_0")->setChecked(true);
        // Another row clicked before "Übernehmen".
        list(d)->setCurrentItem(list(d)->topLevelItem(2));
        button(d, "cmdAccept")->click();
        // The change went into the pupil taken up with cmdEdit, not into the row current at the
        // time of accepting. The dialog has to remember the edited pupil apart from the selection.
        QCOMPARE(column(d, 1), (QStringList{"Adler-Özdemir", "Berg", "Carl"}));
        QCOMPARE(column(d, 3), (QStringList{"m.", "w.", "w."}));
        QVERIFY(button(d, "cmdAdd")->isEnabled() && button(d, "cmdEdit")->isEnabled());
        QCOMPARE(child<QLineEdit>(d, "txtName")->text(), QString());

        // "Verwerfen" leaves the pupil as it was; closing mid-change too.
        button(d, "cmdEdit")->click();
        type(d, "txtName", QStringLiteral("Verworfen"));
        button(d, "cmdCancel")->click();
        button(d, "cmdEdit")->click();
        // The driver ends here on purpose, with a change begun and not accepted, so the closing
        // has to drop "Offen".
        type(d, "txtName", QStringLiteral("Offen"));
    });
    run(*schues, nullptr);
    QCOMPARE(errors.Count(), 0);
    // Looks for the key as well as the name, so the existing row must have been updated rather
    // than replaced. The sex went from 0 to another value together with the "m." in the list.
    QCOMPARE(m_db->Count("tbSchues", "SchueID = ? AND Name = 'Adler-Özdemir' AND Geschl <> 0", {m_ids[0]}),
             1);
    QCOMPARE(m_db->Count("tbSchues", "Name IN ('Carl', 'Berg')"), 2);
    QCOMPARE(m_db->Count("tbSchues", "Name IN ('Verworfen', 'Offen')"), 0);
}

void tst_frmSchuelerListe::doubleClickPressesChange()
{
    const int kla = makeClass({"Adler", "Berg"});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        const auto dblClick = [&](int row) {
            // visualItemRect answers in coordinates of the viewport, so the mouse events have to
            // go to the viewport and not to the tree itself.
            const QRect r = list(d)->visualItemRect(list(d)->topLevelItem(row));
            QTest::mousePress(list(d)->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list(d)->viewport(), Qt::LeftButton, {}, r.center());
        };
        dblClick(1);
        // Keeps trying while events are processed, since the fields need not be filled before
        // mouseDClick returns.
        QTRY_COMPARE(child<QLineEdit>(d, "txtName")->text(), QStringLiteral("Berg"));
        QVERIFY(button(d, "cmdAccept")->isEnabled());
        // While editing a double click on another row changes nothing.
        dblClick(0);
        // Nothing is expected to happen, so there is no state to wait for. The pause lets a
        // delayed reaction show up before the comparison, which would otherwise pass too early.
        QTest::qWait(50);
        QCOMPARE(child<QLineEdit>(d, "txtName")->text(), QStringLiteral("Berg"));
    });
}

void tst_frmSchuelerListe::incompleteDataRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no surname") << ""
                                << "Anna" << false;
    QTest::newRow("no first name") << "Berg"
                                   << "" << false;
    // Only an empty text is refused. Three blanks are stored as three blanks, without trimming.
    QTest::newRow("blanks count as filled") << "   "
                                            << "A" << true;
}

void tst_frmSchuelerListe::incompleteDataRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(bool, accepted);
    const int kla = makeClass({"Adler"});
    auto schues = openSchues(kla);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // The same input goes through both paths, first as a new pupil and then as a change to
        // "Adler", who is still row 0 since additions are appended.
        add(d, name, vorname);
        QCOMPARE(list(d)->topLevelItemCount(), accepted ? 2 : 1);
        list(d)->setCurrentItem(list(d)->topLevelItem(0));
        button(d, "cmdEdit")->click();
        type(d, "txtName", name);
        type(d, "txtVorname", vorname);
        button(d, "cmdAccept")->click();
        // Refused: still editing.
        QCOMPARE(button(d, "cmdAccept")->isEnabled(), !accepted);
    });
    run(*schues, nullptr);
    if (accepted) {
        QVERIFY(errors.Boxes().isEmpty());
        // Two rows match: the added pupil and the former "Adler".
        QCOMPARE(m_db->Count("tbSchues", "Name = ? AND Vorname = ?", {name, vorname}), 2);
        return;
    }
    // One box from adding and one from accepting, in this order; the text and icon are checked on
    // the first, the title on both.
    QCOMPARE(errors.Boxes().size(), 2);
    QCOMPARE(errors.Boxes()[0].text, QStringLiteral("Daten unvollständig."));
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Schüler hinzufügen"));
    QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Exclamation);
    QCOMPARE(errors.Boxes()[1].title, QStringLiteral("Änderungen übernehmen"));
    QCOMPARE(m_db->Count("tbSchues"), 1);
    // The refused change was still open when the dialog closed, and "Adler" kept its stored
    // values.
    QCOMPARE(m_db->Count("tbSchues", "Name = 'Adler' AND Vorname = 'Anna'"), 1);
}

void tst_frmSchuelerListe::storedValuesLongerThanTheFieldsSurvive()
{
    const int kla = makeClass({});
    // 45 characters against the 40 that the name field allows. The denomination has 11, one more
    // than the 10 that can be typed into its field, as denominationField shows.
    const QString longName = QString(45, QLatin1Char('N'));
    const QString longOrt = QString(60, QLatin1Char('O'));
    const QString longKonf = QStringLiteral("evangelisch");
    const QString id = m_db->AddSchue(kla, longName, QStringLiteral("Anna"), false, longKonf);
    // Done before openSchues, so that the collection loads the long birthplace.
    m_db->Conn().Execute(QStringLiteral("UPDATE tbSchues SET GebOrt1 = ? WHERE SchueID = ?"), {longOrt, id});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        list(d)->setCurrentItem(list(d)->topLevelItem(0));
        button(d, "cmdEdit")->click();
        // Accepted without any typing, so whatever differs afterwards was changed by the way
        // through the fields.
        button(d, "cmdAccept")->click();
        // Typing is held to the limits again afterwards.
        QCOMPARE(child<QLineEdit>(d, "txtName")->maxLength(), 40);
    });
    // A field limited to 40 characters would cut the 45 on setText, and accepting would store the
    // shorter name. The row is found only if all three values came back whole.
    QCOMPARE(m_db->Count("tbSchues", "Name = ? AND GebOrt1 = ? AND Konf = ?", {longName, longOrt, longKonf}),
             1);
}

void tst_frmSchuelerListe::denominationField()
{
    const int kla = makeClass({});
    auto schues = openSchues(kla);
    int beeps = 0;
    // Counts beeps for as long as the object lives, so it has to be created before the dialog
    // runs.
    forms::ScopedBeepListener beep([&] { ++beeps; });
    run(*schues, [&](QDialog& d) {
        auto* konf = child<QComboBox>(d, "cboKonf");
        QCOMPARE(konf->count(), 6);
        QCOMPARE(konf->itemText(1), QStringLiteral("rk."));
        QLineEdit* edit = konf->lineEdit();
        edit->setFocus();
        // A typed "r" is not completed to "rk.".
        QTest::keyClicks(edit, QStringLiteral("r"));
        QCOMPARE(konf->currentText(), QStringLiteral("r"));
        QTest::keyClicks(edit, QStringLiteral("omisch-ka"));
        // "r" and "omisch-ka" make 10 characters, which fills the field; up to here nothing was
        // refused.
        QCOMPARE(konf->currentText(), QStringLiteral("romisch-ka"));
        QCOMPARE(beeps, 0);
        QTest::keyClicks(edit, QStringLiteral("th"));
        QCOMPARE(konf->currentText(), QStringLiteral("romisch-ka"));
        // The "t" and the "h" are each refused with a beep of their own, and the text stays as it
        // was.
        QCOMPARE(beeps, 2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(konf->currentText(), QStringLiteral("romisch-k"));
        // Backspace left 9 characters, so this "t" fits again and gives "romisch-kt", a full field
        // of 10.
        QTest::keyClicks(edit, QStringLiteral("t"));
        // With part of the text selected, typing replaces it.
        edit->setSelection(0, 7);
        // The selection covers "romisch", the first 7 characters. Although the field is full, the
        // selected text counts as free room, so "X" is taken without a beep and "-kt" remains.
        QTest::keyClicks(edit, QStringLiteral("X"));
        QCOMPARE(konf->currentText(), QStringLiteral("X-kt"));
        QCOMPARE(beeps, 2);
        // Stored as typed, list entries untouched.
        add(d, QStringLiteral("Berg"), QStringLiteral("Tom"));
        // An editable combo box can add typed text to its own entries; the count of 6 shows that
        // this one does not.
        QCOMPARE(konf->count(), 6);
        QCOMPARE(konf->currentText(), QString());
    });
    QCOMPARE(m_db->Count("tbSchues", "Konf = 'X-kt'"), 1);
}

// Three pupils by keyboard alone: Name, Tab, Vorname, Tab on to "Hinzufügen", Enter; the focus is
// back in the name field for the next one.
void tst_frmSchuelerListe::threePupilsByKeyboard()
{
    const int kla = makeClass({});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        d.activateWindow();
        QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("txtName"));
        const QStringList names{"Adler", "Berg", "Cramer"};
        const QStringList vornamen{"Anna", "Ben", "Clara"};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("txtName"));
            QTest::keyClicks(d.focusWidget(), names[i]);
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(d.focusWidget(), vornamen[i]);
            // The limit of 12 keeps a broken tab order from looping for ever; the comparison after
            // the loop then reports it.
            for (int tabs = 0; tabs < 12 && d.focusWidget()->objectName() != QLatin1String("cmdAdd"); ++tabs)
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("cmdAdd"));
            // Return presses the focused button because init installed the keyboard rules. The
            // next round begins by checking that the focus went back to the name field.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QCOMPARE(list(d)->topLevelItemCount(), i + 1);
        }
        QCOMPARE(column(d, 1), names);
        QCOMPARE(column(d, 2), vornamen);
        SaveScreenshot(&d, QStringLiteral("frmSchuelerListe_keyboard"));
    });
    QCOMPARE(m_db->Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {kla}), 3);
}

void tst_frmSchuelerListe::enterMovesTheFocus()
{
    const int kla = makeClass({"Adler"});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        d.activateWindow();
        // The chain passes through one radio button only, the checked one, so the choice is fixed
        // here to know which name to expect.
        child<QRadioButton>(d, "optGeschl_1")->setChecked(true);
        const QStringList chain{"txtName",     "txtVorname", "optGeschl_1", "cboKonf",
                                "txtGebDatum", "txtGebOrt1", "txtGebOrt2",  "cmdAdd"};
        child<QLineEdit>(d, "txtName")->setFocus();
        // Eight names give seven steps. Each round sends Return to the widget that has the focus
        // now and expects the next name.
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QWidget* from = d.focusWidget();
            QTest::keyClick(from, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QWidget* now = d.focusWidget();
            // In an editable combo box the focus can sit in its inner line edit. The parent is
            // then the combo box, whose object name is the one in the chain.
            const QString name = qobject_cast<QComboBox*>(now->parentWidget())
                                     ? now->parentWidget()->objectName()
                                     : now->objectName();
            QCOMPARE(name, chain[i + 1]);
        }
        // Enter on the focused "Hinzufügen" presses it: the fields were empty, so it is refused.
        int refused = 0;
        {
            // Limited to this block, so it answers just the box caused by the next key. Later
            // boxes go to the ErrorCatcher of run again.
            forms::ScopedAnswerer answers([&](const forms::MsgBoxRequest&) {
                ++refused;
                return forms::Answer::OK;
            });
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(refused, 1);
        QCOMPARE(list(d)->topLevelItemCount(), 1);
        QVERIFY(d.isVisible());
        // While editing the chain ends at "Übernehmen".
        list(d)->setCurrentItem(list(d)->topLevelItem(0));
        button(d, "cmdEdit")->click();
        child<QLineEdit>(d, "txtGebOrt2")->setFocus();
        // Key_Enter is the key of the number pad, while the steps above use Key_Return. Both have
        // to move the focus.
        QTest::keyClick(d.focusWidget(), Qt::Key_Enter);
        QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("cmdAccept"));
        // Accepting would have ended the change and disabled the button. Still enabled, it shows
        // that this Enter moved the focus without pressing.
        QVERIFY(button(d, "cmdAccept")->isEnabled());
    });
}

// On a laptop's screen, in the program's fonts, a row holds the dots of the capitals „Ö“, „Ä“ and „Ü“:
// it is at least as tall as the font's line, and in the picture of the list the dots lie inside the
// row, with a blank line above them, and above the capital of a name without them.
void tst_frmSchuelerListe::rowsHoldTheDotsOfCapitals_data()
{
    QTest::addColumn<QString>("family"); // empty: the application's font
    QTest::addColumn<int>("points");     // 0: the font's own size
    QTest::newRow("application font") << QString() << 0;
    QTest::newRow("DejaVu Sans 8 pt") << QStringLiteral("DejaVu Sans") << 8;
    QTest::newRow("DejaVu Sans 10 pt") << QStringLiteral("DejaVu Sans") << 10;
    QTest::newRow("Arial 9 pt") << QStringLiteral("Arial") << 9;
    QTest::newRow("Arial 12 pt") << QStringLiteral("Arial") << 12;
}

void tst_frmSchuelerListe::rowsHoldTheDotsOfCapitals()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QVERIFY(onLaptopScreen);
    // Each name with dots has a partner beginning with the same letter without them: Ö and O, Ä
    // and A, Ü and U.
    const int kla = makeClass({"Özdemir", "Ärger", "Übel", "Ozdemir", "Arnold", "Ulm"});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        QCOMPARE(d.screen()->size(), QSize(1366, 768));
        QTreeWidget* rows = list(d);
        QFont font = rows->font();
        if (!family.isEmpty())
            font.setFamily(family);
        if (points > 0)
            font.setPointSize(points);
        rows->setFont(font);
        // No row chosen or current: a row's picture is its text alone.
        rows->clearSelection();
        rows->setCurrentItem(nullptr);
        SaveScreenshot(
            &d,
            QStringLiteral("frmSchuelerListe_umlauts_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        // Taken from the viewport, so the row rectangles and column positions below can index the
        // picture directly. This presumes one picture pixel for each widget pixel.
        const QImage shot = rows->viewport()->grab().toImage();
        // Ink is found by its distance in gray from this background, which works for dark text on
        // light and for the reverse.
        const int base = qGray(rows->palette().color(QPalette::Base).rgb());
        const int left = rows->header()->sectionViewportPosition(1);
        const int width = rows->header()->sectionSize(1);
        // The first line of ink of a name in its row, counted from the row's top edge; -1 for none.
        const auto inkTop = [&](const char* name) {
            const QRect row =
                rows->visualItemRect(rows->findItems(QString::fromUtf8(name), Qt::MatchExactly, 1).value(0));
            // Searches only the surname column, from the top line down. A difference of up to 64
            // gray levels does not count, so faint smoothing at the edge of a letter is not taken
            // for ink.
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = left; x < left + width; ++x)
                    if (qAbs(qGray(shot.pixel(x, y)) - base) > 64)
                        return y - row.top();
            return -1;
        };
        const int line = QFontMetrics(font).height();
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            QVERIFY(rows->visualItemRect(rows->topLevelItem(i)).height() >= line);
        // The plain partner shows where the body of the capital begins in the same font. The dots
        // have to begin above that line.
        for (const auto& [dotted, plain] :
             {std::pair{"Özdemir", "Ozdemir"}, {"Ärger", "Arnold"}, {"Übel", "Ulm"}}) {
            const int dots = inkTop(dotted);
            const int capital = inkTop(plain);
            // With dots at 2 and the capital at 5 the check passes. 0 means that ink touches the
            // row's top edge, and -1 that none was found. Equal values mean that the dots were cut
            // off.
            QVERIFY2(dots > 0 && dots < capital, qPrintable(QStringLiteral("%1: dots at %2, capital at %3")
                                                                .arg(QString::fromUtf8(dotted))
                                                                .arg(dots)
                                                                .arg(capital)));
        }
    });
}

// A name longer than its field shows its start when the pupil is taken into the fields.
void tst_frmSchuelerListe::longNameShowsItsStart()
{
    // Longer than the field is wide (a stored name may be longer than typing allows).
    const QString name = QStringLiteral("Müller-Lüdenscheidt-Zimmermann-Hohenstein-Wittelsbach-Oberndorf");
    const int kla = makeClass({name});
    auto schues = openSchues(kla);
    run(*schues, [&](QDialog& d) {
        list(d)->setCurrentItem(list(d)->topLevelItem(0));
        button(d, "cmdEdit")->click();
        auto* field = child<QLineEdit>(d, "txtName");
        // All 63 characters arrive in the field, although typing is limited to 40.
        QCOMPARE(field->text(), name);
        // Makes sure that the name really does not fit. In a wider field the start would be
        // visible wherever the cursor stood.
        QVERIFY(field->fontMetrics().horizontalAdvance(name) > field->width());
        // A line edit scrolls to keep its cursor in view, and setText leaves the cursor at the
        // end. Position 0 is what brings the start of the name into sight.
        QCOMPARE(field->cursorPosition(), 0);
        SaveScreenshot(&d, QStringLiteral("frmSchuelerListe_long_name"));
        button(d, "cmdAccept")->click();
    });
}

// The class with Q_OBJECT is defined in this source, so its moc output has to be included after
// it.
KALMORA_TEST_MAIN(tst_frmSchuelerListe)
#include "tst_frmSchuelerListe.moc"
