/*
 * Plays the end of a session against five dialogs of the text bank while each is open. A data row
 * names the window, what is typed and what should be found afterwards. The dialog runs through
 * forms::Exec, and the ErrorCatcher callback types into it and has SessionEnds close it from
 * inside that run. Only after Exec returns are the rows in the bank and the kept texts, headings
 * and titles compared. Each row works on a bank of its own, filled before the application is
 * opened on it.
 */
#include "support/ErrorCatcher.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/WordingDialogProbe.h"
#include "textbank/frmTextAdd.h"
#include "textbank/frmTextEdit.h"
#include "textbank/frmTexteMan.h"
#include "textbank/frmTexteManKrit.h"
#include "textbank/frmTexteManTextAdd.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBTextData.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace WordingDialogProbe;

namespace {

// The rows are built before init() has run for them, when m_fleiss is not yet set, so the
// conditions look the criterion up by name in the database.
const QString Fleiss = QStringLiteral("(SELECT KritID FROM tbKrits1 WHERE Krit = 'Fleiß')");

} // namespace

// The end of the program (a logout, a signal to end) comes while she types in a window of the text
// bank, and the program ends as it ends then: the window is asked before it is closed. What its Ok
// would store is in the bank afterwards, and what Ok refuses comes back for the file of what she
// typed, with its label and where it was to go; a proposal cut out of the bank and not pasted again
// comes back too. Nobody is asked, and the close asks nothing more.
class TestTextWindowsAtEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    // The IDs AddKrit returned for the current row's bank; init() sets them anew each time.
    int m_fleiss = 0;
    int m_ordnung = 0;

