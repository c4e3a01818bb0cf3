#include "platform/forms/ListRows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace forms {

namespace {

// The capitals with accents that names of pupils, teachers and places hold.
const QString AccentedCapitals = QStringLiteral("ÄÖÜÁÀÂÉÈÊÍÎÓÔÚÛĆŁŃŚŠŹŻŽČ");

// The application's style with the rule of the rows.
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
