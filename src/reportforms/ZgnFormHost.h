#pragma once

#include "app/ZgnReconnect.h"
#include "platform/base/FailureCause.h"
#include "platform/forms/KeepsTyped.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;
class SpellChecker;
class ZgnFormWindow;
class clsApp;
class clsKla;
class clsSchue;
class clsSchues;

// The main window's side of the report forms: which form a class opens in, its creation and its six
// events, the menus and buttons as a class opens, empties and closes; the pupil shown, the moves
// between pupils, new, list, delete and sort, and the save prompt before anything leaves the shown
// report. The main window hosts one instance and gives it what it needs of its frame.
class ZgnFormHost : public QObject {
    Q_OBJECT

public:
    // The ten report forms, by the holder the main window keeps them in.
    enum FormType {
        None = 0,
        FormZgn12,
        FormZgn12A4,
        FormZgn12Sj2010,
        FormZgn12A4Sj2010,
        FormZgn3,
        FormZgn3A4,
        FormZgn4,
        FormZgn4A4,
        FormZgnHj,
        FormZgnHjA4
    };

    // What the host needs of the main window. Items and buttons are named as the main window names
    // them: menu items by objectName, toolbar buttons "tlbToolbar_N" (1-based positions).
    struct Frame {
        // Shows the form as a maximised child window.
        std::function<void(QWidget*)> AddForm;
        std::function<void(const QString& item, bool enabled)> SetEnabled;
        std::function<void(const QString& item, bool checked)> SetChecked;
        // Picture and tooltip of the sort button by sort type.
        std::function<void(int picture, const QString& tooltip)> SetSortButton;
        QLabel* lblDsNr = nullptr;
        QLabel* lblZgnTextFont = nullptr;
        QComboBox* cboFontSize = nullptr;
        std::function<void()> CloseToolWnds;
        // The text-proposal and text-number windows only (moves that keep the focus field).
        std::function<void()> CloseTextWnds;
        std::function<void()> SetTlbAndMnuForKlaClosed;
        std::function<void()> SetMnuKlasse;
        std::function<void(clsKla&)> SetStbForKlaOpen;
        std::function<void()> SetStbForKlaClosed;
        std::function<void(qint32 tNewPos)> RefreshAfterFocusChanged;
        std::function<void()> PopupEditMenu;
        // The class, its pupil count or the pupil shown changed: the window sets its items anew.
        std::function<void()> StatesChanged;
        // The pupil-list editor for the class; empty until it exists (the command then stays off).
        std::function<void(clsKla&)> SchuelerListeDlg;
        // A class without pupils has opened and shows its empty view: the main window's hint for
        // such a class (the printing hint of levels 1-2).
        std::function<void(clsKla&)> KlasseOpenedEmpty;
        // Whether the import of pupils and grades from the grade-book program is there; the empty
        // class offers it only then.
        std::function<bool()> IsGradeBookImportOn;
        SpellChecker* SpellCtrl = nullptr;
    };

    ZgnFormHost(clsApp& app, Frame frame, QObject* parent = nullptr);
    ~ZgnFormHost() override;

    // The form type for a class's paper format, form kind and school year; None when there is none.
    static FormType ChooseForm(qint32 papierFormat, qint32 inputMaskType, qint32 sJahr);

    // A new form of that type, none for a type whose form is not there yet.
    static ZgnFormWindow* CreateForm(FormType type);
    // The widget is a report form that a host opened (it counts as the open class's form only while
    // its host holds it).
    static bool IsHostedForm(const QWidget* widget);

    // Opens the class of that ID in its report form; a class not held in the open classes yet is read
    // first (a class that cannot be read is reported once and nothing opens).
    void OpenKla(qint32 klaID);
    ZgnFormWindow* ActiveForm() const { return m_form; }
    FormType ActiveFormType() const { return m_form ? m_formType : None; }

    void EvtHndKlasseOpened(clsKla& kla);
    void EvtHndKlasseEmptyChanged(clsKla& kla);
    void EvtHndKlasseClosed(clsKla& kla);

