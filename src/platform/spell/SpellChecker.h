#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTextDocument;
class RichTextField;
class SpellSettingsDialog;

// The spell-check and hyphenation control of the main window, over hunspell and libhyphen with the
// German dictionaries. It works on the rich-text field it is attached to and asks its host through
// three events (answers by reference) before it changes anything:
//   OnWordCheck   2 = the word counts as correct;
//   OnSuggestDlg  66 = cancel the check;
//   OnConfirmDlg  1 = replace the word by Replacement (through the field, so it can be undone),
//                 66 = cancel the check, anything else = leave the word.
// The dictionaries are loaded once per run (LoadInBackground starts that early); "Azspell.ini"
// (SettingsFile) holds the options and the dictionary paths, where an empty path stands for the
// installed German dictionary. It is read and written as SpellSettingsFile.h says; a file that cannot
// be written keeps the settings chosen for the run and says why.
class SpellChecker : public QObject {
    Q_OBJECT

public:
    // Option bits of the settings file. The main window clears the bits 0x2, 0x100000, 0x800000 and
    // 0x1000000 in OptionsEvent; no option of this checker uses them.
    enum Option : qint32 {
        CheckSpelling = 0x1,
        OfferHyphenation = 0x4, // offer hyphenating a row's first word when a part fits on the row before
        SkipWordsWithDigits = 0x8,
        SkipCapitals = 0x10, // words in capital letters only
    };
    static constexpr qint32 kDefaultOptions = CheckSpelling | OfferHyphenation | SkipWordsWithDigits;
    // The states of the word in question.
    enum WordState : qint32 { Nothing = 0, Unknown = 1, Hyphenation = 2 };

    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override;

    QString SettingsFile() const { return m_settingsFile; }
    void setSettingsFile(const QString& path);

    // Starts loading the dictionaries of the settings in the background (German hyphenation
    // patterns take seconds), so that the first check finds them ready. A check that comes before
    // the loading has ended waits for it under the hourglass.
    void LoadInBackground();
    // Attaches the checker to the field with that handle; handle 0 detaches it.
    void AttachWindow(qint32 handle, qint32 reserved1, qint32 reserved2);
    // 10: checks spelling (and offers hyphenation) from the caret to the text's end; 15: settings.
    void RunCommand(qint32 command);
    // Removes the soft hyphens of the word at the caret, or offers its hyphenation.
    void HyphenateWordAtCaret();
    // The last check (command 10) reached the text's end: not cancelled, and the dictionaries were
    // there.
    bool IsCheckComplete() const { return m_complete; }

    qint32 State() const { return m_state; }
    QString Word() const { return m_word; }
    QString DialogText() const { return m_dialogText; }
    QString Replacement() const { return m_replacement; }
    void setReplacement(const QString& text) { m_replacement = text; }
    qint32 SuggestResult() const { return m_suggestResult; }
    // The suggestions for the word in question.
    QStringList Suggestions() const { return m_suggestions; }
    // The decision dialog: 1 replace by the (edited) replacement, 2 leave the word, 66 cancel.
    qint32 ConfirmDialog(qint32 state, const QString& word, const QString& dialogText, QString& replacement,
                         qint32 mode);
    // Kept for the host; they change nothing in this checker.
    void setFlagA(bool on) { m_flagA = on; }
    void setFlagB(bool on) { m_flagB = on; }

    qint32 Options() const { return m_options; }

    // The German word with soft hyphens at its hyphenation points ("Zeug\u00ADnis\u00ADse"); the
    // word itself when it has none or the dictionary cannot spell it.
    QString Hyphenated(const QString& word);
    // Whether the dictionary knows the word.
    bool IsCorrect(const QString& word);

Q_SIGNALS:
    void OnWordCheck(qint32 value, qint32* answer);
    void OnSuggestDlg(qint32 value, qint32* answer);
    void OnConfirmDlg(qint32 value, qint32* answer);
    // Raised when the options are read; the host may change the option set.
    void OptionsEvent(qint32* options, qint32 a, qint32 b, qint32 c, qint32 d);

private:
    struct Span {
        int start = -1;
        int end = -1;
        QString text;
    };

    void readSettings();
    // The patterns of the settings, the installed German ones when they name none.
    QString hyphenPath() const;
    bool loadDictionaries();
    void check();
    void settingsDialog();
    // Writes the options and paths chosen into the settings file, and uses them; false where the file
    // did not take them (said), so that they hold only for the run.
    bool storeSettings(const SpellSettingsDialog& dialog);
    Span wordAt(const QTextDocument& doc, int position, bool backToStart) const;
    // Asks the host about the selected word; false when the user cancelled the check.
    bool ask(RichTextField& field, const Span& span, int& resumeAt);
    QString hyphenationOffer(RichTextField& field, const Span& span);
    void replace(RichTextField& field, const Span& span, const QString& text);

    QString m_settingsFile;
    qint32 m_options = kDefaultOptions;
    QString m_spellPath;
    QString m_hyphenPath;
    QPointer<RichTextField> m_field;
    qint32 m_state = Nothing;
    QString m_word;
    QString m_dialogText;
    QString m_replacement;
    QStringList m_suggestions;
    qint32 m_suggestResult = 0;
    bool m_replaced = false; // the last word asked about was replaced
    bool m_complete = false;
    bool m_flagA = false;
    bool m_flagB = false;
};
