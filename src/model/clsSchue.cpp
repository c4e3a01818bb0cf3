/*
 * Holds one pupil's row in memory, together with the report data and report texts records that are
 * read from the database when first needed. m_dataType chooses which of the three record pairs the
 * kind-dependent methods use, and any other value makes them do nothing or answer null. Writing is
 * split in two: writeRow puts the row into the database without touching a flag, and takeStored
 * afterwards marks the pupil as stored. SyncWithZgn relies on that split to write row, data and
 * texts in one transaction and to change the flags after the commit. The database interface and
 * the pupil's ID must be set before a record is first asked for, because each record receives both
 * when it is made.
 */
#include "model/clsSchue.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "model/RecWrite.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/base/KalmoError.h"

namespace {
const QString Module = QStringLiteral("cSchue");
}

clsSchue::clsSchue() = default;
clsSchue::~clsSchue() = default;

// Tracking starts here, so fields set earlier leave the pupil unchanged and fields set later can
// mark it changed. clsSchues::fromRec uses both orders, one for loaded and one for imported
// pupils.
void clsSchue::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngDataType,
                    qint32 vlngKlaID)
{
    m_db = std::move(robjZgnDB);
    m_dataType = vlngDataType;
    m_klaID = vlngKlaID;
    m_tracking = true;
}

// Fills an empty slot and reads it at once. The slot is assigned before Init and the opening, so a
// reading that throws is reported but leaves the record in place, and later calls return it
// without reading again. The result is null when the record itself could not be made. The proc
// text serves the report of a failure.
template <class R> std::shared_ptr<R> clsSchue::record(std::shared_ptr<R>& slot, bool& flag, const char* proc)
{
    if (!slot) {
        try {
            slot = std::make_shared<R>();
            slot->Init(m_db, m_schueID);
            // A pupil that was never stored has no report rows to read.
            flag = m_isInDB ? slot->OpenFromDB() : false;
        } catch (...) {
            CritErrorHandler::ShowCritError(Module, QString::fromLatin1(proc));
            flag = false;
        }
    }
    return slot;
}

// Unlike record, this lets a failure through to the caller. The new record is held in a local
// variable and moved into the slot after the reading, so a throw leaves the slot empty and the
// flag as it was.
template <class R> void clsSchue::read(std::shared_ptr<R>& slot, bool& flag)
{
    if (slot)
        return;
    auto made = std::make_shared<R>();
    made->Init(m_db, m_schueID);
    flag = m_isInDB && made->ReadFromDB();
    slot = std::move(made);
}

// Data and texts are kept independently: when the data were read and the reading of the texts
// throws, the data record stays and the next call has just the texts left to read.
void clsSchue::ReadZgn()
{
    switch (m_dataType) {
    case 1:
        read(m_zgn12Data, m_isZgnDataExist);
        read(m_zgn12Texte, m_isZgnTexteExist);
        break;
    case 2:
        read(m_zgn36Data, m_isZgnDataExist);
        read(m_zgn36Texte, m_isZgnTexteExist);
        break;
    case 3:
        read(m_zgnHj311Data, m_isZgnDataExist);
        read(m_zgnHj311Texte, m_isZgnTexteExist);
        break;
    default:
        break;
    }
}

// The six accessors do not look at m_dataType, and the three data accessors share one flag, as do
// the three for texts. Callers should therefore use the accessor that fits the pupil's report
// kind.
std::shared_ptr<clsZgn12Data> clsSchue::Zgn12Data()
{
    return record(m_zgn12Data, m_isZgnDataExist, "InitZgn12Data");
}

std::shared_ptr<clsZgn36Data> clsSchue::Zgn36Data()
{
    return record(m_zgn36Data, m_isZgnDataExist, "InitZgn36Data");
}

std::shared_ptr<clsZgnHj311Data> clsSchue::ZgnHj311Data()
{
    return record(m_zgnHj311Data, m_isZgnDataExist, "InitZgnHj311Data");
}

std::shared_ptr<clsZgn12Texte> clsSchue::Zgn12Texte()
{
    return record(m_zgn12Texte, m_isZgnTexteExist, "InitZgn12Texte");
}

std::shared_ptr<clsZgn36Texte> clsSchue::Zgn36Texte()
{
    return record(m_zgn36Texte, m_isZgnTexteExist, "InitZgn36Texte");
}

std::shared_ptr<clsZgnHj311Texte> clsSchue::ZgnHj311Texte()
{
    return record(m_zgnHj311Texte, m_isZgnTexteExist, "InitZgnHj311Texte");
}

// The pointer is still owned by the slot, so it must not be kept beyond a ResetZgnData.
clsZgnRecord* clsSchue::dataOfKind()
{
    switch (m_dataType) {
    case 1:
        return Zgn12Data().get();
    case 2:
        return Zgn36Data().get();
    case 3:
        return ZgnHj311Data().get();
    default:
        return nullptr;
    }
}

