/*
 * Raises a label's size hint to a preferred width and leaves its height alone.
 */
#include "mainwindow/StatusPanel.h"

StatusPanel::StatusPanel(const QString& text, int preferredWidth, QWidget* parent)
    : QLabel(text, parent), m_preferredWidth(preferredWidth)
{
}

QSize StatusPanel::sizeHint() const
{
    const QSize text = QLabel::sizeHint();
    // With 120 preferred, text 80 wide gives 120 and text 150 wide gives 150.
    return {qMax(text.width(), m_preferredWidth), text.height()};
}
