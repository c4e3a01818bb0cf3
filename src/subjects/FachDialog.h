#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace ado {
class Recordset;
}
class FachBezPanel;
class QPushButton;
class QVBoxLayout;

// What the new-subject and the subject-edit dialog share: the type and name fields, "&Ok" (enabled
// while a name is typed and the dialog has what it needs) and "Abbrechen". OK checks the name,
// back in the name field when it is refused, and stores; a failure is reported and the dialog stays.
// At the end of the program what she typed is stored as OK stores it, where OK could.
class FachDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~FachDialog() override;

    bool IsCanceled() const { return m_isCanceled; }

    // What she changed is stored as OK stores it; where OK is off or refuses (a name the level has,
    // a change she would have to confirm) or the store failed, it is answered.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    // The name is the object name and the module label of the failure reports.
    FachDialog(const QString& name, const QString& title, QWidget* parent);

    // Adds the button row below whatever the dialog put under the fields; called once, last in the
    // dialog's constructor, so the buttons follow its own controls in the tab order.
    void addButtons();
    void showEvent(QShowEvent* event) override;
    void updateOk();
    // Name, additional name and type as the catalogue row holds them.
    void putFields(ado::Recordset& rs) const;

    // The fields' first contents, when the dialog is first shown.
    virtual void fActivate() = 0;
    // Besides a name, what OK needs (new subject: a class level).
    virtual bool canStore() const { return true; }
    // Whether the name may be stored; says why not.
    virtual bool IsFachBezOk() = 0;
    // Writes the subject; throws when that failed, leaving the catalogue as it was.
    virtual void store() = 0;
    // Adds the dialog's own fields below the names to those she sees.
    virtual void addOwnFields(forms::ShownFields& /*fields*/) const {}
    // Which subject the fields are of, for what the end keeps.
    virtual QStringList whose() const { return {}; }

    FachBezPanel* m_panel = nullptr;
    QVBoxLayout* m_layout = nullptr;

private:
    void cmdOk_Click();
    // Checks and stores as OK does; false where refused (told) or failed (reported).
    bool storeAsOk();

    QString m_module;
    bool m_isCanceled = true;
    bool m_activated = false;
    QPushButton* m_cmdOk = nullptr;
    // The fields as first shown.
    forms::ShownFields m_shown;
};
