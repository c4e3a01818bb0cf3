#pragma once

#include <QPlainTextEdit>

// A wording box of the proposal dialogs: one wording for a boy or a girl, the first name shown as the
// box's own placeholder ("<Tim>" or "<Tina>", any letter case). The counted length takes each
// placeholder as one character; a wording may count 255.
//
// Keys: Enter moves on as Tab does (a wording holds no line break), Backspace always passes, any
// other character is refused with a beep while the box already counts more than 255. Pasted and
// dropped text goes in with its line breaks as blanks, and every change, typed or not, raises
// textChanged for the dialog's change check. Entered is raised when the user moves into the box
// (key or mouse), not when a message box hands the focus back.
class TextWordingBox : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 255;

    explicit TextWordingBox(bool isGeschlM, QWidget* parent = nullptr);

    bool IsGeschlM() const { return m_isGeschlM; }
    // "<Tim>" or "<Tina>".
    QString Placeholder() const;
    // The wording as stored: every placeholder of this box as "£"; nothing trimmed.
    QString StoredText() const;
    // Shows a stored wording, every "£" as this box's placeholder.
    void setStoredText(const QString& stored);
    // The stored wording's length.
    int CountedLength() const;
    bool IsTooLong() const { return CountedLength() > MaxLength; }
    // Both wordings must hold more than blanks.
    bool HasText() const { return !toPlainText().trimmed().isEmpty(); }
    // Selects what lies past the 255th counted character, so deleting it makes the wording fit.
    void SelectPastLimit();
    // The shown text with every placeholder of this box as the name.
    QString WithName(const QString& vorname) const;

Q_SIGNALS:
    void Entered();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool m_isGeschlM;
};
