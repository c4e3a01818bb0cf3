/*
 * Reads and writes the text proposals of a SQLite bank, in which each text kind has a table of
 * criteria and a table of wordings joined by KritID. ConnectDB opens and checks the bank. The
 * methods that read or write then begin with keepAtPath, which reopens or rejudges the file before
 * their SQL runs. m_file names the bank being worked with, and m_seen keeps the last seen state of
 * each bank by its absolute path, so that a file in another state is refused. An import attaches a
 * second bank beside the open one and copies over what is not there yet.
 */
#include "dblib/clsDBTxtData.h"

#include "dblib/DBFileCheck.h"
#include "dblib/TextKinds.h"
#include "dblib/basDBProcs.h"
#include "platform/ado/Attachment.h"
#include "platform/ado/SqliteError.h"
#include "platform/ado/Transaction.h"
#include "platform/base/DataFolder.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

const QString Module = QStringLiteral("cDBTxtData");
// Schema name under which the second bank is attached. otherTextsSql spells the same name out in
// its SQL, so the two must change together.
const QString Xdb = QStringLiteral("xdb");

using TextKinds::GetKritTabName;
using TextKinds::GetTextTabName;
using TextKinds::HasNote;

// Closes the recordset before returning, so the caller has the whole result in the document and no
// cursor is left open on the connection. GetAllTexteWithKritFromDB needs that, because the
// attached file is let go right after the reading.
QDomDocument readDoc(const ado::Connection& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(conn, sql, params);
    QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
    rs.Close();
    return doc;
}

// Another text-proposal database attached for one operation, checked to hold the tables.
class OtherTextDB {
public:
    // The file is attached in the initialiser list, before the tables are checked. When a table is
    // missing, the throw destroys the members already built, so a refused file does not stay
    // attached.
    OtherTextDB(const ado::Connection& conn, const QString& file, const QStringList& tables)
        : m_conn(conn), m_att(conn, file, Xdb)
    {
        for (const QString& table : tables)
            if (!m_conn.TableExists(table, Xdb))
                throw KalmoError(
                    KalmoError::NotADatabase,
                    QStringLiteral("Die Datei %1 ist keine Kalmora-Textdatenbank: die Tabelle „%2“ "
                                   "fehlt.")
                        .arg(ado::ShownFileName(file), table));
    }

private:
    // Declared before the attachment, so it is built first and destroyed last.
    ado::Connection m_conn;
    ado::Attachment m_att;
};

// The aliases are the names importKinds reads the columns by. The inner join leaves out criteria
// without any proposal, so those are neither listed nor imported. Sorting by KritID and TextID
// hands the rows over in the order of their old numbers, and an import gives new numbers in that
// same order.
QString otherTextsSql(qint32 textArt)
{
    // SQLite cannot bind a table name as a parameter, so the names are joined into the statement.
    // They come from TextKinds by the number of the kind, while values are bound with "?".
    const QString k = GetKritTabName(textArt);
    const QString t = GetTextTabName(textArt);
    return QStringLiteral("SELECT t.TextM AS TextM, t.TextW AS TextW, ") +
           (HasNote(textArt) ? QStringLiteral("t.TextNote AS TextNote, ") : QString()) +
           QStringLiteral("k.TextBereich AS TextBereich, k.Krit AS Krit FROM xdb.") + k +
           QStringLiteral(" AS k INNER JOIN xdb.") + t +
           QStringLiteral(" AS t ON k.KritID = t.KritID ORDER BY k.KritID, t.TextID");
}

// Why a bank opened anew is not the one she had, as the end of a sentence about it.
const QString Damaged = QStringLiteral("beschädigt oder unvollständig ist (etwa eine abgebrochene Kopie)");
// Both phrases fill the third place of the sentence in otherCopy, inside its "weil" clause, so the
// verb has to come at the end of the clause: "... beschädigt oder unvollständig ist".
const QString NotHerState = QStringLiteral(
    "nicht den Stand enthält, den Sie zuletzt gespeichert haben (etwa eine ältere Kopie oder eine andere "
    "Textdatenbank)");

// The refusal of the bank file, in the one sentence that says why and what must be so first.
KalmoError otherCopy(const QString& file, const QString& because)
{
    // Only builds the error; the callers throw it. The three-argument arg() fills all places in
    // one pass, so a file name that itself contains "%2" stays as it is.
    return KalmoError(
        KalmoError::OtherCopy,
        QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, weil die "
                       "Textdatenbank %1 im Ordner '%2' %3; sie können erst wieder gelesen und "
                       "gespeichert werden, wenn dort wieder die Textdatenbank mit dem Stand "
                       "liegt, den Sie zuletzt gespeichert haben.")
            .arg(ado::ShownFileName(file), QFileInfo(file).absolutePath() + QLatin1Char('/'), because));
}

} // namespace

