#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

// The small schematic picture of a report sheet that the class-standards dialog, the margins dialog
// of a class and the printing hint for levels 1-2 show in their box `pb_Rand_Preview`: the sheet
// (landscape A4 folded into two A5 pages, or portrait A4), the card's fields at fixed positions in
// 0.1 mm that move with the margins, the outer margin in red, the inner margin in green, the fold
// and the punch holes. It is a picture only; the cards print with their own positions.
//
// The picture is computed when its input changes (setInput), never while painting: paintEvent only
// draws the shapes computed last, so a failure is reported once and not at every repaint.
class PagePreview : public QWidget {
    Q_OBJECT

public:
    // The three windows differ in box size, rounding, field colour and what they draw.
    enum class Member {
        Standards, // dlg_EKlaStnd: whole-pixel page rectangle, light grey fields
        Margins,   // frmFormMarg
        Hint       // frmKlaSt12HinwMarg: always A5 levels 1-2 at 10 mm, inner holes, red strips
    };

    // Where the sheet is drawn in the box, in pixels.
    struct PageRect {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;
    };

    // What the picture shows. Margins in whole millimetres; the inner margin counts for A4 only.
    struct Input {
        bool a4 = false;
        qint32 klaSt = 1;
        qint32 outerMm = 0;
        qint32 innerMm = 25;
        bool innerHoles = false;
    };

    // One drawn element, in pixels of the box.
    struct Shape {
        enum Kind { FilledBox, Frame, Line, DashDotLine, Hole, HatchedBox };
        enum Role { Sheet, SheetFrame, Field, OuterMargin, InnerMargin, Fold, PunchHole, MarginStrip };
        Kind kind = FilledBox;
        Role role = Field;
        QRectF rect;       // boxes, frames and strips (corner to corner)
        QLineF line;       // lines
        QPointF center;    // holes
        double radius = 0; // holes
        QColor color;
    };

    explicit PagePreview(Member member, QWidget* parent = nullptr);

    // The module label under which a failure of the picture is reported (the owning window's name).
    void setModule(const QString& module) { m_module = module; }
    Member member() const { return m_member; }

    // Recomputes the page rectangle and the picture and repaints. The printing hint ignores the input.
    void setInput(const Input& input);
    const Input& input() const { return m_input; }
    const PageRect& pageRect() const { return m_rect; }
    const QList<Shape>& shapes() const { return m_shapes; }

    // The box of a member in pixels on this screen (its size in twips: 4896 x 3135, 5556 x 3135,
    // 5376 x 3012).
    static QSize BoxSize(Member member);
    // The page rectangle in a box of sw x sh pixels: the sheet centred, 4 pixels from top and
    // bottom. Whole pixels (halves to even) for the class-standards dialog only.
    static PageRect ComputePageRect(double sw, double sh, bool a4, bool wholePixels);
    // The picture of a member for a page rectangle and input.
    static QList<Shape> Picture(Member member, const PageRect& rect, const Input& input);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Member m_member;
    QString m_module = QStringLiteral("PagePreview");
    Input m_input;
    PageRect m_rect;
    QList<Shape> m_shapes;
};
