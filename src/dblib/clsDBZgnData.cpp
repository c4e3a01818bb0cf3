/*
 * Holds the connection to the open report-card database and moves data between it and exchange
 * files. Table objects are made on demand and share that connection until it is closed. For an
 * exchange, the other file is attached to the same connection as "xdb", so that plain SQL can copy
 * rows across; exports insert straight into it, while imports first read it into a document, let
 * the file go and then write in a transaction. An export batch keeps one attachment and one
 * transaction over several exports, from BeginExportBatch to EndExportBatch. Failures are mostly
 * raised again under the name of the public method.
 */
#include "dblib/clsDBZgnData.h"

#include "dblib/clsDBFas.h"
#include "dblib/clsDBKlaFas.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "dblib/clsDBKlaGesNos.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBKlasDefs.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBUsers.h"
#include "platform/ado/Attachment.h"
#include "platform/ado/SqliteError.h"
#include "platform/ado/Transaction.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QFileInfo>
#include <optional>

namespace {

const QString Module = QStringLiteral("cZgnDB");
// The name under which an exchange file is reached in the statements of one operation.
const QString Xdb = QStringLiteral("xdb");

// The exchange file attached for one operation, checked to hold the tables the operation uses, so
// that a foreign or damaged file is named as such instead of failing somewhere inside a statement.
class ExchangeFile {
public:
    // The attachment lasts as long as this object. When a table is missing, the throw leaves the
    // constructor, and the language destroys the already built m_att, so a refused file is not
    // kept attached by it.
    ExchangeFile(const ado::Connection& conn, const QString& file, const QStringList& tables)
        : m_conn(conn), m_att(conn, file, Xdb)
    {
        for (const QString& table : tables)
            if (!m_conn.TableExists(table, Xdb))
                throw KalmoError(KalmoError::NotADatabase,
                                 QStringLiteral("Die Datei %1 ist keine Kalmora-Austauschdatei: die Tabelle "
                                                "„%2“ fehlt.")
                                     .arg(ado::ShownFileName(file), table));
    }

private:
    ado::Connection m_conn;
    ado::Attachment m_att;
};

// Writing into the open database through itself would deadlock on its own lock; say what is wrong.
void refuseOwnFile(const ado::Connection& conn, const QString& file)
{
    const QString own = QFileInfo(conn.FileName()).canonicalFilePath();
    // canonicalFilePath resolves links and relative parts, so the same file is recognised under
    // another spelling. It is empty for a path that does not exist; without the first test, two
    // such paths would count as equal.
    if (!own.isEmpty() && own == QFileInfo(file).canonicalFilePath())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Austauschdatei %1 ist die geöffnete Datenbank selbst.")
                             .arg(ado::ShownFileName(file)));
}

// The names that belong to one report kind: the table of the data, the table of the texts, and the
// text columns that GetZgnTexteFromDB hands out.
struct ZgnTables {
    QString data;
    QString texte;
    QStringList textColumns;
};

// The table pair of a report kind: 1 class levels 1-2, 2 year report 3-4, 3 half-year information.
ZgnTables zgnTables(qint32 dataType)
{
    // These names are joined into SQL text, where a table name cannot be bound as a parameter. An
    // unknown kind therefore has to end in the failure below and never yield a name.
    switch (dataType) {
    case 1:
        return {QStringLiteral("tbZgn12Data"),
                QStringLiteral("tbZgn12Texte"),
                {QStringLiteral("BeurtVerhalten"), QStringLiteral("BeurtArbeiten"),
                 QStringLiteral("BeurtLernen"), QStringLiteral("Hinw"), QStringLiteral("Bem")}};
    case 2:
        return {QStringLiteral("tbZgn34Data"),
                QStringLiteral("tbZgn34Texte"),
                {QStringLiteral("Beurt"), QStringLiteral("Bem")}};
    case 3:
        return {QStringLiteral("tbZgnHjData"), QStringLiteral("tbZgnHjTexte"), {QStringLiteral("Bem")}};
    default:
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Unbekannte Zeugnisart %1.").arg(dataType));
    }
}

} // namespace

namespace OVXKalmoDBDll72 {

clsDBZgnData::clsDBZgnData() = default;

clsDBZgnData::~clsDBZgnData()
{
    CloseDB();
}

void clsDBZgnData::Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd)
{
    m_sysDB = vstrSysDB;
    m_user = vstrUser;
    m_userPwd = vstrUserPwd;
}

void clsDBZgnData::SetTakeBack(std::function<void()> takeBack)
{
    // A copy is kept besides the one given to the connection, because CloseDB puts a new
    // connection in place of this one and must hand the function on to it.
    m_takeBack = std::move(takeBack);
    m_conn.SetTakeBack(m_takeBack);
}

// Makes the table object at its first use and ties it to the connection of that moment. Later
// calls return the same object until CloseDB empties the slot; an object that a caller still holds
// after that keeps the connection it was given.
template <class T> std::shared_ptr<T> clsDBZgnData::table(std::shared_ptr<T>& slot)
{
    if (!slot) {
        slot = std::make_shared<T>();
        slot->Init(m_conn);
    }
    return slot;
}

std::shared_ptr<clsDBFas> clsDBZgnData::Fas()
{
    return table(m_fas);
}

