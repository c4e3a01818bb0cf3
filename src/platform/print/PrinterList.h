#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The printers the program can print on, as the system names them.
namespace PrinterList {

// The name under which printing to a PDF file is offered.
QString PdfPrinterName();

// The installed printers: the system's printers and, always, the PDF printer, so that a machine
// without a printer can still print (to PDF).
QStringList InstalledPrinters();

// The system's default printer, or the PDF printer when the system has none.
QString DefaultPrinterName();

// A print job that went to a fixed printer list instead of a printer.
struct Job {
    QString Printer;
    QString Name;
    int Pages = 0;
};

// The seam through which tests decide what the print engine sees, whatever printers the machine
// has: from Fix on, the installed printers are the given ones (the PDF printer always among them),
// the default is the given one, and a job for any printer but the PDF printer is kept in the list
// of recorded jobs instead of being sent. Release gives back the system's printers. The program
// never fixes the list.
void Fix(const QStringList& printers, const QString& defaultPrinter);
void Release();
bool IsFixed();
void Record(const Job& job);
QList<Job> RecordedJobs();

} // namespace PrinterList
