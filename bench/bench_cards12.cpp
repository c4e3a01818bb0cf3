// A class of level 2, second half-year, with 30 pupils and five texts each (about 400 characters in
// the three assessment areas, shorter notes and remarks that fit their boxes), printed through the
// PrintZgn of each of the four class level 1-2 forms to "PDF-Datei"; layout and PDF writing timed
// apart.
//   cmake --build build --target bench_cards12 && build/bin/bench_cards12 [rounds] [folder for the PDFs]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/level12/frm_Zgn12.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "support/Zgn12Fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

constexpr int Pupils = 30;

QString reportText(int pupil, int field, int length)
{
    static const QStringList words =
        QStringLiteral("Anna arbeitet im Unterricht aufmerksam und ausdauernd mit. Sie liest "
                       "flüssig, schreibt sorgfältig und löst Aufgaben zum Rechnen sicher. "
                       "Gegenüber ihren Mitschülerinnen und Mitschülern verhält sie sich "
                       "freundlich und hilfsbereit; bei Gruppenarbeiten übernimmt sie gern "
                       "Verantwortung. Ihre Hausaufgaben erledigt sie zuverlässig.")
            .split(QLatin1Char(' '));
    QString text;
    int i = pupil * 7 + field * 3;
    while (text.size() < length)
        text += words.at(i++ % words.size()) + QLatin1Char(' ');
    return text.trimmed();
}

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
    bench::Home home;
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : home.path();
    QTextStream out(stdout);
    const QString ini = home.filePath(QStringLiteral("printer.ini"));
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));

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
                form->Hed(a)->setText(reportText(p, a, lengths[a]));
            form->SaveZgn();
        }
        const QString pdf = QDir(keep).filePath(form->FormName() + QStringLiteral(".pdf"));
        QList<double> layoutMs, pdfMs;
        int pages = 0;
        QString refused;
        for (int r = 0; r < rounds; ++r) {
            PrintEngine vpe;
            vpe.PrinterSetup(ini, 0);
            vpe.OpenDocument();
            QElapsedTimer clock;
            double atDialog = -1;
            forms::ScopedAnswerer boxes(
                [&](const forms::MsgBoxRequest& b) {
                    // Replacing the last round's file is agreed to; anything else is a refusal.
                    if (b.text.contains(QStringLiteral("ersetzt werden")))
                        return forms::Answer::Yes;
                    refused = b.text;
                    return forms::Answer::OK;
                },
                [&](QDialog& d) {
                    atDialog = clock.nsecsElapsed() / 1e6;
                    static_cast<QFileDialog&>(d).selectFile(pdf);
                    d.accept();
                });
            clock.start();
            form->PrintZgn(vpe, 1, Pupils, false, false);
            const double total = clock.nsecsElapsed() / 1e6;
            layoutMs << (atDialog < 0 ? total : atDialog);
            pdfMs << (atDialog < 0 ? 0 : total - atDialog);
            pages = vpe.PageCount();
        }
        out << form->FormName() << ": " << pages << " pages, PDF " << QFile(pdf).size() / 1024
            << " KiB; layout median " << QString::number(bench::Median(layoutMs), 'f', 1)
            << " ms, PDF writing median " << QString::number(bench::Median(pdfMs), 'f', 1) << " ms";
        if (!refused.isEmpty())
            out << "  (refused: " << refused.left(120).simplified() << ")";
        out << "\n";
        out.flush();
        form->hide();
    }
    return 0;
}
