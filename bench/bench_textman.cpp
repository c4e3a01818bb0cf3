// The text-proposal manager and the import on a bank of 10,000 proposals in 40 criteria (ten per
// kind; kinds 1 to 3 graded 1 to 6 in turn; about 120 characters each with the first-name
// placeholder), offscreen.
//   show:   the manager made and shown up to its first activation (details page);
//   expand: the four kinds expanded (criteria and grade nodes read);
//   select: a criterion of kind 4 selected (250 rows with numbers);
//   import: the whole file imported into an empty text database through the import window.
//   cmake --build build --target bench_textman && build/bin/bench_textman [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/ado/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OpenFileDialog.h"
#include "support/TextAppFixture.h"
#include "support/TextBankFixture.h"
#include "textbank/frmTexteImp.h"
#include "textbank/frmTexteMan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int KritsPerKind = 10;
constexpr int PerKrit = 250;

QString wording(int n)
{
    return QStringLiteral("£ arbeitet im Unterricht aufmerksam mit und bringt eigene Ideen ein (%1). "
                          "£s Beiträge helfen der ganzen Klasse weiter.")
        .arg(n);
}

int areaOf(int art, int k)
{
    switch (art) {
    case 1:
    case 2:
        return 1 + k % 3;
    case 3:
        return 4;
    default:
        return 5 + k % 2;
    }
}

// Fills the bank; answers a kind-4 criterion's KritID and area.
std::pair<int, int> fill(TextBankFixture& bank)
{
    ado::Transaction t(bank.Conn());
    int n = 0;
    std::pair<int, int> kind4{0, 0};
    for (int art = 1; art <= 4; ++art)
        for (int k = 0; k < KritsPerKind; ++k) {
            const int ber = areaOf(art, k);
            const int id = bank.AddKrit(art, ber, QStringLiteral("Kriterium %1 Nr. %2").arg(art).arg(k));
            if (art == 4 && kind4.first == 0)
                kind4 = {id, ber};
            for (int i = 0; i < PerKrit; ++i, ++n)
                bank.AddText(art, id, 1 + i % 6, wording(n), wording(n));
        }
    t.Commit();
    return kind4;
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 15);
    bench::NameProgram();

    QList<double> showMs, expandMs, selectMs, totalMs, importMs;
    int rows = 0;
    QString sourceFile;
    {
        TextAppFixture fx;
        const auto [kritID, ber] = fill(fx.Bank());
        fx.Open();
        sourceFile = fx.Bank().File();
        const QString key = QStringLiteral("#4.%1.%2").arg(ber).arg(kritID);
        for (int round = 0; round < run.rounds; ++round) {
            QElapsedTimer all;
            all.start();
            QElapsedTimer t;
            t.start();
            auto man = std::make_unique<frmTexteMan>();
            man->Init(true);
            man->show();
            showMs << ms(t);
            t.restart();
            for (int art = 1; art <= 4; ++art)
                man->FindNode(QStringLiteral("#%1").arg(art))->setExpanded(true);
            expandMs << ms(t);
            t.restart();
            man->findChild<QTreeWidget*>(QStringLiteral("tvwGroups"))->setCurrentItem(man->FindNode(key));
            selectMs << ms(t);
            totalMs << ms(all);
            rows = man->findChild<QTableWidget*>(QStringLiteral("grdData"))->rowCount();
        }
        // The import reads the source while the manager's database is closed again.
        QTemporaryDir copy;
        const QString src = copy.filePath(QStringLiteral("Kollegin.qmt"));
        QFile::copy(sourceFile, src);
        sourceFile = src;
        for (int round = 0; round < std::max(1, run.rounds / 5); ++round) {
            TextAppFixture target;
            target.Open();
            mod_Main::gobjApp->Settings()->Optionen()->setFolderDataExch(copy.path());
            forms::ScopedAnswerer answer([](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
                                         [&](QDialog& d) {
                                             static_cast<forms::OpenFileDialog&>(d).selectFile(sourceFile);
                                             d.accept();
                                         });
            frmTexteImp dlg;
            dlg.show();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdFile"))->click();
            QElapsedTimer t;
            t.start();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            importMs << ms(t);
            if (target.Bank().Count(QStringLiteral("tbTexteAll")) != KritsPerKind * PerKrit)
                std::fprintf(stderr, "import incomplete\n");
        }
    }
    QTextStream out(stdout);
    out << "bank of " << 4 * KritsPerKind * PerKrit << " proposals in " << 4 * KritsPerKind << " criteria, "
        << run.rounds << " rounds\n";
    out << "show:   median " << QString::number(bench::Median(showMs), 'f', 1) << " ms\n";
    out << "expand: median " << QString::number(bench::Median(expandMs), 'f', 1) << " ms\n";
    out << "select: median " << QString::number(bench::Median(selectMs), 'f', 1) << " ms (" << rows
        << " rows)\n";
    out << "total:  median " << QString::number(bench::Median(totalMs), 'f', 1) << " ms\n";
    out << "import: median " << QString::number(bench::Median(importMs), 'f', 1) << " ms (" << importMs.size()
        << " runs)\n";
    return 0;
}
