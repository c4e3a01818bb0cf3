/*
 * Checks the dialog that either opens or deletes a stored class, depending on the mode given to
 * Init before it is executed. Each test fills a test database, runs the dialog through forms::Exec
 * and acts on it in an ErrorCatcher callback while it is open. Afterwards the outcome is read from
 * IsCanceled, KlaID, the recorded boxes and error places, and the row counts. Opening only hands
 * back an id, whereas deleting asks first and has to clear the dependent tables too.
 */
#include "classes/frmKlaOpenDel.h"
#include "core/KlaAuswahl.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_frmKlaOpenDel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyDatabaseDisablesOk_data();
    void emptyDatabaseDisablesOk();
    void openReturnsTheChosenClass();
    void rowThatLooksChosenIsTaken_data();
    void rowThatLooksChosenIsTaken();
    void deleteAsksAndRemovesTheWholeClass_data();
    void deleteAsksAndRemovesTheWholeClass();
    void failedDeleteStaysOpen();
    void listNotReadClosesTheDialog_data();
    void listNotReadClosesTheDialog();

private:
    static QTreeWidget* list(QDialog& d) { return d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")); }
    static QPushButton* ok(QDialog& d) { return d.findChild<QPushButton*>(QStringLiteral("cmdOk")); }
    // Chooses the list's row of the class with that designation.
    static void choose(QDialog& d, const QString& bez)
    {
        // Compares the whole text of column 0, the designation, and takes the first hit, so a test
        // should not store the same designation twice. If nothing is found, QVERIFY leaves only
        // this helper and the caller goes on with the old choice.
        const auto rows = list(d)->findItems(bez, Qt::MatchExactly, 0);
        QVERIFY(!rows.isEmpty());
        list(d)->setCurrentItem(rows.first());
    }
};

void tst_frmKlaOpenDel::emptyDatabaseDisablesOk_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("open") << 0 << "Klasse öffnen";
    QTest::newRow("delete") << 1 << "Klasse löschen";
}

void tst_frmKlaOpenDel::emptyDatabaseDisablesOk()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    AppFixture app;
    frmKlaOpenDel dlg;
    dlg.Init(mode);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        QCOMPARE(d.windowTitle(), caption);
        QVERIFY(!ok(d)->isEnabled());
        // With nothing to choose, the focus rests on Cancel.
        QCOMPARE(d.focusWidget(), d.findChild<QPushButton*>(QStringLiteral("cmdCancel")));
        SaveScreenshot(&d, QStringLiteral("frmKlaOpenDel_empty"));
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Rejected));
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(errors.Count(), 0);
}

void tst_frmKlaOpenDel::openReturnsTheChosenClass()
{
    AppFixture app;
    // Added first but listed second: the list puts "4b" on top, so the row order differs from the
    // order of insertion.
    app.Db().AddKla("3a", 3, 20132014, 1);
    const int kla = app.Db().AddKla("4b", 4, 20132014, 2);
    frmKlaOpenDel dlg;
    dlg.Init(frmKlaOpenDel::DlgOpen);
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        QVERIFY(ok(d)->isEnabled());
        QCOMPARE(list(d)->topLevelItemCount(), 2);
        // The list starts on its first class; another one is chosen by the user.
        QCOMPARE(list(d)->currentItem()->text(0), QStringLiteral("4b"));
        // "4b" is current from the start, so going to "3a" and back makes the id come from a real
        // change of choice.
        choose(d, "3a");
        choose(d, "4b");
        SaveScreenshot(&d, QStringLiteral("frmKlaOpenDel"));
        QCOMPARE(CutHeadings(d), QStringList());
        ok(d)->click();
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QVERIFY(!dlg.IsCanceled());
    // The id must follow the last choice, not the first one made.
    QCOMPARE(dlg.KlaID(), kla);
    QVERIFY(errors.Boxes().isEmpty());
    QCOMPARE(app.Db().Count("tbKlas"), 2);
}

// The first row of the list is highlighted as it opens, and it is the choice: Enter in the list and
// "&Ok" act on it without a click.
void tst_frmKlaOpenDel::rowThatLooksChosenIsTaken_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("open, Enter") << int(frmKlaOpenDel::DlgOpen) << true;
    QTest::newRow("open, Ok") << int(frmKlaOpenDel::DlgOpen) << false;
    QTest::newRow("delete, Enter") << int(frmKlaOpenDel::DlgDelete) << true;
}