clsZgnRecord* clsSchue::texteOfKind()
{
    switch (m_dataType) {
    case 1:
        return Zgn12Texte().get();
    case 2:
        return Zgn36Texte().get();
    case 3:
        return ZgnHj311Texte().get();
    default:
        return nullptr;
    }
}

// Looks at the slots without filling them, so that storing and the questions about unstored values
// never start a reading.
clsZgnRecord* clsSchue::madeDataOfKind() const
{
    switch (m_dataType) {
    case 1:
        return m_zgn12Data.get();
    case 2:
        return m_zgn36Data.get();
    case 3:
        return m_zgnHj311Data.get();
    default:
        return nullptr;
    }
}

clsZgnRecord* clsSchue::madeTexteOfKind() const
{
    switch (m_dataType) {
    case 1:
        return m_zgn12Texte.get();
    case 2:
        return m_zgn36Texte.get();
    case 3:
        return m_zgnHj311Texte.get();
    default:
        return nullptr;
    }
}

bool clsSchue::IsZgnDataExist()
{
    if (m_dataType < 1 || m_dataType > 3)
        return m_isZgnDataExist;
    // A record already made is asked anew each time, so this answer can return to false, which the
    // texts answer below does not do.
    if (clsZgnRecord* made = madeDataOfKind())
        m_isZgnDataExist = made->IsDataExist();
    else
        dataOfKind(); // made now; its reading sets the flag
    return m_isZgnDataExist;
}

bool clsSchue::IsZgnTexteExist()
{
    // Once true, the flag answers without asking the record again.
    if (m_isZgnTexteExist || m_dataType < 1 || m_dataType > 3)
        return m_isZgnTexteExist;
    if (clsZgnRecord* made = madeTexteOfKind())
        m_isZgnTexteExist = made->IsDataExist();
    else
        texteOfKind();
    return m_isZgnTexteExist;
}

QDomDocument clsSchue::buildXML() const
{
    QDomDocument doc = RecWrite::NewRec();
    const auto add = [&doc](const QString& name, const QString& text) { RecWrite::Append(doc, name, text); };
    add(QStringLiteral("SchueID"), m_schueID);
    add(QStringLiteral("KlaID"), QString::number(m_klaID));
    add(QStringLiteral("Name"), m_name);
    add(QStringLiteral("Vorname"), m_vorname);
    // The sex is written as number text, 255 for male and 0 otherwise; clsSchues::fromRec turns it
    // back into a bool.
    add(QStringLiteral("Geschl"), m_isGeschlM ? QStringLiteral("255") : QStringLiteral("0"));
    add(QStringLiteral("GebDatum"), m_gebDatum);
    add(QStringLiteral("GebOrt1"), m_gebOrt1);
    add(QStringLiteral("GebOrt2"), m_gebOrt2);
    add(QStringLiteral("Konf"), m_konf);
    return doc;
}

QDomDocument clsSchue::GetXMLData()
{
    try {
        return buildXML();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetXMLData"));
        return QDomDocument();
    }
}

namespace {

// The elements of a record document but the pupil's ID, each with its text.
QList<std::pair<QString, QString>> elementsOf(const QDomDocument& doc)
{
    QList<std::pair<QString, QString>> out;
    const QDomElement rec = doc.documentElement();
    // The class ID is skipped as well, so of the nine elements buildXML adds, the seven from Name
    // to Konf remain.
    for (QDomElement e = rec.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() != QLatin1String("SchueID") && e.tagName() != QLatin1String("KlaID"))
            out.append({e.tagName(), e.text()});
    return out;
}

} // namespace

QList<std::pair<QString, QString>> clsSchue::UnstoredRow() const
{
    // A pupil not yet stored gives its whole row even when no field was ever set.
    if (m_isInDB && !m_isDirty)
        return {};
    return elementsOf(buildXML());
}

QList<std::pair<QString, QString>> clsSchue::UnstoredZgnData() const
{
    const clsZgnRecord* data = madeDataOfKind();
    if (!data || !data->IsDirty())
        return {};
    return data->Values();
}

QList<std::pair<QString, QString>> clsSchue::UnstoredZgnTexte() const
{
    const clsZgnRecord* texte = madeTexteOfKind();
    if (!texte || !texte->IsDirty())
        return {};
    return texte->Values();
}

QList<std::pair<QString, QString>> clsSchue::HeldZgnData() const
{
    const clsZgnRecord* data = madeDataOfKind();
    return data ? data->Held() : QList<std::pair<QString, QString>>();
}

QList<std::pair<QString, QString>> clsSchue::HeldZgnTexte() const
{
    const clsZgnRecord* texte = madeTexteOfKind();
    return texte ? texte->Held() : QList<std::pair<QString, QString>>();
}

// The held values are copied from the current fields, so this may run only when those fields match
// the file: after a loading or a successful write.
void clsSchue::takeStored()
{
    m_isDirty = false;
    m_isInDB = true;
    m_heldRow = elementsOf(buildXML());
}

