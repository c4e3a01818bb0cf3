#pragma once

#include <QMenuBar>

// The main window's menu bar. A menu title the keyboard has reached (a lone Alt, the arrow keys on
// the bar) is drawn as the title of an open menu: some styles (Fusion among them) highlight only
// the title whose menu is open, and the teacher would not see where the keyboard is.
class MainMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
