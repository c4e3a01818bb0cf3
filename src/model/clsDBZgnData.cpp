/*
 * Stands between the program and the library's database object: turns its records into classes,
 * users, standards and search results, and carries data to and from a second database file. Init
 * hands over the library object, then OpenDB or TakeOpenDB marks the connection as open. The open
 * classes, the users and the subject definitions are built on first request and kept. Plain
 * queries pass straight through and let a failure reach the caller, while the members that build
 * objects or move data between files report it and return a neutral result. Imports read what they
 * need from the foreign file before they open a transaction.
 */
#include "model/clsDBZgnData.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBFas.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBKlasDefs.h"
#include "dblib/clsDBZgnData.h"
#include "model/RecRead.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "model/clsKlaFaDefs.h"
#include "model/clsKlas.h"
#include "model/clsSearchZgns.h"
#include "model/clsUsers.h"
#include "model/clsVerInfo.h"

namespace {

// First half of the label in each failure report; the second names the step, which is not always
// the member's own name (OpenDB reports as "OpenDBConnection").
const QString Module = QStringLiteral("cDBZgnData");

// The <Rec> elements of a read document, in order.
QList<QDomElement> recs(const QDomDocument& doc)
{
    QList<QDomElement> out;
    // Only direct children of the root count, so a nested Rec is not picked up; a document without
    // a root gives an empty list. The elements are handles on the document's own nodes, not
    // copies: changing one changes the document.
    for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
         rec = rec.nextSiblingElement(QStringLiteral("Rec")))
        out.append(rec);
    return out;
}

// A new write document holding a copy of one read record.
QDomDocument recDoc(const QDomElement& rec)
{
    QDomDocument doc;
    // A DOM node belongs to its document, so the record is imported as a deep copy and the read
    // document stays whole. The copy becomes the root element, which is where setRecText looks for
    // the fields.
    doc.appendChild(doc.importNode(rec, true));
    return doc;
}

// Sets one field of a document made by recDoc: an existing element is overwritten, a missing one
// is added at the end of the record.
void setRecText(QDomDocument& doc, const QString& name, const QString& text)
{
    QDomElement rec = doc.documentElement();
    QDomElement el = rec.firstChildElement(name);
    if (el.isNull()) {
        el = doc.createElement(name);
        rec.appendChild(el);
    }
    // The old content has to go first, since text() joins all text nodes: an old "7" left in front
    // of a new "12" would read "712".
    while (el.hasChildNodes())
        el.removeChild(el.firstChild());
    el.appendChild(doc.createTextNode(text));
}

// One field of every record as text, in record order and with duplicates kept. No record at all
// gives nullopt rather than an empty collection; a record that lacks the field contributes an
// empty string, so the count still equals the number of records.
std::optional<Collection<QString>> column(const QDomDocument& doc, const QString& name)
{
    const QList<QDomElement> rows = recs(doc);
    if (rows.isEmpty())
        return std::nullopt;
    Collection<QString> out;
    for (const QDomElement& rec : rows)
        out.Add(rec.firstChildElement(name).text());
    return out;
}

} // namespace

clsDBZgnData::clsDBZgnData(QObject* parent) : QObject(parent) {}

clsDBZgnData::~clsDBZgnData()
{
    // An exception must not leave a destructor, so a failed closing ends in a report. The flag
    // limits the closing to a connection that OpenDB or TakeOpenDB has taken on.
    try {
        if (m_isDBOpen && m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Terminate"));
    }
}

// The value is kept for a class collection that KlasOpen has yet to build, and handed on at once
// to one that exists. Without the second step an existing collection would keep the old sort
// order.
void clsDBZgnData::SetNewSchueSortType(qint32 vSortType)
{
    m_schueSortType = vSortType;
    if (m_klasOpen)
        m_klasOpen->SetNewSchueSortType(vSortType);
}

std::shared_ptr<clsKlaFaDefs> clsDBZgnData::KlaFaDefs()
{
    try {
        if (!m_klaFaDefs) {
            // The member is set only once the new object is complete: if a step throws, it stays
            // null and the next call tries again instead of returning a half-prepared object.
            auto defs = std::make_shared<clsKlaFaDefs>();
            defs->setZgnDB(m_db);
            m_klaFaDefs = std::move(defs);
        }
        return m_klaFaDefs;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("KlaFaDefs"));
        return nullptr;
    }
}

