#pragma once

#include "model/clsZgnTexteRecord.h"

// Report texts of the half-year information of class levels 3-4: the remarks.
class clsZgnHj311Texte : public clsZgnTexteRecord {
public:
    clsZgnHj311Texte();

    QString Bem() const { return Text(0); }
    void setBem(const QString& v) { SetText(0, v); }

protected:
    QString Module() const override { return QStringLiteral("cZgnHj311Texte"); }
};
