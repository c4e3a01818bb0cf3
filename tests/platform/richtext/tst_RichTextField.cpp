/*
 * Runs the rich text field through typing, saving, loading, selecting, undo, keys, mouse, paste
 * and its dialogs. Text set in a field is stored by mod_Main::GetTextByField, loaded into a second
 * field and compared with the original. Row breaks are checked by holding the view's rows and the
 * stored rows against print::TextLayout, which serves as the reference. These comparisons hold
 * only for fields with the same margins and font, so the tests about rows call setUp99 before they
 * set or load a text. Test slots share no field; what they have in common are the helpers and the
 * sample text.
 */
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/common/mod_MainRichText.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// A field laid out as a report area with a 99 mm row: margins 1.0 and 10.1 cm on a 21 cm page.
void setUp99(RichTextField& f)
{
    f.setMarginOption(false);
    f.setLeftMargin(1.0f);
    f.setRightMargin(10.1f);
    mod_Main::objHED_FontSet(f, QStringLiteral("Arial"), 11);
}

// Reads the rows from the layout the view itself has made, paragraph by paragraph. textStart
// counts from the start of the block, so it fits b.text() and not the whole document.
QStringList viewRows(RichTextField& f)
{
    QStringList rows;
    for (QTextBlock b = f.document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            rows << b.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    return rows;
}

// The result of Read is left aside: a damaged text gives the rows found up to the damage, and the
// caller's comparison then shows the difference.
QStringList storedRows(const QString& stored)
{
    QList<StoredRow> rows;
    StoredText::Read(stored, &rows);
    QStringList out;
    for (const StoredRow& r : rows)
        out << r.text;
    return out;
}

// Breaks the text anew with the print layout, without asking the view. An empty paragraph gives
// one empty row, because it takes up a row in the view and in the stored text too.
QStringList layoutRows(const RichTextField& f)
{
    QStringList rows;
    for (const QString& paragraph : f.Text().split(QStringLiteral("\r\n")))
        rows << (paragraph.isEmpty() ? QStringList{QString()}
                                     : print::TextLayout(paragraph, f.TextFont(), f.RowWidth()).Rows());
    return rows;
}

// The sample holds one paragraph break and one double blank, after "Klasse."; rowsAsPrinted counts
// on exactly one "\r\n" when it compares lengths.
const QString kAssessment = QStringLiteral(
    "Lena arbeitet im Unterricht aufmerksam und ausdauernd mit. Ihre Beiträge sind durchdacht und "
    "bereichern das Gespräch der Klasse.  Sie erledigt ihre Aufgaben sorgfältig, selbstständig und "
    "zuverlässig.\r\nIm Umgang mit ihren Mitschülerinnen und Mitschülern ist sie hilfsbereit.");

} // namespace

