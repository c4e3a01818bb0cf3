#pragma once

#include "classes/KlaPickDialog.h"

// "Klasse fortschreiben in 2. Halbjahr": creates the second half-year of a first-half-year class
// with its pupils, subject positions and grade averages, or offers to open it when it is stored
// already. Confirmed, KlaID is the second half-year, held in the facade's open classes; the first
// half-year is never left held.
class frmKlaForts : public KlaPickDialog {
    Q_OBJECT

public:
    explicit frmKlaForts(QWidget* parent = nullptr);

protected:
    bool Choose(qint32 vKlaID) override;
};