void tst_frmKlaOpenDel::rowThatLooksChosenIsTaken()
{
    QFETCH(int, mode);
    QFETCH(bool, byEnter);
    AppFixture app;
    const int older = app.Db().AddKla("3a", 3, 20132014, 1);
    const int newest = app.Db().AddKla("4b", 4, 20132014, 2);
    frmKlaOpenDel dlg;
    dlg.Init(mode);
    // "Yes" is needed only by the delete row, which would otherwise stop at its question.
    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                        [&](QDialog& d) {
                            // Nothing is clicked before Enter or Ok. The top row must therefore be
                            // current, selected and in a focused list at once, otherwise the
                            // highlight would promise a choice the dialog does not have.
                            QTreeWidgetItem* first = list(d)->topLevelItem(0);
                            QCOMPARE(first->text(0), QStringLiteral("4b"));
                            QCOMPARE(list(d)->currentItem(), first);
                            QVERIFY(first->isSelected());
                            QCOMPARE(d.focusWidget(), list(d));
                            SaveScreenshot(&d, QStringLiteral("frmKlaOpenDel_firstChosen"));
                            if (byEnter)
                                QTest::keyClick(list(d), Qt::Key_Return);
                            else
                                ok(d)->click();
                            QVERIFY(!d.isVisible());
                        });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QVERIFY(!dlg.IsCanceled());
    if (mode == frmKlaOpenDel::DlgOpen) {
        QCOMPARE(dlg.KlaID(), newest);
        QCOMPARE(app.Db().Count("tbKlas"), 2);
    } else {
        // Deletion by Enter still asks once, and it removes the highlighted "4b" while the older
        // "3a" stays.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(app.Db().Count("tbKlas"), 1);
        QCOMPARE(app.Db().Count("tbKlas", "Klassen_ID = ?", {older}), 1);
    }
}

void tst_frmKlaOpenDel::deleteAsksAndRemovesTheWholeClass_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("no") << false << false;
    QTest::newRow("yes") << true << false;
    QTest::newRow("yes after a double click") << true << true;
}

void tst_frmKlaOpenDel::deleteAsksAndRemovesTheWholeClass()
{
    QFETCH(bool, yes);
    QFETCH(bool, byDoubleClick);
    AppFixture app;
    DbFixture& db = app.Db();
    // Two classes with the same amount of data are built. Each one thus owns exactly half of every
    // table counted below, which is what the comparisons with before[t] / 2 rely on.
    int klas[2];
    for (int i = 0; i < 2; ++i) {
        const int kla = klas[i] = db.AddKla(i == 0 ? "3a" : "3b", 3, 20132014, 2);
        const int fa = db.AddFa(3, QStringLiteral("Sachunterricht %1").arg(i));
        db.AddKlaFa(kla, 2, fa);
        db.AddKlaGesNo(kla, QStringLiteral("Schnitt"));
        for (const char* name : {"Ober", "O'Brien"}) {
            const QString s = db.AddSchue(kla, name, "Anna");
            db.AddZgn(s, 2);
            db.AddZgn(s, 3);
        }
    }
    const QStringList tables{"tbKlas",      "tbKlaFas",     "tbKlaGesNos", "tbSchues",
                             "tbZgn34Data", "tbZgn34Texte", "tbZgnHjData", "tbZgnHjTexte"};
    QMap<QString, int> before;
    for (const QString& t : tables)
        before[t] = db.Count(t);

    frmKlaOpenDel dlg;
    dlg.Init(frmKlaOpenDel::DlgDelete);
    // The callback uses errors inside its own initializer. That works because it runs only during
    // Exec, when the object is complete.
    ErrorCatcher errors(
        [&](const forms::MsgBoxRequest&) { return yes ? forms::Answer::Yes : forms::Answer::No; },
        [&](QDialog& d) {
            choose(d, "3a");
            if (byDoubleClick) {
                auto* picker = d.findChild<KlaAuswahl*>(QStringLiteral("ctrlKlaAusw"));
                Q_EMIT picker->KlaDblClick();
                // The double click may be handled after the signal returns, so the test keeps the
                // event loop going until the question has been asked or the dialog is gone.
                QTRY_VERIFY(!errors.Boxes().isEmpty() || !d.isVisible());
            } else {
                ok(d)->click();
            }
            QCOMPARE(d.isVisible(), !yes);
        });
    forms::Exec(dlg);
    QCOMPARE(errors.Boxes().size(), 1);
    const forms::MsgBoxRequest& asked = errors.Boxes().first();
    QCOMPARE(asked.text, QStringLiteral("Sind Sie sicher, daß Sie die ausgewählte Klasse löschen wollen ?"));
    QCOMPARE(asked.title, QStringLiteral("Klasse löschen"));
    QCOMPARE(asked.buttons, forms::Buttons::YesNo);
    QCOMPARE(asked.icon, forms::Icon::Question);
    // The second button, "No", is the default, so a careless Enter does not delete.
    QCOMPARE(asked.defaultButton, 2);
    QCOMPARE(dlg.IsCanceled(), !yes);
    // The id stays 0 even after "Yes": a deleted class must not be handed on as if it could be
    // opened.
    QCOMPARE(dlg.KlaID(), 0);

    // Builds the condition that ties a table's rows to one class. Two tables have Klassen_ID, the
    // tbZgn tables know only the pupil and go through tbSchues, and the rest have KlaID.
    const auto kla = [](const QString& t) {
        return t == "tbKlas" || t == "tbKlaFas" ? QStringLiteral("Klassen_ID = ?")
               : t.startsWith("tbZgn")
                   ? QStringLiteral("SchueID IN (SELECT SchueID FROM tbSchues WHERE KlaID = ?)")
                   : QStringLiteral("KlaID = ?");
    };
    for (const QString& t : tables) {
        // The other class must be complete after either answer. For tbKlas that is 2 / 2 = 1 row.
        QCOMPARE(db.Count(t, kla(t), {klas[1]}), before[t] / 2);
        // The tbZgn tables are left out, because their condition goes through tbSchues: with the
        // pupils deleted it finds 0 rows even if report data stayed behind. The total in the next
        // check would reveal such leftovers.
        if (yes && !t.startsWith("tbZgn"))
            QCOMPARE(db.Count(t, kla(t), {klas[0]}), 0);
        QCOMPARE(db.Count(t), yes ? before[t] / 2 : before[t]);
    }
}

