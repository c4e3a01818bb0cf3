// The settings dialogs, the database file on disk:
//   - a level change in the class standards (the shown standard stored, the next one loaded);
//   - one step of the outer margin in the margins dialog, the preview repainted;
//   - the margin test page printed to "PDF-Datei" (page drawn, PDF written).
//   cmake --build build --target bench_settings && build/bin/bench_settings [rounds]

#include "BenchSupport.h"
#include "PrintBench.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/controls/KlaStAusw.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "settings/MarginPanel.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"
#include "settings/dlg_EKlaStnd.h"
#include "settings/frmFormMarg.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QScrollBar>
#include <QSettings>
#include <QTextStream>
#include <algorithm>

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 30);
    bench::NameProgram();
    QTextStream out(stdout);
    // The database file on the disk beside the program, not in a memory file system.
    qputenv("TMPDIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    AppFixture app;
    forms::ScopedAnswerer answers([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });

    // A level change: store the shown standard, load the next.
    {
        dlg_EKlaStnd dlg;
        dlg.setInitKlaSt(3);
        dlg.show();
        while (!dlg.IsShown())
            QCoreApplication::processEvents();
        QList<double> ms;
        for (int r = 0; r < run.rounds; ++r) {
            QElapsedTimer clock;
            clock.start();
            dlg.Picker()->ChooseKlaSt(r % 2 == 0 ? 4 : 3);
            ms << clock.nsecsElapsed() / 1e6;
        }
        out << "dlg_EKlaStnd level change (store and load): median "
            << QString::number(bench::Median(ms), 'f', 2) << " ms\n";
        dlg.hide();
    }

    // A margin step with the preview repainted.
    {
        const int id = StoreKla(app.Db(), QStringLiteral("2a"), 2, 20102011, 2);
        app.ZgnData()->KlasOpen()->AddNewFromDB(id);
        clsKla* kla = app.ZgnData()->KlasOpen()->Item(id).get();
        frmFormMarg dlg;
        dlg.Init(kla, nullptr);
        dlg.show();
        QCoreApplication::processEvents();
        QScrollBar* stepper = dlg.Margins()->Stepper();
        QList<double> ms;
        for (int r = 0; r < run.rounds; ++r) {
            QElapsedTimer clock;
            clock.start();
            stepper->triggerAction(r % 2 == 0 ? QAbstractSlider::SliderSingleStepSub
                                              : QAbstractSlider::SliderSingleStepAdd);
            dlg.Preview()->repaint();
            ms << clock.nsecsElapsed() / 1e6;
        }
        out << "frmFormMarg margin step, preview repainted: median "
            << QString::number(bench::Median(ms), 'f', 3) << " ms\n";
        dlg.hide();
    }

    // The test page to "PDF-Datei".
    {
        bench::PdfPrinterIni(app.DataDir() + QStringLiteral("printer.ini"));
        const QString pdf = run.home.filePath(QStringLiteral("Testseite.pdf"));
        PrintEngine vpe;
        forms::ScopedAnswerer file([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                                   [&](QDialog& d) {
                                       static_cast<QFileDialog&>(d).selectFile(pdf);
                                       d.accept();
                                   });
        QList<double> ms;
        int printed = 0;
        for (int r = 0; r < run.rounds; ++r) {
            QElapsedTimer clock;
            clock.start();
            printed += MarginTestPage::Print(vpe, {60, false, true}, MarginTestPage::Member::Margins,
                                             QStringLiteral("bench"));
            ms << clock.nsecsElapsed() / 1e6;
        }
        out << "margin test page to PDF (" << printed << "/" << run.rounds << " printed): median "
            << QString::number(bench::Median(ms), 'f', 1) << " ms\n";
    }
    return 0;
}
