#pragma once

#include <QPointer>
#include <QWidget>

// The place of one control of a report sheet, kept in twips as the sheet's rules compute it, and
// the widget placed from it in pixels. Rules read and write the twips, never the pixel geometry, so
// a height set by a show reads back exactly when the report is saved.
//
// A line (Line3D) is kept by its two end points; its widget covers them at least one pixel thick.
class TwipsGeometry {
public:
    explicit TwipsGeometry(QWidget* widget = nullptr);

    QWidget* Widget() const { return m_widget; }
    void setWidget(QWidget* widget);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Right() const { return m_left + m_width; }
    double Bottom() const { return m_top + m_height; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Left, top, width and height at once; one placing of the widget.
    void Move(double left, double top, double width, double height);

    // A line from (x1, y1) to (x2, y2).
    void SetLine(double x1, double y1, double x2, double y2);
    double X1() const { return m_left; }
    double Y1() const { return m_top; }
    double X2() const { return m_left + m_width; }
    double Y2() const { return m_top + m_height; }

    // Pixels of a twips value on the screen (rounded to the nearest pixel).
    static int PixelsX(double twips);
    static int PixelsY(double twips);

private:
    void place();

    QPointer<QWidget> m_widget;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_isLine = false;
};
