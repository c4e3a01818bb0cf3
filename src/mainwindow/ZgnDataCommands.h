#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class frm_Main;
class frmZgnData;

// The comparison report on the main window: "Vergleichszeugnis-Fenster" (and its toolbar button)
// searches a stored report and shows it in the comparison window beside the open one; text the
// window hands back goes in at the caret of the report's focused text area.
class ZgnDataCommands : public QObject {
    Q_OBJECT

public:
    explicit ZgnDataCommands(frm_Main& main);

    // Makes the commands of the main window and registers them.
    static ZgnDataCommands* Register(frm_Main& main);
    // The instance a main window holds; none when it has none.
    static ZgnDataCommands* Of(const frm_Main& main);

    void mnu_Ansicht_ZgnDaten_Click();
    void ShowWndZgnData(qint32 vSelKlaID, const QString& vSelSchueID);
    void CloseWndZgnData();
    bool IsWndZgnDataShown() const { return !m_wnd.isNull(); }
    frmZgnData* WndZgnData() const;
    // Where the window's text goes: the main window's one insertion at the caret of the report's
    // focused text area, shared with the text-proposal windows.
    void SetInsertText(std::function<void(const QString&)> insert) { m_insert = std::move(insert); }

private:
    void focusForm();

    frm_Main& m_main;
    QPointer<frmZgnData> m_wnd;
    std::function<void(const QString&)> m_insert;
};
