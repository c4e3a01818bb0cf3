/*
 * Ties a criterion to its text database and kind and writes it back as one XML document built by
 * mod_Main. Init must come before Sync: without a database Sync throws inside its own try, so that
 * case is reported like a failed write and answers false.
 */
#include "model/clsTextKrit.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBTxtData.h"
#include "model/mod_MainTextKrit.h"
#include "platform/base/KalmoError.h"

void clsTextKrit::Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, qint32 vTextArt)
{
    m_db = std::move(robjDBTxtData);
    m_TextArt = vTextArt;
}

bool clsTextKrit::Sync()
{
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Das Kriterium ist keiner Textdatenbank "
                                            "zugeordnet."));
        return m_db->UpdateTextKrit(m_TextArt, mod_Main::GetXMLDocByTextKrit(*this));
    } catch (...) {
        // The throw above lands here as well, so m_db may be null and is checked before its folder
        // is asked for.
        CritErrorHandler::ShowWriteFailure(
            QStringLiteral("cTextKrit"), QStringLiteral("Sync"),
            QStringLiteral("Das Textkriterium „%1“ wurde nicht gespeichert").arg(KritText().trimmed()),
            m_db ? m_db->DBFolder() : QString());
        return false;
    }
}
