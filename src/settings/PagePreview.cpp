/*
 * Draws the small picture of a report page with its margins, fields and punch holes. setInput
 * works out the sheet's place in the widget and has Picture turn the input into a list of coloured
 * shapes; paintEvent only replays that list. Fields are given in tenths of a millimetre and scaled
 * by the local Painter, while the sheet, fold and strips are placed in pixels. List order is paint
 * order, so later shapes cover earlier ones.
 */
#include "settings/PagePreview.h"

#include "core/CritErrorHandler.h"
#include "platform/base/Vb.h"
#include "platform/forms/Twips.h"

#include <QPainter>

namespace {

using Shape = PagePreview::Shape;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// Draws in page units (0.1 mm from the sheet's top left) into pixels of the box.
class Painter {
public:
    Painter(const PagePreview::PageRect& r, double scale, QColor field, QList<Shape>& out)
        : m_r(r), m_s(scale), m_field(field), m_out(out)
    {
    }

    // One scale, taken from the sheet's width, serves both axes.
    double X(double x) const { return m_r.Left + m_s * x; }
    double Y(double y) const { return m_r.Top + m_s * y; }

    // A field box; dx2 and dy1 move the drawn right and top edges by whole pixels.
    void Box(double x1, double y1, double x2, double y2, double dx2 = 0, double dy1 = 0)
    {
        Shape s;
        s.kind = Shape::FilledBox;
        s.role = Shape::Field;
        // The two corrections are added after scaling, so they stay whole pixels at any size of
        // the picture.
        s.rect = QRectF(QPointF(X(x1), Y(y1) + dy1), QPointF(X(x2) + dx2, Y(y2)));
        s.color = m_field;
        m_out << s;
    }
    void Line(double x1, double y1, double x2, double y2)
    {
        Shape s;
        s.kind = Shape::Line;
        s.role = Shape::Field;
        s.line = QLineF(X(x1), Y(y1), X(x2), Y(y2));
        s.color = m_field;
        m_out << s;
    }
    // A vertical line over the whole drawn sheet at a pixel x.
    void Vertical(double px, Shape::Role role, QColor color, Shape::Kind kind = Shape::Line)
    {
        Shape s;
        s.kind = kind;
        s.role = role;
        // The x is already in pixels, unlike in Box and Line, because the fold and the right
        // margin line are reckoned from the sheet's drawn width.
        s.line = QLineF(px, m_r.Top, px, m_r.Top + m_r.Height);
        s.color = color;
        m_out << s;
    }
    void Hole(double x, double y, double r)
    {
        Shape s;
        s.kind = Shape::Hole;
        s.role = Shape::PunchHole;
        s.center = QPointF(X(x), Y(y));
        s.radius = m_s * r;
        s.color = Black;
        m_out << s;
    }
    // Takes pixels too, so the caller can keep the strip a few pixels off the lines beside it.
    void Strip(const QRectF& rect)
    {
        Shape s;
        s.kind = Shape::HatchedBox;
        s.role = Shape::MarginStrip;
        s.rect = rect;
        s.color = Red;
        m_out << s;
    }

private:
    // Held by reference, as is the output list: both must outlive the Painter. Picture keeps it as
    // a local for that reason.
    const PagePreview::PageRect& m_r;
    double m_s;
    QColor m_field;
    QList<Shape>& m_out;
};

void a5Fields(Painter& p, PagePreview::Member member, bool upper, double mo)
{
    // e1 and e2 are the outer edges of the two pages, v the column of values, g1 the right end of
    // the left page and g2 the left start of the right page. At the upper levels a margin of 60
    // gives g1 = 1230, g2 = 1740 and e2 = 2910, so both pages stay 1170 wide. At the lower levels
    // g1 and g2 are fixed and the width shrinks as the margin grows.
    const double e1 = mo;
    const double e2 = 2970 - mo;
    const double v = mo + 300;
    const double g1 = upper ? mo + 1170 : 1310;
    const double g2 = upper ? 1800 - mo : 1660;
    const double d = e2 - g2 - 10;
    // Left page, header.
    p.Box(v, 100, e1 + 800, 130, -2);
    p.Box(v, 180, g1, 300);
    p.Box(v, 390, g1, 450);
    p.Box(e1, 575, e1 + 110, upper ? 615 : 610);
    p.Box(v, 560, v + 180, 610);
    p.Box(v + 300, 575, v + 450, 610);
    p.Box(v + 480, 560, v + 700, 610);
    p.Box(e1, 700, e1 + 240, 740);
    p.Box(v, 680, g1, 740);
    // Left page, rest.
    if (upper) {
        p.Box(e1, 900, e1 + 500, 940);
        for (int r = 1; r <= 6; ++r) {
            const double y0 = 900 + 100 * r;
            p.Box(e1, y0, e1 + 220, y0 + 40);
            p.Line(v, y0 + 40, v + 250, y0 + 40);
            p.Box(v + 330, y0, v + 550, y0 + 40);
            p.Line(g1 - 250, y0 + 40, g1, y0 + 40);
        }
    } else {
        p.Box(e1, 800, g1, 1190);
        // The gap to the box above is only 10 units, about one pixel at this scale, so the top
        // edge is pushed down by pixels to keep the two boxes apart.
        p.Box(e1, 1200, g1, 2000, 0, member == PagePreview::Member::Hint ? 4 : 2);
    }
    // Right page.
    if (upper) {
        p.Box(g2, 100, e2, 1370);
    } else {
        p.Box(g2, 100, e2, 950);
        p.Box(g2, 1000, g2 + 210, 1040);
        p.Box(g2 + 250, 1000, e2, 1370);
    }
    p.Box(g2, 1420, g2 + 210, 1460);
    p.Box(g2 + 250, 1420, e2, 1550);
    p.Box(g2, 1600, g2 + 210, 1640);
    p.Box(g2 + 250, 1600, g2 + 550, 1640);
    // Because d is the page width less 10, both lines are d / 3 + 10 long and the box between them
    // is centred on the page. With d = 1160 and g2 = 1740 the lines run from 1740 to about 2137
    // and from about 2513 to 2910.
    p.Line(g2, 1790, g2 + 10 + d / 3, 1790);
    p.Line(g2 + 2 * d / 3, 1790, e2, 1790);
    p.Box(g2 + d / 2 - 65, 1770, g2 + 10 + d / 2 + 65, 1850);
    p.Box(g2, 1985, g2 + 460, 2025);
    p.Line(g2 + 500, 2025, e2, 2025);
}

// An A4 page is upright, 2100 wide, with one left and one right edge. With 25 mm inside and 15 mm
// outside, e1 is 250, e2 is 1950 and the value column v is 650.
void a4Fields(Painter& p, bool upper, double e1, double e2)
{
    const double v = e1 + 400;
    p.Box(v, 100, e1 + 800, 130, -2);
    p.Box(v, 180, e2, 250);
    p.Box(v, 300, e2, 380);
    p.Box(e1, 440, e1 + 110, 470);
    p.Box(v, 420, v + 200, 470);
    p.Box(v + 450, 440, v + 600, 470);
    p.Box(v + 700, 420, v + 950, 470);
    p.Box(e1, 530, e1 + 250, 570);
    p.Box(v, 510, v + 650, 570);
    if (upper) {
        for (int r = 1; r <= 6; ++r) {
            const double y0 = 900 + 100 * r;
            p.Box(e1, y0, e1 + 370, y0 + 40);
            p.Line(v, y0 + 40, v + 250, y0 + 40);
            // Measured from e2, so this column follows the outer margin while the boxes on the
            // left follow the inner one.
            p.Box(e2 - 650, y0, e2 - 280, y0 + 40);
            p.Line(e2 - 250, y0 + 40, e2, y0 + 40);
        }
        p.Box(e1, 1900, e1 + 210, 1940);
        p.Box(v, 1900, e2, 2300);
    } else {
        p.Box(e1, 700, e2, 1000);
        p.Box(e1, 1050, e2, 1500);
        p.Box(e1, 1550, e2, 2050);
        p.Box(e1, 2130, e1 + 150, 2160);
        p.Box(v, 2110, e2, 2220);
        p.Box(e1, 2280, e1 + 220, 2310);
        p.Box(v, 2260, e2, 2370);
    }
    p.Box(e1, 2420, e1 + 150, 2450);
    p.Box(v, 2410, v + 300, 2450);
    p.Line(e1, 2600, e1 + 600, 2600);
    p.Line(e2 - 600, 2600, e2, 2600);
    p.Box(e1, 2750, e1 + 500, 2800);
    p.Line(e1 + 600, 2800, e2, 2800);
}

} // namespace

