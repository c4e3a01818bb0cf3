/*
 * Runs the two tool windows that put text proposals into the report, the picker and the entry by
 * number, and the dialog that adds a proposal. What it needs to know about the main window, the
 * open form, the pupil and the focus comes through the callbacks in m_frame. The menu and toolbar
 * handlers check IsTextCmdEnabled and then open a window or bring the open one to the front. A
 * chosen text comes back by signal to InsertTextInZgn, which writes it into the focused field. A
 * change of focus in the report closes both windows, and errors are caught in the entry points and
 * reported there.
 */
#include "textbank/TextWndHost.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/richtext/RichTextField.h"
#include "textbank/frmTextAdd.h"
#include "textbank/frmTexte.h"
#include "textbank/frmTexteByNr.h"
#include "textbank/mod_MainTexte.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
const QString FormName = QStringLiteral("frm_Main");

void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}

// Null while there is no application object; callers then use a default or do nothing.
clsSettings* Settings()
{
    return mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
}
} // namespace

// Finds place and greatest height for the picker, in screen pixels. It tries the space right of
// the visible card, then the space left of it, and after that goes by the focused control. It
// reads nothing but its input, so the outcome depends on those numbers alone.
PickerPlacement PlacePicker(const PickerPlacementInput& in)
{
    PickerPlacement out;
    const int screenLeft = in.screen.left();
    // QRect::right() would be one pixel less than left plus width; the sums below need the edge
    // just past the screen.
    const int screenRight = in.screen.left() + in.screen.width();
    const int maxWidth = int(std::lround(0.4 * in.screen.width()));
    const int minWidth = in.isTextNrOn ? 364 : 308;
    // The minimum first, then the cut at 40 % of the screen: a small screen keeps its 40 %.
    const auto fit = [&](int w) { return std::min(std::max(w, minWidth), maxWidth); };
    // Beside the card it covers nothing she reads, name and grades included.
    const bool card = in.paperScreenRight > in.paperScreenLeft;
    const int roomRight = screenRight - in.paperScreenRight - 10;
    const int roomLeft = in.paperScreenLeft - 10 - screenLeft;
    // Example: screen from 0 to 1920, card ending at 1200. That leaves 1920 - 1200 - 10 = 710,
    // which fits, so the window runs from 1210 to the screen's edge.
    if (card && roomRight >= minWidth) {
        out.width = fit(roomRight);
        out.left = screenRight - out.width;
    } else if (card && roomLeft >= minWidth) {
        // Example: a card starting at 500 leaves 490, and the window runs from 0 to 490 with a gap
        // of 10 to the card.
        out.left = screenLeft;
        out.width = fit(roomLeft);
    } else if (!in.hasControl) {
        out.left = screenLeft;
        out.width = maxWidth;
    } else if (in.controlLeft < 0.4 * in.paperWidth) {
        // A control in the left 40 % of the sheet gets the window on its right, any other on its
        // left. The window sticks to the screen's edge, so the minimum width can push it over the
        // control: with the screen ending at 1280 and a start of 1100, the remaining 180 become
        // 364 and the window begins at 916.
        const int start = in.controlScreenX + in.controlWidth + 10;
        out.width = fit(screenRight - start);
        out.left = screenRight - out.width;
    } else {
        out.left = screenLeft;
        out.width = fit(in.controlScreenX - screenLeft - 10);
    }
    out.top = in.fensterScreenTop - 3;
    // The least height is 1000 twips in pixels, rounded up: at 15 twips per pixel that is 67. The
    // fallback to 15 also prevents a division by zero.
    const int minHeight = int(std::ceil(1000.0 / (in.twipsPerPixelY > 0 ? in.twipsPerPixelY : 15)));
    // Reaches from the window's top to the lower edge of the screen, but not below the least
    // height.
    out.maxHeight = std::max(in.screen.top() + in.screen.height() - out.top, minHeight);
    return out;
}

TextWndHost::TextWndHost(Frame frame, QObject* parent) : QObject(parent), m_frame(std::move(frame)) {}

TextWndHost::~TextWndHost()
{
    // Both windows have the main window as parent, not this object, so they would outlive it.
    // Deleting a null pointer does nothing.
    delete m_picker.data();
    delete m_numbers.data();
}

