/*
 * Runs the edit, spelling and font size commands of the main window on whichever report form is
 * active. Register creates the one object, ties its methods to the menu items and leaves it to the
 * main window as parent. Most commands first give the form its focus back, then act on its focused
 * field, which is either a plain line edit or a rich text field. The items' states are worked out
 * when the menu opens and again when a shortcut is pressed, so both ways obey the same rules.
 */
#include "mainwindow/EditCommands.h"

#include "core/CritErrorHandler.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/Ui.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/SpellChecker.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString FormName = QStringLiteral("frm_Main");

// The clipboard's text as a report field counts it: a line end is one character.
qint32 FieldLength(QString text)
{
    // \"a\\r\\nb\" has four characters but counts as three.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return qint32(text.size());
}

} // namespace

EditCommands::EditCommands(frm_Main& main) : QObject(&main), m_main(main)
{
    setObjectName(QStringLiteral("EditCommands"));
    // The filter sits on the application and therefore sees the events of all its objects;
    // eventFilter has to narrow them down itself.
    qApp->installEventFilter(this);
}

EditCommands* EditCommands::Register(frm_Main& main)
{
    auto* c = new EditCommands(main);
    // Wraps a method so that no exception escapes into Qt's signal handling. Pointer, method and
    // label are captured by value, because the command runs long after Register has returned.
    const auto guarded = [c](void (EditCommands::*fn)(), const QString& label) {
        return [c, fn, label] {
            try {
                (c->*fn)();
            } catch (...) {
                CritErrorHandler::ShowCritError(FormName, label);
            }
        };
    };
    const struct {
        const char* item;
        void (EditCommands::*fn)();
    } commands[] = {
        {"mnu_Bearbeiten_undo", &EditCommands::mnu_Bearbeiten_undo_Click},
        {"mnu_Bearbeiten_ausschneiden", &EditCommands::mnu_Bearbeiten_ausschneiden_Click},
        {"mnu_Bearbeiten_kopieren", &EditCommands::mnu_Bearbeiten_kopieren_Click},
        {"mnu_Bearbeiten_einfügen", &EditCommands::mnu_Bearbeiten_einfuegen_Click},
        {"mnu_Bearbeiten_entf", &EditCommands::mnu_Bearbeiten_entf_Click},
        {"mnu_Bearbeiten_suchen", &EditCommands::mnu_Bearbeiten_suchen_Click},
        {"mnu_Bearbeiten_ersetzen", &EditCommands::mnu_Bearbeiten_ersetzen_Click},
        {"mnu_Spell_CheckEdAll", &EditCommands::mnu_Spell_CheckEdAll_Click},
        {"mnu_Spell_CheckEdTextfield", &EditCommands::mnu_Spell_CheckEdTextfield_Click},
        {"mnu_Spell_CheckEdWord", &EditCommands::mnu_Spell_CheckEdWord_Click},
        {"mnu_Spell_Config", &EditCommands::mnu_Spell_Config_Click},
    };
    for (const auto& cmd : commands) {
        // One item name contains an umlaut, so the names are read as UTF-8.
        const QString item = QString::fromUtf8(cmd.item);
        main.SetCommand(item, guarded(cmd.fn, item + QStringLiteral("_Click")));
    }
    for (int i = 0; i <= 8; ++i) {
        // The sizes follow their sub-menu, offered while the open class has pupils.
        main.SetEnabled(QStringLiteral("mnuFormatTxtFontSize_%1").arg(i), true);
        main.SetCommand(QStringLiteral("mnuFormatTxtFontSize_%1").arg(i), [c, i] {
            try {
                c->mnuFormatTxtFontSize_Click(i);
            } catch (...) {
                CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnuFormatTxtFontSize_Click"));
            }
        });
    }
    // The items are brought up to date just before the menu appears.
    if (QMenu* edit = main.Menu(QStringLiteral("mnu_Bearbeiten")))
        connect(edit, &QMenu::aboutToShow, c, &EditCommands::mnu_Bearbeiten_Click);
    return c;
}

EditCommands* EditCommands::Of(const frm_Main& main)
{
    // Found by the object name set in the constructor; null as long as Register has not run for
    // this window.
    return main.findChild<EditCommands*>(QStringLiteral("EditCommands"), Qt::FindDirectChildrenOnly);
}

ZgnForm* EditCommands::form() const
{
    return m_main.ActiveZgnForm();
}

QWidget* EditCommands::formWidget() const
{
    // A cross cast from the form interface to the widget that implements it; null without an
    // active form.
    return dynamic_cast<QWidget*>(form());
}

// True only when there is an active form and it took the focus. Commands that test this may use
// form() afterwards without another null check.
bool EditCommands::focusForm()
{
    return form() && m_main.FocusActiveForm();
}

