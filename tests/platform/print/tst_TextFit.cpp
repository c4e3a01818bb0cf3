#include "platform/print/TextFit.h"
#include "support/TestMain.h"

using print::FitBox;
using print::TextFit;
using print::TextFont;
using print::TextLayout;

namespace {

const QChar kShy(0x00AD);

TextFont arial(double size = 10, bool bold = false)
{
    TextFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

double widthOf(const QString& text, double size = 10)
{
    return TextLayout(text, arial(size), 0).RowWidth(0);
}

// The German patterns' points of a few words, so the rule is seen without the patterns' file.
QString hyphenate(const QString& word)
{
    static const QStringList known{QStringLiteral("Ge|burts|da|tum"), QStringLiteral("Re|li|gi|ons|leh|re"),
                                   QStringLiteral("Sach|un|ter|richt")};
    for (const QString& k : known)
        if (QString(k).remove(QLatin1Char('|')) == word)
            return QString(k).replace(QLatin1Char('|'), kShy);
    return word;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sizes go down in half points from the text's own; rows break between words, after a hyphen or
    // at a hyphenation point of a word too wide for its row, never inside a word or a number.
    void fit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("rows"); // the box's row count; 0 any
        QTest::addColumn<bool>("hyphenation");
        QTest::addColumn<QStringList>("fitted");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("fits as it is")
            << "Geburtsdatum" << widthOf("Geburtsdatum") << 0 << true << QStringList{"Geburtsdatum"} << false;
        QTest::newRow("hyphenated before it shrinks") << "Geburtsdatum" << widthOf("Geburts-") << 0 << true
                                                      << QStringList{"Geburts-", "datum"} << false;
        QTest::newRow("last point that fits") << "Religionslehre" << widthOf("Religions-") + 1 << 0 << true
                                              << QStringList{"Religions-", "lehre"} << false;
        QTest::newRow("no hyphenator: shrinks")
            << "Geburtsdatum" << widthOf("Geburts-") << 0 << false << QStringList{"Geburtsdatum"} << true;
        QTest::newRow("one row: shrinks")
            << "Geburtsdatum" << widthOf("Geburts-") << 1 << true << QStringList{"Geburtsdatum"} << true;
        QTest::newRow("words before hyphenation")
            << "Heimat und Sachunterricht" << widthOf("Sachunterricht") << 0 << true
            << QStringList{"Heimat und", "Sachunterricht"} << false;
        QTest::newRow("after a hyphen") << "Sport-Förderung" << widthOf("Sport-Förder") << 0 << true
                                        << QStringList{"Sport-", "Förderung"} << false;
        QTest::newRow("a number shrinks")
            << "12.12.2016" << widthOf("12.12.20") << 0 << true << QStringList{"12.12.2016"} << true;
    }
    void fit()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, rows);
        QFETCH(bool, hyphenation);
        QFETCH(QStringList, fitted);
        QFETCH(bool, shrunk);
        FitBox box;
        box.width = width;
        box.rows = rows;
        const TextFit fit = TextFit::Fit(text, arial(), box, hyphenation ? hyphenate : print::Hyphenator());
        QVERIFY(fit.Whole());
        QCOMPARE(fit.Rows(), fitted);
        QVERIFY2(shrunk ? fit.Size() < 10 && fit.Size() >= 6 : fit.Size() == 10,
                 qPrintable(QString::number(fit.Size())));
        QCOMPARE(fit.Size() * 2, std::round(fit.Size() * 2));
        // Written in the box's width at that size, the text gives the fitted rows.
        TextFont written = arial(fit.Size());
        const TextLayout again(fit.Text(), written, width);
        QStringList shown;
        for (const QString& row : again.Rows())
            shown << row.trimmed();
        QCOMPARE(shown, fitted);
    }

    // The height counts all rows: a box one row high keeps a text on one row.
    void heightLimitsRows()
    {
        FitBox box;
        box.width = widthOf("Heimat und Sachkunde", 8);
        box.height = TextLayout::RowPitch(arial()) + 3;
        const TextFit fit = TextFit::Fit(QStringLiteral("Heimat und Sachkunde"), arial(), box, hyphenate);
        QVERIFY(fit.Whole());
        QCOMPARE(fit.Rows(), QStringList{QStringLiteral("Heimat und Sachkunde")});
        QCOMPARE(fit.Size(), 8.0);
        QVERIFY(fit.Height() <= box.height);
        // Where the height bounds broken texts only, one row stands in a lower box at its size.
        box.height = TextLayout::RowPitch(arial()) / 2;
        box.oneRowAnyHeight = true;
        const TextFit one = TextFit::Fit(QStringLiteral("Heimat"), arial(), box, hyphenate);
        QVERIFY(one.Whole());
        QCOMPARE(one.Size(), 10.0);
        QVERIFY(!TextFit::Fit(QStringLiteral("Heimat und Sachkunde Heimat und Sachkunde"), arial(), box,
                              hyphenate)
                     .Whole());
    }

    // Too long even at 6 pt: each line on its first row at 6 pt, cut at the box's width, and only
    // the rows that stand within the box.
    void cutAtTheSmallestSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a date") << "12.12.2016" << widthOf("12.12.2", 6) + 0.5 << 44
                                << QStringList{"12.12.2"};
        QTest::newRow("words: the first row")
            << "Anna Maria Katharina" << widthOf("Anna Maria", 6) + 0.5 << 44 << QStringList{"Anna Maria"};
        QTest::newRow("lines: their first rows within the height")
            << "Katharina\nKatharine\nKathi" << widthOf("Kathar", 6) << 2 * TextLayout::RowPitch(arial(6))
            << QStringList{"Kathar", "Kathar"};
    }
    void cutAtTheSmallestSize()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, height);
        QFETCH(QStringList, rows);
        FitBox box;
        box.width = width;
        box.height = height;
        const TextFit fit = TextFit::Fit(text, arial(), box, hyphenate);
        QVERIFY(!fit.Whole());
        QCOMPARE(fit.Size(), 6.0);
        QCOMPARE(fit.Rows(), rows);
        QCOMPARE(fit.Text(), rows.join(QLatin1Char('\n')));
        const TextLayout written(fit.Text(), arial(6), width);
        QCOMPARE(written.RowCount(), rows.size());
        QVERIFY(written.Height() <= height);
        for (int i = 0; i < written.RowCount(); ++i)
            QVERIFY(written.RowWidth(i) <= width);
    }

    // A text smaller than 6 pt keeps its size; one that does not fit is cut at it.
    void belowTheSmallestSize()
    {
        FitBox box;
        box.width = widthOf("Geburts", 5);
        box.rows = 1;
        const TextFit fit = TextFit::Fit(QStringLiteral("Geburtsdatum"), arial(5), box);
        QVERIFY(!fit.Whole());
        QCOMPARE(fit.Size(), 5.0);
        QCOMPARE(fit.Rows(), QStringList{QStringLiteral("Geburts")});
    }
};

KALMORA_TEST_MAIN(TestTextFit)
#include "tst_TextFit.moc"