// The first sentence has to end in a comma, as the text goes on with "da Sie".
QString TextWndHost::NoVornameText(const QString& firstSentence)
{
    return firstSentence +
           QStringLiteral(" da Sie für den aktuellen Schüler noch keinen Vornamen definiert haben.") +
           QStringLiteral("\r\r") +
           QStringLiteral(
               "»  Bitte geben Sie einen Vornamen ein, da dieser Bestandteil der Textvorschläge ist.");
}

// Gives the keyboard back to the report after a tool window or message had it, to the same control
// where there is one.
void TextWndHost::focusForm()
{
    QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
    if (!form)
        return;
    if (m_frame.MainWindow && m_frame.MainWindow->isVisible())
        m_frame.MainWindow->activateWindow();
    // focusWidget() names the form's last focused child even while another window is active, which
    // is why the place in the report is still known here.
    QWidget* control = form->focusWidget();
    (control ? control : form)->setFocus();
}

// True means refused and already told; the caller then just returns.
bool TextWndHost::refuseWithoutVorname(const QString& title, const QString& firstSentence)
{
    // A name of blanks is no name: the proposals would carry the blanks.
    if (!m_frame.SchueVorname().trimmed().isEmpty())
        return false;
    forms::MsgBox(NoVornameText(firstSentence), forms::Buttons::OKOnly, forms::Icon::Information, title);
    focusForm();
    return true;
}

// The callbacks differ when they are not set: without HasSchues or IsTextDBExist the condition
// counts as met, without ActFocusPos the commands are off. Position 2 is also the one
// InsertTextInZgn asks for.
bool TextWndHost::IsTextCmdEnabled() const
{
    QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
    if (!form)
        return false;
    if (m_frame.HasSchues && !m_frame.HasSchues())
        return false;
    if (!m_frame.ActFocusPos || m_frame.ActFocusPos() != 2)
        return false;
    return !m_frame.IsTextDBExist || m_frame.IsTextDBExist();
}

void TextWndHost::ShowWndTexte()
{
    try {
        QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
        // One picker at a time: a second call leaves the open one alone.
        if (!form || m_picker)
            return;
        if (refuseWithoutVorname(QStringLiteral("Textvorschläge-Fenster anzeigen"),
                                 QStringLiteral("Das Textvorschläge-Fenster kann nicht angezeigt werden,")))
            return;
        clsSettings* sets = Settings();
        // Without settings the numbers are shown and the order is ascending.
        const bool nrOn = sets ? sets->Ansicht()->IsTextNrOn() : true;
        const bool asc = sets ? sets->Optionen()->IsTextSortAsc() : true;

        QWidget* main = m_frame.MainWindow;
        // Goes by the screen the main window is on, so the picker opens there on a system with
        // several screens.
        const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        PickerPlacementInput in;
        in.screen = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        in.isTextNrOn = nrOn;
        in.twipsPerPixelY = forms::TwipsPerPixelY();
        QWidget* control = form->focusWidget();
        auto* paper = form->findChild<QWidget*>(QStringLiteral("pb_Paper"));
        auto* fenster = form->findChild<QWidget*>(QStringLiteral("pb_Fenster"));
        // A form may be its own focus widget; that is no control to place the window beside.
        if (control && control != form) {
            in.hasControl = true;
            in.controlScreenX = control->mapToGlobal(QPoint(0, 0)).x();
            // The 40 % test needs the position on the sheet. x() alone counts from the direct
            // parent, which may lie deeper inside the sheet.
            in.controlLeft = paper && paper->isAncestorOf(control) ? control->mapTo(paper, QPoint(0, 0)).x()
                                                                   : control->x();
            in.controlWidth = control->width();
        }
        in.paperWidth = paper ? paper->width() : form->width();
        // The part of the card she sees: the sheet as far as the viewing area shows it.
        QWidget* card = paper ? paper : form;
        QRect shown(card->mapToGlobal(QPoint(0, 0)), card->size());
        // Cuts the sheet down to the viewing area: a sheet from 100 to 900 in an area from 0 to
        // 700 counts as 100 to 700.
        if (fenster && fenster->isAncestorOf(card))
            shown &= QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
        // A card scrolled out of view gives an empty rectangle, and the two edges are then left
        // unset.
        if (!shown.isEmpty()) {
            in.paperScreenLeft = shown.left();
            in.paperScreenRight = shown.left() + shown.width();
        }
        in.fensterScreenTop = (fenster ? fenster : form)->mapToGlobal(QPoint(0, 0)).y();
        const PickerPlacement place = PlacePicker(in);

        m_picker = new frmTexte(main);
        // The handlers below need the window they belong to, while m_picker may already point to
        // another or to none.
        frmTexte* picker = m_picker;
        connect(picker, &frmTexte::TextInsertClick, this, &TextWndHost::InsertTextInZgn);
        connect(picker, &frmTexte::TextAdd, this, &TextWndHost::AddText);
        connect(picker, &frmTexte::NoteChanged, this, [this](qint32 vNewNote) {
            try {
                // Keeps the chosen grade with the class, from where the next picker takes it when
                // it opens.
                if (clsKla* kla = m_frame.Kla ? m_frame.Kla() : nullptr)
                    kla->setCurrentNote(vNewNote);
            } catch (...) {
                Report(QStringLiteral("mobjFormTexte_NoteChanged"));
            }
        });
        connect(picker, &frmTexte::TexteUnloaded, this, [this, picker] {
            // A late signal from an earlier picker must not clear the pointer to a newer one.
            if (m_picker == picker)
                m_picker.clear();
            // The signal comes from the picker itself, so it may be deleted only after its own
            // code has returned.
            picker->deleteLater();
            focusForm();
        });
        // Init is given width and height in twips, so the pixels are converted: 400 pixels at 15
        // twips each are 6000. move() below takes pixels.
        picker->Init(form, place.width * forms::TwipsPerPixelX(), place.maxHeight * forms::TwipsPerPixelY(),
                     m_frame.ActTextArt(), m_frame.ActTextBer());
        picker->setIsTextNrOn(nrOn);
        clsKla* kla = m_frame.Kla ? m_frame.Kla() : nullptr;
        // Without a class the picker starts at grade 1.
        picker->setNote(kla ? kla->CurrentNote() : 1);
        picker->setIsGeschlM(m_frame.IsActiveSchueGeschlM());
        picker->setIsSortAsc(asc);
        picker->setVorname(m_frame.SchueVorname());
        // Placed before show(), so the window does not appear elsewhere first and jump.
        picker->move(place.left, place.top);
        picker->show();
    } catch (...) {
        Report(QStringLiteral("ShowWndTexte"));
    }
}

