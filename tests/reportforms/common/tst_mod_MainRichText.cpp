/*
 * Reads stored RTF texts back in two ways and checks both against hand-written results: as print
 * rows, where a group starting with \cf1 is one row, and as running text, where row breaks are
 * undone and paragraph ends stay. The height is then counted from the rows. Both readers can be
 * called with or without a flag: with it, a damaged text sets the flag to false; without it, the
 * error is reported and ErrorCatcher collects it. The last test covers the check for a single
 * letter.
 */
#include "reportforms/common/mod_MainRichText.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

namespace {
// The part in front of the first row. It leaves the outermost brace open, so a complete stored
// text ends with one extra closing brace. Code page 1252 gives the \'xx escapes their letters:
// \'e4 is ä.
const QString kHead =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0"
                   "\\green0\\blue0;}\\f0\\fs22 ");
}

class TestModMainRichText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Hand-written stored texts: their print rows, running text and height of rows 10 high. The
    // document's end ends its last paragraph: the running text ends it with a line feed, whether the
    // text was stored with the final "{\par}" or, as texts written before it, without.
    void readers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("running");
        QTest::addColumn<double>("height");
        // No text is valid input: no rows, no line feed, height 0, and readers() still expects the
        // flag to be true and no report.
        QTest::newRow("empty") << ""
                               << ""
                               << "" << 0.0;
        QTest::newRow("one row") << kHead + "{\\cf1 Gut.}{\\par}}"
                                 << "Gut."
                                 << "Gut.\n"
                                 << 10.0;
        QTest::newRow("one row stored without the last paragraph end") << kHead + "{\\cf1 Gut.}}"
                                                                       << "Gut."
                                                                       << "Gut.\n"
                                                                       << 10.0;
        // The line break between the last {\par} and the closing brace is not text: it adds
        // neither a row nor a second line feed.
        QTest::newRow("last paragraph end before a line end") << kHead + "{\\cf1 Gut.}{\\par}\r\n}"
                                                              << "Gut."
                                                              << "Gut.\n"
                                                              << 10.0;
        // Rows are joined as they stand. The blank before the break already belongs to the first
        // row, so joining adds none.
        QTest::newRow("two rows") << kHead + "{\\cf1 Er arbeitet }{\\cf1 gut.}{\\par}}"
                                  << "Er arbeitet \ngut."
                                  << "Er arbeitet gut.\n"
                                  << 20.0;
        // A hyphen she typed is hers where a row ends after it too: only the program's own breaks (soft
        // hyphens) are joined.
        QTest::newRow("her hyphen after a letter") << kHead + "{\\cf1 Zeug-}{\\cf1 nisse}}"
                                                   << "Zeug-\nnisse"
                                                   << "Zeug-nisse\n"
                                                   << 20.0;
        QTest::newRow("her hyphen after an escaped umlaut") << kHead + "{\\cf1 K\\'e4-}{\\cf1 se}}"
                                                            << "Kä-\nse"
                                                            << "Kä-se\n"
                                                            << 20.0;
        QTest::newRow("blank and hyphen") << kHead + "{\\cf1 A -}{\\cf1 B}}"
                                          << "A -\nB"
                                          << "A -B\n"
                                          << 20.0;
        // Here a real paragraph end follows the hyphen, so the line feed stays in the running text
        // and Ba- is not joined to x.
        QTest::newRow("hyphen ends paragraph") << kHead + "{\\cf1 Ba-}{\\par}{\\cf1 x}}"
                                               << "Ba-\nx"
                                               << "Ba-\nx\n"
                                               << 20.0;
        QTest::newRow("empty row between") << kHead + "{\\cf1 Eins}{\\par}{\\cf1}{\\par}{\\cf1 Zwei}{\\par}}"
                                           << "Eins\n\nZwei"
                                           << "Eins\n\nZwei\n"
                                           << 30.0;
        // Trailing empty rows are dropped from the print rows, so the height is 10, but the
        // running text keeps them: two {\par} and the document's end make three line feeds. In the
        // next case the third {\par} is that end and adds no fourth.
        QTest::newRow("empty rows at the end") << kHead + "{\\cf1 Eins}{\\par}{\\cf1}{\\par}{\\cf1}}"
                                               << "Eins"
                                               << "Eins\n\n\n"
                                               << 10.0;
        QTest::newRow("empty rows at the end, each ended")
            << kHead + "{\\cf1 Eins}{\\par}{\\cf1}{\\par}{\\cf1}{\\par}}"
            << "Eins"
            << "Eins\n\n\n"
            << 10.0;
        QTest::newRow("capital escape") << kHead + "{\\cf1 \\'C4rger}}"
                                        << "Ärger"
                                        << "Ärger\n"
                                        << 10.0;
        QTest::newRow("every escape") << kHead + "{\\cf1 Flei\\'df \\u321?ukasz \\{Test\\} C:\\\\}{\\par}}"
                                      << "Fleiß Łukasz {Test} C:\\"
                                      << "Fleiß Łukasz {Test} C:\\\n"
                                      << 10.0;
        // A soft hyphen \'ad at a row's end prints as a hyphen and vanishes from the running text.
        // Inside a row, as in nis\'adse, it vanishes from both.
        QTest::newRow("soft hyphens") << kHead + "{\\cf1 Zeug\\'ad}{\\cf1 nis\\'adse}{\\par}}"
                                      << "Zeug-\nnisse"
                                      << "Zeugnisse\n"
                                      << 20.0;
        QTest::newRow("her hyphens and the program's break")
            << kHead + "{\\cf1 KARTE-ANNA-}{\\cf1 XSM hat Zeug\\'ad}{\\cf1 nisse.}{\\par}}"
            << "KARTE-ANNA-\nXSM hat Zeug-\nnisse."
            << "KARTE-ANNA-XSM hat Zeugnisse.\n"
            << 30.0;
        // Text outside a \cf1 group is no row. The result is empty without being an error, unlike
        // a row that is opened and never closed.
        QTest::newRow("no row mark") << "{\\rtf1 Hallo}"
                                     << ""
                                     << "" << 0.0;
    }
    void readers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, rows);
        QFETCH(QString, running);
        QFETCH(double, height);
        ErrorCatcher errors;
        // Starts as false, so the true checked below has to come from the reader.
        bool ok = false;
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored), rows);
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored, &ok), rows);
        QVERIFY(ok);
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(stored), running);
        // The height is the number of rows times 10, so one line feed gives 20; an empty text
        // gives 0 and not the height of one row.
        QCOMPARE(mod_Main::GetVPETxtRowsHeight(rows, 10.0), height);
        QCOMPARE(errors.Count(), 0);
    }

    void rowNeverClosedIsReportedOrCounted()
    {
        // The first row is complete, the second lacks its closing brace. Both readers return
        // nothing rather than the readable Gut, so half a text cannot pass for the whole.
        const QString damaged = kHead + "{\\cf1 Gut}{\\par}{\\cf1 noch nicht";
        ErrorCatcher errors;
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(damaged), QString());
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(damaged), QString());
        QCOMPARE(errors.Places(),
                 (QStringList{"bM :: GetVPETxtRowsByRTFTxt", "bM :: ConvertRTFUngebrochen"}));

        // Drops the two reports from above, so that the count of 0 at the end speaks for the calls
        // with the flag alone.
        errors.Clear();
        bool ok = true;
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(damaged, &ok), QString());
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(damaged, &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(errors.Count(), 0);
    }

    void isLetter_data()
    {
        // One character is accepted, and it must be a basic Latin letter, a German umlaut or ß.
        // The é row rules out a general test such as QChar::isLetter(), which would accept it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("letter");
        QTest::newRow("A") << "A" << true;
        QTest::newRow("z") << "z" << true;
        for (const QChar c : QStringLiteral("ÄäÖöÜüß"))
            QTest::newRow(qPrintable(QString(c))) << QString(c) << true;
        QTest::newRow("digit") << "1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two letters") << "ab" << false;
        QTest::newRow("accent") << "é" << false;
        QTest::newRow("hyphen") << "-" << false;
    }
    void isLetter()
    {
        QFETCH(QString, text);
        QFETCH(bool, letter);
        QCOMPARE(mod_Main::IsLetter(text), letter);
    }
};

KALMORA_TEST_MAIN(TestModMainRichText)
#include "tst_mod_MainRichText.moc"
