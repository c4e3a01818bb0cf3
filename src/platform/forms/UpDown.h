#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that steps a whole number between Min and Max and shows it in a buddy
// field beside it ("field with arrows"). At a bound the arrow does nothing. Change is raised after
// every step; a set Value shows at once and raises nothing.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    qint32 Value() const { return m_value; }
    void setValue(qint32 v);
    qint32 Min() const { return m_min; }
    qint32 Max() const { return m_max; }
    void setRange(qint32 min, qint32 max);
    qint32 Increment() const { return m_increment; }
    void setIncrement(qint32 v) { m_increment = v; }
    // The field that shows the value (not owned). A typed buddy takes digits as well: it takes the
    // focus in the spinner's place in the tab order, a typed number is the value at once (kept
    // within the range; Change is raised as after a step), Up and Down step as the arrows do, and
    // leaving the field shows the value again.
    void setBuddy(QLineEdit* buddy, bool typed = false);
    // A field that shows a stepped value: read-only, right-aligned, out of the tab order (the arrows
    // take the focus), as wide as `widest` needs.
    static QLineEdit* MakeField(const QString& name, const QString& widest, QWidget* parent);
    // One step up or down, as a click on the arrow.
    void StepUp();
    void StepDown();

Q_SIGNALS:
    void Change();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();
    void typed(const QString& text);

    qint32 m_value = 0;
    qint32 m_min = 0;
    qint32 m_max = 10;
    qint32 m_increment = 1;
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
