#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The spell checker's settings: its options and the paths of its two dictionaries (empty: the
// installed German ones), kept in its settings file.
class SpellSettingsDialog : public QDialog {
    Q_OBJECT

public:
    SpellSettingsDialog(qint32 options, const QString& spellPath, const QString& hyphenPath,
                        QWidget* parent = nullptr);
    ~SpellSettingsDialog() override;

    qint32 Options() const;
    QString SpellPath() const;
    QString HyphenPath() const;

private:
    qint32 m_otherBits;
    QCheckBox* m_spelling;
    QCheckBox* m_hyphenation;
    QCheckBox* m_digits;
    QCheckBox* m_capitals;
    QLineEdit* m_spellPath;
    QLineEdit* m_hyphenPath;
};
