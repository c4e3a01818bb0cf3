/*
 * Reads and writes the rows of tbKlas through the connection given to Init. The Columns table
 * drives both AddNew and Update: each walks it, converts the document's values with valueOf and
 * builds its statement text in step with the list of bound values. Lookups return either an ID or
 * an XML document made from the recordset. Exceptions end in ReRaiseError with the method's name.
 */
#include "dblib/clsDBKlas.h"

#include "dblib/basDBProcs.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Vb.h"

#include <QStringList>
#include <QVariantList>

namespace {

const QString Module = QStringLiteral("cDBKlas");

// How a column's value is taken from a write document.
enum class Kind {
    Text,   // the text unchanged
    Lng,    // a whole number (a text that is no number is a failure)
    Bool,   // a truth value, stored as 255 or 0
    Size,   // a font size on insert: the leading number of the text, read with a point
    Decimal // a number with a fraction (a text that is no number is a failure)
};

// One written column with its conversion for insert and for update. The two kinds differ for the
// font sizes only: Size on insert takes the leading number of a text, Decimal on update fails on a
// text that is no number.
struct Column {
    // UTF-8 text, since several column names hold umlauts; it has to be decoded as UTF-8 before
    // use.
    const char* name;
    Kind insertKind;
    Kind updateKind;
    bool changeable; // false: fixed at the insert
};

// The columns of tbKlas that the program writes, in the table's order.
const Column Columns[] = {
    {"Klassenbezeichnung", Kind::Text, Kind::Text, true},
    {"KlaSt", Kind::Lng, Kind::Lng, false},
    {"Schuljahr", Kind::Lng, Kind::Lng, true},
    {"Halbjahr", Kind::Lng, Kind::Lng, false},
    {"ZgnTitle1", Kind::Text, Kind::Text, true},
    {"ZgnTitle2", Kind::Text, Kind::Text, true},
    {"ZgnTitleNv1", Kind::Text, Kind::Text, true},
    {"ZgnTitleNv2", Kind::Text, Kind::Text, true},
    {"ZgnTexteFont", Kind::Text, Kind::Text, true},
    {"Klassenkennung_Schriftgröße", Kind::Size, Kind::Decimal, true},
    {"Klassenkennung_Fettschrift", Kind::Bool, Kind::Bool, true},
    {"Fächernoten_Schriftgröße", Kind::Size, Kind::Decimal, true},
    {"Fächernoten_Fettschrift", Kind::Bool, Kind::Bool, true},
    {"Fächernoten_Align", Kind::Lng, Kind::Lng, true},
    {"Namen_Schriftgröße", Kind::Size, Kind::Decimal, true},
    {"Namen_Fettschrift", Kind::Bool, Kind::Bool, true},
    {"Notenbezeichnungsart", Kind::Lng, Kind::Lng, true},
    {"Datum", Kind::Text, Kind::Text, true},
    {"Klassenlehrer", Kind::Text, Kind::Text, true},
    {"Klassenlehrer_Geschlecht", Kind::Lng, Kind::Lng, true},
    {"FormularLabels_Fontsize", Kind::Size, Kind::Decimal, true},
    {"PapierFormat", Kind::Lng, Kind::Lng, true},
    {"Lochung_Typ", Kind::Lng, Kind::Lng, true},
    {"Rand_Aussen", Kind::Lng, Kind::Lng, true},
    {"FasDist", Kind::Lng, Kind::Lng, true},
    {"SNameFontSize", Kind::Size, Kind::Decimal, true},
    {"SNameFontBold", Kind::Bool, Kind::Bool, true},
    {"ZgnTitleFontSize", Kind::Size, Kind::Decimal, true},
    {"ZgnTitleFontBold", Kind::Bool, Kind::Bool, true},
    {"ULKlaDaten", Kind::Bool, Kind::Bool, true},
    {"ULSchueDaten", Kind::Bool, Kind::Bool, true},
    {"ULNoDaten", Kind::Bool, Kind::Bool, true},
    {"ULDate", Kind::Bool, Kind::Bool, true},
    {"IsFaCombExistInKlaFas", Kind::Bool, Kind::Bool, true},
};

// Takes one column out of the document in the form its kind asks for. The caller passes insertKind
// or updateKind, so the same column can be read leniently in AddNew and strictly in Update.
QVariant valueOf(const QDomDocument& rec, const QString& column, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return basDBProcs::RecText(rec, column);
    case Kind::Lng:
        return basDBProcs::RecLng(rec, column);
    case Kind::Bool:
        return basDBProcs::RecBool(rec, column);
    case Kind::Size:
        // A text such as "9.5 pt" gives 9.5 here, where the Decimal kind would fail on it.
        return Vb::Val(basDBProcs::RecText(rec, column));
    case Kind::Decimal:
        return basDBProcs::RecDbl(rec, column);
    }
    // Each enumerator returns above; this is reached only by a value outside the enumeration. A
    // new kind needs its own case, or its columns would be bound as an invalid QVariant.
    return {};
}

