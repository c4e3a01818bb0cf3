/*
 * Keeps one class record in memory and stores it by handing the library a one-record XML document.
 * Pupils, subject positions and grade averages hang off it as child objects, made on first use and
 * bound to the class ID of that moment. Init has to run before any of this, since it supplies m_db
 * and derives the report kind that the pupil list and the grade calls are given. Grade formatting
 * and lookup are passed on to basNoten together with the class's own settings. In an import the
 * children are filled from the exchange file first, and SyncImport then writes the class row and
 * after it the children.
 */
#include "model/clsKla.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "model/basNoten.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/Vb.h"

namespace {

const QString Module = QStringLiteral("cKla");

// An empty text still gives an element, so a record carries its full set of fields even where a
// property was never set.
void addElement(QDomDocument& doc, QDomElement& rec, const QString& name, const QString& text)
{
    QDomElement el = doc.createElement(name);
    el.appendChild(doc.createTextNode(text));
    rec.appendChild(el);
}

QString num(qint32 v)
{
    return QString::number(v);
}

// Flags go into the record as the number DbBool gives, not as a word.
QString truth(bool v)
{
    return QString::number(Vb::DbBool(v));
}

} // namespace

clsKla::clsKla(QObject* parent) : QObject(parent) {}

clsKla::~clsKla() = default;

// Without a pupil list the value is only kept; Schues() hands it over when it makes the list.
void clsKla::SetNewSchueSortType(qint32 vSortType)
{
    m_schueSortType = vSortType;
    if (m_schues)
        m_schues->SetNewSortType(vSortType);
}

std::shared_ptr<clsSchues> clsKla::Schues()
{
    try {
        if (!m_schues) {
            m_schues = std::make_shared<clsSchues>();
            m_schues->Init(m_db, m_dataType, m_klaID, m_schueSortType);
            m_schues->OpenFromDB();
        }
        return m_schues;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Schues"));
        return nullptr;
    }
}

std::shared_ptr<clsKlaFas> clsKla::KlaFas()
{
    try {
        // Kept in the member only after Init has returned, so a throw leaves m_klaFas empty and
        // the next call tries again.
        if (!m_klaFas) {
            auto fas = std::make_shared<clsKlaFas>();
            fas->Init(m_db, m_klaID);
            m_klaFas = fas;
        }
        return m_klaFas;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("KlaFas"));
        return nullptr;
    }
}

std::shared_ptr<clsKlaGesNos> clsKla::KlaGesNos()
{
    try {
        if (!m_klaGesNos) {
            m_klaGesNos = std::make_shared<clsKlaGesNos>();
            m_klaGesNos->Init(m_db, m_klaID);
            m_klaGesNos->OpenFromDB();
        }
        return m_klaGesNos;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("KlaGesNos"));
        return nullptr;
    }
}

QString clsKla::GetNotenText(qint32 vNote)
{
    return basNoten::GetNoStr(vNote, m_noBezArt);
}

QString clsKla::GetNotenTextFormated(qint32 vNote, qint32 vFormat)
{
    return basNoten::GetNoStr(vNote, vFormat);
}

qint32 clsKla::GetNewNote(qint32 vOldNote, qint16& Tascii)
{
    return basNoten::GetNewNote(vOldNote, Tascii, m_noBezArt);
}

qint32 clsKla::GetZgnNotenYPosByLabel(qint32 vFachLabelTop)
{
    return basNoten::GetZgnNotenYPosByLabel(vFachLabelTop, m_zgnLablesFontSize, m_fasNosFontSize);
}

// A result of 0 also stands for pupils that could not be read.
qint32 clsKla::GetNoteBySchue(qint32 lFaPos, qint32 lSchueIndex)
{
    const auto schues = Schues();
    return schues ? basNoten::GetNoteBySchue(*schues, m_dataType, lFaPos, lSchueIndex) : 0;
}

// The grade goes into the pupil list, not into the class record: m_isDirty is left alone, and Sync
// on a stored class does not write it.
void clsKla::SetNoteBySchue(qint32 lNewNote, qint32 lFaPos, qint32 lSchueIndex)
{
    if (const auto schues = Schues())
        basNoten::SetNoteBySchue(*schues, m_dataType, lNewNote, lFaPos, lSchueIndex);
}

QString clsKla::GetKlaFaHeader()
{
    return basNoten::GetKlaFaHeader(m_isFaCombExistInKlaFas);
}

