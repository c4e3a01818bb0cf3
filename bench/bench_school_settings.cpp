// The school settings dialogs on a fresh database, the data on disk:
//   - "Schullayout" (frmFormLayout) from creation to shown, with a printer of 2,000 fonts in its two
//     sorted lists and a stored font among them;
//   - "Optionen" (frmEinstOptionen) from creation to shown, its five tabs filled from the options.
//   cmake --build build --target bench_school_settings && build/bin/bench_school_settings [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSystem.h"
#include "settings/frmEinstOptionen.h"
#include "settings/frmFormLayout.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int Fonts = 2000;
}

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 15);
    bench::NameProgram();

    AppFixture app;
    QStringList fonts;
    for (int i = 0; i < Fonts; ++i)
        fonts << QStringLiteral("Schrift %1 %2").arg(QChar(u'A' + (i * 7) % 26)).arg(i);
    mod_Main::gobjSystem->setPrinterFonts(fonts);
    mod_Main::gSNameFont = fonts.at(1234);
    mod_Main::gZgnTitleFont = QStringLiteral("Arial");
    mod_Main::gSJahrFormat = 2;

    QList<double> layoutMs;
    QList<double> optionsMs;
    for (int round = 0; round < run.rounds; ++round) {
        {
            QElapsedTimer t;
            t.start();
            frmFormLayout dlg;
            dlg.show();
            QCoreApplication::processEvents();
            layoutMs << t.nsecsElapsed() / 1e6;
            if (dlg.findChild<QComboBox*>(QStringLiteral("cboSNameFont"))->currentText() != fonts.at(1234)) {
                std::fprintf(stderr, "the stored font is not selected\n");
                return 1;
            }
        }
        {
            QElapsedTimer t;
            t.start();
            frmEinstOptionen dlg;
            dlg.Init(app.App()->Settings());
            dlg.show();
            QCoreApplication::processEvents();
            optionsMs << t.nsecsElapsed() / 1e6;
        }
    }
    std::printf("frmFormLayout to shown with %d printer fonts: median %.1f ms (target 100)\n", Fonts,
                bench::Median(layoutMs));
    std::printf("frmEinstOptionen to shown: median %.1f ms (target 100)\n", bench::Median(optionsMs));
    return 0;
}
