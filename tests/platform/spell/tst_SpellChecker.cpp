/*
 * Runs the spell checker against a real text field and a real settings file, while scripted
 * answers take the place of the user. In the checking tests a field is filled, a host object
 * answers the checker's events, and the test then compares the questions asked with the text left
 * in the field. In the settings tests a checker is pointed at an INI file in a temporary folder,
 * command 15 opens the settings dialog, and a callback changes a box and closes it. What was
 * stored is read back from the file or through a second checker, because the first one also holds
 * the options in memory. The first test has to stay first, as it needs dictionaries that nothing
 * has loaded yet.
 */
#include "platform/base/Accounts.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/StoredText.h"
#include "platform/spell/SpellChecker.h"
#include "platform/spell/SpellConfirmDialog.h"
#include "reportforms/common/mod_MainRichText.h"
#include "support/ErrorCatcher.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// The soft hyphen, U+00AD, is built from its code point because the character itself is hardly
// visible in source text. Expected strings join it in by hand: "Zeug" + kShy + "nis" + kShy +
// "se".
const QString kShy(QChar(0x00AD));

// A host that answers the checker's three events from a script and records what it was asked.
struct Host {
    // Held by reference, and the connections below capture this object's address. A Host must
    // therefore stay where it was made and be alive whenever its checker runs.
    SpellChecker& checker;
    // 0 leaves the checker's preset answer alone, while 2 declares the word correct, so that it is
    // neither replaced nor decided on.
    qint32 wordCheck = 0;
    // 0 lets the check go on to the decision; 66 cancels the whole check at the suggestion.
    qint32 suggest = 0;
    // 1 takes the replacement, 2 leaves the word as it is, 66 cancels the check. Unlike the other
    // two answers it is handed over even when it is 0.
    qint32 confirm = 0;
    // Left null, the checker's own proposal stands; the hyphenation tests rely on this.
    QString replacement;
    // One entry per question, as "state:word": "1:fleisig" is a word missing from the dictionary,
    // "2:Zeugnisse" an offer to hyphenate.
    QStringList asked;

    explicit Host(SpellChecker& c) : checker(c)
    {
        QObject::connect(&checker, &SpellChecker::OnWordCheck, [this](qint32, qint32* answer) {
            asked << QString::number(checker.State()) + u':' + checker.Word();
            if (wordCheck)
                *answer = wordCheck;
        });
        QObject::connect(&checker, &SpellChecker::OnSuggestDlg, [this](qint32, qint32* answer) {
            if (suggest)
                *answer = suggest;
        });
        QObject::connect(&checker, &SpellChecker::OnConfirmDlg, [this](qint32, qint32* answer) {
            *answer = confirm;
            // The replacement counts only with answer 1, and it has to be set inside the event,
            // before the checker goes on to change the text.
            if (confirm == 1 && !replacement.isNull())
                checker.setReplacement(replacement);
        });
    }
};

// A file that cannot be opened gives the same empty result as an empty file, so a comparison tells
// something only against known, non-empty content.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What lies under a name, without following a link: "Link <target>", "FIFO", or the file's content.
QString entryAt(const QString& path)
{
    const QFileInfo info(path);
    // The link is asked about first, since reading the content would follow it. This also works
    // for a link whose target does not exist.
    if (info.isSymLink())
        return QStringLiteral("Link ") + info.symLinkTarget();
    struct stat st {};
    // lstat looks at the entry itself. A FIFO has to be recognised before the read below, because
    // opening one for reading blocks until somebody writes to it.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        return QStringLiteral("FIFO");
    return QString::fromUtf8(fileBytes(path));
}

// Runs one whole check from the start of the text; it returns when all questions are answered or
// the check was cancelled. The window is detached at the end because some tests declare the field
// after the checker, so that the field is destroyed first.
void check(SpellChecker& checker, RichTextField& field)
{
    field.CaretToTextStart();
    checker.AttachWindow(field.hwnd(), 0, -1);
    checker.RunCommand(10);
    checker.AttachWindow(0, 0, -1);
}

} // namespace

