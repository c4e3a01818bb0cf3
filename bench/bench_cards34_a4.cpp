// A class of level 4 with 30 promoted pupils, 20 subjects, texts that fit their boxes and a coat of
// arms, printed through the portrait class-4 form (30 leaving certificates on portrait pages) to
// "PDF-Datei"; layout and PDF writing timed apart, pages per second of the whole.
//   cmake --build build --target bench_cards34_a4 && build/bin/bench_cards34_a4 [rounds] [folder]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/level34/frm_Zgn4_A4.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int Pupils = 30;

QString stored(int rows, const QString& word)
{
    QList<StoredRow> r;
    for (int i = 1; i <= rows; ++i)
        r.append(StoredRow{QStringLiteral("%1 %2 arbeitet aufmerksam und sorgfältig mit.").arg(word).arg(i),
                           true, false});
    return StoredText::Write(r, QStringLiteral("Arial"), 11);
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

    AppFixture fixture;
    const int klaID = StoreKla(fixture.Db(), QStringLiteral("4a"), 4, 20102011, 2);
    for (int i = 1; i <= Pupils; ++i)
        fixture.Db().AddSchue(klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i),
                              i % 2 == 1);
    const auto klas = fixture.ZgnData()->KlasOpen();
    klas->AddNewFromDB(klaID);
    const auto kla = klas->Item(klaID);
    kla->KlaFas()->DeleteAll();
    for (int p = 1; p <= 20; ++p) {
        auto fa = kla->KlaFas()->Item(p);
        fa->setFachID(1000 + p);
        fa->setBez(p == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(p));
    }
    for (int p = 1; p <= Pupils; ++p) {
        const auto schue = kla->Schues()->Item(p);
        schue->setGebDatum(QStringLiteral("03.04.2001"));
        schue->setGebOrt1(QStringLiteral("Stuttgart"));
        const auto data = schue->Zgn36Data();
        for (int k = 1; k <= 20; ++k)
            data->setNote(k, 100 * (1 + (p + k) % 6));
        schue->Zgn36Texte()->setBeurt(stored(4, QStringLiteral("Beurteilung")));
        schue->Zgn36Texte()->setBem(stored(1, QStringLiteral("Bemerkung")));
    }
    QImage arms(600, 700, QImage::Format_RGB32);
    arms.fill(Qt::darkYellow);
    arms.setDotsPerMeterX(qRound(600 / 0.0254));
    arms.setDotsPerMeterY(qRound(600 / 0.0254));
    const QString armsFile = home.filePath(QStringLiteral("Wappen.bmp"));
    arms.save(armsFile, "BMP");
    clsSettingsOpt* options = fixture.App()->Settings()->Optionen();
    options->setHeaderWappenOption(3);
    options->setHeaderWappenUserFile(armsFile);

    frm_Zgn4_A4 form;
    form.Init(kla, nullptr, fixture.App()->Settings());
    const QString pdf = QDir(keep).filePath(QStringLiteral("frm_Zgn4_A4.pdf"));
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
        form.PrintZgn(vpe, 1, Pupils, false, false);
        const double total = clock.nsecsElapsed() / 1e6;
        layoutMs << (atDialog < 0 ? total : atDialog);
        pdfMs << (atDialog < 0 ? 0 : total - atDialog);
        pages = vpe.PageCount();
    }
    const double together = bench::Median(layoutMs) + bench::Median(pdfMs);
    out << "frm_Zgn4_A4, leaving certificates with arms: " << pages << " pages, PDF "
        << QFile(pdf).size() / 1024 << " KiB; layout median "
        << QString::number(bench::Median(layoutMs), 'f', 1) << " ms, PDF writing median "
        << QString::number(bench::Median(pdfMs), 'f', 1) << " ms, together "
        << QString::number(together, 'f', 1) << " ms, "
        << QString::number(together > 0 ? pages * 1000.0 / together : 0, 'f', 1) << " pages/s";
    if (!refused.isEmpty())
        out << "  (refused: " << refused.left(120).simplified() << ")";
    out << "\n";
    return 0;
}
