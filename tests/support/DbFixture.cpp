/*
 * Builds a throwaway report-card database for tests and reads it back. The constructor creates the
 * file and opens a connection on it; the Add methods insert through that connection, and the keys
 * they return feed later calls, so a class comes first, then its pupils, then their reports.
 * ZgnDataPtr connects the library to the same file, so rows arranged here and calls through the
 * model meet in the database. The static NoHotJournal and Content take a file path and need no
 * fixture.
 */
#include "support/DbFixture.h"

#include "dblib/basDBSchema.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Guid.h"

#include <QFile>

// m_dir is declared before m_dbFile in the class, so the temporary folder exists when the path is
// formed; keep that order.
DbFixture::DbFixture() : m_dbFile(m_dir.filePath(QStringLiteral("Kalmo7.qmd")))
{
    basDBSchema::CreateZgnDB(m_dbFile);
    m_conn.Open(m_dbFile);
    // Tests arrange the subjects they need, numbered from 1; the catalogue and default positions a
    // first start delivers are checked where a first start is tested.
    m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas"));
    m_conn.Execute(QStringLiteral("DELETE FROM tbFas"));
    // SQLite keeps the last AUTOINCREMENT number in sqlite_sequence even when the table is
    // emptied. Without this line the next AddFa would count on after the deleted subjects instead
    // of returning 1.
    m_conn.Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'tbFas'"));
}

std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> DbFixture::ZgnDataPtr()
{
    // Built and connected at the first call; later calls return the same shared object.
    if (!m_zgn) {
        m_zgn = std::make_shared<OVXKalmoDBDll72::clsDBZgnData>();
        m_zgn->Init(QString(), QStringLiteral("vdyin"), QString());
        m_zgn->ConnectDB(m_dbFile, QString());
    }
    return m_zgn;
}

int DbFixture::AddKla(const QString& bez, int klaSt, int sjahr, int hj)
{
    m_conn.Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr, ZgnTexteFont, "
                       "Notenbezeichnungsart, PapierFormat, Datum, Klassenlehrer) "
                       "VALUES (?, ?, ?, ?, 'Arial', 1, 0, '', '')"),
        {bez, klaSt, sjahr, hj});
    return int(m_conn.LastInsertId());
}

QString DbFixture::AddSchue(int klaId, const QString& name, const QString& vorname, bool male,
                            const QString& konf)
{
    // The key is made here, not by the database, so there is no LastInsertId to read as in AddKla.
    const QString id = CreateGUIDString();
    m_conn.Execute(
        QStringLiteral("INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname, Geschl, Konf, GebDatum, "
                       "GebOrt1, GebOrt2) VALUES (?, ?, ?, ?, ?, ?, '', '', '')"),
        {id, klaId, name, vorname, male, konf});
    return id;
}

int DbFixture::AddFa(int klaSt, const QString& bez, const QVariant& bez2, bool isLong)
{
    m_conn.Execute(QStringLiteral("INSERT INTO tbFas (KlaSt, FaBez, FaBez2, IsLong) VALUES (?, ?, ?, ?)"),
                   {klaSt, bez, bez2, isLong});
    return int(m_conn.LastInsertId());
}

void DbFixture::AddKlaFa(int klaId, int pos, int faId)
{
    m_conn.Execute(QStringLiteral("INSERT INTO tbKlaFas (Klassen_ID, Fach_Pos, FaID) VALUES (?, ?, ?)"),
                   {klaId, pos, faId});
}

// FaPosList is fixed to '2:3' and FaGewList to '1:1', so a test that wants both positions filled
// calls AddKlaFa with 2 and 3.
QString DbFixture::AddKlaGesNo(int klaId, const QString& bez)
{
    const QString id = CreateGUIDString();
    m_conn.Execute(
        QStringLiteral("INSERT INTO tbKlaGesNos (GesNoID, KlaID, Bez, Beschr, FaPosList, FaGewList, "
                       "BestOfFaPosList1, BestOfGew1, BestOfFaPosList2, BestOfGew2) "
                       "VALUES (?, ?, ?, '', '2:3', '1:1', '', 0, '', 0)"),
        {id, klaId, bez});
    return id;
}