clsDBTxtData::clsDBTxtData() = default;

clsDBTxtData::~clsDBTxtData()
{
    // The state is not remembered here, since m_seen ends with the object.
    m_conn.Close();
}

void clsDBTxtData::Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd)
{
    m_sysDB = vstrSysDB;
    m_user = vstrUser;
    m_userPwd = vstrUserPwd;
}

// Opens the bank in place of the one open before. Success returns true and every failure leaves as
// an exception. A first opening passes errors on as they come, while a later one turns a foreign
// or damaged file into the OtherCopy refusal.
bool clsDBTxtData::ConnectDB(const QString& vstrDB, const QString& vstrDbPwd)
{
    Q_UNUSED(vstrDbPwd);
    try {
        // Has to come before Close, as a closed connection has no state to give, and before the
        // lookup in m_seen, so that opening the same bank again compares it with the state just
        // left.
        rememberState();
        m_conn.Close();
        m_conn = ado::Connection();
        // Set before any check, so a refused opening still leaves the path known: the next
        // operation tries it again through keepAtPath, and CloseDB still has a bank to close.
        m_file = vstrDB;
        // The end iterator means that this object has no state of the bank yet. The iterator is
        // used down to the last catch branch, so nothing in between may insert into m_seen, which
        // could invalidate it.
        const auto seen = m_seen.constFind(QFileInfo(vstrDB).absoluteFilePath());
        // The bank she worked with, gone from its place, went with its folder (a stick pulled): the
        // stick's sentence, not that of a file that was never there. So does one whose folder is gone.
        if (!QFileInfo::exists(vstrDB) &&
            (seen != m_seen.cend() || !QFileInfo(QFileInfo(vstrDB).absolutePath()).isDir()))
            throw ado::SqliteError(SQLITE_READONLY_DBMOVED, nullptr, ado::ShownFileName(vstrDB));
        // Only the data folder is kept to one program by its lock; a bank elsewhere may be shared.
        m_conn.FollowOtherWriters(!DataFolder::Current().Contains(QFileInfo(vstrDB).absolutePath()));
        // Asked before the file is opened and outside the inner try, so an error it throws goes on
        // with its own meaning and is not reworded as another copy of the bank.
        if (m_folderJudge)
            m_folderJudge(vstrDB);
        try {
            // A bank seen before is opened with its remembered state, so that the opening can
            // compare the two. At the first opening there is nothing to compare with.
            m_conn.Open(vstrDB, ado::Connection::OpenMode::ReadWrite,
                        seen != m_seen.cend() ? std::optional<ado::SeenState>(*seen) : std::nullopt);
            // The error thrown here lands in the catch block below: at a first opening it goes on
            // as "keine Kalmora-Textdatenbank", at a later one it becomes the OtherCopy refusal.
            // The connection is closed first, so a foreign file does not stay open.
            for (const QString& table : TextKinds::AllTables()) {
                if (!m_conn.TableExists(table)) {
                    m_conn.Close();
                    throw KalmoError(KalmoError::NotADatabase,
                                     QStringLiteral("Die Datei %1 ist keine Kalmora-Textdatenbank.")
                                         .arg(ado::ShownFileName(vstrDB)),
                                     QStringLiteral("SQLite"));
                }
            }
            // A bank damaged in a page the schema does not hold would fail whatever read meets the page
            // first, in the middle of her work: its first opening of the run looks at every page once.
            if (seen == m_seen.cend() && !m_conn.IsWhole())
                throw ado::SqliteError(SQLITE_CORRUPT, nullptr, ado::ShownFileName(vstrDB));
        } catch (const KalmoError& e) {
            // refuseAsBank ends with a throw, so the branches below meet only errors that carry no
            // verdict on the bank's state.
            if (ado::Connection::NotHersFound(e))
                refuseAsBank(e, vstrDB);
            if (seen == m_seen.cend()) {
                // Nothing of a damaged bank stays open: the next opening finds it as damaged as this one
                // did, never as a state the run saw.
                if (ado::IsDamage(e))
                    m_conn.Close();
                throw;
            }
            // Where her bank was, a file that is no bank, or one too broken to be read, is no state of
            // hers either.
            if (e.Number() == KalmoError::NotADatabase)
                throw otherCopy(vstrDB, NotHerState);
            // Any other error goes on unchanged, since it does not show that another or a broken
            // bank lies there.
            if (!ado::IsDamage(e))
                throw;
            m_conn.Close();
            throw otherCopy(vstrDB, Damaged);
        }
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ConnectDB"));
    }
}

void clsDBTxtData::SetFolderJudge(std::function<void(const QString& bankFile)> judge)
{
    // The function gets the path of the bank before ConnectDB opens it and before keepAtPath looks
    // at it. Whatever it throws ends the operation; an empty function switches the question off.
    m_folderJudge = std::move(judge);
}