// Builds the collection of open classes on the first call and returns the same one afterwards, so
// windows, export and import share it. It receives the sort type and both sources as they stand
// now; the three setters pass later changes on.
std::shared_ptr<clsKlas> clsDBZgnData::KlasOpen()
{
    try {
        if (!m_klasOpen) {
            auto klas = std::make_shared<clsKlas>();
            klas->Init(m_db, m_schueSortType);
            klas->SetFaCombFlagSource(m_faCombFlag);
            klas->SetKlaLehrerGeschlSource(m_klaLehrerGeschl);
            m_klasOpen = std::move(klas);
        }
        return m_klasOpen;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("KlasOpen"));
        return nullptr;
    }
}

// Kept and passed on like the sort type, so it makes no difference whether the source is set
// before or after the first KlasOpen.
void clsDBZgnData::SetFaCombFlagSource(std::function<bool(qint32)> source)
{
    m_faCombFlag = std::move(source);
    if (m_klasOpen)
        m_klasOpen->SetFaCombFlagSource(m_faCombFlag);
}

void clsDBZgnData::SetKlaLehrerGeschlSource(std::function<qint32()> source)
{
    m_klaLehrerGeschl = std::move(source);
    if (m_klasOpen)
        m_klasOpen->SetKlaLehrerGeschlSource(m_klaLehrerGeschl);
}

// The users are read from the database on the first successful call only; later calls return the
// same object without reading again. It stays owned here, so the caller must not delete the
// pointer. Null means that the reading failed, which has been reported.
clsUsers* clsDBZgnData::Users()
{
    try {
        if (!m_users) {
            // Without this check the Init call below would go through a null pointer; the
            // exception turns it into a report and a null result.
            if (!m_db)
                throw KalmoError(KalmoError::ObjectNotSet,
                                 QStringLiteral("Die Datenbank ist nicht geöffnet."), Module);
            auto users = std::make_unique<clsUsers>();
            // Init has to come before OpenFromDB, which reads through the library object passed
            // here. m_users is set only after both, so a failed reading is tried again at the next
            // call.
            users->Init(m_db->Users());
            users->OpenFromDB();
            m_users = std::move(users);
        }
        return m_users.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Users"));
        return nullptr;
    }
}

// Opens nothing, and has to come before the first KlasOpen, KlaFaDefs or Users: objects that are
// already built keep the library object they were given.
void clsDBZgnData::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjDBZgnData, qint32 vSchueSortType)
{
    m_db = std::move(robjDBZgnData);
    m_schueSortType = vSchueSortType;
}

bool clsDBZgnData::OpenDB(const QString& vstrZgnDB, const QString& vstrZgnDBPwd,
                          std::optional<ado::SeenState> seen)
{
    try {
        m_db->ConnectDB(vstrZgnDB, vstrZgnDBPwd, seen);
        m_isDBOpen = true;
        return true;
    } catch (...) {
        // A caller that passes a seen state handles the failure itself and gets the original
        // exception, unreported. Without one, the failure is reported here and the answer is
        // false.
        if (seen)
            throw;
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenDBConnection"));
        return false;
    }
}

// Takes on a connection that was opened through the library object directly. The flag follows the
// connection's real state and is false without a library object; once it is true, the destructor
// closes the connection.
void clsDBZgnData::TakeOpenDB()
{
    m_isDBOpen = m_db && m_db->Connection().IsOpen();
}