std::shared_ptr<clsDBKlaFasDefs> clsDBZgnData::KlaFasDefs()
{
    return table(m_klaFasDefs);
}

std::shared_ptr<clsDBKlaFas> clsDBZgnData::KlaFas()
{
    return table(m_klaFas);
}

std::shared_ptr<clsDBKlaGesNos> clsDBZgnData::KlaGesNos()
{
    return table(m_klaGesNos);
}

std::shared_ptr<clsDBKlasDefs> clsDBZgnData::KlasDefs()
{
    return table(m_klasDefs);
}

std::shared_ptr<clsDBKlas> clsDBZgnData::Klas()
{
    return table(m_klas);
}

std::shared_ptr<clsDBUsers> clsDBZgnData::Users()
{
    return table(m_users);
}

std::shared_ptr<clsDBSchues> clsDBZgnData::Schues()
{
    return table(m_schues);
}

bool clsDBZgnData::ConnectDB(const QString& vstrDB, const QString& vstrDbPwd,
                             std::optional<ado::SeenState> seen)
{
    Q_UNUSED(vstrDbPwd);
    try {
        // Table objects of an earlier connection would go on working on the old file, and the old
        // file would stay open: a new connection starts from the closed state.
        CloseDB();
        openConnection(vstrDB, seen);
        return true;
    } catch (...) {
        // The source names ConnectZgnDB, not the method's own name, so whoever compares error
        // sources has to look for that text.
        basDBProcs::ReRaiseError(Module, QStringLiteral("ConnectZgnDB"));
    }
}

bool clsDBZgnData::ReopenDB(const QString& vstrDB, const ado::SeenState& seen)
{
    try {
        // The same connection, closed and opened on her file: the table objects and whatever else holds
        // it go on on that file, none is left on the file that went away.
        openConnection(vstrDB, seen);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReopenDB"));
    }
}

// Opens m_conn itself instead of a new connection, which is what lets ReopenDB keep the table
// objects in use. ConnectDB reaches it only after CloseDB has put a fresh connection there.
void clsDBZgnData::openConnection(const QString& vstrDB, std::optional<ado::SeenState> seen)
{
    m_conn.Open(vstrDB, ado::Connection::OpenMode::ReadWrite, seen);
    // The table tbDBVer serves as the mark of a database of this program. A readable SQLite file
    // without it is closed again before the failure is raised, so that nothing can go on working
    // on a foreign file.
    if (!m_conn.TableExists(QStringLiteral("tbDBVer"))) {
        m_conn.Close();
        throw KalmoError(
            KalmoError::NotADatabase,
            QStringLiteral("Die Datei „%1“ ist keine Kalmora-Datenbank.").arg(QFileInfo(vstrDB).fileName()),
            QStringLiteral("SQLite"));
    }
}

// Lets go of the table objects, closes the connection and puts a new one in its place. The answer
// is false in every case, so it tells nothing about success.
bool clsDBZgnData::CloseDB() noexcept
{
    m_users.reset();
    m_schues.reset();
    m_klas.reset();
    m_klasDefs.reset();
    m_klaFas.reset();
    m_klaFasDefs.reset();
    m_fas.reset();
    m_klaGesNos.reset();
    m_conn.Close();
    // Copies held elsewhere stay with the connection just closed. Without the new object, the next
    // ConnectDB would open that same connection, and old table objects would find themselves
    // working on the new file.
    m_conn = ado::Connection();
    m_conn.SetTakeBack(m_takeBack);
    return false;
}

void clsDBZgnData::KeepClosed(const KalmoError& why)
{
    // The table objects go; the connection stays the one that they and the open classes hold, so
    // that each of them meets the reason instead of writing on, and the stamp of the last store
    // (Seen) stays known.
    const ado::Connection held = m_conn;
    CloseDB();
    // CloseDB has just put a fresh connection into m_conn. The held one must be back before
    // KeepClosed is called on it, or the reason would reach a connection that no table object
    // knows.
    m_conn = held;
    // A reason that the error handler words by its cause (a folder out of reach, what another
    // account put on the way, a copy not hers) stays as it is; any other is a sentence written for
    // her, which every step that meets it says as it is, never as a service report.
    const bool worded = !ado::PlantedSentence(why).isEmpty() || ado::Connection::NotHersFound(why) ||
                        ado::CauseOf(why) != FailureCause::Other || why.Number() == KalmoError::DiskNotReady;
    // A reason that is not worded by its cause gets the number KeptClosed, while its description,
    // source, system error and detail are carried over unchanged.
    m_conn.KeepClosed(worded ? why
                             : KalmoError(KalmoError::KeptClosed, why.Description(), why.Source(),
                                          why.SystemError(), why.Detail()));
}

ado::Recordset clsDBZgnData::GetRSetReadForwardOnly(const QString& vstrSQL, const QVariantList& params)
{
    return basDBProcs::OpenRsForwardReadOnly(m_conn, vstrSQL, params);
}

ado::Recordset clsDBZgnData::GetRSetDynamic(const QString& vstrSQL, const QVariantList& params)
{
    try {
        return ado::Recordset::Open(m_conn, vstrSQL, params, ado::CursorType::Keyset,
                                    ado::LockType::Optimistic);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetRSetDynamic"));
    }
}