// Leaves m_file and m_seen as they are, so the next operation tries the path again and compares
// what lies there with the state remembered earlier. Any verdict other than Damaged is worded as a
// bank in another state.
void clsDBTxtData::refuseAsBank(const KalmoError& refused, const QString& file)
{
    // Nothing of hers goes into it, and nothing of it is shown as hers.
    m_conn.Close();
    throw otherCopy(file,
                    ado::Connection::NotHersFound(refused) == ado::Verdict::Damaged ? Damaged : NotHerState);
}

void clsDBTxtData::rememberState()
{
    // Without an open connection the entry made earlier stays valid and must not be overwritten.
    if (!m_conn.IsOpen())
        return;
    // The state the connection reaches is judged once more, so that a commit whose outcome was unknown
    // is settled by what the file holds; a bank others write takes their stores meanwhile as seen.
    // Where the file cannot be read any more (its stick pulled), the state it committed or found last.
    try {
        // Judged only while the path still leads to the file the connection holds. An error is
        // swallowed on purpose: remembering must not stop the closing or reopening that follows
        // it.
        if (m_conn.IsFileAtPath())
            m_conn.Judge();
    } catch (...) {
    }
    // The key has the same form as in the lookup of ConnectDB, so a relative and an absolute
    // spelling of one path meet in one entry: "texte.db" in the folder /k is kept as
    // "/k/texte.db". A new state replaces the old one.
    m_seen.insert(QFileInfo(m_conn.FileName()).absoluteFilePath(), m_conn.Seen());
}

// Called first by the methods that read or write, so that their SQL meets the bank at m_file in a
// state known to be the one worked with. It may replace m_conn, so nothing tied to the connection,
// such as an attachment or a transaction, may be set up before it.
void clsDBTxtData::keepAtPath()
{
    // Within a transaction the bank is left alone, because opening it anew would close the
    // connection the transaction runs on.
    if (m_file.isEmpty() || m_conn.TransactionDepth() > 0)
        return;
    if (m_folderJudge)
        m_folderJudge(m_file);
    // Reached after LetGo, after a refusal, or when another file lies at the path. ConnectDB then
    // does the comparing itself, so Judge is not needed again. After LetGo, for example, the next
    // GetTextByID opens the bank here and then runs its query.
    if (!m_conn.IsOpen() || !m_conn.IsFileAtPath()) {
        ConnectDB(m_file, QString());
        return;
    }
    // The file the connection reaches, read through it: a copy in another state put under its name
    // gives nothing to read and takes nothing.
    try {
        m_conn.Judge();
    } catch (const KalmoError& e) {
        // An error without a verdict on the state, for instance a failed read, is passed on as it
        // is.
        if (!ado::Connection::NotHersFound(e))
            throw;
        // Must come before refuseAsBank closes the connection, since rememberState does nothing
        // for a closed one. It judges once more, swallows a repeated error and keeps the state
        // given by Seen().
        rememberState();
        refuseAsBank(e, m_file);
    }
}

// A successful close returns false; a failure throws.
bool clsDBTxtData::CloseDB()
{
    try {
        // A bank whose opening anew was refused is still the one worked with, until closed.
        if (!m_conn.IsOpen() && m_file.isEmpty())
            throw KalmoError(KalmoError::ObjectClosed,
                             QStringLiteral("Die Textdatenbank ist nicht geöffnet."),
                             QStringLiteral("SQLite"));
        // Needs the connection still open. The state outlives the closing, so opening the same
        // bank later is compared with it.
        rememberState();
        // With no path left, keepAtPath does nothing, so a later call does not open the bank again
        // by itself. This is the difference from LetGo.
        m_file.clear();
        m_conn.Close();
        m_conn = ado::Connection();
        return false;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("CloseDB"));
    }
}

// Releases the file but keeps m_file, so the next operation opens the bank again through
// keepAtPath and compares it with the state remembered here.
void clsDBTxtData::LetGo()
{
    rememberState();
    m_conn.Close();
}

void clsDBTxtData::CompactInto(const QString& vstrDestDB)
{
    try {
        keepAtPath();
        // keepAtPath returns without an open connection when no bank is named, so this has to be
        // asked separately.
        m_conn.RequireOpen();
        // The copy is written before the path is checked below, so an error from that check can
        // leave a finished copy at the destination.
        m_conn.CopyInto(vstrDestDB);
        // Put in its place, the copy replaces the file this connection reaches, and no other one
        // that came to lie there meanwhile.
        if (!m_conn.IsFileAtPath())
            throw ado::SqliteError(SQLITE_READONLY_DBMOVED, nullptr, ado::ShownFileName(m_conn.FileName()));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("CompactInto"));
    }
}

// Gives the folder with a closing slash, "/k/" for "/k/texte.db". The text is empty while the
// connection is closed, also after LetGo or a refusal, when m_file is still set.
QString clsDBTxtData::DBFolder() const
{
    const QString file = m_conn.IsOpen() ? m_conn.FileName() : QString();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath() + QLatin1Char('/');
}

