#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLayout;
class QPushButton;
class QVBoxLayout;
class clsKla;
class clsKlaDef;

// The frame of the dialogs that change values of the open class for all its reports: their panel,
// the note for whom the values hold, "&Standard wiederherstellen", "&Ok" and "Abbrechen". Init loads
// the panel from the class; a load that fails is reported and leaves OK disabled, so values not
// loaded whole are never stored. The restore button asks, then shows the values of the class
// standard of the class's level and half-year (stored only by OK). OK stores the chosen values with
// the class; a store that fails keeps the dialog open with what was chosen and the class as it was.
// At the end of the program what she changed is stored as OK stores it, or, where that fails, given
// back with the labels she sees.
class KlaSettingsDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~KlaSettingsDialog() override;

    // The open class; loads the panel from it.
    void Init(clsKla* robjKla);
    // True until OK has stored the values.
    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    // What tells one dialog of the kind from another. The module and the steps name its error
    // reports: the load, the store and, after the restore button's name, its click.
    struct Texts {
        QString module;
        QString title;
        QString restoreButton;
        QString restoreQuestion;
        QString loadStep;
        QString storeStep;
    };

    KlaSettingsDialog(const Texts& texts, QWidget* parent);

    // Lays the dialog out round the panel (above the note and the buttons); `last` is the panel's
    // last control in the tab order. The constructor of the dialog calls it once. The restore button
    // stands left of "&Ok" and follows `last`, unless the panel holds it (see restoreButton).
    void setPanel(QWidget* panel, QWidget* last);
    void setPanel(QLayout* panel, QWidget* last);
    // "&Standard wiederherstellen", made at the first call. A dialog that places it in its panel
    // asks for it before setPanel and puts it into the panel's tab order itself.
    QPushButton* restoreButton();
    clsKla* Kla() const { return m_kla; }
    // The fields of the panel as she sees them; the dialog adds them in its constructor, and Init takes
    // what they show once loaded.
    forms::ShownFields& Shown() { return m_shown; }

    // Shows the class's values and keeps them for restore().
    virtual void load(const clsKla& kla) = 0;
    // Sets the chosen values on the class.
    virtual void apply(clsKla& kla) = 0;
    // Sets the values kept by load() again.
    virtual void restore(clsKla& kla) const = 0;
    // Shows the class standard's values.
    virtual void showStandard(const clsKlaDef& def) = 0;

private:
    void layOut(const std::function<void(QVBoxLayout*)>& addPanel, QWidget* last);
    bool store();
    void cmdOk_Click();
    void cmdRestore_Click();

    Texts m_texts;
    clsKla* m_kla = nullptr;
    bool m_isCanceled = true;
    forms::ShownFields m_shown;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
