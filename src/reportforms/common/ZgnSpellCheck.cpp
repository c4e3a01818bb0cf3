#include "reportforms/common/ZgnSpellCheck.h"

#include "core/CritErrorHandler.h"
#include "platform/base/KalmoError.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/SpellChecker.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace {

constexpr qint32 kAnswerCorrect = 2;
constexpr qint32 kAnswerReplace = 1;
constexpr qint32 kAnswerCancel = 66;

} // namespace

// The checker attached to one area and answering to this form, for exactly as long as the object
// lives: it is let go after the check, after a cancel and after a failure alike.
class ZgnSpellCheck::Attachment {
public:
    Attachment(ZgnSpellCheck& host, SpellChecker& ctrl, RichTextField& area) : m_ctrl(&ctrl)
    {
        m_links[0] = connect(&ctrl, &SpellChecker::OnWordCheck, &host, &ZgnSpellCheck::OnWordCheck,
                             Qt::DirectConnection);
        m_links[1] = connect(&ctrl, &SpellChecker::OnSuggestDlg, &host, &ZgnSpellCheck::OnSuggestDlg,
                             Qt::DirectConnection);
        m_links[2] = connect(&ctrl, &SpellChecker::OnConfirmDlg, &host, &ZgnSpellCheck::OnConfirmDlg,
                             Qt::DirectConnection);
        ctrl.AttachWindow(area.hwnd(), 0, -1);
    }
    ~Attachment()
    {
        if (m_ctrl)
            m_ctrl->AttachWindow(0, 0, -1);
        for (const QMetaObject::Connection& link : m_links)
            QObject::disconnect(link);
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    QPointer<SpellChecker> m_ctrl;
    QMetaObject::Connection m_links[3];
};

ZgnSpellCheck::ZgnSpellCheck(QWidget& form, QList<RichTextField*> areas, QLineEdit* firstName, Hooks hooks)
    : QObject(&form), m_form(form), m_areas(std::move(areas)), m_firstName(firstName),
      m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("ZgnSpellCheck"));
}

void ZgnSpellCheck::setSpellCtrl(SpellChecker* ctrl)
{
    mobjSpellCtrl = ctrl;
}

void ZgnSpellCheck::report(const QString& proc) const
{
    CritErrorHandler::ShowCritError(m_form.objectName(), proc);
}

void ZgnSpellCheck::focusAndEnter(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    // An inactive window takes the focus without telling the control; the form's entering code
    // then runs here, so the control is the current one before anything reads the form's state.
    if (QApplication::focusWidget() != w && m_hooks.Enter)
        m_hooks.Enter(w);
}

void ZgnSpellCheck::checkArea(RichTextField& area)
{
    SpellChecker* ctrl = mobjSpellCtrl;
    if (!ctrl)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Rechtschreibprüfung ist nicht verfügbar."), m_form.objectName());
    area.SetCheckFlags(false, false, false);
    area.CaretToTextStart();
    mblnIsSpellCanceled = false;
    mlngSpellDlgDepth = 0;
    {
        // The area's own checks come back on, also when the check breaks off.
        struct FlagsBack {
            QPointer<RichTextField> area;
            ~FlagsBack()
            {
                if (area)
                    area->SetCheckFlags(true, true, true);
            }
        } flagsBack{&area};
        {
            Attachment attached(*this, *ctrl, area);
            ctrl->RunCommand(10);
        }
        // A check that could not run (no dictionary, told by the checker) ends the run like a cancel:
        // one message, the text as it was.
        if (!ctrl->IsCheckComplete())
            mblnIsSpellCanceled = true;
        if (!mblnIsSpellCanceled)
            area.CaretToTextStart();
    }
}

void ZgnSpellCheck::CheckSpellText()
{
    try {
        RichTextField* area = m_hooks.FocusedArea ? m_hooks.FocusedArea() : nullptr;
        if (!area)
            return;
        checkArea(*area);
    } catch (...) {
        report(QStringLiteral("CheckSpellText"));
    }
}

void ZgnSpellCheck::CheckSpellZgn()
{
    try {
        QPointer<QWidget> before = m_form.focusWidget();
        for (RichTextField* area : m_areas) {
            if (!area->isVisibleTo(&m_form) || !area->isEnabled())
                continue;
            focusAndEnter(area);
            try {
                checkArea(*area);
            } catch (...) {
                report(QStringLiteral("CheckSpellText"));
            }
            if (mblnIsSpellCanceled)
                return;
        }
        if (before && before->isVisible() && before->isEnabled())
            focusAndEnter(before);
    } catch (...) {
        report(QStringLiteral("CheckSpellZgn"));
    }
}

void ZgnSpellCheck::CheckSpellWord()
{
    try {
        RichTextField* area = m_hooks.FocusedArea ? m_hooks.FocusedArea() : nullptr;
        if (!area)
            return;
        SpellChecker* ctrl = mobjSpellCtrl;
        if (!ctrl)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Rechtschreibprüfung ist nicht verfügbar."),
                             m_form.objectName());
        mblnIsSpellCanceled = false;
        mlngSpellDlgDepth = 0;
        focusAndEnter(area);
        Attachment attached(*this, *ctrl, *area);
        ctrl->HyphenateWordAtCaret();
    } catch (...) {
        report(QStringLiteral("CheckSpellWord"));
    }
}

void ZgnSpellCheck::OnWordCheck(qint32, qint32* answer)
{
    try {
        // The pupil's first name as the form shows it, same characters and case, is no misspelling.
        if (mobjSpellCtrl && m_firstName && mobjSpellCtrl->State() != 0 &&
            mobjSpellCtrl->Word() == m_firstName->text())
            *answer = kAnswerCorrect;
    } catch (...) {
        report(QStringLiteral("mobjSpellCtrl_OnWordCheck"));
    }
}

void ZgnSpellCheck::OnSuggestDlg(qint32, qint32* answer)
{
    try {
        const bool first = mlngSpellDlgDepth == 0;
        ++mlngSpellDlgDepth;
        if (first && mobjSpellCtrl)
            *answer = mobjSpellCtrl->SuggestResult() | 2;
        if (*answer == kAnswerCancel) {
            // The depth stays raised: no further dialog of this check.
            mblnIsSpellCanceled = true;
        } else {
            mblnIsSpellCanceled = false;
            --mlngSpellDlgDepth;
        }
    } catch (...) {
        report(QStringLiteral("mobjSpellCtrl_OnSuggestDlg"));
    }
}

void ZgnSpellCheck::OnConfirmDlg(qint32, qint32* answer)
{
    try {
        const bool first = mlngSpellDlgDepth == 0;
        ++mlngSpellDlgDepth;
        bool shown = false;
        QString replacement;
        if (first && mobjSpellCtrl) {
            replacement = mobjSpellCtrl->Replacement();
            *answer = mobjSpellCtrl->ConfirmDialog(mobjSpellCtrl->State(), mobjSpellCtrl->Word(),
                                                   mobjSpellCtrl->DialogText(), replacement, 67);
            shown = true;
        }
        if (*answer == kAnswerCancel) {
            mblnIsSpellCanceled = true;
        } else {
            mblnIsSpellCanceled = false;
            --mlngSpellDlgDepth;
            if (*answer == kAnswerReplace && shown && mobjSpellCtrl)
                mobjSpellCtrl->setReplacement(replacement);
        }
    } catch (...) {
        report(QStringLiteral("mobjSpellCtrl_OnConfirmDlg"));
    }
}
