#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The year report of class level 3 on a portrait A4 page.
class frm_Zgn3_A4 : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn3_A4(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::Zgn3_A4(), parent) {}
};