QDomDocument clsDBTxtData::GetAllTextKrits(qint32 vlngTextArt, qint32 vlngTextBer)
{
    try {
        keepAtPath();
        // KritID settles the order of criteria with the same text, so the list comes out the same
        // each time.
        return readDoc(m_conn,
                       QStringLiteral("SELECT KritID, Krit FROM ") + GetKritTabName(vlngTextArt) +
                           QStringLiteral(" WHERE TextBereich = ? ORDER BY Krit, KritID"),
                       {vlngTextBer});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllTextKrits"));
    }
}

QString clsDBTxtData::GetTextByID(qint32 vlngTextArt, qint32 vlngTextID, bool vblnIsGeschlM)
{
    try {
        keepAtPath();
        // A column name cannot be bound, so it is chosen from two fixed names and no caller's text
        // gets into the statement.
        const QString column = vblnIsGeschlM ? QStringLiteral("TextM") : QStringLiteral("TextW");
        // An unknown TextID gives an empty text, just as an empty wording does, so the result does
        // not tell the two apart.
        return m_conn
            .ExecuteScalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
                               GetTextTabName(vlngTextArt) + QStringLiteral(" WHERE TextID = ?"),
                           {vlngTextID})
            .toString();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetTextByID"));
    }
}

QString clsDBTxtData::GetTextKritByID(qint32 vlngTextArt, qint32 vlngKritID)
{
    try {
        keepAtPath();
        // An unknown KritID gives an empty text and no error.
        return m_conn
            .ExecuteScalar(QStringLiteral("SELECT Krit FROM ") + GetKritTabName(vlngTextArt) +
                               QStringLiteral(" WHERE KritID = ?"),
                           {vlngKritID})
            .toString();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetTextKritByID"));
    }
}

// Lists the proposals of the given grades over all areas of the kind. The text table must have a
// TextNote column; HasNote is not asked here, so for a kind without grades the statement fails.
ado::Recordset clsDBTxtData::GetBeurtTextIDs(qint32 vlngTextArt, const Collection<int>& robjNotenList)
{
    try {
        keepAtPath();
        if (robjNotenList.Count() == 0)
            throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Es ist keine Note angegeben."));
        const QString k = GetKritTabName(vlngTextArt);
        const QString t = GetTextTabName(vlngTextArt);
        // One placeholder and one value are added per grade and must stay in step: the grades 1
        // and 3 give "IN (?, ?)" with the values 1, 3.
        QStringList marks;
        QVariantList params;
        for (int note : robjNotenList) {
            marks << QStringLiteral("?");
            params << note;
        }
        QString sql = QStringLiteral("SELECT ") + k + QStringLiteral(".TextBereich AS TextBereich, ") + k +
                      QStringLiteral(".KritID AS KritID, ") + k + QStringLiteral(".Krit AS Krit, ") + t +
                      QStringLiteral(".TextNote AS TextNote, ") + t +
                      QStringLiteral(".TextID AS TextID FROM ") + k + QStringLiteral(" INNER JOIN ") + t +
                      QStringLiteral(" ON ") + k + QStringLiteral(".KritID = ") + t +
                      QStringLiteral(".KritID WHERE ") + t + QStringLiteral(".TextNote IN (") +
                      marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY ") + k +
                      QStringLiteral(".TextBereich, ") + k + QStringLiteral(".Krit, ");
        // One grade lists by criterion only; several keep each criterion's grades together.
        if (robjNotenList.Count() > 1)
            sql += t + QStringLiteral(".TextNote, ");
        // TextID comes last in both cases, so the order is definite: area, criterion, TextID for
        // one grade; area, criterion, grade, TextID for several.
        sql += t + QStringLiteral(".TextID");
        return ado::Recordset::Open(m_conn, sql, params, ado::CursorType::Static, ado::LockType::ReadOnly);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetBeurtTextIDs"));
    }
}

ado::Recordset clsDBTxtData::GetZusatzTextIDs()
{
    try {
        keepAtPath();
        // The criterion's text only sorts and is not returned; callers get numbers and can fetch
        // the text with GetTextKritByID. Criteria without proposals do not appear.
        return ado::Recordset::Open(
            m_conn,
            QStringLiteral("SELECT tbKritsAll.TextBereich AS TextBereich, tbKritsAll.KritID AS KritID, "
                           "tbTexteAll.TextID AS TextID "
                           "FROM tbKritsAll INNER JOIN tbTexteAll ON tbKritsAll.KritID = tbTexteAll.KritID "
                           "ORDER BY tbKritsAll.TextBereich, tbKritsAll.Krit, tbTexteAll.TextID"),
            {}, ado::CursorType::Static, ado::LockType::ReadOnly);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetZusatzTextIDs"));
    }
}

