#pragma once

#include <QWidget>

// The light-yellow bar between two rich-text areas of a report sheet: drawn with a raised edge, it
// reports the mouse's vertical position in twips (inside the bar) so the form can move the areas.
class HEdDivider : public QWidget {
    Q_OBJECT

public:
    explicit HEdDivider(QWidget* parent = nullptr);

Q_SIGNALS:
    void MouseDown(double y);
    void MouseMove(double y);
    void MouseUp(double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