class TestRichTextField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sharp s") << QStringLiteral("Er zeigt viel Fleiß.");
        QTest::newRow("outside Windows-1252") << QStringLiteral("Łukasz liest gern.");
        QTest::newRow("umlaut") << QStringLiteral("Gül rechnet sicher.");
        QTest::newRow("braces") << QStringLiteral("{Test} und {mehr}");
        QTest::newRow("backslash") << QStringLiteral("C:\\Pfad");
        QTest::newRow("paragraph ends in backslash") << QStringLiteral("Ende\\\r\nWeiter\\");
        QTest::newRow("currency sign first") << QStringLiteral("¤ 5 €");
        QTest::newRow("empty paragraphs") << QStringLiteral("\r\nEins\r\n\r\n");
        // The piece is 60 characters long, so the first paragraph break comes at 420 characters,
        // the first multiple of 60 that 7 divides. The break adds two characters, and from then on
        // one follows after every three pieces, that is 180 characters.
        QString big;
        while (big.size() < 200000) {
            big += QStringLiteral("Fleiß, Łukasz und {Gül} speichern unter C:\\Pfad\\ für ¤ 5 €. ");
            if (big.size() % 7 == 0)
                big += QStringLiteral("\r\n");
        }
        QTest::newRow("200,000 characters") << big.left(200000);
        QTest::newRow("200,000 characters in one paragraph")
            << QString(big).remove(QStringLiteral("\r\n")).left(200000);
    }
    void textRoundTrip()
    {
        QFETCH(QString, text);
        RichTextField typed;
        setUp99(typed);
        typed.setText(text);
        QCOMPARE(typed.Text(), text);
        // Created after the text is set, so the count at the end covers saving, loading and both
        // conversions.
        ErrorCatcher errors;
        const QString stored = mod_Main::GetTextByField(typed);
        QVERIFY(!stored.isEmpty());

        // This field gets no margins and no font. The text must come back the same even so, since
        // paragraphs are rebuilt from the stored paragraph ends and not from where rows break.
        RichTextField loaded;
        QVERIFY(loaded.LoadRTF(stored));
        QCOMPARE(loaded.Text(), text);

        // The running text ends every paragraph with one line feed, the last one too; the print rows
        // hold the same characters, without a line feed at their end.
        QString plainText = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(stored), plainText + u'\n');
        QString rows = mod_Main::GetVPETxtRowsByRTFTxt(stored);
        QVERIFY(!rows.endsWith(u'\n'));
        // Rows break inside paragraphs too, so only the characters can be compared. remove()
        // changes both strings in place, which is why the checks that need the line feeds come
        // first.
        QCOMPARE(rows.remove(u'\n'), plainText.remove(u'\n'));
        QCOMPARE(errors.Count(), 0);
    }

    // The stored form, byte for byte: every row that ends a paragraph is followed by "{\par}", the
    // last row too; the empty field stays the empty text. Loaded again, the field holds the text
    // as typed, without a paragraph at its end, and stores it unchanged.
    void storedFormByteForByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rightMargin"); // cm: the row width is 21 − 1 − this
        QTest::addColumn<QString>("rows");
        // The "ß" becomes its Windows-1252 byte in hex, \'df. The last brace closes the document,
        // which the header opened.
        QTest::newRow("sharp s") << QStringLiteral("Fleiß") << 10.1
                                 << QStringLiteral("{\\cf1 Flei\\'df}{\\par}}");
        QTest::newRow("empty") << QString() << 10.1 << QString();
        // One paragraph break makes two empty paragraphs, so two empty rows are stored, each with
        // its "{\par}". An empty row has no blank after "\cf1".
        QTest::newRow("one line feed")
            << QStringLiteral("\r\n") << 10.1 << QStringLiteral("{\\cf1}{\\par}{\\cf1}{\\par}}");
        // The row is 21 − 1 − 18.6 = 1.4 cm wide, too narrow for the whole word. The soft hyphen
        // stays in the stored row it ends, as \'ad; without it the loaded text would lack a
        // character.
        QTest::newRow("row ends at a soft hyphen")
            << QStringLiteral("Zeug\u00ADnisse") << 18.6
            << QStringLiteral("{\\cf1 Zeug\\'ad}{\\cf1 nisse}{\\par}}");
        // The backslash is doubled and the blank stays with the row it ends. At the end of a text
        // no blank follows, so there the doubling alone keeps the backslash from escaping the
        // closing brace.
        QTest::newRow("backslash at a row end")
            << QStringLiteral("C:\\ Pfad") << 18.6 << QStringLiteral("{\\cf1 C:\\\\ }{\\cf1 Pfad}{\\par}}");
        QTest::newRow("backslash at the text end")
            << QStringLiteral("Eins\r\nC:\\") << 10.1
            << QStringLiteral("{\\cf1 Eins}{\\par}{\\cf1 C:\\\\}{\\par}}");
    }
    void storedFormByteForByte()
    {
        QFETCH(QString, text);
        QFETCH(double, rightMargin);
        QFETCH(QString, rows);
        RichTextField f;
        setUp99(f);
        f.setRightMargin(float(rightMargin));
        f.setText(text);
        ErrorCatcher errors;
        // \fs counts half points, so the 11 points from setUp99 appear as 22.
        const QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 "
                                            "Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs22 ");
        const QString stored = mod_Main::GetTextByField(f);
        // An empty field must not even store the header, otherwise it would no longer count as
        // empty.
        QCOMPARE(stored, rows.isEmpty() ? QString() : head + rows);

        RichTextField loaded;
        // The loaded field needs the same margins and font as the first one. With another row
        // width it would break the text elsewhere, and the second save would differ.
        setUp99(loaded);
        loaded.setRightMargin(float(rightMargin));
        QVERIFY(loaded.LoadRTF(stored));
        QCOMPARE(loaded.Text(), text);
        QCOMPARE(mod_Main::GetTextByField(loaded), stored);
        QCOMPARE(errors.Count(), 0);
    }

    // A text in the documented form ends its last paragraph with "{\par}": it loads as its text,
    // without an empty paragraph after it, and the next save stores no row more. A text stored
    // before, without that "{\par}", loads, prints and counts its rows as the same text does now.
    void lastParagraphEndIsNoNewParagraph()
    {
        const QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                                            "{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs22 ");
        const QString documented = head + QStringLiteral("{\\cf1 Ben}{\\par}}");
        const QString before = head + QStringLiteral("{\\cf1 Ben}}");
        for (const QString& stored : {documented, before}) {
            RichTextField f;
            setUp99(f);
            QVERIFY(f.LoadRTF(stored));
            QCOMPARE(f.Text(), QStringLiteral("Ben"));
            QCOMPARE(f.document()->blockCount(), 1);
            // Whichever form was loaded, saving writes the one with the closing "{\par}", so a
            // text in the earlier form changes at its first save and stays the same from then on.
            QCOMPARE(mod_Main::GetTextByField(f), documented);
            QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored), QStringLiteral("Ben"));
            QCOMPARE(mod_Main::GetVPETxtRowsHeight(mod_Main::GetVPETxtRowsByRTFTxt(stored), 10.0), 10.0);
            QCOMPARE(mod_Main::ConvertRTFUngebrochen(stored), QStringLiteral("Ben\n"));
        }
        // A full box: the text of five rows stays five rows through loading and saving again.
        RichTextField typed;
        setUp99(typed);
        typed.setText(kAssessment);
        const QString stored = mod_Main::GetTextByField(typed);
        // The print rows are joined by line feeds with none at the end, so the number of rows is
        // one more than the number of line feeds.
        const int rows = int(mod_Main::GetVPETxtRowsByRTFTxt(stored).count(u'\n')) + 1;
        RichTextField again;
        setUp99(again);
        QVERIFY(again.LoadRTF(stored));
        const QString resaved = mod_Main::GetTextByField(again);
        QCOMPARE(resaved, stored);
        QCOMPARE(int(mod_Main::GetVPETxtRowsByRTFTxt(resaved).count(u'\n')) + 1, rows);
    }

    // Compares three sources of the same rows: the print layout, the view and the stored text. If
    // one of them broke a line elsewhere, the box on screen would not match the printed one.
    void rowsAsPrinted()
    {
        RichTextField f;
        f.resize(500, 200);
        setUp99(f);
        // 21 − 1.0 − 10.1 = 9.9 cm, given in tenths of a millimetre.
        QCOMPARE(f.RowWidth(), 990);
        f.setText(kAssessment);
        QString stored;
        f.GetRTFWithRowBreaks(stored);
        const QStringList rows = layoutRows(f);
        // With fewer rows hardly a break inside a paragraph would be tested, and the comparisons
        // below would prove little.
        QVERIFY(rows.size() >= 4);
        QCOMPARE(viewRows(f), rows);
        QCOMPARE(storedRows(stored), rows);
        // A row keeps the blank it breaks after, and the two blanks of a double blank.
        QVERIFY(rows.first().endsWith(u' '));
        // Joined together, the rows lack just the "\r\n" between the two paragraphs, which is two
        // characters.
        QCOMPARE(rows.join(QString()).size(), kAssessment.size() - 2);

        // Formatting marks change no row and no stored text.
        f.setShowParagraphMarks(true);
        f.setShowSpaceMarks(true);
        QCOMPARE(viewRows(f), rows);
        QString marked;
        f.GetRTFWithRowBreaks(marked);
        QCOMPARE(marked, stored);
        // The picture is there to be looked at; whether it could be written does not affect the
        // result.
        f.grab().save(QStringLiteral("/tmp/richtextfield_marks.png"));
    }

    // A mark switched on shows at once, at the end of every paragraph (the last one too) or at
    // every blank, and switched off leaves the field as it was.
    void marksShowAtOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paragraphs");
        QTest::newRow("paragraph mark of a one-paragraph text") << "Gut." << true;
        QTest::newRow("paragraph marks of two paragraphs") << "Gut.\r\nSehr gut." << true;
        QTest::newRow("blanks") << "Gut und schön." << false;
    }
    // Takes three pictures of the viewport: without marks, with them, and after switching them
    // off. The second must differ from the first and the third must equal it pixel for pixel, with
    // no other call in between that would trigger a repaint.
    void marksShowAtOnce()
    {
        QFETCH(QString, text);
        QFETCH(bool, paragraphs);
        RichTextField f;
        f.resize(400, 80);
        setUp99(f);
        f.setText(text);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage plain = f.viewport()->grab().toImage();
        paragraphs ? f.setShowParagraphMarks(true) : f.setShowSpaceMarks(true);
        const QImage marked = f.viewport()->grab().toImage();
        QVERIFY(marked != plain);
        paragraphs ? f.setShowParagraphMarks(false) : f.setShowSpaceMarks(false);
        QCOMPARE(f.viewport()->grab().toImage(), plain);
    }

    void longParagraphBreaksAsPrinted()
    {
        // Long paragraphs are laid out piece by piece; the rows are those of the whole paragraph.
        QString text;
        // Every ninth piece, starting with the first, is the long word. The pieces between them
        // bring soft hyphens, double blanks, and characters that need escaping or lie outside
        // Windows-1252.
        for (int i = 0; text.size() < 12000; ++i)
            text +=
                (i % 9 == 0)
                    ? QStringLiteral("Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtzenabzeichen ")
                    : QStringLiteral("Zeug\u00ADnis Fleiß, Łukasz und {Gül}  C:\\Pfad\\ ¤ 5 €. ");
        RichTextField f;
        setUp99(f);
        // Must follow setUp99, which sets the left margin to 1.0.
        f.setLeftMargin(5.0f); // a row of 59 mm, so the long word breaks anywhere
        f.setText(text);
        // The reference lays out the paragraph in one go. A piece joined at the wrong place would
        // shift a break, and the comparison of the joined rows would fail.
        const print::TextLayout whole(text, f.TextFont(), f.RowWidth());
        QString stored;
        f.GetRTFWithRowBreaks(stored);
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored), whole.Rows().join(u'\n'));
    }

    void softHyphenBreaksAsPrinted()
    {
        RichTextField f;
        setUp99(f);
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("Zeug\u00ADnis\u00ADse ");
        f.setText(text);
        const QStringList rows = layoutRows(f);
        QString stored;
        f.GetRTFWithRowBreaks(stored);
        // The view and the stored rows hold the paragraph's characters; the print layout shows a
        // soft hyphen that ends a row as "-".
        QStringList shown;
        for (QString r : storedRows(stored)) {
            // Asked before the removal, which also takes the soft hyphen at the end. A row "Zeug"
            // plus soft hyphen becomes "Zeug-", while "Zeug", soft hyphen, "nis" inside a row
            // becomes "Zeugnis".
            const bool hyphen = r.endsWith(QChar(0x00AD));
            r.remove(QChar(0x00AD));
            shown << (hyphen ? r + u'-' : r);
        }
        QCOMPARE(shown, rows);
        QCOMPARE(viewRows(f), storedRows(stored));
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored), rows.join(u'\n'));
        // The running text has no rows and so no place to show a hyphen: each soft hyphen is
        // dropped, and the paragraph ends with its line feed.
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(stored), QString(text).remove(QChar(0x00AD)) + u'\n');
    }

    // The character codes at the caret cannot tell an empty field from one that starts with "¤",
    // whose code is 164. The stored text can: it is empty only for the field without text, and a
    // single paragraph break already counts as text.
    void emptyMeansNoText()
    {
        RichTextField f;
        // Starting from −1 shows that the call writes both values, even in an empty field.
        int before = -1, after = -1;
        f.GetCharsAtCaret(before, after);
        QCOMPARE(before, 0);
        QCOMPARE(after, 164);
        QCOMPARE(mod_Main::GetTextByField(f), QString());
        f.setText(QStringLiteral("¤"));
        f.GetCharsAtCaret(before, after);
        QCOMPARE(after, 164); // the same codes, but a text
        QVERIFY(!mod_Main::GetTextByField(f).isEmpty());
        f.setText(QStringLiteral("\r\n"));
        QVERIFY(!mod_Main::GetTextByField(f).isEmpty());
    }

    void caretAndWordBeforeIt()
    {
        RichTextField f;
        f.setText(QStringLiteral("Satz.20345"));
        f.SetCaretOffset(3, 10);
        // Selects back from the caret over letters and digits and stops at the period, which stays
        // outside the selection.
        QVERIFY(f.MoveCaret(-6, 0));
        QString selected;
        f.GetSelectedText(selected);
        QCOMPARE(selected, QStringLiteral("20345"));
        // Drops the selection and leaves the caret at 10, where the next step starts.
        QVERIFY(f.MoveCaret(0, 0));
        QVERIFY(!f.IsSelection());
        QCOMPARE(f.GetCaretOffset(), 10);

        // From offset 10 this goes back over the number to 5, right behind the period (code 46),
        // and leaves "20345" selected. ReplaceSel below therefore replaces the number and does not
        // insert beside it.
        QVERIFY(f.SetCaretOffset(16643, -6));
        int before = 0, after = 0;
        f.GetCharsAtCaret(before, after);
        QCOMPARE(before, 46);
        QCOMPARE(f.GetCaretOffset(), 5);
        int column = -1;
        qint32 line = -1;
        QVERIFY(f.GetSelectionStart(column, line));
        QCOMPARE(column, 5);
        QCOMPARE(line, 0);

        const QString proposal = QStringLiteral(" Lena liest gern.");
        // Worked out before ReplaceSel, while the caret still stands at the start of the
        // selection: 5 + 17 = 22, the end of the inserted text.
        const int end = f.GetCaretOffset() + int(proposal.size());
        f.ReplaceSel(proposal, int(proposal.size()));
        f.FormatDoc();
        f.SetCaretOffset(3, end);
        QCOMPARE(f.Text(), QStringLiteral("Satz. Lena liest gern."));
        QCOMPARE(f.GetCaretOffset(), 22);

        // Blanks after the word belong to it; no letter or digit before the caret: nothing selected.
        f.setText(QStringLiteral("Nr. 20345  "));
        f.SetCaretOffset(3, 11);
        QVERIFY(f.MoveCaret(-6, 0));
        f.GetSelectedText(selected);
        QCOMPARE(selected, QStringLiteral("20345  "));
        f.setText(QStringLiteral("Satz. "));
        // The caret stands behind the blank, and before that comes a period, so there is no word
        // to select and MoveCaret returns false.
        f.SetCaretOffset(3, 6);
        QVERIFY(!f.MoveCaret(-6, 0));
        QVERIFY(!f.IsSelection());
    }

    void positionsAreParagraphAndColumn()
    {
        RichTextField f;
        f.setText(QStringLiteral("Eins\r\nZwei drei"));
        // The column comes first here and in GetCaretPos, while SetSelection and GetSelection take
        // the line first. Column 3 of the second paragraph is offset 4 + 1 + 3 = 8.
        f.SetCaretPos(3, 1);
        int column = 0;
        qint32 line = 0;
        f.GetCaretPos(column, line);
        QCOMPARE(line, 1);
        QCOMPARE(column, 3);
        QCOMPARE(f.GetCaretOffset(), 8); // the paragraph end counts once
        int before = 0, after = 0;
        // Offset 5 is the start of the second paragraph. The paragraph end before it is reported
        // as 13, although Text() writes it as "\r\n".
        f.SetCaretOffset(3, 5);
        f.GetCharsAtCaret(before, after);
        QCOMPARE(before, 13);
        QCOMPARE(after, int(u'Z'));

        // Selects backwards, from the end of the second paragraph to column 2 of the first.
        // GetSelection gives the points back in the order they were set, not sorted, and the caret
        // sits at the second point.
        QVERIFY(f.SetSelection(1, 9, 1, 9, 0, 2, 0, 2));
        qint32 l1, l2, l3, l4;
        int c1, c2, c3, c4;
        f.GetSelection(l1, c1, l2, c2, l3, c3, l4, c4);
        QCOMPARE((QList<int>{l1, c1, l3, c3}), (QList<int>{1, 9, 0, 2}));
        QString selected;
        f.GetSelectedText(selected);
        QCOMPARE(selected, QStringLiteral("ns\r\nZwei drei"));
        QCOMPARE(f.GetCaretOffset(), 2);
    }

    // Checks the three ways to start afresh: setText, LoadRTF and PostLoadReset. Before each of
    // them an edit is made, so there is something to undo that must be gone afterwards; otherwise
    // an undo could bring back the text of an earlier record.
    void newContentClearsUndo()
    {
        RichTextField f;
        f.setText(QStringLiteral("Alter Text"));
        f.SetCaretOffset(3, 10);
        f.ReplaceSel(QStringLiteral("!"), 1);
        QVERIFY(f.CanUndo());
        f.HEUndo(0);
        QCOMPARE(f.Text(), QStringLiteral("Alter Text"));

        f.ReplaceSel(QStringLiteral("?"), 1);
        f.setText(QStringLiteral("Neuer Schüler"));
        QVERIFY(!f.CanUndo());
        f.ReplaceSel(QStringLiteral("x"), 1);
        QString stored;
        f.GetRTFWithRowBreaks(stored);
        QVERIFY(f.LoadRTF(stored));
        QVERIFY(!f.CanUndo());
        f.ReplaceSel(QStringLiteral("y"), 1);
        f.PostLoadReset(0);
        QVERIFY(!f.CanUndo());
        // With nothing left to undo the text stays as it is. "yx" at its front also shows that
        // setText and LoadRTF put the caret at the start.
        f.HEUndo(0);
        QCOMPARE(f.Text(), QStringLiteral("yxNeuer Schüler"));
    }

    // A false result from LoadRTF does not mean an empty field: the readable text is taken over
    // and can be saved again. Text without any markup also gives false and is loaded as it stands,
    // while an empty text loads with true and empties the field.
    void damagedTextLoadsAsPlainText()
    {
        RichTextField f;
        const QString damaged =
            QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\cf1 Gut }{\\cf1 geschrieben}{\\par}"
                           "{\\cf1 und noch \\'e4");
        QVERIFY(!f.LoadRTF(damaged));
        QCOMPARE(f.Text(), QStringLiteral("Gut geschrieben\r\nund noch ä"));
        QVERIFY(!mod_Main::GetTextByField(f).isEmpty());
        QVERIFY(!f.LoadRTF(QStringLiteral("schlicht")));
        QCOMPARE(f.Text(), QStringLiteral("schlicht"));
        QVERIFY(f.LoadRTF(QString()));
        QCOMPARE(f.Text(), QString());
    }

    void keysComeBeforeTheField()
    {
        RichTextField f;
        f.show();
        QList<QList<int>> seen;
        bool cancelTab = true;
        // Modifier keys on their own are left out here.
        const auto isModifier = [](int key) { return key >= 16 && key <= 18; };
        // In the list 43 stands for KeyDown and 51 for KeyPress, followed by key and shift state.
        // Cancelling in KeyDown also holds back KeyPress, so the two Tab entries have no 51 after
        // them.
        connect(&f, &RichTextField::KeyDown, this, [&](bool* cancel, int key, int shift) {
            if (!isModifier(key))
                seen.append({43, key, shift});
            if (key == 9)
                *cancel = cancelTab;
        });
        connect(&f, &RichTextField::KeyPress, this, [&](bool* cancel, int key, int shift) {
            if (!isModifier(key))
                seen.append({51, key, shift});
            // Cancelling here comes early enough to keep the blank out of the text: after Control
            // and Space the field still holds just "a".
            if (key == 32 && shift == 2)
                *cancel = true;
        });
        QTest::keyClick(&f, Qt::Key_A);
        QTest::keyClick(&f, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_Tab);
        // Qt reports Shift and Tab as a key of its own, Key_Backtab; the field passes it on as key
        // 9 with shift state 1.
        QTest::keyClick(&f, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(seen, (QList<QList<int>>{
                           {43, 65, 0}, {51, 65, 0}, {43, 32, 2}, {51, 32, 2}, {43, 9, 0}, {43, 9, 1}}));
        QCOMPARE(f.Text(), QStringLiteral("a"));
        // Qt's own editor would insert a line separator inside the paragraph here. The field must
        // start a new paragraph, since rows and storage are built on paragraphs.
        QTest::keyClick(&f, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.Text(), QStringLiteral("a\r\n"));
    }

    // The handler of MouseDown must still see the old selection; the caret moves to the clicked
    // place only afterwards. The text is 20 characters long, so "Klicken" is selected first, and a
    // click at its left edge then leaves the caret before offset 3.
    void rightPressMovesCaretAfterMouseDown()
    {
        RichTextField f;
        f.resize(400, 100);
        f.show();
        f.setText(QStringLiteral("Ein Satz zum Klicken"));
        f.SetCaretOffset(3, 20);
        QVERIFY(f.MoveCaret(-6, 0));
        QList<int> events;
        bool selectionAtDown = false;
        connect(&f, &RichTextField::MouseDown, this, [&](int, int, int button, int) {
            events << 48 << button;
            selectionAtDown = f.IsSelection();
        });
        connect(&f, &RichTextField::MouseUp, this,
                [&](int, int, int button, int) { events << 50 << button; });
        // The click goes to the viewport, because in a Qt scroll area that is the widget that
        // receives the mouse.
        QTest::mouseClick(f.viewport(), Qt::RightButton, {}, QPoint(5, 8));
        QCOMPARE(events, (QList<int>{48, 2, 50, 2}));
        QVERIFY(selectionAtDown);
        QVERIFY(!f.IsSelection());
        QVERIFY(f.GetCaretOffset() < 3);
    }

    void pasteTakesPlainText()
    {
        RichTextField f;
        // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>fett</b>"));
        data->setText(QStringLiteral("fett\r\nund mehr"));
        QApplication::clipboard()->setMimeData(data);
        f.Paste();
        QCOMPARE(f.Text(), QStringLiteral("fett\r\nund mehr"));
        // The "\r\n" makes one paragraph end; counted as two characters it would give three
        // blocks.
        QCOMPARE(f.document()->blockCount(), 2);
    }

    void fontSetFailsOverRange()
    {
        RichTextField f;
        mod_Main::objHED_FontSet(f, QStringLiteral("Times New Roman"), 12);
        QCOMPARE(f.TextFont().name, QStringLiteral("Times New Roman"));
        QCOMPARE(f.TextFont().size, 12.0);
        ErrorCatcher errors;
        // The font is set as a whole or not at all: the size is out of range, so the valid name
        // "Arial" is not taken over either, and the error is reported with its place.
        mod_Main::objHED_FontSet(f, QStringLiteral("Arial"), 8192);
        QCOMPARE(errors.Places(), QStringList{"M_MAIN :: objHED_FontSet"});
        QCOMPARE(f.TextFont().name, QStringLiteral("Times New Roman"));
        QCOMPARE(f.TextFont().size, 12.0);
    }

    void handleNamesTheField()
    {
        RichTextField a, b;
        QVERIFY(a.hwnd() != b.hwnd());
        QCOMPARE(RichTextField::FromHwnd(a.hwnd()), &a);
        // The field is destroyed when the lambda returns, so its number outlives it and must no
        // longer lead to a field.
        const qint32 gone = [] {
            RichTextField c;
            return c.hwnd();
        }();
        QCOMPARE(RichTextField::FromHwnd(gone), nullptr);
    }

    void searchAndReplaceDialogs()
    {
        RichTextField f;
        f.setText(QStringLiteral("Lena liest gern.\r\nSie rechnet gern und Gern."));
        QStringList told;
        // Answers message boxes and dialogs in place of a user. It has to live as long as dialogs
        // are opened below, for they would otherwise wait for input.
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest& r) {
                told << r.text;
                return forms::Answer::OK;
            },
            [&](QDialog& dialog) {
                dialog.grab().save(QStringLiteral("/tmp/richtextsearch.png"));
                dialog.findChild<QLineEdit*>(QStringLiteral("ed_Suchen"))->setText(QStringLiteral("gern"));
                // One handler serves both dialogs: the field for the replacement text exists in
                // the replace dialog alone, so findChild returns null in the search dialog.
                if (auto* with = dialog.findChild<QLineEdit*>(QStringLiteral("ed_Ersetzen"))) {
                    dialog.findChild<QCheckBox*>(QStringLiteral("chk_GrossKlein"))->setChecked(true);
                    with->setText(QStringLiteral("sehr gern"));
                    dialog.findChild<QPushButton*>(QStringLiteral("cmd_AlleErsetzen"))->click();
                } else {
                    dialog.findChild<QPushButton*>(QStringLiteral("cmd_Weitersuchen"))->click();
                }
            });
        f.SearchDlg();
        QString selected;
        f.GetSelectedText(selected);
        QCOMPARE(selected, QStringLiteral("gern"));
        // The match starts behind "Lena liest ", which is 11 characters, and the caret is reported
        // at the start of the selection.
        QCOMPARE(f.GetCaretOffset(), 11);

        f.ReplaceDlg();
        // Case matters here, so "Gern" stays. The replacement contains the search word itself; the
        // count of 2 shows that inserted text is not searched again.
        QCOMPARE(f.Text(), QStringLiteral("Lena liest sehr gern.\r\nSie rechnet sehr gern und Gern."));
        QCOMPARE(told, QStringList{"2 Stelle(n) ersetzt."});
        f.HEUndo(0); // all replacements are one step
        QCOMPARE(f.Text(), QStringLiteral("Lena liest gern.\r\nSie rechnet gern und Gern."));

        f.setText(QStringLiteral("nichts davon"));
        told.clear();
        f.SearchDlg();
        QCOMPARE(told, QStringList{"Der Suchbegriff \"gern\" wurde nicht gefunden."});
    }

    void screenshotWithSelection()
    {
        RichTextField f;
        // 109 mm at 96 dots per inch: 109 / 25.4 × 96 = 411.97, cut to 411 pixels, so the 99 mm
        // row fits with some room.
        f.resize(int(109 / 25.4 * 96), 140);
        setUp99(f);
        f.setText(kAssessment);
        f.show();
        f.setFocus();
        f.SetSelection(0, 5, 0, 5, 0, 40, 0, 40);
        QVERIFY(f.IsSelection());
        // Gives the event loop time to show the window and paint the selection before the picture
        // is taken.
        QTest::qWait(20);
        const QImage shot = f.grab().toImage();
        shot.save(QStringLiteral("/tmp/richtextfield.png"));
        QVERIFY(!shot.isNull());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it.
KALMORA_TEST_MAIN(TestRichTextField)
#include "tst_RichTextField.moc"