// A criterion number selects that criterion alone, and 0 selects all criteria of the area. The
// recordset is handed over open and runs forward only, so the caller can go through it once.
ado::Recordset clsDBTxtData::GetAllTexte(qint32 vlngTextArt, qint32 vlngTextBer, qint32 vlngTextKritID,
                                         qint32 vlngBeurtNote, bool vblnIsGeschlM, bool vblnIsSortAsc)
{
    try {
        keepAtPath();
        const QString k = GetKritTabName(vlngTextArt);
        const QString t = GetTextTabName(vlngTextArt);
        const QString wording = vblnIsGeschlM ? QStringLiteral("TextM") : QStringLiteral("TextW");
        QString sql = QStringLiteral("SELECT ") + t + QStringLiteral(".TextID AS TextID, ") + t +
                      QStringLiteral(".KritID AS KritID, ");
        if (HasNote(vlngTextArt))
            sql += t + QStringLiteral(".TextNote AS TextNote, ");
        // Whichever wording is chosen, the column is called TextMW, so the caller reads it without
        // asking for the form again.
        sql += t + QLatin1Char('.') + wording + QStringLiteral(" AS TextMW");
        QVariantList params;
        // With a criterion given, the area is ignored and the criteria table need not be joined,
        // as KritID stands in the text table itself.
        if (vlngTextKritID != 0) {
            sql +=
                QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ") + t + QStringLiteral(".KritID = ?");
            params << vlngTextKritID;
        } else {
            sql += QStringLiteral(" FROM ") + k + QStringLiteral(" INNER JOIN ") + t +
                   QStringLiteral(" ON ") + k + QStringLiteral(".KritID = ") + t +
                   QStringLiteral(".KritID WHERE ") + k + QStringLiteral(".TextBereich = ?");
            params << vlngTextBer;
        }
        // Both branches above end in a WHERE condition, so this one can be appended with AND. The
        // values must follow the placeholders: criterion 0, area 2 and grade 3 give the values 2,
        // 3. For a kind without grades, vlngBeurtNote has no effect.
        if (HasNote(vlngTextArt)) {
            sql += QStringLiteral(" AND ") + t + QStringLiteral(".TextNote = ?");
            params << vlngBeurtNote;
        }
        sql += QStringLiteral(" ORDER BY ") + t + QStringLiteral(".TextID") +
               (vblnIsSortAsc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        return basDBProcs::OpenRsForwardReadOnly(m_conn, sql, params);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllTexte"));
    }
}

QDomDocument clsDBTxtData::GetTextMuWByID(qint32 vlngTextArt, qint32 vlngTextID)
{
    try {
        keepAtPath();
        // The columns have the names UpdateText reads back. TextID is not among them, and
        // UpdateText needs it in its document as well.
        return readDoc(m_conn,
                       QStringLiteral("SELECT TextM, TextW FROM ") + GetTextTabName(vlngTextArt) +
                           QStringLiteral(" WHERE TextID = ?"),
                       {vlngTextID});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetTextMuWByID"));
    }
}

bool clsDBTxtData::UpdateText(qint32 vlngTextArt, const QDomDocument& robjText)
{
    try {
        keepAtPath();
        const QString t = GetTextTabName(vlngTextArt);
        // All fields are read before the statement runs, so an error in the document comes before
        // anything is written.
        const QString textM = basDBProcs::RecText(robjText, QStringLiteral("TextM"));
        const QString textW = basDBProcs::RecText(robjText, QStringLiteral("TextW"));
        const qint32 id = basDBProcs::RecLng(robjText, QStringLiteral("TextID"));
        // Changes the wordings only; criterion and grade stay. The number of rows met is not
        // looked at, so true means that the statement ran, also for an unknown TextID.
        m_conn.Execute(QStringLiteral("UPDATE ") + t +
                           QStringLiteral(" SET TextM = ?, TextW = ? WHERE TextID = ?"),
                       {textM, textW, id});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateText"));
    }
}

bool clsDBTxtData::UpdateTextKrit(qint32 vlngTextArt, const QDomDocument& robjTextKrit)
{
    try {
        keepAtPath();
        const QString k = GetKritTabName(vlngTextArt);
        const qint32 textBer = basDBProcs::RecLng(robjTextKrit, QStringLiteral("TextBereich"));
        const QString krit = basDBProcs::RecText(robjTextKrit, QStringLiteral("Krit"));
        const qint32 id = basDBProcs::RecLng(robjTextKrit, QStringLiteral("KritID"));
        // A new TextBereich moves the criterion together with its proposals, because these refer
        // to it only by KritID.
        m_conn.Execute(QStringLiteral("UPDATE ") + k +
                           QStringLiteral(" SET TextBereich = ?, Krit = ? WHERE KritID = ?"),
                       {textBer, krit, id});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("UpdateTextKrit"));
    }
}

