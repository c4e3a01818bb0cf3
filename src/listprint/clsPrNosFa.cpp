/*
 * Turns column widths in whole millimetres into the centimetre texts the dialogs show.
 */
#include "listprint/clsPrNosFa.h"

#include <QLocale>

QString clsPrNosFa::WidthCmText(qint32 mm)
{
    return QLocale().toString(mm / 10.0, 'f', 1) + QStringLiteral(" cm ");
}

QString clsPrNosFa::WidthListText(qint32 mm)
{
    return mm == 0 ? QStringLiteral("(auto) ") : WidthCmText(mm);
}