void tst_frmKlaOpenDel::failedDeleteStaysOpen()
{
    AppFixture app;
    const int kla = app.Db().AddKla("3a", 3, 20132014, 2);
    // The trigger aborts the deletion of any tbKlas row, which gives a database error after the
    // user has already said yes.
    app.Db().Conn().Execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tbKlas "
                                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    frmKlaOpenDel dlg;
    dlg.Init(frmKlaOpenDel::DlgDelete);
    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                        [&](QDialog& d) {
                            choose(d, "3a");
                            ok(d)->click();
                            // The dialog must stay open after the error, so that a failed deletion
                            // does not look like a finished one.
                            QVERIFY(d.isVisible());
                        });
    forms::Exec(dlg);
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(errors.Places(), QStringList{"frmKlaOpenDel :: KlaOpenDel"});
    QCOMPARE(app.Db().Count("tbKlas", "Klassen_ID = ?", {kla}), 1);
}

void tst_frmKlaOpenDel::listNotReadClosesTheDialog_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("open") << 0;
    QTest::newRow("delete") << 1;
}

// A list that could not be read says why, and the dialog closes: an empty list left standing would
// be taken for what the database holds, and is never read again.
void tst_frmKlaOpenDel::listNotReadClosesTheDialog()
{
    QFETCH(int, mode);
    AppFixture app;
    app.Db().AddKla("3a", 3, 20132014, 2);
    // The class exists, but renaming its table makes the query for the list fail. This differs
    // from an empty database, where the dialog stays open with Ok disabled.
    app.Db().Conn().Execute(QStringLiteral("ALTER TABLE tbKlas RENAME TO tbKlasWeg"));
    frmKlaOpenDel dlg;
    dlg.Init(mode);
    // Starts as true so that the last check fails if the callback did not run at all.
    bool standing = true;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // Lets a close that is still queued take effect before the visibility is read.
        QCoreApplication::processEvents();
        standing = d.isVisible();
    });
    forms::Exec(dlg);
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(errors.Places(), QStringList{"frmKlaOpenDel :: fActivate"});
    QVERIFY(!standing);
}

KALMORA_TEST_MAIN(tst_frmKlaOpenDel)
#include "tst_frmKlaOpenDel.moc"
