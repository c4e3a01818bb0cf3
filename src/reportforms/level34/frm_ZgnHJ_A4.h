#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The half-year information of class levels 3 and 4 on a portrait A4 page.
class frm_ZgnHJ_A4 : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_ZgnHJ_A4(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::ZgnHJ_A4(), parent) {}
};
