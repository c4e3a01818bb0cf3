/*
 * Keeps a list of criteria in step with the text database. Init sets the database, kind and area
 * that the later calls work with; OpenFromDB then fills the list from the library's XML. AddNew
 * and Delete change the database first and the list only after that succeeded, so an entry that
 * was refused or not deleted never puts the list ahead of the stored data. Entries receive the
 * same database and kind, which lets them store themselves with their own Sync.
 */
#include "model/clsTextKrits.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBTxtData.h"
#include "model/mod_MainTextKrit.h"
#include "platform/base/KalmoError.h"

#include <QDomDocument>

namespace {

const QString Module = QStringLiteral("cTextKrits");

// Used by OpenFromDB and AddNew alike, so that entries read and entries added later are found
// under the same form of key.
QString KeyOf(qint32 kritID)
{
    return QStringLiteral("#") + QString::number(kritID);
}

} // namespace

void clsTextKrits::Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, qint32 vTextArt, qint32 vTextBer)
{
    m_db = std::move(robjDBTxtData);
    m_TextArt = vTextArt;
    m_TextBer = vTextBer;
}

int clsTextKrits::Count()
{
    return m_items.Count();
}

bool clsTextKrits::OpenFromDB()
{
    // Entries added before an exception stay in the list, so false can come with a partly filled
    // list.
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Keine Textdatenbank."));
        const QDomDocument doc = m_db->GetAllTextKrits(m_TextArt, m_TextBer);
        for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
             rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
            auto krit = std::make_shared<clsTextKrit>();
            krit->Init(m_db, m_TextArt);
            // toInt answers 0 for a missing element or a text that is no number; such a criterion
            // would be filed under "#0".
            krit->setKritID(rec.firstChildElement(QStringLiteral("KritID")).text().toInt());
            // The area is taken from the list, which asked for this area only, not from the
            // record.
            krit->setTextBereich(m_TextBer);
            krit->setKritText(rec.firstChildElement(QStringLiteral("Krit")).text());
            m_items.Add(krit, KeyOf(krit->KritID()));
        }
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromDB"));
        return false;
    }
}

std::shared_ptr<clsTextKrit> clsTextKrits::Item(int index)
{
    try {
        return m_items.Item(index);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

std::shared_ptr<clsTextKrit> clsTextKrits::Item(const QString& key)
{
    try {
        return m_items.Item(key);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

std::shared_ptr<clsTextKrit> clsTextKrits::AddNew(const QString& vKritText)
{
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Keine Textdatenbank."));
        // The criterion still has KritID 0 while its XML is built; the number comes from the
        // library's answer. Only then is it tied to the database and filed under its key.
        auto krit = std::make_shared<clsTextKrit>();
        krit->setTextBereich(m_TextBer);
        krit->setKritText(vKritText);
        const qint32 id = m_db->AddTextKrit(m_TextArt, mod_Main::GetXMLDocByTextKrit(*krit));
        // No valid number means no entry: the caller gets null without a report, unlike the
        // exception path below.
        if (id <= 0)
            return nullptr;
        krit->setKritID(id);
        krit->Init(m_db, m_TextArt);
        m_items.Add(krit, KeyOf(id));
        return krit;
    } catch (...) {
        // A full disk or a write-protected medium is said in one sentence; the wording stays with the
        // caller for another try.
        CritErrorHandler::ShowWriteFailure(
            Module, QStringLiteral("AddNew"),
            QStringLiteral("Das Textkriterium „%1“ wurde nicht gespeichert").arg(vKritText.trimmed()),
            m_db ? m_db->DBFolder() : QString(), QStringLiteral("Textkriterium hinzufügen"));
        return nullptr;
    }
}

bool clsTextKrits::Delete(int index)
{
    try {
        // The ID is fetched while the entry is still in the list; a position outside the list
        // throws and ends in the handler, before anything is deleted.
        const qint32 id = m_items.Item(index)->KritID();
        // A missing database or a refusal by the library answers false without a report and keeps
        // the entry.
        if (!m_db || !m_db->DeleteTextKrit(m_TextArt, id))
            return false;
        m_items.Remove(index);
        return true;
    } catch (...) {
        CritErrorHandler::ShowWriteFailure(Module, QStringLiteral("Delete"),
                                           QStringLiteral("Das Textkriterium wurde nicht gelöscht"),
                                           m_db ? m_db->DBFolder() : QString());
        return false;
    }
}

bool clsTextKrits::IsExsist(const QString& vKritText, qint32 vSkipID)
{
    try {
        // Spaces count: "Lesen " and "Lesen" are different wordings, while "LESEN" and "Lesen" are
        // the same. When criterion 5 is renamed with vSkipID 5, its own entry is passed over, but
        // an entry 8 with that wording still gives true.
        const QString asked = vKritText.toLower();
        for (const auto& krit : m_items)
            if (krit->KritText().toLower() == asked && (vSkipID == 0 || vSkipID != krit->KritID()))
                return true;
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsExsist"));
        return false;
    }
}
