#include "platform/forms/MsgBox.h"

#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace forms {

namespace {

MsgBoxAnswerer& answerer()
{
    static MsgBoxAnswerer a;
    return a;
}

DialogDriver& driver()
{
    static DialogDriver d;
    return d;
}

QString& defaultTitle()
{
    static QString t = QStringLiteral("OVX Kalmora");
    return t;
}

struct ButtonDef {
    Answer answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

QList<ButtonDef> buttonsOf(Buttons buttons)
{
    const ButtonDef ok{Answer::OK, "OK", QMessageBox::AcceptRole};
    const ButtonDef cancel{Answer::Cancel, "Abbrechen", QMessageBox::RejectRole};
    const ButtonDef abort{Answer::Abort, "Abbrechen", QMessageBox::RejectRole};
    const ButtonDef retry{Answer::Retry, "Wiederholen", QMessageBox::AcceptRole};
    const ButtonDef ignore{Answer::Ignore, "Ignorieren", QMessageBox::AcceptRole};
    const ButtonDef yes{Answer::Yes, "Ja", QMessageBox::YesRole};
    const ButtonDef no{Answer::No, "Nein", QMessageBox::NoRole};
    switch (buttons) {
    case Buttons::OKOnly:
        return {ok};
    case Buttons::OKCancel:
        return {ok, cancel};
    case Buttons::AbortRetryIgnore:
        return {abort, retry, ignore};
    case Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Buttons::YesNo:
        return {yes, no};
    case Buttons::RetryCancel:
        return {retry, cancel};
    }
    return {ok};
}

// A message box without a way to back out (Ja/Nein, Abbrechen/Wiederholen/Ignorieren) makes the user
// choose: Escape and the window's close button do nothing, so a stray Escape can never answer
// "Nein" to a question like whether to keep what was typed.
class ChoiceBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool canEscape = true;
    // Raised and given the focus as it shows (see MsgBox).
    bool toFront = false;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        if (toFront) {
            raise();
            activateWindow();
        }
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!canEscape && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!canEscape && !clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A question that does not name the answer for when nobody is there, or names one it does not offer, is
// a fault of its caller. Tests answer every box through the seams, so there it ends the run with the
// question's text: no question reaches a user without its answer.
void refuseWithoutItsAnswer(const MsgBoxRequest& request, const QList<ButtonDef>& defs)
{
    if (defs.size() < 2 || !(answerer() || driver()))
        return;
    const bool offered = request.unattended && std::any_of(defs.begin(), defs.end(), [&](const ButtonDef& d) {
                             return d.answer == *request.unattended;
                         });
    if (!offered)
        qFatal("A question without the answer for when nobody is there: %s", qPrintable(request.text));
}

} // namespace

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton,
              std::optional<Answer> unattended)
{
    return MsgBox(MsgBoxRequest{text, title, buttons, icon, defaultButton, nullptr, unattended});
}

void SetDefaultTitle(const QString& title)
{
    if (!title.isEmpty())
        defaultTitle() = title;
}

QString DefaultTitle()
{
    return defaultTitle();
}

Answer MsgBox(const MsgBoxRequest& asked)
{
    MsgBoxRequest request = asked;
    if (request.title.isEmpty())
        request.title = DefaultTitle();
    const QList<ButtonDef> defs = buttonsOf(request.buttons);
    refuseWithoutItsAnswer(request, defs);
    if (Unattended::IsOn()) {
        Unattended::Note(request);
        return Unattended::AnswerOf(request);
    }
    if (const MsgBoxAnswerer a = answerer())
        return a(request);

    // The box belongs to no window: the active one may be deleted while the box waits for an answer.
    ChoiceBox box;
    QWidget* over = request.over ? request.over : QApplication::activeWindow();
    // The start-up splash, on top of everything, closes on its timer while the box waits: no window to
    // stand over.
    if (over && over->window()->windowType() == Qt::SplashScreen)
        over = nullptr;
    PlaceOver(box, over);
    // A box with no window of the program to stand over (a start's box before its main window opened, a
    // start refused while the colleague's window is in front) would open behind whatever window has the
    // focus, or behind the splash, and the start would sit waiting for an answer nobody sees: it comes to
    // the front and stays there until it is answered.
    if (!over || !over->window()->windowHandle()) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.toFront = true;
    }
    box.setTextFormat(Qt::PlainText);
    // Messages break their lines with CR LF, LF or a lone CR; a label breaks only at LF.
    QString shown = request.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setWindowTitle(request.title);
    box.setIcon(iconOf(request.icon));

    QList<QPushButton*> pushButtons;
    for (const ButtonDef& d : defs)
        pushButtons.append(box.addButton(QString::fromUtf8(d.text), d.role));
    const int def = qBound(1, request.defaultButton, int(defs.size()));
    box.setDefaultButton(pushButtons.at(def - 1));
    // Escape means "Abbrechen" where the box offers it, and the one button of a box with one.
    int escape = -1;
    for (int i = 0; i < defs.size(); ++i) {
        if (defs[i].answer == Answer::Cancel)
            escape = i;
    }
    if (defs.size() == 1)
        escape = 0;
    if (escape >= 0)
        box.setEscapeButton(pushButtons.at(escape));
    box.canEscape = escape >= 0;

    Exec(box);
    const int pressed = int(pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    if (pressed >= 0)
        return defs.at(pressed).answer;
    // Closed by the end of the session while it waited: nobody chose, and the box answers as one asked
    // then would, never with its default button.
    if (Unattended::IsOn()) {
        Unattended::Note(request);
        return Unattended::AnswerOf(request);
    }
    return escape >= 0 ? defs.at(escape).answer : defs.at(def - 1).answer;
}

int Exec(QDialog& dialog)
{
    // Nobody is there to fill it in: it ends as if closed.
    if (Unattended::IsOn()) {
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    const DialogDriver d = driver();
    if (!d)
        return dialog.exec();

    dialog.setResult(QDialog::Rejected);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    {
        // The driver stands for the dialog's own event loop: what it lets run (the session's end)
        // finds the dialog's caller still on its way.
        const EndOfWindows::DrivenLoop driven;
        d(dialog);
    }
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void PlaceOver(QDialog& dialog, QWidget* window)
{
    if (!window)
        return;
    QWindow* over = window->window()->windowHandle();
    if (!over)
        return;
    // The transient parent is only a guarded pointer of the window system: it ties the dialog's
    // place and stacking to the window, never its lifetime.
    dialog.createWinId();
    dialog.windowHandle()->setTransientParent(over);
}

ScopedAnswerer::ScopedAnswerer(MsgBoxAnswerer a, DialogDriver d)
    : m_prevAnswerer(std::exchange(answerer(), std::move(a))),
      m_prevDriver(std::exchange(driver(), std::move(d)))
{
}

ScopedAnswerer::ScopedAnswerer(DialogDriver d) : ScopedAnswerer(MsgBoxAnswerer(), std::move(d)) {}

ScopedAnswerer::~ScopedAnswerer()
{
    answerer() = std::move(m_prevAnswerer);
    driver() = std::move(m_prevDriver);
}

} // namespace forms
