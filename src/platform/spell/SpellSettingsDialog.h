#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QLineEdit;

// The spell checker's settings: its options and the paths of its two dictionaries (empty: the
// installed German ones), kept in its settings file. OK stores them through the store given, and so
// does the end of the program with what she changed.
class SpellSettingsDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    SpellSettingsDialog(qint32 options, const QString& spellPath, const QString& hyphenPath,
                        QWidget* parent = nullptr);
    ~SpellSettingsDialog() override;

    qint32 Options() const;
    QString SpellPath() const;
    QString HyphenPath() const;

    // Stores what the dialog shows; true where it was kept beyond the run.
    using Store = std::function<bool(const SpellSettingsDialog&)>;
    void SetStore(Store store) { m_store = std::move(store); }

    // OK: stored, then closed.
    void accept() override;
    // What she changed is stored as OK stores it; where the store did not keep it, it is answered.
    QList<forms::TypedPart> StoreAtEnd() override;

private:
    Store m_store;
    forms::ShownFields m_shown;
    qint32 m_otherBits;
    QCheckBox* m_spelling;
    QCheckBox* m_hyphenation;
    QCheckBox* m_digits;
    QCheckBox* m_capitals;
    QLineEdit* m_spellPath;
    QLineEdit* m_hyphenPath;
};
