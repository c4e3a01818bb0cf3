#include "platform/print/PrinterList.h"

#include <QPrinterInfo>

namespace PrinterList {

QString PdfPrinterName()
{
    return QStringLiteral("PDF-Datei");
}

QStringList InstalledPrinters()
{
    QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.contains(PdfPrinterName()))
        printers.append(PdfPrinterName());
    return printers;
}

} // namespace PrinterList
