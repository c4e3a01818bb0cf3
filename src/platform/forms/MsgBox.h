#pragma once

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Every message box and every modal dialog of the program goes through this seam.
//
// In the program, MsgBox shows a QMessageBox and Exec runs QDialog::exec(). Tests install an
// answerer instead, so nothing blocks:
//   - the message-box answerer receives what was asked (text, title, buttons, icon, default button)
//     and returns the button the "user" pressed;
//   - the dialog driver receives the dialog, already shown (so its show-time set-up has run), and
//     drives it synchronously: it reads and sets its controls, clicks its buttons, and closes it with
//     accept(), reject() or a button that does. A dialog still open when the driver returns is
//     rejected. Exec returns the dialog's result. Dialogs opened from inside the driven dialog (a
//     file dialog behind a "Speichern..." button) reach the same driver, so it tells them apart by
//     type or objectName.
// With a driver but no message-box answerer, message boxes go to the driver as a QMessageBox.
namespace forms {

enum class Buttons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// The pressed button; the numbers are those the program has always used for them.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgBoxRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::OKOnly;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1-based position among the buttons
    // The window the box stands over (never its owner); none: the active window. A window whose
    // question may come while another program is in front names itself. A box with no window to stand
    // over (a start's, before its main window) is raised, activated and kept on top until answered.
    QWidget* over = nullptr;
    // The answer that removes, overwrites and drops nothing: the one a box gets when nobody is there
    // to answer (the session's end), open when the end came or asked while it runs. Every question
    // names its own, read from what it asks (a delete, restore, import or overwrite she is asked to
    // confirm is not done; "... speichern?" stores); a box of one button needs none. Under a test's
    // answerer or driver, a question without one, or with one it does not offer, ends the run.
    std::optional<Answer> unattended;
};

// Shows a message box and returns the pressed button. The text is shown as plain text, never as
// rich text, since it may carry names of pupils, classes or files. An empty title shows the
// default title below (a test's answerer sees it too). Button texts are German ("OK", "Abbrechen", "Ja",
// "Nein", ...). Escape answers "Cancel" where the box has it and "OK" when it is the only button; a box
// without a way to back out
// ("Ja"/"Nein", "Abbrechen"/"Wiederholen"/"Ignorieren") ignores Escape and its close button.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::OKOnly, Icon icon = Icon::None,
              const QString& title = QString(), int defaultButton = 1,
              std::optional<Answer> unattended = std::nullopt);
Answer MsgBox(const MsgBoxRequest& request);

// The title of a message given none of its own: the program's name, "OVX Kalmora" until the program
// sets it as it prepares its application. Never the toolkit's application name.
void SetDefaultTitle(const QString& title);
QString DefaultTitle();

// Runs a dialog modally (or hands it to the test driver) and returns its result.
int Exec(QDialog& dialog);

// Sets a dialog over a window that does not own it: it stays above the window and opens centred on
// it. A dialog owned by a window is deleted with it, and a window that the dialog did not make may
// go while the dialog runs its own event loop (the start-up splash closes on its timer): a dialog
// on the stack would then be freed twice. Such dialogs get no parent and are placed here.
void PlaceOver(QDialog& dialog, QWidget* window);

using MsgBoxAnswerer = std::function<Answer(const MsgBoxRequest&)>;
using DialogDriver = std::function<void(QDialog&)>;

// Installs the test seams for its lifetime and puts the previous ones back afterwards.
class ScopedAnswerer {
public:
    explicit ScopedAnswerer(MsgBoxAnswerer answerer, DialogDriver driver = nullptr);
    explicit ScopedAnswerer(DialogDriver driver);
    ~ScopedAnswerer();
    ScopedAnswerer(const ScopedAnswerer&) = delete;
    ScopedAnswerer& operator=(const ScopedAnswerer&) = delete;

private:
    MsgBoxAnswerer m_prevAnswerer;
    DialogDriver m_prevDriver;
};

} // namespace forms
