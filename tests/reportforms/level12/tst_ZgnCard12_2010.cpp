#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "reportforms/level12/print/ZgnCard12_2010.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"

#include <QFileDialog>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using print::PrintOp;

namespace {

// A shown form of a fixture's class, its first pupil current, and an engine that prints to PDF.
struct Card {
    explicit Card(Zgn12Fixture& f)
    {
        form.Init(f.Kla(), nullptr, f.App().App()->Settings());
        form.resize(1100, 800);
        form.Show();
        f.Kla()->Schues()->MoveFirst();
        schue = f.Kla()->Schues()->GetCurrentSchue();
        form.ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
        const QString ini = dir.filePath(QStringLiteral("printer.ini"));
        QSettings(ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        vpe.PrinterSetup(ini, 0);
        vpe.OpenDocument();
    }
    void preview() { form.PrintZgn(vpe, 1, 1, true, false); }
    const QList<PrintOp>& ops() const { return vpe.Pages().at(0).ops; }
    QList<QList<int>> boxes(PrintOp::Kind kind) const { return PageOps::Shapes(ops(), kind); }
    const PrintOp* text(const QString& s) const { return PageOps::Text(ops(), s); }

    QTemporaryDir dir;
    frm_Zgn12_2010 form;
    std::shared_ptr<clsSchue> schue;
    PrintEngine vpe;
};

int rowHeight(const QString& font, int size)
{
    PrintEngine probe;
    probe.OpenDocument();
    probe.SetFont(font, size);
    probe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
    return int(probe.MeasuredHeight() / 10.0);
}

QString stored(RichTextField& field, const QString& text)
{
    field.setText(text);
    return mod_Main::GetTextByField(field);
}

} // namespace

class tst_ZgnCard12_2010 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form's blank forms are the landscape blanks: one page per pupil with the names, or the
    // number of unnamed copies asked for.
    void blankFormsOfTheForm()
    {
        Zgn12Fixture f(1, 2, 3);
        Card c(f);
        c.form.PrintZgnEmpty(c.vpe, true, true, 1, true, true, 0);
        QCOMPARE(c.vpe.PageCount(), 3);
        QVERIFY(c.text(QStringLiteral("Vor1 Name1")));
        QCOMPARE(c.vpe.Pages().at(0).width, 2970);
        Card copies(f);
        copies.form.PrintZgnEmpty(copies.vpe, true, false, 2, true, true, 0);
        QCOMPARE(copies.vpe.PageCount(), 2);
    }
    // The card of a new report with a margin of 20 mm: frames, signature lines and the notes block.
    // A range reaching past the class ends the run with one report under the form's name: no crash,
    // nothing shown or printed.
    void positionOutsideTheClass()
    {
        Zgn12Fixture f(1, 2, 2);
        Card c(f);
        ErrorCatcher errors;
        c.form.PrintZgn(c.vpe, 1, 3, true, false);
        QCOMPARE(errors.Count(), 1);
        QVERIFY(errors.Places().at(0).startsWith(c.form.FormName()));
    }