// Unlike the plain queries below, a failure does not reach the caller: it ends in a report.
// Without a library object nothing happens.
void clsDBZgnData::CloseDB()
{
    try {
        if (m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CloseDB"));
    }
}

// From here to GetKlaDefaultData the members only pass the call on and catch nothing, so the
// caller has to expect the library's exceptions. They need the library object from Init.
ado::Recordset clsDBZgnData::GetZgnDataReadForward(const QString& vstrSQL, const QVariantList& params)
{
    return m_db->GetRSetReadForwardOnly(vstrSQL, params);
}

ado::Recordset clsDBZgnData::GetZgnDataDynamic(const QString& vstrSQL, const QVariantList& params)
{
    return m_db->GetRSetDynamic(vstrSQL, params);
}

bool clsDBZgnData::DeleteFach(qint32 vlngFachID)
{
    return m_db->DeleteFach(vlngFachID);
}

bool clsDBZgnData::DeleteKla(qint32 vlngKlaID)
{
    return m_db->Klas()->DeleteKla(vlngKlaID);
}

// The designations alone do not identify a subject: class level and width (vIsLong) belong to the
// key. ImportStndsFromDB treats an ID of 0 or less from this same lookup as not found.
qint32 clsDBZgnData::GetFachIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2,
                                    bool vIsLong)
{
    return m_db->Fas()->GetFaIdByBez(vKlaSt, vFaBez, vFaBez2, vIsLong);
}

bool clsDBZgnData::IsFachExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong)
{
    return m_db->Fas()->IsFaExist(vKlaSt, vFaBez, vFaBez2, vIsLong);
}

qint32 clsDBZgnData::GetKlaIdByCrits(const QString& vstrKlaBez, qint32 vlngKlaSt, qint32 vlngSJahr,
                                     qint32 vlngHJahr)
{
    return m_db->Klas()->GetKlaIdByCrits(vstrKlaBez, vlngKlaSt, vlngSJahr, vlngHJahr);
}

ado::Recordset clsDBZgnData::GetKlaDefaultData(qint32 vlngKlaSt, qint32 vlngHJ)
{
    return m_db->KlasDefs()->GetKlaDefaultsRSet(vlngKlaSt, vlngHJ);
}

std::shared_ptr<clsKlaDef> clsDBZgnData::GetKlaDef(qint32 vlngKlaSt, qint32 vlngHJ)
{
    try {
        const QDomDocument doc = m_db->KlasDefs()->GetDef(vlngKlaSt, vlngHJ);
        // The text handed to FirstRec names what was asked for: level 5 and half-year 2 give "Für
        // die Klassenstufe 5 im 2. Halbjahr sind keine Klassenstandards gespeichert."
        const QDomElement rec = RecRead::FirstRec(
            doc,
            QStringLiteral("Für die Klassenstufe %1 im %2. Halbjahr sind keine Klassenstandards gespeichert.")
                .arg(vlngKlaSt)
                .arg(vlngHJ));
        using RecRead::Bool;
        using RecRead::Lng;
        using RecRead::Text;
        auto def = std::make_shared<clsKlaDef>();
        // Level and half-year come from the arguments, everything below from the record. The field
        // names must match the database columns letter for letter, umlauts included.
        def->setKlaSt(vlngKlaSt);
        def->setHJahr(vlngHJ);
        def->setULDate(Bool(rec, QStringLiteral("ULDate")));
        def->setULNoDaten(Bool(rec, QStringLiteral("ULNoDaten")));
        def->setULSchueDaten(Bool(rec, QStringLiteral("ULSchueDaten")));
        def->setULKlaDaten(Bool(rec, QStringLiteral("ULKlaDaten")));
        def->setZgnTitleFontBold(Bool(rec, QStringLiteral("ZgnTitleFontBold")));
        def->setSNameFontBold(Bool(rec, QStringLiteral("SNameFontBold")));
        def->setZgnTitleFontSize(Lng(rec, QStringLiteral("ZgnTitleFontSize")));
        def->setSNameFontSize(Lng(rec, QStringLiteral("SNameFontSize")));
        def->setFasDist(Lng(rec, QStringLiteral("FasDist")));
        def->setRandAussen(Lng(rec, QStringLiteral("Rand_Aussen")));
        def->setLochungTyp(Lng(rec, QStringLiteral("Lochung_Typ")));
        def->setPapierFormat(Lng(rec, QStringLiteral("PapierFormat")));
        def->setZgnLablesFontSize(Lng(rec, QStringLiteral("FormularLabels_Fontsize")));
        def->setNoBezArt(Lng(rec, QStringLiteral("Notenbezeichnungsart")));
        def->setNameFontBold(Bool(rec, QStringLiteral("Namen_Fettschrift")));
        def->setNameFontSize(Lng(rec, QStringLiteral("Namen_Schriftgröße")));
        def->setFasNosAlign(RecRead::LngOrZero(rec, QStringLiteral("Fächernoten_Align")));
        def->setFasNosFontBold(Bool(rec, QStringLiteral("Fächernoten_Fettschrift")));
        def->setFasNosFontSize(Lng(rec, QStringLiteral("Fächernoten_Schriftgröße")));
        def->setKlaBezFontBold(Bool(rec, QStringLiteral("Klassenkennung_Fettschrift")));
        def->setKlaBezFontSize(Lng(rec, QStringLiteral("Klassenkennung_Schriftgröße")));
        def->setZgnTexteFont(Text(rec, QStringLiteral("ZgnTexteFont")));
        def->setZgnTitleNv2(Text(rec, QStringLiteral("ZgnTitleNv2")));
        def->setZgnTitleNv1(Text(rec, QStringLiteral("ZgnTitleNv1")));
        def->setZgnTitle2(Text(rec, QStringLiteral("ZgnTitle2")));
        def->setZgnTitle1(Text(rec, QStringLiteral("ZgnTitle1")));
        return def;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetKlaDef"));
        return nullptr;
    }
}