void TextWndHost::CloseWndTexte()
{
    try {
        if (m_picker)
            m_picker->close();
        // Runs even if no picker was open, so calling this moves the focus in either case.
        focusForm();
    } catch (...) {
        Report(QStringLiteral("CloseWndTexte"));
    }
}

void TextWndHost::RefreshWndTexte()
{
    try {
        QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
        if (!m_picker || !form)
            return;
        clsKla* kla = m_frame.Kla ? m_frame.Kla() : nullptr;
        // Grade, sex and first name go in first; ShowTexte then builds the list from them once.
        m_picker->setNote(kla ? kla->CurrentNote() : 1);
        m_picker->setIsGeschlM(m_frame.IsActiveSchueGeschlM());
        m_picker->setVorname(m_frame.SchueVorname());
        m_picker->ShowTexte();
    } catch (...) {
        Report(QStringLiteral("RefreshWndTexte"));
    }
}

// Expects that no number window is open: the menu handler brings an existing one to the front
// instead of coming here.
void TextWndHost::ShowWndTextNrEing()
{
    try {
        if (!m_frame.ActiveForm || !m_frame.ActiveForm())
            return;
        if (refuseWithoutVorname(QStringLiteral("Text-Nr.-Eingabe-Fenster anzeigen"),
                                 QStringLiteral("Das Text-Nr.-Eingabe-Fenster kann nicht angezeigt werden,")))
            return;
        m_numbers = new frmTexteByNr(m_frame.MainWindow);
        frmTexteByNr* numbers = m_numbers;
        connect(numbers, &frmTexteByNr::TextInsertClick, this, &TextWndHost::InsertTextInZgn);
        connect(numbers, &frmTexteByNr::TextNrsUnloaded, this, [this, numbers] {
            // The same guard as for the picker: the pointer is cleared only if it still means this
            // window.
            if (m_numbers == numbers)
                m_numbers.clear();
            numbers->deleteLater();
            focusForm();
        });
        numbers->setVorname(m_frame.SchueVorname());
        numbers->setIsGeschlM(m_frame.IsActiveSchueGeschlM());
        numbers->setTextArt(m_frame.ActTextArt());
        QWidget* button = m_frame.TextButton2 ? m_frame.TextButton2() : nullptr;
        if (button) {
            // One pixel below the lower left corner of the toolbar button, so the window seems to
            // hang from it.
            const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
            numbers->move(below.x(), below.y() + 1);
        } else if (m_frame.MainWindow) {
            // Without the button the window goes to the main window's upper left corner.
            numbers->move(m_frame.MainWindow->mapToGlobal(QPoint(0, 0)));
        }
        numbers->show();
    } catch (...) {
        Report(QStringLiteral("ShowWndTextNrEing"));
    }
}

