#include "platform/print/PrintEngine.h"
#include "reportforms/level34/print/HjHalves.h"
#include "support/TestMain.h"

using print::PrintOp;

namespace {

const QString kTwoRows = QStringLiteral("Ein Gespräch ist erwünscht.\nNehmen Sie bitte Verbindung auf.");

PrintOp lastOp(const PrintEngine& vpe)
{
    return vpe.Pages().last().ops.last();
}

// Runs the stepping over count cards as a print run does and describes each sheet: the cards of a
// sheet as "index" (left), "index>" (right, upright), "index^" (right, upside down).
QStringList sheets(qint32 mode, qint32 count)
{
    PrintEngine vpe;
    vpe.OpenDocument();
    HjHalves halves(vpe, mode);
    QStringList result{QString()};
    qint32 index = 1;
    while (index <= count) {
        QString& sheet = result.last();
        if (!sheet.isEmpty())
            sheet += QLatin1Char(' ');
        sheet += QString::number(index) + (halves.Upside()  ? QStringLiteral("^")
                                           : halves.Right() ? QStringLiteral(">")
                                                            : QString());
        const int pagesBefore = vpe.PageCount();
        const bool again = halves.Step(index >= count);
        if (vpe.PageCount() > pagesBefore)
            result << QString();
        if (!again)
            ++index;
    }
    if (result.last().isEmpty())
        result.removeLast(); // a new sheet after the last card would show here
    return result;
}

} // namespace

class TestHjHalves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writers_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("upside");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("sheetX");
        QTest::addColumn<int>("sheetX2");
        QTest::addColumn<int>("lineX");
        QTest::addColumn<int>("lineX2");
        QTest::addColumn<int>("rotation");
        // The card's box 550..1420 and a box 250 wide from 550, in each place of the sheet.
        QTest::newRow("left") << false << false << 1420 << 550 << 1420 << 550 << 1420 << 0;
        QTest::newRow("left, flag without right half")
            << false << true << 1420 << 550 << 1420 << 550 << 1420 << 0;
        QTest::newRow("right") << true << false << 1420 << 2035 << 2905 << 2035 << 2905 << 0;
        QTest::newRow("upside down") << true << true << 1420 << 1550 << 2420 << 1550 << 2420 << 1800;
        QTest::newRow("width, right") << true << false << -250 << 2035 << 2285 << 2035 << 2285 << 0;
        QTest::newRow("width, upside down") << true << true << -250 << 2170 << 2420 << 2170 << 2420 << 1800;
    }
    void writers()
    {
        QFETCH(bool, right);
        QFETCH(bool, upside);
        QFETCH(int, x2);
        QFETCH(int, sheetX);
        QFETCH(int, sheetX2);
        QFETCH(int, lineX);
        QFETCH(int, lineX2);
        QFETCH(int, rotation);

        PrintEngine vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 10);
        // Mode 2 turns the copy, mode 1 keeps it upright; the upside-down flag does nothing on the left.
        HjHalves halves(vpe, upside ? 2 : 1);
        halves.Step(false);
        if (!right)
            halves.Reset();
        QCOMPARE(halves.Right(), right);
        QCOMPARE(halves.Upside(), right && upside);

        const int y = 800;
        vpe.MeasureText(550, y, x2, -1, kTwoRows);
        const int h = vpe.MeasuredHeight();
        QVERIFY(h > 60); // two rows
        const int bottom = halves.WriteTextInHalf(550, y, x2, kTwoRows);
        const PrintOp text = lastOp(vpe);
        QCOMPARE(text.kind, PrintOp::Text);
        QCOMPARE(text.x, sheetX);
        QCOMPARE(text.x2, sheetX2);
        QCOMPARE(text.rotation, rotation);
        // The narrow box wraps the text: its bottom is still y plus the height of every row.
        QCOMPARE(text.Joined().simplified(), QString(kTwoRows).simplified());
        // The bottom is the card's, also when the sheet's LastBottom is of the turned text.
        QCOMPARE(bottom, y + h);
        QCOMPARE(text.y, rotation ? 2100 - y - h : y);
        QCOMPARE(text.y2, text.y + h);
        // The rotation only lasts for the turned text.
        QCOMPARE(vpe.TextRotation(), 0);
        // As the frame's output, the writers answer LastBottom in the card's coordinates.
        QCOMPARE(halves.LastBottom(), bottom);

        halves.DrawLineInHalf(550, bottom, x2);
        const PrintOp line = lastOp(vpe);
        QCOMPARE(line.kind, PrintOp::Line);
        QCOMPARE(line.x, lineX);
        QCOMPARE(line.x2, lineX2);
        QCOMPARE(line.y, rotation ? 2100 - bottom : bottom);
        QCOMPARE(line.y2, line.y);
        QCOMPARE(line.rotation, 0);
        QCOMPARE(halves.LastBottom(), bottom);

        halves.DrawSquareInHalf(552, 1500, 30);
        const PrintOp box = lastOp(vpe);
        QCOMPARE(box.kind, PrintOp::Box);
        const int boxX = rotation ? 2388 : right ? 2037 : 552;
        const int boxY = rotation ? 570 : 1500;
        QCOMPARE(box.x, boxX);
        QCOMPARE(box.y, boxY);
        QCOMPARE(box.x2 - box.x, 30);
        QCOMPARE(box.y2 - box.y, 30);
    }

    void stepping_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        const auto l = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char('|')); };
        QTest::newRow("0, one") << 0 << 1 << l("1");
        QTest::newRow("0, three") << 0 << 3 << l("1|2|3");
        QTest::newRow("1, one") << 1 << 1 << l("1 1>");
        QTest::newRow("1, three") << 1 << 3 << l("1 1>|2 2>|3 3>");
        QTest::newRow("2, two") << 2 << 2 << l("1 1^|2 2^");
        QTest::newRow("2, three") << 2 << 3 << l("1 1^|2 2^|3 3^");
        QTest::newRow("3, one") << 3 << 1 << l("1");
        QTest::newRow("3, two") << 3 << 2 << l("1 2>");
        QTest::newRow("3, three") << 3 << 3 << l("1 2>|3");
        QTest::newRow("4, two") << 4 << 2 << l("1 2^");
        QTest::newRow("4, three") << 4 << 3 << l("1 2^|3");
        QTest::newRow("5 acts as 0") << 5 << 3 << l("1|2|3");
        QTest::newRow("7 acts as 0") << 7 << 3 << l("1|2|3");
        QTest::newRow("-1 acts as 0") << -1 << 2 << l("1|2");
        QTest::newRow("none") << 3 << 0 << QStringList();
    }
    void stepping()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        QCOMPARE(sheets(mode, count), expected);
    }

    void resetStartsLeftUpright()
    {
        PrintEngine vpe;
        vpe.OpenDocument();
        HjHalves halves(vpe, 4);
        halves.Step(true);
        QVERIFY(halves.Upside());
        halves.Reset();
        QVERIFY(!halves.Right());
        QVERIFY(!halves.Upside());
        QCOMPARE(HjHalves(vpe, 9).Mode(), 0);
    }
};

KALMORA_TEST_MAIN(TestHjHalves)
#include "tst_HjHalves.moc"
