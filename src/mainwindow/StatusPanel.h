#pragma once

#include <QLabel>

// A panel of the main window's status bar: as wide as given while the window has room for it,
// narrower on a small screen, but never narrower than its text, so the date stays whole.
class StatusPanel : public QLabel {
public:
    StatusPanel(const QString& text, int preferredWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    int m_preferredWidth;
};