// --- Exchange files ------------------------------------------------------------------------------

void clsDBZgnData::BeginExportBatch(const QString& vExpDB)
{
    try {
        // There is one attachment name and one batch slot, so a second batch is refused until
        // EndExportBatch has emptied the slot.
        if (m_batch)
            throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Es läuft bereits ein Export."));
        refuseOwnFile(m_conn, vExpDB);
        // The attachment stays in a local variable until the transaction has begun. If BeginTrans
        // throws, the local is destroyed and m_batch is still empty, so no half-started batch
        // remains.
        auto att = std::make_unique<ado::Attachment>(m_conn, vExpDB, Xdb);
        m_conn.BeginTrans();
        m_batch = std::move(att);
        // Kept as an absolute path because exportRows turns its own argument into one before
        // comparing; a relative and a full spelling of the same place then both count as this
        // batch.
        m_batchFile = QFileInfo(vExpDB).absoluteFilePath();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("BeginExportBatch"));
    }
}

// Ends the batch with its rows kept or thrown away. Without a running batch it does nothing, so it
// may be called after a BeginExportBatch that failed.
void clsDBZgnData::EndExportBatch(bool commit)
{
    if (!m_batch)
        return;
    // Moving the attachment out empties m_batch at once, so the batch counts as over even when the
    // commit fails. The local still holds the file until the method is left, which is after the
    // commit or rollback: SQLite cannot detach a database that the running transaction uses.
    std::unique_ptr<ado::Attachment> att = std::move(m_batch);
    m_batchFile.clear();
    if (!commit) {
        m_conn.RollbackTrans();
        return;
    }
    try {
        m_conn.CommitTrans();
    } catch (...) {
        // A commit that fails can leave the transaction open. It is rolled back before the failure
        // goes on, so that later work does not land in it by accident.
        m_conn.RollbackTrans();
        basDBProcs::ReRaiseError(Module, QStringLiteral("EndExportBatch"));
    }
}

// Copies the rows of the given tables from the open database into the exchange file: those whose
// keyColumn equals key, or the whole table when keyColumn is empty. Nothing is cleared first, so
// the rows are added to those the file already holds. One key column serves all tables of a call,
// so they must share its name.
void clsDBZgnData::exportRows(const QString& vExpDB, const QStringList& tables, const QString& keyColumn,
                              const QVariant& key)
{
    refuseOwnFile(m_conn, vExpDB);
    // Inside a batch into this file the attachment stands and the batch's transaction takes the
    // rows; each call is a savepoint of it, so a failing call leaves nothing of itself.
    std::optional<ExchangeFile> xdb;
    if (m_batch && QFileInfo(vExpDB).absoluteFilePath() == m_batchFile) {
        for (const QString& table : tables)
            if (!m_conn.TableExists(table, Xdb))
                throw KalmoError(KalmoError::NotADatabase,
                                 QStringLiteral("Die Datei %1 ist keine Kalmora-Austauschdatei: die Tabelle "
                                                "„%2“ fehlt.")
                                     .arg(ado::ShownFileName(vExpDB), table));
    } else {
        // Outside a batch, the file is attached for this call alone and checked in the
        // constructor. An export into another file while a batch runs also comes this way and asks
        // for the same attachment name.
        xdb.emplace(m_conn, vExpDB, tables);
    }
    // Declared after xdb on purpose: locals are destroyed in reverse order, so the transaction is
    // finished before the file is let go.
    ado::Transaction trans(m_conn);
    for (const QString& table : tables) {
        // SELECT * pairs columns by position, not by name, so a table needs the same columns in
        // the same order in both files. For class 7, ExpKlaToDB runs "INSERT INTO xdb.tbKlas
        // SELECT * FROM main.tbKlas WHERE Klassen_ID = ?" with 7 bound.
        QString sql =
            QStringLiteral("INSERT INTO xdb.") + table + QStringLiteral(" SELECT * FROM main.") + table;
        if (keyColumn.isEmpty()) {
            m_conn.Execute(sql);
        } else {
            sql += QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?");
            m_conn.Execute(sql, {key});
        }
    }
    trans.Commit();
}

// Runs one query on an exchange file and returns the rows as a document. The file is attached only
// during the call, so the result has to be complete before the return. The query must name its
// tables with the prefix "xdb."; without it SQLite would look in the open database first.
QDomDocument clsDBZgnData::readExchange(const QString& vImpDB, const QStringList& tables, const QString& sql,
                                        const QVariantList& params)
{
    ExchangeFile xdb(m_conn, vImpDB, tables);
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(m_conn, sql, params);
    QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
    // Closed before xdb is destroyed at the end of the method, because SQLite refuses to detach a
    // database that a running statement still reads.
    rs.Close();
    return doc;
}

bool clsDBZgnData::DeleteFach(qint32 vlngFachID)
{
    try {
        // The number of deleted rows is not looked at, so an unknown FaID also gives true.
        m_conn.Execute(QStringLiteral("DELETE FROM tbFas WHERE FaID = ?"), {vlngFachID});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteFach"));
    }
}

