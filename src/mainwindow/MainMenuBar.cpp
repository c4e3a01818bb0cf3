#include "mainwindow/MainMenuBar.h"

#include <QStyleOptionMenuItem>

void MainMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenuBar::initStyleOption(option, action);
    // The bar holds the keyboard focus only while the keyboard moves on it.
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}
