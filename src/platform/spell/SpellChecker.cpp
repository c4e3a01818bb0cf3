/*
 * Walks through the attached field's text word by word, puts each doubtful word to the host and
 * writes accepted replacements back. check() takes words from wordAt(), tests them with hunspell
 * and hyphenationOffer(), fills m_state, m_word, m_suggestions, m_replacement and m_dialogText,
 * and calls ask(), which emits the events. The host can read those members while it answers and
 * may set the replacement. setSettingsFile() belongs before loading and checking, since it fixes
 * the paths and options both use. HyphenateWordAtCaret() takes the same route through ask() for a
 * single word. The dictionaries sit in process-wide caches, shared by all checkers.
 */
#include "platform/spell/SpellChecker.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/DictionaryCache.h"
#include "platform/spell/HyphenPatterns.h"
#include "platform/spell/SpellConfirmDialog.h"
#include "platform/spell/SpellSettingsDialog.h"
#include "platform/spell/SpellSettingsFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <memory>

namespace {

using spell::DictionaryCache;
using spell::Encode;
namespace HyphenPatterns = spell::HyphenPatterns;

constexpr QChar kSoftHyphen(0x00AD);
const QString kDefaultSpellPath = QStringLiteral("/usr/share/hunspell/de_DE");

// The way back from Encode(): an encoding other than UTF-8 is read as Latin-1, one byte per
// character.
QString Decode(const std::string& s, const QByteArray& encoding)
{
    const QByteArray enc = encoding.toUpper().replace('-', "").replace('_', "");
    return enc == "UTF8" ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// The spell dictionaries, each loaded once in a run; the hyphenation patterns are shared with the
// texts that must fit a box (HyphenPatterns).
struct SpellDictionary {
    std::unique_ptr<Hunspell> hunspell;
    QByteArray encoding;
};

// Takes the path without its ending, since hunspell needs the pair of .aff and .dic. Both are
// tested first because the Hunspell constructor does not report a missing file. The null result
// makes the cache forget the path, so the next request looks again.
std::shared_ptr<SpellDictionary> loadSpellDictionary(const QString& base)
{
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return nullptr;
    auto d = std::make_shared<SpellDictionary>();
    d->hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    d->encoding = QByteArray::fromStdString(d->hunspell->get_dict_encoding());
    return d;
}

DictionaryCache<SpellDictionary>& spellDictionaries()
{
    static DictionaryCache<SpellDictionary> dicts(&loadSpellDictionary);
    return dicts;
}

std::shared_ptr<SpellDictionary> spellDictionary(const QString& base)
{
    return spellDictionaries().Get(base);
}

// Soft hyphens count as word characters so that an already hyphenated word stays one span. A plain
// hyphen needs a letter on both sides: "Schul-Haus" is one word, while in "Vor- und" the word ends
// before the hyphen.
bool isWordChar(const QString& t, int i)
{
    const QChar c = t.at(i);
    if (c.isLetterOrNumber() || c == kSoftHyphen)
        return true;
    // A hyphen inside a word ("Schul-Haus") belongs to it.
    return c == u'-' && i > 0 && i + 1 < t.size() && t.at(i - 1).isLetter() && t.at(i + 1).isLetter();
}

} // namespace

SpellChecker::SpellChecker(QObject* parent) : QObject(parent) {}

SpellChecker::~SpellChecker() = default;

void SpellChecker::setSettingsFile(const QString& path)
{
    m_settingsFile = path;
    readSettings();
}

void SpellChecker::readSettings()
{
    // Starting from the defaults keeps values of a previously read file from surviving when the
    // new one lacks them.
    m_options = kDefaultOptions;
    m_spellPath.clear();
    m_hyphenPath.clear();
    // A settings file that is missing, or is no regular file, gives the defaults.
    if (!m_settingsFile.isEmpty()) {
        const SpellSettingsFile::Values stored = SpellSettingsFile::Read(m_settingsFile);
        if (stored.hasOptions)
            m_options = stored.options;
        m_spellPath = stored.spellPath;
        m_hyphenPath = stored.hyphenPath;
    }
    // Passes the address of the member itself, so a directly connected slot changes the options in
    // place before this call returns.
    Q_EMIT OptionsEvent(&m_options, 0, 0, 0, 0);
}

// m_field is a QPointer and turns null when the field is destroyed, so the methods that use it
// test it first.
void SpellChecker::AttachWindow(qint32 handle, qint32, qint32)
{
    m_field = handle == 0 ? nullptr : RichTextField::FromHwnd(handle);
}

// Uses the same paths as the checks do. Called before the settings are read, it would load the
// default files, and a differing path would still have to be loaded at the first check.
void SpellChecker::LoadInBackground()
{
    spellDictionaries().LoadInBackground(m_spellPath.isEmpty() ? kDefaultSpellPath : m_spellPath);
    HyphenPatterns::LoadInBackground(hyphenPath());
}

// Both dictionaries must be there whatever the options say. The patterns are looked for only once
// the spell dictionary is found, so the message names one missing file at a time.
bool SpellChecker::loadDictionaries()
{
    const QString spell = m_spellPath.isEmpty() ? kDefaultSpellPath : m_spellPath;
    const QString hyphen = hyphenPath();
    QString missing;
    if (!spellDictionary(spell))
        missing = QStringLiteral("Das Wörterbuch für die Rechtschreibprüfung wurde nicht gefunden:\n") +
                  spell + QStringLiteral(".dic");
    else if (!HyphenPatterns::Found(hyphen))
        missing = QStringLiteral("Die Trennmuster für die Silbentrennung wurden nicht gefunden:\n") + hyphen;
    if (missing.isEmpty())
        return true;
    forms::MsgBox(missing + QStringLiteral("\n\nDer Text wurde nicht geprüft und nicht geändert."),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Rechtschreibprüfung"));
    return false;
}

// Also false when there is no dictionary or the word cannot be encoded, so a Greek word under a
// Latin-1 dictionary is reported as unknown, not passed over.
bool SpellChecker::IsCorrect(const QString& word)
{
    const auto dict = spellDictionary(m_spellPath.isEmpty() ? kDefaultSpellPath : m_spellPath);
    std::string encoded;
    if (!dict || !Encode(word, dict->encoding, encoded))
        return false;
    return dict->hunspell->spell(encoded);
}

QString SpellChecker::Hyphenated(const QString& word)
{
    return HyphenPatterns::Hyphenated(hyphenPath(), word);
}

QString SpellChecker::hyphenPath() const
{
    return m_hyphenPath.isEmpty() ? HyphenPatterns::GermanPath() : m_hyphenPath;
}

// Finds the first word at or after the position, going on into later blocks; a start of -1 says
// there is none. With backToStart it first steps back to the beginning of a word the position lies
// in. Example: a block at 10 holds "Der Hund" and the position is 15, so i goes from 5 back to 4
// and the span is 14 to 18, "Hund"; without backToStart it would be "und".
SpellChecker::Span SpellChecker::wordAt(const QTextDocument& doc, int position, bool backToStart) const
{
    QTextBlock block = doc.findBlock(position);
    while (block.isValid()) {
        const QString t = block.text();
        int i = std::clamp(position - block.position(), 0, int(t.size()));
        if (backToStart)
            while (i > 0 && isWordChar(t, i - 1))
                --i;
        while (i < t.size() && !isWordChar(t, i))
            ++i;
        if (i < t.size()) {
            int j = i;
            while (j < t.size() && isWordChar(t, j))
                ++j;
            return {block.position() + i, block.position() + j, t.mid(i, j - i)};
        }
        // From here on the search begins at the start of a block, where stepping back has no
        // meaning.
        block = block.next();
        position = block.position();
        backToStart = false;
    }
    return {};
}

// The edit block makes the removal and the insertion one undo step. Setting the cursor on the
// field leaves the caret behind the new text, without a selection.
void SpellChecker::replace(RichTextField& field, const Span& span, const QString& text)
{
    QTextCursor cursor(field.document());
    cursor.beginEditBlock();
    cursor.setPosition(span.start);
    cursor.setPosition(span.end, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    cursor.endEditBlock();
    field.setTextCursor(cursor);
}

// Selects the word so that the user sees it, then asks in the order word, suggestions,
// confirmation; a later question is put only if the earlier answer did not settle the matter.
// resumeAt changes only on a replacement, otherwise the caller's position stands.
bool SpellChecker::ask(RichTextField& field, const Span& span, int& resumeAt)
{
    QTextCursor selection(field.document());
    selection.setPosition(span.start);
    selection.setPosition(span.end, QTextCursor::KeepAnchor);
    field.setTextCursor(selection);
    field.ensureCursorVisible();

    m_replaced = false;
    qint32 answer = 0;
    Q_EMIT OnWordCheck(0, &answer);
    if (answer == 2)
        return true;
    // This is the answer that counts when no slot writes one.
    answer = m_suggestResult;
    Q_EMIT OnSuggestDlg(0, &answer);
    if (answer == 66)
        return false;
    // Cleared so that an answer to the previous question cannot count as a confirmation; 0 leaves
    // the word as it is.
    answer = 0;
    Q_EMIT OnConfirmDlg(0, &answer);
    if (answer == 66)
        return false;
    if (answer == 1) {
        // m_replacement is read only now because the host may have set it during the events. The
        // check resumes behind the new text: a word at 10 replaced by "Zeugnis" (7 characters)
        // gives 17, whatever the old word's length was.
        replace(field, span, m_replacement);
        resumeAt = span.start + int(m_replacement.size());
        m_replaced = true;
    }
    return true;
}

QString SpellChecker::hyphenationOffer(RichTextField& field, const Span& span)
{
    // Only the first word of a row other than a paragraph's first, and only when a part of it with a
    // hyphen fits on the row before.
    const QTextBlock block = field.document()->findBlock(span.start);
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its block, the span from the start of the document.
    const int rel = span.start - block.position();
    const QTextLine line = layout->lineForTextPosition(rel);
    if (!line.isValid() || line.lineNumber() == 0 || line.textStart() != rel)
        return QString();
    QString word = span.text;
    const QString hyphenated = Hyphenated(word);
    if (hyphenated == word)
        return QString();
    const QTextLine before = layout->lineAt(line.lineNumber() - 1);
    const QString rowBefore = block.text().mid(before.textStart(), before.textLength());
    for (int k = int(hyphenated.size()) - 1; k > 0; --k) {
        if (hyphenated.at(k) != kSoftHyphen)
            continue;
        const QString part = hyphenated.left(k).remove(kSoftHyphen) + u'-';
        if (print::TextLayout(rowBefore + part, field.TextFont(), 0).MeasuredWidth() <= field.RowWidth())
            return hyphenated;
    }
    return QString();
}

// Runs from the start of the selection, or the caret, to the end of the text. A cancel returns
// with m_state still set and m_complete false, which is how RunCommand() and the host can tell it
// from a finished check.
void SpellChecker::check()
{
    m_complete = false;
    if (!m_field || !loadDictionaries())
        return;
    RichTextField& field = *m_field;
    QTextDocument& doc = *field.document();
    int pos = field.textCursor().selectionStart();
    bool first = true;
    for (;;) {
        // Only the first search steps back to a word's start; later ones begin behind the previous
        // word.
        const Span span = wordAt(doc, pos, first);
        first = false;
        if (span.start < 0)
            break;
        // Moved on before the filters, so that each continue below goes to the next word. ask()
        // overrides it after a replacement.
        pos = span.end;
        QString word = span.text;
        // The spelling is judged without soft hyphens, but the span keeps them because its
        // positions refer to the text as it stands.
        word.remove(kSoftHyphen);
        if (word.size() < 2)
            continue;
        if ((m_options & SkipWordsWithDigits) &&
            std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        // True for "DIN" but not for "Din"; a word of digits alone equals its upper case too and
        // is skipped here.
        if ((m_options & SkipCapitals) && word == word.toUpper())
            continue;
        if ((m_options & CheckSpelling) && !IsCorrect(word)) {
            m_state = Unknown;
            m_word = word;
            m_suggestions.clear();
            const auto dict = spellDictionary(m_spellPath.isEmpty() ? kDefaultSpellPath : m_spellPath);
            std::string encoded;
            if (dict && Encode(word, dict->encoding, encoded))
                for (const std::string& s : dict->hunspell->suggest(encoded))
                    m_suggestions << Decode(s, dict->encoding);
            // Without any suggestion the word itself is the replacement, ready to be edited.
            m_replacement = m_suggestions.value(0, word);
            m_dialogText = QStringLiteral("Das Wort \u201E") + word +
                           QStringLiteral("\u201C steht nicht im Wörterbuch.");
            if (!ask(field, span, pos))
                return;
            // A word that was asked about for its spelling is not offered hyphenation in the same
            // run.
            continue;
        }
        // Words that already carry a break of either kind are left alone.
        if ((m_options & OfferHyphenation) && !span.text.contains(kSoftHyphen) && !span.text.contains(u'-')) {
            const QString offer = hyphenationOffer(field, span);
            if (offer.isEmpty())
                continue;
            m_state = Hyphenation;
            m_word = word;
            m_replacement = offer;
            m_suggestions = {offer};
            m_dialogText = QStringLiteral("Das Wort \u201E") + word +
                           QStringLiteral("\u201C kann getrennt werden: ") +
                           QString(offer).replace(kSoftHyphen, u'-');
            if (!ask(field, span, pos))
                return;
        }
    }
    m_state = Nothing;
    m_complete = true;
}

// Other command numbers do nothing. After a cancelled check m_word stays readable; otherwise it is
// cleared.
void SpellChecker::RunCommand(qint32 command)
{
    if (command == 10) {
        check();
        if (m_state != Nothing)
            return; // cancelled: the word in question stays selected
        m_word.clear();
    } else if (command == 15) {
        settingsDialog();
    }
}

// Works as a switch: a word with soft hyphens loses them without a question, one without them gets
// an offer through ask().
void SpellChecker::HyphenateWordAtCaret()
{
    if (!m_field || !loadDictionaries())
        return;
    RichTextField& field = *m_field;
    const int caret = field.textCursor().position();
    const Span span = wordAt(*field.document(), caret, true);
    // A start behind the caret means that wordAt() went on to a later word, so there is none at
    // the caret.
    if (span.start < 0 || span.start > caret || span.text.contains(u'-'))
        return;
    // The caret keeps its place among the word's letters.
    const int lettersBefore = int(span.text.left(caret - span.start).remove(kSoftHyphen).size());
    QString word = span.text;
    word.remove(kSoftHyphen);
    QString result;
    if (span.text.contains(kSoftHyphen)) {
        replace(field, span, word);
        result = word;
    } else {
        const QString hyphenated = Hyphenated(word);
        if (hyphenated == word)
            return;
        m_state = Hyphenation;
        m_word = word;
        m_replacement = hyphenated;
        m_suggestions = {hyphenated};
        m_dialogText = QStringLiteral("Trennvorschlag für \u201E") + word + QStringLiteral("\u201C: ") +
                       QString(hyphenated).replace(kSoftHyphen, u'-');
        // There is no further word to go on to, so neither the resume position nor a cancel
        // matters; m_replaced alone tells whether the text changed.
        int ignored = 0;
        ask(field, span, ignored);
        m_state = Nothing;
        if (!m_replaced) {
            // Undoes the selection ask() made and puts the caret back where it was.
            QTextCursor back(field.document());
            back.setPosition(caret);
            field.setTextCursor(back);
            return;
        }
        result = m_replacement;
    }
    int offset = 0;
    for (int letters = 0; offset < result.size() && letters < lettersBefore; ++offset)
        if (result.at(offset) != kSoftHyphen)
            ++letters;
    QTextCursor back(field.document());
    back.setPosition(span.start + offset);
    field.setTextCursor(back);
}

// Soft hyphens are normally invisible, so the dialog gets plain hyphens and the answer is turned
// back. The replacement is changed only when the result is 1.
qint32 SpellChecker::ConfirmDialog(qint32 state, const QString& word, const QString& dialogText,
                                   QString& replacement, qint32)
{
    QWidget* parent = m_field ? m_field->window() : QApplication::activeWindow();
    QString shown = replacement;
    shown.replace(kSoftHyphen, u'-');
    QStringList suggestions = m_suggestions;
    for (QString& s : suggestions)
        s.replace(kSoftHyphen, u'-');
    SpellConfirmDialog dialog(state, word, dialogText, shown, suggestions, nullptr);
    forms::PlaceOver(dialog, parent);
    const int result = forms::Exec(dialog);
    if (result == 1) {
        QString edited = dialog.Replacement();
        // A hyphen where the offer had a soft hyphen stays a soft hyphen.
        if (state == Hyphenation && QString(edited).remove(u'-') == QString(replacement).remove(kSoftHyphen))
            edited.replace(u'-', kSoftHyphen);
        replacement = edited;
        return 1;
    }
    // Closing the dialog by Escape gives 0, which counts as a cancel here.
    return result == 2 ? 2 : 66;
}

// The result of Exec is not needed, because the dialog calls the store function itself while its
// fields can still be read.
void SpellChecker::settingsDialog()
{
    SpellSettingsDialog dialog(m_options, m_spellPath, m_hyphenPath, nullptr);
    dialog.SetStore([this](const SpellSettingsDialog& chosen) { return storeSettings(chosen); });
    forms::PlaceOver(dialog, m_field ? m_field->window() : QApplication::activeWindow());
    forms::Exec(dialog);
}

bool SpellChecker::storeSettings(const SpellSettingsDialog& dialog)
{
    if (!m_settingsFile.isEmpty()) {
        SpellSettingsFile::Values values;
        values.hasOptions = true;
        values.options = dialog.Options();
        values.spellPath = dialog.SpellPath();
        values.hyphenPath = dialog.HyphenPath();
        const QString notSaved = SpellSettingsFile::Write(m_settingsFile, values);
        if (notSaved.isEmpty()) {
            // Reading back makes the members match the file and raises OptionsEvent there.
            readSettings();
            return true;
        }
        // What she chose holds for this run all the same.
        forms::MsgBox(QStringLiteral("Die Einstellungen der Rechtschreibprüfung wurden nicht gespeichert und "
                                     "gelten nur bis zum Ende des Programms. ") +
                          notSaved,
                      forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      QStringLiteral("Rechtschreibprüfung"));
    }
    // Also reached without a settings file, then without a message. The event is emitted here
    // because readSettings() does not run on this path.
    m_options = dialog.Options();
    m_spellPath = dialog.SpellPath();
    m_hyphenPath = dialog.HyphenPath();
    Q_EMIT OptionsEvent(&m_options, 0, 0, 0, 0);
    return false;
}