// Makes the name a quoted SQL identifier. Quotes inside the name are not doubled, so it suits the
// fixed names of Columns, which contain none.
QString quotedName(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

} // namespace

QDomDocument clsDBKlas::GetKlaByID(qint32 vKlaID)
{
    try {
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT * FROM tbKlas WHERE Klassen_ID = ?"), {vKlaID});
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlaByID"));
    }
}

qint32 clsDBKlas::GetKlaIdByCrits(const QString& vKlaBez, qint32 vKlaSt, qint32 vSJahr, qint32 vHJahr)
{
    try {
        // Klassenbezeichnung carries the German collation, so "3A" finds "3a" as it always did.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn,
            QStringLiteral("SELECT Klassen_ID FROM tbKlas WHERE Klassenbezeichnung = ? AND KlaSt = ? "
                           "AND Schuljahr = ? AND Halbjahr = ? ORDER BY Klassen_ID"),
            {vKlaBez, vKlaSt, vSJahr, vHJahr});
        // Only the first row is read. As the rows are ordered by Klassen_ID, the lowest ID wins
        // when several classes match.
        const qint32 id = rs.Eof() ? -1 : rs.Fields(0).Value().toInt();
        rs.Close();
        return id;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlaIdByCrits"));
    }
}

// Builds the INSERT from all 34 entries of Columns, changeable or not, so this is the only place
// where KlaSt and Halbjahr are written.
qint32 clsDBKlas::AddNew(const QDomDocument& robjKla)
{
    try {
        QStringList names;
        QStringList marks;
        QVariantList values;
        // Names, marks and values grow by one entry per column, so the n-th mark always belongs to
        // the n-th name and value.
        for (const Column& c : Columns) {
            const QString name = QString::fromUtf8(c.name);
            values.append(valueOf(robjKla, name, c.insertKind));
            names.append(quotedName(name));
            marks.append(QStringLiteral("?"));
        }
        m_conn.Execute(QStringLiteral("INSERT INTO tbKlas (") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       values);
        // This is the ID of the connection's latest insert, so no other insert may run on the
        // connection between the statement above and this call.
        return qint32(m_conn.LastInsertId());
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}

bool clsDBKlas::DeleteKla(qint32 vlngKlaID)
{
    try {
        // The pupils (and with them their report rows), subject positions and grade averages of the
        // class follow through the database's relations, so no orphans stay behind.
        m_conn.Execute(QStringLiteral("DELETE FROM tbKlas WHERE Klassen_ID = ?"), {vlngKlaID});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteKla"));
    }
}

// Builds the UPDATE from the same Columns table. With KlaSt and Halbjahr left out, 32 columns are
// set, and the Klassen_ID makes 33 bound values.
bool clsDBKlas::Update(const QDomDocument& robjKla)
{
    try {
        QStringList sets;
        QVariantList values;
        for (const Column& c : Columns) {
            // The value of a fixed column is not even read, so a document may carry a different
            // class level or half-year without effect.
            if (!c.changeable)
                continue;
            const QString name = QString::fromUtf8(c.name);
            values.append(valueOf(robjKla, name, c.updateKind));
            sets.append(quotedName(name) + QStringLiteral(" = ?"));
        }
        // Appended after the loop because the mark of the WHERE follows those of the SET list.
        values.append(basDBProcs::RecLng(robjKla, QStringLiteral("Klassen_ID")));
        m_conn.Execute(QStringLiteral("UPDATE tbKlas SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE Klassen_ID = ?"),
                       values);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Update"));
    }
}

QDomDocument clsDBKlas::GetAllKlaBezsByFach(qint32 vlngKlaSt, qint32 vlngFachID)
{
    try {
        // Klassen_ID stands in both tables and is therefore qualified. Without DISTINCT, a class
        // holding the subject at two positions appears twice.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn,
            QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas INNER JOIN tbKlaFas "
                           "ON tbKlas.Klassen_ID = tbKlaFas.Klassen_ID "
                           "WHERE tbKlas.KlaSt = ? AND tbKlaFas.FaID = ? ORDER BY Klassenbezeichnung"),
            {vlngKlaSt, vlngFachID});
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllKlaBezsByFach"));
    }
}