bool clsDBZgnData::ExpFasToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    // The password stays unused here and in the other exchange methods; no password is passed on
    // when the file is attached.
    Q_UNUSED(vExpDBPwd);
    try {
        exportRows(vExpDB, {QStringLiteral("tbFas")});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpFasToDB"));
    }
}

bool clsDBZgnData::ExpKlaToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // A class that does not exist matches no row. The export then writes nothing and still
        // answers true, as do the other exports by key.
        exportRows(vExpDB, {QStringLiteral("tbKlas")}, QStringLiteral("Klassen_ID"), vKlaID);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpKlaToDB"));
    }
}

bool clsDBZgnData::ExpKlaFasToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // Only the assignments go out, not the subjects they point to. GetKlaFasInKlaFromDB joins
        // them with tbFas of the same file, so ExpFasToDB has to fill that table too, or the
        // assignments are not found again.
        exportRows(vExpDB, {QStringLiteral("tbKlaFas")}, QStringLiteral("Klassen_ID"), vKlaID);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpKlaFasToDB"));
    }
}

bool clsDBZgnData::ExpSchuesToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // The class number is called KlaID in this table and in tbKlaGesNos, but Klassen_ID in
        // tbKlas and tbKlaFas. A wrong name here would only show when the statement is run.
        exportRows(vExpDB, {QStringLiteral("tbSchues")}, QStringLiteral("KlaID"), vKlaID);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpSchuesToDB"));
    }
}

bool clsDBZgnData::ExpZgnToDB(const QString& vSchueID, qint32 vDataType, const QString& vExpDB,
                              const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // Kind 2, for example, gives tbZgn34Data and tbZgn34Texte, and both are copied by the
        // pupil's SchueID. An unknown kind fails here, before the file is attached.
        const ZgnTables zgn = zgnTables(vDataType);
        // Data row and text row go together or not at all.
        exportRows(vExpDB, {zgn.data, zgn.texte}, QStringLiteral("SchueID"),
                   basDBProcs::CheckedGuid(vSchueID));
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpZgnToDB"));
    }
}

bool clsDBZgnData::ExpSDataToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // Copies every row of tbSchule, while the import side, writeSData, is handed only the
        // first record.
        exportRows(vExpDB, {QStringLiteral("tbSchule")});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpSDataToDB"));
    }
}

bool clsDBZgnData::ExpKlaGesNosToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        exportRows(vExpDB, {QStringLiteral("tbKlaGesNos")}, QStringLiteral("KlaID"), vKlaID);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpKlaGesNosToDB"));
    }
}

bool clsDBZgnData::ExpKlasDefsToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        exportRows(vExpDB, {QStringLiteral("tbDefKlas")});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpKlasDefsToDB"));
    }
}

bool clsDBZgnData::ExpKlaFasDefsToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    Q_UNUSED(vExpDBPwd);
    try {
        // As with the subjects of a class, GetAllKlaFasDefsFromDB can read these rows back only if
        // the subjects they name are in the file's tbFas as well.
        exportRows(vExpDB, {QStringLiteral("tbDefKlaFas")});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExpKlaFasDefsToDB"));
    }
}

bool clsDBZgnData::ImpKlasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        // Reading and replacing the same table would be pointless work on the own data, so the
        // open database is refused before it is attached to itself.
        refuseOwnFile(m_conn, vImpDB);
        const QDomDocument doc = readExchange(vImpDB, {QStringLiteral("tbDefKlas")},
                                              QStringLiteral("SELECT * FROM xdb.tbDefKlas"));
        // readExchange has already let the exchange file go, so the replacement below runs on the
        // open database alone. The file name is passed on for the messages only.
        writeKlasDefs(doc, ado::ShownFileName(vImpDB));
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ImpKlasDefsFromDB"));
    }
}

bool clsDBZgnData::ReplaceKlasDefs(const QDomDocument& robjKlasDefs)
{
    try {
        // The document comes from the caller and not from a file, so no name is given;
        // writeKlasDefs then leaves it out of its messages.
        writeKlasDefs(robjKlasDefs, QString());
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReplaceKlasDefs"));
    }
}

