// Blank report forms of class levels 1-2 for a class of 30 pupils with every option and guide lines
// every 3 mm: laying out the landscape and the portrait forms (run ending in the preview), and
// "&Ok" of the blank-form dialog writing them to a PDF file.
//   cmake --build build --target bench_blanks && build/bin/bench_blanks [rounds]

#include "BenchSupport.h"
#include "PrintBench.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/BlankCard12Portrait.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// Times blank report cards for 30 pupils in landscape and in portrait, each in two ways. layOut
// calls the form's PrintZgnEmpty directly in preview mode, while okToPdf operates the blank-form
// dialog, which is handed the same kind of form and ends in a PDF file. BenchForm supplies the
// class and its pupils to both and picks the layout. Both check the result of each round and end
// the program with code 1 if pages or the file are missing, so a failed run reports no time.
constexpr int Pupils = 30;

// Fills its class through setters instead of a screen and passes blank printing on to one of two
// layouts. Each instance adds another class 2a to the given database and looks up its pupils by
// that class's id, so several instances can share one fixture.
class BenchForm : public ZgnForm {
public:
    BenchForm(DbFixture& db, bool landscape) : m_landscape(landscape)
    {
        const int id = db.AddKla(QStringLiteral("2a"), 2, 20102011, 2);
        for (int i = 1; i <= Pupils; ++i)
            db.AddSchue(id, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i));
        m_kla.setKlaID(id);
        m_kla.setKlaSt(2);
        m_kla.setHJahr(2);
        m_kla.setSJahr(20102011);
        m_kla.setKlaBez(QStringLiteral("2a"));
        m_kla.setZgnLablesFontSize(10);
        m_kla.setKlaBezFontSize(12);
        m_kla.setNameFontSize(12);
        m_kla.setSNameFontSize(14);
        m_kla.setZgnTitleFontSize(16);
        m_kla.setZgnTitle1(QStringLiteral("Schulbericht"));
        m_kla.setZgnTexteFont(QStringLiteral("Arial"));
        m_kla.setDatum(QStringLiteral("01.07.2011"));
        m_kla.setKlaLehrer(QStringLiteral("Frau Lind"));
        m_kla.setRandAussen(15);
        m_kla.Init(db.ZgnDataPtr(), 1);
        // Comes after the class is filled, because DataType() is asked of m_kla, and after the
        // pupils are stored, because OpenFromDB reads them from the database.
        m_schues.Init(db.ZgnDataPtr(), m_kla.DataType(), id, 1);
        m_schues.OpenFromDB();
    }
    // The base class wants a writable pointer from a const method, in which m_kla is const, hence
    // the cast.
    clsKla* Kla() const override { return const_cast<clsKla*>(&m_kla); }
    clsSchues* Schues() const override { return const_cast<clsSchues*>(&m_schues); }
    void PrintZgn(PrintEngine&, qint32, qint32, bool, bool, std::optional<qint32>) override {}
    void PrintZgnEmpty(PrintEngine& vpe, bool preview, bool forAll, qint32 count, bool klaDaten, bool date,
                       qint32 dist, std::optional<qint32>) override
    {
        const BlankCard12Options o{forAll, count, klaDaten, date, dist};
        if (m_landscape)
            BlankCard12Landscape::PrintZgnEmpty(QStringLiteral("frm_Bench"), m_kla, &m_schues, vpe, preview,
                                                o);
        else
            BlankCard12Portrait::PrintZgnEmpty(QStringLiteral("frm_Bench"), m_kla, &m_schues, vpe, preview,
                                               o);
    }

private:
    bool m_landscape;
    clsKla m_kla;
    clsSchues m_schues;
};

QList<double> layOut(AppFixture& app, bool landscape, int rounds)
{
    BenchForm form(app.Db(), landscape);
    PrintEngine vpe;
    QList<double> ms;
    for (int round = 0; round < rounds; ++round) {
        // A new document for each round keeps the page count to this round alone; engine and form
        // stay the same, so only the first round is cold.
        vpe.CloseDocument();
        vpe.OpenDocument();
        QElapsedTimer timer;
        timer.start();
        form.PrintZgnEmpty(vpe, true, true, 1, true, true, 3, std::nullopt);
        ms << timer.nsecsElapsed() / 1e6;
        // With forAll set and a count of 1, each pupil gets one page, so exactly 30 are expected.
        if (vpe.PageCount() != Pupils) {
            std::fprintf(stderr, "pages missing\n");
            std::exit(1);
        }
    }
    return ms;
}

// Sets pagesPerSecond from the median round: at 600 ms, 30 / 0.6 gives 50 pages/s.
QList<double> okToPdf(AppFixture& app, bool landscape, int rounds, double* pagesPerSecond)
{
    bench::UsePdfPrinter();
    BenchForm form(app.Db(), landscape);
    PrintEngine vpe;
    QList<double> ms;
    for (int round = 0; round < rounds; ++round) {
        // The round is part of the name (blankq_0.pdf, blankq_1.pdf), so the size check below
        // can't be met by the file of an earlier round.
        const QString pdf =
            QDir(app.DataDir())
                .filePath(QStringLiteral("blank%1_%2.pdf").arg(landscape ? "q" : "h").arg(round));
        QElapsedTimer timer;
        // Called once for each dialog shown: first for the blank-form dialog, then, from inside
        // the click on cmdOk, for the file dialog.
        forms::ScopedAnswerer driver([&](QDialog& d) {
            if (auto* file = qobject_cast<QFileDialog*>(&d)) {
                file->selectFile(pdf);
                // accept() is protected in QFileDialog but public in QDialog; being virtual, the
                // call still runs the file dialog's own version.
                static_cast<QDialog*>(file)->accept();
                return;
            }
            d.findChild<QCheckBox*>(QStringLiteral("chkTxtLines"))->click();
            for (int i = 0; i < 3; ++i)
                d.findChild<UpDown*>(QStringLiteral("updLinesDist"))->StepDown();
            // Started after the options are set, so the time covers the click alone, including the
            // answered file dialog and the writing.
            timer.start();
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            ms << timer.nsecsElapsed() / 1e6;
        });
        dlg_PrZgnEmpty dialog;
        dialog.Init(&form, &vpe);
        forms::Exec(dialog);
        // The size is 0 for a missing file as well as for an empty one, so this catches both.
        if (QFileInfo(pdf).size() == 0) {
            std::fprintf(stderr, "no PDF written\n");
            std::exit(1);
        }
    }
    *pagesPerSecond = Pupils / (bench::Median(ms) / 1000.0);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 20);

    AppFixture app;
    QTextStream out(stdout);
    bench::ReportRounds(out, QStringLiteral("landscape blanks, %1 pupils, laid out").arg(Pupils),
                        layOut(app, true, run.rounds));
    bench::ReportRounds(out, QStringLiteral("portrait blanks, %1 pupils, laid out").arg(Pupils),
                        layOut(app, false, run.rounds));
    for (const bool landscape : {true, false}) {
        double pps = 0;
        // A quarter of the rounds, but at least three: 20 give 5, while 8 would give 2 and are
        // raised to 3.
        const QList<double> ms = okToPdf(app, landscape, std::max(3, run.rounds / 4), &pps);
        bench::ReportRounds(out,
                            QStringLiteral("\"&Ok\" to \"PDF-Datei\", %1 %2 pages")
                                .arg(Pupils)
                                .arg(landscape ? "landscape" : "portrait"),
                            ms);
        out << "  " << QString::number(pps, 'f', 0) << " pages/s\n";
    }
    return 0;
}
