/*
 * Builds the record of one grade average and stores it in a transaction of its own. Init supplies
 * the database and the class; the item lists are created when first asked for and filled through
 * the pointers handed out. Sync calls GetXMLData, which flattens the lists into texts, and then
 * updates or inserts the row. The stored mark m_isInDB is set after a successful commit, so a
 * failed attempt can be repeated.
 */
#include "model/clsKlaGesNo.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBKlaGesNos.h"
#include "dblib/clsDBZgnData.h"
#include "model/RecWrite.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"
#include "platform/base/KalmoError.h"

#include <QStringList>

namespace {

const QString Module = QStringLiteral("cKlaGesNo");

QString joined(clsKlaGesNoBerItems& items)
{
    // Positions 2, 5 and 7 become "2:5:7"; an empty list gives an empty text. The items are
    // counted from 1.
    QStringList parts;
    for (qint32 i = 1; i <= items.Count(); ++i)
        parts.append(QString::number(items.ItemFaPos(i)));
    return parts.join(QLatin1Char(':'));
}

} // namespace

clsKlaGesNo::clsKlaGesNo() = default;
clsKlaGesNo::~clsKlaGesNo() = default;

std::shared_ptr<clsKlaGesNoFaItems> clsKlaGesNo::FaItems()
{
    // Later calls return this same list, so callers holding it see each other's changes.
    if (!m_faItems)
        m_faItems = std::make_shared<clsKlaGesNoFaItems>();
    return m_faItems;
}

std::shared_ptr<clsKlaGesNoBerItems> clsKlaGesNo::BerItems1()
{
    if (!m_berItems1)
        m_berItems1 = std::make_shared<clsKlaGesNoBerItems>();
    return m_berItems1;
}

std::shared_ptr<clsKlaGesNoBerItems> clsKlaGesNo::BerItems2()
{
    if (!m_berItems2)
        m_berItems2 = std::make_shared<clsKlaGesNoBerItems>();
    return m_berItems2;
}

void clsKlaGesNo::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> oZgnDB, qint32 lKlaID)
{
    m_db = std::move(oZgnDB);
    m_klaID = lKlaID;
}

QDomDocument clsKlaGesNo::GetXMLData()
{
    try {
        QStringList pos;
        QStringList gew;
        // Both texts are built in one pass, so the same place in each belongs to the same subject.
        // Position 2 with weight 1 and position 5 with weight 2 give "2:5" and "1:2"; skipping an
        // item in one of them would shift the weights.
        for (const auto& item : FaItems()->NewEnum()) {
            pos.append(QString::number(item->FaPos()));
            gew.append(QString::number(item->Gew()));
        }
        QDomDocument doc = RecWrite::NewRec();
        const auto add = [&doc](const QString& name, const QString& text) {
            RecWrite::Append(doc, name, text);
        };
        add(QStringLiteral("GesNoID"), m_gesNoID);
        add(QStringLiteral("KlaID"), QString::number(m_klaID));
        add(QStringLiteral("Bez"), m_bez);
        add(QStringLiteral("Beschr"), m_beschr);
        add(QStringLiteral("FaPosList"), pos.join(QLatin1Char(':')));
        add(QStringLiteral("FaGewList"), gew.join(QLatin1Char(':')));
        // The best-of groups carry positions alone; the weight belongs to the group as a whole and
        // follows as a single number.
        add(QStringLiteral("BestOfFaPosList1"), joined(*BerItems1()));
        add(QStringLiteral("BestOfGew1"), QString::number(m_bestOfGew1));
        add(QStringLiteral("BestOfFaPosList2"), joined(*BerItems2()));
        add(QStringLiteral("BestOfGew2"), QString::number(m_bestOfGew2));
        return doc;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetXMLData"));
        return QDomDocument();
    }
}

void clsKlaGesNo::Sync()
{
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Der Notendurchschnitt ist nicht mit der Datenbank verbunden."));
        // A row held stored is in the file; one not held so may still be: a commit that reported a
        // failure may have reached the file. The file is asked then, in the same transaction as the
        // write. The ID is made for this definition, so a row of it is this one's.
        const auto gesNos = m_db->KlaGesNos();
        // Stands before the inner try block, so a transaction that could not be started is not
        // rolled back.
        m_db->BeginTrans();
        try {
            // The stored mark is tested first, so a definition known to be stored needs no query.
            if (m_isInDB || gesNos->IsStored(m_gesNoID))
                gesNos->Update(GetXMLData());
            else
                gesNos->AddNew(GetXMLData());
            m_db->CommitTrans();
        } catch (...) {
            // Undoes the write, then passes the error on: the outer catch reports it, and the line
            // that sets the stored mark is skipped.
            m_db->RollbackTrans();
            throw;
        }
        m_isInDB = true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}