// nullopt stands both for no class found and for a failure; only the failure has been reported.
std::optional<Collection<QString>> clsDBZgnData::GetAllKlasWithFach(qint32 lKlaSt, qint32 lFachID)
{
    try {
        return column(m_db->Klas()->GetAllKlaBezsByFach(lKlaSt, lFachID),
                      QStringLiteral("Klassenbezeichnung"));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetAllKlasWithFach"));
        return std::nullopt;
    }
}

// The class levels come back as text, as column reads them, with the same double meaning of
// nullopt as in GetAllKlasWithFach.
std::optional<Collection<QString>> clsDBZgnData::GetAllKlaStsWithFach(const QString& vFaBez,
                                                                      const QString& vFaBez2, bool vIsLong)
{
    try {
        return column(m_db->GetAllFasByFaBez(vFaBez, vFaBez2, vIsLong), QStringLiteral("KlaSt"));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetAllKlaStsWithFach"));
        return std::nullopt;
    }
}

// No match gives an empty result object; null means a failure. A record that cannot be read
// discards the rows collected so far, so a caller never gets a partial list.
std::shared_ptr<clsSearchZgns> clsDBZgnData::GetAllZgnsByCrit(qint32 vSJahr, qint32 vHjahr, qint32 vKlaSt,
                                                              const QString& vKlaBez,
                                                              const QString& vSchueName,
                                                              const QString& vSchueVorname)
{
    try {
        auto found = std::make_shared<clsSearchZgns>();
        const QDomDocument doc =
            m_db->GetAllSchuesByCrit(vSJahr, vHjahr, vKlaSt, vKlaBez, vSchueName, vSchueVorname);
        for (const QDomElement& rec : recs(doc)) {
            const std::shared_ptr<clsSearchZgn> row =
                found->AddNew(RecRead::Lng(rec, QStringLiteral("Klassen_ID")),
                              RecRead::Text(rec, QStringLiteral("SchueID")));
            row->setSJahr(RecRead::Lng(rec, QStringLiteral("Schuljahr")));
            row->setHJahr(RecRead::Lng(rec, QStringLiteral("Halbjahr")));
            row->setKlaSt(RecRead::Lng(rec, QStringLiteral("KlaSt")));
            row->setKlaBez(RecRead::Text(rec, QStringLiteral("Klassenbezeichnung")));
            row->setName(RecRead::Text(rec, QStringLiteral("Name")));
            row->setVorname(RecRead::Text(rec, QStringLiteral("Vorname")));
        }
        return found;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetAllZgnsByCrit"));
        return nullptr;
    }
}

