/*
 * Answers printer queries from an optional fixed list or, without one, from Qt. Both that list and
 * the recorded jobs are process-wide statics, which Fix and Release change together.
 */
#include "platform/print/PrinterList.h"

#include <QPrinterInfo>

#include <optional>

namespace PrinterList {

namespace {

struct Fixed {
    QStringList printers;
    QString defaultPrinter;
};

std::optional<Fixed>& fixed()
{
    static std::optional<Fixed> list;
    return list;
}

QList<Job>& recorded()
{
    static QList<Job> jobs;
    return jobs;
}

} // namespace

QString PdfPrinterName()
{
    return QStringLiteral("PDF-Datei");
}

QStringList InstalledPrinters()
{
    QStringList printers = fixed() ? fixed()->printers : QPrinterInfo::availablePrinterNames();
    // A fixed list may already name the PDF printer; the check keeps it from appearing twice.
    if (!printers.contains(PdfPrinterName()))
        printers.append(PdfPrinterName());
    return printers;
}

QString DefaultPrinterName()
{
    const QString name = fixed() ? fixed()->defaultPrinter : QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfPrinterName() : name;
}

void Fix(const QStringList& printers, const QString& defaultPrinter)
{
    fixed() = Fixed{printers, defaultPrinter};
    // Jobs recorded under an earlier list are dropped, so RecordedJobs must be read before the
    // next Fix or Release.
    recorded().clear();
}

void Release()
{
    fixed().reset();
    recorded().clear();
}

bool IsFixed()
{
    return fixed().has_value();
}

void Record(const Job& job)
{
    recorded().append(job);
}

QList<Job> RecordedJobs()
{
    return recorded();
}

} // namespace PrinterList
