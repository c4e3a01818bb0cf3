/*
 * Keeps at most one tracked comparison window beside the open report. The menu command raises a
 * window that is already there; otherwise it saves the report, runs the search dialog and opens a
 * window on the chosen class and pupil ID. The guarded pointer m_wnd decides between these paths,
 * and it is cleared both when the window reports its unloading and when it is closed from here.
 * Register must have run before Of can find the object.
 */
#include "mainwindow/ZgnDataCommands.h"

#include "core/CritErrorHandler.h"
#include "mainwindow/dlg_ZgnSearch.h"
#include "mainwindow/frmZgnData.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenFit.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/ZgnFormWindow.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

const QString FormName = QStringLiteral("frm_Main");

} // namespace

ZgnDataCommands::ZgnDataCommands(frm_Main& main) : QObject(&main), m_main(main)
{
    setObjectName(QStringLiteral("ZgnDataCommands"));
}

ZgnDataCommands* ZgnDataCommands::Register(frm_Main& main)
{
    // No delete is needed: the constructor makes the main window the QObject parent, which
    // destroys this object with itself.
    auto* commands = new ZgnDataCommands(main);
    main.SetCommand(QStringLiteral("mnu_Ansicht_ZgnDaten"),
                    [commands] { commands->mnu_Ansicht_ZgnDaten_Click(); });
    return commands;
}

ZgnDataCommands* ZgnDataCommands::Of(const frm_Main& main)
{
    // The lookup goes by the object name set in the constructor, so both spellings must stay the
    // same or it yields null.
    return main.findChild<ZgnDataCommands*>(QStringLiteral("ZgnDataCommands"), Qt::FindDirectChildrenOnly);
}

frmZgnData* ZgnDataCommands::WndZgnData() const
{
    return m_wnd.data();
}

void ZgnDataCommands::mnu_Ansicht_ZgnDaten_Click()
{
    try {
        if (m_wnd) {
            m_wnd->activateWindow();
            m_wnd->raise();
            return;
        }
        ZgnForm* form = m_main.ActiveZgnForm();
        if (!form)
            return;
        // The search may pick the shown report itself: it sees it as typed.
        if (!m_main.ZgnHost()->SaveSchueAndZgn())
            return;
        dlg_ZgnSearch dlg(&m_main);
        dlg.Init(form->Kla(), form->SchueName(), form->SchueVorname());
        forms::Exec(dlg);
        if (dlg.DoShowZgnData())
            ShowWndZgnData(dlg.SelKlaID(), dlg.SelSchueID());
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Ansicht_ZgnDaten_Click"));
    }
}

void ZgnDataCommands::ShowWndZgnData(qint32 vSelKlaID, const QString& vSelSchueID)
{
    try {
        auto* wnd = new frmZgnData(&m_main);
        m_wnd = wnd;
        wnd->Init(m_main.ActiveZgnForm(), vSelKlaID, vSelSchueID);
        // m_insert is read when text arrives, so the insertion may be set or replaced while the
        // window is open.
        connect(wnd, &frmZgnData::TextInsertClick, this, [this](const QString& text) {
            if (m_insert)
                m_insert(text);
        });
        connect(wnd, &frmZgnData::ZgnDataUnloaded, this, [this] {
            m_wnd = nullptr;
            focusForm();
        });
        // Bottom right of the screen's usable area, where it hides the least of the report.
        const QScreen* screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        // The window manager's frame is not there before the window shows: it is reckoned in, or the
        // title bar would push the window off the bottom of the screen.
        const QSize frame = wnd->size().grownBy(forms::FrameMargins(*wnd));
        // QRect::right() is left + width - 1, hence the + 1: an area 1920 wide from 0 has right()
        // 1919, and a framed window 400 wide goes to x = 1520.
        wnd->move(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
        wnd->show();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("ShowWndZgnData"));
    }
}

void ZgnDataCommands::CloseWndZgnData()
{
    try {
        if (!m_wnd)
            return;
        QPointer<frmZgnData> wnd = m_wnd;
        m_wnd = nullptr;
        // Cutting the connections before close() keeps the unload handler from running as well;
        // the focus is put back below instead.
        disconnect(wnd, nullptr, this, nullptr);
        wnd->close();
        if (ZgnForm* form = m_main.ActiveZgnForm())
            if (auto* w = dynamic_cast<QWidget*>(form); w && w->focusWidget())
                w->focusWidget()->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("CloseWndZgnData"));
    }
}

void ZgnDataCommands::focusForm()
{
    m_main.FocusActiveForm();
}
