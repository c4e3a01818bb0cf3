/*
 * Runs the filling of a class list and tells the caller whether the list was read. Fill starts it,
 * and the list's own signals then call fillStart, which supplies the recordset, and fillEnd, which
 * sets the count, the buttons and the focus. The outcome travels in m_listRead, because the slots
 * cannot return a result to Fill.
 */
#include "classes/KlaListDriver.h"

#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/MsgBox.h"

#include <QPushButton>
#include <utility>

// The list becomes the parent, so the driver is deleted together with it.
KlaListDriver::KlaListDriver(KlaAuswahl* list, QPushButton* ok, QPushButton* cancel, const QString& form,
                             std::function<clsDBZgnData*()> database)
    : QObject(list), m_list(list), m_ok(ok), m_cancel(cancel), m_form(form), m_database(std::move(database))
{
    connect(m_list, &KlaAuswahl::KlaListFillStart, this, &KlaListDriver::fillStart);
    connect(m_list, &KlaAuswahl::KlaListFillEnd, this, &KlaListDriver::fillEnd);
    connect(m_list, &KlaAuswahl::KlaDblClick, this, &KlaListDriver::dblClick);
}

KlaListDriver::~KlaListDriver() = default;

bool KlaListDriver::Fill(const QString& step, const std::function<void()>& fill)
{
    m_listRead = true;
    try {
        if (fill)
            fill();
        else
            m_list->FillKlaList();
    } catch (...) {
        m_listRead = false;
        // After an exception fillEnd may not have run, so the wait cursor is removed here before
        // the error is shown.
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(m_form, step);
    }
    return m_listRead;
}

void KlaListDriver::fillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS)
{
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    // Clears what an earlier fill left, so that its failure is not reported for this one.
    m_notTakenBack.reset();
    clsDBZgnData* db = m_database();
    if (!db)
        return;
    const auto read = [&] { *rRS = db->GetZgnDataReadForward(vSQL, vParams); };
    // The program's database on a stick pulled and put back: its connection still reaches the
    // medium that went away. The folder is taken back as the next save takes it, and read again;
    // where it is not hers to read from, the list stays empty, and its end says why.
    if (clsApp* app = mod_Main::gobjApp; app && db == app->ZgnData())
        m_notTakenBack = ZgnReconnect::ReadTakingBack(*app, read);
    else
        read();
}

void KlaListDriver::fillEnd(qint32* rCount)
{
    try {
        m_fillCursor.reset();
        // Set only where fillStart found gobjApp non-null, which the DataPath call below relies
        // on. The exchange empties the member as the text is built, so one failure is told once.
        if (m_notTakenBack) {
            m_listRead = false;
            forms::MsgBox(ZgnReconnect::NotReadText(*std::exchange(m_notTakenBack, std::nullopt),
                                                    mod_Main::gobjApp->DataPath()),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation);
        }
        // Stored before UpdateOk runs, since that callback may ask for the count, as
        // KlaChoiceDialog does through CanRun.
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
        m_listRead = false;
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("ctrlKlaAusw_KlaListFillEnd"));
    }
}

void KlaListDriver::dblClick()
{
    try {
        // A double click stands for a click on Ok, so it has no effect while Ok is disabled, for
        // example during a run.
        if (!m_ok->isEnabled())
            return;
        m_ok->setFocus();
        mod_Sys::PostClick(m_ok);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("ctrlKlaAusw_KlaDblClick"));
    }
}
