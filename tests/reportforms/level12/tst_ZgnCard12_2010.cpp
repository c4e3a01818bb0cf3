#include "app/clsApp.h"
#include "core/mod_Main.h"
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
#include "support/LargestFonts.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"
#include "support/Zgn12Form.h"

#include <QFile>

using print::PrintOp;

namespace {

// The landscape form from 2010/11 of a fixture's class, its first pupil shown.
struct Card : Zgn12Form {
    explicit Card(Zgn12Fixture& f) : Zgn12Form(f, Landscape2010) { schue = ShowFirst(); }
    std::shared_ptr<clsSchue> schue;
};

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
        c.Form().PrintZgnEmpty(c.Vpe(), true, true, 1, true, true, 0);
        QCOMPARE(c.Vpe().PageCount(), 3);
        QVERIFY(c.Text(QStringLiteral("Vor1 Name1")));
        QCOMPARE(c.Vpe().Pages().at(0).width, 2970);
        Card copies(f);
        copies.Form().PrintZgnEmpty(copies.Vpe(), true, false, 2, true, true, 0);
        QCOMPARE(copies.Vpe().PageCount(), 2);
    }
    // The card of a new report with a margin of 20 mm: frames, signature lines and the notes block.
    // A range reaching past the class ends the run with one report under the form's name: no crash,
    // nothing shown or printed.
    void positionOutsideTheClass()
    {
        Zgn12Fixture f(1, 2, 2);
        Card c(f);
        ErrorCatcher errors;
        c.Form().PrintZgn(c.Vpe(), 1, 3, true, false);
        QCOMPARE(errors.Count(), 1);
        QVERIFY(errors.Places().at(0).startsWith(c.Form().FormName()));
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
        c.Preview();
        QCOMPARE(errors.Count(), 0);
        PageOps::SavePicture(c.Vpe().Pages().at(0),
                             QStringLiteral("card12_landscape_labels12_level%1").arg(klaSt));
        QCOMPARE(PageOps::Overprints(c.Ops()).join(QLatin1Char('\n')), QString());
        QStringList labels{QStringLiteral("Klasse"),       QStringLiteral("Vor- und Zuname"),
                           QStringLiteral("Verhalten:"),   QStringLiteral("Arbeiten:"),
                           QStringLiteral("Lernen:"),      QStringLiteral("Hinweise:"),
                           QStringLiteral("Bemerkungen:"), QStringLiteral("Datum")};
        if (klaSt == 2)
            labels << QStringLiteral("Deutsch") << QStringLiteral("Mathematik");
        for (const QString& label : labels) {
            const PrintOp* op = c.Text(label);
            QVERIFY2(op, qPrintable(label));
            QCOMPARE(op->Rows(), QStringList{label});
        }
        for (const QString& value :
             {f.Kla()->KlaBez(), QStringLiteral("Maximiliane Josefine Wolkenstein-Rabenhorst")}) {
            const PrintOp* op = c.Text(value);
            QVERIFY2(op, qPrintable(value));
            QCOMPARE(op->Rows(), QStringList{value});
        }
    }

    void example_data() { Zgn12Fixture::AddCardKinds(); }
    void example()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1);
        Card c(f);
        c.Preview();
        const bool grades = klaSt == 2 && hj == 2;
        QCOMPARE(c.Vpe().PageCount(), 1);
        const QList<QList<int>> boxes = c.Shapes(PrintOp::Box);
        QVERIFY(boxes.contains(QList<int>({200, 800, 1310, 1230})));
        QVERIFY(boxes.contains(QList<int>({200, 1230, 1310, 2000})));
        QVERIFY(boxes.contains(QList<int>({1660, 100, 2770, 950})));
        const QList<QList<int>> lines = c.Shapes(PrintOp::Line);
        QVERIFY(lines.contains(QList<int>({1660, 1790, 2030, 1790})));
        QVERIFY(lines.contains(QList<int>({2400, 1790, 2770, 1790})));
        QVERIFY(c.Text(QStringLiteral("Hinweise:")));
        QCOMPARE(c.Text(QStringLiteral("Hinweise:"))->y, grades ? 1100 : 1000);
        QCOMPARE(c.Text(QStringLiteral("Gesehen! Erziehungsberechtigte/r:"))->y, grades ? 1890 : 1960);
        QCOMPARE(bool(c.Text(QStringLiteral("Notenstufen für Deutsch und Mathematik:"))), grades);
        QCOMPARE(bool(c.Text(QStringLiteral("%1. Schulhalbjahr").arg(hj))), klaSt == 2);
        QVERIFY(c.Text(QStringLiteral("Klassenlehrerin\nFrau Lind")));
        QVERIFY(c.Text(QStringLiteral("(Dienstsiegel der Schule)")));
        QCOMPARE(c.Text(QStringLiteral("(Dienstsiegel der Schule)"))->x, 2150);
        QVERIFY(c.Text(QStringLiteral("Vor1 Name1")));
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
        c.Preview();
        const QList<PrintOp>& ops = c.Ops();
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

    // Every class level 1-2 form, filled and blank, with the longest class designation the class
    // dialogs accept, every font at the largest size the settings offer (bold where they offer it)
    // and word grades: the designation takes the room up to "Schuljahr" and shrinks no further than
    // it must (then breaks between words), the grades shrink to their places; nothing prints over
    // anything, nothing is red, and the print lists no card.
    void longestValuesPrint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<bool>("blank");
        const char* kinds[] = {"landscape", "portrait", "landscape 2010", "portrait 2010"};
        for (int kind = 0; kind < 4; ++kind)
            for (int klaSt : {1, 2})
                for (bool blank : {false, true})
                    QTest::addRow("%s, level %d%s", kinds[kind], klaSt, blank ? ", blank" : "")
                        << kind << klaSt << blank;
    }
    void longestValuesPrint()
    {
        QFETCH(int, kind);
        QFETCH(int, klaSt);
        QFETCH(bool, blank);
        const QString designation = QStringLiteral("%1a Ganztagsklas").arg(klaSt);
        QCOMPARE(designation.size(), 15);
        Zgn12Fixture f(klaSt, 2, 1, designation);
        // "2010 / 2011", the longest school year; the measured class row of the landscape form from
        // 2010/11 leaves no room for it at 20 pt beside such a designation, so it goes without.
        mod_Main::gSJahrFormat = kind == Zgn12Form::Landscape2010 ? 0 : 1;
        clsKla& kla = *f.Kla();
        kla.setNoBezArt(1);
        SetLargestReportFonts(kla);
        kla.setULKlaDaten(true);
        Zgn12Form c(f, kind);
        const auto schue = c.ShowFirst();
        schue->Zgn12Data()->setNoDe(300);
        schue->Zgn12Data()->setNoMa(100);
        ErrorCatcher errors;
        if (blank)
            c.Form().PrintZgnEmpty(c.Vpe(), true, true, 1, true, true, 0);
        else
            c.Preview();
        QCOMPARE(errors.Count(), 0);
        PageOps::SavePicture(c.Vpe().Pages().at(0),
                             QStringLiteral("longest_values_12_%1")
                                 .arg(QString::fromLatin1(QTest::currentDataTag())
                                          .remove(QLatin1Char(','))
                                          .replace(QLatin1Char(' '), QLatin1Char('_'))));
        QCOMPARE(PageOps::Overprints(c.Ops()).join(QLatin1Char('\n')), QString());
        QStringList red;
        for (const PrintOp& op : c.Ops())
            if (op.kind == PrintOp::Text && op.color == 255)
                red << op.Joined();
        QCOMPARE(red, QStringList());
        // Whole: on its one row, or beside the narrow room of level 2 broken between its words.
        const PrintOp* value = c.Text(designation);
        QVERIFY(value);
        QVERIFY(PageOps::WholeWords(value->Rows(), designation));
        if (klaSt == 2 && !blank) {
            for (const QString& grade : {QStringLiteral("befriedigend"), QStringLiteral("sehr gut")}) {
                const PrintOp* op = c.Text(grade);
                QVERIFY2(op, qPrintable(grade));
                QCOMPARE(op->Rows(), QStringList{grade});
            }
        }
        if (!blank) {
            c.NewJob();
            QStringList listed;
            for (const auto& box : c.PrintCancelled())
                listed << box.text;
            QCOMPARE(listed.join(QString()), QString());
        }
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
        const int r = Zgn12Form::RowHeight(f.Kla()->ZgnTexteFont(), 11);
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
        c.schue->Zgn12Texte()->setHinw(Zgn12Form::Stored(field, rows.join(QLatin1Char('\n'))));
        c.schue->Zgn12Texte()->setBem(Zgn12Form::Stored(field, QStringLiteral("Eine Bemerkung")));
        const QList<forms::MsgBoxRequest> boxes = c.PrintCancelled();
        const PrintOp* bem = c.Text(QStringLiteral("Eine Bemerkung"));
        QVERIFY(bem);
        QCOMPARE(bem->color, tooMuch ? 255L : 0L);
        QCOMPARE(c.Text(rows.join(QLatin1Char('\n')))->color, tooMuch ? 255L : 0L);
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
        Zgn12Form s(f, portrait ? Zgn12Form::Portrait2010 : Zgn12Form::Landscape2010);
        Zgn12Sheet* form = &s.Form();
        form->ShowZgn(true, false);
        form->SetZgnTexteFont(11);
        // The error list of a print run at a margin, and whether the notes were written red.
        const auto print = [&](int rand, bool* red) {
            f.Kla()->setRandAussen(rand);
            s.NewJob();
            QString listed;
            for (const forms::MsgBoxRequest& b : s.PrintCancelled())
                listed += b.text;
            const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(schue->Zgn12Texte()->Hinw());
            for (const PrintOp& op : s.Ops())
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
        c.Form().BlattRandSetzen();
        c.Form().SetZgnTexteFont(size);
        const QString text =
            QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen. ").repeated(5);
        c.Form().Hed(Zgn12Sheet::Verhalten)->setText(text);
        QVERIFY(c.Form().SaveZgn());
        const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(c.schue->Zgn12Texte()->BeurtVerhalten());
        QVERIFY(rows.count(QLatin1Char('\n')) >= 2);
        c.Preview();
        const PrintOp* op = c.Text(rows);
        QVERIFY(op);
        QCOMPARE(op->Rows(), rows.split(QLatin1Char('\n')));
        QCOMPARE(op->x, 10 * rand + 40);
    }

    // One card on the PDF printer: a file of one landscape page.
    void pdf()
    {
        Zgn12Fixture f(2, 2, 1);
        Card c(f);
        c.Form()
            .Hed(Zgn12Sheet::Verhalten)
            ->setText(QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen."));
        QVERIFY(c.Form().SaveZgn());
        QCOMPARE(c.PrintPdf(1, 1, false), 0);
        const QString path = c.PdfPath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(Zgn12Form::PdfPageObjects(pdf), 1);
        QCOMPARE(c.Vpe().PageCount(), 1);
        QCOMPARE(c.Vpe().Pages().at(0).width, 2970);
        QCOMPARE(c.Vpe().Pages().at(0).height, 2100);
        QFile::remove(QStringLiteral("/tmp/kalmora_zgn12_card.pdf"));
        QFile::copy(path, QStringLiteral("/tmp/kalmora_zgn12_card.pdf"));
    }
};

KALMORA_TEST_MAIN(tst_ZgnCard12_2010)
#include "tst_ZgnCard12_2010.moc"