void TextWndHost::CloseWndTextNrEing()
{
    try {
        if (m_numbers)
            m_numbers->close();
        focusForm();
    } catch (...) {
        Report(QStringLiteral("CloseWndTextNrEing"));
    }
}

void TextWndHost::RefreshWndTextNrEing()
{
    try {
        QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
        if (!form || !m_numbers)
            return;
        m_numbers->setVorname(m_frame.SchueVorname());
        m_numbers->setIsGeschlM(m_frame.IsActiveSchueGeschlM());
    } catch (...) {
        Report(QStringLiteral("RefreshWndTextNrEing"));
    }
}

// Asks for an open window first, because the two close methods set the focus even if there is
// nothing to close. On a mere change of focus in the report that would interfere with the user's
// move.
void TextWndHost::CloseTextWnds()
{
    if (m_numbers)
        CloseWndTextNrEing();
    if (m_picker)
        CloseWndTexte();
}

void TextWndHost::RefreshAfterFocusChanged(qint32 tNewPos)
{
    Q_UNUSED(tNewPos);
    CloseTextWnds();
    // Comes after the closing, so whoever updates the commands sees the state without the windows.
    if (m_frame.TextCmdsChanged)
        m_frame.TextCmdsChanged();
}

void TextWndHost::InsertTextInZgn(const QString& vText)
{
    try {
        if (vText.isEmpty())
            return;
        QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
        if (!form)
            return;
        // The tool windows stay open while the user works in the report, so the focus is checked
        // again at the moment of inserting.
        if (m_frame.ActFocusPos() != 2) {
            forms::MsgBox(
                QStringLiteral("Der Eingabefokus befindet sich im aktuellen Zeugnis nicht in einem "
                               "gültigen Textfeld.") +
                    QStringLiteral("\r\r") +
                    QStringLiteral("»  Positionieren Sie den Eingabefokus an die Stelle im aktuellen "
                                   "Zeugnis, an der der Text eingefügt werden Soll."),
                forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Text einfügen"));
            return;
        }
        // Null if the focused widget is no RichTextField; nothing is inserted then.
        auto* field = qobject_cast<RichTextField*>(form->focusWidget());
        if (!field)
            return;
        // Asks before marked text is replaced. Any answer but Yes leaves the report as it was.
        if (field->IsSelection() &&
            forms::MsgBox(QStringLiteral("Sie haben im aktuellen Zeugnis einen Textbereich markiert.") +
                              QStringLiteral("\r\r") +
                              QStringLiteral("Wollen Sie diesen Text durch den einzufügenden Text wirklich "
                                             "ersetzen ?"),
                          forms::Buttons::YesNo, forms::Icon::Question, QStringLiteral("Text einfügen"), 1,
                          forms::Answer::No) != forms::Answer::Yes)
            return;
        mod_Main::InsertTextAtCaret(*field, vText);
        // The click was made in a tool window, so the keyboard has to go back to the field for
        // typing on.
        focusForm();
    } catch (...) {
        Report(QStringLiteral("InsertTextInZgn"));
    }
}

// Reached from the menu and from the picker's own signal, so it checks form, field and first name
// itself.
void TextWndHost::AddText()
{
    try {
        QWidget* form = m_frame.ActiveForm ? m_frame.ActiveForm() : nullptr;
        if (!form)
            return;
        auto* field = qobject_cast<RichTextField*>(form->focusWidget());
        if (!field)
            return;
        if (refuseWithoutVorname(QStringLiteral("Textvorschlag hinzufügen"),
                                 QStringLiteral("Das Texteingabe-Fenster kann nicht angezeigt werden,")))
            return;
        // With a picker open, the dialog starts at its grade and criterion; without one both are
        // 0.
        const qint32 note = m_picker ? m_picker->Note() : 0;
        const qint32 kritID = m_picker ? m_picker->TextKritID() : 0;
        QString selected;
        int column = 0;
        qint32 line = 0;
        // Marked text in the field is offered as the new proposal; without a selection the string
        // stays empty.
        if (field->GetSelectionStart(column, line))
            field->GetSelectedText(selected);
        frmTextAdd dlg(m_frame.MainWindow);
        dlg.Init(m_frame.ActTextArt(), m_frame.ActTextBer(), kritID, note, m_frame.SchueVorname(),
                 m_frame.IsActiveSchueGeschlM(), selected);
        // Without the criteria the dialog has nothing to choose from and is not shown.
        if (!dlg.CriteriaRead())
            return;
        forms::Exec(dlg);
        if (!dlg.IsCanceled()) {
            const QString text = dlg.InsertedText();
            if (!text.isEmpty()) {
                // Replaces the marked text, or inserts at the caret if nothing is marked.
                // FormatDoc follows because the content has changed.
                field->ReplaceSel(text, int(text.size()));
                field->FormatDoc();
            }
            // Done even if no text was inserted: the confirmed dialog may have added a proposal
            // that the open list lacks.
            if (m_picker)
                m_picker->ShowTexte();
        }
    } catch (...) {
        Report(QStringLiteral("AddText"));
    }
}

void TextWndHost::mnu_Ansicht_TextFenster_Click()
{
    // Ctrl+T acts by the state at the moment of the key, whatever the menu showed last.
    if (!IsTextCmdEnabled())
        return;
    if (m_picker)
        m_picker->activateWindow();
    else
        ShowWndTexte();
}

void TextWndHost::mnu_Ansicht_TextNrFenster_Click()
{
    if (!IsTextCmdEnabled())
        return;
    if (m_numbers)
        m_numbers->activateWindow();
    else
        ShowWndTextNrEing();
}

void TextWndHost::mnu_Texte_Add_Click()
{
    if (!IsTextCmdEnabled())
        return;
    AddText();
    // AddText can return early without touching the focus, so it is set back here in each case.
    focusForm();
}

void TextWndHost::tlbTexte_ButtonClick(int index)
{
    forms::WaitCursor wait;
    // Buttons count from 1 in the toolbar's order; another index does nothing. The handlers repeat
    // the check whether the command is allowed.
    if (index == 1)
        mnu_Ansicht_TextFenster_Click();
    else if (index == 2)
        mnu_Ansicht_TextNrFenster_Click();
    else if (index == 3)
        mnu_Texte_Add_Click();
}

// Answers the new state, so the caller can show it. False also stands for missing settings or an
// error.
bool TextWndHost::mnu_Texte_NrAnzeigen_Click()
{
    try {
        clsSettings* sets = Settings();
        if (!sets)
            return false;
        const bool on = !sets->Ansicht()->IsTextNrOn();
        sets->Ansicht()->setIsTextNrOn(on);
        if (m_picker)
            m_picker->setIsTextNrOn(on);
        return on;
    } catch (...) {
        Report(QStringLiteral("mnu_Texte_NrAnzeigen_Click"));
        return false;
    }
}

void TextWndHost::setSortAsc(bool asc)
{
    clsSettings* sets = Settings();
    // Choosing the order already in force stores nothing and spares the picker a new list.
    if (!sets || sets->Optionen()->IsTextSortAsc() == asc)
        return;
    sets->Optionen()->setIsTextSortAsc(asc);
    if (m_picker) {
        m_picker->setIsSortAsc(asc);
        // The new order shows once the list is built again; the setter alone is not relied on
        // here.
        m_picker->ShowTexte();
    }
}

void TextWndHost::mnu_Texte_SortUp_Click()
{
    try {
        setSortAsc(true);
    } catch (...) {
        Report(QStringLiteral("mnu_Texte_SortUp_Click"));
    }
}

void TextWndHost::mnu_Texte_SortDown_Click()
{
    try {
        setSortAsc(false);
    } catch (...) {
        Report(QStringLiteral("mnu_Texte_SortDown_Click"));
    }
}

void TextWndHost::ChooseTextDB(const QString& vstrTextDBName)
{
    try {
        forms::WaitCursor wait;
        // The windows go first, because they show proposals of the database that is about to be
        // replaced.
        CloseTextWnds();
        if (mod_Main::gobjApp)
            mod_Main::gobjApp->SetNewTextDB(vstrTextDBName);
    } catch (...) {
        Report(QStringLiteral("mnu_Texte_DBList_Click"));
    }
}