bool clsDBTxtData::DeleteText(qint32 vlngTextArt, qint32 vlngTextID)
{
    try {
        keepAtPath();
        // The criterion stays, even when this was its last proposal.
        m_conn.Execute(QStringLiteral("DELETE FROM ") + GetTextTabName(vlngTextArt) +
                           QStringLiteral(" WHERE TextID = ?"),
                       {vlngTextID});
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteText"));
    }
}

// Works out the number for the next proposal of one text table. An empty table without a stored
// counter reads as 0, so its first proposal gets 1.
qint32 clsDBTxtData::nextTextID(const QString& textTable)
{
    // The automatic number goes on after the highest number ever given (a deleted proposal's number
    // is not given to the next one, so a number a teacher knows never names another sentence) ...
    qint64 last =
        m_conn.ExecuteScalar(QStringLiteral("SELECT max(TextID) FROM main.") + textTable).toLongLong();
    // SQLite creates this table only for files with an AUTOINCREMENT table, and asking for it
    // where it is missing would fail. It still knows deleted numbers: after 1 to 7 were given and
    // 7 deleted, max(TextID) is 6 but the counter is 7, so the next number is 8.
    if (m_conn.TableExists(QStringLiteral("sqlite_sequence")))
        last = std::max(last, m_conn
                                  .ExecuteScalar(QStringLiteral("SELECT seq FROM main.sqlite_sequence "
                                                                "WHERE name = ?"),
                                                 {textTable})
                                  .toLongLong());
    if (last < MaxTextID)
        return qint32(last + 1);
    // ... until the numbers run out: then the lowest number left free by a deleted proposal.
    const QVariant gap = m_conn.ExecuteScalar(
        QStringLiteral("SELECT min(n) FROM (SELECT 1 AS n WHERE NOT EXISTS (SELECT 1 FROM main.") +
            textTable + QStringLiteral(" WHERE TextID = 1) UNION ALL SELECT t.TextID + 1 FROM main.") +
            textTable +
            QStringLiteral(" AS t WHERE t.TextID BETWEEN 1 AND ? AND NOT EXISTS (SELECT 1 FROM main.") +
            textTable + QStringLiteral(" AS u WHERE u.TextID = t.TextID + 1))"),
        {MaxTextID - 1});
    // The query offers 1 if it is free, and each successor of a used number that is free itself.
    // With 1, 2, 3 and 5 in use it finds 4. Looking only at numbers below MaxTextID keeps the
    // result within the limit. min over no rows is Null, which means that every number is taken.
    if (gap.isNull())
        throw KalmoError(NoFreeTextNr,
                         QStringLiteral("Es ist keine Text-Nr. mehr frei: Diese Textart enthält "
                                        "bereits 9999 Textvorschläge."));
    return gap.toInt();
}

// The table is named with main because, during an import, the attached bank holds tables of the
// same names.
void clsDBTxtData::insertText(const QString& textTable, bool withNote, qint32 kritID, qint32 note,
                              const QString& textM, const QString& textW)
{
    // An empty wording is stored as the empty text, never as Null.
    const QString m = textM.isNull() ? QStringLiteral("") : textM;
    const QString w = textW.isNull() ? QStringLiteral("") : textW;
    // The number is set explicitly, since SQLite's own numbering does not fill gaps as nextTextID
    // does at the limit.
    const qint32 id = nextTextID(textTable);
    if (withNote)
        m_conn.Execute(QStringLiteral("INSERT INTO main.") + textTable +
                           QStringLiteral(" (TextID, KritID, TextNote, TextM, TextW) VALUES (?, ?, ?, ?, ?)"),
                       {id, kritID, note, m, w});
    else
        m_conn.Execute(QStringLiteral("INSERT INTO main.") + textTable +
                           QStringLiteral(" (TextID, KritID, TextM, TextW) VALUES (?, ?, ?, ?)"),
                       {id, kritID, m, w});
}

bool clsDBTxtData::AddBeurtText(qint32 vlngTextArt, qint32 vlngKritID, qint32 vlngNote,
                                const QString& vstrTextM, const QString& vstrTextW)
{
    try {
        keepAtPath();
        // Duplicates are not looked for here; IsBeurtTextExist answers that beforehand. The grade
        // is written for whatever kind is given, so its table must have the TextNote column.
        insertText(GetTextTabName(vlngTextArt), true, vlngKritID, vlngNote, vstrTextM, vstrTextW);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddBeurtText"));
    }
}

bool clsDBTxtData::AddZusatzText(qint32 vlngKritID, const QString& vstrTextM, const QString& vstrTextW)
{
    try {
        keepAtPath();
        // Kind 4 is stored without a grade; the 0 only fills the parameter and is not written.
        insertText(GetTextTabName(4), false, vlngKritID, 0, vstrTextM, vstrTextW);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddZusatzText"));
    }
}

