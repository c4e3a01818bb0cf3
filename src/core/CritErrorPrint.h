#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPaintDevice;
class QPrinter;

// Prints the service report: line by line in a 10-point font, every line broken by characters
// (inside words too) so that nothing is cut off, page after page with a footer (a rule, the
// footer text and "Seite: n").
namespace CritErrorPrint {

struct Line {
    QString text;
    bool bold = false;
};

struct Placed {
    QPointF topLeft; // device units, relative to the printable area
    QString text;
    bool bold = false;
};

struct Page {
    int number = 1;
    QList<Placed> lines;
};

// The lines of a text split at its line breaks; a text ending with a line break gives one more
// empty line.
QList<Line> TextLines(const QString& text, bool bold = false);

// The font of the printed report.
QFont ReportFont();

// Places the lines on pages of the given printable size, measured on the device.
QList<Page> Layout(const QList<Line>& lines, QPaintDevice* device, const QSizeF& pageSize);

// Prints the lines with the footer text on every page. False when the printer could not begin.
bool Print(QPrinter& printer, const QList<Line>& lines, const QString& footerText);

} // namespace CritErrorPrint
