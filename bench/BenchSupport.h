#pragma once

#include "platform/print/PrinterList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtGlobal>
#include <algorithm>
#include <vector>

// What every benchmark sets up before its QApplication, and how it sums up its rounds.
namespace bench {

// A home of the run's own for settings and data, so the user's stay untouched; offscreen unless a
// platform is named; the German locale the program runs in. Made before the QApplication.
class Home {
public:
    Home()
    {
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A benchmark prints to PDF whatever printers the machine has.
        PrinterList::Fix({}, PrinterList::PdfPrinterName());
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The round count named as the run's first argument (at least one), else the benchmark's own.
inline int Rounds(int argc, char** argv, int fallback)
{
    return argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : fallback;
}

// What a benchmark's main makes first: its home (before the application, as it must be), the
// application, and the round count named as the first argument, else the benchmark's own.
struct Run {
    Run(int& argc, char** argv, int fallback) : app(argc, argv), rounds(Rounds(argc, argv, fallback)) {}
    Home home;
    QApplication app;
    const int rounds;
};

// The program's own names, so its settings and data folders are the ones the program uses. Called
// right after the QApplication is made.
inline void NameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalmora72"));
}

// A German report text of at least length characters, made of whole words of one paragraph; start
// picks the word it begins with, so every pupil and field gets a text of its own.
inline QString GermanText(int start, int length)
{
    static const QStringList words =
        QStringLiteral("Anna arbeitet im Unterricht aufmerksam und ausdauernd mit. Sie liest "
                       "flüssig, schreibt sorgfältig und löst Aufgaben zum Rechnen sicher. "
                       "Gegenüber ihren Mitschülerinnen und Mitschülern verhält sie sich "
                       "freundlich und hilfsbereit; bei Gruppenarbeiten übernimmt sie gern "
                       "Verantwortung. Ihre Hausaufgaben erledigt sie zuverlässig.")
            .split(QLatin1Char(' '));
    QString text;
    int i = start;
    while (text.size() < length)
        text += words.at(i++ % words.size()) + QLatin1Char(' ');
    return text.trimmed();
}

// A report text as the report form stores it: about 25 laid-out rows of RTF.
inline QString ReportRows(int pupil, int field)
{
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}");
    for (int row = 0; row < 25; ++row)
        rtf += QStringLiteral(
                   "{\\cf1 Sch\\'fcler %1 arbeitet in Feld %2 Zeile %3 sorgf\\'e4ltig und gern mit.}{\\par}")
                   .arg(pupil)
                   .arg(field)
                   .arg(row);
    return rtf + QLatin1Char('}');
}

// A report text of about 2,000 characters as the report form stores it: rows of RTF.
inline QString ReportText(int pupil, int field)
{
    QString rtf = QStringLiteral("{\\rtf1 ");
    while (rtf.size() < 2000)
        rtf +=
            QStringLiteral("{\\cf1 Sch\\'fcler %1 arbeitet in Feld %2 sorgf\\'e4ltig und gern mit.}{\\par}")
                .arg(pupil)
                .arg(field);
    return rtf + QLatin1Char('}');
}

// The middle value of the rounds (the upper one of an even count).
template <class Container> double Median(Container v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One line of a step's times: its median and its first round, which shows the cold start.
inline void ReportRounds(QTextStream& out, const QString& what, const QList<double>& ms, int medianDigits = 1,
                         int firstDigits = 1, const char* counted = "rounds")
{
    out << what << ": median " << QString::number(Median(ms), 'f', medianDigits) << " ms, first "
        << QString::number(ms.first(), 'f', firstDigits) << " ms (" << ms.size() << " " << counted << ")\n";
}

} // namespace bench