qint32 clsDBTxtData::insertKrit(const QString& kritTable, qint32 textBer, const QString& krit)
{
    m_conn.Execute(QStringLiteral("INSERT INTO main.") + kritTable +
                       QStringLiteral(" (Krit, TextBereich) VALUES (?, ?)"),
                   {krit.isNull() ? QStringLiteral("") : krit, textBer});
    // SQLite keeps this number per connection and overwrites it with the next insert, so it must
    // be read directly after the statement above.
    return qint32(m_conn.LastInsertId());
}

// Returns the new KritID. The area may be followed by words: "3 Sprache" gives 3. An equal
// criterion is not looked for; GetTextKritID does that.
qint32 clsDBTxtData::AddTextKrit(qint32 vlngTextArt, const QDomDocument& robjTextKrit)
{
    try {
        keepAtPath();
        const QString k = GetKritTabName(vlngTextArt);
        // The area is the leading number of the document's text.
        const qint32 textBer =
            Vb::CLng(Vb::Val(basDBProcs::RecText(robjTextKrit, QStringLiteral("TextBereich"))));
        const QString krit = basDBProcs::RecText(robjTextKrit, QStringLiteral("Krit"));
        return insertKrit(k, textBer, krit);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddTextKrit"));
    }
}

bool clsDBTxtData::DeleteTextKrit(qint32 vlngTextArt, qint32 vlngKritID)
{
    try {
        keepAtPath();
        const QString k = GetKritTabName(vlngTextArt);
        const QString t = GetTextTabName(vlngTextArt);
        // The relation would take the proposals along as well; deleting them by name also holds for
        // a file made without it.
        ado::Transaction trans(m_conn);
        // The proposals go first: where the file enforces the relation without deleting along, a
        // criterion still in use could not be removed. Both statements share one transaction, so a
        // criterion is not left without its proposals when the second one fails.
        m_conn.Execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE KritID = ?"),
                       {vlngKritID});
        m_conn.Execute(QStringLiteral("DELETE FROM ") + k + QStringLiteral(" WHERE KritID = ?"),
                       {vlngKritID});
        trans.Commit();
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteTextKrit"));
    }
}

QDomDocument clsDBTxtData::GetAllTexteWithKritFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                                     qint32 vlngTextArt)
{
    Q_UNUSED(vImpDBPwd);
    try {
        keepAtPath();
        // Attached only after keepAtPath, which may have replaced the connection. It has to stay a
        // named variable, so that the file remains attached until readDoc has built the document.
        OtherTextDB other(m_conn, vImpDB, {GetKritTabName(vlngTextArt), GetTextTabName(vlngTextArt)});
        return readDoc(m_conn, otherTextsSql(vlngTextArt), {});
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllTexteWithKritFromDB"));
    }
}

// Area and text must both match. Among equal criteria the lowest KritID wins, as ExecuteScalar
// takes the first row. Returns -1 when there is none, and importKinds tests for a negative number.
qint32 clsDBTxtData::findKrit(const QString& krit, qint32 textBer, const QString& kritTable)
{
    const QVariant id = m_conn.ExecuteScalar(
        QStringLiteral("SELECT KritID FROM main.") + kritTable +
            QStringLiteral(" WHERE TextBereich = ? AND Krit = ? COLLATE DE ORDER BY KritID"),
        {textBer, krit});
    return id.isNull() ? -1 : id.toInt();
}

qint32 clsDBTxtData::GetTextKritID(qint32 vTextArt, qint32 vTextBer, const QString& vKrit)
{
    try {
        keepAtPath();
        return findKrit(vKrit, vTextBer, GetKritTabName(vTextArt));
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetTextKritID"));
    }
}

bool clsDBTxtData::textExists(const QString& textTable, bool withNote, qint32 kritID, qint32 note,
                              const QString& textM, const QString& textW)
{
    QString sql =
        QStringLiteral("SELECT count(*) FROM main.") + textTable + QStringLiteral(" WHERE KritID = ?");
    QVariantList params{kritID};
    // The grade is part of what makes a proposal the same: equal wordings under another grade
    // count as a different one.
    if (withNote) {
        sql += QStringLiteral(" AND TextNote = ?");
        params << note;
    }
    // Wordings compare as the criteria do, whatever the file's columns declare.
    sql += QStringLiteral(" AND TextM = ? COLLATE DE AND TextW = ? COLLATE DE");
    // The same replacement as in insertText. In SQL a comparison with Null is never true, so
    // without it a stored empty wording would not be found and would be added again.
    params << (textM.isNull() ? QStringLiteral("") : textM) << (textW.isNull() ? QStringLiteral("") : textW);
    return m_conn.ExecuteScalar(sql, params).toLongLong() > 0;
}

