#pragma once

#include <QLineEdit>

// A grade field of the report forms of class levels 3 and 4: it shows the text of a grade and never
// takes a character itself, neither typed nor pasted, dropped or from a menu. Each typed character
// is handed to its owner, which turns it into a grade and sets the text; Enter and Delete are
// handed over as well.
class GradeField : public QLineEdit {
    Q_OBJECT

public:
    GradeField(int pos, QWidget* parent);

    int Pos() const { return m_pos; }

Q_SIGNALS:
    void CharTyped(int pos, qint16 code);
    void DeletePressed(int pos);
    void EnterPressed(int pos);
    void FocusArrived(int pos);
    void FocusLeft(int pos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_pos;
};
