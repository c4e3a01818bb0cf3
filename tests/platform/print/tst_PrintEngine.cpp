#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/PrinterChooser.h"
#include "platform/print/PrinterList.h"
#include "platform/shell/FileReplace.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

using print::PrintOp;

namespace {

const QString kTenRows = QStringLiteral(" \n \n \n \n \n \n \n \n \n ");

// Renders one page at the reference resolution (one pixel is 0.1 mm).
QImage render(const PrintEngine& vpe, int page = 1)
{
    const print::PrintPage& p = vpe.Pages().at(page - 1);
    QImage image(p.width, p.height, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    print::PageRenderer::ScaleToTenthMillimetres(painter);
    print::PageRenderer::Draw(p, painter);
    return image;
}

// Pixels inside a rectangle that match a test.
template <typename Test> int countPixels(const QImage& image, const QRect& area, Test test)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(QColor(image.pixel(x, y))) ? 1 : 0;
    return n;
}

bool isInk(const QColor& c)
{
    return c.lightness() < 160;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the PDF file dialog with a path, or cancels it when the path is empty.
forms::DialogDriver saveAs(const QString& path)
{
    return [path](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        if (path.isEmpty()) {
            d.reject();
            return;
        }
        files->selectFile(path);
        d.accept();
    };
}

void drawCards(PrintEngine& vpe, int count)
{
    vpe.OpenDocument();
    vpe.setPageOrientation(2);
    vpe.SetFont(QStringLiteral("arial"), 11);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            vpe.NewPage();
        vpe.WriteText(300, 200, 1310, -1, QStringLiteral("Zeugnis %1").arg(i));
    }
}

} // namespace

class TestPrintEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The PDF printer, so no test reaches a real printer.
        m_vpe = std::make_unique<PrintEngine>();
        QTemporaryDir dir;
        m_ini = m_dir.filePath(QStringLiteral("printer.ini"));
        QSettings(m_ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        QCOMPARE(m_vpe->PrinterSetup(m_ini, 0), 0);
        QCOMPARE(m_vpe->PrinterName(), QStringLiteral("PDF-Datei"));
    }

    void rowSampleMeasuresAsWritten()
    {
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 11);
        vpe.MeasureText(200, 200, -100, -1, QStringLiteral(" "));
        const int one = vpe.MeasuredHeight();
        vpe.MeasureText(200, 200, -100, -1, kTenRows);
        QCOMPARE(vpe.MeasuredHeight(), 10 * one);
        QVERIFY(one > 38 && one < 50);

        // Measuring leaves the last object's edges as they were.
        vpe.DrawLine(100, 777, 900, 777);
        vpe.MeasureTextBox(200, 200, -100, -1, kTenRows);
        vpe.MeasureText(200, 200, 5000, 6000, kTenRows);
        QCOMPARE(vpe.LastBottom(), 777);
        QCOMPARE(vpe.LastRight(), 900);

        QCOMPARE(vpe.WriteText(200, 200, -100, -1, kTenRows), 200 + 10 * one);
        QCOMPARE(vpe.LastBottom() - 200, vpe.MeasuredHeight());
        QCOMPARE(vpe.LastRight(), 300);
    }

    void boxEdges_data()
    {
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("box"); // left, top, right, bottom as QRect(QPoint, QPoint)
        QTest::addColumn<bool>("clip");
        const QString t = QStringLiteral("Zeugnis");
        QTest::newRow("width and height")
            << -200 << -50 << t << QRect(QPoint(300, 400), QPoint(500, 450)) << true;
        QTest::newRow("edges") << 800 << 600 << t << QRect(QPoint(300, 400), QPoint(800, 600)) << true;
        QTest::newRow("free height") << 800 << -1 << t << QRect(QPoint(300, 400), QPoint(800, -2)) << false;
        QTest::newRow("free width") << -1 << -60 << t << QRect(QPoint(300, 400), QPoint(-2, 460)) << true;
        QTest::newRow("empty text") << 800 << -1 << "" << QRect(QPoint(300, 400), QPoint(800, 400)) << false;
    }
    void boxEdges()
    {
        // A given edge or length is the box's; -1 (marked -2 here) is the text's own extent.
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(QString, text);
        QFETCH(QRect, box);
        QFETCH(bool, clip);
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 11);
        vpe.MeasureText(300, 400, x2, y2, text);
        const int right = box.right() == -2 ? 300 + vpe.MeasuredWidth() : box.right();
        const int bottom = box.bottom() == -2 ? 400 + vpe.MeasuredHeight() : box.bottom();
        vpe.WriteText(300, 400, x2, y2, text);
        const PrintOp& op = vpe.Pages().at(0).ops.last();
        QCOMPARE(QList<int>({op.x, op.y, op.x2, op.y2}), QList<int>({300, 400, right, bottom}));
        QCOMPARE(op.clip, clip);
        QCOMPARE(vpe.LastRight(), right);
        QCOMPARE(vpe.LastBottom(), bottom);
        QCOMPARE(op.Joined(), text);
    }

    void stateSurvivesPages()
    {
        PrintEngine& vpe = *m_vpe;
        // Output needs an open document.
        QVERIFY_THROWS_EXCEPTION(KalmoError, vpe.WriteText(0, 0, -1, -1, QStringLiteral("x")));
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("Times New Roman"), 14);
        vpe.setBold(true);
        vpe.setItalic(true);
        vpe.setTextColor(255);
        vpe.setTextAlign(2);
        vpe.setTextRotation(1800);
        vpe.setPenWidth(3);
        vpe.NewPage();
        // SetFont changes the name and size only.
        vpe.SetFont(QStringLiteral("arial"), 9);
        vpe.WriteBoxText(100, 100, 900, 300, QStringLiteral("Seite zwei"));
        QCOMPARE(vpe.PageCount(), 2);
        QVERIFY(vpe.Pages().at(0).ops.isEmpty());
        const PrintOp& op = vpe.Pages().at(1).ops.at(0);
        QCOMPARE(op.layout->Font().name, QStringLiteral("arial"));
        QCOMPARE(op.layout->Font().size, 9.0);
        QVERIFY(op.layout->Font().bold);
        QVERIFY(op.layout->Font().italic);
        QCOMPARE(op.color, 255L);
        QCOMPARE(op.align, 2);
        QCOMPARE(op.rotation, 1800);
        QCOMPARE(op.penWidth, 3);
        QVERIFY(op.framed);

        // The style flags are bold, italic, underline and strike-out, set with the alignment.
        vpe.SetTextStyle(1, false, false, true, true);
        QCOMPARE(vpe.TextAlign(), 1);
        QVERIFY(!vpe.Bold() && !vpe.Italic() && vpe.Font().underline && vpe.Font().strikeOut);

        // Setting the current page sends output there.
        vpe.setCurrentPage(1);
        vpe.DrawLineB(0, 50, -100, 50);
        QCOMPARE(vpe.Pages().at(0).ops.size(), 1);
        QCOMPARE(vpe.Pages().at(0).ops.at(0).kind, PrintOp::Line);
        QCOMPARE(vpe.Pages().at(0).ops.at(0).x2, 100);
    }

    void rendering()
    {
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 20);
        // 255 is red, not blue.
        vpe.setTextColor(255);
        vpe.WriteText(100, 100, 1000, 300, QStringLiteral("Rot"));
        vpe.setTextColor(0);
        // Pen 0: the box and the box text go unframed, the line still draws.
        vpe.setPenWidth(0);
        vpe.DrawBox(100, 400, 600, 600);
        vpe.WriteBoxText(100, 700, 600, 900, QString());
        vpe.DrawLine(100, 1000, 600, 1000);
        vpe.setPenWidth(4);
        vpe.DrawBox(100, 1100, 600, 1300);
        // Turned upside down, the text stays inside its box.
        vpe.setTextRotation(1800);
        vpe.WriteText(100, 1400, 1000, 1600, QStringLiteral("Kopfstand"));
        vpe.setTextRotation(0);
        // A fixed-height box cuts off the rows below it.
        vpe.WriteText(100, 1700, 1000, -60, QStringLiteral("Eins\nZwei\nDrei"));

        const QImage image = render(vpe);
        const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
        const auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 100; };
        QVERIFY(countPixels(image, QRect(100, 100, 900, 200), red) > 50);
        QCOMPARE(countPixels(image, image.rect(), blue), 0);
        QCOMPARE(countPixels(image, QRect(90, 390, 520, 220), isInk), 0);
        QCOMPARE(countPixels(image, QRect(90, 690, 520, 220), isInk), 0);
        QVERIFY(countPixels(image, QRect(90, 995, 520, 10), isInk) > 400);
        QVERIFY(countPixels(image, QRect(90, 1095, 520, 10), isInk) > 400);
        QVERIFY(countPixels(image, QRect(100, 1400, 900, 200), isInk) > 50);
        QCOMPARE(countPixels(image, QRect(0, 1305, 2100, 94), isInk) +
                     countPixels(image, QRect(0, 1601, 2100, 98), isInk),
                 0);
        QVERIFY(countPixels(image, QRect(100, 1700, 900, 60), isInk) > 50);
        QCOMPARE(countPixels(image, QRect(0, 1761, 2100, 300), isInk), 0);
    }

    void picture_data()
    {
        QTest::addColumn<int>("dpi"); // 0: the file names no resolution
        QTest::addColumn<QList<int>>("box");
        QTest::newRow("300 dpi") << 300 << QList<int>{150, 100, 404, 227};
        QTest::newRow("no resolution: 96 dpi") << 0 << QList<int>{150, 100, 944, 497};
    }
    void picture()
    {
        // A picture takes its own size from its stored resolution, unframed with the pen off.
        QFETCH(int, dpi);
        QFETCH(QList<int>, box);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Wappen.bmp"));
        QImage image(300, 150, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setDotsPerMeterX(dpi ? qRound(dpi / 0.0254) : 0);
        image.setDotsPerMeterY(dpi ? qRound(dpi / 0.0254) : 0);
        QVERIFY(image.save(path, "BMP"));
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.PenOff();
        vpe.DrawPicture(150, 100, -1, -1, path, 2);
        vpe.setPenWidth(1);
        const print::PrintOp op = vpe.Pages().at(0).ops.last();
        QCOMPARE(op.kind, print::PrintOp::Picture);
        QCOMPARE(QList<int>({op.x, op.y, op.x2, op.y2}), box);
        QCOMPARE(op.flags, 2);
        QVERIFY(countPixels(render(vpe), QRect(160, 110, box[2] - 170, box[3] - 120), isInk) > 1000);
        // No file name and a missing file draw nothing; a line's bottom is its y.
        vpe.DrawPicture(150, 100, -1, -1, QString(), 2);
        vpe.DrawPicture(150, 100, -1, -1, dir.filePath(QStringLiteral("fehlt.bmp")), 2);
        QCOMPARE(vpe.Pages().at(0).ops.size(), 1);
        vpe.DrawLine(200, 1234, -300, 1234);
        QCOMPARE(vpe.LastBottom(), 1234);
    }

    void rotation_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QRect>("box");
        QTest::newRow("900") << 900 << QRect(QPoint(300, 300), QPoint(500, 1300));
        QTest::newRow("1800") << 1800 << QRect(QPoint(300, 300), QPoint(1300, 500));
        QTest::newRow("2700") << 2700 << QRect(QPoint(300, 300), QPoint(500, 1300));
    }
    void rotation()
    {
        // The text turns inside its box and runs along its longer side.
        QFETCH(int, rotation);
        QFETCH(QRect, box);
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 20);
        vpe.setTextRotation(rotation);
        vpe.WriteText(box.left(), box.top(), box.right(), box.bottom(), QStringLiteral("Kopfstand Zeile"));
        QCOMPARE(vpe.Pages().at(0).ops.last().Rows(), QStringList{QStringLiteral("Kopfstand Zeile")});
        const QImage image = render(vpe);
        const int inside = countPixels(image, box, isInk);
        QVERIFY(inside > 100);
        QCOMPARE(countPixels(image, image.rect(), isInk), inside);
        // Quarter turns: the ink is taller than wide.
        QRect ink;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (isInk(QColor(image.pixel(x, y))))
                    ink |= QRect(x, y, 1, 1);
        QCOMPARE(ink.height() > ink.width(), rotation != 1800);
    }

    void automaticPageBreak()
    {
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 11);
        vpe.SetOutputRect(100, 200, 2000, 1000);
        QSignalSpy breaks(&vpe, &PrintEngine::AutoPageBreakDone);
        QString text;
        for (int i = 1; i <= 30; ++i)
            text += QStringLiteral("Zeile %1\n").arg(i);
        text.chop(1);
        // No break in mode 2: the text runs past the rectangle.
        vpe.setPageBreakMode(2);
        vpe.WriteText(100, 900, 2000, -1, text);
        QCOMPARE(vpe.PageCount(), 1);
        QCOMPARE(breaks.size(), 0);

        vpe.setPageBreakMode(0);
        connect(&vpe, &PrintEngine::AutoPageBreakDone, this, [&vpe] {
            // A handler draws its page frame; the text goes on in its own font.
            vpe.SetFont(QStringLiteral("arial"), 6);
            vpe.DrawBox(100, 200, 2000, 1000);
        });
        vpe.WriteText(100, 900, 2000, -1, text);
        const int pitch = vpe.Pages().at(0).ops.last().layout->RowHeight();
        const int perPage = 800 / pitch;
        const int firstPart = 100 / pitch;
        const int pages = 1 + (30 - firstPart + perPage - 1) / perPage;
        QCOMPARE(vpe.PageCount(), pages);
        QCOMPARE(breaks.size(), pages - 1);
        QCOMPARE(vpe.CurrentPage(), pages);
        QStringList rows;
        for (int p = 0; p < pages; ++p) {
            const PrintOp& part = vpe.Pages().at(p).ops.last();
            QCOMPARE(part.y, p == 0 ? 900 : 200);
            QVERIFY(part.y2 <= 1000);
            rows += part.Rows();
        }
        QCOMPARE(rows.join(QLatin1Char('\n')), text);
        QCOMPARE(vpe.LastBottom(), vpe.Pages().last().ops.last().y2);
        QCOMPARE(vpe.Pages().last().ops.last().layout->Font().size, 11.0);
        // A break onto a page that is there takes that page.
        vpe.setCurrentPage(1);
        vpe.WriteText(100, 950, 2000, -1, QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(vpe.PageCount(), pages);
        QCOMPARE(vpe.CurrentPage(), 2);
    }

    // A text that starts below the rectangle's bottom goes on at its top on the next page and ends
    // there: the next text is written below it on that page, not one page further.
    void textStartingBelowTheBottom()
    {
        PrintEngine& vpe = *m_vpe;
        vpe.OpenDocument();
        vpe.SetFont(QStringLiteral("arial"), 10);
        vpe.SetOutputRect(100, 200, 2000, 1000);
        vpe.setPageBreakMode(0);
        const int bottom = vpe.WriteText(100, 1010, 2000, -1, QStringLiteral("Verhalten:"));
        QCOMPARE(vpe.PageCount(), 2);
        QCOMPARE(vpe.CurrentPage(), 2);
        const PrintOp& label = vpe.Pages().at(1).ops.last();
        QCOMPARE(label.y, 200);
        QCOMPARE(label.y2, 200 + label.layout->Height());
        QCOMPARE(bottom, label.y2);
        vpe.WriteText(100, bottom + 25, 2000, -1, QStringLiteral("Text"));
        QCOMPARE(vpe.PageCount(), 2);
        QCOMPARE(vpe.Pages().at(1).ops.last().y, bottom + 25);
    }

    void pdfPages()
    {
        // Three cards give three landscape A4 pages.
        PrintEngine& vpe = *m_vpe;
        drawCards(vpe, 3);
        vpe.setJobName(QStringLiteral("OVX Kalmora 7.2 :  Zeugnisse - Klasse 4a"));
        const QString path = m_dir.filePath(QStringLiteral("karten.pdf"));
        QSignalSpy status(&vpe, &PrintEngine::JobStatusChanged);
        {
            forms::ScopedAnswerer answer(saveAs(path));
            QVERIFY(vpe.PrintDocument(false));
        }
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).toInt(), 0);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF"));
        const QString text = QString::fromLatin1(pdf);
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
        const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
        int boxes = 0;
        for (auto it = box.globalMatch(text); it.hasNext(); ++boxes) {
            const auto m = it.next();
            QVERIFY(qAbs(m.captured(1).toDouble() - 297 / 25.4 * 72) < 1);
            QVERIFY(qAbs(m.captured(2).toDouble() - 210 / 25.4 * 72) < 1);
        }
        QCOMPARE(boxes, 3);
    }

    void pdfKeepsOldFile()
    {
        PrintEngine& vpe = *m_vpe;
        const QString path = m_dir.filePath(QStringLiteral("alt.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alte Datei");
        }
        drawCards(vpe, 2);
        QSignalSpy status(&vpe, &PrintEngine::JobStatusChanged);
        // Cancelled: nothing written.
        {
            ErrorCatcher errors(nullptr, saveAs(QString()));
            QVERIFY(!vpe.PrintDocument(false));
            QVERIFY(errors.Boxes().isEmpty());
        }
        QCOMPARE(readAll(path), QByteArray("alte Datei"));
        // Replacing declined: nothing written.
        {
            forms::ScopedAnswerer answer([](const forms::MsgBoxRequest&) { return forms::Answer::No; },
                                         saveAs(path));
            QVERIFY(!vpe.PrintDocument(false));
        }
        QCOMPARE(readAll(path), QByteArray("alte Datei"));

        // A folder that takes no new file: the old file stays, the message names it.
        const QString folder = m_dir.path();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool locked = !QFile(m_dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
        bool immutable = false;
        if (!locked) {
            immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
            locked = immutable && !QFile(m_dir.filePath(QStringLiteral("probe2"))).open(QIODevice::WriteOnly);
        }
        QList<forms::MsgBoxRequest> boxes;
        bool printed = true;
        if (locked) {
            forms::ScopedAnswerer answer(
                [&boxes](const forms::MsgBoxRequest& r) {
                    boxes << r;
                    return forms::Answer::Yes;
                },
                saveAs(path));
            printed = vpe.PrintDocument(false);
        }
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!locked)
            QSKIP("Every folder takes new files here (the administrator runs the test, and this file system "
                  "has no immutable folders): a PDF into a folder that takes no new file was not tried.");
        QVERIFY(!printed);
        QCOMPARE(boxes.size(), 2); // replace? then the failure
        QVERIFY(boxes.last().text.contains(path));
        QVERIFY(boxes.last().text.contains(QStringLiteral("konnte nicht geschrieben werden")));
        // The cause, as the error dialog names it.
        QVERIFY2(boxes.last().text.contains(
                     QStringLiteral("Es fehlen die Schreibrechte für die Datei oder ihren Ordner.")),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, forms::Icon::Exclamation);
        QCOMPARE(readAll(path), QByteArray("alte Datei"));
        QCOMPARE(status.size(), 3);
        for (const auto& s : status)
            QCOMPARE(s.at(0).toInt(), 2);
    }

    // A PDF written onto a full disk, whatever part of it still fits, leaves the old file as it was
    // and nothing beside it, says so once and is no print. So does a write-protected old file, which
    // is not replaced: said at once, before anything asks whether to replace it.
    void pdfNotWritten_data()
    {
        QTest::addColumn<int>("part"); // of the new file that fits: 0 none, 1 half, 2 all but a byte;
                                       // -1: room enough, the old file is write-protected
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("half fits") << 1;
        QTest::newRow("all but the last byte fit") << 2;
        QTest::newRow("write-protected") << -1;
    }
    void pdfNotWritten()
    {
        QFETCH(int, part);
        PrintEngine& vpe = *m_vpe;
        QTemporaryDir home;
        const QString stick = home.filePath(QStringLiteral("Stick"));
        const SmallDisk disk(stick, QStringLiteral("4m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: a PDF written onto a full disk was not tried.");
        const QString folder = stick + QStringLiteral("/Zeugnisse");
        QVERIFY(QDir().mkpath(folder));
        const QString whole = folder + QStringLiteral("/ganz.pdf");
        drawCards(vpe, 2);
        {
            forms::ScopedAnswerer answer(saveAs(whole));
            QVERIFY(vpe.PrintDocument(false));
        }
        const qint64 size = QFileInfo(whole).size();
        QVERIFY(size > 1000);
        const QString path = folder + QStringLiteral("/alt.pdf");
        const QByteArray old = readAll(whole);
        QVERIFY(QFile::rename(whole, path));
        if (part < 0)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        else
            disk.Fill(part == 0 ? 0 : part == 1 ? size / 2 : size - 1);
        QSignalSpy status(&vpe, &PrintEngine::JobStatusChanged);
        QList<forms::MsgBoxRequest> boxes;
        bool printed = true;
        {
            forms::ScopedAnswerer answer(
                [&boxes](const forms::MsgBoxRequest& r) {
                    boxes << r;
                    return forms::Answer::Yes; // replace the old file
                },
                saveAs(path));
            printed = vpe.PrintDocument(false);
        }
        QVERIFY(!printed);
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).toInt(), 2);
        if (part < 0) {
            // Said at once: nothing asks whether to replace a file that is not replaced.
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(
                boxes.at(0).text,
                QStringLiteral("Die Datei „alt.pdf“ ist schreibgeschützt und wird nicht ersetzt.\n\n"
                               "Heben Sie den Schreibschutz auf oder wählen Sie einen anderen Dateinamen."));
        } else {
            QCOMPARE(boxes.size(), 2); // replace? then the failure
            QVERIFY(boxes.at(0).text.contains(QStringLiteral("ersetzt")));
            // The cause, as the error dialog names it.
            QCOMPARE(boxes.at(1).text,
                     QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.\n\n").arg(path) +
                         QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz frei.\n"
                                        "Schaffen Sie Platz auf dem Datenträger und versuchen Sie es noch "
                                        "einmal."));
        }
        QCOMPARE(boxes.last().icon, forms::Icon::Exclamation);
        QCOMPARE(readAll(path), old);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QStringLiteral("alt.pdf")});
    }

    // A PDF saved onto a link of her own (outside the data folder) replaces the file the link leads
    // to, after the question whether it may be replaced; the link stays. Another account's link in a
    // folder that others may write (a sticky one, as /tmp) is not written through: one sentence says
    // so, and the link and the file it leads to stay as they were, with nothing left beside them.
    void pdfOntoALink_data()
    {
        QTest::addColumn<bool>("colleagues");
        QTest::newRow("her own link") << false;
        QTest::newRow("another account's link in a sticky folder") << true;
    }
    void pdfOntoALink()
    {
        QFETCH(bool, colleagues);
        if (colleagues && ::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        PrintEngine& vpe = *m_vpe;
        QTemporaryDir folder;
        if (colleagues)
            QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ablage")));
        const QString real = folder.filePath(QStringLiteral("Ablage/Zeugnisse.pdf"));
        const QString link = folder.filePath(QStringLiteral("Zeugnisse.pdf"));
        {
            QFile old(real);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alte Datei");
        }
        QVERIFY(QFile::link(QStringLiteral("Ablage/Zeugnisse.pdf"), link));
        if (colleagues)
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
        drawCards(vpe, 1);
        QStringList told;
        {
            forms::ScopedAnswerer answer(
                [&told](const forms::MsgBoxRequest& r) {
                    told << r.text;
                    return forms::Answer::Yes;
                },
                saveAs(link));
            QCOMPARE(vpe.PrintDocument(false), !colleagues);
        }
        QCOMPARE(told.size(), 1);
        QVERIFY(QFileInfo(link).isSymLink());
        if (colleagues) {
            QVERIFY2(told.first().contains(QStringLiteral("Verknüpfung")), qPrintable(told.first()));
            QCOMPARE(readAll(real), QByteArray("alte Datei"));
        } else {
            QVERIFY2(told.first().contains(QStringLiteral("Soll sie ersetzt werden?")),
                     qPrintable(told.first()));
            QVERIFY(readAll(real).startsWith("%PDF"));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Zeugnisse.pdf")});
        QCOMPARE(QDir(folder.filePath(QStringLiteral("Ablage"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Zeugnisse.pdf")});
    }

    // The job name belongs to one document: a new document has none (nor cell margins), so a print
    // that names no job never proposes the file of the print before.
    void newDocumentNewJob()
    {
        PrintEngine& vpe = *m_vpe;
        drawCards(vpe, 1);
        vpe.setJobName(QStringLiteral("OVX Kalmora 7.2 :  Notenübersicht - Klasse 3a"));
        vpe.setTextPadding(10);
        vpe.OpenDocument();
        QCOMPARE(vpe.JobName(), QString());
        QCOMPARE(vpe.TextPadding(), 0);
        vpe.WriteText(300, 200, 1310, -1, QStringLiteral("Schulbericht"));
        QString proposed;
        forms::ScopedAnswerer answer([&proposed](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            QVERIFY(files);
            proposed = files->selectedFiles().value(0);
            d.reject();
        });
        QVERIFY(!vpe.PrintDocument(false));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Dokument.pdf"));
    }

    void emptyDocumentPrintsNothing()
    {
        PrintEngine& vpe = *m_vpe;
        QSignalSpy status(&vpe, &PrintEngine::JobStatusChanged);
        int dialogs = 0;
        forms::ScopedAnswerer answer([&dialogs](QDialog&) { ++dialogs; });
        QVERIFY(!vpe.PrintDocument(false)); // no document
        vpe.OpenDocument();
        vpe.NewPage();
        QVERIFY(!vpe.PrintDocument(false)); // pages without output
        QCOMPARE(dialogs, 0);
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(1).at(0).toInt(), 2);
    }

    void printerSetup()
    {
        PrintEngine& vpe = *m_vpe;
        // Without a file: the default printer, or the PDF printer when there is none.
        QCOMPARE(vpe.PrinterSetup(QString(), 0), 0);
        QVERIFY(!vpe.PrinterName().isEmpty());
        // A missing file, or one naming a printer that is gone.
        QCOMPARE(vpe.PrinterSetup(m_dir.filePath(QStringLiteral("fehlt.ini")), 0), 1);
        QSettings(m_ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("Weg"));
        QCOMPARE(vpe.PrinterSetup(m_ini, 0), 1);
        const QByteArray before = readAll(m_ini);

        // The chooser: cancelled, the file stays; confirmed, the choice is stored and loads again.
        QStringList offered;
        {
            forms::ScopedAnswerer answer([&offered](QDialog& d) {
                auto* cbo = d.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
                for (int i = 0; i < cbo->count(); ++i)
                    offered << cbo->itemText(i);
                d.grab().save(QStringLiteral("/tmp/kalmora_printer_chooser.png"));
                d.reject();
            });
            QCOMPARE(vpe.PrinterSetup(m_ini, 2), 1);
        }
        QVERIFY(offered.contains(QStringLiteral("PDF-Datei")));
        QCOMPARE(readAll(m_ini), before);
        {
            forms::ScopedAnswerer answer([](QDialog& d) {
                auto* cbo = d.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
                cbo->setCurrentIndex(cbo->findText(QStringLiteral("PDF-Datei")));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            QCOMPARE(vpe.PrinterSetup(m_ini, 2), 0);
        }
        PrintEngine other;
        QCOMPARE(other.PrinterSetup(m_ini, 0), 0);
        QCOMPARE(other.PrinterName(), QStringLiteral("PDF-Datei"));
        QCOMPARE(other.PrinterOrientation(), 1);
    }

    void printerOrientation()
    {
        // The chooser offers the orientation the lists print in; it is stored with the printer.
        PrintEngine& vpe = *m_vpe;
        {
            forms::ScopedAnswerer answer([](QDialog& d) {
                QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optHochformat"))->isChecked());
                d.findChild<QRadioButton*>(QStringLiteral("optQuerformat"))->click();
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            QCOMPARE(vpe.PrinterSetup(m_ini, 2), 0);
        }
        QCOMPARE(vpe.PrinterOrientation(), 2);
        PrintEngine other;
        QCOMPARE(other.PrinterSetup(m_ini, 0), 0);
        QCOMPARE(other.PrinterOrientation(), 2);
        // The default printer prints portrait.
        QCOMPARE(other.PrinterSetup(QString(), 0), 0);
        QCOMPARE(other.PrinterOrientation(), 1);
    }

    // Tests see the printer list their start fixed: only the PDF printer, also as the default,
    // whatever printers and default the machine has. A job for a printer of a fixed list is recorded
    // and never sent; without the fixed list the engine takes the system's default again.
    void testsReachNoPrinter()
    {
        QCOMPARE(PrinterList::InstalledPrinters(), QStringList{QStringLiteral("PDF-Datei")});
        QCOMPARE(PrinterList::DefaultPrinterName(), QStringLiteral("PDF-Datei"));
        QCOMPARE(PrintEngine().PrinterName(), QStringLiteral("PDF-Datei"));

        PrinterList::Fix({QStringLiteral("Klassendrucker")}, QStringLiteral("Klassendrucker"));
        const auto restore = qScopeGuard([] { PrinterList::Fix({}, PrinterList::PdfPrinterName()); });
        QCOMPARE(PrinterList::InstalledPrinters(),
                 (QStringList{QStringLiteral("Klassendrucker"), QStringLiteral("PDF-Datei")}));
        PrintEngine vpe;
        QCOMPARE(vpe.PrinterName(), QStringLiteral("Klassendrucker"));
        QCOMPARE(vpe.PrinterSetup(QString(), 0), 0);
        QCOMPARE(vpe.PrinterName(), QStringLiteral("Klassendrucker"));
        drawCards(vpe, 3);
        vpe.setJobName(QStringLiteral("Zeugnisse 4a"));
        int dialogs = 0;
        forms::ScopedAnswerer answer([&dialogs](QDialog& d) {
            ++dialogs;
            d.reject();
        });
        QVERIFY(vpe.PrintDocument(false));
        QCOMPARE(dialogs, 0);
        const QList<PrinterList::Job> jobs = PrinterList::RecordedJobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.at(0).Printer, QStringLiteral("Klassendrucker"));
        QCOMPARE(jobs.at(0).Name, QStringLiteral("Zeugnisse 4a"));
        QCOMPARE(jobs.at(0).Pages, 3);

        // The program's own list: the system's printers and its default.
        PrinterList::Release();
        const QString system = QPrinterInfo::defaultPrinterName();
        QCOMPARE(PrinterList::DefaultPrinterName(), system.isEmpty() ? QStringLiteral("PDF-Datei") : system);
        QCOMPARE(PrintEngine().PrinterName(), PrinterList::DefaultPrinterName());
    }

    // The PDF file dialog opens in the documents folder (the home folder when there is none, never
    // the working folder), and after a PDF was written in the folder of that PDF.
    void pdfDialogStartsWhereTheLastPdfWent()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QStringList opened;
        const auto printAs = [&opened](PrintEngine& vpe, const QString& path) {
            forms::ScopedAnswerer answer([&opened, path](QDialog& d) {
                auto* files = qobject_cast<QFileDialog*>(&d);
                QVERIFY(files);
                opened << QDir::cleanPath(files->directory().absolutePath());
                if (path.isEmpty()) {
                    d.reject();
                    return;
                }
                files->selectFile(path);
                d.accept();
            });
            return vpe.PrintDocument(false);
        };
        PrintEngine& vpe = *m_vpe;
        drawCards(vpe, 1);
        auto elsewhere = std::make_unique<QTemporaryDir>();
        const QString folder = QDir::cleanPath(elsewhere->path());
        QVERIFY(printAs(vpe, elsewhere->filePath(QStringLiteral("karte.pdf"))));
        QVERIFY(!printAs(vpe, QString()));
        PrintEngine other;
        drawCards(other, 1);
        QVERIFY(!printAs(other, QString()));
        elsewhere.reset();
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(!printAs(vpe, QString()));
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(!printAs(vpe, QString()));
        QVERIFY(QDir::currentPath() != QDir::homePath());
        QCOMPARE(opened.mid(1), (QStringList{folder, folder, QDir::cleanPath(documents), QDir::homePath()}));
    }

    void preview()
    {
        PrintEngine& vpe = *m_vpe;
        drawCards(vpe, 2);
        vpe.setTextColor(255);
        vpe.WriteText(300, 600, 1310, -1, QStringLiteral("Zuviel Text"));
        vpe.setCurrentPage(1);
        vpe.setZoom(0.5);
        vpe.ShowPreview();
        QPointer<PrintPreview> preview = vpe.Preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Seitenansicht"));
        QCOMPARE(preview->Page(), 1);
        // Zoom 1 is the paper at screen size: at 0.5 half the sheet's 297 mm in screen pixels.
        const QImage page = preview->PageImage();
        QVERIFY(qAbs(page.width() - 297 / 25.4 * preview->logicalDpiX() * 0.5) <= 1);
        // No way to print from the preview.
        for (auto* b : preview->findChildren<QPushButton*>())
            QVERIFY(!b->text().contains(QStringLiteral("Druck")));
        preview->findChild<QPushButton*>(QStringLiteral("cmdNextPage"))->click();
        QCOMPARE(preview->Page(), 2);
        preview->grab().save(QStringLiteral("/tmp/kalmora_preview.png"));
        // Closing the document closes its preview.
        vpe.CloseDocument();
        QVERIFY(!preview);
        QVERIFY(!vpe.IsDocumentOpen());
    }

    // The preview opens whole on a screen smaller than its own size, and Escape leaves it as
    // "Schließen" does, wherever the focus is in it.
    void previewFitsTheScreenAndEscapeCloses()
    {
        PrintEngine& vpe = *m_vpe;
        drawCards(vpe, 1);
        vpe.ShowPreview();
        QPointer<PrintPreview> preview = vpe.Preview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QVERIFY(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
        SaveScreenshot(preview, QStringLiteral("frmPreview_onSmallScreen"));
        auto* scroll = preview->findChild<QWidget*>(QStringLiteral("scrPage"));
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_Escape);
        QTRY_VERIFY(!preview);
        QVERIFY(vpe.IsDocumentOpen());
    }

private:
    QTemporaryDir m_dir;
    QString m_ini;
    std::unique_ptr<PrintEngine> m_vpe;
};

KALMORA_TEST_MAIN(TestPrintEngine)
#include "tst_PrintEngine.moc"
