#pragma once

#include <QPointer>
#include <QWidget>

#include <QLineEdit>
class QToolButton;

// The arrows beside a field that holds a bounded whole number: the user steps the value up and down
// between Min and Max by Increment, with the mouse (the arrows repeat while held) or with the arrow
// keys when the control has the focus. A buddy field, when one is given, shows every new value as a
// whole number; the field itself takes no typing when its owner locks it.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    void setMin(int value);
    int Max() const { return m_max; }
    void setMax(int value);
    int Value() const { return m_value; }
    // Kept within Min and Max; raises Change when the value changes.
    void setValue(int value);
    int Increment() const { return m_increment; }
    void setIncrement(int value) { m_increment = value > 0 ? value : 1; }

    // The field that shows the value; none by default.
    QLineEdit* BuddyControl() const { return m_buddy; }
    void setBuddyControl(QLineEdit* field);

    // One step up or down, as the arrows do.
    void StepUp() { setValue(m_value + m_increment); }
    void StepDown() { setValue(m_value - m_increment); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showValue();
    void updateArrows();

    int m_min = 0;
    int m_max = 10;
    int m_value = 0;
    int m_increment = 1;
    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