// The text goes to the text table alone; the numbers in the data table are fixed. A dataType other
// than 1 or 2 takes the default branch, so 3 fills tbZgnHjData and tbZgnHjTexte.
void DbFixture::AddZgn(const QString& schueId, int dataType, const QString& text)
{
    switch (dataType) {
    case 1:
        m_conn.Execute(
            QStringLiteral("INSERT INTO tbZgn12Data (SchueID, NoDe, NoMa, TextVerhHeight, TextVerhHeightA4, "
                           "TextLernHeight, TextLernHeightA4, IsVersetzt, ZgnTexteFontSize) "
                           "VALUES (?, 200, 300, 40, 50, 60, 70, 255, 11)"),
            {schueId});
        m_conn.Execute(
            QStringLiteral("INSERT INTO tbZgn12Texte (SchueID, BeurtVerhalten, BeurtArbeiten, BeurtLernen, "
                           "Hinw, Bem) VALUES (?, ?, ?, ?, ?, ?)"),
            {schueId, text, text, text, text, text});
        break;
    case 2:
        m_conn.Execute(
            QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No2, TextBeurtHeight, TextBeurtHeightA4, "
                           "IsVersetzt, ZgnTexteFontSize) VALUES (?, 225, 40.5, 50, 255, 11)"),
            {schueId});
        m_conn.Execute(QStringLiteral("INSERT INTO tbZgn34Texte (SchueID, Beurt, Bem) VALUES (?, ?, ?)"),
                       {schueId, text, text});
        break;
    default:
        m_conn.Execute(QStringLiteral("INSERT INTO tbZgnHjData (SchueID, No2, IsGesprErw, ZgnTexteFontSize) "
                                      "VALUES (?, 250, 0, 11)"),
                       {schueId});
        m_conn.Execute(QStringLiteral("INSERT INTO tbZgnHjTexte (SchueID, Bem) VALUES (?, ?)"),
                       {schueId, text});
        break;
    }
}

int DbFixture::Count(const QString& table, const QString& where, const QVariantList& params)
{
    // table and where enter the statement as written; only the values in params are bound.
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return m_conn.ExecuteScalar(sql, params).toInt();
}

bool DbFixture::NoHotJournal(const QString& dbFile)
{
    QFile journal(dbFile + QStringLiteral("-journal"));
    if (!journal.exists())
        return true;
    // A journal that cannot be opened counts as hot.
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    // The engine's own sign of a journal to roll back: a first byte that is not zero.
    const QByteArray head = journal.read(1);
    return head.isEmpty() || head.at(0) == '\0';
}

QStringList DbFixture::Content(const QString& dbFile)
{
    // A journal beside the file is rolled back on a copy, as a restore reads a backup kept with its journal.
    ado::Connection conn = ado::Connection::OpenToLook(dbFile);
    QStringList tables;
    // sqlite_sequence is listed here too where the file has it, so files with equal rows but
    // different AUTOINCREMENT counters give different lists.
    for (ado::Recordset rs = conn.OpenRecordset(
             QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
         !rs.Eof(); rs.MoveNext())
        tables << rs.Value(QStringLiteral("name")).toString();
    QStringList rows;
    for (const QString& table : tables) {
        // The names come from the file's own schema, quoted as identifiers.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        for (ado::Recordset rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted));
             !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                // NULL gets a mark of its own so that it differs from an empty text: 7, NULL and
                // '' in tbX give "tbX: 7|<Null>|". Blobs are written in hex, since bytes read as
                // text could lose differences.
                values << (v.isNull() ? QStringLiteral("<Null>")
                           : v.typeId() == QMetaType::QByteArray
                               ? QString::fromLatin1(v.toByteArray().toHex())
                               : v.toString());
            }
            rows << table + QStringLiteral(": ") + values.join(QLatin1Char('|'));
        }
    }
    // SELECT without ORDER BY promises no order, so the lines are sorted before two files are
    // compared. Equal rows stay in the list as often as they occur.
    rows.sort();
    return rows;
}
