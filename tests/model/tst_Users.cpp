/*
 * Checks how users are read from tbUser and how the password window changes the standard user's
 * protection. The usual path is to prepare the table with SQL, read the users, let the window or a
 * user object do its work, and then look at the table again or read the users anew, since that is
 * what the next start goes by. The objects never give out a stored password, so the tests compare
 * the stored hash directly. The error catcher records errors and message boxes, and in one test it
 * also acts inside the open window.
 */
#include "app/frmEinstKennw.h"
#include "app/frmLogin.h"
#include "dblib/clsDBUsers.h"
#include "model/clsUsers.h"
#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

// The standard user protected by the password „Alt-Kennwort“, as stored.
void protectWithOldPassword(DbFixture& db)
{
    // Writes straight to the table, so it has to run before readUsers for the users to come up as
    // protected.
    db.Conn().Execute(QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = 'Standard'"),
                      {clsDBUsers::HashKennwort(QStringLiteral("Alt-Kennwort"))});
}

// Goes past the user objects, which tell only whether there is a password. Comparing this string
// before and after shows whether the stored password was touched.
QString storedHash(DbFixture& db, const QString& bez)
{
    return db.Conn()
        .ExecuteScalar(QStringLiteral("SELECT UserKennwort FROM tbUser WHERE Bez = ?"), {bez})
        .toString();
}

// Init must come before OpenFromDB, as it hands over the table access to read through. The users
// work on db, so db has to outlive them; the tests declare it first, and it is therefore destroyed
// last.
std::unique_ptr<clsUsers> readUsers(DbFixture& db)
{
    auto users = std::make_unique<clsUsers>();
    users->Init(db.ZgnData().Users());
    users->OpenFromDB();
    return users;
}

} // namespace

