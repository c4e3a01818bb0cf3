/*
 * Tests how a text number typed in a rich-text field is replaced by the wording it stands for,
 * with the pupil's first name filled in. One application and one bank serve all tests, so a test
 * that changes the chosen bank or its file must put both back. The numbers follow from the
 * proposals set up at the start: number 345 of grade 2 is reached as 20345, number 12 of kind 4 as
 * 70012. Refusals are checked as message boxes that leave the field untouched.
 */
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/richtext/RichTextField.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "support/WithoutOverridingRights.h"
#include "textbank/mod_MainTexte.h"

#include <QFile>
#include <QScopeGuard>
#include <memory>

#include <sys/stat.h>

// The insertion by number on a bare rich-text field, with the program's text database chosen in
// the settings.
class TestMainTexte : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Its file lies in a folder below the application fixture's directory. Members are destroyed
    // in reverse order, which would release the bank first, so cleanupTestCase resets the
    // application explicitly before it.
    std::unique_ptr<TextBankFixture> m_bank;

private:
    // As a report form wires its areas, Ctrl+Space is kept from the field and replaces the number before
    // it; the field shown, "Gut.20345" typed.
    static void typeNumberWired(RichTextField& field)
    {
        // Ctrl+Space arrives here as key code 32 with shift value 2. The field is also the
        // connection's context object, so the handler ends with it.
        connect(&field, &RichTextField::KeyPress, &field, [&field](bool* cancel, int keyCode, int shift) {
            if (keyCode == 32 && shift == 2) {
                *cancel = true;
                mod_Main::ReplaceTextNrInText(1, field, QStringLiteral("Ben"), true);
            }
        });
        // The field is shown and focused before the keys are sent, and the number follows the full
        // stop without a blank, so the replacement has to supply one.
        field.show();
        field.setFocus();
        QTest::keyClicks(&field, QStringLiteral("Gut.20345"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>(false);
        const QString folder = m_app->Db().Dir() + QStringLiteral("/Texte");
        m_bank = std::make_unique<TextBankFixture>(folder, QStringLiteral("Schule.qmt"));
        const int k = m_bank->AddKrit(1, 1, QStringLiteral("Verhalten"));
        // The two wordings differ in length, so a result shows which was taken. The boy's also has
        // "£s", which must become "Bens".
        m_bank->AddText(1, k, 2, QStringLiteral("£ lernt gern, £s Hefte sind sauber."),
                        QStringLiteral("£ lernt gern."), 345);
        const int z = m_bank->AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_bank->AddText(4, z, 0, QStringLiteral("£ fehlte selten."), QStringLiteral("£ fehlte nie."), 12);
        // Folder and bank name are set before InitData runs. The name goes in without its ".qmt"
        // ending.
        m_app->App()->Settings()->Optionen()->setFolderTextDB(folder);
        m_app->App()->Settings()->setTextDB(QStringLiteral("Schule"));
        m_app->App()->InitData();
    }
    void cleanupTestCase()
    {
        m_app.reset();
        m_bank.reset();
    }

    void numberBecomesItsProposal_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("before"); // "|" marks the caret
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("after");
        // The full stop ends the search for the number, only "20345" is replaced, and a blank is
        // put between the full stop and the wording.
        QTest::newRow("after a full stop")
            << 1 << QStringLiteral("Er kam.20345|") << QStringLiteral("Ben") << true
            << QStringLiteral("Er kam. Ben lernt gern, Bens Hefte sind sauber.|");
        // A blank is already there, so no second one is added.
        QTest::newRow("after a blank") << 1 << QStringLiteral("Sie kam. 20345|") << QStringLiteral("Ida")
                                       << false << QStringLiteral("Sie kam. Ida lernt gern.|");
        // What follows the caret stays, and the caret ends right behind the wording. 50345 leads
        // to the same proposal as 20345 above.
        QTest::newRow("inside the text") << 1 << QStringLiteral("Anfang 50345| Ende") << QStringLiteral("Ida")
                                         << false << QStringLiteral("Anfang Ida lernt gern.| Ende");
        // The name is not trimmed: its blank stays even at the very start of the field.
        QTest::newRow("leading blank of the name as typed")
            << 1 << QStringLiteral("20345|") << QStringLiteral(" Ida") << false
            << QStringLiteral(" Ida lernt gern.|");
        // A line break also ends the number, and no blank is put after it.
        QTest::newRow("remarks") << 4 << QStringLiteral("Zeile\r\n70012|") << QStringLiteral("Ben") << true
                                 << QStringLiteral("Zeile\r\nBen fehlte selten.|");
    }
    void numberBecomesItsProposal()
    {
        QFETCH(int, art);
        QFETCH(QString, before);
        QFETCH(QString, vorname);
        QFETCH(bool, male);
        QFETCH(QString, after);
        RichTextField field;
        field.setText(QString(before).remove(QLatin1Char('|')));
        // The text holds a line break as two characters, but caret offsets count it as one. In
        // "Zeile\r\n70012|" the mark is at index 12, so the caret goes to 11.
        field.SetCaretOffset(3,
                             before.indexOf(QLatin1Char('|')) -
                                 before.left(before.indexOf(QLatin1Char('|'))).count(QStringLiteral("\r\n")));
        ErrorCatcher errors;
        mod_Main::ReplaceTextNrInText(art, field, vorname, male);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(errors.Boxes().isEmpty());
        const QString text = QString(after).remove(QLatin1Char('|'));
        QCOMPARE(field.Text(), text);
        const QString head = after.left(after.indexOf(QLatin1Char('|')));
        // Converted the same way: in the remarks row the text up to the mark has 25 characters,
        // which makes offset 24.
        QCOMPARE(field.GetCaretOffset(), qint32(head.size() - head.count(QStringLiteral("\r\n"))));
        // A selection left behind would be overwritten by the next key typed.
        QVERIFY(!field.IsSelection());
    }

    void refusalsLeaveTheFieldAsItWas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("message");
        // A name of blanks alone counts as empty, while " Ida" is accepted above.
        QTest::newRow("blank first name") << QStringLiteral("20345") << QStringLiteral("  ")
                                          << QStringLiteral("Das Feld 'Vorname' darf nicht leer sein.");
        // The caret stands directly behind the full stop, so there is no word to take as a number.
        QTest::newRow("no word before the caret") << QStringLiteral("Er kam.") << QStringLiteral("Ben")
                                                  << QStringLiteral("Keine gültige Text-Nummer gefunden.");
        QTest::newRow("empty field") << QString() << QStringLiteral("Ben")
                                     << QStringLiteral("Keine gültige Text-Nummer gefunden.");
        QTest::newRow("a word") << QStringLiteral("Er kam gern") << QStringLiteral("Ben")
                                << QStringLiteral("Die Text-Nr. 'gern' ist ungültig.");
        // The blank between number and caret does not hide the number: the message still names
        // 80000.
        QTest::newRow("out of range") << QStringLiteral("Er kam 80000 ") << QStringLiteral("Ben")
                                      << QStringLiteral("Die Text-Nr. '80000' ist ungültig.");
        // 20346 is a permitted number, but only 345 was stored for that grade, so the lookup finds
        // nothing and another message appears.
        QTest::newRow("no proposal") << QStringLiteral("Er kam 20346") << QStringLiteral("Ben")
                                     << QStringLiteral(
                                            "Für die Text-Nr. '20346' wurde kein Textvorschlag gefunden.");
    }
    void refusalsLeaveTheFieldAsItWas()
    {
        QFETCH(QString, text);
        QFETCH(QString, vorname);
        QFETCH(QString, message);
        RichTextField field;
        field.setText(text);
        // None of these texts has a line break, so their length is the caret offset at the end.
        field.SetCaretOffset(3, qint32(text.size()));
        ErrorCatcher errors;
        mod_Main::ReplaceTextNrInText(1, field, vorname, true);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, message);
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("Textvorschlag einfügen"));
        QCOMPARE(errors.Boxes().first().icon, forms::Icon::Exclamation);
        // Text, caret, selection and undo history are all compared, so looking for the number must
        // leave neither a selected word nor an undo step behind.
        QCOMPARE(field.Text(), text);
        QCOMPARE(field.GetCaretOffset(), qint32(text.size()));
        QVERIFY(!field.IsSelection());
        QVERIFY(!field.CanUndo());
    }

    void ctrlSpaceTypedInAField()
    {
        RichTextField field;
        typeNumberWired(field);
        // The handler cancels the key, so the field gets no blank of its own from Ctrl+Space.
        QTest::keyClick(&field, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(field.Text(), QStringLiteral("Gut. Ben lernt gern, Bens Hefte sind sauber."));
        // Typing on shows that the caret was left behind the wording.
        QTest::keyClicks(&field, QStringLiteral(" Ja"));
        QCOMPARE(field.Text(), QStringLiteral("Gut. Ben lernt gern, Bens Hefte sind sauber. Ja"));
    }

    // With no bank open, Ctrl+Space after a number says why: the number has no proposal where no bank is
    // chosen, and where the bank cannot be opened its one sentence says so, and nothing more: a pipe under
    // its name, her own bank that she may not read (named with its folder). The field keeps what she typed.
    void ctrlSpaceWithNoBankOpen_data()
    {
        QTest::addColumn<QString>("bank"); // the bank chosen: none, a pipe under its name, or hers unreadable
        QTest::addColumn<QString>("said");
        // Without a bank the number is still well formed, so the answer is the one for a missing
        // proposal.
        QTest::newRow("no bank chosen")
            << QString() << "Für die Text-Nr. '20345' wurde kein Textvorschlag gefunden.";
        QTest::newRow("a pipe at the bank's name") << QStringLiteral("Rohr") << "Pipe";
        QTest::newRow("her bank unreadable")
            << QStringLiteral("Schule")
            << "Die Textdatenbank „Schule.qmt“ im Ordner '%1/' kann nicht gelesen werden";
    }
    void ctrlSpaceWithNoBankOpen()
    {
        QFETCH(QString, bank);
        QFETCH(QString, said);
        clsApp* app = m_app->App();
        const QString folder = app->Settings()->Optionen()->FolderTextDB();
        const QString file =
            bank.isEmpty() ? QString() : folder + QLatin1Char('/') + bank + QStringLiteral(".qmt");
        const bool pipe = bank == QLatin1String("Rohr");
        // Read before the rights are taken away, so the guard can give back the original ones.
        const QFile::Permissions mode =
            pipe || file.isEmpty() ? QFile::Permissions() : QFile::permissions(file);
        // Set up before the file is touched: a failing QCOMPARE returns from the function at once,
        // and the later tests would otherwise go on with the wrong bank or an unreadable file.
        const auto back = qScopeGuard([app, file, pipe, mode] {
            app->SetNewTextDB(QStringLiteral("Schule"));
            if (pipe)
                QFile::remove(file);
            else if (!file.isEmpty())
                QFile::setPermissions(file, mode);
        });
        // Opening a pipe for reading normally waits for a writer, so a program that simply opened
        // the file would hang here instead of giving a message.
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (!file.isEmpty())
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0), 0);
        // Fills in the folder, which is known only at run time, for the row that names it.
        said = said.arg(folder);
        // Chosen only after the pipe or the file rights are in place, so the bank is met in that
        // state.
        app->SetNewTextDB(bank);
        RichTextField field;
        typeNumberWired(field);
        ErrorCatcher errors;
        {
            // An account such as root may read a file whatever its mode, and the unreadable bank
            // would then open after all. The block limits this to the key press.
            const WithoutOverridingRights asTeacher;
            QTest::keyClick(&field, Qt::Key_Space, Qt::ControlModifier);
        }
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        // Only part of the message is compared; on failure the full text is printed.
        QVERIFY2(errors.Boxes().first().text.contains(said), qPrintable(errors.Boxes().first().text));
        QCOMPARE(field.Text(), QStringLiteral("Gut.20345"));
    }

    void insertionFromATextWindow()
    {
        // Without a number: the wording goes in at the caret, a blank after a full stop.
        RichTextField field;
        field.setText(QStringLiteral("Er kam.Ende"));
        // Offset 7 is right behind the full stop in "Er kam.Ende".
        field.SetCaretOffset(3, 7);
        mod_Main::InsertTextAtCaret(field, QStringLiteral("Ben lacht."));
        QCOMPARE(field.Text(), QStringLiteral("Er kam. Ben lacht.Ende"));
        // 7 + 1 for the added blank + 10 for "Ben lacht." = 18. No blank is added before "Ende".
        QCOMPARE(field.GetCaretOffset(), 18);
    }
};

KALMORA_TEST_MAIN(TestMainTexte)
#include "tst_mod_MainTexte.moc"
