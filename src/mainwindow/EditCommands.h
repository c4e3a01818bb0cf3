#pragma once

#include <QObject>
#include <QtGlobal>

class QLineEdit;
class RichTextField;
class ZgnForm;
class frm_Main;

// The editing and spell-check commands on the open report: undo, cut, copy, paste (always in the
// class's report font), delete, search and replace on the focused field, the three checks, the
// spell-check settings and the report text size; the edit menu's states each time it opens or a
// shortcut is pressed, and the text and edit toolbars after each focus change.
class EditCommands : public QObject {
    Q_OBJECT

public:
    explicit EditCommands(frm_Main& main);

    // Makes the commands of the main window and registers them.
    static EditCommands* Register(frm_Main& main);
    static EditCommands* Of(const frm_Main& main);

    // The edit menu's states by the focus in the open report.
    void mnu_Bearbeiten_Click();
    // The text and edit toolbars after the report's focus moved to another kind of field.
    void RefreshAfterFocusChanged(qint32 tNewPos);

    void mnu_Bearbeiten_undo_Click();
    void mnu_Bearbeiten_ausschneiden_Click();
    void mnu_Bearbeiten_kopieren_Click();
    void mnu_Bearbeiten_einfuegen_Click();
    void mnu_Bearbeiten_entf_Click();
    void mnu_Bearbeiten_suchen_Click();
    void mnu_Bearbeiten_ersetzen_Click();
    void mnu_Spell_CheckEdAll_Click();
    void mnu_Spell_CheckEdTextfield_Click();
    void mnu_Spell_CheckEdWord_Click();
    void mnu_Spell_Config_Click();
    // One of the sizes "8" to "16" under "Schriftgröße für Zeugnistexte" (index 0 to 8).
    void mnuFormatTxtFontSize_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZgnForm* form() const;
    QWidget* formWidget() const;
    // Gives the focus to the report form (its window, never the form widget itself) and answers
    // whether there is one.
    bool focusForm();
    QLineEdit* plainField() const;
    RichTextField* richField() const;
    void pasteRich(RichTextField& field);

    frm_Main& m_main;
};