QLineEdit* EditCommands::plainField() const
{
    QWidget* w = formWidget();
    // focusWidget gives the form's own last focused child, so the field is still found while a
    // menu or toolbar holds the keyboard focus. A field of another kind gives null.
    return w ? qobject_cast<QLineEdit*>(w->focusWidget()) : nullptr;
}

RichTextField* EditCommands::richField() const
{
    QWidget* w = formWidget();
    return w ? qobject_cast<RichTextField*>(w->focusWidget()) : nullptr;
}

void EditCommands::mnu_Bearbeiten_Click()
{
    ZgnForm* f = form();
    if (!f)
        return;
    // Position 1 is a plain field, 2 a rich text field, and 0 switches all the items below off.
    // Any other position leaves the states as they are.
    const qint32 pos = f->ActFocusPos();
    bool undo = false, sel = false, paste = false, search = false;
    const bool clip = !QApplication::clipboard()->text().isEmpty();
    if (pos == 1) {
        QLineEdit* e = plainField();
        sel = e && e->selectedText().size() > 0;
        paste = clip;
    } else if (pos == 2) {
        RichTextField* r = richField();
        undo = r && r->CanUndo();
        sel = r && r->IsSelection();
        paste = clip;
        search = true;
    } else if (pos != 0) {
        return;
    }
    m_main.SetEnabled(QStringLiteral("mnu_Bearbeiten_undo"), undo);
    for (const char* item : {"mnu_Bearbeiten_ausschneiden", "mnu_Bearbeiten_kopieren", "mnu_Bearbeiten_entf"})
        m_main.SetEnabled(QString::fromLatin1(item), sel);
    m_main.SetEnabled(QStringLiteral("mnu_Bearbeiten_einfügen"), paste);
    for (const char* item : {"mnu_Bearbeiten_suchen", "mnu_Bearbeiten_ersetzen", "mnu_Spell_CheckEdWord",
                             "mnu_Spell_CheckEdTextfield"})
        m_main.SetEnabled(QString::fromLatin1(item), search);
}

// Buttons 1 to 3 are on at positions 1 and 2, buttons 5 and 6 only at 2. Position 1, for instance,
// turns 1 to 3 on and 5 and 6 off; values outside 0 to 2 change nothing.
void EditCommands::RefreshAfterFocusChanged(qint32 tNewPos)
{
    if (tNewPos < 0 || tNewPos > 2)
        return;
    // The text toolbar follows the text windows' own rule.
    for (int pos : {1, 2, 3})
        m_main.SetEnabled(m_main.Button(QStringLiteral("tlbEdit"), pos), tNewPos != 0);
    for (int pos : {5, 6})
        m_main.SetEnabled(m_main.Button(QStringLiteral("tlbEdit"), pos), tNewPos == 2);
}

void EditCommands::mnu_Bearbeiten_undo_Click()
{
    if (!form())
        return;
    forms::WaitCursor wait;
    focusForm();
    // A value above 0 leads to the rich text field here and in the commands below; otherwise they
    // use the plain field.
    if (form()->ActTextBer() > 0)
        if (RichTextField* r = richField())
            r->HEUndo(0);
}

void EditCommands::mnu_Bearbeiten_ausschneiden_Click()
{
    forms::WaitCursor wait;
    if (!focusForm() || form()->ActFocusPos() == 0)
        return; // grade fields take no text
    if (form()->ActTextBer() > 0) {
        if (RichTextField* r = richField(); r && r->IsSelection())
            r->Cut();
    } else if (QLineEdit* e = plainField(); e && e->hasSelectedText()) {
        QApplication::clipboard()->setText(e->selectedText());
        // Inserting an empty string replaces the selection with nothing, which deletes it and
        // keeps the line edit's own undo history.
        e->insert(QString());
    }
}

void EditCommands::mnu_Bearbeiten_kopieren_Click()
{
    forms::WaitCursor wait;
    if (!focusForm() || form()->ActFocusPos() == 0)
        return;
    // Nothing selected leaves the clipboard as it was.
    if (form()->ActTextBer() > 0) {
        if (RichTextField* r = richField(); r && r->IsSelection())
            r->Copy();
    } else if (QLineEdit* e = plainField(); e && e->hasSelectedText()) {
        QApplication::clipboard()->setText(e->selectedText());
    }
}

void EditCommands::mnu_Bearbeiten_einfuegen_Click()
{
    forms::WaitCursor wait;
    if (!focusForm() || form()->ActFocusPos() == 0)
        return;
    if (form()->ActTextBer() > 0) {
        if (RichTextField* r = richField())
            pasteRich(*r);
    } else if (QLineEdit* e = plainField()) {
        e->insert(QApplication::clipboard()->text());
    }
}

