#pragma once

#include "reportforms/level34/Zgn34Sheet.h"

// The year report of class level 3 on the landscape sheet of two A5 halves.
class frm_Zgn3 : public Zgn34Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn3(QWidget* parent = nullptr) : Zgn34Sheet(Zgn34Profile::Zgn3(), parent) {}
};
