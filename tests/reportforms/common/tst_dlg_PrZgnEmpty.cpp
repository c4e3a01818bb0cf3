/*
 * Tests the dialog for printing blank report forms, from its controls down to the pages of the PDF
 * file. BlankForm takes the place of a report form: it records each PrintZgnEmpty call and then
 * lays out a real blank in the PrintEngine. init() builds the fixture, main window and engine, the
 * test creates m_form, and run() then opens the dialog on form and engine. While it is open, run()
 * gives the dialog to the test's driver and other dialogs, such as the PDF file chooser, to a
 * second callback. The tests compare the recorded calls and the written PDF.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/BlankCard12Portrait.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// A report form that keeps what PrintZgnEmpty was given and lays out the real blank of its format.
class BlankForm : public ZgnForm {
public:
    // Filled by position in PrintZgnEmpty, so the order of the fields must match the order of the
    // values there.
    struct Call {
        bool preview, forAll;
        qint32 count;
        bool klaDaten, date;
        qint32 dist;
        std::optional<qint32> mode;
        QString jobName;
        // True if the engine came with an open document of exactly one page and no output yet, so
        // nothing of an earlier run is left in it.
        bool freshDocument;
    };

    // Creates the class and its pupils in the database and sets the same level, half-year and name
    // in m_kla. With pupils at 2 it adds "Vor1 Name1" and "Vor2 Name2"; with 0 the loop adds
    // nobody and the class is empty.
    BlankForm(DbFixture& db, int klaSt, int hj, int pupils, bool landscape = true) : m_landscape(landscape)
    {
        const int id = db.AddKla(QStringLiteral("2a"), klaSt, 20102011, hj);
        for (int i = 1; i <= pupils; ++i)
            db.AddSchue(id, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i));
        m_kla.setKlaID(id);
        m_kla.setKlaSt(klaSt);
        m_kla.setHJahr(hj);
        m_kla.setKlaBez(QStringLiteral("2a"));
        // The sizes of the delivered class standards.
        m_kla.setZgnLablesFontSize(9);
        m_kla.setKlaBezFontSize(11);
        m_kla.setNameFontSize(12);
        m_kla.setSNameFontSize(14);
        m_kla.setSNameFontBold(true);
        m_kla.setZgnTitleFontSize(16);
        m_kla.setZgnTitleFontBold(true);
        m_kla.setZgnTitle1(QStringLiteral("Zeugnis"));
        m_kla.setSJahr(20102011);
        m_kla.setDatum(QStringLiteral("01.07.2011"));
        m_kla.setKlaLehrer(QStringLiteral("Frau Lind"));
        m_kla.setKlaLehrerGeschl(2);
        m_kla.setZgnTexteFont(QStringLiteral("Arial"));
        m_kla.setRandAussen(15);
        // m_kla is set up before m_schues because its DataType() goes into m_schues.Init. For
        // level 3 and half-year 1 that type is 3, as copyModeForHalfYearInformation() checks.
        m_kla.Init(db.ZgnDataPtr(), 1);
        m_schues.Init(db.ZgnDataPtr(), m_kla.DataType(), id, 1);
        m_schues.OpenFromDB();
    }

    // The interface is const but hands out a changeable object. The cast is allowed because the
    // tests never create the form as const, and the pointer holds only as long as the form lives.
    clsKla* Kla() const override { return const_cast<clsKla*>(&m_kla); }
    clsSchues* Schues() const override { return const_cast<clsSchues*>(&m_schues); }
    void PrintZgn(PrintEngine&, qint32, qint32, bool, bool, std::optional<qint32>) override {}
    void PrintZgnEmpty(PrintEngine& vpe, bool preview, bool forAll, qint32 count, bool klaDaten, bool date,
                       qint32 dist, std::optional<qint32> mode) override
    {
        // Recorded before the layout call, because that call adds output to the document and
        // freshDocument has to describe the state before it.
        Calls.append({preview, forAll, count, klaDaten, date, dist, mode, vpe.JobName(),
                      vpe.IsDocumentOpen() && vpe.PageCount() == 1 && !vpe.HasOutput()});
        BlankCard12Options o{forAll, count, klaDaten, date, dist};
        if (m_landscape)
            BlankCard12Landscape::PrintZgnEmpty(QStringLiteral("frm_Test"), m_kla, &m_schues, vpe, preview,
                                                o);
        else
            BlankCard12Portrait::PrintZgnEmpty(QStringLiteral("frm_Test"), m_kla, &m_schues, vpe, preview, o);
    }

    QList<Call> Calls;

private:
    bool m_landscape;
    clsKla m_kla;
    clsSchues m_schues;
};

// Ends the test program with the name of the missing control, so callers can use the result
// without a null check.
template <typename T> T* child(QWidget& w, const char* name)
{
    auto* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The number of pages of a PDF file and whether each is wider than high.
QList<bool> pdfPages(const QString& path)
{
    // A file that cannot be opened gives an empty list, so a comparison with an expected page
    // count fails.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QList<bool> pages;
    // Each match counts as one page, and the entry has to stand uncompressed in the file with its
    // origin at 0 0. "/MediaBox [0 0 842 595]" gives true and "/MediaBox [0 0 595 842]" false; a
    // square page gives false too.
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    auto it = box.globalMatch(QString::fromLatin1(data));
    while (it.hasNext()) {
        const auto m = it.next();
        pages << (m.captured(1).toDouble() > m.captured(2).toDouble());
    }
    return pages;
}

} // namespace

class TestDlgPrZgnEmpty : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<QWidget> m_main;
    PrintEngine* m_vpe = nullptr;
    std::unique_ptr<BlankForm> m_form;

    // The temporary QSettings writes its value to the file when it is destroyed at the end of the
    // statement, so the printer name is there before a dialog opens.
    void usePdfPrinter()
    {
        QSettings(mod_Main::gobjApp->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
    }

    // Opens the dialog on the form and lets the driver work it.
    void run(const std::function<void(dlg_PrZgnEmpty&)>& drive,
             const std::function<void(QDialog&)>& others = {})
    {
        // Dialogs can nest: a click on cmdOk inside drive may open the file dialog, which comes
        // through here before the click returns. If a test gives no second callback, such a dialog
        // is rejected instead of waiting for input.
        forms::ScopedAnswerer answer([&](QDialog& d) {
            if (auto* dlg = qobject_cast<dlg_PrZgnEmpty*>(&d))
                drive(*dlg);
            else if (others)
                others(d);
            else
                d.reject();
        });
        dlg_PrZgnEmpty dialog(m_main.get());
        dialog.Init(m_form.get(), m_vpe);
        forms::Exec(dialog);
    }

private Q_SLOTS:
    // Qt Test calls this before each test method and each data row. The fixture comes first, and
    // the printer name goes in afterwards through gobjApp.
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        m_main = std::make_unique<QWidget>();
        m_main->show();
        m_vpe = new PrintEngine(m_main.get());
        mod_Main::gSchulname1 = QStringLiteral("Grundschule am Park");
        mod_Main::gSchulname2 = QStringLiteral("Köln");
        mod_Main::gSchulleiter = QStringLiteral("Herr Berg");
        mod_Main::gSJahrFormat = 1;
        usePdfPrinter();
    }
    // Takes things down in reverse order: the form holds data pointers from the fixture's
    // database, so it has to go before m_app.
    void cleanup()
    {
        m_form.reset();
        m_main.reset();
        m_app.reset();
    }

    // The preset count is the number of pupils, but at least 1: 23 pupils give 23, none give 1.
    void states_data()
    {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<QString>("count");
        QTest::newRow("23 pupils") << 23 << "23";
        QTest::newRow("no pupils") << 0 << "1";
    }
    void states()
    {
        QFETCH(int, pupils);
        QFETCH(QString, count);
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, pupils);
        run([&](dlg_PrZgnEmpty& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Leerformulare drucken"));
            QVERIFY(child<QCheckBox>(d, "chkKlaDaten")->isChecked());
            QVERIFY(child<QCheckBox>(d, "chkDate")->isChecked());
            auto* schueDaten = child<QCheckBox>(d, "chkSchueDaten");
            // Pupil data can be chosen only if there are pupils. While the box is checked, the
            // count is tied to the class and cannot be spun.
            QCOMPARE(schueDaten->isEnabled(), pupils > 0);
            QCOMPARE(schueDaten->isChecked(), pupils > 0);
            auto* txtCount = child<QLineEdit>(d, "txtCountZgns");
            auto* updCount = child<UpDown>(d, "updCountZgns");
            QCOMPARE(txtCount->text(), count);
            QVERIFY(txtCount->isReadOnly());
            QCOMPARE(updCount->isEnabled(), pupils == 0);
            QCOMPARE(txtCount->isEnabled(), pupils == 0);
            QCOMPARE(QList<int>({updCount->Min(), updCount->Max()}), QList<int>({1, 100}));
            QVERIFY(!child<QCheckBox>(d, "chkTxtLines")->isChecked());
            QVERIFY(child<QLineEdit>(d, "txtLinesDist")->text().isEmpty());
            QVERIFY(!child<UpDown>(d, "updLinesDist")->isEnabled());
            QCOMPARE(d.focusWidget(), child<QPushButton>(d, "cmdPreview"));
            if (pupils > 0) {
                // Cleared, the count starts again at 1 and can be spun.
                schueDaten->click();
                QCOMPARE(txtCount->text(), QStringLiteral("1"));
                QVERIFY(updCount->isEnabled());
                updCount->StepUp();
                updCount->StepUp();
                QCOMPARE(txtCount->text(), QStringLiteral("3"));
                // Checking the box brings back 23 rather than the spun 3, and clearing it once
                // more gives 1, so the spun value is not remembered.
                schueDaten->click();
                QCOMPARE(txtCount->text(), QStringLiteral("23"));
                schueDaten->click();
                QCOMPARE(txtCount->text(), QStringLiteral("1"));
            } else {
                for (int i = 0; i < 120; ++i)
                    updCount->StepUp();
                QCOMPARE(txtCount->text(), QStringLiteral("100"));
            }
            // Enter acts on the focused "Vorschau..."; Esc cancels.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QCOMPARE(m_form->Calls.size(), 1);
            QVERIFY(m_form->Calls.at(0).preview);
            QVERIFY(d.isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
        });
        QCOMPARE(m_form->Calls.size(), 1);
    }

    // The distance starts at 6 mm and, unlike the count in states(), survives switching off: at 7
    // mm the field is emptied and then shows 7 mm again. The limits are 3 and 20: thirty steps
    // down from 7 stop at 3, and thirty up from there stop at 20.
    void guideLines()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 23);
        run([&](dlg_PrZgnEmpty& d) {
            auto* chk = child<QCheckBox>(d, "chkTxtLines");
            auto* txt = child<QLineEdit>(d, "txtLinesDist");
            auto* upd = child<UpDown>(d, "updLinesDist");
            chk->click();
            QCOMPARE(txt->text(), QStringLiteral("6 mm"));
            QVERIFY(upd->isEnabled() && txt->isEnabled());
            upd->StepUp();
            QCOMPARE(txt->text(), QStringLiteral("7 mm"));
            SaveScreenshot(&d, QStringLiteral("dlg_PrZgnEmpty"));
            chk->click();
            QVERIFY(txt->text().isEmpty());
            QVERIFY(!upd->isEnabled());
            chk->click();
            QCOMPARE(txt->text(), QStringLiteral("7 mm"));
            for (int i = 0; i < 30; ++i)
                upd->StepDown();
            QCOMPARE(txt->text(), QStringLiteral("3 mm"));
            for (int i = 0; i < 30; ++i)
                upd->StepUp();
            QCOMPARE(txt->text(), QStringLiteral("20 mm"));
            child<QPushButton>(d, "cmdPreview")->click();
        });
        QCOMPARE(m_form->Calls.size(), 1);
        // The form gets the bare number without the unit shown in the field. Without guide lines
        // it gets 0, as in previewsThenOk().
        QCOMPARE(m_form->Calls.at(0).dist, 20);
    }

    void previewsThenOk()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 23);
        m_vpe->OpenDocument(); // left by an earlier preview
        // Gives the old document some content; freshDocument in the first call then shows that the
        // dialog did not print into it.
        m_vpe->WriteText(100, 100, -300, -1, QStringLiteral("alt"));
        bool closedAfterOk = false;
        QString pdf = QDir(m_app->DataDir()).filePath(QStringLiteral("leer.pdf"));
        run(
            [&](dlg_PrZgnEmpty& d) {
                child<QPushButton>(d, "cmdPreview")->click();
                child<QPushButton>(d, "cmdPreview")->click();
                QVERIFY(d.isVisible());
                child<QPushButton>(d, "cmdOk")->click();
                closedAfterOk = !d.isVisible() && d.result() == QDialog::Accepted;
            },
            [&](QDialog& file) {
                QCOMPARE(file.objectName(), QStringLiteral("dlgPdfFile"));
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        QVERIFY(closedAfterOk);
        QCOMPARE(m_form->Calls.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const BlankForm::Call c = m_form->Calls.at(i);
            QVERIFY(c.freshDocument);
            // Calls 0 and 1 are the previews, which have no job name. Call 2 is the print, whose
            // name ends with the class.
            QCOMPARE(c.preview, i < 2);
            QCOMPARE(c.jobName,
                     i < 2 ? QString() : QStringLiteral("OVX Kalmora 7.2 :  Leerformulare - Klasse 2a"));
            QCOMPARE(QList<int>({c.forAll, c.count, c.klaDaten, c.date, c.dist}),
                     QList<int>({1, 23, 1, 1, 0}));
            QVERIFY(!c.mode.has_value());
        }
        QVERIFY(!m_vpe->IsDocumentOpen());
        QCOMPARE(pdfPages(pdf).size(), 23);
    }

    // A save cancelled in the PDF file dialog is no print: the dialog stays open with the teacher's
    // choice, and the next "&Ok" prints it.
    void cancelledSaveStaysOpen()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 3);
        const QString pdf = QDir(m_app->DataDir()).filePath(QStringLiteral("leer.pdf"));
        // save steers the second callback: false rejects the file dialog, true picks the file.
        // Both callbacks hold it by reference, so setting it between the two clicks takes effect.
        bool save = false, openAfterCancel = false, closedAfterSave = false;
        run(
            [&](dlg_PrZgnEmpty& d) {
                child<QCheckBox>(d, "chkDate")->setChecked(false);
                child<QPushButton>(d, "cmdOk")->click();
                openAfterCancel = d.isVisible();
                QVERIFY(!child<QCheckBox>(d, "chkDate")->isChecked());
                save = true;
                child<QPushButton>(d, "cmdOk")->click();
                closedAfterSave = !d.isVisible() && d.result() == QDialog::Accepted;
            },
            [&](QDialog& file) {
                if (!save)
                    return file.reject();
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        QVERIFY(openAfterCancel);
        QVERIFY(closedAfterSave);
        // The cancelled attempt called the form as well, so the saved print is entry 1. Its date
        // flag shows that the cleared box still counted.
        QCOMPARE(m_form->Calls.size(), 2);
        QVERIFY(!m_form->Calls.at(1).date);
        QCOMPARE(pdfPages(pdf).size(), 3);
    }

    // Level 3 in the first half-year gives data type 3, and here the copy mode from the options
    // reaches the form. A missing mode would compare as -1 against the 7 set below.
    void copyModeForHalfYearInformation()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 3, 1, 2);
        QCOMPARE(m_form->Kla()->DataType(), 3);
        mod_Main::gobjApp->Settings()->Optionen()->setPrnModeKopie(7);
        run([&](dlg_PrZgnEmpty& d) { child<QPushButton>(d, "cmdPreview")->click(); });
        QCOMPARE(m_form->Calls.size(), 1);
        QCOMPARE(m_form->Calls.at(0).mode.value_or(-1), 7);
    }

    void failedPrinterCheck()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 3);
        QSettings(mod_Main::gobjApp->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("Verschwunden"));
        int choosers = 0;
        bool closed = false;
        run(
            [&](dlg_PrZgnEmpty& d) {
                child<QPushButton>(d, "cmdOk")->click();
                closed = !d.isVisible();
            },
            [&](QDialog& chooser) {
                ++choosers;
                chooser.reject();
            });
        // One refused chooser ends the run: the dialog closes without calling the form, and no
        // document or job name is left in the engine. A cancelled save, by contrast, keeps the
        // dialog open.
        QCOMPARE(choosers, 1);
        QVERIFY(closed);
        QVERIFY(m_form->Calls.isEmpty());
        QVERIFY(!m_vpe->IsDocumentOpen());
        QVERIFY(m_vpe->JobName().isEmpty());
    }

    void pdf_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void pdf()
    {
        QFETCH(bool, landscape);
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 3, landscape);
        const QString pdf = QDir(m_app->DataDir()).filePath(QStringLiteral("blank.pdf"));
        ErrorCatcher errors;
        run([&](dlg_PrZgnEmpty& d) { child<QPushButton>(d, "cmdOk")->click(); },
            [&](QDialog& file) {
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        QCOMPARE(errors.Count(), 0);
        // QFileInfo gives size 0 for a missing file, so this covers that case too.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(pdfPages(pdf), QList<bool>(3, landscape));
        // The PDFs are copied for viewing only when KALMORA_SHOTS names a folder. QFile::copy does
        // not replace a file that already exists there.
        if (const QString dir = qEnvironmentVariable("KALMORA_SHOTS"); !dir.isEmpty())
            QFile::copy(pdf, QDir(dir).filePath(landscape ? "blank_landscape.pdf" : "blank_portrait.pdf"));
    }

    void previewTakesInputWhileOpen()
    {
        m_form = std::make_unique<BlankForm>(m_app->Db(), 2, 2, 3);
        // Becomes null if the preview is destroyed, so the checks after run() fail instead of
        // touching a dead object.
        QPointer<PrintPreview> preview;
        run([&](dlg_PrZgnEmpty& d) {
            child<QPushButton>(d, "cmdPreview")->click();
            preview = m_vpe->Preview();
            QVERIFY(preview && preview->isVisible());
            QCOMPARE(preview->Page(), 1);
            SaveScreenshot(preview, QStringLiteral("blank_preview"));
            // A click of the window system, as the user's, reaches the preview behind the modal dialog.
            auto* next = preview->findChild<QPushButton*>(QStringLiteral("cmdNextPage"));
            // Sent to the native window, so that the click passes through Qt's modal check as a
            // real one does; a click sent to the widget itself would bypass it. The position is
            // therefore mapped from the button into the preview window.
            QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {},
                              next->mapTo(preview, next->rect().center()));
            QCOMPARE(preview->Page(), 2);
            d.reject();
        });
        // The preview stays open after the dialog closed, until the next run closes its document.
        QVERIFY(preview && preview->isVisible());
        QVERIFY(m_vpe->IsDocumentOpen());
    }
};

KALMORA_TEST_MAIN(TestDlgPrZgnEmpty)
#include "tst_dlg_PrZgnEmpty.moc"
