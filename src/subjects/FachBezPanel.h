#pragma once

#include <QWidget>

namespace forms {
class ShownFields;
}
class QLineEdit;
class QRadioButton;

// The type and name fields that the new-subject and subject-edit dialogs share: the two type
// options, name and additional name (100 characters each) and the hint on "#". Choosing
// single-column empties and disables the additional name.
class FachBezPanel : public QWidget {
    Q_OBJECT

public:
    explicit FachBezPanel(QWidget* parent = nullptr);

    QRadioButton* OptSingle() const { return m_opt0; }
    QRadioButton* OptMulti() const { return m_opt1; }
    QLineEdit* TxtFaBez() const { return m_txtFaBez; }
    QLineEdit* TxtFaBezZusatz() const { return m_txtFaBezZusatz; }
    bool IsMulti() const;
    // Selects an option and applies the type rule.
    void SetMulti(bool multi);
    // Adds the type and both names to the fields she sees.
    void AddShown(forms::ShownFields& fields) const;

Q_SIGNALS:
    void NameChanged();

private:
    void applyTypeRule();

    QRadioButton* m_opt0 = nullptr;
    QRadioButton* m_opt1 = nullptr;
    QLineEdit* m_txtFaBez = nullptr;
    QLineEdit* m_txtFaBezZusatz = nullptr;
};
