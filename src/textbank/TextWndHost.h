#pragma once

#include "textbank/frmTexte.h"
#include "textbank/frmTexteByNr.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;
class clsKla;

// Where the picker stands: beside the card where the screen has room for its least width (364 pixels
// with numbers, 308 without), right of the card first, then left of it, so it covers none of the card;
// only where neither side has room does the place of the focused field decide the side of the screen.
// The width has the minimum and then at most 40 % of the screen, and the height reaches at most to the
// lower edge of the screen's usable area: the window stands beside the card, wherever the main window
// ends, and shows as many proposals as the screen has room for. All values in pixels, outer sizes.
struct PickerPlacementInput {
    QRect screen;            // available geometry of the main window's screen
    bool hasControl = false; // the report form has an active control
    int controlScreenX = 0;  // its left edge on the screen
    int controlLeft = 0;     // its left edge on the sheet
    int controlWidth = 0;
    int paperWidth = 0; // the sheet's width
    // The part of the sheet shown on the screen, from its left edge to its right; none where both are 0.
    int paperScreenLeft = 0;
    int paperScreenRight = 0;
    bool isTextNrOn = true;
    int fensterScreenTop = 0; // top of the form's viewing area on the screen
    double twipsPerPixelY = 15;
};
struct PickerPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int maxHeight = 0;
};
PickerPlacement PlacePicker(const PickerPlacementInput& in);

// The main window's side of the two text tool windows: opening them for the focused report field,
// feeding them the shown pupil, closing them, inserting what they hand out, adding a proposal from
// the report, and the text menu's settings. The main window hosts one instance and gives it what it
// reads of the active report form.
class TextWndHost : public QObject {
    Q_OBJECT

public:
    struct Frame {
        // The owner of the tool windows and the dialogs.
        QWidget* MainWindow = nullptr;
        // The active report form's window; none when no form is open. Its active control is its own
        // focusWidget(), also while a tool window is the active window.
        std::function<QWidget*()> ActiveForm;
        std::function<qint32()> ActFocusPos;
        std::function<qint32()> ActTextArt;
        std::function<qint32()> ActTextBer;
        std::function<QString()> SchueVorname;
        std::function<bool()> IsActiveSchueGeschlM;
        std::function<clsKla*()> Kla;
        // The class of the active form has pupils.
        std::function<bool()> HasSchues;
        // At least one text database lies in the text folder.
        std::function<bool()> IsTextDBExist;
        // Button 2 of the text toolbar, under which the number window opens; none: under the menu.
        std::function<QWidget*()> TextButton2;
        // The focus moved in the form: the main window sets its text items and buttons anew.
        std::function<void()> TextCmdsChanged;
    };

    explicit TextWndHost(Frame frame, QObject* parent = nullptr);
    ~TextWndHost() override;

    // The main window gives the frame at its creation; the report forms add what they tell.
    const Frame& GetFrame() const { return m_frame; }
    void SetFrame(Frame frame) { m_frame = std::move(frame); }

    frmTexte* Picker() const { return m_picker; }
    frmTexteByNr* NumberWindow() const { return m_numbers; }
    bool IsWndTexteShown() const { return !m_picker.isNull(); }
    bool IsWndTextNrEingShown() const { return !m_numbers.isNull(); }

    // Whether "Textvorschläge-Fenster", "Text-Nr.-Eingabe-Fenster" and "Hinzufügen..." (and the text
    // toolbar's buttons) may act now: a form with pupils, the focus in a text area, a text database.
    bool IsTextCmdEnabled() const;

    void ShowWndTexte();
    void CloseWndTexte();
    void RefreshWndTexte();
    void ShowWndTextNrEing();
    void CloseWndTextNrEing();
    void RefreshWndTextNrEing();
    // Both windows, as every move of the form's focus, the spell checks, the manager and a change of
    // text database need.
    void CloseTextWnds();
    // A picker always belongs to one field: every new focus position of the form closes both
    // windows, and the text commands follow the new position.
    void RefreshAfterFocusChanged(qint32 tNewPos);
    void InsertTextInZgn(const QString& vText);
    void AddText();

    // The text menu and toolbar.
    void mnu_Ansicht_TextFenster_Click();
    void mnu_Ansicht_TextNrFenster_Click();
    void mnu_Texte_Add_Click();
    void tlbTexte_ButtonClick(int index);
    // Toggles the numbers; answers the new state for the check mark.
    bool mnu_Texte_NrAnzeigen_Click();
    void mnu_Texte_SortUp_Click();
    void mnu_Texte_SortDown_Click();
    // Another text database: both windows close, the new name is kept and opens on its next use.
    void ChooseTextDB(const QString& vstrTextDBName);

    // The informations given when the pupil has no first name.
    static QString NoVornameText(const QString& firstSentence);

private:
    void focusForm();
    bool refuseWithoutVorname(const QString& title, const QString& firstSentence);
    void setSortAsc(bool asc);

    Frame m_frame;
    QPointer<frmTexte> m_picker;
    QPointer<frmTexteByNr> m_numbers;
};
