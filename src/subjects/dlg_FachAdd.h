#pragma once

#include "subjects/FachDialog.h"

class QCheckBox;

// "Fach neu": adds a subject to the catalogue for one or both class levels (3 and 4), refusing a
// level that already has such a subject, and answers the new ID for the caller's level.
class dlg_FachAdd : public FachDialog {
    Q_OBJECT

public:
    explicit dlg_FachAdd(QWidget* parent = nullptr);
    ~dlg_FachAdd() override;

    // The caller's class level, ticked in advance (another level: nothing ticked).
    void Init(qint16 vKlaSt);
    // The new subject's ID in the caller's level; 0 when that level was not chosen.
    qint32 FachID() const { return m_fachID; }

protected:
    void fActivate() override;
    bool canStore() const override;
    bool IsFachBezOk() override;
    void store() override;
    void addOwnFields(forms::ShownFields& fields) const override;

private:
    qint16 m_klaSt = 0;
    qint32 m_fachID = 0;
    QCheckBox* m_chk3 = nullptr;
    QCheckBox* m_chk4 = nullptr;
};
