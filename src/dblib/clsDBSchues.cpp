/*
 * Reads and writes the pupils in tbSchues and their report rows, which lie in a data table and a
 * text table for each of three report kinds. Small helpers map a kind number to its table and
 * columns; getData, addNewData, updateData, getTexte and writeTexte build their statements from
 * these. The public report methods only fix the kind number and pass exceptions to ReRaiseError.
 * Data rows travel as XML documents, text rows as collections keyed by column name. Table and
 * column names are joined into the SQL from fixed strings, while values are bound.
 */
#include "dblib/clsDBSchues.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

using basDBProcs::TextCollection;

namespace {

const QString Module = QStringLiteral("cDBSchues");

// Turns a sort number into the ORDER BY text. A sort order cannot be a bound parameter, so the
// number picks one of four fixed texts and the caller's input never becomes part of the SQL.
QString orderClause(qint32 sortType)
{
    switch (sortType) {
    case 1:
        return QStringLiteral("Name, Vorname");
    case 2:
        return QStringLiteral("Vorname, Name");
    case 3:
        // Geschl holds 255 for a boy, so the boys come first.
        return QStringLiteral("Geschl DESC, Name ASC, Vorname ASC");
    case 4:
        return QStringLiteral("Konf, Name, Vorname");
    default:
        // An unknown number is refused, not replaced by a default order. The exception arises
        // before any query runs and reaches the caller through ReRaiseError.
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Sortierart %1 der Schülerliste gibt es nicht.").arg(sortType));
    }
}

// Tells dataValue which reader of basDBProcs fetches a column: RecLng, RecBool or RecDbl.
enum class Kind { Lng, Bool, Decimal };

struct DataColumn {
    QString name;
    Kind kind;
};

// Maps a kind number to its data table: 1 and 2 have their own, and every other number means
// tbZgnHjData. The class itself passes 3 for that one. texteTable, dataColumns and texteKeys have
// to split the numbers the same way, or columns and table would not match.
QString dataTable(int dataType)
{
    switch (dataType) {
    case 1:
        return QStringLiteral("tbZgn12Data");
    case 2:
        return QStringLiteral("tbZgn34Data");
    default:
        return QStringLiteral("tbZgnHjData");
    }
}

// The columns of a report kind's data table after SchueID, in the table's order.
QList<DataColumn> dataColumns(int dataType)
{
    // The list gives eight columns for kind 1, twenty-four for kind 2 and twenty-two for the
    // others. Insert and update both use it, so a column added here is written by both and must be
    // in the table and in the documents.
    QList<DataColumn> cols;
    if (dataType == 1) {
        for (const char* n :
             {"NoDe", "NoMa", "TextVerhHeight", "TextVerhHeightA4", "TextLernHeight", "TextLernHeightA4"})
            cols.append({QString::fromLatin1(n), Kind::Lng});
        cols.append({QStringLiteral("IsVersetzt"), Kind::Bool});
    } else {
        // Gives the columns No1 to No20, which kind 2 and the half-year kind have in common.
        for (int p = 1; p <= 20; ++p)
            cols.append({QStringLiteral("No%1").arg(p), Kind::Lng});
        if (dataType == 2) {
            // These two heights are read as numbers with a fraction, whereas the heights of kind 1
            // are whole numbers.
            cols.append({QStringLiteral("TextBeurtHeight"), Kind::Decimal});
            cols.append({QStringLiteral("TextBeurtHeightA4"), Kind::Decimal});
            cols.append({QStringLiteral("IsVersetzt"), Kind::Bool});
        } else {
            cols.append({QStringLiteral("IsGesprErw"), Kind::Bool});
        }
    }
    // Common to all kinds and last in each list.
    cols.append({QStringLiteral("ZgnTexteFontSize"), Kind::Lng});
    return cols;
}

QVariant dataValue(const QDomDocument& rec, const DataColumn& c)
{
    switch (c.kind) {
    case Kind::Lng:
        return basDBProcs::RecLng(rec, c.name);
    case Kind::Bool:
        return basDBProcs::RecBool(rec, c.name);
    case Kind::Decimal:
        return basDBProcs::RecDbl(rec, c.name);
    }
    // Not reached for the three enumerators, which all return above.
    return {};
}

// The counterpart of dataTable for the texts, with the same split: any number other than 1 and 2
// leads to tbZgnHjTexte.
QString texteTable(int dataType)
{
    switch (dataType) {
    case 1:
        return QStringLiteral("tbZgn12Texte");
    case 2:
        return QStringLiteral("tbZgn34Texte");
    default:
        return QStringLiteral("tbZgnHjTexte");
    }
}

// The text columns of a report kind, which are also the keys of its text collection, in order.
QStringList texteKeys(int dataType)
{
    // The order here sets the order of the columns in the statements, of the bound values and of
    // the entries in a collection that is read back.
    switch (dataType) {
    case 1:
        return {QStringLiteral("BeurtVerhalten"), QStringLiteral("BeurtArbeiten"),
                QStringLiteral("BeurtLernen"), QStringLiteral("Hinw"), QStringLiteral("Bem")};
    case 2:
        return {QStringLiteral("Beurt"), QStringLiteral("Bem")};
    default:
        return {QStringLiteral("Bem")};
    }
}

// Builds the list of parameter marks for an INSERT: marks(3) gives "?, ?, ?", and 0 gives an empty
// text. The count must equal the number of bound values.
QString marks(int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m.append(QStringLiteral("?"));
    return m.join(QStringLiteral(", "));
}

// Runs a query and returns all its rows as a document. It catches nothing itself, so the public
// method that called it reports the failure under its own name.
QDomDocument readDoc(const ado::Connection& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(conn, sql, params);
    QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
    rs.Close();
    return doc;
}

} // namespace

