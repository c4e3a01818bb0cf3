#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class ImpAssistCtrl;
class clsKla;
struct ExtSchueItem;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of the import wizards: a white title band with the step's title, the assistant control
// below it, and "Abbrechen", "<  Zurück", "Weiter  >", "Fertig stellen". The assistant is handed in
// by the window (SetImpAssist), so tests can hand in a scripted one. The first show feeds it.
class frmImpWizard : public QDialog {
    Q_OBJECT

public:
    explicit frmImpWizard(QWidget* parent = nullptr);
    ~frmImpWizard() override;

    void Init(std::shared_ptr<clsKla> rDestKla) { m_kla = std::move(rDestKla); }
    // False only after an import has completed.
    bool IsCanceled() const { return m_isCanceled; }

protected:
    // Puts the assistant into the frame (the frame owns it) and follows its events.
    void setAssist(ImpAssistCtrl* ctrl);
    void showEvent(QShowEvent* event) override;
    // The window's module label for failures.
    virtual QString moduleName() const = 0;
    // Feeds the assistant at the first activation.
    virtual void feed() = 0;
    virtual void cmdStart_Click() = 0;
    // Stores the class's pupils and report data as one unit. On a failure (reported) the class is
    // as before: the pupils added are removed, with resetData every pupil's report data are read
    // again on next use, and the pupil at curPos is current again.
    bool storeOrUndo(const QStringList& addedIDs, qint32 curPos, bool resetData);
    // Adds a pupil per item, with the item's fields as they are, and stores the class as one unit:
    // all of them or none. A failure is reported and leaves the class as it was.
    bool addSchues(const QList<ExtSchueItem>& items);
    // The hourglass while a step runs.
    bool m_waitOnSteps = true;

    std::shared_ptr<clsKla> m_kla;
    bool m_isCanceled = true;
    ImpAssistCtrl* m_assist = nullptr;
    QLabel* lblStepTitle;
    QPushButton* cmdCancel;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdStart;

private:
    void stepChanged(bool prev, bool next, bool start);
    // Removes the pupils added, with resetData drops every pupil's unstored report data, and makes
    // the pupil at curPos current again.
    void undoAdded(const QStringList& addedIDs, qint32 curPos, bool resetData);

    bool m_activated = false;
    QVBoxLayout* m_assistPlace;
};