QString clsKla::GetGesNoteStrBySchue(qint32 sGesNoIndex, qint32 lSchueIndex)
{
    const auto gesNos = KlaGesNos();
    const auto schues = Schues();
    if (!gesNos || !schues)
        return QString();
    return basNoten::GetGesNoteStrBySchue(*gesNos, *schues, m_dataType, sGesNoIndex, lSchueIndex);
}

void clsKla::setKlaBez(const QString& v)
{
    // Text and flag are set before the signal goes out, so a directly connected slot already reads
    // the new designation.
    m_klaBez = v;
    m_isDirty = true;
    if (m_isInitDone)
        Q_EMIT KlaBezChanged();
}

// KlaSt and HJahr must be set beforehand, as both kinds are derived here once and do not follow
// later changes. Level 3 in half-year 1 gives report kind 3 with form kind 0, level 3 in half-year
// 2 gives 2 and 2, and level 2 gives 1 and 1 in either half-year. A combination that no branch
// takes, such as level 0, leaves both kinds as they were.
void clsKla::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vSchueSortType)
{
    m_db = std::move(robjZgnDB);
    m_schueSortType = vSchueSortType;
    m_currentNote = 1;
    // The first matching row wins: levels 3 and 4 in the first half-year get the half-year
    // information before the level rows are looked at.
    if (m_klaSt > 2 && m_hJahr == 1) {
        m_dataType = 3;
        m_inputMaskType = 0;
    } else if (m_klaSt == 1 || m_klaSt == 2) {
        m_dataType = 1;
        m_inputMaskType = 1;
    } else if (m_klaSt == 3) {
        m_dataType = 2;
        m_inputMaskType = 2;
    } else if (m_klaSt == 4) {
        m_dataType = 2;
        m_inputMaskType = 3;
    }
    // Set last: designations set while the class is being loaded raise no KlaBezChanged.
    m_isInitDone = true;
}

void clsKla::Sync()
{
    try {
        if (!m_isInDB) {
            // The document still carries the ID from before the insert; the one that counts is the
            // ID AddNew returns.
            const qint32 id = m_db->Klas()->AddNew(GetXMLData());
            m_klaID = id;
            m_isDirty = false;
            m_isInDB = true;
            // Children made before the class was first stored (read from an exchange file) take
            // its new ID now, passed on to every position, definition and pupil.
            if (m_klaFas)
                m_klaFas->SetKlaID(id);
            if (m_klaGesNos)
                m_klaGesNos->SetKlaID(id);
            if (m_schues)
                m_schues->SetKlaID(id);
        } else if (m_isDirty) {
            m_db->Klas()->Update(GetXMLData());
            m_isDirty = false;
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}

// Works in the database alone and leaves m_schues as it is, so a list read earlier does not gain
// the copied pupils through this call.
bool clsKla::ImportSchuesFromKla(qint32 vKlaID)
{
    try {
        return m_db->Schues()->CopyFromKlaToKla(vKlaID, m_klaID);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportSchuesFromKla"));
        return false;
    }
}

bool clsKla::ExportSchuesToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    try {
        return m_db->ExpSchuesToDB(m_klaID, vExpDB, vExpDBPwd);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ExportSchuesToDB"));
        return false;
    }
}

// The library gets only the class ID, so changes not yet written by Sync do not reach the exchange
// file. Class row, averages and positions follow in that order, and the first false skips the
// rest.
bool clsKla::ExportToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    try {
        bool ok = m_db->ExpKlaToDB(m_klaID, vExpDB, vExpDBPwd);
        if (ok)
            ok = m_db->ExpKlaGesNosToDB(m_klaID, vExpDB, vExpDBPwd);
        if (ok)
            ok = m_db->ExpKlaFasToDB(m_klaID, vExpDB, vExpDBPwd);
        return ok;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ExportToDB"));
        return false;
    }
}

bool clsKla::ExportZgnsToDB(const QString& vExpDB, const QString& vExpDBPwd)
{
    try {
        const auto schues = Schues();
        if (!schues)
            return false;
        for (const auto& s : schues->NewEnum())
            if (!m_db->ExpZgnToDB(s->SchueID(), m_dataType, vExpDB, vExpDBPwd))
                return false;
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ExportZgnsToDB"));
        return false;
    }
}

