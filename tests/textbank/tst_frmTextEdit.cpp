/*
 * Drives the dialog that edits one text proposal, against a text bank that is built anew for each
 * test function and each data row. init() stores two proposals before the fixture is opened; each
 * test then makes its own dialog, calls Init with kind, number and the numbers-on flag, works on
 * the boxes and the OK button, and compares the bank, the cancel state and what was reported.
 * Where an ErrorCatcher is used it stands before the dialog, so what Init says is caught too. Its
 * two measures differ: Boxes() holds the messages shown, while Count() stays 0 for a plain
 * message.
 */
#include "platform/forms/Ui.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/WordingDialogProbe.h"
#include "textbank/frmTextEdit.h"

#include <QApplication>
#include <QClipboard>

using namespace WordingDialogProbe;

class TestTextEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        const int k = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Sozialverhalten"));
        // Grade 3 and ID 1234 in kind 1 make the number 31234 used below: 3 * 10000 + 1234.
        m_fx->Bank().AddText(1, k, 3, QStringLiteral("£ hilft, £s Freunde danken."),
                             QStringLiteral("£ hilft."), 1234);
        const int z = m_fx->Bank().AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        // Kind 4 has no grade. ID 12 is reached as 70012: a 7 in front, then the ID filled up to
        // four digits.
        m_fx->Bank().AddText(4, z, 0, QStringLiteral("£ fehlte."), QStringLiteral("£ fehlte oft."), 12);
        m_fx->Open();
    }
    void cleanup() { m_fx.reset(); }

    // The number names the proposal by its last four digits within the kind; the placeholders show as
    // "<Tim>" and "<Tina>" and go back as "£".
    void editsByNumber_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("nrOn");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shownM");
        QTest::addColumn<QString>("newW");
        QTest::addColumn<QString>("where");
        // The name comes back in capitals here and in small letters in the next row, so the
        // placeholder has to be recognised whatever its letter case.
        QTest::newRow("assessment") << 1 << 31234 << true << "Textvorschlag  Nr. 31234  ändern"
                                    << "<Tim> hilft, <Tim>s Freunde danken."
                                    << "<TINA> hilft gern."
                                    << "TextID = 1234 AND TextM = '£ hilft, £s Freunde danken.' AND TextW = "
                                       "'£ hilft gern.'";
        QTest::newRow("additional text, numbers off")
            << 4 << 70012 << false << "Textvorschlag ändern"
            << "<Tim> fehlte."
            << "<tina> fehlte selten."
            << "TextID = 12 AND TextM = '£ fehlte.' AND TextW = '£ fehlte selten.'";
    }
    void editsByNumber()
    {
        QFETCH(int, art);
        QFETCH(int, nr);
        QFETCH(bool, nrOn);
        QFETCH(QString, caption);
        QFETCH(QString, shownM);
        QFETCH(QString, newW);
        QFETCH(QString, where);
        ErrorCatcher errors;
        frmTextEdit dlg;
        QVERIFY(dlg.Init(art, nr, nrOn));
        dlg.show();
        QCOMPARE(dlg.windowTitle(), caption);
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), shownM);
        // Only the girl's wording is changed. The where clause names the boy's wording as well,
        // which must return from its shown "<Tim>" form to the stored "£" unaltered.
        Box(dlg, "txtTextW")->setPlainText(newW);
        QVERIFY(Ok(dlg)->isEnabled());
        Ok(dlg)->click();
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(m_fx->Bank().Count(TextBankFixture::TextTable(art), where), 1);
        QCOMPARE(errors.Count(), 0);
    }

    // Pasting past the limit: a beep, the short message, and selected exactly what is too much.
    void pastedTooLong()
    {
        ErrorCatcher errors;
        int beeps = 0;
        forms::ScopedBeepListener beep([&] { ++beeps; });
        frmTextEdit dlg;
        QVERIFY(dlg.Init(1, 31234, true));
        dlg.show();
        TextWordingBox* w = Box(dlg, "txtTextW");
        w->clear();
        QVERIFY(!Ok(dlg)->isEnabled());
        w->setPlainText(QStringLiteral("   "));
        QVERIFY(!Ok(dlg)->isEnabled());
        w->clear();
        // "<Tina>" counts as the single "£" it is stored as, so the counted length is 1 + 254 + 5
        // = 260, although 265 characters are pasted.
        QApplication::clipboard()->setText(QStringLiteral("<Tina>") + QString(254, QLatin1Char('a')) +
                                           QStringLiteral("bcdef"));
        w->paste();
        QCOMPARE(w->CountedLength(), 260);
        QCOMPARE(beeps, 1);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, frmTextEdit::TooLongText());
        // 260 - 255 = 5 characters are too many, and those last five are selected. Deleting the
        // selection lands exactly on the limit, which must not raise a second message.
        QCOMPARE(w->textCursor().selectedText(), QStringLiteral("bcdef"));
        w->textCursor().removeSelectedText();
        QCOMPARE(w->CountedLength(), 255);
        QCOMPARE(errors.Boxes().size(), 1);
        // A change that fits leaves the caret where it was.
        QTextCursor c = w->textCursor();
        // Position 6 is just behind "<Tina>". Delete takes the first "a" and leaves the caret
        // there.
        c.setPosition(6);
        w->setTextCursor(c);
        QTest::keyClick(w, Qt::Key_Delete);
        QCOMPARE(w->textCursor().position(), 6);
        QVERIFY(!w->textCursor().hasSelection());
        QCOMPARE(errors.Count(), 0);
    }

    // A write that fails is reported; the dialog stays open with the new wording.
    void failedWrite()
    {
        // The trigger aborts each update of the table but not the reading, so Init still succeeds
        // and the failure comes only with OK.
        m_fx->Bank().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER fest BEFORE UPDATE ON tbTexte1 BEGIN SELECT RAISE(ABORT, 'fest'); END"));
        ErrorCatcher errors;
        frmTextEdit dlg;
        QVERIFY(dlg.Init(1, 31234, true));
        dlg.show();
        Box(dlg, "txtTextM")->setPlainText(QStringLiteral("<Tim> hilft viel."));
        Ok(dlg)->click();
        QVERIFY(errors.Count() >= 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), QStringLiteral("<Tim> hilft viel."));
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbTexte1"), QStringLiteral("TextM = '£ hilft viel.'")),
                 0);
    }

    // A proposal that is gone is told by its number; nothing opens, nothing is written.
    void unknownNumber()
    {
        ErrorCatcher errors;
        frmTextEdit dlg;
        // The bank holds no proposal of kind 2, so the number is well formed but finds nothing,
        // and Init returns false.
        QVERIFY(!dlg.Init(2, 20077, true));
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(
            errors.Boxes().at(0).text.startsWith(QStringLiteral("Der Textvorschlag Nr. 20077 kann nicht")));
        QCOMPARE(errors.Count(), 0);
    }

    void screenshot()
    {
        frmTextEdit dlg;
        QVERIFY(dlg.Init(1, 31234, true));
        dlg.show();
        QVERIFY(dlg.grab().save(QStringLiteral("/tmp/kalmora_frmTextEdit.png")));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that same file, hence
// the include that follows.
KALMORA_TEST_MAIN(TestTextEdit)
#include "tst_frmTextEdit.moc"
