/*
 * Turns a report text into printed pages: the text is split into lines, the lines are wrapped and
 * placed on pages, and the pages are painted with a footer. Layout only computes positions,
 * measuring against the device it is given, so it needs no painter. Print lays out and paints with
 * the same printer, page size and fonts; otherwise the computed breaks would not match the drawn
 * text.
 */
#include "core/CritErrorPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace CritErrorPrint {

namespace {

struct Measures {
    double width = 0;
    double lineHeight = 0;
    double indent = 0;    // where lines start: six character positions
    double ruleStart = 0; // the footer rule starts six blanks in
    double bottom = 0;    // the footer rule; text stays above it
    double reserve = 0;   // room a line keeps free: the indent and five blanks more
};

QFont boldOf(QFont f)
{
    f.setBold(true);
    return f;
}

Measures measures(QPaintDevice* device, const QSizeF& pageSize)
{
    const QFontMetricsF fm(ReportFont(), device);
    Measures m;
    m.width = pageSize.width();
    m.lineHeight = fm.height();
    m.indent = fm.horizontalAdvance(QString(6, QLatin1Char(' ')));
    m.ruleStart = m.indent;
    // The last four line heights belong to the footer: the rule on top, one line height free, the
    // footer text, then two more free.
    m.bottom = pageSize.height() - 4 * m.lineHeight;
    m.reserve = fm.horizontalAdvance(QString(11, QLatin1Char(' ')));
    return m;
}

// The longest start of the text that fits into the width; at least one character, so that a
// page too narrow for one character still moves on.
qsizetype fittingLength(const QString& text, const QFontMetricsF& fm, double room)
{
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounds up so that the search ends: with lo 3 and hi 4, rounding down would give 3 again
        // and lo would never move.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    // A cut between the two halves of a surrogate pair would break the character, so the pair
    // moves whole to the next line.
    if (lo > 0 && lo < text.size() && text.at(lo - 1).isHighSurrogate())
        --lo;
    if (lo == 0)
        lo = (text.size() > 1 && text.at(0).isHighSurrogate()) ? 2 : 1;
    return lo;
}

} // namespace

QList<Line> TextLines(const QString& text, bool bold)
{
    QString t = text;
    // Without this, each line of a text with "\r\n" would keep a stray "\r" at its end.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QList<Line> result;
    for (const QString& piece : t.split(QLatin1Char('\n')))
        result.append({piece, bold});
    return result;
}

QFont ReportFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(10);
    return f;
}

QList<Page> Layout(const QList<Line>& lines, QPaintDevice* device, const QSizeF& pageSize)
{
    const Measures m = measures(device, pageSize);
    const QFontMetricsF normal(ReportFont(), device);
    const QFontMetricsF bold(boldOf(ReportFont()), device);

    // One page exists from the start, so an empty list still prints a page with its footer.
    QList<Page> pages{Page{}};
    double y = m.lineHeight;
    auto place = [&](const QString& text, bool isBold) {
        // With a line height of 10 and bottom at 160, lines go at 10 to 140; the next, at 150,
        // would reach the rule and opens a new page.
        if (y + m.lineHeight >= m.bottom) {
            pages.append(Page{int(pages.size()) + 1, {}});
            y = m.lineHeight;
        }
        // An empty line draws nothing but still takes its height.
        if (!text.isEmpty())
            pages.last().lines.append({QPointF(m.indent, y), text, isBold});
        y += m.lineHeight;
    };

    for (const Line& line : lines) {
        if (line.text.isEmpty()) {
            place(QString(), line.bold);
            continue;
        }
        const QFontMetricsF& fm = line.bold ? bold : normal;
        qsizetype pos = 0;
        while (pos < line.text.size()) {
            const QString rest = line.text.mid(pos);
            // Breaks fall at characters, not between words, and no blank is dropped.
            const qsizetype n = fittingLength(rest, fm, m.width - m.reserve);
            place(rest.left(n), line.bold);
            pos += n;
        }
    }
    return pages;
}

bool Print(QPrinter& printer, const QList<Line>& lines, const QString& footerText)
{
    const QSizeF pageSize = printer.pageRect(QPrinter::DevicePixel).size();
    const QList<Page> pages = Layout(lines, &printer, pageSize);
    const Measures m = measures(&printer, pageSize);

    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QFont normal = ReportFont();
    const QFont bold = boldOf(normal);
    // Layout gives the top of a line, while drawText expects the baseline; the ascent leads from
    // one to the other.
    const double ascent = QFontMetricsF(normal, &printer).ascent();
    for (const Page& page : pages) {
        if (page.number > 1)
            printer.newPage();
        for (const Placed& line : page.lines) {
            p.setFont(line.bold ? bold : normal);
            p.drawText(QPointF(line.topLeft.x(), line.topLeft.y() + ascent), line.text);
        }
        // Page footer: rule, footer text, page number right-aligned with six blanks free.
        p.setFont(normal);
        // Converts 0.2 mm to device pixels, about 4.7 at 600 dpi.
        p.setPen(QPen(Qt::black, printer.resolution() * 0.2 / 25.4));
        p.drawLine(QPointF(m.ruleStart, m.bottom), QPointF(m.width, m.bottom));
        const double footerY = m.bottom + m.lineHeight + ascent;
        p.drawText(QPointF(m.indent, footerY), footerText);
        const QString pageLabel = QStringLiteral("Seite: ") + QString::number(page.number);
        const QFontMetricsF fm(normal, &printer);
        p.drawText(QPointF(m.width - m.ruleStart - fm.horizontalAdvance(pageLabel), footerY), pageLabel);
    }
    return p.end();
}

} // namespace CritErrorPrint