// Answers whether a row was written and leaves the flags alone, so that a caller inside a
// transaction can wait for the commit before it calls takeStored.
bool clsSchue::writeRow()
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Der Schüler ist nicht mit der Datenbank verbunden."));
    if (m_isInDB && !m_isDirty)
        return false;
    // A row the flag holds stored is in the file (read from it, or committed; every transaction judges
    // the file first). One it does not hold may still be: a commit that reported a failure may have
    // reached the file, so the file is asked. The ID is unique to this database, so a row of it is
    // this pupil's.
    const auto schues = m_db->Schues();
    if (m_isInDB || schues->IsStored(m_schueID))
        schues->Update(buildXML());
    else
        schues->AddNew(buildXML());
    return true;
}

void clsSchue::Sync()
{
    try {
        if (writeRow())
            takeStored();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}

void clsSchue::SyncZgnData()
{
    if (clsZgnRecord* data = madeDataOfKind())
        data->Sync();
}

void clsSchue::SyncZgnTexte()
{
    if (clsZgnRecord* texte = madeTexteOfKind())
        texte->Sync();
}

bool clsSchue::SyncWithZgn(FailureCause* untold)
{
    // Used from the catch blocks below. The file name stays empty without a database, since a
    // missing m_db is itself one of the failures told here.
    const auto storeFailed = [&] {
        const FailureCause cause = CritErrorHandler::ShowStoreFailure(
            Module, QStringLiteral("SyncWithZgn"), m_db ? m_db->Connection().FileName() : QString(),
            untold == nullptr);
        if (untold)
            *untold = cause;
        return false;
    };
    // Nothing to store asks nothing of the database (a record not read yet holds no change): a database
    // that another program holds would refuse even the empty transaction, and the teacher would be
    // told of changes she never made.
    const auto changed = [](const clsZgnRecord* record) { return record && record->IsDirty(); };
    if (m_isInDB && !m_isDirty && !changed(madeDataOfKind()) && !changed(madeTexteOfKind()))
        return true;
    // Read before the transaction: a first use reads the stored report rows. A read that fails (a
    // medium that went away or fails its looks) is the store's failure, said once in its sentence.
    try {
        // With the slots filled here, the two questions below find made records and do not reach
        // record(), which would report a failed reading on its own.
        ReadZgn();
    } catch (...) {
        return storeFailed();
    }
    // A record that answers that no data exist is treated as absent and is not written.
    clsZgnRecord* data = IsZgnDataExist() ? madeDataOfKind() : nullptr;
    clsZgnRecord* texte = IsZgnTexteExist() ? madeTexteOfKind() : nullptr;
    // Asked again because the first check may have passed on account of a changed record that has
    // just been left out; then no transaction is needed.
    if (m_isInDB && !m_isDirty && !changed(data) && !changed(texte))
        return true;
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Der Schüler ist nicht mit der Datenbank verbunden."));
        // Stands outside the inner try, so a transaction that could not begin is not rolled back.
        m_db->BeginTrans();
        bool rowWritten = false;
        bool dataWritten = false;
        bool texteWritten = false;
        try {
            rowWritten = writeRow();
            dataWritten = data && data->WritePending();
            texteWritten = texte && texte->WritePending();
            m_db->CommitTrans();
        } catch (...) {
            m_db->RollbackTrans();
            throw;
        }
        // From here on the commit has succeeded, and just the parts that were really written take
        // over their stored state.
        if (rowWritten)
            takeStored();
        if (dataWritten)
            data->TakeWritten();
        if (texteWritten)
            texte->TakeWritten();
        return true;
    } catch (...) {
        return storeFailed();
    }
}

// Drops this pupil's hold on the data record; the texts stay. The flag keeps its last value until
// the data are asked for again.
void clsSchue::ResetZgnData()
{
    switch (m_dataType) {
    case 1:
        m_zgn12Data.reset();
        break;
    case 2:
        m_zgn36Data.reset();
        break;
    case 3:
        m_zgnHj311Data.reset();
        break;
    default:
        break;
    }
}

void clsSchue::ImportZgnFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    if (m_dataType < 1 || m_dataType > 3)
        return;
    try {
        clsZgnRecord* data = dataOfKind();
        // Null here means that the record could not be made, which record() has already reported.
        if (!data)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Zeugnisdaten fehlen."));
        // The exchange file knows the pupil by the ID it had there, not by the new ID given on
        // import.
        m_isZgnDataExist = data->OpenFromImpDB(vImpDB, vImpDBPwd, m_schueIDImpDB);
        clsZgnRecord* texte = texteOfKind();
        if (!texte)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Zeugnistexte fehlen."));
        // Data imported above stay in place when this step fails. This assignment can also set a
        // texts answer that was true back to false.
        m_isZgnTexteExist = texte->OpenFromImpDB(vImpDB, vImpDBPwd, m_schueIDImpDB);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportZgnFromDB"));
    }
}