// Pastes and then puts the font of the main window's font label and size box on the field. The
// position is taken beforehand, at the start of a selection or else at the caret, because the
// paste moves the caret.
void EditCommands::pasteRich(RichTextField& field)
{
    int column = 0;
    qint32 line = 0;
    if (field.IsSelection())
        field.GetSelectionStart(column, line);
    else
        field.GetCaretPos(column, line);
    // Measured before pasting and used for the caret at the end: \"ab\\r\\ncd\" gives 5.
    const qint32 length = FieldLength(QApplication::clipboard()->text());
    // The paste and the font put over it are one step for "Rückgängig".
    QTextCursor block(field.document());
    block.beginEditBlock();
    field.Paste();
    const QString font = m_main.lblZgnTextFont()->text().trimmed();
    const int size = m_main.cboFontSize()->currentText().toInt();
    // With 11 in the size box the font is set at 10 and then at 11, so the second call always
    // differs in size from the first.
    mod_Main::objHED_FontSet(field, font, size - 1);
    mod_Main::objHED_FontSet(field, font, size);
    block.endEditBlock();
    field.SetCaretPos(column, line);
    field.SetCaretOffset(259, length);
}

void EditCommands::mnu_Bearbeiten_entf_Click()
{
    forms::WaitCursor wait;
    if (!focusForm() || form()->ActFocusPos() == 0)
        return;
    if (form()->ActTextBer() > 0) {
        if (RichTextField* r = richField())
            r->Clear();
    } else if (QLineEdit* e = plainField(); e && e->hasSelectedText()) {
        e->insert(QString());
    }
}

void EditCommands::mnu_Bearbeiten_suchen_Click()
{
    // Tool windows are closed before the form gets the focus, so that closing them cannot take it
    // away again.
    m_main.CloseToolWnds();
    if (focusForm() && form()->ActTextBer() > 0)
        if (RichTextField* r = richField())
            r->SearchDlg();
}

void EditCommands::mnu_Bearbeiten_ersetzen_Click()
{
    m_main.CloseToolWnds();
    if (focusForm() && form()->ActTextBer() > 0)
        if (RichTextField* r = richField())
            r->ReplaceDlg();
}

void EditCommands::mnu_Spell_CheckEdAll_Click()
{
    m_main.CloseToolWnds();
    if (ZgnForm* f = form())
        f->CheckSpellZgn();
}

void EditCommands::mnu_Spell_CheckEdTextfield_Click()
{
    m_main.CloseToolWnds();
    if (ZgnForm* f = form())
        f->CheckSpellText();
}

void EditCommands::mnu_Spell_CheckEdWord_Click()
{
    if (ZgnForm* f = form())
        f->CheckSpellWord();
}

void EditCommands::mnu_Spell_Config_Click()
{
    m_main.azs_Spell()->RunCommand(15);
}

void EditCommands::mnuFormatTxtFontSize_Click(int index)
{
    QComboBox* box = m_main.cboFontSize();
    // Indexes 0 to 8 stand for sizes 8 to 16; index 3 looks for \"11\". A size missing from the
    // box, or a disabled box, makes the command do nothing.
    const int entry = box->findText(QString::number(8 + index));
    if (entry < 0 || !box->isEnabled())
        return;
    box->setCurrentIndex(entry);
    // The box's own handler passes the size on, once, as if the user had chosen it.
    Q_EMIT box->textActivated(box->itemText(entry));
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Qt first offers a key as ShortcutOverride, where the focused widget can claim it, and sends
    // a KeyPress only if no shortcut took it. Both have to be caught to keep a field from handling
    // the key itself.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets inside the main window's MDI area are covered; fields in dialogs and toolbars
    // keep their own key handling.
    if (!widget || widget->window() != &m_main || !m_main.MdiArea()->isAncestorOf(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const char* item : {"mnu_Bearbeiten_undo", "mnu_Bearbeiten_ausschneiden", "mnu_Bearbeiten_kopieren",
                             "mnu_Bearbeiten_einfügen"}) {
        QAction* action = m_main.Item(QString::fromUtf8(item));
        if (!action || action->shortcut() != pressed)
            continue;
        // The item takes the state of this moment, and the report field leaves the key to it, so
        // every way of cutting, copying and pasting runs the main window's rules; a key whose item
        // is off does nothing.
        if (event->type() == QEvent::ShortcutOverride) {
            mnu_Bearbeiten_Click();
            event->ignore();
        }
        // For ShortcutOverride, the ignored event lets Qt run the menu item's shortcut. A KeyPress
        // arriving here was not taken by the item, for instance because it is disabled, and is
        // swallowed.
        return true;
    }
    return false;
}
