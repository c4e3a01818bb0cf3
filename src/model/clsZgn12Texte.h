/*
 * Gives named access to texts that the base clsZgnTexteRecord keeps by position. The positions
 * count from 0 and must follow the order of names in the constructor: BeurtLernen is Text(2)
 * because its name stands third. A name inserted in the middle would shift those after it.
 */
#pragma once

#include "model/clsZgnTexteRecord.h"

// Report texts of class levels 1-2: behaviour, working, learning, notes and remarks.
class clsZgn12Texte : public clsZgnTexteRecord {
public:
    clsZgn12Texte();

    QString BeurtVerhalten() const { return Text(0); }
    void setBeurtVerhalten(const QString& v) { SetText(0, v); }
    QString BeurtArbeiten() const { return Text(1); }
    void setBeurtArbeiten(const QString& v) { SetText(1, v); }
    QString BeurtLernen() const { return Text(2); }
    void setBeurtLernen(const QString& v) { SetText(2, v); }
    QString Hinw() const { return Text(3); }
    void setHinw(const QString& v) { SetText(3, v); }
    QString Bem() const { return Text(4); }
    void setBem(const QString& v) { SetText(4, v); }

protected:
    QString Module() const override { return QStringLiteral("cZgn12Texte"); }
};