// --- Exchange ------------------------------------------------------------------------------------

bool clsDBZgnData::ExportKlasByIDsToDB(const QString& vExpDB, const QString& vExpDBPwd,
                                       const Collection<qint32>& rKlaIDs)
{
    std::shared_ptr<clsKlas> klas;
    // The class loaded for the export and not yet released again, 0 for none. The catch below
    // closes just this one and leaves classes held by a window alone.
    qint32 loadedID = 0;
    try {
        // The subject catalogue is written before any class. If that answers false, no class is
        // written.
        bool result = m_db->ExpFasToDB(vExpDB, vExpDBPwd);
        klas = KlasOpen();
        for (const qint32 id : rKlaIDs) {
            // A class that a window holds is exported from its stored rows and stays held as it was.
            const bool wasHeld = klas->IsHeld(id);
            if (!wasHeld) {
                klas->AddNewFromDB(id);
                loadedID = id;
            }
            if (!klas->IsHeld(id)) {
                // Its loading reported why; nothing of it can be written.
                loadedID = 0;
                result = false;
                continue;
            }
            std::shared_ptr<clsKla> kla = klas->Item(id);
            // Once false, result stays false: the remaining steps of this class and those of all
            // later classes are skipped. The loop itself runs on, so later classes are still
            // loaded, released and signalled.
            if (result)
                result = kla->ExportToDB(vExpDB, vExpDBPwd);
            if (result)
                result = kla->ExportSchuesToDB(vExpDB, vExpDBPwd);
            if (result)
                result = kla->ExportZgnsToDB(vExpDB, vExpDBPwd);
            // The signal's values are copied now, because the reference is dropped and a class
            // loaded for the export is closed before the signal goes out.
            const QString bez = kla->KlaBez();
            const qint32 sJahr = kla->SJahr();
            const qint32 hJahr = kla->HJahr();
            kla.reset();
            if (!wasHeld)
                klas->CloseKla(id);
            loadedID = 0;
            Q_EMIT KlasseExported(bez, sJahr, hJahr);
        }
        return result;
    } catch (...) {
        // A class loaded for the export does not stay held after a failure.
        if (klas && loadedID != 0 && klas->IsHeld(loadedID))
            klas->CloseKla(loadedID);
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ExportKlasByIDsToDB"));
        return false;
    }
}

// Each step runs only if the one before answered true: if ExpKlasDefsToDB answers false,
// ExpKlaFasDefsToDB is not called. A false answer is returned without a report; an exception is
// reported here.
bool clsDBZgnData::ExportStndsToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    try {
        bool result = m_db->ExpSDataToDB(vExpDB, vExpDBPwd);
        if (result)
            result = m_db->ExpFasToDB(vExpDB, vExpDBPwd);
        if (result)
            result = m_db->ExpKlasDefsToDB(vExpDB, vExpDBPwd);
        if (result)
            result = m_db->ExpKlaFasDefsToDB(vExpDB, vExpDBPwd);
        return result;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ExportStndsToDB"));
        return false;
    }
}

namespace {

// Adds the catalogue subjects of a read catalogue that the database lacks (same class level,
// designations and width by the library's matching rules).
void addMissingFas(OVXKalmoDBDll72::clsDBZgnData& db, const QDomDocument& fas)
{
    // Neither begins nor commits a transaction: both callers hold one open around it. Subjects
    // that already exist are left as they are, not updated from the file.
    for (const QDomElement& rec : recs(fas)) {
        const qint32 klaSt = RecRead::Lng(rec, QStringLiteral("KlaSt"));
        const QString faBez = RecRead::Text(rec, QStringLiteral("FaBez"));
        const QString faBez2 = RecRead::Text(rec, QStringLiteral("FaBez2"));
        const bool isLong = RecRead::Bool(rec, QStringLiteral("IsLong"));
        if (!db.Fas()->IsFaExist(klaSt, faBez, faBez2, isLong))
            db.Fas()->AddNew(recDoc(rec));
    }
}

} // namespace

