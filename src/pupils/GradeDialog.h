#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <QString>
#include <memory>

class clsKla;
class clsSchue;
class QPushButton;

// What the two grade windows share: they change the pupils' report data of the open class in
// place; "&Ok" stores the report data of the whole class as one unit, "Abbrechen" and every other
// way of closing ask first and drop every pupil's unsaved report data, "?" shows the grades' help.
// At the end of the program they store as "&Ok" does; where that is refused, what she typed goes into
// the file of what she typed, each grade by its pupil and subject.
class GradeDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~GradeDialog() override;

    bool IsCanceled() const { return m_isCanceled; }

    // Every way of closing passes here: a close without OK asks first.
    void done(int r) override;
    // Stores as "&Ok" does; where that is refused, returns the grades of every pupil with changes and
    // drops them here, so that the close asks nothing.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    // The name is the object name and the module label of the failure reports.
    GradeDialog(const QString& name, const QString& title, QWidget* parent);

    // Makes cmdOk, cmdCancel and cmdHelp as children of parent; called where the window's own
    // controls before them are made, so the grade grid stays first in the tab order.
    void createButtons(QWidget* parent);

    void showEvent(QShowEvent* event) override;
    // Fills the window when it is first shown after Init.
    virtual void Form_Activate() = 0;
    // Whether a close without OK may drop anything and so must ask.
    virtual bool MayHoldChanges() const { return true; }
    // The user chose to stay after that question.
    virtual void DiscardRefused() {}

    // A pupil's name as the class sorts its pupils: first name first when it sorts by first names.
    QString SchueName(const clsSchue& s) const;

    std::shared_ptr<clsKla> m_kla;
    bool m_isCanceled = true;
    bool m_activated = false;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void cmdOk_Click();
    // Every pupil's report data as stored again: what she typed here is gone.
    void dropChanges();

    QString m_module;
    // What she typed here went into the file of what she typed and was dropped: nothing is left to ask.
    bool m_nothingUnstored = false;
};