    // Writes the shown report into the current pupil and stores both, then whatever the pupil list
    // left pending; false when that failed (it was reported; the report stays as typed, the list's
    // changes stay pending).
    bool SaveSchueAndZgn();
    // 0 saved, 1 the nameless report deleted, 2 cancelled or not saved: the command stops.
    int SaveSchueAndZgnByUser();
    // The end of the program, with nobody to answer: the card stores as SaveSchueAndZgn stores (a
    // report without a name too). Where that is refused, it returns what its pupils hold unstored, as
    // the card shows it, for the one file of what she typed; the card then holds nothing unstored, and
    // its class closes without a store or a question.
    QList<forms::TypedPart> StoreAtEnd();
    // A store of the card, or the class's close, is on its way (a question it asks in the middle): a
    // store from elsewhere waits for it.
    bool IsOnItsWay() const { return m_onItsWay > 0; }
    // How many stores of the card began: a step that stored the card before its window works on the
    // pupils the card shows (a grade window, the pupil list), and shows the card anew afterwards.
    quint64 Stores() const { return m_stores; }
    void ShowSchueAndZgn();
    // Reads the open class's order afresh (clsSchues::Refresh), taking the data folder back first
    // where it went away and is back, as a save does; false where it could not be read (said once).
    bool RefreshSchues();
    void ShowNewSchueAndZgn();
    void ShowNoSchue();
    // The current pupil's report, or the empty class when no pupil is left.
    void ShowSchueOrNoSchue();
    void SetTlbNav();
    void SetTlbSortImage(qint32 sortType);
    void RefreshSort();
    void EvtHndSchuesSort(qint32 sortType);
    // 0 first, 1 previous, 2 next, 3 last.
    void EvtHndSchuesGoTo(qint32 moveCode);
    void mnu_Schueler_neu_Click();
    void mnu_Schueler_Liste_Click();
    void mnu_Schueler_loeschen_Click();
    // The states of the pupil menu's items, each time it opens.
    void mnuZgn_Click();

    // The prompt of a report without a name, as the user sees it.
    static QString NamelessPromptText();

private:
    // The windows a step closes before it leaves the shown report.
    enum class Closing {
        // The text windows, unless they follow the focus field from report to report.
        TextWnds,
        ToolWnds
    };
    // The frame of the steps from the shown report to another (the moves, the order anew, a new
    // report, the pupil list): only with a form open, under the wait cursor and after closing the
    // windows the step would leave stale, `go` saves, moves and shows. A failure is reported under
    // the step's name.
    void step(const QString& name, Closing closing, const std::function<void(clsSchues&)>& go);
    // The items of the moves to the first, previous, next and last pupil, by the position shown.
    void enableMoves(const std::array<QString, 4>& items);
    void connectForm(ZgnFormWindow* form);
    void onKlasseClosed(bool* bDoCancel);
    // Stores what the pupil list left pending; false (reported) when the database refused it.
    bool storePendingRows();
    // Runs one store of a save; when it failed because the data folder could not be reached, and the
    // folder holds the database again (a stick pulled and plugged in again), once more on the
    // reopened database.
    bool store(const std::function<bool(FailureCause*)>& write);
    // The sentence of the last save's failure that the teacher can remedy; empty for any other.
    QString saveCauseText(CritErrorHandler::UnsavedChanges changes) const;
    // Says the cause of the last save's failure that the teacher can remedy, in one sentence; at
    // the class's closing its question says it instead.
    void tellSaveCause();
    // The store before the class closes, and where it failed the question whether to close all the
    // same; whether the class may close.
    bool storeAtClosing();
    // Says once that the changes went in, where a store that failed before was told of or this save
    // reopened the database of a data folder that was away.
    void tellStoredAgain();
    // Runs read, a read of the open class in the database; where the data folder went away and is
    // back it is taken back first, as a save does. False where it could not be read (said once, as a
    // failure of the step name): the step goes no further.
    bool readTakingBack(const std::function<void()>& read, const QString& name);
    // After a report that could not be read: the pupil whose report the sheet shows is current again.
    void stayOnShown();
    // Whether the last save failed for such a cause, with everything kept in the model for the next.
    bool keptForNextSave() const;
    void onTextFontSizeChanged(qint32 lNewSize);
    // The text-size box shows the size, without running its own handler.
    void showFontSize(qint32 size);
    clsKla* kla() const;
    void enable(const QString& item, bool on);
    void statesChanged();

    clsApp& m_app;
    Frame m_frame;
    QPointer<ZgnFormWindow> m_form;
    FormType m_formType = None;
    // What the last save could not store: the shown report, or the pupil list's changes after it.
    enum class SaveFailure { None, Report, PupilList };
    SaveFailure m_saveFailed = SaveFailure::None;
    // The cause of the last failed save that the teacher can remedy (Other for any other), told by
    // the host: at the class's closing in the closing's own question, as her changes are lost unless
    // she stays.
    bool m_closing = false;
    FailureCause m_saveCause = FailureCause::Other;
    // Whether the save reopened the database of a data folder that was away, and what it found there.
    std::optional<ZgnReconnect::Outcome> m_reconnect;
    // The cause of a failed store that the teacher was told of, while what it could not store waits
    // in the model: the save that stores it says so, once.
    std::optional<FailureCause> m_toldNotStored;
    // What the last store refused as out of reach found in the data folder's place once it looked
    // (Reopen): a folder that was there all the time (a copy in it) is not said to be reachable again.
    std::optional<ZgnReconnect::Outcome> m_foundNotStored;
    // The pupil whose report the sheet shows.
    std::weak_ptr<clsSchue> m_shown;
    // The end stored the card, or took what it could not store for the file of what she typed.
    bool m_storedAtEnd = false;
    int m_onItsWay = 0;
    quint64 m_stores = 0;
};
