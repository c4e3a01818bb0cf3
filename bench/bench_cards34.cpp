// A half-year class of level 3 with 30 pupils and remarks of about 600 characters that fit their
// room, printed through the landscape half-year form in copy mode 3 (two pupils a sheet, 15 sheets)
// to "PDF-Datei"; layout and PDF writing timed apart. Then 30 leaving certificates of a class 4 with
// the coat of arms (a picture file of the user's) through the landscape class-4 form, in pages a
// second.
//   cmake --build build --target bench_cards34 && build/bin/bench_cards34 [rounds] [folder for the PDF]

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
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/level34/frm_Zgn4.h"
#include "reportforms/level34/frm_ZgnHJ.h"
#include "support/AppFixture.h"
#include "support/Zgn34Fixture.h"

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

QString remarksText(int pupil, int length)
{
    static const QStringList words =
        QStringLiteral("Anna arbeitet im Unterricht aufmerksam und ausdauernd mit. Sie liest "
                       "flüssig, schreibt sorgfältig und löst Aufgaben zum Rechnen sicher. "
                       "Gegenüber ihren Mitschülerinnen und Mitschülern verhält sie sich "
                       "freundlich und hilfsbereit; bei Gruppenarbeiten übernimmt sie gern "
                       "Verantwortung. Ihre Hausaufgaben erledigt sie zuverlässig.")
            .split(QLatin1Char(' '));
    QString text;
    int i = pupil * 7;
    while (text.size() < length)
        text += words.at(i++ % words.size()) + QLatin1Char(' ');
    return text.trimmed();
}

// The remarks stored in the rows the sheet breaks them into: the card's remarks box is 970 wide.
QString stored(const QString& text, const QString& font, int size)
{
    print::TextFont f;
    f.name = font;
    f.size = size;
    QList<StoredRow> rows;
    const print::TextLayout layout(text, f, 970);
    for (const QString& row : layout.Rows())
        rows.append(StoredRow{row, !row.isEmpty(), false});
    return StoredText::Write(rows, font, size);
}

// Prints the range through the form's PrintZgn to "PDF-Datei" rounds times; returns the medians of
// layout and PDF writing in ms, the page count and a refusal, if any.
struct Timing {
    double layoutMs = 0;
    double pdfMs = 0;
    int pages = 0;
    QString refused;
};

