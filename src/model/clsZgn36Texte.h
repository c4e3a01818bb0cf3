#pragma once

#include "model/clsZgnTexteRecord.h"

// Report texts of the year report of class levels 3-4: general assessment and remarks.
class clsZgn36Texte : public clsZgnTexteRecord {
public:
    clsZgn36Texte();

    QString Beurt() const { return Text(0); }
    void setBeurt(const QString& v) { SetText(0, v); }
    QString Bem() const { return Text(1); }
    void setBem(const QString& v) { SetText(1, v); }

protected:
    QString Module() const override { return QStringLiteral("cZgn36Texte"); }
};
