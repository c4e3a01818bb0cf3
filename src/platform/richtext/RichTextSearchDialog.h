#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class RichTextField;

// The rich-text field's own dialog to search its text, and to replace what was found.
class RichTextSearchDialog : public QDialog {
    Q_OBJECT

public:
    RichTextSearchDialog(RichTextField& field, bool withReplace, QWidget* parent = nullptr);
    ~RichTextSearchDialog() override;

    // Shows the dialog modally (through the program's dialog seam).
    int Run();

    // Searches forward from the caret, then from the text start; selects the hit. False when the
    // text holds no hit (the user is told).
    bool FindNext();
    // Replaces the selected hit and searches on.
    void ReplaceOne();
    // Replaces every hit, as one step of undo; returns how many.
    int ReplaceAll();

private:
    bool matchesSelection() const;

    RichTextField& m_field;
    QLineEdit* m_find;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_caseSensitive;
};
