#include "model/clsKla.h"

#include "app/CritErrorHandler.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "platform/base/Vb.h"

namespace {

const QString Module = QStringLiteral("cKla");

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

QString truth(bool v)
{
    return QString::number(Vb::DbBool(v));
}

} // namespace

clsKla::clsKla(QObject* parent) : QObject(parent) {}

clsKla::~clsKla() = default;

void clsKla::SetNewSchueSortType(qint32 vSortType)
{
    m_schueSortType = vSortType;
}

void clsKla::setKlaBez(const QString& v)
{
    m_klaBez = v;
    m_isDirty = true;
    if (m_isInitDone)
        Q_EMIT KlaBezChanged();
}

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
    m_isInitDone = true;
}

void clsKla::Sync()
{
    try {
        if (!m_isInDB) {
            const qint32 id = m_db->Klas()->AddNew(GetXMLData());
            m_klaID = id;
            m_isDirty = false;
            m_isInDB = true;
        } else if (m_isDirty) {
            m_db->Klas()->Update(GetXMLData());
            m_isDirty = false;
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}

void clsKla::ImportSchuesFromKla(qint32 vKlaID)
{
    try {
        m_db->Schues()->CopyFromKlaToKla(vKlaID, m_klaID);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ImportSchuesFromKla"));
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

void clsKla::ImportFasFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDB);
    Q_UNUSED(vImpDBPwd);
}

void clsKla::ImportGesNosFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDB);
    Q_UNUSED(vImpDBPwd);
}

void clsKla::ImportSchuesFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDB);
    Q_UNUSED(vImpDBPwd);
}

void clsKla::ImportZgnsFromDB(const QString& vImpDB, const QString& vImpDBPwd)
{
    Q_UNUSED(vImpDB);
    Q_UNUSED(vImpDBPwd);
}

void clsKla::SyncImport()
{
    Sync();
}

QDomDocument clsKla::GetXMLData() const
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    const auto add = [&](const char* name, const QString& text) {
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
