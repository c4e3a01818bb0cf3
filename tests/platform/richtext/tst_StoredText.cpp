/*
 * Checks the stored form of a text without any field: rows written by StoredText::Write must come
 * back unchanged through Read, and PlainText must get readable text out of stored, damaged and
 * foreign documents. Write escapes what would be markup, and Read undoes it while looking for row
 * marks and closing braces. Damaged input is reported by a false result, yet the rows read so far
 * are still delivered.
 */
#include "platform/richtext/StoredText.h"
#include "support/TestMain.h"

class TestStoredText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowTextRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sharp s") << QStringLiteral("Fleiß");
        QTest::newRow("outside Windows-1252") << QStringLiteral("Łukasz");
        QTest::newRow("umlaut") << QStringLiteral("Gül");
        QTest::newRow("braces") << QStringLiteral("{Test}");
        QTest::newRow("backslash") << QStringLiteral("C:\\Pfad");
        QTest::newRow("ends in backslash") << QStringLiteral("C:\\");
        QTest::newRow("currency") << QStringLiteral("¤ 5 €");
        // This text looks like markup. Unescaped, it would start a row and end a paragraph.
        QTest::newRow("row mark as text") << QStringLiteral("\\cf1 {\\par}");
        QTest::newRow("soft hyphen") << QStringLiteral("Zeug\u00ADnisse");
        QTest::newRow("outside the basic plane") << QStringLiteral("Sonne \U0001F31E");
        QTest::newRow("free Windows-1252 byte") << QString(QChar(0x81));
    }
    void rowTextRoundTrip()
    {
        QFETCH(QString, text);
        // The same text is stored twice, once followed by "{\par}" and once right before the brace
        // that closes the document, so an escape at its end is tested against both.
        const QString stored = StoredText::Write({{text, true, true}, {text, true, false}}, "Arial", 11);
        QList<StoredRow> rows;
        QVERIFY(StoredText::Read(stored, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text, text);
        QVERIFY(rows[0].paragraphEnd);
        QCOMPARE(rows[1].text, text);
        // Stored without its "{\par}", the last row still ends its paragraph: the document ends it.
        QVERIFY(rows[1].paragraphEnd);
        // Nothing outside printable ASCII reaches the stored text, and no bare brace ends a row early.
        for (const QChar c : stored)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() <= 0x7E, qPrintable(stored));
    }

    void writerForm()
    {
        const QString stored =
            StoredText::Write({{"Ärger ", true, false}, {"", false, true}, {"x}", true, false}}, "Arial", 11);
        QVERIFY(stored.startsWith("{\\rtf1"));
        // In "x\}}" the first brace is text and the second closes the row. The first row has no
        // "{\par}", so the next one continues its paragraph.
        QVERIFY(stored.contains("{\\cf1 \\'c4rger }{\\cf1}{\\par}{\\cf1 x\\}}"));
        QCOMPARE(stored.count("\\cf"), 3); // the header has none
        QCOMPARE(StoredText::FontName(stored), QStringLiteral("Arial"));
        QCOMPARE(StoredText::PointSize(stored), 11.0);
        QCOMPARE(StoredText::Write({}), QString());
    }

    void readerCases_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("texts");
        // Read looks for row marks only: text outside them gives no row and is no error.
        QTest::newRow("no row mark") << "{\\rtf1 Hallo}" << true << QStringList{};
        // The two backslashes are taken as a pair, so the brace after them closes the row.
        QTest::newRow("escaped backslash closes nothing")
            << "{\\cf1 C:\\\\}{\\cf1 x}" << true << QStringList{"C:\\", "x"};
        QTest::newRow("escaped row mark is text") << "{\\cf1 a\\\\cf1 b}" << true << QStringList{"a\\cf1 b"};
        QTest::newRow("capital hex") << "{\\cf1 \\'C4}" << true << QStringList{"Ä"};
        // The blank ends the number, and the "?" is the substitute for readers without Unicode;
        // neither belongs to the text.
        QTest::newRow("unicode with blank") << "{\\cf1 \\u321 ?ukasz}" << true << QStringList{"Łukasz"};
        // The number is a signed 16-bit value: 55356 − 65536 = −10180 and 57118 − 65536 = −8418,
        // the two surrogates of one character.
        QTest::newRow("negative unicode")
            << "{\\cf1 \\u-10180?\\u-8418?}" << true << QStringList{QStringLiteral("\U0001F31E")};
        QTest::newRow("unknown control word stays") << "{\\cf1 a\\b b}" << true << QStringList{"a\\b b"};
        QTest::newRow("row never closed") << "{\\cf1 abc" << false << QStringList{"abc"};
        QTest::newRow("empty row never closed") << "{\\cf1" << false << QStringList{""};
        // Even a mark that breaks off before its digit counts as the start of a row, so an empty
        // row is returned along with false.
        QTest::newRow("mark cut short") << "{\\cf" << false << QStringList{""};
    }
    void readerCases()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ok);
        QFETCH(QStringList, texts);
        QList<StoredRow> rows;
        QCOMPARE(StoredText::Read(stored, &rows), ok);
        QStringList got;
        for (const StoredRow& r : rows)
            got << r.text;
        QCOMPARE(got, texts);
    }

    void plainTextOfAnyDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Without an RTF start the text is returned as it is, braces included.
        QTest::newRow("plain stays") << "Hallo {x}"
                                     << "Hallo {x}";
        // The first row does not end its paragraph, so it is joined to "zwei" without a line feed.
        // None follows the last row either.
        QTest::newRow("stored rows") << StoredText::Write({{"Eins ", true, false},
                                                           {"zwei", true, true},
                                                           {"F\u00FC", true, false}},
                                                          "Arial", 11)
                                     << "Eins zwei\nFü";
        QTest::newRow("row never closed")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\cf1 Gut}{\\par}{\\cf1 noch \\'e4"
            << "Gut\nnoch ä";
        // Without row marks the RTF itself is read: formatting words and the font table vanish,
        // "\par" becomes a line feed, and the blank after a control word belongs to that word.
        QTest::newRow("foreign document")
            << "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\b Fett\\b0\\par \\ul x\\ulnone}"
            << "Fett\nx";
    }
    void plainTextOfAnyDocument()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(StoredText::PlainText(text), plain);
    }
};

KALMORA_TEST_MAIN(TestStoredText)
#include "tst_StoredText.moc"