bool clsDBZgnData::ImportFasFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    // Tells the catch whether there is anything to roll back: a failure while reading the file
    // comes before BeginTrans, a failing commit after it.
    bool inTrans = false;
    try {
        // The file is read first: it cannot be attached while a transaction is open.
        const QDomDocument fas = m_db->GetAllFasFromDB(vImpDB, vImpDBPwd);
        m_db->BeginTrans();
        inTrans = true;
        addMissingFas(*m_db, fas);
        m_db->CommitTrans();
        return true;
    } catch (...) {
        if (inTrans)
            m_db->RollbackTrans();
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportFasFromDB"));
        return false;
    }
}

// Each class has its own transaction: if the third of five fails, the first two stay stored, the
// last two are not tried and the answer is false. A class the listener cancels is skipped without
// making the answer false.
bool clsDBZgnData::ImportKlasByIDsFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                                         const Collection<qint32>& rKlaIDs)
{
    std::shared_ptr<clsKlas> klas;
    bool inTrans = false;
    try {
        // Runs and commits in a transaction of its own, so the added subjects stay even if a class
        // fails later. Its failure has been reported already, hence the plain false.
        if (!ImportFasFromDB(vImpDB, vImpDBPwd))
            return false;
        klas = KlasOpen();
        // The loading and import steps of the classes return no result that is used here; a
        // failure shows in the number of reports. Comparing the count before and after is what
        // detects it.
        const long reportedBefore = CritErrorHandler::ReportedCount();
        const int heldBefore = klas->Count();
        klas->AddNewsFromImpDB(vImpDB, vImpDBPwd, rKlaIDs);
        bool result = CritErrorHandler::ReportedCount() == reportedBefore;
        // Only the classes just read are imported: a class that a window holds is no class of the
        // file and is never stored again from here.
        QList<std::shared_ptr<clsKla>> read;
        if (result) {
            // New classes follow those already held, so position separates them: with 2 held and 3
            // read, positions 1 and 2 are passed over and 3 to 5 are taken. This relies on the
            // collection running in the order of adding.
            int index = 0;
            for (const std::shared_ptr<clsKla>& kla : *klas)
                if (++index > heldBefore)
                    read.append(kla);
        }
        for (const std::shared_ptr<clsKla>& kla : read) {
            const long before = CritErrorHandler::ReportedCount();
            // The class's own rows are read before its transaction opens: the file cannot be
            // attached inside one.
            kla->ImportFasFromDB(vImpDB, vImpDBPwd);
            kla->ImportGesNosFromDB(vImpDB, vImpDBPwd);
            kla->ImportSchuesFromDB(vImpDB, vImpDBPwd);
            kla->ImportZgnsFromDB(vImpDB, vImpDBPwd);
            // One check covers all four readings. Stopping here needs no rollback, as the
            // transaction has not begun.
            if (CritErrorHandler::ReportedCount() != before) {
                result = false;
                break;
            }
            // A stored twin that the listener deletes comes back if the new class fails.
            m_db->BeginTrans();
            inTrans = true;
            bool canceled = false;
            // The listener answers through a pointer to a local variable, so it has to run before
            // the emit returns; a queued connection would answer too late. It runs inside the
            // transaction, so its own database changes are undone along with the class.
            Q_EMIT KlasseImportStarted(kla.get(), &canceled);
            if (canceled) {
                m_db->RollbackTrans();
                inTrans = false;
                continue;
            }
            kla->SyncImport();
            // Compared with the count taken before the readings, so a failure reported during the
            // listener's work also rolls the class back, not only one from SyncImport.
            if (CritErrorHandler::ReportedCount() != before) {
                m_db->RollbackTrans();
                inTrans = false;
                result = false;
                break;
            }
            m_db->CommitTrans();
            inTrans = false;
            Q_EMIT KlasseImported();
        }
        klas->CloseAll();
        return result;
    } catch (...) {
        if (inTrans)
            m_db->RollbackTrans();
        if (klas)
            klas->CloseAll();
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportKlasByIDsFromDB"));
        return false;
    }
}

