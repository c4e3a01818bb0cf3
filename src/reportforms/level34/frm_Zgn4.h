#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The leaving report of class level 4 on the landscape sheet, with the birth data.
class frm_Zgn4 : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn4(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::Zgn4(), parent) {}
};