    // At label size 12, with a long class designation and a long name, every label and value
    // keeps its one row and nothing prints over anything.
    void nothingOverprintedAtLabelSize12_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::newRow("level 1") << 1 << 2;
        QTest::newRow("level 2, half-year 2") << 2 << 2;
    }
    void nothingOverprintedAtLabelSize12()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1, QStringLiteral("%1b Sonnenblumenklasse").arg(klaSt));
        f.Kla()->setZgnLablesFontSize(12);
        f.Kla()->Schues()->Item(1)->setVorname(QStringLiteral("Maximiliane Josefine"));
        f.Kla()->Schues()->Item(1)->setName(QStringLiteral("Wolkenstein-Rabenhorst"));
        Card c(f);
        ErrorCatcher errors;
        c.preview();
        QCOMPARE(errors.Count(), 0);
        PageOps::SavePicture(c.vpe.Pages().at(0),
                             QStringLiteral("card12_landscape_labels12_level%1").arg(klaSt));
        QCOMPARE(PageOps::Overprints(c.ops()).join(QLatin1Char('\n')), QString());
        QStringList labels{QStringLiteral("Klasse"),       QStringLiteral("Vor- und Zuname"),
                           QStringLiteral("Verhalten:"),   QStringLiteral("Arbeiten:"),
                           QStringLiteral("Lernen:"),      QStringLiteral("Hinweise:"),
                           QStringLiteral("Bemerkungen:"), QStringLiteral("Datum")};
        if (klaSt == 2)
            labels << QStringLiteral("Deutsch") << QStringLiteral("Mathematik");
        for (const QString& label : labels) {
            const PrintOp* op = c.text(label);
            QVERIFY2(op, qPrintable(label));
            QCOMPARE(op->Rows(), QStringList{label});
        }
        for (const QString& value :
             {f.Kla()->KlaBez(), QStringLiteral("Maximiliane Josefine Wolkenstein-Rabenhorst")}) {
            const PrintOp* op = c.text(value);
            QVERIFY2(op, qPrintable(value));
            QCOMPARE(op->Rows(), QStringList{value});
        }
    }

    void example_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::newRow("level 1") << 1 << 2;
        QTest::newRow("level 2, half-year 1") << 2 << 1;
        QTest::newRow("level 2, half-year 2") << 2 << 2;
    }
    void example()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1);
        Card c(f);
        c.preview();
        const bool grades = klaSt == 2 && hj == 2;
        QCOMPARE(c.vpe.PageCount(), 1);
        const QList<QList<int>> boxes = c.boxes(PrintOp::Box);
        QVERIFY(boxes.contains(QList<int>({200, 800, 1310, 1230})));
        QVERIFY(boxes.contains(QList<int>({200, 1230, 1310, 2000})));
        QVERIFY(boxes.contains(QList<int>({1660, 100, 2770, 950})));
        const QList<QList<int>> lines = c.boxes(PrintOp::Line);
        QVERIFY(lines.contains(QList<int>({1660, 1790, 2030, 1790})));
        QVERIFY(lines.contains(QList<int>({2400, 1790, 2770, 1790})));
        QVERIFY(c.text(QStringLiteral("Hinweise:")));
        QCOMPARE(c.text(QStringLiteral("Hinweise:"))->y, grades ? 1100 : 1000);
        QCOMPARE(c.text(QStringLiteral("Gesehen! Erziehungsberechtigte/r:"))->y, grades ? 1890 : 1960);
        QCOMPARE(bool(c.text(QStringLiteral("Notenstufen für Deutsch und Mathematik:"))), grades);
        QCOMPARE(bool(c.text(QStringLiteral("%1. Schulhalbjahr").arg(hj))), klaSt == 2);
        QVERIFY(c.text(QStringLiteral("Klassenlehrerin\nFrau Lind")));
        QVERIFY(c.text(QStringLiteral("(Dienstsiegel der Schule)")));
        QCOMPARE(c.text(QStringLiteral("(Dienstsiegel der Schule)"))->x, 2150);
        QVERIFY(c.text(QStringLiteral("Vor1 Name1")));
    }

    // The class name's underline ends with the name (at least 150 or 100 long) and lies at the
    // name's bottom, though the class line measures texts after it.
    void classLine_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("bez");
        const QString longBez = QStringLiteral("Klasse 1 der Grundschule am Park");
        QTest::newRow("level 1, short") << 1 << 150 << QStringLiteral("1a");
        QTest::newRow("level 1, long") << 1 << 150 << longBez;
        QTest::newRow("level 2, short") << 2 << 100 << QStringLiteral("2a");
        QTest::newRow("level 2, long") << 2 << 100 << longBez;
    }
    void classLine()
    {
        QFETCH(int, klaSt);
        QFETCH(int, least);
        QFETCH(QString, bez);
        Zgn12Fixture f(klaSt, 1, 1, bez);
        f.Kla()->setULKlaDaten(true);
        Card c(f);
        c.preview();
        const QList<PrintOp>& ops = c.ops();
        int at = -1;
        for (int i = 0; i < ops.size(); ++i)
            if (ops.at(i).kind == PrintOp::Text && ops.at(i).Joined() == f.Kla()->KlaBez())
                at = i;
        QVERIFY(at >= 0);
        const PrintOp& name = ops.at(at);
        const PrintOp& line = ops.at(at + 1);
        QCOMPARE(line.kind, PrintOp::Line);
        QCOMPARE(line.x, 500);
        QCOMPARE(line.y, name.y2);
        QCOMPARE(line.x2, std::max(name.x2, 500 + least));
    }

    // Notes and remarks are tested together against the bottom 1570: exactly there passes; one
    // step more lists one line and writes both in red.
    void jointCheck_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("tooMuch");
        QTest::newRow("exactly at 1570") << 0 << false;
        QTest::newRow("one more") << 1 << true;
    }
    void jointCheck()
    {
        QFETCH(int, extra);
        QFETCH(bool, tooMuch);
        Zgn12Fixture f(1, 2, 1);
        const int r = rowHeight(f.Kla()->ZgnTexteFont(), 11);
        // d + 1000 + n r + 40 = 1570 with d a multiple of 10 (the learning height in mm, at most 111).
        int n = 4;
        while (n < 12 && (530 - n * r) % 10 != 0)
            ++n;
        if ((530 - n * r) % 10 != 0)
            QSKIP("no row count meets 1570 exactly for this font");
        const int lern = 75 + (530 - n * r) / 10 + extra;
        Card c(f);
        const auto data = c.schue->Zgn12Data();
        data->setTextLernHeight(lern);
        data->setZgnTexteFontSize(11);
        RichTextField field;
        field.setRightMargin(21.0f - 1 - 8.2f);
        QStringList rows;
        for (int i = 1; i < n; ++i)
            rows << QStringLiteral("Hinweis %1").arg(i);
        c.schue->Zgn12Texte()->setHinw(stored(field, rows.join(QLatin1Char('\n'))));
        c.schue->Zgn12Texte()->setBem(stored(field, QStringLiteral("Eine Bemerkung")));
        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(
            [&boxes](const forms::MsgBoxRequest& b) {
                boxes << b;
                return forms::Answer::OK;
            },
            [](QDialog& d) { d.reject(); });
        c.form.PrintZgn(c.vpe, 1, 1, false, false);
        const PrintOp* bem = c.text(QStringLiteral("Eine Bemerkung"));
        QVERIFY(bem);
        QCOMPARE(bem->color, tooMuch ? 255L : 0L);
        QCOMPARE(c.text(rows.join(QLatin1Char('\n')))->color, tooMuch ? 255L : 0L);
        if (tooMuch) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.at(0).text,
                     QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld "
                                    "'Hinweise / Bemerkungen'\n"));
        }
    }

    // Notes saved in the wider box of margin 0 and printed after the class's margin grew to 30: their
    // rows break again in the narrower write box, and the joint check counts what it makes of them,
    // though the stored rows alone would fit. Shown and saved at the new margin they print.
    void jointCheckCountsRowsBrokenAgain_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("frm_Zgn12_2010") << false;
        QTest::newRow("frm_Zgn12_A4_2010") << true;
    }
    void jointCheckCountsRowsBrokenAgain()
    {
        QFETCH(bool, portrait);
        Zgn12Fixture f(1, 2, 1);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        f.Kla()->setRandAussen(0);
        f.Kla()->Schues()->MoveFirst();
        const auto schue = f.Kla()->Schues()->GetCurrentSchue();
        // A short learning box leaves the notes room for several rows.
        schue->Zgn12Data()->setTextLernHeight(45);
        schue->Zgn12Data()->setTextLernHeightA4(20);
        std::unique_ptr<Zgn12Sheet> form;
        if (portrait)
            form = std::make_unique<frm_Zgn12_A4_2010>();
        else
            form = std::make_unique<frm_Zgn12_2010>();
        form->Init(f.Kla(), nullptr, f.App().App()->Settings());
        form->resize(1100, 800);
        form->Show();
        form->ShowZgn(true, false);
        form->SetZgnTexteFont(11);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("printer.ini"));
        QSettings(ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        // The error list of a print run at a margin, and whether the notes were written red.
        const auto print = [&](int rand, bool* red) {
            f.Kla()->setRandAussen(rand);
            PrintEngine vpe;
            vpe.PrinterSetup(ini, 0);
            vpe.OpenDocument();
            QString listed;
            ErrorCatcher errors(
                [&listed](const forms::MsgBoxRequest& b) {
                    listed += b.text;
                    return forms::Answer::OK;
                },
                [](QDialog& d) { d.reject(); });
            form->PrintZgn(vpe, 1, 1, false, false);
            const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(schue->Zgn12Texte()->Hinw());
            for (const PrintOp& op : vpe.Pages().at(0).ops)
                if (op.kind == PrintOp::Text &&
                    op.Joined().remove(QLatin1Char('\n')) == QString(rows).remove(QLatin1Char('\n')))
                    *red = op.color == 255;
            return listed;
        };
        QString text;
        bool red = false;
        QString listed;
        for (int i = 0; i < 60 && listed.isEmpty(); ++i) {
            text += QStringLiteral("Fleiß zeigt Łukasz immer. ");
            form->Hed(Zgn12Sheet::Hinweise)->setText(text);
            QVERIFY(form->SaveZgn());
            QVERIFY(print(0, &red).isEmpty());
            listed = print(30, &red);
        }
        QCOMPARE(listed, QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld "
                                        "'Hinweise / Bemerkungen'\n"));
        QVERIFY(red);
        const QString before = mod_Main::GetVPETxtRowsByRTFTxt(schue->Zgn12Texte()->Hinw());
        form->BlattRandSetzen();
        form->ShowZgn(true, true);
        QVERIFY(form->SaveZgn());
        QVERIFY(mod_Main::GetVPETxtRowsByRTFTxt(schue->Zgn12Texte()->Hinw()).count(QLatin1Char('\n')) >
                before.count(QLatin1Char('\n')));
        QVERIFY(print(30, &red).isEmpty());
        QVERIFY(!red);
    }

    // A behaviour text of several rows: the rows on the sheet are the stored rows and the printed rows.
    void rowsAsOnScreen_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("size");
        QTest::newRow("R 20, size 11") << 20 << 11;
        QTest::newRow("R 0, size 16") << 0 << 16;
    }
    void rowsAsOnScreen()
    {
        QFETCH(int, rand);
        QFETCH(int, size);
        Zgn12Fixture f(1, 2, 1);
        f.Kla()->setRandAussen(rand);
        Card c(f);
        c.form.BlattRandSetzen();
        c.form.SetZgnTexteFont(size);
        const QString text =
            QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen. ").repeated(5);
        c.form.Hed(Zgn12Sheet::Verhalten)->setText(text);
        QVERIFY(c.form.SaveZgn());
        const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(c.schue->Zgn12Texte()->BeurtVerhalten());
        QVERIFY(rows.count(QLatin1Char('\n')) >= 2);
        c.preview();
        const PrintOp* op = c.text(rows);
        QVERIFY(op);
        QCOMPARE(op->Rows(), rows.split(QLatin1Char('\n')));
        QCOMPARE(op->x, 10 * rand + 40);
    }

    // One card on the PDF printer: a file of one landscape page.
    void pdf()
    {
        Zgn12Fixture f(2, 2, 1);
        Card c(f);
        c.form.Hed(Zgn12Sheet::Verhalten)
            ->setText(QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen."));
        QVERIFY(c.form.SaveZgn());
        const QString path = c.dir.filePath(QStringLiteral("zeugnis.pdf"));
        ErrorCatcher errors(nullptr, [path](QDialog& d) {
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                files->selectFile(path);
                d.accept();
            }
        });
        c.form.PrintZgn(c.vpe, 1, 1, false, false);
        QCOMPARE(errors.Count(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        QCOMPARE(c.vpe.PageCount(), 1);
        QCOMPARE(c.vpe.Pages().at(0).width, 2970);
        QCOMPARE(c.vpe.Pages().at(0).height, 2100);
        QFile::remove(QStringLiteral("/tmp/kalmora_zgn12_card.pdf"));
        QFile::copy(path, QStringLiteral("/tmp/kalmora_zgn12_card.pdf"));
    }
};

KALMORA_TEST_MAIN(tst_ZgnCard12_2010)
#include "tst_ZgnCard12_2010.moc"
