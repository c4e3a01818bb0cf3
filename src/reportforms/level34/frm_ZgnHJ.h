#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The half-year information of class levels 3 and 4 on the landscape sheet.
class frm_ZgnHJ : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_ZgnHJ(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::ZgnHJ(), parent) {}
};
