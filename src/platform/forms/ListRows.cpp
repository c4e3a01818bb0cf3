#include "platform/forms/ListRows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace forms {

namespace {

// The capitals with accents that names of pupils, teachers and places hold.
const QString AccentedCapitals = QStringLiteral("ÄÖÜÁÀÂÉÈÊÍÎÓÔÚÛĆŁŃŚŠŹŻŽČ");

// The application's style with the rules of the rows.
class ListRowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
                item && item->features.testFlag(QStyleOptionViewItem::HasDisplay))
                result.setHeight(std::max(result.height(), RowHeightFor(item->font)));
        return result;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The keyboard's place on a row of a list: the views give its frame the colour behind the row,
        // the colour of a chosen row only where the row is chosen (other widgets give none).
        if (element == PE_FrameFocusRect)
            if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
                focus && focus->backgroundColor.isValid() &&
                focus->backgroundColor != option->palette.color(QPalette::Highlight)) {
                painter->save();
                painter->setPen(QPen(option->palette.color(QPalette::Text), 1, Qt::DotLine));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
                return;
            }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

int RowHeightFor(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int above = std::max(0, -metrics.boundingRect(AccentedCapitals).top() - metrics.ascent());
    return metrics.height() + 2 * above + 2;
}

void InstallListRows()
{
    static QPointer<QStyle> installed;
    if (installed && QApplication::style() == installed)
        return;
    // A style of the application's kind under the rules: the application deletes the style it replaces.
    installed = new ListRowsStyle(QApplication::style()->name());
    QApplication::setStyle(installed);
}

} // namespace forms
