#pragma once

#include <QString>
#include <QStringList>

// The printers the program can print on, as the system names them.
namespace PrinterList {

// The name under which printing to a PDF file is offered.
QString PdfPrinterName();

// The installed printers: the system's printers and, always, the PDF printer, so that a machine
// without a printer can still print (to PDF).
QStringList InstalledPrinters();

} // namespace PrinterList
