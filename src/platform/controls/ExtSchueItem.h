#pragma once

#include <QString>

// One pupil read from a file for the pupil import: the values as they stand in the file (not
// trimmed, not cut), the sex code 0 none, 1 male, 2 female.
struct ExtSchueItem {
    QString Name;
    QString Vorname;
    quint8 Geschl = 0;
    QString Konf;
    QString GebDatum;
    QString GebOrt1;
    QString GebOrt2;
};
