// A report text of 2,000 characters loaded into a rich-text field with a 99 mm row (as a report form
// shows it), then read back as the stored text and turned into print rows.
//   cmake --build build --target bench_richtext && QT_QPA_PLATFORM=offscreen build/bin/bench_richtext
//   [rounds]

#include "platform/richtext/RichTextField.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Cycles through four sentences with a line break after every fifth, so the breaks fall after
// different sentences: i = 4 ends on the first sentence, i = 9 on the second.
QString assessment(int length)
{
    static const QString sentences[] = {
        QStringLiteral("Lena arbeitet im Unterricht aufmerksam und ausdauernd mit. "),
        QStringLiteral("Ihre Beiträge sind durchdacht und bereichern das Gespräch der Klasse. "),
        QStringLiteral("Sie erledigt ihre Aufgaben sorgfältig, selbstständig und zuverlässig. "),
        QStringLiteral("Im Umgang mit ihren Mitschülerinnen und Mitschülern ist sie hilfsbereit und fair. "),
    };
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += sentences[i % 4];
        if (i % 5 == 4)
            text += QStringLiteral("\r\n");
    }
    // The loop overshoots by up to a sentence; the cut gives exactly the requested length, line
    // breaks counted, and may end mid-word.
    return text.left(length);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which picks the platform plugin; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Zero, negative or non-numeric input becomes one round, so the sorted list below is never
    // empty.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    RichTextField source;
    source.setLeftMargin(1.0f);
    source.setRightMargin(10.1f);
    mod_Main::objHED_FontSet(source, QStringLiteral("Arial"), 11);
    source.setText(assessment(2000));
    // The reference is text a field itself has written, so each round can demand an exact match.
    const QString stored = mod_Main::GetTextByField(source);

    RichTextField field;
    field.setLeftMargin(1.0f);
    field.setRightMargin(10.1f);
    mod_Main::objHED_FontSet(field, QStringLiteral("Arial"), 11);

    QList<double> ms;
    qsizetype check = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        field.LoadRTF(stored);
        field.PostLoadReset(0);
        const QString back = mod_Main::GetTextByField(field);
        const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(back);
        // The clock is read before the comparison, which stays out of the measurement.
        ms << t.nsecsElapsed() / 1e6;
        check += rows.size();
        if (back != stored) {
            std::fprintf(stderr, "stored text changed on its way through the field\n");
            return 1;
        }
    }
    // Sorting puts the minimum first and the maximum last; with 200 rounds the median is element
    // 100, the upper of the middle two.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "bench_richtext: %d rounds, 2000 characters, %lld rows: median %.3f ms, min %.3f ms, max %.3f ms\n",
        rounds, static_cast<long long>(mod_Main::GetVPETxtRowsByRTFTxt(stored).count(u'\n') + 1),
        ms.at(ms.size() / 2), ms.first(), ms.last());
    return check > 0 ? 0 : 1;
}