bool clsDBZgnData::ImportStndsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    bool inTrans = false;
    try {
        // Everything is read first (the file cannot be attached inside a transaction), then written
        // in one transaction: the standards change all or not at all.
        Collection<QString> fonts = m_db->GetFontsInStndsFromDB(vImpDB, vImpDBPwd);
        const QDomDocument sData = m_db->GetSDataFromDB(vImpDB, vImpDBPwd);
        const QDomDocument fas = m_db->GetAllFasFromDB(vImpDB, vImpDBPwd);
        const QDomDocument klasDefs = m_db->GetKlasDefsFromDB(vImpDB, vImpDBPwd);
        const QDomDocument klaFasDefs = m_db->GetAllKlaFasDefsFromDB(vImpDB, vImpDBPwd);

        bool canceled = false;
        bool fontsOK = true;
        // As with the class import, the listener must be connected directly, since it writes into
        // local variables. Cancelling costs nothing at this point: no transaction is open and
        // nothing has been written.
        Q_EMIT StandardsImportStarted(&fonts, &canceled, &fontsOK);
        if (canceled)
            return false;

        m_db->BeginTrans();
        inTrans = true;
        m_db->ReplaceSData(sData, true);
        // Has to come before the loop below, which looks up each subject's ID in this database and
        // would otherwise miss the subjects that only the file had.
        addMissingFas(*m_db, fas);
        m_db->ReplaceKlasDefs(klasDefs);
        QList<QDomDocument> defs;
        for (const QDomElement& rec : recs(klaFasDefs)) {
            const qint32 faID = m_db->Fas()->GetFaIdByBez(
                RecRead::Lng(rec, QStringLiteral("KlaSt")), RecRead::Text(rec, QStringLiteral("FaBez")),
                RecRead::Text(rec, QStringLiteral("FaBez2")), RecRead::Bool(rec, QStringLiteral("IsLong")));
            // Every subject of the file was added above; a position whose subject is still not
            // found would point nowhere and is left out.
            if (faID <= 0)
                continue;
            QDomDocument doc = recDoc(rec);
            // A subject's ID holds only within its own database. If the subject is 7 in the file
            // and 12 here, the copy gets 12 before it is stored; the document read from the file
            // keeps its value.
            setRecText(doc, QStringLiteral("FaID"), QString::number(faID));
            defs.append(doc);
        }
        // The positions are collected first and replaced in one call, so the lookups are finished
        // before the stored ones are exchanged.
        m_db->KlaFasDefs()->ReplaceAll(defs);
        // Has to follow ReplaceSData and ReplaceKlasDefs, which bring in the file's fonts; a reset
        // before them would be overwritten. It belongs to the same transaction, so the unwanted
        // fonts are never committed.
        if (!fontsOK) {
            m_db->ResetFontsInSData();
            m_db->ResetFontsInDefKlas();
        }
        m_db->CommitTrans();
        return true;
    } catch (...) {
        if (inTrans)
            m_db->RollbackTrans();
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportStndsFromDB"));
        return false;
    }
}

// Null means that the reading failed. If the library returns no document, the caller gets the
// version object with its initial values, just as for a table without a row.
std::shared_ptr<clsVerInfo> clsDBZgnData::GetVerInfoFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    try {
        auto ver = std::make_shared<clsVerInfo>();
        const std::optional<QDomDocument> doc = m_db->GetVerFromDB(vImpDB, vImpDBPwd);
        if (doc) {
            // A version table without a row reads 0 and 0, which the caller refuses.
            const QDomElement rec = doc->documentElement().firstChildElement(QStringLiteral("Rec"));
            if (!rec.isNull()) {
                ver->setMajorVer(RecRead::Lng(rec, QStringLiteral("MajorVer")));
                ver->setMinorVer(RecRead::Lng(rec, QStringLiteral("MinorVer")));
            }
        }
        return ver;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetVerInfoFromDB"));
        return nullptr;
    }
}
