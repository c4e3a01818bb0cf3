/*
 * Drives the dialogs for adding and changing a catalogue subject as a user would, through named
 * controls and the OK click, and compares what the dialog reports with the rows in tbFas. A test
 * builds its AppFixture first, because the database and the subjects and classes in it must be
 * there before a dialog works on them. The dialog then gets Init before show, and its result is
 * read from IsCanceled and FachID after the click. Where a message box may come up, an
 * ErrorCatcher set up before the dialog records it, so the test can check its text or answer it
 * without a person present.
 */
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "subjects/dlg_FachAdd.h"
#include "subjects/dlg_FachEdit.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The subject catalogue: new subjects for one or both levels, and changing a subject.
class tst_FachCatalogue : public QObject {
    Q_OBJECT

    template <class T> static T* get(QWidget& w, const QString& name)
    {
        // Type and object name must both match. qFatal ends the whole test program, so callers can
        // use the returned pointer without testing it.
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // The type is clicked before the texts are set, because a click on single-column empties the
    // additional name. click() is used rather than setChecked so that the dialog's handlers for a
    // real click run too.
    static void fill(QDialog& dlg, const QString& bez, bool multi, const QString& bez2 = QString())
    {
        get<QRadioButton>(dlg, multi ? QStringLiteral("optFaTyp_1") : QStringLiteral("optFaTyp_0"))->click();
        get<QLineEdit>(dlg, QStringLiteral("txtFaBez"))->setText(bez);
        get<QLineEdit>(dlg, QStringLiteral("txtFaBezZusatz"))->setText(bez2);
    }
    // One row of tbFas. bez2 stays a QVariant, so a NULL in the column is not yet turned into an
    // empty text.
    struct Row {
        int st;
        QString bez;
        QVariant bez2;
        int isLong;
    };
    // The name is bound as a parameter, so quotes in it cannot change the statement. The order by
    // FaID gives the list a fixed order, on which the test for both levels relies when it expects
    // level 3 at index 0 and level 4 at index 1.
    static QList<Row> rows(DbFixture& f, const QString& bez)
    {
        ado::Recordset rs = ado::Recordset::Open(
            f.Conn(),
            QStringLiteral("SELECT KlaSt, FaBez, FaBez2, IsLong FROM tbFas WHERE FaBez = ? ORDER BY FaID"),
            {bez});
        QList<Row> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.append({rs.Fields(0).Value().toInt(), rs.Fields(1).Value().toString(), rs.Fields(2).Value(),
                      rs.Fields(3).Value().toInt()});
        return r;
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    // The catalogue already holds a single-column "Sport" at level 4 in each case. "stored" says
    // whether OK is expected to accept the new subject.
    void newSubjectAgainstTheCatalogue_data()
    {
        QTest::addColumn<QString>("bez");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("bez2");
        QTest::addColumn<bool>("level3");
        QTest::addColumn<bool>("level4");
        QTest::addColumn<bool>("stored");
        QTest::newRow("level 3 alone") << "Sport" << false << "" << true << false << true;
        // Level 3 would be free, but the clash at level 4 refuses the whole entry: nothing is
        // stored for level 3 either.
        QTest::newRow("levels 3 and 4") << "Sport" << false << "" << true << true << false;
        // "sport" counts as the same name as "Sport", so the comparison must ignore letter case.
        QTest::newRow("other letter case") << "sport" << false << "" << false << true << false;
        // A multi-column subject does not clash with the single-column one of the same name,
        // whether or not it has an additional name.
        QTest::newRow("multi with additional name") << "Sport" << true << "AG" << false << true << true;
        QTest::newRow("multi without additional name") << "Sport" << true << "" << false << true << true;
    }
    void newSubjectAgainstTheCatalogue()
    {
        QFETCH(QString, bez);
        QFETCH(bool, multi);
        QFETCH(QString, bez2);
        QFETCH(bool, level3);
        QFETCH(bool, level4);
        QFETCH(bool, stored);
        AppFixture app;
        app.Db().AddFa(4, QStringLiteral("Sport"));
        ErrorCatcher errors;
        dlg_FachAdd dlg;
        dlg.Init(4);
        dlg.show();
        fill(dlg, bez, multi, bez2);
        // Both boxes are set outright, since Init(4) has already ticked level 4 and the "level 3
        // alone" case needs it off.
        get<QCheckBox>(dlg, QStringLiteral("chkKlaSt_3"))->setChecked(level3);
        get<QCheckBox>(dlg, QStringLiteral("chkKlaSt_4"))->setChecked(level4);
        get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(!dlg.IsCanceled(), stored);
        // The seeded subject counts as 1, and a stored entry adds one row for each ticked level:
        // "level 3 alone" gives 1 + 1 + 0 = 2. A refusal leaves the count at 1.
        QCOMPARE(app.Db().Count(QStringLiteral("tbFas")), stored ? 1 + int(level3) + int(level4) : 1);
        if (!stored) {
            QCOMPARE(errors.Boxes().size(), 1);
            // The message repeats the name as typed, so "sport" stays in lower case, and lists
            // just the levels that clash: 4 alone, even when level 3 was ticked as well.
            QCOMPARE(errors.Boxes()[0].text,
                     QStringLiteral("Das Fach   ' ") + bez +
                         QStringLiteral(
                             " '   existiert bereits in folgenden Klassenstufen :\n4\r\r»  Beschränken Sie "
                             "den Gültigkeitsbereich auf die Klassenstufen, für die das Fach noch nicht "
                             "existiert."));
            QVERIFY(dlg.isVisible());
        } else {
            // FachID refers to the level handed to Init, here 4. For "level 3 alone" a row is
            // stored, yet FachID stays 0 because none was made for level 4.
            QCOMPARE(dlg.FachID() != 0, level4);
        }
    }

    void bothLevelsAndTextsAsTyped()
    {
        AppFixture app;
        ErrorCatcher errors;
        dlg_FachAdd dlg;
        dlg.Init(4);
        dlg.show();
        // Blank name or no level: OK stays off.
        fill(dlg, QStringLiteral("   "), false);
        QVERIFY(!get<QPushButton>(dlg, QStringLiteral("cmdOk"))->isEnabled());
        // The quote, the SQL text, the & and # and the spaces at both ends must come back
        // unchanged. The lookup by this same text finds no row if the dialog trims the name before
        // storing it.
        const QString name = QStringLiteral(" Mensch'; DROP TABLE tbFas; -- & #Natur ");
        fill(dlg, name, true, QStringLiteral("O'Brien & Co"));
        QVERIFY(get<QPushButton>(dlg, QStringLiteral("cmdOk"))->isEnabled());
        // Level 4 is already ticked by Init(4), so this one tick makes it two levels and two rows.
        get<QCheckBox>(dlg, QStringLiteral("chkKlaSt_3"))->setChecked(true);
        get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Count(), 0);
        QVERIFY(!dlg.IsCanceled());
        const QList<Row> r = rows(app.Db(), name);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].st, 3);
        QCOMPARE(r[1].st, 4);
        QCOMPARE(r[1].bez, name);
        QCOMPARE(r[1].bez2.toString(), QStringLiteral("O'Brien & Co"));
        // The multi-column type is stored as 255, not as 1; code that tests the column for 1 would
        // miss it.
        QCOMPARE(r[1].isLong, 255);
        // Of the two new ids, FachID must be the one of the level 4 row, the level the dialog was
        // opened for.
        QCOMPARE(
            app.Db().Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ? AND KlaSt = 4"), {dlg.FachID()}),
            1);
        // Switching to single-column empties the additional name.
        dlg_FachAdd again;
        again.Init(3);
        again.show();
        fill(again, QStringLiteral("Werken"), true, QStringLiteral("AG"));
        // The additional name is filled in first, so this click has something to empty; the field
        // must be disabled afterwards as well.
        get<QRadioButton>(again, QStringLiteral("optFaTyp_0"))->click();
        QCOMPARE(get<QLineEdit>(again, QStringLiteral("txtFaBezZusatz"))->text(), QString());
        QVERIFY(!get<QLineEdit>(again, QStringLiteral("txtFaBezZusatz"))->isEnabled());
    }

    void editRefusesADuplicateAndNamesOtherClasses()
    {
        AppFixture app;
        DbFixture& f = app.Db();
        const int sport = f.AddFa(4, QStringLiteral("Sport"));
        f.AddFa(4, QStringLiteral("Musik"));
        // Both classes are of level 4 and hold Sport, so a change of its name touches 4b as well
        // as the class being worked on.
        const int own = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
        const int other = StoreKla(f, QStringLiteral("4b"), 4, 20102011, 2);
        f.AddKlaFa(own, 2, sport);
        f.AddKlaFa(other, 2, sport);
        // E1: the name of another subject of the level.
        {
            // The block ends the life of this catcher and its dialog before the loop sets up its
            // own.
            ErrorCatcher errors;
            dlg_FachEdit dlg;
            dlg.Init(4, sport, QStringLiteral("Sport"), QString(), false);
            dlg.show();
            // Written in capitals to show that the check against "Musik" ignores letter case here
            // too.
            get<QLineEdit>(dlg, QStringLiteral("txtFaBez"))->setText(QStringLiteral("MUSIK"));
            get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Critical);
            QVERIFY(errors.Boxes()[0].text.startsWith(QStringLiteral(
                "Ein Fach mit der Bezeichnung  'MUSIK'  existiert in der aktuellen Klassenstufe")));
            QVERIFY(dlg.IsCanceled());
        }
        // E2 lists the other class only; "Nein" keeps the dialog open, "Ja" stores.
        for (forms::Answer answer : {forms::Answer::No, forms::Answer::Yes}) {
            QList<forms::MsgBoxRequest> asked;
            ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
                asked << r;
                return answer;
            });
            dlg_FachEdit dlg;
            // Names the class being worked on, which the question then leaves out. The expected
            // text has 4b directly after the colon, so a listed 4a would break the match.
            dlg.setActiveKlaBez(QStringLiteral("4a"));
            dlg.Init(4, sport, QStringLiteral("Sport"), QString(), false);
            dlg.show();
            get<QLineEdit>(dlg, QStringLiteral("txtFaBez"))->setText(QStringLiteral("Sport und Spiel"));
            get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked[0].text.contains(QStringLiteral("dieses Fach :\n  -  Klasse  '4b'\n\nWollen Sie")));
            QCOMPARE(dlg.IsCanceled(), answer == forms::Answer::No);
        }
        QCOMPARE(rows(f, QStringLiteral("Sport und Spiel")).size(), 1);
        // Unchanged: nothing asked, the row written again.
        ErrorCatcher errors;
        dlg_FachEdit dlg;
        // Init now gets the name that the loop stored. 4b still holds the subject, but with the
        // name unchanged there is nothing to confirm.
        dlg.Init(4, sport, QStringLiteral("Sport und Spiel"), QString(), false);
        dlg.show();
        get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
        QVERIFY(errors.Boxes().isEmpty());
        QVERIFY(!dlg.IsCanceled());
    }

    void screenshots()
    {
        AppFixture app;
        dlg_FachAdd add;
        add.Init(3);
        add.show();
        // A window grabbed before it is exposed may not have been painted yet.
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        SaveScreenshot(&add, QStringLiteral("dlg_FachAdd"));
        dlg_FachEdit edit;
        edit.Init(4, 1, QStringLiteral("Werken & Gestalten"), QStringLiteral("AG"), true);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        SaveScreenshot(&edit, QStringLiteral("dlg_FachEdit"));
    }
};

KALMORA_TEST_MAIN(tst_FachCatalogue)
#include "tst_FachCatalogue.moc"