// Needs KlaIDImpDB set, because the rows are looked up under the class's ID in the exchange file
// and not under m_klaID.
void clsKla::ImportFasFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    if (const auto fas = KlaFas())
        fas->OpenFromImpDB(vImpDB, vImpDBPwd, m_klaIDImpDB, m_klaSt);
}

void clsKla::ImportGesNosFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    if (const auto gesNos = KlaGesNos())
        gesNos->OpenFromImpDB(vImpDB, vImpDBPwd, m_klaIDImpDB);
}

// On first use Schues() reads what is stored under the present class ID; the file's pupils are
// then added to that list.
void clsKla::ImportSchuesFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    if (const auto schues = Schues())
        schues->AddNewsFromImpDB(vImpDB, vImpDBPwd, m_klaIDImpDB);
}

// Goes through the pupils already in memory, so it has to follow ImportSchuesFromDB.
void clsKla::ImportZgnsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    if (const auto schues = Schues())
        for (const auto& s : schues->NewEnum())
            s->ImportZgnFromDB(vImpDB, vImpDBPwd);
}

void clsKla::SyncImport()
{
    Sync();
    // Sync reports a failed insert instead of throwing, so this flag is the only sign of it here;
    // without a class row the children have no new ID to be stored under.
    if (!m_isInDB)
        return;
    // The children read before took the class's new ID in that Sync.
    if (m_klaFas)
        m_klaFas->Sync();
    if (m_klaGesNos)
        m_klaGesNos->Sync();
    if (m_schues) {
        m_schues->Sync();
        for (const auto& s : m_schues->NewEnum()) {
            if (s->IsZgnDataExist())
                s->SyncZgnData();
            if (s->IsZgnTexteExist())
                s->SyncZgnTexte();
        }
    }
}

// Report kind, form kind, current grade and exchange-file ID are left out; the kinds are derived
// again by Init.
QDomDocument clsKla::GetXMLData() const
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    const auto add = [&](const char* name, const QString& text) {
        // Some field names hold umlauts and ß, so the literals must be decoded as UTF-8 to match.
        addElement(doc, rec, QString::fromUtf8(name), text);
    };
    add("Klassen_ID", num(m_klaID));
    add("Klassenbezeichnung", m_klaBez);
    add("KlaSt", num(m_klaSt));
    add("Schuljahr", num(m_sJahr));
    add("Halbjahr", num(m_hJahr));
    add("ZgnTitle1", m_zgnTitle1);
    add("ZgnTitle2", m_zgnTitle2);
    add("ZgnTitleNv1", m_zgnTitleNv1);
    add("ZgnTitleNv2", m_zgnTitleNv2);
    add("ZgnTexteFont", m_zgnTexteFont);
    add("Klassenkennung_Schriftgröße", num(m_klaBezFontSize));
    add("Klassenkennung_Fettschrift", truth(m_klaBezFontBold));
    add("Fächernoten_Schriftgröße", num(m_fasNosFontSize));
    add("Fächernoten_Fettschrift", truth(m_fasNosFontBold));
    add("Fächernoten_Align", num(m_fasNosAlign));
    add("Namen_Schriftgröße", num(m_nameFontSize));
    add("Namen_Fettschrift", truth(m_nameFontBold));
    add("Notenbezeichnungsart", num(m_noBezArt));
    add("Datum", m_datum);
    add("Klassenlehrer", m_klaLehrer);
    add("Klassenlehrer_Geschlecht", num(m_klaLehrerGeschl));
    add("FormularLabels_Fontsize", num(m_zgnLablesFontSize));
    add("PapierFormat", num(m_papierFormat));
    add("Lochung_Typ", num(m_lochungTyp));
    add("Rand_Aussen", num(m_randAussen));
    add("FasDist", num(m_fasDist));
    add("SNameFontSize", num(m_sNameFontSize));
    add("SNameFontBold", truth(m_sNameFontBold));
    add("ZgnTitleFontSize", num(m_zgnTitleFontSize));
    add("ZgnTitleFontBold", truth(m_zgnTitleFontBold));
    add("ULKlaDaten", truth(m_ulKlaDaten));
    add("ULSchueDaten", truth(m_ulSchueDaten));
    add("ULNoDaten", truth(m_ulNoDaten));
    add("ULDate", truth(m_ulDate));
    add("IsFaCombExistInKlaFas", truth(m_isFaCombExistInKlaFas));
    return doc;
}
