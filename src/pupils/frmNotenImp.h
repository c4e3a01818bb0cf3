#pragma once

#include "platform/controls/ZgnImpNosCtrl.h"
#include "pupils/frmImpWizard.h"

// "Notenübernahme-Assistent": takes pupils and their report grades from the grade book into the open
// class. The grades are tested first (missing for the half-year, not whole where only whole grades
// count, already there); the new pupils and every grade are then stored as one unit.
class frmNotenImp : public frmImpWizard {
    Q_OBJECT

public:
    explicit frmNotenImp(QWidget* parent = nullptr);
    ~frmNotenImp() override;

    // The grade-book assistant; without one the window can only be cancelled.
    void SetImpAssist(ZgnImpNosCtrl* ctrl);

protected:
    QString moduleName() const override { return QStringLiteral("frmNotenImp"); }
    void feed() override;
    void cmdStart_Click() override;

private:
    using Faecher = QList<std::shared_ptr<NosImpFach>>;
    using Schues = QList<std::shared_ptr<NosImpSchue>>;

    // Adds the pupils new to the class (in memory) and writes their IDs into the items.
    bool SyncSchues(const Schues& schues, QStringList* added);
    // Writes the grades into the pupils' report data (in memory).
    bool ImportNos(const Faecher& faecher, const Schues& schues, bool overwrite);
    // 1 existing grades, 0 none, -1 the test failed.
    int IsExistNosInKla(const Faecher& faecher, const Schues& schues);
    bool IsImpNosInteger(const Faecher& faecher, const Schues& schues);

    ZgnImpNosCtrl* m_ctrl = nullptr;
};
