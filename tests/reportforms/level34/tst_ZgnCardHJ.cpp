// The half-year information cards: landscape (two A5 cards a sheet by the copy mode) and portrait,
// filled and blank.
#include "app/clsApp.h"
#include "app/clsSystem.h"
#include "app/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/print/BlankCardHJ.h"
#include "reportforms/level34/print/BlankCardHJ_A4.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/ZgnCardHJ.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"

#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

using print::PrintOp;

namespace {

const QString kDraft = QStringLiteral("E\nN\nT\nW\nU\nR\nF");
const QString kBem = QStringLiteral("Bemerkungen:");

// A stored half-year class of level 3 held open through the application object, with pupils
// ("Vor1 Name1", ...) and the subjects given.
struct KlaHJ {
    explicit KlaHJ(int pupils = 3, int fasDist = 60, int designations = 20)
    {
        klaID = StoreKla(app.Db(), QStringLiteral("3a"), 3, 20102011, 1, QStringLiteral("Frau Lind"), 2);
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbKlas SET FasDist = ?, Rand_Aussen = 20 WHERE Klassen_ID = ?"),
            {fasDist, klaID});
        for (int i = 1; i <= pupils; ++i)
            app.Db().AddSchue(klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i), true);
        const auto klas = app.ZgnData()->KlasOpen();
        klas->AddNewFromDB(klaID);
        kla = klas->Item(klaID);
        kla->KlaFas()->DeleteAll();
        for (int p = 1; p <= designations; ++p)
            fa(p, p == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(p));
        QSettings(dir.filePath(QStringLiteral("printer.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        vpe.PrinterSetup(dir.filePath(QStringLiteral("printer.ini")), 0);
        vpe.OpenDocument();
    }
    ~KlaHJ()
    {
        if (const auto klas = app.ZgnData()->KlasOpen(); klas && klas->IsHeld(klaID))
            klas->CloseKla(klaID);
    }
    void fa(int pos, const QString& bez, bool isLong = false)
    {
        auto f = kla->KlaFas()->Item(pos);
        f->setFachID(1000 + pos);
        f->setBez(bez);
        f->setIsLong(isLong);
    }
    std::shared_ptr<clsSchue> schue(int i) { return kla->Schues()->Item(i); }
    // Remarks of n rows for pupil i.
    void remarks(int i, int n)
    {
        QStringList rows;
        for (int r = 1; r <= n; ++r)
            rows << QStringLiteral("Zeile %1").arg(r);
        schue(i)->ZgnHj311Texte()->setBem(TestZgnCard::Stored(rows));
    }
    QString pdfPath(const QString& name) const { return dir.filePath(name); }

    AppFixture app;
    int klaID = 0;
    std::shared_ptr<clsKla> kla;
    QTemporaryDir dir;
    PrintEngine vpe;
};

QList<PrintOp> texts(const PrintEngine& vpe, int page, const QString& joined)
{
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == PrintOp::Text &&
            (op.Joined() == joined || op.Joined().simplified() == QString(joined).simplified()))
            found << op;
    return found;
}

QList<PrintOp> ops(const PrintEngine& vpe, int page, PrintOp::Kind kind)
{
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == kind)
            found << op;
    return found;
}

// The cards of each sheet by their pupils' names: "Vor1" left, "Vor1>" right upright, "Vor1^" right
// upside down.
QStringList sheets(const PrintEngine& vpe, int pupils)
{
    QStringList result;
    for (int page = 1; page <= vpe.PageCount(); ++page) {
        QStringList cards;
        for (int i = 1; i <= pupils; ++i) {
            for (const PrintOp& op : texts(vpe, page, QStringLiteral("Vor%1 Name%1").arg(i))) {
                QString card = QStringLiteral("Vor%1").arg(i);
                if (op.rotation == 1800)
                    card += QLatin1Char('^');
                else if (op.x >= 1485)
                    card += QLatin1Char('>');
                cards << card;
            }
        }
        result << cards.join(QLatin1Char(' '));
    }
    return result;
}

// The height of one text row as the frame measures it.
double rowHeight(const QString& font, int size)
{
    PrintEngine probe;
    probe.OpenDocument();
    probe.SetFont(font, size);
    probe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
    return probe.MeasuredHeight() / 10.0;
}

int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

forms::DialogDriver saveTo(const QString& path)
{
    return [path](QDialog& d) {
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            files->selectFile(path);
            d.accept();
        }
    };
}

} // namespace

