// The half-year information cards: landscape (two A5 cards a sheet by the copy mode) and portrait,
// filled and blank.
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/frm_ZgnHJ.h"
#include "reportforms/level34/frm_ZgnHJ_A4.h"
#include "reportforms/level34/print/BlankCardHJ.h"
#include "reportforms/level34/print/BlankCardHJ_A4.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/ZgnCardHJ.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"
#include "support/Zgn34Fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

using print::PrintOp;

namespace {

const QString kDraft = QStringLiteral("E\nN\nT\nW\nU\nR\nF");
const QString kBem = QStringLiteral("Bemerkungen:");

// The shared class-3/4 fixture as a half-year class of level 3 (pupils "Vor1 Name1", ..., teacher
// "Frau Lind", female), with "Religionslehre" and "Fach 2" ... up to the given number of
// designations, and an engine that prints to "PDF-Datei".
struct KlaHJ {
    explicit KlaHJ(int pupils = 3, int fasDist = 60, int designations = 20) : f(3, 1, fasDist, 20, 4, pupils)
    {
        mod_Main::gSJahrFormat = 1;
        kla = f.Kla();
        for (int p = 1; p <= designations; ++p)
            fa(p, p == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(p));
        QSettings(dir.filePath(QStringLiteral("printer.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        vpe.PrinterSetup(dir.filePath(QStringLiteral("printer.ini")), 0);
        vpe.OpenDocument();
    }
    void fa(int pos, const QString& bez, bool isLong = false) { f.Fa(pos, bez, isLong); }
    const clsSettingsOpt* options() { return f.App().App()->Settings()->Optionen(); }
    std::shared_ptr<clsSchue> schue(int i) { return f.Schue(i); }
    // Remarks of n rows for pupil i.
    void remarks(int i, int n)
    {
        QStringList rows;
        for (int r = 1; r <= n; ++r)
            rows << QStringLiteral("Zeile %1").arg(r);
        schue(i)->ZgnHj311Texte()->setBem(TestZgnCard::Stored(rows));
    }
    // Pupil 1's remarks exactly fill a room (0.1 mm) of the pupils' text font, pupil 2's take one row
    // more; returns the rows that fit.
    int remarksToRoom(double room)
    {
        PrintEngine probe;
        probe.OpenDocument();
        probe.SetFont(kla->ZgnTexteFont(), schue(1)->ZgnHj311Data()->ZgnTexteFontSize());
        probe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
        const int fit = int(std::floor(room / (probe.MeasuredHeight() / 10.0)));
        remarks(1, fit);
        remarks(2, fit + 1);
        return fit;
    }
    QString pdfPath(const QString& name) const { return dir.filePath(name); }

    Zgn34Fixture f;
    AppFixture& app = f.App();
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

int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// Keeps a written PDF in the folder KALMORA_SHOTS names, to look at.
void keep(const QString& pdf, const QString& name)
{
    const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
    if (dir.isEmpty())
        return;
    QFile::remove(QDir(dir).filePath(name));
    QFile::copy(pdf, QDir(dir).filePath(name));
}

// Blank-form options: count unnamed copies (0: one form a pupil), guide lines dist mm apart.
ZgnBlankOptions blankOptions(int count, int dist)
{
    ZgnBlankOptions options;
    options.ForAllSchues = count == 0;
    options.CountZgns = count;
    options.TextLinesDist = dist;
    return options;
}

// The columns of the remarks tables: row distance, designations, the label's top, the room.
void remarksColumns()
{
    QTest::addColumn<int>("fasDist");
    QTest::addColumn<int>("designations");
    QTest::addColumn<int>("labelY");
    QTest::addColumn<double>("room");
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
        remarksColumns();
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
        const int fit = k.remarksToRoom(room);
        ErrorCatcher errors;
        ZgnCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4")).PrintZgn(k.vpe, 1, 2, true, false);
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
        ZgnCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4")).PrintZgn(k.vpe, 1, 3, false, true);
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
        keep(k.pdfPath(QStringLiteral("hj_a4.pdf")), QStringLiteral("hj_a4.pdf"));
    }

    // Three pupils to "PDF-Datei" in each copy mode: the sheets, the halves and which way up.
    void copyModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        const auto l = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char('|')); };
        QTest::newRow("0") << 0 << l("Vor1|Vor2|Vor3");
        QTest::newRow("1") << 1 << l("Vor1 Vor1>|Vor2 Vor2>|Vor3 Vor3>");
        QTest::newRow("2") << 2 << l("Vor1 Vor1^|Vor2 Vor2^|Vor3 Vor3^");
        QTest::newRow("3") << 3 << l("Vor1 Vor2>|Vor3");
        QTest::newRow("4") << 4 << l("Vor1 Vor2^|Vor3");
        QTest::newRow("7 acts as 0") << 7 << l("Vor1|Vor2|Vor3");
    }
    void copyModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        KlaHJ k(3);
        k.remarks(1, 3);
        k.schue(2)->ZgnHj311Data()->setIsGesprErw(true);
        for (int i = 1; i <= 3; ++i)
            for (int p = 1; p <= 20; ++p)
                k.schue(i)->ZgnHj311Data()->setNote(p, 100 * (1 + (i + p) % 6));
        const QString pdf = k.pdfPath(QStringLiteral("hj_%1.pdf").arg(mode));
        ErrorCatcher errors(nullptr, saveTo(pdf));
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 3, false, true, mode);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(sheets(k.vpe, 3), expected);
        QCOMPARE(pdfPages(pdf), int(expected.size()));
        for (const auto& page : k.vpe.Pages()) {
            QCOMPARE(page.width, 2970);
            QCOMPARE(page.height, 2100);
            // Only turned texts carry a rotation; lines and boxes never do.
            for (const PrintOp& op : page.ops)
                QVERIFY(op.rotation == 0 || (op.rotation == 1800 && op.kind == PrintOp::Text));
        }
        QCOMPARE(k.vpe.TextRotation(), 0);
        keep(pdf, QStringLiteral("hj_mode%1.pdf").arg(mode));
    }

    // A run that ended upside down in the right half does not hand that on: the next starts left,
    // upright.
    void secondRunStartsLeft()
    {
        KlaHJ k(3);
        ErrorCatcher errors;
        const ZgnCardHJ card(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ"));
        card.PrintZgn(k.vpe, 1, 2, true, false, 4);
        QCOMPARE(sheets(k.vpe, 3), QStringList{QStringLiteral("Vor1 Vor2^")});
        k.vpe.CloseDocument();
        k.vpe.OpenDocument();
        card.PrintZgn(k.vpe, 3, 3, true, false, 4);
        QCOMPARE(sheets(k.vpe, 3), QStringList{QStringLiteral("Vor3")});
        QCOMPARE(errors.Count(), 0);
    }

    // Landscape: "Bemerkungen:" and the remarks room follow the form's row count, also when the
    // form was never laid out; the room counts unrounded.
    void landscapeRemarks_data()
    {
        remarksColumns();
        QTest::newRow("FasDist 60, 20") << 60 << 20 << 1400 << 265.0;
        QTest::newRow("FasDist 75, two") << 75 << 2 << 882 << 895.0 - 1.5 * 75;
        QTest::newRow("FasDist 100, 16") << 100 << 16 << 1620 << 50.0;
    }
    void landscapeRemarks()
    {
        QFETCH(int, fasDist);
        QFETCH(int, designations);
        QFETCH(int, labelY);
        QFETCH(double, room);
        KlaHJ k(2, fasDist, designations);
        k.remarksToRoom(room);
        ErrorCatcher errors;
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 2, false, false, 0);
        QCOMPARE(errors.Count(), 0);
        // Printing is refused for the second pupil alone.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral("Fehler in Zeugnis 'Vor2 Name2' :   Zuviel Text in Feld 'Bemerkungen'\n"));
        for (int page = 1; page <= 2; ++page) {
            const auto label = texts(k.vpe, page, kBem);
            QCOMPARE(label.size(), 1);
            QCOMPARE(label.at(0).y, labelY);
        }
        for (int page = 1; page <= 2; ++page)
            for (const PrintOp& op : ops(k.vpe, page, PrintOp::Text))
                if (op.Rows().value(0) == QStringLiteral("Zeile 1")) {
                    QCOMPARE(op.color, page == 1 ? 0L : 255L);
                    QCOMPARE(op.x, 550);
                    QCOMPARE(op.x2, 1520);
                }
    }

    // Copy mode 2 with the draft mark: an overflow is red in both copies and listed twice, and both
    // copies carry the mark, the right one turned at the mirrored place.
    void mode2OverflowAndDraft()
    {
        KlaHJ k(1, 60, 20);
        k.remarks(1, 40);
        ErrorCatcher errors;
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, false, true, 2);
        QCOMPARE(k.vpe.PageCount(), 1);
        const QString line =
            QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Bemerkungen'\n");
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, line + line);
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnisdruck ..."));
        int red = 0;
        for (const PrintOp& op : ops(k.vpe, 1, PrintOp::Text))
            if (op.Rows().value(0) == QStringLiteral("Zeile 1") && op.color == 255)
                ++red;
        QCOMPARE(red, 2);
        const auto draft = texts(k.vpe, 1, kDraft);
        QCOMPARE(draft.size(), 2);
        QCOMPARE((QList<int>{draft.at(0).x, draft.at(0).y, draft.at(0).x2, draft.at(0).rotation}),
                 (QList<int>{250, 80, 550, 0}));
        const int h = draft.at(0).y2 - draft.at(0).y;
        QCOMPARE((QList<int>{draft.at(1).x, draft.at(1).y, draft.at(1).x2, draft.at(1).rotation}),
                 (QList<int>{2420, 2100 - 80 - h, 2720, 1800}));
        QCOMPARE(draft.at(1).align, 2);
    }

    // Landscape blank forms: the copy mode steps them as it steps cards; the check box on the blank
    // alone, turned with its card; "1. Schulhalbjahr" for word grades only.
    // The A5 card at row distance 200 with 20 subjects: the rows that would run past the room above
    // the date are left out, nothing prints over anything, and the card is listed.
    void subjectRowsPastTheFoot()
    {
        KlaHJ k(1, 200, 20);
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, true, false, 0);
        const QList<PrintOp>& page = k.vpe.Pages().at(0).ops;
        PageOps::SavePicture(k.vpe.Pages().at(0), QStringLiteral("cardHJ_rows200_subjects20"));
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
        QVERIFY(!texts(k.vpe, 1, QStringLiteral("Fach 2")).isEmpty());
        QVERIFY(texts(k.vpe, 1, QStringLiteral("Fach 20")).isEmpty());
        for (const PrintOp& op : page)
            if (op.Joined().startsWith(QStringLiteral("Fach ")) || op.Joined() == kBem)
                QVERIFY(PageOps::Ink(op).bottom() <= Zgn34Heights::HjFootY);

        k.vpe.OpenDocument();
        ErrorCatcher errors(nullptr, [](QDialog& d) { d.reject(); });
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, false, false, 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Fächer'\n"));
    }

    void landscapeBlank()
    {
        KlaHJ k(2, 60, 6);
        const ZgnBlankOptions options = blankOptions(3, 5);
        ErrorCatcher errors;
        BlankCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgnEmpty(k.vpe, true, 2, options);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(k.vpe.PageCount(), 3);
        const int yQ = 1820 - 2 * 60;
        for (int page = 1; page <= 3; ++page) {
            const auto boxes = ops(k.vpe, page, PrintOp::Box);
            QCOMPARE(boxes.size(), 2);
            QCOMPARE((QList<int>{boxes.at(0).x, boxes.at(0).y}), (QList<int>{552, yQ}));
            QCOMPARE((QList<int>{boxes.at(1).x, boxes.at(1).y}), (QList<int>{2388, 2070 - yQ}));
            const auto sentence = texts(k.vpe, page, HjCard::Conversation(k.kla->ZgnLablesFontSize(), 2));
            QCOMPARE(sentence.size(), 2);
            QCOMPARE(sentence.at(1).rotation, 1800);
        }
        const bool words = k.kla->NoBezArt() <= 2;
        QCOMPARE(texts(k.vpe, 1, QStringLiteral("1. Schulhalbjahr")).size(), words ? 2 : 0);
        const auto sj = texts(k.vpe, 1, QStringLiteral("Schuljahr"));
        QCOMPARE(sj.at(0).x, words ? 800 : 870);

        // The filled card has no box.
        k.vpe.CloseDocument();
        k.vpe.OpenDocument();
        k.schue(1)->ZgnHj311Data()->setIsGesprErw(true);
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, true, false, 0);
        QCOMPARE(ops(k.vpe, 1, PrintOp::Box).size(), 0);
        // Without remarks the sentence stands level with "Bemerkungen:".
        const auto sentence = texts(k.vpe, 1, HjCard::Conversation(k.kla->ZgnLablesFontSize(), 2));
        QCOMPARE(sentence.size(), 1);
        QCOMPARE(sentence.at(0).y, texts(k.vpe, 1, kBem).at(0).y);
        QCOMPARE(sentence.at(0).x, 550);
    }

    // The forms hand their calls to the cards: the landscape form steps the copy mode, the portrait
    // form takes it and prints one page a pupil; both preview at the zoom of their sheet. Neither
    // form was ever shown or laid out.
    void formsPrint()
    {
        KlaHJ k(3);
        ErrorCatcher errors;
        frm_ZgnHJ landscape;
        landscape.Init(k.kla, nullptr, k.app.App()->Settings());
        landscape.PrintZgn(k.vpe, 1, 3, true, true, 3);
        QCOMPARE(sheets(k.vpe, 3), (QStringList{QStringLiteral("Vor1 Vor2>"), QStringLiteral("Vor3")}));
        const auto run = ZgnPrintFrame::ReadRun(QStringLiteral("frm_ZgnHJ"), *k.kla, true);
        QCOMPARE(k.vpe.Zoom(), ZgnPrintFrame::PreviewZoom(run.ScreenWidth, run.ScreenHeight, true));
        QCOMPARE(texts(k.vpe, 1, kDraft).size(), 2);

        k.vpe.CloseDocument();
        k.vpe.OpenDocument();
        frm_ZgnHJ_A4 portrait;
        portrait.Init(k.kla, nullptr, k.app.App()->Settings());
        portrait.PrintZgn(k.vpe, 1, 3, true, false, 3);
        QCOMPARE(sheets(k.vpe, 3),
                 (QStringList{QStringLiteral("Vor1"), QStringLiteral("Vor2"), QStringLiteral("Vor3")}));
        QCOMPARE(k.vpe.Pages().at(0).width, 2100);
        QCOMPARE(k.vpe.Zoom(), ZgnPrintFrame::PreviewZoom(run.ScreenWidth, run.ScreenHeight, false));
        QCOMPARE(errors.Count(), 0);

        // A run without a card is the frame's empty run: a message, no sheet.
        k.vpe.CloseDocument();
        k.vpe.OpenDocument();
        landscape.PrintZgn(k.vpe, 3, 2, false, false, 1);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Es gibt keine Zeugnisse zu drucken."));
        QVERIFY(!k.vpe.HasOutput());
        QCOMPARE(errors.Count(), 0);
    }

    // The blank-form dialog reaches the landscape blanks with the copy mode of the options.
    void blankDialog()
    {
        KlaHJ k(3);
        frm_ZgnHJ form;
        form.Init(k.kla, nullptr, k.app.App()->Settings());
        k.app.App()->Settings()->Optionen()->setPrnModeKopie(4);
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            if (auto* dlg = qobject_cast<dlg_PrZgnEmpty*>(&d)) {
                dlg->findChild<QCheckBox*>(QStringLiteral("chkSchueDaten"))->setChecked(true);
                dlg->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
                d.reject();
            } else {
                d.reject();
            }
        });
        QWidget main;
        PrintEngine* vpe = new PrintEngine(&main);
        dlg_PrZgnEmpty dialog(&main);
        dialog.Init(&form, vpe);
        forms::Exec(dialog);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(sheets(*vpe, 3), (QStringList{QStringLiteral("Vor1 Vor2^"), QStringLiteral("Vor3")}));
        QCOMPARE(ops(*vpe, 1, PrintOp::Box).size(), 2);
    }

    // The places of the landscape card's elements, upright in the left half.
    void classLabelWhole()
    {
        // At the largest label size "Klasse" keeps one row, and the class designation its row.
        KlaHJ k(1, 60, 3);
        k.kla->setZgnLablesFontSize(12);
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, true, false, 0);
        PrintOp klasse;
        for (const PrintOp& op : ops(k.vpe, 1, PrintOp::Text))
            if (op.Rows().join(QString()) == QStringLiteral("Klasse"))
                klasse = op;
        QCOMPARE(klasse.Rows(), QStringList{QStringLiteral("Klasse")});
        const PrintOp name = texts(k.vpe, 1, QStringLiteral("Vor- und Zuname")).value(0);
        QVERIFY(klasse.y2 <= name.y);
    }

    void landscapePlaces()
    {
        KlaHJ k(1, 60, 3);
        k.fa(3, QStringLiteral("Sachunterricht"), true);
        k.schue(1)->ZgnHj311Data()->setIsGesprErw(true);
        k.remarks(1, 2);
        ErrorCatcher errors;
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 1, true, false, 0);
        QCOMPARE(errors.Count(), 0);
        const auto at = [&](const QString& text) {
            const PrintOp op = texts(k.vpe, 1, text).value(0);
            return QList<int>{op.x, op.y, op.x2};
        };
        QCOMPARE(at(QStringLiteral("Klasse")), (QList<int>{250, 530, 550}));
        QCOMPARE(at(QStringLiteral("Schuljahr")), (QList<int>{870, 530, 1070}));
        QCOMPARE(at(QStringLiteral("Vor- und Zuname")), (QList<int>{250, 600, 550}));
        QCOMPARE(at(k.kla->GetKlaFaHeader()), (QList<int>{250, 700, 1420}));
        QCOMPARE(at(QStringLiteral("Fach 2")), (QList<int>{870, 770, 1160}));
        // A long subject spans both columns.
        QCOMPARE(at(QStringLiteral("Sachunterricht")), (QList<int>{250, 830, 1160}));
        QCOMPARE(at(QStringLiteral("Datum")), (QList<int>{250, 1820, 350}));
        QCOMPARE(at(QStringLiteral("Klassenlehrerin\nFrau Lind")), (QList<int>{870, 1820, 1420}));
        QCOMPARE(at(QStringLiteral("Gesehen! Erziehungsberechtigte/r:")), (QList<int>{250, 1910, 1250}));
        QCOMPARE(at(QStringLiteral("Notenstufen:")), (QList<int>{250, 1970, 400}));
        QCOMPARE(at(HjCard::LegendLandscape()), (QList<int>{400, 1970, 1420}));
        // Two designation rows: "Bemerkungen:" at (2 + 0.5) × 60 + 770; the sentence 25 below the
        // remarks.
        const PrintOp bem = texts(k.vpe, 1, kBem).value(0);
        QCOMPARE((QList<int>{bem.x, bem.y, bem.x2}), (QList<int>{250, 920, 550}));
        const PrintOp remarks = texts(k.vpe, 1, QStringLiteral("Zeile 1\nZeile 2")).value(0);
        QCOMPARE(remarks.x2, 1520);
        const PrintOp sentence =
            texts(k.vpe, 1, HjCard::Conversation(k.kla->ZgnLablesFontSize(), 2)).value(0);
        QCOMPARE(sentence.y, remarks.y2 + 25);
        QList<QList<int>> lines;
        for (const PrintOp& op : ops(k.vpe, 1, PrintOp::Line))
            lines << QList<int>{op.x, op.y, op.x2};
        QVERIFY(lines.contains(QList<int>{250, 1815, 600}));
        QVERIFY(lines.contains(QList<int>{870, 1815, 1420}));
        QVERIFY(lines.contains(QList<int>{790, 1935, 1420}));
        const auto draftless = texts(k.vpe, 1, kDraft);
        QVERIFY(draftless.isEmpty());
    }

    // Blank forms to "PDF-Datei": landscape in copy mode 2 (each form upright and upside down on its
    // sheet), portrait one a page.
    void blankPdf_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void blankPdf()
    {
        QFETCH(bool, landscape);
        KlaHJ k(3, 60, 12);
        ZgnBlankOptions options;
        options.TextLinesDist = 7;
        const QString pdf = k.pdfPath(QStringLiteral("blank.pdf"));
        ErrorCatcher errors(nullptr, saveTo(pdf));
        if (landscape)
            BlankCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ"))
                .PrintZgnEmpty(k.vpe, false, 2, options);
        else
            BlankCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4"))
                .PrintZgnEmpty(k.vpe, false, options);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(pdfPages(pdf), 3);
        QCOMPARE(sheets(k.vpe, 3),
                 landscape
                     ? (QStringList{QStringLiteral("Vor1 Vor1^"), QStringLiteral("Vor2 Vor2^"),
                                    QStringLiteral("Vor3 Vor3^")})
                     : (QStringList{QStringLiteral("Vor1"), QStringLiteral("Vor2"), QStringLiteral("Vor3")}));
        keep(pdf, landscape ? QStringLiteral("hj_blank.pdf") : QStringLiteral("hj_blank_a4.pdf"));
    }

    // A position outside the class ends the run with one report of the central error handler under
    // the form's name; nothing is shown or printed.
    void failureEndsRun()
    {
        KlaHJ k(2);
        ErrorCatcher errors;
        ZgnCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ")).PrintZgn(k.vpe, 1, 3, false, false, 3);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("frm_ZgnHJ :: PrintZgn")});
        QVERIFY(!k.vpe.Preview());
        ZgnCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4")).PrintZgn(k.vpe, 2, 4, true, false);
        QCOMPARE(errors.Places().size(), 2);
        QCOMPARE(errors.Places().at(1), QStringLiteral("frm_ZgnHJ_A4 :: PrintZgn"));
        QVERIFY(!k.vpe.Preview());
    }

    // The preview zoom of the two layouts on a screen of 19200 × 12000 twips.
    void previewZoom()
    {
        QCOMPARE(ZgnPrintFrame::PreviewZoom(19200, 12000, true), 0.9);
        QCOMPARE(ZgnPrintFrame::PreviewZoom(19200, 12000, false), 0.64);
    }

    // At the largest label size every label of a blank form keeps its one row (shrunk where it must),
    // the conversation sentence its two, and nothing on the form prints over anything (at a row
    // distance that leaves the religion label its second row).
    void blankLabelsOneRow_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("pupilData");
        QTest::newRow("A5, named") << true << true;
        QTest::newRow("A5, unnamed") << true << false;
        QTest::newRow("A4, named") << false << true;
        QTest::newRow("A4, unnamed") << false << false;
    }
    void blankLabelsOneRow()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, pupilData);
        KlaHJ k(1, 120, 8);
        k.kla->setZgnLablesFontSize(12);
        ZgnBlankOptions options = blankOptions(pupilData ? 0 : 1, 7);
        options.DoPrnKlaDaten = pupilData;
        ErrorCatcher errors;
        if (landscape)
            BlankCardHJ(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ"))
                .PrintZgnEmpty(k.vpe, true, 0, options);
        else
            BlankCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4"))
                .PrintZgnEmpty(k.vpe, true, options);
        QCOMPARE(errors.Count(), 0);
        const QList<PrintOp>& page = k.vpe.Pages().at(0).ops;
        PageOps::SavePicture(k.vpe.Pages().at(0),
                             QStringLiteral("blankHJ_%1_label12_%2")
                                 .arg(landscape ? QStringLiteral("a5") : QStringLiteral("a4"))
                                 .arg(pupilData ? QStringLiteral("named") : QStringLiteral("unnamed")));
        for (const QString& label : {QStringLiteral("Klasse"), QStringLiteral("Schuljahr"),
                                     QStringLiteral("Vor- und Zuname"), QStringLiteral("Fach 2"), kBem}) {
            const PrintOp* op = PageOps::Text(page, label);
            QVERIFY2(op, qPrintable(label));
            QCOMPARE(op->Rows(), QStringList{label});
        }
        const PrintOp* sentence = PageOps::Text(page, HjCard::Conversation(12, 2));
        QVERIFY(sentence);
        QCOMPARE(sentence->Rows().size(), 2);
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
    }

    // At the largest label size and the smallest row distance the religion label with its
    // denomination row shrinks to stay above the next subject row; nothing prints over anything.
    void religionLabelWithinRow_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<int>("fasDist");
        QTest::newRow("A5, filled") << true << false << 60;
        QTest::newRow("A5, filled, 75") << true << false << 75;
        QTest::newRow("A5, blank") << true << true << 60;
        QTest::newRow("A4, filled") << false << false << 60;
        QTest::newRow("A4, blank") << false << true << 60;
    }
    void religionLabelWithinRow()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, blank);
        QFETCH(int, fasDist);
        KlaHJ k(1, fasDist, 8);
        k.kla->setZgnLablesFontSize(12);
        k.schue(1)->setKonf(QStringLiteral("rk."));
        ErrorCatcher errors;
        const QString form = landscape ? QStringLiteral("frm_ZgnHJ") : QStringLiteral("frm_ZgnHJ_A4");
        if (blank && landscape)
            BlankCardHJ(*k.kla, k.options(), form).PrintZgnEmpty(k.vpe, true, 0, blankOptions(1, 7));
        else if (blank)
            BlankCardHJ_A4(*k.kla, k.options(), form).PrintZgnEmpty(k.vpe, true, blankOptions(1, 7));
        else if (landscape)
            ZgnCardHJ(*k.kla, k.options(), form).PrintZgn(k.vpe, 1, 1, true, false, 0);
        else
            ZgnCardHJ_A4(*k.kla, k.options(), form).PrintZgn(k.vpe, 1, 1, true, false);
        QCOMPARE(errors.Count(), 0);
        const QList<PrintOp>& page = k.vpe.Pages().at(0).ops;
        PageOps::SavePicture(k.vpe.Pages().at(0), QStringLiteral("cardHJ_religion_label12_%1")
                                                      .arg(QString::fromLatin1(QTest::currentDataTag())
                                                               .remove(QLatin1Char(','))
                                                               .replace(QLatin1Char(' '), QLatin1Char('_'))));
        const QString religion = blank ? QStringLiteral("Religionslehre\n( ________ )")
                                       : QStringLiteral("Religionslehre\n( rk. )");
        const PrintOp* label = PageOps::Text(page, religion);
        QVERIFY(label);
        QCOMPARE(label->Rows().size(), 2);
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
        QVERIFY(label->layout->Font().size >= 6 && label->layout->Font().size < 12);
    }

    // Portrait blank: the check box left of the sentence, guide lines down to their limit, the
    // denomination placeholder.
    void portraitBlank()
    {
        KlaHJ k(2, 60, 5);
        const ZgnBlankOptions options = blankOptions(2, 5);
        ErrorCatcher errors;
        BlankCardHJ_A4(*k.kla, k.options(), QStringLiteral("frm_ZgnHJ_A4"))
            .PrintZgnEmpty(k.vpe, true, options);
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