QDomDocument clsDBSchues::GetAllInKla(qint32 vlngKlaID, qint32 vlngSortType)
{
    try {
        // An unknown sort number throws in orderClause while the SQL is still being put together,
        // so nothing is read.
        return readDoc(m_conn,
                       QStringLiteral("SELECT * FROM tbSchues WHERE KlaID = ? ORDER BY ") +
                           orderClause(vlngSortType),
                       {vlngKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllInKla"));
    }
}

QDomDocument clsDBSchues::GetAllSchueIDsInKla(qint32 vlngKlaID, qint32 vlngSortType)
{
    try {
        // The columns a pupil is sorted by are part of the result: Geschl is added for sort 3 and
        // Konf for sort 4. Sorts 1 and 2 need only the names. An unknown number keeps this default
        // list and then fails in orderClause.
        QString columns = QStringLiteral("SchueID, Name, Vorname");
        if (vlngSortType == 3)
            columns = QStringLiteral("SchueID, Geschl, Name, Vorname");
        else if (vlngSortType == 4)
            columns = QStringLiteral("SchueID, Konf, Name, Vorname");
        return readDoc(m_conn,
                       QStringLiteral("SELECT ") + columns +
                           QStringLiteral(" FROM tbSchues WHERE KlaID = ? ORDER BY ") +
                           orderClause(vlngSortType),
                       {vlngKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllSchueIDsInKla"));
    }
}

bool clsDBSchues::Update(const QDomDocument& robjSchue)
{
    try {
        // The values follow the SET list, with the SchueID last for the WHERE. KlaID is not among
        // them, so an update leaves the pupil in the class.
        const QVariantList values = {basDBProcs::RecText(robjSchue, QStringLiteral("Name")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("Vorname")),
                                     basDBProcs::RecBool(robjSchue, QStringLiteral("Geschl")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebDatum")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebOrt1")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebOrt2")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("Konf")),
                                     basDBProcs::RecGuid(robjSchue, QStringLiteral("SchueID"))};
        m_conn.Execute(QStringLiteral("UPDATE tbSchues SET Name = ?, Vorname = ?, Geschl = ?, GebDatum = ?, "
                                      "GebOrt1 = ?, GebOrt2 = ?, Konf = ? WHERE SchueID = ?"),
                       values);
        // The number of changed rows is not looked at, so the answer is also true when no pupil
        // has this SchueID. IsStored tells the two cases apart.
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Update"));
    }
}

bool clsDBSchues::AddNew(const QDomDocument& robjSchue)
{
    try {
        // The order follows the column list of the INSERT, in which Konf stands before the birth
        // data; in Update it stands after them. The two lists cannot be swapped.
        const QVariantList values = {basDBProcs::RecGuid(robjSchue, QStringLiteral("SchueID")),
                                     basDBProcs::RecLng(robjSchue, QStringLiteral("KlaID")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("Name")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("Vorname")),
                                     basDBProcs::RecBool(robjSchue, QStringLiteral("Geschl")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("Konf")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebDatum")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebOrt1")),
                                     basDBProcs::RecText(robjSchue, QStringLiteral("GebOrt2"))};
        return m_conn.Execute(
                   QStringLiteral("INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname, Geschl, Konf, "
                                  "GebDatum, GebOrt1, GebOrt2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}

bool clsDBSchues::Delete(const QString& vID)
{
    try {
        // The pupil's rows in the six report tables go with it through the database's relations.
        return m_conn.Execute(QStringLiteral("DELETE FROM tbSchues WHERE SchueID = ?"),
                              {basDBProcs::CheckedGuid(vID)}) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Delete"));
    }
}

// Looks for a pupil's row in the given table. The query yields 1 for a row, so a null scalar means
// none. The table name is joined into the SQL and therefore has to be one of the fixed names, as
// it is for the three callers; the ID is checked and bound.
bool clsDBSchues::holdsRow(const QString& table, const QString& schueID)
{
    return !m_conn
                .ExecuteScalar(QStringLiteral("SELECT 1 FROM ") + table +
                                   QStringLiteral(" WHERE SchueID = ?"),
                               {basDBProcs::CheckedGuid(schueID)})
                .isNull();
}

bool clsDBSchues::IsStored(const QString& vstrSchueID)
{
    try {
        return holdsRow(QStringLiteral("tbSchues"), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsStored"));
    }
}

// The kind number goes through dataTable, so anything other than 1 and 2 asks about the half-year
// table and raises no error.
bool clsDBSchues::IsZgnDataStored(qint32 vlngDataType, const QString& vstrSchueID)
{
    try {
        return holdsRow(dataTable(vlngDataType), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsZgnDataStored"));
    }
}

// Asks about the text row only. Data and texts of a report are stored separately, so one can be
// there without the other.
bool clsDBSchues::IsZgnTexteStored(qint32 vlngDataType, const QString& vstrSchueID)
{
    try {
        return holdsRow(texteTable(vlngDataType), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsZgnTexteStored"));
    }
}

// Copies the pupils of one class into another as new rows and leaves the source rows alone. Only
// tbSchues is written, so the copies start without report rows. An empty source class still gives
// true.
bool clsDBSchues::CopyFromKlaToKla(qint32 vFromKlaID, qint32 vToKlaID)
{
    try {
        // Ordering by rowid inserts the copies in the same sequence as the source rows.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT * FROM tbSchues WHERE KlaID = ? ORDER BY rowid"), {vFromKlaID});
        // All copies are committed together: an exception in the middle of the loop skips Commit,
        // so the target class does not end up with half of the pupils.
        ado::Transaction tx(m_conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Each copy needs an ID of its own, because SchueID is what every other statement
            // finds a pupil by. The target class takes the place of the source KlaID.
            QVariantList values = {CreateGUIDString(), vToKlaID};
            // Texts are copied as texts: a Null from an old file becomes the empty text.
            values.append(rs.Value(QStringLiteral("Name")).toString());
            values.append(rs.Value(QStringLiteral("Vorname")).toString());
            // The stored number is reduced to zero or not zero and written again through DbBool. A
            // Null reads as 0 and so counts as false.
            values.append(Vb::DbBool(rs.Value(QStringLiteral("Geschl")).toLongLong() != 0));
            for (const char* c : {"Konf", "GebDatum", "GebOrt1", "GebOrt2"})
                values.append(rs.Value(QString::fromLatin1(c)).toString());
            m_conn.Execute(
                QStringLiteral("INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname, Geschl, Konf, "
                               "GebDatum, GebOrt1, GebOrt2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
        }
        // Has to come after the last insert and before the success answer; without it the copies
        // would not be kept.
        tx.Commit();
        rs.Close();
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("CopyFromKlaToKla"));
    }
}

// --- report rows ------------------------------------------------------------------------------

QDomDocument clsDBSchues::getData(const QString& table, const QString& schueID)
{
    // Serves all three kinds, as the caller supplies the table name from dataTable. An ID without
    // a row gives a document without records, not an error.
    return readDoc(m_conn, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE SchueID = ?"),
                   {basDBProcs::CheckedGuid(schueID)});
}

// Inserts a data row whose columns are those of dataColumns for the kind, preceded by the SchueID.
// Each column of the list is read from the document.
bool clsDBSchues::addNewData(int dataType, const QDomDocument& rec)
{
    const QList<DataColumn> cols = dataColumns(dataType);
    // Both lists start with the SchueID and then grow together, which keeps names and values
    // aligned.
    QStringList names = {QStringLiteral("SchueID")};
    QVariantList values = {basDBProcs::RecGuid(rec, QStringLiteral("SchueID"))};
    for (const DataColumn& c : cols) {
        names.append(c.name);
        values.append(dataValue(rec, c));
    }
    // The marks are counted from the names, the SchueID included: kind 1 has eight data columns
    // and so gets nine marks.
    return m_conn.Execute(QStringLiteral("INSERT INTO ") + dataTable(dataType) + QStringLiteral(" (") +
                              names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                              marks(int(names.size())) + QLatin1Char(')'),
                          values) > 0;
}

// Sets every data column of the kind from the document. It is no partial update: each column is
// written from what the document yields for it.
bool clsDBSchues::updateData(int dataType, const QDomDocument& rec)
{
    const QList<DataColumn> cols = dataColumns(dataType);
    QStringList sets;
    QVariantList values;
    for (const DataColumn& c : cols) {
        sets.append(c.name + QStringLiteral(" = ?"));
        values.append(dataValue(rec, c));
    }
    // The SchueID only selects the row, and its mark comes after those of the SET list.
    values.append(basDBProcs::RecGuid(rec, QStringLiteral("SchueID")));
    m_conn.Execute(QStringLiteral("UPDATE ") + dataTable(dataType) + QStringLiteral(" SET ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE SchueID = ?"),
                   values);
    // True even when no row matched, since the count is not checked. writeTexte differs here and
    // throws in that case.
    return true;
}

// Reads a pupil's text row into a collection keyed by column name. No row gives nullopt, which
// callers can tell from a row whose texts are all empty.
std::optional<TextCollection> clsDBSchues::getTexte(int dataType, const QString& schueID)
{
    const QStringList keys = texteKeys(dataType);
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
        m_conn,
        QStringLiteral("SELECT ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            texteTable(dataType) + QStringLiteral(" WHERE SchueID = ?"),
        {basDBProcs::CheckedGuid(schueID)});
    if (rs.Eof()) {
        rs.Close();
        return std::nullopt;
    }
    TextCollection texte;
    // The key order of texteKeys is also the order in the collection. A Null column becomes an
    // empty text through toString, so every key is present afterwards, as writeTexte needs.
    for (const QString& key : keys)
        texte.Add(rs.Value(key).toString(), key);
    rs.Close();
    return texte;
}

// Writes all texts of a kind, as a new row or over an existing one, depending on the insert flag.
// The caller has to know which applies; IsZgnTexteStored answers that.
bool clsDBSchues::writeTexte(int dataType, const QString& schueID, const TextCollection& texte, bool insert)
{
    const QStringList keys = texteKeys(dataType);
    // Checked ahead of everything else, so a failing check ends the call before any statement is
    // run.
    const QString id = basDBProcs::CheckedGuid(schueID);
    // Every key is looked up before anything is written: a missing one stores nothing.
    QVariantList values;
    for (const QString& key : keys)
        values.append(texte.Item(key));
    const QString table = texteTable(dataType);
    if (insert) {
        // The INSERT names SchueID first, so the ID goes to the front. It is then counted by the
        // marks too: kind 1 with five texts gets six.
        values.prepend(id);
        m_conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (SchueID, ") +
                           keys.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks(int(values.size())) + QLatin1Char(')'),
                       values);
        return true;
    }
    // In the UPDATE the ID belongs to the WHERE and has to be the last value.
    values.append(id);
    // The separator carries the marks between the keys, and the text after the join supplies the
    // last one. For kind 2 this gives "Beurt = ?, Bem = ? WHERE SchueID = ?"; with the single key
    // of the half-year kind the separator does not appear at all.
    const int n =
        m_conn.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                           keys.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE SchueID = ?"),
                       values);
    // No matching row means the texts were not stored anywhere, so this is raised as an error
    // instead of being answered with true.
    if (n == 0)
        throw KalmoError(
            KalmoError::NoCurrentRecord,
            QStringLiteral("Für diesen Schüler sind keine Zeugnistexte gespeichert, die geändert "
                           "werden könnten."));
    return true;
}

// This and the next five methods work on kind 1, that is on tbZgn12Data and tbZgn12Texte.
QDomDocument clsDBSchues::GetZgn12Data(const QString& vstrSchueID)
{
    try {
        return getData(dataTable(1), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgn12Data"));
    }
}

bool clsDBSchues::AddNewZgn12Data(const QDomDocument& robjZgn12Data)
{
    try {
        // The answer is whether a row was inserted, as Execute counted it.
        return addNewData(1, robjZgn12Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgn12Data"));
    }
}

bool clsDBSchues::UpdateZgn12Data(const QDomDocument& robjZgn12Data)
{
    try {
        return updateData(1, robjZgn12Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgn12Data"));
    }
}

std::optional<TextCollection> clsDBSchues::GetZgn12Texte(const QString& vstrSchueID)
{
    try {
        // A nullopt is passed on unchanged; it means that no row exists and is not a failure.
        return getTexte(1, vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgn12Texte"));
    }
}

bool clsDBSchues::UpdateZgn12Texte(const QString& vstrSchueID, const TextCollection& robjZgn12Texte)
{
    try {
        // The last argument false selects the UPDATE, which throws when the pupil has no text row
        // yet.
        return writeTexte(1, vstrSchueID, robjZgn12Texte, false);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgn12Texte"));
    }
}

bool clsDBSchues::AddNewZgn12Texte(const QString& vstrSchueID, const TextCollection& robjZgn12Texte)
{
    try {
        // The last argument true selects the INSERT, which needs a text under each of the five
        // keys of kind 1.
        return writeTexte(1, vstrSchueID, robjZgn12Texte, true);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgn12Texte"));
    }
}

// The Zgn36 methods use kind 2, whose tables are called tbZgn34Data and tbZgn34Texte; the
// differing numbers refer to the same rows.
QDomDocument clsDBSchues::GetZgn36Data(const QString& vstrSchueID)
{
    try {
        return getData(dataTable(2), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgn36Data"));
    }
}

bool clsDBSchues::UpdateZgn36Data(const QDomDocument& robjZgn36Data)
{
    try {
        // Besides the twenty No columns, this writes the two fractional heights, IsVersetzt and
        // the font size.
        return updateData(2, robjZgn36Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgn36Data"));
    }
}

bool clsDBSchues::AddNewZgn36Data(const QDomDocument& robjZgn36Data)
{
    try {
        return addNewData(2, robjZgn36Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgn36Data"));
    }
}

std::optional<TextCollection> clsDBSchues::GetZgn36Texte(const QString& vstrSchueID)
{
    try {
        return getTexte(2, vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgn36Texte"));
    }
}

bool clsDBSchues::UpdateZgn36Texte(const QString& vstrSchueID, const TextCollection& robjZgn36Texte)
{
    try {
        // The collection must hold both Beurt and Bem, even when only one of them has changed.
        return writeTexte(2, vstrSchueID, robjZgn36Texte, false);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgn36Texte"));
    }
}

bool clsDBSchues::AddNewZgn36Texte(const QString& vstrSchueID, const TextCollection& robjZgn36Texte)
{
    try {
        return writeTexte(2, vstrSchueID, robjZgn36Texte, true);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgn36Texte"));
    }
}

// The half-year methods pass 3, which has no case of its own in the helpers and takes their
// default branch.
QDomDocument clsDBSchues::GetZgnHjData(const QString& vstrSchueID)
{
    try {
        return getData(dataTable(3), vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgnHjData"));
    }
}

std::optional<TextCollection> clsDBSchues::GetZgnHjTexte(const QString& vstrSchueID)
{
    try {
        return getTexte(3, vstrSchueID);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgnHjTexte"));
    }
}

bool clsDBSchues::AddNewZgnHjData(const QDomDocument& robjZgnHj311Data)
{
    try {
        // Among the data columns of this kind is IsGesprErw, while IsVersetzt is missing, so a
        // document made for kind 2 does not fit here.
        return addNewData(3, robjZgnHj311Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgnHjData"));
    }
}

bool clsDBSchues::AddNewZgnHjTexte(const QString& vstrSchueID, const TextCollection& robjZgnHj311Texte)
{
    try {
        // Bem is the only text of this kind, so the INSERT has two marks, one for the SchueID and
        // one for Bem.
        return writeTexte(3, vstrSchueID, robjZgnHj311Texte, true);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNewZgnHjTexte"));
    }
}

bool clsDBSchues::UpdateZgnHjData(const QDomDocument& robjZgnHj311Data)
{
    try {
        // Gives true without regard to whether the pupil has a half-year row; IsZgnDataStored with
        // kind 3 can tell beforehand.
        return updateData(3, robjZgnHj311Data);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgnHjData"));
    }
}

bool clsDBSchues::UpdateZgnHjTexte(const QString& vstrSchueID, const TextCollection& robjZgnHj311Texte)
{
    try {
        // Unlike UpdateZgnHjData, this fails when the row is missing, because writeTexte checks
        // the number of changed rows.
        return writeTexte(3, vstrSchueID, robjZgnHj311Texte, false);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateZgnHjTexte"));
    }
}
