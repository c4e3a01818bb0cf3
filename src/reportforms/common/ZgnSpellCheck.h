#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;
class RichTextField;
class SpellChecker;

// The spell checks of a report form over its rich-text areas: the focused area, all areas in the
// form's order, or the word at the caret. The main window's one spell checker is attached to an
// area only while its check runs, and its three events are answered only then, so a closing form
// never answers for the next one. A word written exactly as the first-name field is correct.
//
// The form gives the areas in its order, its first-name field and two hooks: the area its focus
// position names, and the form's own entering code for a control (what its focus handler runs), so
// an area becomes the current one at once, whether or not the window is active.
class ZgnSpellCheck : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // The area that ActTextBer names; none when the focus is elsewhere.
        std::function<RichTextField*()> FocusedArea;
        // Runs the form's entering code for the control (it has just been given the focus).
        std::function<void(QWidget*)> Enter;
    };

    ZgnSpellCheck(QWidget& form, QList<RichTextField*> areas, QLineEdit* firstName, Hooks hooks);

    void setSpellCtrl(SpellChecker* ctrl);

    // The focused area from its text's start.
    void CheckSpellText();
    // Every area in the form's order; a cancel stops at once and leaves the focus in that area, a
    // check to the end gives the focus back to the control that had it.
    void CheckSpellZgn();
    // Hyphenates the word at the focused area's caret or removes its hyphenation.
    void CheckSpellWord();

    // The user cancelled the last check (or it could not run).
    bool IsSpellCanceled() const { return mblnIsSpellCanceled; }

private:
    class Attachment;

    // One area's check (without its own failure handling).
    void checkArea(RichTextField& area);
    void focusAndEnter(QWidget* w);
    void report(const QString& proc) const;

    void OnWordCheck(qint32 value, qint32* answer);
    void OnSuggestDlg(qint32 value, qint32* answer);
    void OnConfirmDlg(qint32 value, qint32* answer);

    QWidget& m_form;
    QList<RichTextField*> m_areas;
    QPointer<QLineEdit> m_firstName;
    Hooks m_hooks;
    QPointer<SpellChecker> mobjSpellCtrl;
    bool mblnIsSpellCanceled = false;
    qint32 mlngSpellDlgDepth = 0;
};
