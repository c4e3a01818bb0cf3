#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <algorithm>

// The column headings of a window's grids that do not show whole: each line of a heading, in the
// heading's own font and with the header's margins, must fit its column, and all its lines the
// header's height. One line per cut heading ("Fachbezeichnung: 104 in 100").
inline QStringList CutHeadings(const QWidget& window)
{
    QStringList cut;
    for (const QHeaderView* h : window.findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || h->isHidden() || !h->model())
            continue;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            const QVariant font = h->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : h->font());
            const QStringList lines = text.split(QLatin1Char('\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, fm.horizontalAdvance(line));
            const bool tooHigh = h->height() > 0 && int(lines.size()) * fm.lineSpacing() > h->height();
            if (widest + 2 * margin > h->sectionSize(i) || tooHigh)
                cut << QStringLiteral("%1: %2 in %3")
                           .arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')))
                           .arg(widest + 2 * margin)
                           .arg(h->sectionSize(i));
        }
    }
    return cut;
}