class tst_ZgnCardHJ : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The conversation sentence breaks by the label size and names the teacher by the one ending
    // rule.
    void conversation_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("text");
        const QString a = QStringLiteral("Ein Gespräch ist erwünscht. Nehmen Sie bitte");
        QTest::newRow("8, both") << 8 << 0
                                 << a + QStringLiteral(
                                            " Verbindung\nmit der Klassenlehrerin/ dem Klassenlehrer auf.");
        QTest::newRow("9, male") << 9 << 1 << a + QStringLiteral("\nVerbindung mit dem Klassenlehrer auf.");
        QTest::newRow("12, female") << 12 << 2
                                    << a + QStringLiteral("\nVerbindung mit der Klassenlehrerin auf.");
        QTest::newRow("7, unknown code") << 7 << 5
                                         << a + QStringLiteral(" Verbindung\nmit der Klassenlehrerin/ dem "
                                                               "Klassenlehrer auf.");
    }
    void conversation()
    {
        QFETCH(int, size);
        QFETCH(int, gender);
        QFETCH(QString, text);
        QCOMPARE(HjCard::Conversation(size, gender), text);
    }

    // Portrait: "Bemerkungen:" two rows below the last designation's row, the room down to 2200;
    // the row count is the form's, whether the form was ever laid out or not.
    void portraitRemarks_data()
    {
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<int>("designations");
        QTest::addColumn<int>("labelY");
        QTest::addColumn<double>("room");
        QTest::newRow("last 5") << 60 << 5 << 1100 + 4 * 60 << 1100.0 - 4 * 60;
        QTest::newRow("none") << 75 << 0 << 1100 + 2 * 75 << 1100.0 - 2 * 75;
        QTest::newRow("20, FasDist 60") << 60 << 20 << 1100 + 11 * 60 << 440.0;
        QTest::newRow("20, FasDist 100") << 100 << 20 << 1100 + 11 * 100 << 50.0;
    }
    void portraitRemarks()
    {
        QFETCH(int, fasDist);
        QFETCH(int, designations);
        QFETCH(int, labelY);
        QFETCH(double, room);
        KlaHJ k(2, fasDist, designations);
        const double h = rowHeight(k.kla->ZgnTexteFont(), k.schue(1)->ZgnHj311Data()->ZgnTexteFontSize());
        const int fit = int(std::floor(room / h));
        k.remarks(1, fit);
        k.remarks(2, fit + 1);
        ErrorCatcher errors;
        ZgnCardHJ_A4(*k.kla, QStringLiteral("frm_ZgnHJ_A4")).PrintZgn(k.vpe, 1, 2, true, false);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(k.vpe.PageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            const auto label = texts(k.vpe, page, kBem);
            QCOMPARE(label.size(), 1);
            QCOMPARE(label.at(0).y, labelY);
            QCOMPARE(label.at(0).x, 250);
        }
        // Exactly the room fits; one row more is red.
        const auto fits = texts(k.vpe, 1, QStringLiteral("Zeile 1"));
        if (fit > 0) {
            bool black = false;
            for (const PrintOp& op : ops(k.vpe, 1, PrintOp::Text))
                if (op.Rows().value(0) == QStringLiteral("Zeile 1"))
                    black = op.color == 0;
            QVERIFY(black);
        }
        bool red = false;
        for (const PrintOp& op : ops(k.vpe, 2, PrintOp::Text))
            if (op.Rows().value(0) == QStringLiteral("Zeile 1"))
                red = op.color == 255;
        QVERIFY(red);
    }

    // The portrait form ignores the copy mode: one upright page a pupil.
    void portraitOnePageAPupil()
    {
        KlaHJ k(3);
        ErrorCatcher errors(nullptr, saveTo(k.pdfPath(QStringLiteral("hj_a4.pdf"))));
        ZgnCardHJ_A4(*k.kla, QStringLiteral("frm_ZgnHJ_A4")).PrintZgn(k.vpe, 1, 3, false, true);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(k.vpe.PageCount(), 3);
        QCOMPARE(sheets(k.vpe, 3),
                 (QStringList{QStringLiteral("Vor1"), QStringLiteral("Vor2"), QStringLiteral("Vor3")}));
        QCOMPARE(pdfPages(k.pdfPath(QStringLiteral("hj_a4.pdf"))), 3);
        for (int page = 1; page <= 3; ++page) {
            QCOMPARE(k.vpe.Pages().at(page - 1).width, 2100);
            const auto draft = texts(k.vpe, page, kDraft);
            QCOMPARE(draft.size(), 1);
            QCOMPARE(draft.at(0).x, 250);
            QCOMPARE(draft.at(0).x2, 650);
            QCOMPARE(draft.at(0).align, 2);
        }
        QFile::remove(QStringLiteral("/tmp/kalmora_hj_a4.pdf"));
        QFile::copy(k.pdfPath(QStringLiteral("hj_a4.pdf")), QStringLiteral("/tmp/kalmora_hj_a4.pdf"));
    }

    // The preview zoom of the two layouts on a screen of 19200 × 12000 twips.
    void previewZoom()
    {
        QCOMPARE(ZgnPrintFrame::PreviewZoom(19200, 12000, true), 0.9);
        QCOMPARE(ZgnPrintFrame::PreviewZoom(19200, 12000, false), 0.64);
    }

    // Portrait blank: the check box left of the sentence, guide lines down to their limit, the
    // denomination placeholder.
    void portraitBlank()
    {
        KlaHJ k(2, 60, 5);
        HjBlankOptions options;
        options.ForAllSchues = false;
        options.CountZgns = 2;
        options.TextLinesDist = 5;
        ErrorCatcher errors;
        BlankCardHJ_A4(*k.kla, QStringLiteral("frm_ZgnHJ_A4")).PrintZgnEmpty(k.vpe, true, options);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(k.vpe.PageCount(), 2);
        const int yS = 2300 - 2 * 60;
        const auto boxes = ops(k.vpe, 1, PrintOp::Box);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE((QList<int>{boxes.at(0).x, boxes.at(0).y, boxes.at(0).x2, boxes.at(0).y2}),
                 (QList<int>{652, yS, 682, yS + 30}));
        QCOMPARE(texts(k.vpe, 1, QStringLiteral("Religionslehre\n( ________ )")).size(), 1);
        const PrintOp label = texts(k.vpe, 1, kBem).value(0);
        QCOMPARE(label.y, 1100 + 4 * 60);
        const int R = 2100 - 200;
        QList<int> guides;
        for (const PrintOp& op : ops(k.vpe, 1, PrintOp::Line))
            if (op.x == 650 && op.x2 == R && op.y >= label.y2 && op.y < yS)
                guides << op.y;
        QVERIFY(!guides.isEmpty());
        QCOMPARE(guides.first(), label.y2);
        QCOMPARE(guides.last(), label.y2 + 50 * int((std::lround(yS - 0.3 * 60) - label.y2) / 50));
    }
};

KALMORA_TEST_MAIN(tst_ZgnCardHJ)
#include "tst_ZgnCardHJ.moc"
