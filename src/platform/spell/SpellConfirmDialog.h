#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

// The spell checker's decision dialog on one word: replace it by the (editable) replacement or one of
// the suggestions, leave it, or cancel the check. Its result: 1 replace, 2 leave, 66 cancel.
class SpellConfirmDialog : public QDialog {
    Q_OBJECT

public:
    SpellConfirmDialog(qint32 state, const QString& word, const QString& dialogText,
                       const QString& replacement, const QStringList& suggestions, QWidget* parent = nullptr);
    ~SpellConfirmDialog() override;

    QString Replacement() const;

private:
    QLineEdit* m_replacement;
    QListWidget* m_suggestions;
};