class TestSpellChecker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First in this program, before any check loaded the dictionaries: a check that comes while the
    // background loading runs waits for it and checks with the loaded dictionaries.
    void checkRightAfterBackgroundLoadingStarted()
    {
        // Qt Test runs the slots in the order they are declared. Moved further down, this test
        // would find the dictionaries already loaded and no longer show that a check waits for the
        // background loading.
        SpellChecker checker;
        checker.LoadInBackground();
        checker.LoadInBackground(); // asked twice, loaded once
        RichTextField field;
        field.setText(QStringLiteral("Er arbeitet fleisig und hilft gern."));
        Host host(checker);
        host.confirm = 2;
        ErrorCatcher errors;
        check(checker, field);
        QCOMPARE(host.asked, QStringList{QStringLiteral("1:fleisig")});
        // Leaving a word as it is (answer 2) still counts as a completed check.
        QVERIFY(checker.IsCheckComplete());
        // Hyphenating a single word needs no attached window: the check above has already detached
        // the field.
        QCOMPARE(checker.Hyphenated(QStringLiteral("Zeugnisse")),
                 QStringLiteral("Zeug") + kShy + QStringLiteral("nis") + kShy + QStringLiteral("se"));
        QVERIFY(errors.Boxes().isEmpty());
    }

    // Each row holds the text, the host's three answers, the questions expected and the text
    // expected afterwards. Rows with two wrong words show whether the check goes on: after "left"
    // the second word is asked about too, after either cancel it is not.
    void checkAsksAboutUnknownWordsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wordCheck");
        QTest::addColumn<int>("suggest");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("result");
        const QString one = QStringLiteral("Er arbeitet fleisig.");
        const QString two = QStringLiteral("Er arbeitet fleisig und sorgfälltig.");
        QTest::newRow("correct by the host") << one << 2 << 0 << 1 << QStringList{"1:fleisig"} << one;
        QTest::newRow("replaced") << one << 0 << 0 << 1 << QStringList{"1:fleisig"} << "Er arbeitet fleißig.";
        QTest::newRow("left") << two << 0 << 0 << 2 << QStringList{"1:fleisig", "1:sorgfälltig"} << two;
        // The decision would answer 1 and replace the word. That the text stays the same shows
        // that a cancel in the suggestion ends the check before the decision is asked for.
        QTest::newRow("cancel in the suggestion") << two << 0 << 66 << 1 << QStringList{"1:fleisig"} << two;
        QTest::newRow("cancel in the decision") << two << 0 << 0 << 66 << QStringList{"1:fleisig"} << two;
        // The name is asked about, the number 20345 is not.
        QTest::newRow("first name and digits")
            << QStringLiteral("Łukasz rechnet bis 20345.") << 0 << 0 << 2 << QStringList{"1:Łukasz"}
            << QStringLiteral("Łukasz rechnet bis 20345.");
    }
    void checkAsksAboutUnknownWordsOnly()
    {
        QFETCH(QString, text);
        QFETCH(int, wordCheck);
        QFETCH(int, suggest);
        QFETCH(int, confirm);
        QFETCH(QStringList, asked);
        QFETCH(QString, result);
        RichTextField field;
        field.setText(text);
        SpellChecker checker;
        Host host(checker);
        host.wordCheck = wordCheck;
        host.suggest = suggest;
        host.confirm = confirm;
        // Set for every row, though only a row that gets as far as the decision with answer 1 uses
        // it.
        host.replacement = QStringLiteral("fleißig");
        check(checker, field);
        QCOMPARE(host.asked, asked);
        QCOMPARE(field.Text(), result);
        if (result != text) {
            // The correction goes through the field: one step of undo takes it back.
            QVERIFY(field.CanUndo());
            field.HEUndo(0);
            QCOMPARE(field.Text(), text);
        }
    }

    // No Host here: the handler only looks and leaves the answer as the checker preset it. While
    // the question is open, the word is already selected in the field and the first suggestion is
    // the proposed replacement.
    void suggestionsComeFromTheDictionary()
    {
        RichTextField field;
        field.setText(QStringLiteral("Er arbeitet fleisig."));
        SpellChecker checker;
        QStringList suggestions;
        QString proposed;
        connect(&checker, &SpellChecker::OnWordCheck, this, [&](qint32, qint32*) {
            suggestions = checker.Suggestions();
            proposed = checker.Replacement();
            QString selected;
            field.GetSelectedText(selected);
            QCOMPARE(selected, QStringLiteral("fleisig"));
        });
        check(checker, field);
        QVERIFY(suggestions.contains(QStringLiteral("fleißig")));
        QCOMPARE(proposed, suggestions.first());
        // State goes back to 0 once the check is over.
        QCOMPARE(checker.State(), 0);
    }

    // The same call works both ways: a word without soft hyphens gets them after a question, a
    // word that has them loses them without one. The window stays attached, which works here
    // because the field is declared before the checker and so outlives it.
    void wordHyphenatedAndBackAgain()
    {
        RichTextField field;
        field.setText(QStringLiteral("Die Zeugnisse kommen."));
        // Offset 8 lies inside the word, after "Die " (4 characters) and "Zeug" (4 more). The
        // first soft hyphen goes in at this very place, and the caret must stay in front of it.
        field.SetCaretOffset(3, 8);
        SpellChecker checker;
        Host host(checker);
        host.confirm = 1;
        checker.AttachWindow(field.hwnd(), 0, -1);
        checker.HyphenateWordAtCaret();
        QCOMPARE(host.asked, QStringList{"2:Zeugnisse"});
        QCOMPARE(field.Text(), QStringLiteral("Die Zeug") + kShy + QStringLiteral("nis") + kShy +
                                   QStringLiteral("se kommen."));
        QCOMPARE(field.GetCaretOffset(), 8); // still right after "Zeug"
        checker.HyphenateWordAtCaret();
        QCOMPARE(field.Text(), QStringLiteral("Die Zeugnisse kommen."));
        QCOMPARE(host.asked.size(), 1); // removing asks nothing
        // Undo takes back the removal alone, so the soft hyphens return.
        field.HEUndo(0);
        QVERIFY(field.Text().contains(kShy));
        QCOMPARE(checker.Hyphenated(QStringLiteral("Łukasz")), QStringLiteral("Łukasz"));
    }

    // The narrow row pushes the long word to the second row, where part of it would still fit on
    // the first. The dictionary knows the word, so the single question has state 2 and none with
    // state 1 comes before it.
    void checkOffersHyphenationOfARowsFirstWord()
    {
        RichTextField field;
        field.setLeftMargin(1.0f);
        field.setRightMargin(16.0f); // a row of 40 mm
        field.setText(QStringLiteral("Sie hat eine Auffassungsgabe."));
        SpellChecker checker;
        Host host(checker);
        host.confirm = 1;
        check(checker, field);
        QCOMPARE(host.asked, QStringList{"2:Auffassungsgabe"});
        QString stored;
        field.GetRTFWithRowBreaks(stored);
        const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(stored);
        // The first row has to end with a visible hyphen, in other words the soft hyphen was
        // really used for the break.
        QVERIFY2(rows.startsWith(QStringLiteral("Sie hat eine Auf")) &&
                     rows.section(u'\n', 0, 0).endsWith(u'-'),
                 qPrintable(rows));
        // Without row breaks the word is whole again: the soft hyphens do not show in the running
        // text.
        QCOMPARE(mod_Main::ConvertRTFUngebrochen(stored), QStringLiteral("Sie hat eine Auffassungsgabe.\n"));
    }

    // The settings file names a dictionary that does not exist. The check must say so in one
    // message, ask nothing and leave the field without an undo step, even though earlier tests
    // have already loaded the usual dictionary.
    void missingDictionaryIsTold()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Azspell.ini"));
        {
            // The braces matter: QSettings writes the file at the latest when it is destroyed, and
            // the checker must find it complete.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("Woerterbuch/Rechtschreibung"), dir.filePath(QStringLiteral("fehlt")));
        }
        SpellChecker checker;
        checker.setSettingsFile(ini);
        Host host(checker);
        RichTextField field;
        field.setText(QStringLiteral("Er arbeitet fleisig."));
        ErrorCatcher errors;
        check(checker, field);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes().first().text.startsWith(
            QStringLiteral("Das Wörterbuch für die Rechtschreibprüfung")));
        QVERIFY(host.asked.isEmpty());
        QCOMPARE(field.Text(), QStringLiteral("Er arbeitet fleisig."));
        QVERIFY(!field.CanUndo());
    }

    void optionsLeaveTheHostsBitsAlone()
    {
        // Bits that must not be part of the defaults.
        const qint32 cleared = 0x2 | 0x100000 | 0x800000 | 0x1000000;
        QCOMPARE(SpellChecker::kDefaultOptions & cleared, 0);
        SpellChecker checker;
        // The handler changes the options through the pointer, and Options() must return the
        // changed value. The settings file named below does not exist, so the defaults are what it
        // starts from.
        connect(&checker, &SpellChecker::OptionsEvent, this,
                [](qint32* options, qint32, qint32, qint32, qint32) {
                    *options &= ~SpellChecker::OfferHyphenation;
                });
        QTemporaryDir dir;
        checker.setSettingsFile(dir.filePath(QStringLiteral("Azspell.ini")));
        QCOMPARE(checker.Options(), SpellChecker::kDefaultOptions & ~SpellChecker::OfferHyphenation);
    }

    void settingsDialogWritesTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Azspell.ini"));
        SpellChecker checker;
        checker.setSettingsFile(ini);
        forms::ScopedAnswerer answerer([](QDialog& dialog) {
            dialog.grab().save(QStringLiteral("/tmp/spellsettings.png"));
            QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("chk_Silbentrennung"))->isChecked());
            dialog.findChild<QCheckBox*>(QStringLiteral("chk_Silbentrennung"))->setChecked(false);
            dialog.accept();
        });
        checker.RunCommand(15);
        QCOMPARE(checker.Options(), SpellChecker::kDefaultOptions & ~SpellChecker::OfferHyphenation);
        // A second checker knows nothing of the first one's memory, so equal options can only come
        // from the file.
        SpellChecker again;
        again.setSettingsFile(ini);
        QCOMPARE(again.Options(), checker.Options());
    }

    // The end of the program (a logout, a signal to end) comes while she changes the settings: they
    // are stored as OK stores them, and where the file does not take them, what she changed comes back
    // for the file of what she typed, with the box's label. Nobody is asked.
    void settingsAtTheEnd_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("gespeichert") << true;
        QTest::newRow("Datei schreibgeschützt") << false;
    }
    void settingsAtTheEnd()
    {
        QFETCH(bool, writable);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Azspell.ini"));
        if (!writable) {
            QFile f(ini);
            // Stored options of 17 include CheckSpelling, so the box starts out checked and
            // clearing it is a real change.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("[Optionen]\nOptionen=17\n") > 0);
            f.close();
            QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        SpellChecker checker;
        checker.setSettingsFile(ini);
        const qint32 before = checker.Options();
        QVERIFY(before & SpellChecker::CheckSpelling);
        SessionEnds end;
        ErrorCatcher errors(nullptr, [&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chk_Rechtschreibung"))->setChecked(false);
            // The dialog is neither accepted nor rejected here; the end of the session closes it
            // while the change is still open.
            QVERIFY(end.CloseInnermost());
        });
        checker.RunCommand(15);
        QCOMPARE(errors.Count(), 0);
        SpellChecker again;
        again.setSettingsFile(ini);
        QCOMPARE(again.Options(), writable ? before & ~SpellChecker::CheckSpelling : before);
        // The kept text is the box's label with its new state, "nein" for the cleared box. After a
        // successful save nothing is kept, since the file already has the change.
        QCOMPARE(end.Kept(),
                 writable ? QStringList() : QStringList{QStringLiteral("Rechtschreibung prüfen: nein")});
        QCOMPARE(end.Titles(), writable
                                   ? QStringList()
                                   : QStringList{QStringLiteral("Einstellungen der Rechtschreibprüfung")});
    }

    // The settings file of the data folder, which other accounts may write: a link put in its place
    // (to a file of the teacher's, or leading nowhere) or a FIFO is neither read nor written through,
    // nor is a file that nobody may write replaced. The settings chosen hold for the run, and saving
    // them says in one sentence why they were not saved.
    void settingsFileThatCannotBeWrittenStaysAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint32>("readOptions");
        QTest::addColumn<QString>("why");
        // What lies there is named as it is, with its owner.
        const QString notAFile =
            QStringLiteral("Im Ordner '%1' liegt unter dem Namen „Azspell.ini“ keine Datei, "
                           "sondern %2, die dem Benutzerkonto „%3“ gehört.");
        const auto as = [&](const char* what) {
            // The folder is not known until the test runs, so "%1" is put in for itself and filled
            // later. This works only with all three texts in one arg() call, which does not scan
            // inserted text again; in a chain of calls the next one would replace that "%1". The
            // owner is the account running the test, as it makes the entry itself.
            return notAFile.arg(QStringLiteral("%1"), QString::fromUtf8(what), Accounts::NameOf(::geteuid()));
        };
        QTest::newRow("link to a file outside")
            << "link" << SpellChecker::kDefaultOptions << as("eine Verknüpfung");
        QTest::newRow("link leading nowhere")
            << "dangling" << SpellChecker::kDefaultOptions << as("eine Verknüpfung");
        QTest::newRow("FIFO") << "fifo" << SpellChecker::kDefaultOptions << as("eine Pipe (FIFO)");
        // The one row where the stored options are read: 17 comes back as CheckSpelling and
        // SkipCapitals.
        QTest::newRow("write-protected file")
            << "readonly" << qint32(SpellChecker::CheckSpelling | SpellChecker::SkipCapitals)
            << QStringLiteral("Die Datei „Azspell.ini“ ist schreibgeschützt und wird nicht ersetzt.");
    }
    void settingsFileThatCannotBeWrittenStaysAsItIs()
    {
        QFETCH(QString, kind);
        QFETCH(qint32, readOptions);
        QFETCH(QString, why);
        QTemporaryDir data;
        QTemporaryDir home;
        const QString ini = data.filePath(QStringLiteral("Azspell.ini"));
        const QString important = home.filePath(QStringLiteral("wichtig.txt"));
        // Valid settings on purpose: if the checker followed the link, Options() would give 17
        // instead of the defaults, and the test would notice.
        const QByteArray stored("[Optionen]\nOptionen=17\n");
        QFile f(important);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(stored) == stored.size());
        f.close();
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(important, ini));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(home.filePath(QStringLiteral("neu.txt")), ini));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        else {
            QVERIFY(QFile::copy(important, ini));
            QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        const QString entryBefore = entryAt(ini);
        // Writing through the dangling link would create "neu.txt" in this folder, which the
        // comparison with this list would show.
        const QStringList homeBefore = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        SpellChecker checker;
        checker.setSettingsFile(ini);
        QCOMPARE(checker.Options(), readOptions);
        // The callback answers the settings dialog, while the message that follows it is recorded
        // in Boxes().
        ErrorCatcher errors(nullptr, [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chk_Ziffern"))->setChecked(false);
            dialog.accept();
        });
        checker.RunCommand(15);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Einstellungen der Rechtschreibprüfung wurden nicht gespeichert und gelten "
                           "nur bis zum Ende des Programms. ") +
                why.arg(QDir::toNativeSeparators(data.path())));
        // The choice holds in the running checker although the file did not take it.
        QCOMPARE(checker.Options(), readOptions & ~SpellChecker::SkipWordsWithDigits);
        // Nothing outside changed or was made, and the entry is what it was, with nothing beside it.
        QCOMPARE(fileBytes(important), stored);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), homeBefore);
        QCOMPARE(entryAt(ini), entryBefore);
        // QDir::System is needed for FIFOs and dangling links to be listed at all, and
        // QDir::Hidden would show a temporary file left behind by the attempt to save.
        QCOMPARE(QDir(data.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Azspell.ini")});
    }

    // While the stick with the data folder is out, saving the settings says in one sentence that the
    // folder cannot be reached, and nothing is made in its place.
    void settingsWhileTheDataFolderIsOutOfReach()
    {
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("Stick/Kalmora"));
        QVERIFY(QDir().mkpath(data));
        SpellChecker checker;
        checker.setSettingsFile(data + QStringLiteral("/Azspell.ini"));
        // Removed only after the checker was given its path, as when a stick is pulled out during
        // the run. Both levels go, the stick's folder and the data folder in it, so an attempt to
        // create the path again would show in the last comparison.
        QVERIFY(QDir(home.filePath(QStringLiteral("Stick"))).removeRecursively());
        ErrorCatcher errors(nullptr, [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chk_Ziffern"))->setChecked(false);
            dialog.accept();
        });
        checker.RunCommand(15);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Einstellungen der Rechtschreibprüfung wurden nicht gespeichert und gelten "
                           "nur bis zum Ende des Programms. Der Ordner '%1' ist nicht erreichbar. Ist der "
                           "USB-Stick eingesteckt oder das Netzlaufwerk verbunden? Versuchen Sie es dann "
                           "noch einmal.")
                .arg(QDir::toNativeSeparators(data)));
        QCOMPARE(checker.Options(), SpellChecker::kDefaultOptions & ~SpellChecker::SkipWordsWithDigits);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The file stays in the INI form of earlier versions, and what else it holds stays in it.
    void savedSettingsKeepTheFileForm()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Azspell.ini"));
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("Optionen/Sprache"), QStringLiteral("de"));
            // The comma is there on purpose: in an INI file QSettings reads an unquoted comma as a
            // list separator, and toString() on such a list gives an empty string. Saving
            // therefore has to keep the value quoted.
            s.setValue(QStringLiteral("Woerterbuch/Rechtschreibung"),
                       dir.filePath(QStringLiteral("de, alt")));
        }
        SpellChecker checker;
        checker.setSettingsFile(ini);
        forms::ScopedAnswerer answerer([](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chk_Grossbuchstaben"))->setChecked(true);
            dialog.accept();
        });
        checker.RunCommand(15);
        const QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("Optionen/Sprache")).toString(), QStringLiteral("de"));
        // The file held no options before, so the defaults are the starting point and the one box
        // checked adds its bit to them.
        QCOMPARE(s.value(QStringLiteral("Optionen/Optionen")).toString(),
                 QString::number(SpellChecker::kDefaultOptions | SpellChecker::SkipCapitals));
        QCOMPARE(s.value(QStringLiteral("Woerterbuch/Rechtschreibung")).toString(),
                 dir.filePath(QStringLiteral("de, alt")));
    }

    // The dialog's results are the same numbers that the host answers in the other tests: 1 for
    // replace, 2 for ignore, 66 for cancel. The replacement goes in as the proposal and comes out
    // as the user edited it.
    void decisionDialog()
    {
        SpellChecker checker;
        QString replacement = QStringLiteral("fleißig");
        QString shownText;
        forms::ScopedAnswerer answerer([&](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("ed_Ersetzen"));
            QVERIFY(edit);
            QCOMPARE(edit->text(), QStringLiteral("fleißig"));
            dialog.grab().save(QStringLiteral("/tmp/spellconfirm.png"));
            edit->setText(QStringLiteral("fleißige"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmd_Ersetzen"))->click();
        });
        QCOMPARE(
            checker.ConfirmDialog(1, QStringLiteral("fleisig"),
                                  QStringLiteral("Das Wort \u201Efleisig\u201C steht nicht im Wörterbuch."),
                                  replacement, 67),
            1);
        QCOMPARE(replacement, QStringLiteral("fleißige"));

        // The earlier answerer is still alive; the one made last answers the next dialog, so each
        // new one takes over from the one before.
        forms::ScopedAnswerer cancel([](QDialog& dialog) { dialog.reject(); });
        QCOMPARE(checker.ConfirmDialog(1, "x", "y", replacement, 67), 66);
        forms::ScopedAnswerer leave([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("cmd_Ignorieren"))->click();
        });
        QCOMPARE(checker.ConfirmDialog(1, "x", "y", replacement, 67), 2);
        // Neither cancel nor ignore touches the replacement: it still holds the text from the
        // first dialog.
        QCOMPARE(replacement, QStringLiteral("fleißige"));
    }
};

KALMORA_TEST_MAIN(TestSpellChecker)
#include "tst_SpellChecker.moc"