Timing timePrints(Zgn34Sheet& form, const QString& ini, const QString& pdf, int rounds,
                  std::optional<qint32> mode)
{
    Timing t;
    QList<double> layoutMs, pdfMs;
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
                t.refused = b.text;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                atDialog = clock.nsecsElapsed() / 1e6;
                static_cast<QFileDialog&>(d).selectFile(pdf);
                d.accept();
            });
        clock.start();
        form.PrintZgn(vpe, 1, form.Schues()->Count(), false, false, mode);
        const double total = clock.nsecsElapsed() / 1e6;
        layoutMs << (atDialog < 0 ? total : atDialog);
        pdfMs << (atDialog < 0 ? 0 : total - atDialog);
        t.pages = vpe.PageCount();
    }
    t.layoutMs = bench::Median(layoutMs);
    t.pdfMs = bench::Median(pdfMs);
    return t;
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
    const int klaID = StoreKla(fixture.Db(), QStringLiteral("3a"), 3, 20102011, 1);
    fixture.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET FasDist = 60 WHERE Klassen_ID = ?"),
                                {klaID});
    for (int i = 1; i <= Pupils; ++i)
        fixture.Db().AddSchue(klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i),
                              i % 2 == 1);
    const auto klas = fixture.ZgnData()->KlasOpen();
    klas->AddNewFromDB(klaID);
    const auto kla = klas->Item(klaID);
    kla->KlaFas()->DeleteAll();
    for (int p = 1; p <= 6; ++p) {
        auto fa = kla->KlaFas()->Item(p);
        fa->setFachID(1000 + p);
        fa->setBez(p == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(p));
    }
    for (int p = 1; p <= Pupils; ++p) {
        const auto schue = kla->Schues()->Item(p);
        const auto data = schue->ZgnHj311Data();
        for (int k = 1; k <= 6; ++k)
            data->setNote(k, 100 * (1 + (p + k) % 6));
        data->setIsGesprErw(p % 3 == 0);
        schue->ZgnHj311Texte()->setBem(
            stored(remarksText(p, 600), kla->ZgnTexteFont(), data->ZgnTexteFontSize()));
    }

    frm_ZgnHJ form;
    form.Init(kla, nullptr, fixture.App()->Settings());
    const QString pdf = QDir(keep).filePath(QStringLiteral("frm_ZgnHJ.pdf"));
    const Timing hj = timePrints(form, ini, pdf, rounds, 3);
    out << "frm_ZgnHJ, copy mode 3: " << hj.pages << " sheets, PDF " << QFile(pdf).size() / 1024
        << " KiB; layout median " << QString::number(hj.layoutMs, 'f', 1) << " ms, PDF writing median "
        << QString::number(hj.pdfMs, 'f', 1) << " ms, together "
        << QString::number(hj.layoutMs + hj.pdfMs, 'f', 1) << " ms";
    if (!hj.refused.isEmpty())
        out << "  (refused: " << hj.refused.left(120).simplified() << ")";
    out << "\n";
    out.flush();
    klas->CloseKla(klaID);

    // Leaving certificates with the coat of arms.
    Zgn34Fixture f4(4, 2, 90, 15, 4, Pupils);
    f4.All20();
    QImage arms(300, 150, QImage::Format_RGB32);
    arms.fill(Qt::darkBlue);
    arms.setDotsPerMeterX(qRound(300 / 0.0254)); // 25 × 13 mm
    arms.setDotsPerMeterY(qRound(300 / 0.0254));
    const QString armsFile = home.filePath(QStringLiteral("Wappen.bmp"));
    arms.save(armsFile, "BMP");
    clsSettingsOpt* options = f4.App().App()->Settings()->Optionen();
    options->setHeaderWappenOption(3);
    options->setHeaderWappenUserFile(armsFile);
    for (int p = 1; p <= Pupils; ++p) {
        const auto schue = f4.Schue(p);
        const auto data = schue->Zgn36Data();
        for (int k = 1; k <= 20; ++k)
            data->setNote(k, 100 * (1 + (p + k) % 6));
        const auto texte = schue->Zgn36Texte();
        texte->setBeurt(stored(remarksText(p, 300), f4.Kla()->ZgnTexteFont(), data->ZgnTexteFontSize()));
        texte->setBem(stored(remarksText(p + 3, 60), f4.Kla()->ZgnTexteFont(), data->ZgnTexteFontSize()));
    }
    frm_Zgn4 form4;
    form4.Init(f4.Kla(), nullptr, f4.App().App()->Settings());
    const QString pdf4 = QDir(keep).filePath(QStringLiteral("frm_Zgn4.pdf"));
    const Timing leaving = timePrints(form4, ini, pdf4, rounds, std::nullopt);
    const double seconds = (leaving.layoutMs + leaving.pdfMs) / 1000;
    out << "frm_Zgn4, leaving certificates with arms: " << leaving.pages << " pages, PDF "
        << QFile(pdf4).size() / 1024 << " KiB; layout median " << QString::number(leaving.layoutMs, 'f', 1)
        << " ms, PDF writing median " << QString::number(leaving.pdfMs, 'f', 1) << " ms, "
        << QString::number(seconds > 0 ? leaving.pages / seconds : 0, 'f', 0) << " pages/s";
    if (!leaving.refused.isEmpty())
        out << "  (refused: " << leaving.refused.left(120).simplified() << ")";
    out << "\n";
    return 0;
}