PagePreview::PagePreview(Member member, QWidget* parent) : QWidget(parent), m_member(member)
{
    setObjectName(QStringLiteral("pb_Rand_Preview"));
    setFixedSize(BoxSize(member));
    // The sheet covers only part of the widget, so Qt must go on filling the background around it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Sizes are in twips, 15 to a pixel at 96 dpi, so the Standards box is about 326 by 209 pixels.
// The size is fixed by the constructor, which is why the shapes need no new reckoning on a resize.
QSize PagePreview::BoxSize(Member member)
{
    switch (member) {
    case Member::Standards:
        return {forms::TwipsToPixelsX(4896), forms::TwipsToPixelsY(3135)};
    case Member::Margins:
        return {forms::TwipsToPixelsX(5556), forms::TwipsToPixelsY(3135)};
    case Member::Hint:
        break;
    }
    return {forms::TwipsToPixelsX(5376), forms::TwipsToPixelsY(3012)};
}

PagePreview::PageRect PagePreview::ComputePageRect(double sw, double sh, bool a4, bool wholePixels)
{
    PageRect r;
    // Centres the sheet: the factors are half of those used for the width, which follow the 1 :
    // 1.414 ratio of A4, upright or landscape. For a box of 326 by 209 in landscape, Left is 22.3,
    // Width 281.4 and Height 201.
    r.Left = sw / 2 - (sh - 10) * (a4 ? 0.354 : 0.707);
    r.Top = 4;
    r.Width = (sh - 10) * (a4 ? 0.707 : 1.414);
    r.Height = sh - 8;
    // Rounding gives 22, 281 and 201 in that example. Top is whole already.
    if (wholePixels) {
        r.Left = Vb::RoundHalfEven(r.Left);
        r.Width = Vb::RoundHalfEven(r.Width);
        r.Height = Vb::RoundHalfEven(r.Height);
    }
    return r;
}

QList<PagePreview::Shape> PagePreview::Picture(Member member, const PageRect& r, const Input& in)
{
    // The Hint picture is always an A5 page of the lower levels, whatever the input says.
    const bool hint = member == Member::Hint;
    const bool a4 = !hint && in.a4;
    const bool upper = !hint && in.klaSt >= 3;
    // Pixels per tenth of a millimetre: 281 / 2970 is about 0.095.
    const double s = r.Width / (a4 ? 2100.0 : 2970.0);
    const QColor field = member == Member::Standards ? QColor(192, 192, 192) : QColor(128, 128, 128);
    QList<Shape> out;
    Painter p(r, s, field, out);

    Shape sheet;
    sheet.kind = Shape::FilledBox;
    sheet.role = Shape::Sheet;
    sheet.rect = QRectF(QPointF(r.Left, r.Top), QPointF(r.Left + r.Width, r.Top + r.Height));
    sheet.color = White;
    out << sheet;
    Shape frame;
    frame.kind = Shape::Frame;
    frame.role = Shape::SheetFrame;
    // One pixel outside the sheet, so the fields and strips drawn later do not paint over the
    // frame.
    frame.rect = QRectF(QPointF(r.Left - 1, r.Top - 1), QPointF(r.Left + r.Width + 1, r.Top + r.Height + 1));
    frame.color = Black;
    out << frame;

    if (a4) {
        // Millimetres to tenths: an inner margin of 17.5 becomes 175.
        const double e1 = Vb::RoundHalfEven(in.innerMm * 10.0);
        const double e2 = 2100 - Vb::RoundHalfEven(in.outerMm * 10.0);
        a4Fields(p, upper, e1, e2);
        // Drawn after the fields so that the margin lines stay visible on top of them.
        p.Vertical(p.X(e2), Shape::OuterMargin, Red);
        p.Vertical(p.X(e1), Shape::InnerMargin, Green);
        // A4 holes are always at the left edge; innerHoles is not asked.
        p.Hole(100, 1080, 30);
        p.Hole(100, 1880, 30);
        return out;
    }

    const double mo = hint ? 100 : Vb::RoundHalfEven(in.outerMm * 10.0);
    a5Fields(p, member, upper, mo);
    if (!hint) {
        p.Vertical(p.X(mo), Shape::OuterMargin, Red);
        // The same place as X(2970 - mo), because s is the width divided by 2970.
        p.Vertical(r.Left + r.Width - s * mo, Shape::OuterMargin, Red);
        // Must match g1 and g2 in a5Fields, or the green lines would leave the edges of the
        // fields.
        p.Vertical(p.X(upper ? mo + 1170 : 1310), Shape::InnerMargin, Green);
        p.Vertical(p.X(upper ? 1800 - mo : 1660), Shape::InnerMargin, Green);
    }
    p.Vertical(r.Left + r.Width / 2, Shape::Fold, Black, Shape::DashDotLine);
    if (hint || in.innerHoles) {
        // The centres are those of the holes on the test page, 110 units either side of the fold
        // at 1485.
        for (double y : {645.0, 1455.0})
            for (double x : {1375.0, 1595.0})
                p.Hole(x, y, 25);
    } else {
        for (double y : {645.0, 1455.0})
            for (double x : {110.0, 2860.0})
                p.Hole(x, y, 25);
    }
    if (hint) {
        // Hatches the outer 100 units of each side, one pixel in from the sheet's edge and three
        // pixels short of the fields. The sheet is 2100 units high.
        p.Strip(QRectF(QPointF(r.Left + 1, r.Top + 1), QPointF(r.Left + s * 100 - 3, r.Top + s * 2100)));
        p.Strip(QRectF(QPointF(r.Left + s * 2870 + 3, r.Top + 1),
                       QPointF(r.Left + r.Width - 1, r.Top + s * 2100)));
    }
    return out;
}

void PagePreview::setInput(const Input& input)
{
    m_input = input;
    try {
        const bool a4 = m_member != Member::Hint && input.a4;
        m_rect = ComputePageRect(width(), height(), a4, m_member == Member::Standards);
        m_shapes = Picture(m_member, m_rect, input);
    } catch (...) {
        // Without this the picture of the previous input would stay on screen as if it belonged to
        // the new one.
        m_shapes.clear();
        CritErrorHandler::ShowCritError(m_module, QStringLiteral("pb_Rand_Preview_Paint"));
    }
    update();
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Keeps one-pixel lines sharp, since most coordinates are not whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Shape& s : m_shapes) {
        // A new pen for each shape, so the dash pattern of the fold does not carry over to the
        // next one.
        QPen pen(s.color, 1);
        switch (s.kind) {
        case Shape::FilledBox:
            painter.setPen(pen);
            painter.setBrush(s.color);
            // normalized swaps the edges of a box whose width or height came out negative, as can
            // happen with a very large margin.
            painter.drawRect(s.rect.normalized());
            break;
        case Shape::Frame:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(s.rect.normalized());
            break;
        case Shape::Line:
            painter.setPen(pen);
            painter.drawLine(s.line);
            break;
        case Shape::DashDotLine:
            pen.setStyle(Qt::DashDotLine);
            painter.setPen(pen);
            painter.drawLine(s.line);
            break;
        case Shape::Hole:
            painter.setPen(pen);
            painter.setBrush(s.color);
            painter.drawEllipse(s.center, s.radius, s.radius);
            break;
        case Shape::HatchedBox:
            painter.setPen(pen);
            // The hatch paints only its lines, so the sheet shows through between them.
            painter.setBrush(QBrush(s.color, Qt::FDiagPattern));
            painter.drawRect(s.rect.normalized());
            break;
        }
    }
}
