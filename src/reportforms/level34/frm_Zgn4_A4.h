#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The leaving report of class level 4 on a portrait A4 page, with the birth data.
class frm_Zgn4_A4 : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn4_A4(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::Zgn4_A4(), parent) {}
};
