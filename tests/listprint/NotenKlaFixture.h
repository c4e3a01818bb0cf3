#pragma once

#include "pupils/PupilsFixture.h"

// A class of level 3 (year report) for the grade overview: subjects at positions 2-5 and 7-9
// (none at 6), the averages "A" (position 2 × 1, position 3 × 2) and "B" (the best of positions
// 3, 4 and 5), and the pupil "Ober, Anna" with 200, 300, 250, 275 at positions 2-5 and the mark 40
// at 7. Further pupils ("Adler", "Zander", ...) have no stored report row.
struct NotenKlaFixture : PupilsFixture {
    QString anna;

    explicit NotenKlaFixture(const QStringList& others = {QStringLiteral("Zander"), QStringLiteral("Adler")},
                             int klaSt = 3, int hj = 2)
        : PupilsFixture(klaSt, {}, hj)
    {
        const char* const subjects[] = {"Deutsch", "Mathematik", "Sport", "Heimat#und Sachunterricht",
                                        nullptr,   "Musik",      "Kunst", "Englisch"};
        for (int pos = 2; pos <= 9; ++pos)
            if (subjects[pos - 2])
                AddFa(klaSt, pos, QString::fromUtf8(subjects[pos - 2]));
        const QString a = app.Db().AddKlaGesNo(kla, QStringLiteral("A"));
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbKlaGesNos SET FaPosList = '2:3', FaGewList = '1:2' WHERE GesNoID = ?"),
            {a});
        const QString b = app.Db().AddKlaGesNo(kla, QStringLiteral("B"));
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbKlaGesNos SET FaPosList = '', FaGewList = '', "
                           "BestOfFaPosList1 = '3:4:5', BestOfGew1 = 1 WHERE GesNoID = ?"),
            {b});
        anna = app.Db().AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false,
                                 QStringLiteral("rk"));
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbSchues SET GebDatum = '03.04.2003' WHERE SchueID = ?"), {anna});
        app.Db().Conn().Execute(
            QString::fromLatin1(
                hj == 1 ? "INSERT INTO tbZgnHjData (SchueID, No2, No3, No4, No5, No7) "
                          "VALUES (?, 200, 300, 250, 275, 40)"
                        : "INSERT INTO tbZgn34Data (SchueID, No2, No3, No4, No5, No7, IsVersetzt) "
                          "VALUES (?, 200, 300, 250, 275, 40, 255)"),
            {anna});
        for (const QString& n : others)
            ids.append(app.Db().AddSchue(kla, n, QStringLiteral("V") + n, true));
    }
};