class TestUsers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readUsersHoldNoPassword()
    {
        ErrorCatcher errors;
        DbFixture db;
        auto users = readUsers(db);
        QCOMPARE(users->Count(), 2);
        clsUser* standard = users->GetDefaultUser();
        QVERIFY(standard);
        QCOMPARE(standard->Bez(), QStringLiteral("Standard"));
        QVERIFY(!standard->HasKennwort());
        QVERIFY(!standard->IsDirty());
        QVERIFY(standard->IsInDB());
        clsUser* company = users->GetCompanyUser();
        QVERIFY(company);
        // The object knows that a password exists but holds none of it: HasKennwort() is true
        // while UserKennwort() is empty.
        QVERIFY(company->HasKennwort());
        QVERIFY(company->UserKennwort().isEmpty());
        QCOMPARE(users->Item(company->UserID()), company);
        QCOMPARE(users->Item(1), users->Item(standard->UserID()));
        // An unknown ID gives null and is also reported. This is the one error the test expects,
        // so the list of places must hold exactly this entry.
        QVERIFY(!users->Item(7));
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cUsers :: Item")});
    }

    // Names are compared exactly, not with the database's letter-case-blind order.
    void namesCompareExactly()
    {
        ErrorCatcher errors;
        DbFixture db;
        db.Conn().Execute(QStringLiteral("UPDATE tbUser SET Bez = 'standard' WHERE Bez = 'Standard'"));
        auto users = readUsers(db);
        // The row is still in the table, only spelled "standard", so the null comes from the exact
        // comparison and not from a lost user.
        QVERIFY(!users->GetDefaultUser());
        QVERIFY(users->GetCompanyUser());
        QCOMPARE(errors.Count(), 0);
    }

    void renameKeepsPassword()
    {
        ErrorCatcher errors;
        DbFixture db;
        db.Conn().Execute(QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = 'Standard'"),
                          {clsDBUsers::HashKennwort(QStringLiteral("Geheim12"))});
        auto users = readUsers(db);
        clsUser* standard = users->GetDefaultUser();
        QVERIFY(standard->HasKennwort());
        // The object holds no password text, so a Sync that wrote it back along with the name
        // would wipe the stored hash. The password must still be accepted afterwards, both by this
        // object and after a fresh read.
        standard->setBez(QStringLiteral("Standard"));
        standard->Sync();
        QVERIFY(!standard->IsDirty());
        QVERIFY(standard->CheckKennwort(QStringLiteral("Geheim12")));
        // The freshly read users live until the end of the whole statement, so the pointer from
        // GetDefaultUser() is still valid when HasKennwort() is called.
        QVERIFY(readUsers(db)->GetDefaultUser()->HasKennwort());
        QCOMPARE(errors.Count(), 0);
    }

    void passwordDialog_data()
    {
        QTest::addColumn<bool>("protectedBefore");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("proof");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("protectedAfter");
        const QString twenty = QStringLiteral("Zeugnis-Kennwort-20!");
        // An empty message means that the window is expected to accept the input and close. Here
        // three characters fall short of the minimum of four, so a message is due and protection
        // stays off.
        QTest::newRow("too short") << false << true << "abc"
                                   << "abc"
                                   << "Das Kennwort ist zu kurz.\r\r»  Bitte vergeben Sie ein Kennwort mit "
                                      "mindestens 4 Zeichen."
                                   << false;
        QTest::newRow("mismatch") << false << true << "abcd1"
                                  << "abcd2"
                                  << "Die Kennwortbestätigung stimmt mit dem Kennwort nicht überein.\r\r»  "
                                     "Bitte prüfen Sie die Kennwortbestätigung."
                                  << false;
        // The password has exactly 20 characters, as many as the fields take, so it must be stored
        // without being cut.
        QTest::newRow("20 equal characters") << false << true << twenty << twenty << "" << true;
        QTest::newRow("box cleared") << true << false << ""
                                     << ""
                                     << "" << false;
        // Empty fields with the box still ticked mean that the old password stays.
        QTest::newRow("unchanged with protection on") << true << true << ""
                                                      << ""
                                                      << "" << true;
    }
    void passwordDialog()
    {
        QFETCH(bool, protectedBefore);
        QFETCH(bool, tick);
        QFETCH(QString, password);
        QFETCH(QString, proof);
        QFETCH(QString, message);
        QFETCH(bool, protectedAfter);
        ErrorCatcher errors;
        DbFixture db;
        if (protectedBefore)
            protectWithOldPassword(db);
        const QString hashBefore = storedHash(db, QStringLiteral("Standard"));
        auto users = readUsers(db);

        frmEinstKennw dlg;
        dlg.Init(users.get());
        dlg.show();
        auto* chk = dlg.findChild<QCheckBox*>(QStringLiteral("chkLoginActive"));
        auto* txt = dlg.findChild<QLineEdit*>(QStringLiteral("txtLogin"));
        auto* txtProof = dlg.findChild<QLineEdit*>(QStringLiteral("txtLoginProof"));
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        // A stored password is never shown.
        QCOMPARE(chk->isChecked(), protectedBefore);
        QVERIFY(txt->text().isEmpty());
        QVERIFY(txtProof->text().isEmpty());
        QVERIFY(ok->isEnabled());
        // The box is clicked only if it is not yet as the row wants it. The click goes near the
        // left edge because a check box reacts only on its mark and label, and the middle of a
        // wide one may lie beyond them.
        if (chk->isChecked() != tick) {
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(5, chk->height() / 2));
            QCOMPARE(chk->isChecked(), tick);
            // Ticking the box turns OK off until a password is typed; clearing it leaves OK on, as
            // nothing more is needed.
            QCOMPARE(ok->isEnabled(), !tick);
        }
        if (!password.isEmpty()) {
            QTest::keyClicks(txt, password);
            QVERIFY(!ok->isEnabled());
            QTest::keyClicks(txtProof, proof);
            // OK needs both fields filled, not equal: "abcd1" and "abcd2" also turn it on, and the
            // difference is reported only after the click.
            QVERIFY(ok->isEnabled());
        }
        ok->click();
        QCOMPARE(errors.Count(), 0);
        if (message.isEmpty()) {
            QVERIFY(errors.Boxes().isEmpty());
            QVERIFY(!dlg.isVisible());
        } else {
            // Refused input gives exactly one message and leaves the window open, so that the
            // entry can be corrected.
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text, message);
            QCOMPARE(errors.Boxes().first().title, QStringLiteral("Kennwortschutz"));
            QVERIFY(dlg.isVisible());
        }
        const QString hashAfter = storedHash(db, QStringLiteral("Standard"));
        // With protection kept and nothing typed, the stored string must be the very same, not
        // merely another hash.
        if (protectedAfter && password.isEmpty())
            QCOMPARE(hashAfter, hashBefore);
        if (protectedAfter && !password.isEmpty()) {
            // The prefix shows that a hash was stored and not the typed text. The check after it
            // uses the users object handed to the window, which must know the new password without
            // being read again.
            QVERIFY(hashAfter.startsWith(QStringLiteral("$argon2id$")));
            QVERIFY(users->GetDefaultUser()->CheckKennwort(password));
        }
        // What the next start sees.
        QCOMPARE(readUsers(db)->GetDefaultUser()->HasKennwort(), protectedAfter);
    }

    void passwordFieldsTakeTwentyCharacters()
    {
        ErrorCatcher errors;
        DbFixture db;
        auto users = readUsers(db);
        frmEinstKennw dlg;
        dlg.Init(users.get());
        dlg.show();
        // The fixture's standard user has no password, so this click turns protection on before
        // anything is typed.
        dlg.findChild<QCheckBox*>(QStringLiteral("chkLoginActive"))->click();
        for (const char* name : {"txtLogin", "txtLoginProof"}) {
            auto* field = dlg.findChild<QLineEdit*>(QString::fromLatin1(name));
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            // Types 21 characters; the last one must be dropped, which leaves 20.
            QTest::keyClicks(field, QStringLiteral("123456789012345678901"));
            QCOMPARE(field->text().size(), 20);
        }
        // The pictures go to the temp folder under fixed names, so a later run replaces them. The
        // test checks only that they could be saved.
        QVERIFY(dlg.grab().save(QDir::temp().filePath(QStringLiteral("kalmora_frmEinstKennw.png"))));
        frmLogin login;
        login.show();
        QVERIFY(login.grab().save(QDir::temp().filePath(QStringLiteral("kalmora_frmLogin.png"))));
    }

    // The program ends with the password window open: no password is changed, and what she changed is
    // named for the file of what she typed, a typed password only as not written down anywhere.
    void passwordWindowAtTheEnd_data()
    {
        QTest::addColumn<bool>("protectedBefore");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("kept");
        const QString notKept = QStringLiteral("(ein Kennwort wird nirgends aufgeschrieben)");
        // The expected list alternates label and value. Both password fields are filled, yet a
        // single Kennwort entry is expected, with the fixed remark in place of the value.
        QTest::newRow("Kennwort getippt")
            << false << "Geheim-Neu1" << QStringList{"Kennwortschutz aktivieren", "ja", "Kennwort", notKept};
        QTest::newRow("Kennwortschutz ausgeschaltet")
            << true << "" << QStringList{"Kennwortschutz aktivieren", "nein"};
        QTest::newRow("nichts geändert") << true << "" << QStringList();
    }
    void passwordWindowAtTheEnd()
    {
        QFETCH(bool, protectedBefore);
        QFETCH(QString, password);
        QFETCH(QStringList, kept);
        DbFixture db;
        if (protectedBefore)
            protectWithOldPassword(db);
        const QString hashBefore = storedHash(db, QStringLiteral("Standard"));
        auto users = readUsers(db);
        // Stays empty until the window is open and is filled from inside the handler. Being
        // declared out here, it lasts beyond the handler to the end of the test.
        std::optional<forms::Unattended> nobody;
        forms::EndOfWindows end;
        // The handler runs while forms::Exec below is holding the window open, so it must do the
        // typing and also bring the window to its end. What it captures by reference is declared
        // before the catcher and so outlives it.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* chk = d.findChild<QCheckBox*>(QStringLiteral("chkLoginActive"));
            // Three cases: with a password to type the click turns protection on; with protection
            // before and entries expected it turns it off; with nothing expected the box is left
            // alone.
            if (!password.isEmpty() || (protectedBefore && !kept.isEmpty()))
                chk->click();
            for (const char* name : {"txtLogin", "txtLoginProof"})
                QTest::keyClicks(d.findChild<QLineEdit*>(QString::fromLatin1(name)), password);
            nobody.emplace();
            // Closes one window after another, from the innermost outwards, until there is none
            // left to close.
            while (end.CloseInnermost()) {
            }
        });
        frmEinstKennw dlg;
        dlg.Init(users.get());
        // Ending the program counts as cancelling: the result is Rejected and the stored hash must
        // be as before.
        QCOMPARE(forms::Exec(dlg), int(QDialog::Rejected));
        QCOMPARE(storedHash(db, QStringLiteral("Standard")), hashBefore);
        QCOMPARE(errors.Count(), 0);
        QStringList named;
        // Flattens windows, parts and fields into one list of label, value, label, value, so that
        // it can be compared with the expected list in one go.
        for (const forms::TypedWindow& window : end.Typed()) {
            QCOMPARE(window.title, QStringLiteral("Kennwortschutz"));
            for (const forms::TypedPart& part : window.parts)
                for (const forms::TypedField& field : part.fields)
                    named << field.label << field.value;
        }
        QCOMPARE(named, kept);
        // Looks through labels and values alike, so the typed password may not turn up under
        // another field either.
        if (!password.isEmpty())
            QVERIFY(!named.join(QLatin1Char(' ')).contains(password));
    }

    void noStandardUserDisablesTheDialog()
    {
        ErrorCatcher errors;
        DbFixture db;
        db.Conn().Execute(QStringLiteral("DELETE FROM tbUser WHERE Bez = 'Standard'"));
        auto users = readUsers(db);
        frmEinstKennw dlg;
        dlg.Init(users.get());
        dlg.show();
        QVERIFY(!dlg.findChild<QCheckBox*>(QStringLiteral("chkLoginActive"))->isEnabled());
        QVERIFY(!dlg.findChild<QLineEdit*>(QStringLiteral("txtLogin"))->isEnabled());
        QVERIFY(!dlg.findChild<QLineEdit*>(QStringLiteral("txtLoginProof"))->isEnabled());
        // OK has to stay usable although the fields are off: a click on a disabled button does
        // nothing, and the window would remain visible.
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(TestUsers)
#include "tst_Users.moc"