private Q_SLOTS:
    void init()
    {
        // Rows add, change and cut entries, so each needs a new bank.
        m_fx = std::make_unique<TextAppFixture>();
        m_fleiss = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Fleiß"));
        m_ordnung = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Ordnung"));
        // Holds the name that the row typing "ÜBUNG" collides with; the two differ only in case,
        // the umlaut included.
        m_fx->Bank().AddKrit(1, 1, QStringLiteral("Übung"));
        // Text 345 with grade 2 is the one the edit dialog opens as 20345 and the manager cuts.
        m_fx->Bank().AddText(1, m_fleiss, 2, QStringLiteral("£ malt."), QStringLiteral("£ malt gern."), 345);
        m_fx->Open();
    }
    // Assigning in init() would build the new fixture before destroying the old one; resetting
    // here keeps two from existing at once.
    void cleanup() { m_fx.reset(); }

    void theEndStoresOrKeepsWhatSheTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed"); // the boy's and the girl's wording, or the name
        // Where the bank holds what she typed (table, condition): count rows afterwards.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("heading");
        // "<Tim> " and 254 letters make 260 characters. With the name stored as £ there are still
        // 2 + 254 = 256, one more than the 255 that the test of the delivered bank allows.
        const QString long260 = QStringLiteral("<Tim> ") + QString(254, QLatin1Char('a'));

        QTest::newRow("Textvorschlag hinzufügen im Zeugnis, beide Wortlaute")
            << "frmTextAdd" << QStringList{"<Tim> liest gern.", "<Tina> liest gern."} << "tbTexte1"
            << "KritID = " + Fleiss +
                   " AND TextNote = 2 AND TextM = '£ liest gern.' AND TextW = '£ liest gern.'"
            << 1 << QStringList() << QStringList();
        // With the girl's wording empty nothing may be stored, and only the wording that was typed
        // comes back, without a line for the empty one.
        QTest::newRow("Textvorschlag hinzufügen im Zeugnis, ein Wortlaut")
            << "frmTextAdd" << QStringList{"<Tim> liest gern.", ""} << "tbTexte1"
            << "TextM = '£ liest gern.'" << 0 << QStringList{"Männlich: <Tim> liest gern."}
            << QStringList{"Textbereich: Verhalten", "Kriterium: Fleiß", "Note: 2"};
        QTest::newRow("Textvorschlag hinzufügen im Manager, beide Wortlaute")
            << "frmTexteManTextAdd" << QStringList{"<Tim> rechnet.", "<Tina> rechnet."} << "tbTexte1"
            << "KritID = " + Fleiss + " AND TextNote = 3 AND TextM = '£ rechnet.' AND TextW = '£ rechnet.'"
            << 1 << QStringList() << QStringList();
        // The condition looks for the girl's wording, which is short enough by itself: a proposal
        // is stored whole or not at all, and both wordings come back.
        QTest::newRow("Textvorschlag hinzufügen im Manager, ein Wortlaut zu lang")
            << "frmTexteManTextAdd" << QStringList{long260, "<Tina> rechnet."} << "tbTexte1"
            << "TextW = '£ rechnet.'" << 0 << QStringList{"Männlich: " + long260, "Weiblich: <Tina> rechnet."}
            << QStringList{"Textart: Beurteilungstexte für < Klassenstufe 1 >", "Textbereich: Verhalten",
                           "Kriterium: Fleiß", "Note: 3"};
        QTest::newRow("Textvorschlag ändern")
            << "frmTextEdit" << QStringList{"<Tim> malt.", "<Tina> malt bunt."} << "tbTexte1"
            << "TextID = 345 AND TextM = '£ malt.' AND TextW = '£ malt bunt.'" << 1 << QStringList()
            << QStringList();
        // The digit after the window's name is the type handed to Init: 0 adds a criterion, 1
        // changes one.
        QTest::newRow("Textkriterium hinzufügen")
            << "frmTexteManKrit 0" << QStringList{"Ausdauer"} << "tbKrits1"
            << "Krit = 'Ausdauer' AND TextBereich = 1" << 1 << QStringList() << QStringList();
        // NOT EXISTS tells a rename from an addition: the count is 1 only if "Sorgfalt" is there
        // and "Ordnung" is gone.
        QTest::newRow("Textkriterium ändern")
            << "frmTexteManKrit 1" << QStringList{"Sorgfalt"} << "tbKrits1"
            << "Krit = 'Sorgfalt' AND NOT EXISTS (SELECT 1 FROM tbKrits1 WHERE Krit = 'Ordnung')" << 1
            << QStringList() << QStringList();
        // The one row counted here is the criterion under its old name, so the refused rename has
        // changed nothing.
        QTest::newRow("Textkriterium ändern, Name schon vergeben")
            << "frmTexteManKrit 1" << QStringList{"ÜBUNG"} << "tbKrits1"
            << "Krit = 'Ordnung'" << 1 << QStringList{"Kriterium: ÜBUNG"}
            << QStringList{"Textart: Beurteilungstexte für < Klassenstufe 1 >", "Textbereich: Verhalten",
                           "Bisher: Ordnung"};
        // Nothing is typed here. The count of 0 shows that the cut took the proposal out of the
        // table, so the kept text is the only place left that holds it.
        QTest::newRow("Textvorschläge-Manager, ausgeschnitten")
            << "frmTexteMan" << QStringList() << "tbTexte1"
            << "TextM = '£ malt.'" << 0 << QStringList{"Männlich: <Tim> malt.", "Weiblich: <Tina> malt gern."}
            << QStringList{"Ausgeschnitten und nicht wieder eingefügt, aus:",
                           "Beurteilungstexte für < Klassenstufe 1 >", "Bereich < Verhalten >",
                           "Kriterium < Fleiß >", "Note 2"};
    }
    void theEndStoresOrKeepsWhatSheTyped()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(int, count);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, heading);
        SessionEnds end;
        bool closed = false;
        // value() gives an empty string past the end of the list, so a row with fewer wordings
        // leaves the box empty.
        const auto typeWordings = [&](QDialog& d) {
            Box(d, "txtTextM")->setPlainText(typed.value(0));
            Box(d, "txtTextW")->setPlainText(typed.value(1));
        };
        // Runs while the dialog is open in forms::Exec. A QVERIFY that fails in here leaves only
        // this callback, and the test function goes on to its own checks.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            if (window.startsWith(QLatin1String("frmTexteManKrit")))
                d.findChild<QLineEdit*>(QStringLiteral("txtKrit"))->setText(typed.value(0));
            else if (window == QLatin1String("frmTexteMan")) {
                // The manager is matched by its full name because two other windows begin with the
                // same letters; the cast holds because this name builds a frmTexteMan below.
                auto& man = static_cast<frmTexteMan&>(d);
                man.FindNode(QStringLiteral("#1"))->setExpanded(true);
                // The node's key is made of kind, area, criterion ID and grade, here kind 1, area
                // 1, "Fleiß" and grade 2.
                d.findChild<QTreeWidget*>(QStringLiteral("tvwGroups"))
                    ->setCurrentItem(man.FindNode(QStringLiteral("#1.1.%1.2").arg(m_fleiss)));
                auto* grid = d.findChild<QTableWidget*>(QStringLiteral("grdData"));
                grid->setCurrentCell(0, grid->columnCount() - 1);
                // Marks the first row across all its columns, so that the cut has a whole proposal
                // to take.
                grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, grid->columnCount() - 1), true);
                Button(d, "cmdCut")->click();
            } else
                typeWordings(d);
            // The close comes from within the dialog's own run, as at a real end of the session,
            // and the window must be gone as soon as the call returns.
            closed = end.CloseInnermost();
            QVERIFY(!d.isVisible());
        });
        std::unique_ptr<QDialog> dialog;
        if (window == QLatin1String("frmTextAdd")) {
            auto* add = new frmTextAdd;
            add->Init(1, 1, m_fleiss, 2, QStringLiteral("Tim"), true, QString());
            dialog.reset(add);
        } else if (window == QLatin1String("frmTexteManTextAdd")) {
            auto* add = new frmTexteManTextAdd;
            add->Init(1, 1, m_fleiss, 3);
            dialog.reset(add);
        } else if (window == QLatin1String("frmTextEdit")) {
            auto* edit = new frmTextEdit;
            // 20345 is grade 2 followed by the four-digit text number 0345, the proposal added in
            // init().
            QVERIFY(edit->Init(1, 20345, true));
            dialog.reset(edit);
        } else if (window.startsWith(QLatin1String("frmTexteManKrit"))) {
            auto* krit = new frmTexteManKrit;
            const int type = window.right(1).toInt();
            // The dialog receives the criteria of area 1, among them "Übung". The ID of "Ordnung"
            // is set for both types, though only the change rows expect that criterion to be
            // affected.
            krit->Init(type, mod_Main::gobjApp->TxtData()->GetTextKrits(1, 1));
            krit->setKritID(m_ordnung);
            dialog.reset(krit);
        } else {
            auto* man = new frmTexteMan;
            man->Init(true);
            dialog.reset(man);
        }
        forms::Exec(*dialog);
        // Stays false if the callback never ran or did not reach the close, so the comparisons
        // below cannot pass on a dialog that ended some other way.
        QVERIFY(closed);
        QCOMPARE(m_fx->Bank().Count(table, where), count);
        QCOMPARE(end.Kept(), kept);
        QCOMPARE(end.Headings(), heading);
        // One title is expected per window, not per kept line: the row with the overlong wording
        // keeps two lines under a single title. The dialog object outlives Exec, so its title can
        // still be read.
        QCOMPARE(end.Titles(), kept.isEmpty() ? QStringList() : QStringList{dialog->windowTitle()});
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN(TestTextWindowsAtEnd)
#include "tst_TextWindowsAtEnd.moc"
