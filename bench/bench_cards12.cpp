// A class of level 2, second half-year, with 30 pupils and five texts each (about 400 characters in
// the three assessment areas, shorter notes and remarks that fit their boxes), printed through the
// PrintZgn of each of the four class level 1-2 forms to "PDF-Datei"; layout and PDF writing timed
// apart.
//   cmake --build build --target bench_cards12 && build/bin/bench_cards12 [rounds] [folder for the PDFs]

#include "BenchSupport.h"
#include "PrintBench.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/level12/frm_Zgn12.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "support/Zgn12Fixture.h"

#include <QApplication>
#include <memory>

namespace {

constexpr int Pupils = 30;

std::unique_ptr<Zgn12Sheet> makeForm(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<frm_Zgn12>();
    case 1:
        return std::make_unique<frm_Zgn12_A4>();
    case 2:
        return std::make_unique<frm_Zgn12_2010>();
    default:
        return std::make_unique<frm_Zgn12_A4_2010>();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);
    const bench::PdfTarget target(run.home, argc, argv);
    QTextStream out(stdout);

    for (int kind = 0; kind < 4; ++kind) {
        Zgn12Fixture f(2, 2, Pupils);
        const std::unique_ptr<Zgn12Sheet> form = makeForm(kind);
        form->Init(f.Kla(), nullptr, f.App().App()->Settings());
        form->resize(1100, 800);
        form->Show();
        // Texts typed on the sheet and saved, so the stored rows are the rows the sheet broke.
        const int lengths[5] = {400, 400, 400, 90, 60};
        for (int p = 1; p <= Pupils; ++p) {
            f.Kla()->Schues()->MoveToPos(p);
            const auto schue = f.Kla()->Schues()->GetCurrentSchue();
            form->ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
            for (int a = 0; a < 5; ++a)
                form->Hed(a)->setText(bench::GermanText(p * 7 + a * 3, lengths[a]));
            form->SaveZgn();
        }
        const QString pdf = target.File(form->FormName() + QStringLiteral(".pdf"));
        const bench::PrintRounds t = bench::TimePrints(target.ini, pdf, run.rounds, [&](PrintEngine& vpe) {
            form->PrintZgn(vpe, 1, Pupils, false, false);
        });
        bench::WritePrintRounds(out, form->FormName(), "pages", t, pdf);
        out.flush();
        form->hide();
    }
    return 0;
}
