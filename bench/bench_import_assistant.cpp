// The class import assistant's page 3 set-up (copy, version, conversion, filled class list) for an
// exchange file of version 6.0 with 20 classes of 30 pupils, five report texts of about 2,000
// characters each, and for the same classes in a file of today's version.
//   cmake --build build --target bench_import_assistant && build/bin/bench_import_assistant [rounds]

#include "BenchSupport.h"
#include "importassistant/AssistantDesk.h"
#include "platform/ado/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Also the number of entries the assistant's class list must show in the check in measure.
constexpr int Classes = 20;
constexpr int Pupils = 30;

// Writes the same rows whatever the version, so the columns named here have to exist in both
// layouts. Class and subject keys are set by hand, not given out by the database.
void fill(const QString& file, const QString& version)
{
    OldExchangeFile f(file, version);
    ado::Transaction t(f.Conn());
    f.Insert(QStringLiteral("tbFas"), {{QStringLiteral("FaID"), 1},
                                       {QStringLiteral("KlaSt"), 2},
                                       {QStringLiteral("FaBez"), QStringLiteral("Deutsch")}});
    // Counts on across the classes, so that no two pupils share a key. The first pupil of class 2
    // has n = 31 and the key ending in 000000000031, while the names start again at Name0 in each
    // class.
    int n = 0;
    for (int k = 1; k <= Classes; ++k) {
        f.Insert(QStringLiteral("tbKlas"),
                 {{QStringLiteral("Klassen_ID"), k},
                  {QStringLiteral("Klassenbezeichnung"), QStringLiteral("2%1").arg(k)},
                  {QStringLiteral("KlaSt"), 2},
                  {QStringLiteral("Schuljahr"), 20132014},
                  {QStringLiteral("Halbjahr"), 2},
                  {QStringLiteral("ZgnTexteFont"), QStringLiteral("Arial")},
                  {QStringLiteral("PapierFormat"), 0}});
        f.Insert(QStringLiteral("tbKlaFas"), {{QStringLiteral("Klassen_ID"), k},
                                              {QStringLiteral("Fach_Pos"), 2},
                                              {QStringLiteral("FaID"), 1}});
        for (int i = 0; i < Pupils; ++i) {
            const QString id =
                QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++n, 12, 10, QLatin1Char('0'));
            f.Insert(QStringLiteral("tbSchues"),
                     {{QStringLiteral("SchueID"), id},
                      {QStringLiteral("KlaID"), k},
                      {QStringLiteral("Name"), QStringLiteral("Name%1").arg(i)},
                      {QStringLiteral("Vorname"), QStringLiteral("Vorname%1").arg(i)}});
            f.Insert(QStringLiteral("tbZgn12Data"), {{QStringLiteral("SchueID"), id},
                                                     {QStringLiteral("NoDe"), 200},
                                                     {QStringLiteral("NoMa"), 300}});
            // The texts depend only on the place in the class, so pupil 5 has the same five in all
            // 20 classes.
            f.Insert(QStringLiteral("tbZgn12Texte"),
                     {{QStringLiteral("SchueID"), id},
                      {QStringLiteral("BeurtVerhalten"), bench::ReportText(i, 1)},
                      {QStringLiteral("BeurtArbeiten"), bench::ReportText(i, 2)},
                      {QStringLiteral("BeurtLernen"), bench::ReportText(i, 3)},
                      {QStringLiteral("Hinw"), bench::ReportText(i, 4)},
                      {QStringLiteral("Bem"), bench::ReportText(i, 5)}});
        }
    }
    // Commits before f goes out of scope, so the rows are in the file when measure turns to it.
    t.Commit();
}

// Medians of the set-up of page 3 in a new assistant for each round.
double measure(const QString& version, int rounds, QTextStream& out)
{
    QList<double> ms;
    QTemporaryDir stick;
    // The assistant is told only the folder, so the file must bear the name it looks for there.
    const QString file = stick.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
    // Filled once per version; the rounds all start from this one file.
    fill(file, version);
    for (int r = 0; r < rounds; ++r) {
        // A new assistant per round, so page 3 is set up from nothing and not shown again from an
        // earlier visit.
        AssistantDesk desk;
        ErrorCatcher errors;
        desk.Start();
        // Leads to the page where the source is chosen. Option and folder have to be set before
        // the next step, which reads the file they point to; none of this is timed.
        desk.ctrl.ShowNextStep();
        desk.Find<QRadioButton>(QStringLiteral("optSource_2"))->setChecked(true);
        desk.Find<QLineEdit>(QStringLiteral("txtSourcePath"))->setText(stick.path() + QStringLiteral("/"));
        QElapsedTimer t;
        t.start();
        // The step measured. It has to finish the copy, the conversion and the list before it
        // returns, because the check below looks at the list without processing further events.
        desk.ctrl.ShowNextStep();
        ms << double(t.nsecsElapsed()) / 1e6;
        // Checks the count, and that neither a message box nor an error turned up. A miss is
        // printed and the rounds go on.
        if (desk.List()->topLevelItemCount() != Classes || !errors.Boxes().isEmpty() || errors.Count() != 0)
            out << "version " << version << ": the check failed\n";
    }
    out << "page 3 of a " << version << " file (" << Classes << " classes x " << Pupils << " pupils, "
        << QFileInfo(file).size() / 1024 << " KB): median " << QString::number(bench::Median(ms), 'f', 1)
        << " ms (" << rounds << " rounds)\n";
    // Prints the figures of one version before the next is measured.
    out.flush();
    return bench::Median(ms);
}

} // namespace

// Measures the older version first, then the current one. The rows are the same, so the gap
// between the two medians shows roughly what the older file costs in addition.
int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 20);
    bench::NameProgram();
    QTextStream out(stdout);
    measure(QStringLiteral("6.0"), run.rounds, out);
    measure(QStringLiteral("7.2"), run.rounds, out);
    return 0;
}