// Replaces the whole table tbDefKlas by the records of the document. Every record is checked and
// converted into rows before the first statement that changes anything, so an incomplete document
// leaves the old standards untouched.
void clsDBZgnData::writeKlasDefs(const QDomDocument& doc, const QString& shownFile)
{
    // The space belongs to the name, which is why the messages have none after %1. With "a.db" the
    // text reads "Die Austauschdatei a.db enthält", and without a name "Die Austauschdatei
    // enthält".
    const QString file = shownFile.isEmpty() ? QString() : shownFile + QLatin1Char(' ');
    QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec"));
    // A document without records must fail here, since the steps below would otherwise empty the
    // table and put nothing in its place.
    if (rec.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Austauschdatei %1enthält keine Klassenstandards.").arg(file));
    // The columns as this database declares them: a read document carries texts, and a number is
    // stored again as the number it was read from (a fraction in the user's notation).
    struct Column {
        QString name;
        QString type;
    };
    QList<Column> columns;
    {
        // The declared type is turned to upper case because the comparisons below respect letter
        // case, while SQLite accepts a type in any spelling.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT name, type FROM pragma_table_info('tbDefKlas')"));
        for (; !rs.Eof(); rs.MoveNext())
            columns.append({rs.Value(QStringLiteral("name")).toString(),
                            rs.Value(QStringLiteral("type")).toString().toUpper()});
        rs.Close();
    }
    QStringList names;
    QStringList marks;
    for (const Column& c : columns) {
        // Names, question marks and later the values of a row all follow the order of columns. Two
        // columns KlaSt and Halbjahr, for instance, give ("KlaSt", "Halbjahr") VALUES (?, ?).
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO main.tbDefKlas (") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The column is put into the inner sentence first. The two-text form of arg then fills both
    // places at once, so a percent sign in the file name is not mistaken for a further place.
    const auto incomplete = [&](const QString& column, const QString& what) {
        return KalmoError(KalmoError::TypeMismatch,
                          QStringLiteral("Die Klassenstandards der Austauschdatei %1sind unvollständig: %2.")
                              .arg(file, what.arg(column)));
    };
    QList<QVariantList> rows;
    for (; !rec.isNull(); rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
        QVariantList values;
        for (const Column& c : columns) {
            // Each column of the table needs its element in the record, even if that is empty.
            // Elements that match no column are never asked for and so are ignored.
            const QDomElement el = rec.firstChildElement(c.name);
            if (el.isNull())
                throw incomplete(c.name, QStringLiteral("das Feld „%1“ fehlt"));
            const QString text = el.text();
            try {
                // The declared type decides the conversion. Comparing the beginning also takes in
                // a type with a length, such as TEXT(50). An empty text stays an empty text in
                // such a column but becomes NULL in the others, and a type not named here is read
                // as a whole number.
                if (c.type.startsWith(QLatin1String("TEXT")))
                    values << text;
                else if (text.isEmpty())
                    values << QVariant();
                else if (c.type == QLatin1String("REAL"))
                    values << Vb::CDbl(text);
                else if (c.type == QLatin1String("TINYINT"))
                    values << Vb::DbBool(Vb::CBool(text));
                else
                    values << Vb::CLng(text);
            } catch (const KalmoError&) {
                // The conversion's own failure does not say where it happened, so it is replaced
                // by one that names the field.
                throw incomplete(c.name, QStringLiteral("„%1“ ist keine Zahl"));
            }
        }
        rows << values;
    }
    // Deleting and inserting belong together: if one insert fails, the commit is not reached and
    // the old standards are still there.
    ado::Transaction trans(m_conn);
    m_conn.Execute(QStringLiteral("DELETE FROM main.tbDefKlas"));
    for (const QVariantList& values : rows)
        m_conn.Execute(insert, values);
    trans.Commit();
}

// Finds subjects by their name in one of three ways. A short subject ignores vFaBez2; a long one
// with a second name must match both names, whatever its IsLong says; a long one without a second
// name must have none stored, either NULL or empty, and carry IsLong 255.
QDomDocument clsDBZgnData::GetAllFasByFaBez(const QString& vFaBez, const QString& vFaBez2, bool vIsLong)
{
    try {
        QString sql;
        QVariantList params{vFaBez};
        if (!vIsLong) {
            sql = QStringLiteral("SELECT * FROM tbFas WHERE (FaBez = ? AND IsLong = 0) ORDER BY KlaSt, FaID");
        } else if (!vFaBez2.isEmpty()) {
            sql = QStringLiteral("SELECT * FROM tbFas WHERE (FaBez = ? AND FaBez2 = ?) ORDER BY KlaSt, FaID");
            // Appended only in this case, as the other two statements have a single question mark
            // and the number of bound values must fit.
            params.append(vFaBez2);
        } else {
            sql = QStringLiteral("SELECT * FROM tbFas WHERE (FaBez = ? AND (FaBez2 IS NULL OR FaBez2 = '') "
                                 "AND IsLong = 255) ORDER BY KlaSt, FaID");
        }
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(m_conn, sql, params);
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllFasByFaBez"));
    }
}

QDomDocument clsDBZgnData::GetAllFasFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbFas")}, QStringLiteral("SELECT * FROM xdb.tbFas"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllFasFromDB"));
    }
}

QDomDocument clsDBZgnData::GetAllKlaFasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        // The inner join leaves out a default whose subject is not in the file's own tbFas. FaID
        // is the number within that file; FaBez, FaBez2 and IsLong come along and are just what
        // GetAllFasByFaBez takes to look a subject up in the open database.
        return readExchange(
            vImpDB, {QStringLiteral("tbFas"), QStringLiteral("tbDefKlaFas")},
            QStringLiteral("SELECT d.KlaSt AS KlaSt, d.Fach_Pos AS Fach_Pos, d.FaID AS FaID, "
                           "f.FaBez AS FaBez, f.FaBez2 AS FaBez2, f.IsLong AS IsLong "
                           "FROM xdb.tbFas AS f INNER JOIN xdb.tbDefKlaFas AS d ON f.FaID = d.FaID"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllKlaFasDefsFromDB"));
    }
}

