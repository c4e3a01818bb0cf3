#include "classes/KlaListDriver.h"

#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"

#include <QPushButton>

KlaListDriver::KlaListDriver(KlaAuswahl* list, QPushButton* ok, QPushButton* cancel, const QString& form,
                             std::function<clsDBZgnData*()> database)
    : QObject(list), m_list(list), m_ok(ok), m_cancel(cancel), m_form(form), m_database(std::move(database))
{
    connect(m_list, &KlaAuswahl::KlaListFillStart, this, &KlaListDriver::fillStart);
    connect(m_list, &KlaAuswahl::KlaListFillEnd, this, &KlaListDriver::fillEnd);
    connect(m_list, &KlaAuswahl::KlaDblClick, this, &KlaListDriver::dblClick);
}

KlaListDriver::~KlaListDriver() = default;

void KlaListDriver::Fill(const QString& step, const std::function<void()>& fill)
{
    try {
        if (fill)
            fill();
        else
            m_list->FillKlaList();
    } catch (...) {
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(m_form, step);
    }
}

void KlaListDriver::fillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS)
{
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    if (clsDBZgnData* db = m_database())
        *rRS = db->GetZgnDataReadForward(vSQL, vParams);
}

void KlaListDriver::fillEnd(qint32* rCount)
{
    try {
        m_fillCursor.reset();
        m_count = *rCount;
        if (UpdateOk)
            UpdateOk();
        else
            m_ok->setEnabled(m_count != 0);
        if (m_count == 0)
            m_cancel->setFocus();
        else if (FocusFilledList)
            m_list->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("ctrlKlaAusw_KlaListFillEnd"));
    }
}

void KlaListDriver::dblClick()
{
    try {
        if (!m_ok->isEnabled())
            return;
        m_ok->setFocus();
        mod_Sys::PostClick(m_ok);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("ctrlKlaAusw_KlaDblClick"));
    }
}
