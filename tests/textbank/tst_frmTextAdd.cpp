/*
 * Drives the dialog that adds a wording to the text bank, through its boxes and buttons as a user
 * would. Init hands it kind, area, preset criterion, preset grade, first name, sex and marked
 * text, and must come before show. The boxes hold "<Tim>" or "<Tina>" for the name and the bank
 * holds "£", so a wording is translated on its way in and again on its way to the caller. Results
 * are read from IsCanceled and InsertedText and by counting rows in the bank. The dialog gets no
 * bank passed in: it works on the one the fixture has opened.
 */
#include "platform/forms/Ui.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/WordingDialogProbe.h"
#include "textbank/frmTextAdd.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>

using namespace WordingDialogProbe;

namespace {

// The user moves into a box (Tab), or a message box hands the focus back.
void Enter(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect is there when the call returns. The reason matters: the dialog acts on Tab
    // but not on a window becoming active again.
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(box, &in);
}

} // namespace

class TestTextAdd : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    // Criterion IDs given out by the bank. The first two share kind 1, area 1; the third belongs
    // to kind 4, area 5.
    int m_k1 = 0;
    int m_k2 = 0;
    int m_z = 0;

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The bank starts without texts
    // every time, which the row counts of 0 and 1 below depend on.
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_k1 = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Sozialverhalten"));
        // Added second, but expected first in the dialog's list; addAndInsertForAGirl relies on
        // that order.
        m_k2 = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Arbeitsverhalten"));
        m_z = m_fx->Bank().AddKrit(4, 5, QStringLiteral("Hinweise"));
        // The criteria have to be in the bank before it is opened for the dialog.
        m_fx->Open();
    }
    // Runs after the test function has returned, so its local dialog is gone before the fixture
    // is.
    void cleanup() { m_fx.reset(); }

    // The marked text starts the wording of the pupil's sex; the first name becomes the placeholder
    // as a whole word or before a genitive "s" only.
    void markedText_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<QString>("textM");
        QTest::addColumn<QString>("textW");
        // The genitive "s" stays outside the brackets: "Tims" becomes "<Tim>s".
        QTest::newRow("name and genitive") << "Tim" << true << "Tim hilft. Tims Heft ist sauber."
                                           << "<Tim> hilft. <Tim>s Heft ist sauber."
                                           << "";
        // "TIM" is found in spite of its case and written in the placeholder's own spelling, while
        // "Timo" is a longer word and stays.
        QTest::newRow("longer word stays, case ignored") << "Tim" << true << "Timo und TIM spielen."
                                                         << "Timo und <Tim> spielen."
                                                         << "";
        // The invisible hyphen splits the name into "Ti" and "na". It has to go before the search,
        // or the name would not be found.
        QTest::newRow("girl, soft hyphen dropped") << "Tina" << false << "Ti\u00ADna lacht viel."
                                                   << ""
                                                   << "<Tina> lacht viel.";
        // The name is trimmed for the search; with its blanks it would not match at the start of
        // the text.
        QTest::newRow("blanks around the name") << " Tina " << false << "Tina malt."
                                                << ""
                                                << "<Tina> malt.";
        QTest::newRow("without the name") << "Tim" << true << "Er hilft gern."
                                          << "Er hilft gern."
                                          << "";
    }
    void markedText()
    {
        QFETCH(QString, vorname);
        QFETCH(bool, male);
        QFETCH(QString, sel);
        QFETCH(QString, textM);
        QFETCH(QString, textW);
        frmTextAdd dlg;
        // Criterion 0 means no preset, and 2 is the grade.
        dlg.Init(1, 1, 0, 2, vorname, male, sel);
        dlg.show();
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), textM);
        QCOMPARE(Box(dlg, "txtTextW")->toPlainText(), textW);
        // The caption follows the marked text: with a marking the button offers to replace it,
        // without one to insert after the cursor, as countedLength shows.
        QCOMPARE(Button(dlg, "cmdOkReplace")->text(), QStringLiteral("Hinzufügen und Markierung &ersetzen"));
        // Entering the empty box adapts the other's wording; a message box handing the focus back does not.
        TextWordingBox* other = Box(dlg, male ? "txtTextW" : "txtTextM");
        Enter(other, Qt::ActiveWindowFocusReason);
        QVERIFY(other->toPlainText().isEmpty());
        Enter(other);
        // The brackets are part of what is swapped, so "Timo" survives the exchange. A wording
        // without a placeholder is copied unchanged.
        QCOMPARE(other->toPlainText(),
                 (male ? textM : textW)
                     .replace(male ? QStringLiteral("<Tim>") : QStringLiteral("<Tina>"),
                              male ? QStringLiteral("<Tina>") : QStringLiteral("<Tim>")));
    }

    void countedLength()
    {
        ErrorCatcher errors;
        int beeps = 0;
        // Counts the beeps, so the test can tell a refused key from one that had no effect.
        forms::ScopedBeepListener beep([&] { ++beeps; });
        frmTextAdd dlg;
        dlg.Init(1, 1, 0, 0, QStringLiteral("Tim"), true, QString());
        dlg.show();
        QCOMPARE(Button(dlg, "cmdOkReplace")->text(), QStringLiteral("Hinzufügen und nach Cursor &einfügen"));
        TextWordingBox* m = Box(dlg, "txtTextM");
        // Three placeholders of five characters plus 250 letters are 265 characters. Counted as
        // one each, in whatever case, the placeholders bring it to 253.
        m->setPlainText(QStringLiteral("<Tim><tim><TIM>") + QString(250, QLatin1Char('a')));
        QCOMPARE(m->toPlainText().size(), 265);
        QCOMPARE(m->CountedLength(), 253);
        QCOMPARE(beeps, 0);
        QVERIFY(errors.Boxes().isEmpty());

        // 255 counted characters pass; the 256th is taken, then told; further ones are refused.
        m->setFocus();
        // Setting the text leaves the cursor at its start; the typed letters are meant to follow
        // the last "a".
        m->moveCursor(QTextCursor::End);
        QTest::keyClicks(m, QStringLiteral("bb"));
        QCOMPARE(m->CountedLength(), 255);
        QVERIFY(errors.Boxes().isEmpty());
        // This key goes in although it breaks the limit, and brings one beep and one message box.
        QTest::keyClick(m, Qt::Key_C);
        QCOMPARE(m->CountedLength(), 256);
        QCOMPARE(beeps, 1);
        QCOMPARE(errors.Boxes().size(), 1);
        // The function is given the counted length and works out the excess itself: 256 - 255 = 1.
        // The literal below pins the full wording.
        QCOMPARE(errors.Boxes().at(0).text, frmTextAdd::TooLongText(256));
        // Three paragraphs, each apart by two carriage returns.
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("Der Textvorschlag ist  1 Zeichen  zu lang. \r\r»  Verkürzen Sie den "
                           "Textvorschlag oder teilen Sie diesen gegebenenfalls in mehrere Textvorschläge "
                           "auf.\r\rHinweis :   Der Textvorschlag darf nicht länger als 255 Zeichen sein "
                           "(Namensplatzhalter zählen als ein Zeichen)."));
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Textvorschlag hinzufügen"));
        // Already over the limit, so the key is dropped with a beep and the length stays at 256.
        QTest::keyClick(m, Qt::Key_D);
        QCOMPARE(m->CountedLength(), 256);
        QCOMPARE(beeps, 2);
        // Deleting must still work above the limit, or the user could not get back to 255.
        QTest::keyClick(m, Qt::Key_Backspace);
        QCOMPARE(m->CountedLength(), 255);
        // Enter never puts a line break into a wording.
        QTest::keyClick(m, Qt::Key_Return);
        QVERIFY(!m->toPlainText().contains(QLatin1Char('\n')));
        // Message boxes are kept apart from errors: one box was shown, yet the error count is 0.
        QCOMPARE(errors.Count(), 0);
    }

    void stored_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("ber");
        QTest::addColumn<int>("presetNote");
        QTest::addColumn<QString>("textM");
        QTest::addColumn<QString>("textW");
        QTest::addColumn<QString>("storedM");
        QTest::addColumn<QString>("storedW");
        QTest::addColumn<int>("note");
        // Placeholders are recognised in any case, and both spellings are stored as the same "£".
        // The "s" after the second one stays.
        QTest::newRow("placeholders in any case") << 1 << 1 << 3 << "<TIM> kommt, <tim>s Ranzen."
                                                  << "<Tina> kommt."
                                                  << "£ kommt, £s Ranzen."
                                                  << "£ kommt." << 3;
        // In the boy's box only "<Tim>" stands for the name, so "<Tina>" is stored letter by
        // letter. The blanks around the girl's wording are stored as well.
        QTest::newRow("the other box's placeholder is text") << 1 << 1 << 2 << "<Tina> ruft."
                                                             << " <tina> ruft "
                                                             << "<Tina> ruft."
                                                             << " £ ruft " << 2;
        QTest::newRow("grade 0 becomes 1") << 1 << 1 << 0 << "<Tim> a"
                                           << "<Tina> a"
                                           << "£ a"
                                           << "£ a" << 1;
        // The -1 is a mark for the test and not a stored grade: it leaves the grade out of the
        // query.
        QTest::newRow("kind 4 without grade") << 4 << 5 << 0 << "<Tim> fehlte."
                                              << "<Tina> fehlte."
                                              << "£ fehlte."
                                              << "£ fehlte." << -1;
    }
    void stored()
    {
        QFETCH(int, art);
        QFETCH(int, ber);
        QFETCH(int, presetNote);
        QFETCH(QString, textM);
        QFETCH(QString, textW);
        QFETCH(QString, storedM);
        QFETCH(QString, storedW);
        QFETCH(int, note);
        ErrorCatcher errors;
        frmTextAdd dlg;
        dlg.Init(art, ber, m_k1, presetNote, QStringLiteral("Tim"), true, QString());
        dlg.show();
        // Kind 4 has no grade, so its list must not be shown.
        QCOMPARE(dlg.findChild<QWidget*>(QStringLiteral("cboNote"))->isVisible(), art != 4);
        Box(dlg, "txtTextM")->setPlainText(textM);
        Box(dlg, "txtTextW")->setPlainText(textW);
        QVERIFY(Button(dlg, "cmdOk")->isEnabled());
        // Enter in a list adds nothing.
        QTest::keyClick(dlg.findChild<QComboBox*>(QStringLiteral("cboKrits")), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        // True until a wording has been stored, so a dialog closed in another way counts as
        // cancelled.
        QVERIFY(dlg.IsCanceled());
        // The table has to be empty before the click, so that the one row found later comes from
        // it.
        QCOMPARE(m_fx->Bank().Count(TextBankFixture::TextTable(art)), 0);
        Button(dlg, "cmdOk")->click();
        QVERIFY(!dlg.IsCanceled());
        // The plain add button stores but hands nothing out for the document.
        QVERIFY(dlg.InsertedText().isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QString table = TextBankFixture::TextTable(art);
        // Init is handed the same preset for each row; for kind 4 the text must still end up under
        // the criterion of area 5.
        const int krit = art == 4 ? m_z : m_k1;
        if (note < 0)
            QCOMPARE(m_fx->Bank().Count(table, QStringLiteral("KritID = ? AND TextM = ? AND TextW = ?"),
                                        {krit, storedM, storedW}),
                     1);
        else
            QCOMPARE(m_fx->Bank().Count(
                         table, QStringLiteral("KritID = ? AND TextNote = ? AND TextM = ? AND TextW = ?"),
                         {krit, note, storedM, storedW}),
                     1);
        QCOMPARE(errors.Count(), 0);
    }

    // A preset criterion that is not listed gives way to the first; add-and-insert hands the girl's
    // wording out with her name, while the bank keeps the placeholder.
    void addAndInsertForAGirl()
    {
        frmTextAdd dlg;
        dlg.Init(1, 1, 9999, 4, QStringLiteral("Lena"), false, QString());
        dlg.show();
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cboKrits"))->currentText(),
                 QStringLiteral("Arbeitsverhalten"));
        QCOMPARE(dlg.KritID(), m_k2);
        Box(dlg, "txtTextW")->setPlainText(QStringLiteral("<TINA> malt gern, <tina>s Bilder."));
        // The boy's wording is derived from the girl's, and "<TINA>" and "<tina>" both turn into
        // "<Tim>" in its normal spelling.
        Enter(Box(dlg, "txtTextM"));
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), QStringLiteral("<Tim> malt gern, <Tim>s Bilder."));
        Button(dlg, "cmdOkReplace")->click();
        QVERIFY(!dlg.IsCanceled());
        // The placeholder gives way to the pupil's real name, and the "s" behind it completes the
        // genitive: "<tina>s" becomes "Lenas".
        QCOMPARE(dlg.InsertedText(), QStringLiteral("Lena malt gern, Lenas Bilder."));
        // The same click must have stored the row, under the criterion that took the place of the
        // preset and with the preset grade 4.
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbTexte1"),
                                    QStringLiteral("KritID = ? AND TextNote = 4 AND TextW = ?"),
                                    {m_k2, QStringLiteral("£ malt gern, £s Bilder.")}),
                 1);
    }

    void blanksOnlyAndCancel()
    {
        frmTextAdd dlg;
        dlg.Init(1, 1, 0, 1, QStringLiteral("Tim"), true, QStringLiteral("Tim lacht."));
        dlg.show();
        // The marked text has filled the boy's box, so the blanks alone decide: a wording of
        // blanks counts as missing, and both are needed.
        Box(dlg, "txtTextW")->setPlainText(QStringLiteral("   "));
        QVERIFY(!Button(dlg, "cmdOk")->isEnabled());
        QVERIFY(!Button(dlg, "cmdOkReplace")->isEnabled());
        Button(dlg, "cmdCancel")->click();
        QVERIFY(dlg.IsCanceled());
        QVERIFY(dlg.InsertedText().isEmpty());
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbTexte1")), 0);
    }

    // A store that fails is reported; the dialog stays open with what was typed.
    void failedStore()
    {
        // The trigger aborts inserts into this table and leaves reading alone, so the dialog still
        // finds its criteria and fails only when storing.
        m_fx->Bank().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER voll BEFORE INSERT ON tbTexte1 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        frmTextAdd dlg;
        dlg.Init(1, 1, m_k1, 1, QStringLiteral("Tim"), true, QStringLiteral("Tim lacht."));
        dlg.show();
        // Fills the girl's box. Without it the button would be disabled, and click() on a disabled
        // button does nothing.
        Enter(Box(dlg, "txtTextW"));
        Button(dlg, "cmdOkReplace")->click();
        // At least one report is required; how many layers speak up is left open.
        QVERIFY(errors.Count() >= 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QVERIFY(dlg.InsertedText().isEmpty());
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), QStringLiteral("<Tim> lacht."));
    }

    // An area without criteria: nothing can be added, and the dialog says why.
    void noCriteria()
    {
        ErrorCatcher errors;
        frmTextAdd dlg;
        // Area 3 of kind 1 gets no criterion in init().
        dlg.Init(1, 3, 0, 1, QStringLiteral("Tim"), true, QStringLiteral("Tim rechnet."));
        dlg.show();
        // Both wordings are filled, so the disabled buttons can only come from the missing
        // criterion.
        Enter(Box(dlg, "txtTextW"));
        QVERIFY(!Button(dlg, "cmdOk")->isEnabled());
        QVERIFY(!Button(dlg, "cmdOkReplace")->isEnabled());
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("la_NoKrits"))->isVisible());
        // An empty area is an ordinary state, explained by the label and not reported as an error.
        QCOMPARE(errors.Count(), 0);
        dlg.grab().save(QStringLiteral("/tmp/kalmora_frmTextAdd_nokrit.png"));
    }

    // A bank whose criteria cannot be read (its tables gone, or another bank in its place, refused as
    // not hers) has said why; the dialog does not claim that the area has no criterion, and is not to
    // be shown.
    void criteriaNotRead_data()
    {
        QTest::addColumn<bool>("otherBank");
        QTest::newRow("its criteria gone") << false;
        QTest::newRow("another bank in its place") << true;
    }
    void criteriaNotRead()
    {
        QFETCH(bool, otherBank);
        if (otherBank) {
            // Hers was read before another bank came in its place.
            frmTextAdd before;
            before.Init(1, 1, m_k1, 1, QStringLiteral("Tim"), true, QStringLiteral("Tim rechnet."));
            // Shows that reading worked before the exchange, so the failure below is due to the
            // other bank.
            QVERIFY(before.CriteriaRead());
            QVERIFY(m_fx->Bank().PutOtherInItsPlace(m_fx->Bank().Dir() + QStringLiteral("/Ihre.qmt.kept")));
        } else {
            m_fx->Bank().Conn().Execute(QStringLiteral("DROP TABLE tbTexte1"));
            m_fx->Bank().Conn().Execute(QStringLiteral("DROP TABLE tbKrits1"));
        }
        // Set up after the bank was changed, so it holds just what the dialog itself causes.
        ErrorCatcher errors;
        frmTextAdd dlg;
        dlg.Init(1, 1, m_k1, 1, QStringLiteral("Tim"), true, QStringLiteral("Tim rechnet."));
        // The message may arrive as an error or as a box; either will do, but silence will not.
        QVERIFY(errors.Count() + errors.Boxes().size() >= 1);
        QVERIFY(!dlg.CriteriaRead());
        // Needed before the next check: isVisible() is false for children of a dialog not yet
        // shown, and the check would pass without proving anything.
        dlg.show();
        QVERIFY(!dlg.findChild<QLabel*>(QStringLiteral("la_NoKrits"))->isVisible());
        // No criterion could be read, so there is nothing to store the wording under.
        QVERIFY(!Button(dlg, "cmdOkReplace")->isEnabled());
    }

    void screenshot()
    {
        frmTextAdd dlg;
        dlg.Init(1, 1, m_k1, 2, QStringLiteral("Tim"), true,
                 QStringLiteral("Tim arbeitet konzentriert und ausdauernd. Tims Hefte sind stets ordentlich "
                                "geführt, und er hilft anderen Kindern gern."));
        dlg.show();
        // Fills the second box too, so that the picture shows both wordings.
        Enter(Box(dlg, "txtTextW"));
        // save() returns false when the picture cannot be written, so this test needs a writable
        // /tmp.
        QVERIFY(dlg.grab().save(QStringLiteral("/tmp/kalmora_frmTextAdd.png")));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp file.
KALMORA_TEST_MAIN(TestTextAdd)
#include "tst_frmTextAdd.moc"