QDomDocument clsDBZgnData::GetKlaGesNosInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                                   qint32 vKlaID)
{
    Q_UNUSED(vImpDBPwd);
    try {
        // The class number is compared with the rows of the exchange file, so it has to be the
        // number the class has there.
        return readExchange(vImpDB, {QStringLiteral("tbKlaGesNos")},
                            QStringLiteral("SELECT * FROM xdb.tbKlaGesNos WHERE KlaID = ?"), {vKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlaGesNosInKlaFromDB"));
    }
}

QDomDocument clsDBZgnData::GetSDataFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbSchule")},
                            QStringLiteral("SELECT * FROM xdb.tbSchule"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetSDataFromDB"));
    }
}

QDomDocument clsDBZgnData::GetKlasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbDefKlas")},
                            QStringLiteral("SELECT * FROM xdb.tbDefKlas ORDER BY KlaSt, Halbjahr"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlasDefsFromDB"));
    }
}

// Answers with no value instead of raising a failure, whether the file cannot be attached, lacks
// tbDBVer or cannot be read. The caller cannot tell these apart; it learns only that no version
// could be had.
std::optional<QDomDocument> clsDBZgnData::GetVerFromDB(const QString& vImpDB,
                                                       const QString& vImpDBPwd) noexcept
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbDBVer")}, QStringLiteral("SELECT * FROM xdb.tbDBVer"));
    } catch (...) {
        return std::nullopt;
    }
}

bool clsDBZgnData::ImpSDataFromDB(const QString& vImpDB, const QString& vImpDBPwd, bool vWithSName)
{
    Q_UNUSED(vImpDBPwd);
    try {
        refuseOwnFile(m_conn, vImpDB);
        const QDomDocument doc =
            readExchange(vImpDB, {QStringLiteral("tbSchule")}, QStringLiteral("SELECT * FROM xdb.tbSchule"));
        // Only the first record is taken. A table without rows gives a null element here, which
        // writeSData turns into a failure.
        writeSData(doc.documentElement().firstChildElement(QStringLiteral("Rec")), vWithSName,
                   ado::ShownFileName(vImpDB));
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ImpSDataFromDB"));
    }
}

bool clsDBZgnData::ReplaceSData(const QDomDocument& robjSData, bool vWithSName)
{
    try {
        writeSData(robjSData.documentElement().firstChildElement(QStringLiteral("Rec")), vWithSName,
                   QString());
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReplaceSData"));
    }
}

// Writes one record of school data over the existing row. All fields are read and converted before
// the transaction starts, so a missing or unreadable one changes nothing. The school's names are
// replaced only on request; the remaining fields are replaced each time.
void clsDBZgnData::writeSData(const QDomElement& rec, bool withSName, const QString& shownFile)
{
    const QString file = shownFile.isEmpty() ? QString() : shownFile + QLatin1Char(' ');
    if (rec.isNull())
        throw KalmoError(KalmoError::NoCurrentRecord,
                         QStringLiteral("Die Austauschdatei %1enthält keine Schuldaten.").arg(file));
    // An element that is there but empty is accepted as an empty text; only a missing one is a
    // failure.
    const auto text = [&](const QString& column) -> QString {
        const QDomElement el = rec.firstChildElement(column);
        if (el.isNull())
            throw KalmoError(
                KalmoError::TypeMismatch,
                QStringLiteral("Die Schuldaten der Austauschdatei %1sind unvollständig: das Feld "
                               "„%2“ fehlt.")
                    .arg(file, column));
        return el.text();
    };
    const auto number = [&](const QString& column) -> QVariant {
        // Read outside the try block, so that a missing field keeps its own message and is not
        // reported as "keine Zahl". An empty text goes on to CLng as well, unlike in
        // writeKlasDefs, where it becomes NULL.
        const QString t = text(column);
        try {
            return Vb::CLng(t);
        } catch (const KalmoError&) {
            throw KalmoError(
                KalmoError::TypeMismatch,
                QStringLiteral("Die Schuldaten der Austauschdatei %1sind unvollständig: „%2“ ist "
                               "keine Zahl.")
                    .arg(file, column));
        }
    };
    // A missing subject-combination flag means "no combined subjects", as every reader takes it.
    const auto truth = [&](const QString& column) -> QVariant {
        const QDomElement el = rec.firstChildElement(column);
        // An empty element counts as missing and gives 0, too. Any other text must be one that
        // CBool accepts; its failure goes up unchanged, without the name of the field.
        return el.isNull() || el.text().isEmpty() ? 0 : Vb::DbBool(Vb::CBool(el.text()));
    };
    QStringList sets;
    QVariantList params;
    // The values are bound by position, so each addition to sets needs its counterpart in params
    // at the same place. With the names there are eleven pairs, without them eight.
    if (withSName) {
        for (const char* c : {"Schulname1", "Schulname2", "Schulname3"}) {
            sets << QLatin1String(c) + QStringLiteral(" = ?");
            params << text(QLatin1String(c));
        }
    }
    sets << QStringLiteral("Schulleiter = ?") << QStringLiteral("Schulleiter_Geschlecht = ?")
         << QStringLiteral("Klassenlehrer_Geschlecht = ?") << QStringLiteral("SNameFont = ?")
         << QStringLiteral("ZgnTitleFont = ?") << QStringLiteral("SJahrFormat = ?")
         << QStringLiteral("IsFaCombExistInKlaSt3 = ?") << QStringLiteral("IsFaCombExistInKlaSt4 = ?");
    // The order must be that of the assignments above. Swapping two entries would raise no failure
    // if their types agree, but store, say, one font in the other's column.
    params << text(QStringLiteral("Schulleiter")) << number(QStringLiteral("Schulleiter_Geschlecht"))
           << number(QStringLiteral("Klassenlehrer_Geschlecht")) << text(QStringLiteral("SNameFont"))
           << text(QStringLiteral("ZgnTitleFont")) << number(QStringLiteral("SJahrFormat"))
           << truth(QStringLiteral("IsFaCombExistInKlaSt3"))
           << truth(QStringLiteral("IsFaCombExistInKlaSt4"));
    ado::Transaction trans(m_conn);
    // Only the row with the lowest rowid is changed, even if the table has several. In an empty
    // table min(rowid) is NULL, which equals nothing, so no row is changed and the count is 0.
    const int changed =
        m_conn.Execute(QStringLiteral("UPDATE main.tbSchule SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM main.tbSchule)"),
                       params);
    // An UPDATE that matches no row is no failure to SQLite. Without this test the import would
    // report success although nothing was stored.
    if (changed == 0)
        throw KalmoError(KalmoError::NoCurrentRecord,
                         QStringLiteral("Die Datenbank enthält keine Schuldaten."));
    trans.Commit();
}

