/*
 * Runs the dialog that prints lists of assessment texts against a temporary text bank and checks
 * the pages it lays out, the settings it stores and the files it writes. A test puts texts into
 * the fixture's bank, then hands a function to run(), which opens the dialog and lets that
 * function work it. The print engine belongs to the test and not to the dialog, so its pages, job
 * name and document state can still be read after the dialog is gone. Settings are reached through
 * the global application object, which is why the fixture has to be open before a dialog is
 * created.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsDruStnd.h"
#include "listprint/dlg_PrTexte.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "support/Child.h"
#include "support/DialogRun.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

using print::PrintOp;

namespace {

// The texts of a page's grade and number columns and wordings, top to bottom, without the frame.
QStringList bodyTexts(const QList<PrintOp>& ops)
{
    // The band from 280 up to 2870 leaves out column heads and footer. The head "Note    " starts
    // at y 200 and is 80 high, so the body begins at 280. Empty texts are skipped, which lets the
    // expected lists name nothing but visible words.
    QStringList out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.y >= 280 && op.y < 2870 && !op.Joined().isEmpty())
            out << op.Joined();
    return out;
}

} // namespace

// The fixture, engine and dialog record are members because they span one test: init() builds them
// afresh and cleanup() takes them down, so no text, page or box carries over to the next.
class TestDlgPrTexte : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    // Handed to the dialog as a plain pointer, so it must outlive the dialog. It does, since run()
    // ends the dialog before it returns.
    std::unique_ptr<PrintEngine> m_vpe;
    // Message boxes asked (answered "OK") and other dialogs met (rejected unless driven).
    DialogRun m_run;

    clsSettingsDruStnd* settings() const { return mod_Main::gobjApp->Settings()->DruckTexte(); }

    // The dialog exists just for the length of this call, so anything a test wants to know about
    // its state has to be noted inside drive. The drives finish with d.reject() to close it.
    // Dialogs opened on top, such as the file dialog of a print, go to others.
    void run(const std::function<void(dlg_PrTexte&)>& drive, const std::function<void(QDialog&)>& others = {})
    {
        dlg_PrTexte dlg;
        dlg.Init(m_vpe.get(), mod_Main::gobjApp->Settings());
        m_run.Exec(
            dlg, [&] { drive(dlg); }, others);
    }

    void choose(dlg_PrTexte& d, int kind, QList<int> grades, bool male)
    {
        Child<QRadioButton>(d, QStringLiteral("optTextart_%1").arg(kind))->click();
        // Grades count from 1 and the boxes from 0, so grade 2 is ch_Note_1. Setting the six boxes
        // one by one also clears the grades not asked for. setChecked() works on disabled boxes
        // too, which matters for kind 4, where they are greyed.
        for (int i = 0; i < 6; ++i)
            Child<QCheckBox>(d, QStringLiteral("ch_Note_%1").arg(i))->setChecked(grades.contains(i + 1));
        // Button 0 is the male wording and 1 the female one; the choice decides whether the sample
        // name in the texts is "Tim" or "Tina".
        Child<QRadioButton>(d, QStringLiteral("rd_Geschlecht_%1").arg(male ? 0 : 1))->click();
    }

private Q_SLOTS:
    void init()
    {
        // Boxes and other dialogs add up in m_run, and emptyBank() counts them, so the record
        // starts empty.
        m_run.Clear();
        m_fx = std::make_unique<TextAppFixture>();
        m_fx->Open();
        // With this printer a print asks for a file name, which the tests answer in the second
        // function given to run().
        m_fx->App().SetPrinter(QStringLiteral("PDF-Datei"));
        m_vpe = std::make_unique<PrintEngine>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the engine goes while the application it was
        // used with still exists.
        m_vpe.reset();
        m_fx.reset();
    }

    void opening()
    {
        // Two stored values with different fates: the headline "alt" is replaced by the one for
        // the chosen kind, while the font name has to reach the page setup unchanged.
        settings()->setHeadline(QStringLiteral("alt"));
        settings()->setListeFontName(QStringLiteral("Courier New"));
        run([&](dlg_PrTexte& d) {
            SaveScreenshot(&d, QStringLiteral("dlg_PrTexte"));
            PrPageSetup* pps = d.PageSetup();
            // Kind 1 is chosen at the first activation, already checked or not.
            QVERIFY(Child<QRadioButton>(d, QStringLiteral("optTextart_1"))->isChecked());
            QCOMPARE(pps->Headline(), QStringLiteral("Beurteilungstexte für < Klassenstufe 1 >"));
            QCOMPARE(Child<QRadioButton>(d, QStringLiteral("optTextart_3"))->text(),
                     QStringLiteral("Beurteilungstexte für < Klassenstufe 3 und 4 >"));
            QCOMPARE(pps->ListeFontName(), QStringLiteral("Courier New"));
            QCOMPARE(pps->FooterL(), QStringLiteral("Erstellt mit OVX Kalmora 7.2 (Orvandis)"));
            QVERIFY(pps->HeadlineFirstPageOnly());
            QVERIFY(d.DataPanel()->isVisible());
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdPrint"))->isEnabled());
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdPreview"))->isEnabled());
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdHelp"))->isEnabled());
            // No grade: nothing to print for kinds 1 to 3; kind 4 needs none.
            for (int i = 0; i < 6; ++i)
                Child<QCheckBox>(d, QStringLiteral("ch_Note_%1").arg(i))->setChecked(false);
            QVERIFY(!Child<QPushButton>(d, QStringLiteral("cmdPrint"))->isEnabled());
            QVERIFY(!Child<QPushButton>(d, QStringLiteral("cmdPreview"))->isEnabled());
            // Kind 4 has no grades, so the buttons come back to life although the six boxes are
            // still unchecked, and the boxes themselves are disabled.
            Child<QRadioButton>(d, QStringLiteral("optTextart_4"))->click();
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdPreview"))->isEnabled());
            QVERIFY(!Child<QCheckBox>(d, QStringLiteral("ch_Note_0"))->isEnabled());
            QCOMPARE(pps->Headline(), QStringLiteral("Allgemeine Zusatztexte"));
            // Escape closes; what the control holds is stored.
            pps->setMarginL(25);
            d.reject();
        });
        // Both values were set in the page setup control and not in the settings, so finding them
        // here proves that closing without printing saves too.
        QCOMPARE(settings()->MarginL(), 25);
        QCOMPARE(settings()->Headline(), QStringLiteral("Allgemeine Zusatztexte"));
    }

    void bank()
    {
        // The first argument is the kind chosen in the dialog, the second of AddKrit() the area.
        // Texts are tied to a criterion by the number AddKrit() returns, and carry a grade, two
        // wordings and a number of their own.
        TextBankFixture& bank = m_fx->Bank();
        const int betragen = bank.AddKrit(3, 1, QStringLiteral("Betragen"));
        const int ordnung = bank.AddKrit(3, 1, QStringLiteral("Ordnung"));
        const int fleiss = bank.AddKrit(3, 2, QStringLiteral("Fleiß"));
        bank.AddText(3, betragen, 2, QStringLiteral("£ ist höflich."), QStringLiteral("£ ist höflich."), 11);
        // The two wordings differ on purpose: the page must show "grüßt freundlich", the second
        // one.
        bank.AddText(3, betragen, 2, QStringLiteral("£ grüßt."), QStringLiteral("£ grüßt freundlich."), 12);
        bank.AddText(3, betragen, 3, QStringLiteral("£ stört."), QStringLiteral("£ stört oft."), 57);
        // Grade 5 is not among the grades chosen below, so this text must not turn up although its
        // criterion is printed.
        bank.AddText(3, betragen, 5, QStringLiteral("nicht gewählt"), QStringLiteral("nicht gewählt"), 58);
        // The repeated part alone is 14 * 30 = 420 characters, enough to need several rows in its
        // column.
        const QString longText =
            QStringLiteral("£ hält Ordnung ") + QString(QStringLiteral("und räumt auf ")).repeated(30);
        bank.AddText(3, ordnung, 2, longText, longText, 13);
        bank.AddText(3, fleiss, 3, QStringLiteral("£ arbeitet."), QStringLiteral("£ arbeitet gern."), 14);
        // A proposal from a file made elsewhere, beyond the numbers the program gives.
        bank.AddText(3, fleiss, 3, QStringLiteral("£ fremd."), QStringLiteral("£ fremd."), 12345);

        run([&](dlg_PrTexte& d) {
            choose(d, 3, {2, 3}, false);
            Child<QPushButton>(d, QStringLiteral("cmdPreview"))->click();
            QVERIFY(d.isVisible());
            QVERIFY(m_vpe->Preview() && m_vpe->Preview()->isVisible());
            // The preview takes input while the dialog is open.
            QCOMPARE(m_vpe->Preview()->windowHandle()->transientParent(), d.windowHandle());
            d.reject();
        });
        // The pages outlive both the preview click and the dialog, as they are kept by the engine.
        QCOMPARE(m_vpe->PageCount(), 2);
        const auto& page1 = m_vpe->Pages().at(0).ops;
        const auto& page2 = m_vpe->Pages().at(1).ops;
        // The printed number is grade * 10000 + the text's number: 2 and 11 give 20011, 3 and 57
        // give 30057. "Note" stands before the first text of a grade, further ones have the bare
        // "2 :   ". £ has become "Tina". The cut at 14 ends at the next criterion, ahead of the
        // long text.
        QCOMPARE(bodyTexts(page1).mid(0, 14),
                 QStringList({QStringLiteral("Bereich:"), QStringLiteral("Verhalten"),
                              QStringLiteral("Kriterium:"), QStringLiteral("Betragen"),
                              QStringLiteral("Note 2 :   "), QStringLiteral("20011"),
                              QStringLiteral("Tina ist höflich."), QStringLiteral("2 :   "),
                              QStringLiteral("20012"), QStringLiteral("Tina grüßt freundlich."),
                              QStringLiteral("Note 3 :   "), QStringLiteral("30057"),
                              QStringLiteral("Tina stört oft."), QStringLiteral("Kriterium:")}));
        QVERIFY(bodyTexts(page1).contains(QStringLiteral("Note 2 :   ")));
        // Once under "Betragen" and once under "Ordnung": the full label starts again with a new
        // criterion, even if the grade is the same.
        QCOMPARE(bodyTexts(page1).count(QStringLiteral("Note 2 :   ")), 2);
        QVERIFY(!bodyTexts(page1).contains(QStringLiteral("nicht gewählt")));
        // The text header, right-aligned grade labels keeping their blanks.
        const PrintOp* head = PageOps::Text(page1, QStringLiteral("Textvorschlag (weiblich)"));
        QVERIFY(head);
        const PrintOp* note = PageOps::Text(page1, QStringLiteral("Note    "));
        QVERIFY(note);
        QCOMPARE(note->align, 1);
        // An operation holds two corners, so width and height are differences: the head is 200
        // wide and 80 high at 200, 200.
        QCOMPARE(QList<int>({note->x, note->y, note->x2 - note->x, note->y2 - note->y}),
                 QList<int>({200, 200, 200, 80}));
        // A long wording gets the rows it needs: nothing is cut off.
        for (const PrintOp& op : page1)
            if (op.kind == PrintOp::Text && op.Joined().startsWith(QStringLiteral("Tina hält")))
                QVERIFY(op.y2 - op.y >= op.layout->Height());
        // Area 2 on a page of its own, though page 1 had room.
        QCOMPARE(
            bodyTexts(page2).mid(0, 7),
            QStringList({QStringLiteral("Bereich:"), QStringLiteral("Arbeiten"), QStringLiteral("Kriterium:"),
                         QStringLiteral("Fleiß"), QStringLiteral("Note 3 :   "), QStringLiteral("30014"),
                         QStringLiteral("Tina arbeitet gern.")}));
        // Beyond the numbers: no number.
        QCOMPARE(bodyTexts(page2).mid(7),
                 QStringList({QStringLiteral("3 :   "), QStringLiteral("Tina fremd.")}));
        QVERIFY(PageOps::Text(page2, QStringLiteral("Textvorschlag (weiblich)")));
    }

    void printsAndStaysOpen()
    {
        // choose() is not called, so the print uses what the dialog opens with, and the text is
        // entered under kind 1 to match.
        const int krit = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Betragen"));
        m_fx->Bank().AddText(1, krit, 1, QStringLiteral("£ ist höflich."), QStringLiteral("£ ist höflich."),
                             7);
        const QString pdf = QDir(m_fx->App().DataDir()).filePath(QStringLiteral("texte.pdf"));
        bool open = false;
        run(
            [&](dlg_PrTexte& d) {
                Child<QPushButton>(d, QStringLiteral("cmdPrint"))->click();
                // Noted here because the dialog no longer exists after run(). Printing must leave
                // it open, and it is closed by the next line.
                open = d.isVisible();
                d.reject();
            },
            [&](QDialog& file) {
                // The cast is unchecked and relies on the file dialog being the one dialog that
                // appears during a print to a PDF file.
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        QVERIFY(open);
        QCOMPARE(m_vpe->JobName(), QStringLiteral("OVX Kalmora 7.2 :  Textvorschläge"));
        QVERIFY(!m_vpe->IsDocumentOpen());
        // QFileInfo gives size 0 for a file that does not exist, so this covers a missing file as
        // well as an empty one.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void additionalTexts()
    {
        const int krit = m_fx->Bank().AddKrit(4, 5, QStringLiteral("Allgemein"));
        // Grade 0 and no second wording: for kind 4 the first wording is the one printed.
        m_fx->Bank().AddText(4, krit, 0, QStringLiteral("£ hat teilgenommen."), QString(), 57);
        const QString pdf = QDir(m_fx->App().DataDir()).filePath(QStringLiteral("zusatz.pdf"));
        QList<PrintOp> ops;
        run(
            [&](dlg_PrTexte& d) {
                choose(d, 4, {}, true);
                Child<QPushButton>(d, QStringLiteral("cmdPreview"))->click();
                // Copied before cmdPrint starts another job on the same engine, so the checks
                // below look at the preview's page.
                ops = m_vpe->Pages().at(0).ops;
                // A leftover name is planted so that the empty name at the end shows that printing
                // cleared it, not that none was ever set.
                m_vpe->setJobName(QStringLiteral("alt"));
                Child<QPushButton>(d, QStringLiteral("cmdPrint"))->click();
                d.reject();
            },
            [&](QDialog& file) {
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        // There is no grade label between criterion and number. Instead of a grade the number
        // starts from 70000, so 57 becomes 70057.
        QCOMPARE(bodyTexts(ops),
                 QStringList({QStringLiteral("Bereich:"), QStringLiteral("Hinweise"),
                              QStringLiteral("Kriterium:"), QStringLiteral("Allgemein"),
                              QStringLiteral("70057"), QStringLiteral("Tim hat teilgenommen.")}));
        QVERIFY(PageOps::Text(ops, QStringLiteral("Textvorschlag (männlich)")));
        // The additional texts print without a job name.
        QCOMPARE(m_vpe->JobName(), QString());
    }

    void emptyBank()
    {
        run([&](dlg_PrTexte& d) {
            choose(d, 4, {}, true);
            // Called directly, without a button, to see the return value: with nothing to print it
            // is false, after one box has told the user.
            QVERIFY(!d.PrintZusatztexte(true));
            d.reject();
        });
        QCOMPARE(m_run.Boxes.size(), 1);
        QCOMPARE(m_run.Boxes.at(0).text,
                 QStringLiteral("Für die angegebenen Kriterien sind keine Textvorschläge vorhanden."));
        QCOMPARE(m_run.Boxes.at(0).title, QStringLiteral("Textvorschläge drucken"));
        QVERIFY(!m_vpe->IsDocumentOpen());
        // Neither a file dialog nor another window may have come up, and no document may be left
        // open in the engine.
        QCOMPARE(m_run.Others, QStringList());
    }
};

KALMORA_TEST_MAIN(TestDlgPrTexte)
#include "tst_dlg_PrTexte.moc"
