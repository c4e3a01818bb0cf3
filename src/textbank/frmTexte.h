#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QTableWidget;
class QToolBar;
class QToolButton;
class clsMsgHookMWheel;
class clsTexte;

// The proposal picker: a tool window beside the report card for the focused text field. It lists
// that field's proposals by criterion and (kinds 1 to 3) grade, with the pupil's first name put in
// and optionally their numbers; a double click or the insert button hands one out for the report.
// It also edits a proposal, asks for a new one, adds a criterion and jumps to a typed number.
//
// Sizes given to Init are outer sizes in twips; the window sets its own height from the rows it
// shows, never above the maximum and never below 2500 twips. A refill never activates the window,
// so the teacher types on in the report after a move to another pupil.
class frmTexte : public QWidget {
    Q_OBJECT

public:
    // The criterion dialog in add mode for a kind and area; answers the new criterion's KritID, or
    // nothing when the user cancelled. Empty until that dialog exists: the "..." button is then off.
    using AddKritDialog =
        std::function<std::optional<qint32>(qint32 textArt, qint32 textBer, QWidget* parent)>;
    static void SetAddKritDialog(AddKritDialog dialog);

    // owner: the main window, above which the tool window floats.
    explicit frmTexte(QWidget* owner = nullptr);
    ~frmTexte() override;

    void Init(QWidget* rActiveZeugnis, double vWndWidth, double vMaxWndHeight, qint32 vTextArt,
              qint32 vTextBer);
    void setVorname(const QString& v) { m_Vorname = v; }
    void setIsGeschlM(bool v) { m_IsGeschlM = v; }
    qint32 Note() const { return m_Note; }
    void setNote(qint32 v) { m_Note = v; }
    qint32 TextKritID() const { return m_TextKritID; }
    // With numbers switched while the window has been filled, the toolbar and the grid are laid out
    // anew and refilled.
    void setIsTextNrOn(bool v);
    // Stores only; the caller refills with ShowTexte.
    void setIsSortAsc(bool v) { m_IsSortAsc = v; }
    // Refills the grid from the current settings.
    void ShowTexte();

    qint32 TextArt() const { return m_TextArt; }
    qint32 TextBer() const { return m_TextBer; }
    // The window's outer width and maximum height in pixels, as Init gave them.
    int WndWidthPx() const { return m_wndWidthPx; }
    int MaxWndHeightPx() const { return m_maxHeightPx; }

Q_SIGNALS:
    void TexteUnloaded();
    void TextAdd();
    void NoteChanged(qint32 vNewNote);
    void TextInsertClick(const QString& vText);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fLoad();
    void fActivate();
    void InitToolbar();
    void SetToolbarByEmptyGrid();
    void SetGridLayout();
    // Whether the criteria could be read; where not, the bank has said why.
    bool FillKritList();
    void chooseKrit(int index);
    void cboTextKrits_Click();
    void cmdAddKrit_Click();
    void mobjTexte_GridFilled(qint32 lRowsHeight);
    void tlbToolbar_ButtonClick(int index);
    void InsertSelTextInZgn();
    void EditSelText();
    void txtSearchText_Change();
    void setRowColours(bool focused);
    void onWheel(int* uMsg, qint32* wParam);
    int textColumn() const;
    int outerFrameHeight() const;
    int outerFrameWidth() const;
    void applySize();

    QPointer<QWidget> m_form;
    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    int m_wndWidthPx = 0;
    int m_maxHeightPx = 0;
    QString m_Vorname;
    bool m_IsGeschlM = true;
    qint32 m_Note = 1;
    qint32 m_TextKritID = 0;
    bool m_IsTextNrOn = true;
    bool m_IsSortAsc = true;
    bool m_filledOnce = false;
    bool m_activatedOnce = false;
    bool m_unloaded = false;

    std::unique_ptr<clsTexte> m_texte;
    std::unique_ptr<clsMsgHookMWheel> m_hook;

    QToolBar* tlbToolbar;
    QAction* m_buttons[12] = {};
    QActionGroup* m_notes;
    QWidget* picNr;
    QLineEdit* txtSearchText;
    QComboBox* cboTextKrits;
    QToolButton* cmdAddKrit;
    QTableWidget* grdTexte;
    QWidget* picNoTexte;
    QLabel* lblNoTexte;
    QLabel* la_Text;
    QStackedLayout* m_stack;
};
