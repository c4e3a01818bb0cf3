/*
 * Builds the two panels, each a widget with its own layout whose parts belong to it through Qt's
 * parent chain. The caller gets the panel back and, through the pointer arguments, the parts it
 * changes later; showing and hiding is left to the caller.
 */
#include "classes/ExchangePanels.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolTip>

namespace ExchangePanels {

QWidget* MessagePanel(QWidget* parent, const QString& hint, QLabel** label3)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("picMsg"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // tool-tip colour would not show.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, Qt::blue);
    panel->setPalette(p);
    auto* icon = new QLabel(panel);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* text = new QLabel(hint, panel);
    text->setObjectName(QStringLiteral("Label3"));
    text->setWordWrap(true);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    // A caller that never changes the hint may pass null.
    if (label3)
        *label3 = text;
    return panel;
}

QWidget* ProgressPanel(QWidget* parent, const QString& heading, QLabel** label1, QProgressBar** bar)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("picProgr"));
    auto* title = new QLabel(heading, panel);
    title->setObjectName(QStringLiteral("Label1"));
    auto* progress = new QProgressBar(panel);
    progress->setObjectName(QStringLiteral("prgExp"));
    // The bar keeps Qt's default range of 0 to 100 and shows no number; the two labels below mark
    // its ends.
    progress->setTextVisible(false);
    auto* from = new QLabel(QStringLiteral("0 %"), panel);
    from->setObjectName(QStringLiteral("Label7"));
    auto* to = new QLabel(QStringLiteral("100 %"), panel);
    to->setObjectName(QStringLiteral("Label8"));
    to->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(progress, 1, 0, 1, 2);
    grid->addWidget(from, 2, 0);
    grid->addWidget(to, 2, 1);
    QSizePolicy keep = panel->sizePolicy();
    // Hidden, the panel takes no room in a layout, so another can stand in its place.
    keep.setRetainSizeWhenHidden(false);
    panel->setSizePolicy(keep);
    if (label1)
        *label1 = title;
    if (bar)
        *bar = progress;
    return panel;
}

} // namespace ExchangePanels
