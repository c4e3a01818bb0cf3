// The proposal picker on a bank of 10,000 proposals of about 150 characters, 6,000 of them in kind 1
// area 1 (10 criteria × 6 grades × 100), with a report field of that area in focus, offscreen.
//   open:   the picker opened for the field, up to its first list filled and the window sized;
//   all:    "all criteria" chosen (1,000 rows of the grade);
//   digit:  the fifth digit typed into the number box, up to the row shown.
//   cmake --build build --target bench_textpicker && build/bin/bench_textpicker [rounds]

#include "platform/ado/Transaction.h"
#include "support/TextAppFixture.h"
#include "support/TextFormStandIn.h"
#include "textbank/TextWndHost.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {

QString wording(int n)
{
    // About 150 characters, the placeholder twice.
    return QStringLiteral(
               "£ arbeitet im Unterricht aufmerksam mit, bringt eigene Ideen ein und hört den anderen "
               "gut zu (%1). £s Beiträge helfen der ganzen Klasse weiter.")
        .arg(n, 5, 10, QLatin1Char('0'));
}

void fill(TextBankFixture& bank)
{
    ado::Transaction t(bank.Conn());
    int n = 0;
    for (int k = 0; k < 10; ++k) {
        const int krit = bank.AddKrit(1, 1, QStringLiteral("Kriterium %1").arg(k, 2, 10, QLatin1Char('0')));
        for (int note = 1; note <= 6; ++note)
            for (int i = 0; i < 100; ++i, ++n)
                bank.AddText(1, krit, note, wording(n), wording(n));
    }
    // The other 4,000 in the other areas and kinds.
    const int others[][2] = {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 4}, {4, 5}, {4, 6}, {2, 3}};
    for (const auto& p : others) {
        const int krit = bank.AddKrit(p[0], p[1], QStringLiteral("Kriterium"));
        for (int i = 0; i < 500; ++i, ++n)
            bank.AddText(p[0], krit, 1 + i % 6, wording(n), wording(n));
    }
    t.Commit();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    TextAppFixture fx;
    fill(fx.Bank());
    fx.Open();
    TextFormStandIn form;
    TextWndHost host(form.frame());

    QList<double> open, all, digit;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        host.ShowWndTexte();
        open << t.nsecsElapsed() / 1e6;
        frmTexte* picker = host.Picker();
        auto* krits = picker->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        auto* grid = picker->findChild<QTableWidget*>(QStringLiteral("grdTexte"));
        t.restart();
        krits->setCurrentIndex(0);
        Q_EMIT krits->activated(0);
        all << t.nsecsElapsed() / 1e6;
        if (grid->rowCount() != 1000)
            std::fprintf(stderr, "all criteria: %d rows\n", grid->rowCount());
        auto* box = picker->findChild<QLineEdit*>(QStringLiteral("txtSearchText"));
        // A number near the end of the list.
        const QString nr = grid->item(990, 0)->text();
        box->setText(nr.left(4));
        t.restart();
        box->setText(nr);
        digit << t.nsecsElapsed() / 1e6;
        if (grid->currentRow() != 990)
            std::fprintf(stderr, "jump: row %d\n", grid->currentRow());
        host.CloseWndTexte();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("picker opened, first list (100 rows) filled and sized: median %.1f ms\n", median(open));
    std::printf("all criteria (1,000 rows): median %.1f ms\n", median(all));
    std::printf("fifth digit to the row shown: median %.2f ms\n", median(digit));
    return 0;
}
