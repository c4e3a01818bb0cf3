/*
 * Paints the chosen path with its beginning cut off where the field is too narrow, and keeps the
 * tool tip at the whole path.
 */
#include "platform/forms/PathComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace forms {

PathComboBox::PathComboBox(QWidget* parent) : QComboBox(parent)
{
    view()->setTextElideMode(Qt::ElideLeft);
    connect(this, &QComboBox::currentIndexChanged, this, &PathComboBox::showWhole);
}

void PathComboBox::showWhole()
{
    setToolTip(currentText());
}

QString PathComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style decides how much room arrow and frame leave, so the width is asked anew at each
    // call.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn a pixel in from each side of the field.
    return fontMetrics().elidedText(option.currentText, Qt::ElideLeft, field.width() - 2);
}

void PathComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Exchanged just before the label is drawn, which takes its text from the option; the box's
    // own text stays whole.
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace forms