bool clsDBTxtData::IsBeurtTextExist(qint32 vTextArt, qint32 vKritID, qint32 vNote, const QString& vTextM,
                                    const QString& vTextW)
{
    try {
        keepAtPath();
        return textExists(GetTextTabName(vTextArt), true, vKritID, vNote, vTextM, vTextW);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsBeurtTextExist"));
    }
}

bool clsDBTxtData::IsZusatzTextExist(qint32 vTextArt, qint32 vKritID, const QString& vTextM,
                                     const QString& vTextW)
{
    try {
        keepAtPath();
        // No grade is asked, also in a table that has one.
        return textExists(GetTextTabName(vTextArt), false, vKritID, 0, vTextM, vTextW);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsZusatzTextExist"));
    }
}

// Takes over from another bank the proposals the open one does not have. A file that does not fit
// is reported in the result's misfit and writes nothing; other failures throw. The new rows are
// kept only once Commit is reached.
clsDBTxtData::ImportResult clsDBTxtData::ImportTexteFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                                           const QList<qint32>& vTextArts,
                                                           const std::function<void(int)>& onBegin,
                                                           const std::function<void(int)>& onRow)
{
    Q_UNUSED(vImpDBPwd);
    try {
        keepAtPath();
        // The names are not used here; the loop matters only for an error the lookup may raise,
        // which then comes before the other file is attached.
        for (qint32 textArt : vTextArts)
            GetKritTabName(textArt);
        // Canonical paths resolve links, so the open bank is recognised under another spelling
        // too. They are empty for a file that does not exist, and two empty paths must not count
        // as the same file.
        const QString own = QFileInfo(m_conn.FileName()).canonicalFilePath();
        if (!own.isEmpty() && own == QFileInfo(vImpDB).canonicalFilePath())
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Die Textdatenbank %1 ist die geöffnete Textdatenbank selbst.")
                                 .arg(ado::ShownFileName(vImpDB)));
        // One attachment for the check and the import: the rows taken are the rows checked.
        std::optional<ado::Attachment> other;
        try {
            // Built inside the optional so that it outlives this try block: the check and the
            // import below still read from it.
            other.emplace(m_conn, vImpDB, Xdb);
        } catch (const KalmoError& e) {
            // A file that cannot be read is an answer for the caller, not an error: Unrecognised,
            // with nothing added.
            if (DBFileCheck::IsUnreadable(e))
                return {{TextFileCheck::Misfit::Unrecognised, {}, {}, 0}, 0};
            throw;
        }
        // Declared after the attachment and therefore destroyed before it. SQLite does not detach
        // a database that an open transaction is still using.
        ado::Transaction trans(m_conn);
        ImportResult result;
        result.misfit = TextFileCheck::Check(m_conn, vTextArts, Xdb);
        // Leaves without Commit; nothing has been written up to here.
        if (result.misfit)
            return result;
        result.added = importKinds(vTextArts, onBegin, onRow);
        trans.Commit();
        return result;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ImportTexteFromDB"));
    }
}

// Returns how many proposals were added; new criteria are not counted. With five rows of which two
// are already there, onRow gets 1 to 5 and the result is 3.
int clsDBTxtData::importKinds(const QList<qint32>& textArts, const std::function<void(int)>& onBegin,
                              const std::function<void(int)>& onRow)
{
    int added = 0;
    for (qint32 textArt : textArts) {
        const QString k = GetKritTabName(textArt);
        const QString t = GetTextTabName(textArt);
        const bool withNote = HasNote(textArt);
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(m_conn, otherTextsSql(textArt));
        // Called once per kind with its number of rows. Both callbacks may be empty, and an error
        // thrown by one ends the import before Commit.
        if (onBegin)
            onBegin(rs.RecordCount());
        int handled = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 textBer = rs.Value(QStringLiteral("TextBereich")).toInt();
            const QString krit = rs.Value(QStringLiteral("Krit")).toString();
            const QString textM = rs.Value(QStringLiteral("TextM")).toString();
            const QString textW = rs.Value(QStringLiteral("TextW")).toString();
            const qint32 note = withNote ? rs.Value(QStringLiteral("TextNote")).toInt() : 0;
            // The search also finds criteria inserted for earlier rows, so a new criterion with
            // three proposals is inserted once and used three times.
            qint32 kritID = findKrit(krit, textBer, k);
            if (kritID < 0)
                kritID = insertKrit(k, textBer, krit);
            // Proposals inserted earlier in this run are found as well, so doubles within the
            // other bank are taken over once.
            if (!textExists(t, withNote, kritID, note, textM, textW)) {
                insertText(t, withNote, kritID, note, textM, textW);
                ++added;
            }
            // Counts skipped rows too, so that the progress reaches the number given to onBegin.
            // It starts again for each kind.
            ++handled;
            if (onRow)
                onRow(handled);
        }
        // Closed before the next kind is read and before the caller lets go of the attached file.
        rs.Close();
    }
    return added;
}
