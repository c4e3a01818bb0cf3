/*
 * Stores and reads class data with plain SQL, for tests that need a class row without building it
 * through the program's own objects. StoreKla copies the standards row for a level and half-year
 * from tbDefKlas into tbKlas, with the caller's values in place of some columns, and DefText reads
 * one value of such a standards row.
 */
#pragma once

#include "support/DbFixture.h"

#include <QString>

// A stored class as the program stores one: every column filled, titles, fonts and layout from the
// class standards of its level and half-year.
inline int StoreKla(DbFixture& f, const QString& bez, int klaSt, int sjahr, int hj,
                    const QString& lehrer = QStringLiteral("Frau Gül"), int lehrerGeschl = 2,
                    bool faComb = false, const QString& datum = QStringLiteral("01.02.2011"))
{
    // The values fill the question marks in order: six in the SELECT list, then klaSt and hj in
    // the WHERE clause. faComb is stored as 255 or 0, not as 1.
    f.Conn().Execute(
        QStringLiteral(
            "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr, ZgnTitle1, ZgnTitle2, "
            "ZgnTitleNv1, ZgnTitleNv2, ZgnTexteFont, \"Klassenkennung_Schriftgröße\", "
            "Klassenkennung_Fettschrift, "
            "\"Fächernoten_Schriftgröße\", \"Fächernoten_Fettschrift\", \"Fächernoten_Align\", "
            "\"Namen_Schriftgröße\", Namen_Fettschrift, Notenbezeichnungsart, Datum, Klassenlehrer, "
            "Klassenlehrer_Geschlecht, FormularLabels_Fontsize, PapierFormat, Lochung_Typ, Rand_Aussen, "
            "FasDist, "
            "SNameFontSize, SNameFontBold, ZgnTitleFontSize, ZgnTitleFontBold, ULKlaDaten, ULSchueDaten, "
            "ULNoDaten, ULDate, IsFaCombExistInKlaFas) "
            "SELECT ?, KlaSt, ?, Halbjahr, ZgnTitle1, ZgnTitle2, ZgnTitleNv1, ZgnTitleNv2, ZgnTexteFont, "
            "\"Klassenkennung_Schriftgröße\", Klassenkennung_Fettschrift, \"Fächernoten_Schriftgröße\", "
            "\"Fächernoten_Fettschrift\", \"Fächernoten_Align\", \"Namen_Schriftgröße\", Namen_Fettschrift, "
            "Notenbezeichnungsart, ?, ?, ?, FormularLabels_Fontsize, PapierFormat, Lochung_Typ, Rand_Aussen, "
            "FasDist, SNameFontSize, SNameFontBold, ZgnTitleFontSize, ZgnTitleFontBold, ULKlaDaten, "
            "ULSchueDaten, ULNoDaten, ULDate, ? FROM tbDefKlas WHERE KlaSt = ? AND Halbjahr = ?"),
        {bez, sjahr, datum, lehrer, lehrerGeschl, faComb ? 255 : 0, klaSt, hj});
    // The id belongs to the new class only if tbDefKlas has a row for klaSt and hj; without one
    // the INSERT adds nothing.
    return int(f.Conn().LastInsertId());
}

// One column of one class-standards row, as text.
inline QString DefText(DbFixture& f, int klaSt, int hj, const QString& column)
{
    // A column name cannot be bound like a value, so it is put into the statement itself, in
    // quotes because of names such as Schriftgröße.
    return f.Conn()
        .ExecuteScalar(
            QStringLiteral("SELECT \"%1\" FROM tbDefKlas WHERE KlaSt = ? AND Halbjahr = ?").arg(column),
            {klaSt, hj})
        .toString();
}