QDomDocument clsDBZgnData::GetKlaByIDFromDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vKlaID)
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbKlas")},
                            QStringLiteral("SELECT * FROM xdb.tbKlas WHERE Klassen_ID = ?"), {vKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlaByIDFromDB"));
    }
}

QDomDocument clsDBZgnData::GetKlaFasInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                                qint32 vKlaID)
{
    Q_UNUSED(vImpDBPwd);
    try {
        // As with the defaults, a subject missing from the file's tbFas drops its assignment from
        // the result. The query sets no order, so a caller that needs the subjects in sequence has
        // to go by Fach_Pos.
        return readExchange(
            vImpDB, {QStringLiteral("tbFas"), QStringLiteral("tbKlaFas")},
            QStringLiteral("SELECT k.Klassen_ID AS Klassen_ID, k.Fach_Pos AS Fach_Pos, k.FaID AS FaID, "
                           "f.FaBez AS FaBez, f.FaBez2 AS FaBez2, f.IsLong AS IsLong "
                           "FROM xdb.tbFas AS f INNER JOIN xdb.tbKlaFas AS k ON f.FaID = k.FaID "
                           "WHERE k.Klassen_ID = ?"),
            {vKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetKlaFasInKlaFromDB"));
    }
}

QDomDocument clsDBZgnData::GetSchuesInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                                qint32 vKlaID)
{
    Q_UNUSED(vImpDBPwd);
    try {
        return readExchange(vImpDB, {QStringLiteral("tbSchues")},
                            QStringLiteral("SELECT * FROM xdb.tbSchues WHERE KlaID = ?"), {vKlaID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetSchuesInKlaFromDB"));
    }
}

QDomDocument clsDBZgnData::GetZgnDataFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                            const QString& vstrSchueID, qint32 vDataType)
{
    Q_UNUSED(vImpDBPwd);
    try {
        const ZgnTables zgn = zgnTables(vDataType);
        // Only the data table has to be in the file for this call; the texts are fetched, and
        // their table checked, by GetZgnTexteFromDB. The table name comes from the fixed list in
        // zgnTables, while the pupil's ID is bound.
        return readExchange(vImpDB, {zgn.data},
                            QStringLiteral("SELECT * FROM xdb.") + zgn.data +
                                QStringLiteral(" WHERE SchueID = ?"),
                            {basDBProcs::CheckedGuid(vstrSchueID)});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgnDataFromDB"));
    }
}

std::optional<basDBProcs::TextCollection> clsDBZgnData::GetZgnTexteFromDB(const QString& vImpDB,
                                                                          const QString& vImpDBPwd,
                                                                          const QString& vstrSchueID,
                                                                          qint32 vDataType)
{
    Q_UNUSED(vImpDBPwd);
    try {
        const ZgnTables zgn = zgnTables(vDataType);
        // The kind and the ID are both checked before the file is attached, so a wrong argument
        // never touches it.
        const QString id = basDBProcs::CheckedGuid(vstrSchueID);
        // Attached here and not through readExchange, because the result is a collection of texts
        // instead of a document. The object must outlive the recordset below, which reads from the
        // file.
        ExchangeFile xdb(m_conn, vImpDB, {zgn.texte});
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT * FROM xdb.") + zgn.texte + QStringLiteral(" WHERE SchueID = ?"),
            {id});
        // No row for the pupil gives no value at all, which the caller can tell from a row whose
        // texts are empty.
        if (rs.Eof()) {
            rs.Close();
            return std::nullopt;
        }
        basDBProcs::TextCollection texte;
        // Each text is stored under its column name, in the order of the list. Kind 2 gives the
        // two entries "Beurt" and "Bem"; one more column in the table is not handed out until
        // zgnTables names it.
        for (const QString& column : zgn.textColumns)
            texte.Add(rs.Value(column).toString(), column);
        rs.Close();
        return texte;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZgnTexteFromDB"));
    }
}

// Searches the pupils of the open database by any mix of criteria, joined by AND. A number 0 or an
// empty text means that the criterion is not used, so a call with nothing set lists every pupil
// that belongs to a class. Names are compared as a whole, not by their beginning.
QDomDocument clsDBZgnData::GetAllSchuesByCrit(qint32 vSJahr, qint32 vHJahr, qint32 vKlaSt,
                                              const QString& vKlaBez, const QString& vSchueName,
                                              const QString& vSchueVorname)
{
    try {
        QString sql =
            QStringLiteral("SELECT tbKlas.Klassen_ID AS Klassen_ID, tbKlas.Schuljahr AS Schuljahr, "
                           "tbKlas.Halbjahr AS Halbjahr, tbKlas.KlaSt AS KlaSt, "
                           "tbKlas.Klassenbezeichnung AS Klassenbezeichnung, tbSchues.SchueID AS SchueID, "
                           "tbSchues.Name AS Name, tbSchues.Vorname AS Vorname "
                           "FROM tbKlas INNER JOIN tbSchues ON tbKlas.Klassen_ID = tbSchues.KlaID");
        QStringList conditions;
        QVariantList params;
        // Condition and value are added together or not at all, which keeps question marks and
        // bound values in the same order. The column names are literals from the calls below; only
        // the values come from the caller.
        const auto number = [&](const char* column, qint32 value) {
            if (value != 0) {
                conditions << QStringLiteral("(%1 = ?)").arg(QLatin1String(column));
                params << value;
            }
        };
        const auto text = [&](const char* column, const QString& value) {
            if (!value.isEmpty()) {
                conditions << QStringLiteral("(%1 = ?)").arg(QLatin1String(column));
                params << value;
            }
        };
        number("tbKlas.Schuljahr", vSJahr);
        number("tbKlas.Halbjahr", vHJahr);
        number("tbKlas.KlaSt", vKlaSt);
        text("tbKlas.Klassenbezeichnung", vKlaBez);
        text("tbSchues.Name", vSchueName);
        text("tbSchues.Vorname", vSchueVorname);
        // With vHJahr 2 and vKlaSt 3 alone, this adds " WHERE ((tbKlas.Halbjahr = ?) AND
        // (tbKlas.KlaSt = ?))", bound to 2 and 3. Without any condition the WHERE has to be left
        // out, as an empty pair of brackets would be a syntax error.
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        sql += QStringLiteral(
            " ORDER BY tbKlas.Schuljahr, tbKlas.Halbjahr, tbKlas.KlaSt, tbKlas.Klassenbezeichnung, "
            "tbSchues.Name, tbSchues.Vorname");
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(m_conn, sql, params);
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllSchuesByCrit"));
    }
}

// Collects the font names used in the school data and class standards of an exchange file. UNION,
// unlike UNION ALL, removes duplicates, so a font such as Arial that stands in all three columns
// is listed once.
Collection<QString> clsDBZgnData::GetFontsInStndsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDBPwd);
    try {
        ExchangeFile xdb(m_conn, vImpDB, {QStringLiteral("tbSchule"), QStringLiteral("tbDefKlas")});
        // A missing font name is no font the computer could lack.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT ZgnFont FROM ("
                                   "SELECT SNameFont AS ZgnFont FROM xdb.tbSchule "
                                   "UNION SELECT ZgnTitleFont AS ZgnFont FROM xdb.tbSchule "
                                   "UNION SELECT ZgnTexteFont AS ZgnFont FROM xdb.tbDefKlas) "
                                   "WHERE ifnull(ZgnFont, '') <> '' ORDER BY ZgnFont"));
        Collection<QString> fonts;
        for (; !rs.Eof(); rs.MoveNext())
            fonts.Add(rs.Value(QStringLiteral("ZgnFont")).toString());
        rs.Close();
        return fonts;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetFontsInStndsFromDB"));
    }
}

void clsDBZgnData::ResetFontsInSData()
{
    try {
        // There is no WHERE, so every row is changed. The texts' font is kept in tbDefKlas and
        // needs ResetFontsInDefKlas; the two methods together cover the columns that
        // GetFontsInStndsFromDB looks at.
        m_conn.Execute(QStringLiteral("UPDATE tbSchule SET SNameFont = 'Arial', ZgnTitleFont = 'Arial'"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ResetFontsInSData"));
    }
}

void clsDBZgnData::ResetFontsInDefKlas()
{
    try {
        m_conn.Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = 'Arial'"));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ResetFontsInDefKlas"));
    }
}

// Lets a caller join several steps into one. What the exporting and replacing methods commit in
// the meantime is a savepoint within this transaction, just as in an export batch, and lasts only
// if CommitTrans follows.
void clsDBZgnData::BeginTrans()
{
    try {
        m_conn.BeginTrans();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("BeginTrans"));
    }
}

// A failure is passed on without a rollback, unlike in EndExportBatch, so the caller has to answer
// it with RollbackTrans.
void clsDBZgnData::CommitTrans()
{
    try {
        m_conn.CommitTrans();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("CommitTrans"));
    }
}

// Declared noexcept so that it can be called while another failure is being handled without
// replacing it.
void clsDBZgnData::RollbackTrans() noexcept
{
    m_conn.RollbackTrans();
}

} // namespace OVXKalmoDBDll72
