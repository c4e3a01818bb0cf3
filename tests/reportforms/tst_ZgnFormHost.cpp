/*
 * Checks how the host of the report forms picks, opens, fills, saves and closes the form of a
 * school class, against a real database file. Most tests build a Zgn12Fixture with a class and its
 * pupils, then a Host, whose constructor opens that class at once, so options, paper format and
 * error catching have to be set up before it. They then edit fields, move between pupils or close
 * the form, and compare the sheet, the captured message boxes and the rows read back by SQL.
 * Refusals are provoked with SQLite triggers or a foreign file beside the database. The last test
 * drives the same path through the real main window instead of Host.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Texte.h"
#include "platform/ado/Connection.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/KilledWrite.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds ß and ü, the Ł that Latin-1 lacks, and braces, which are group marks in RTF. Text that
// loses its encoding or its escaping on the way to the database and back no longer compares equal.
const QString kTyped = QStringLiteral("Fleiß, Łukasz und Gül {Test}");

// The host with a stand-in for the main window's frame.
struct Host {
    // Building a Host already opens the fixture's class. An ErrorCatcher that should see errors of
    // the opening must therefore exist before the Host, and the class must have its paper format
    // and school year by then.
    explicit Host(Zgn12Fixture& f)
    {
        // The sizes 8 to 16 include the 11 and 14 that the tests expect. The box starts on 8, so
        // reading 11 later shows that the host has set it.
        for (int s = 8; s <= 16; ++s)
            fontSize.addItem(QString::number(s));
        ZgnFormHost::Frame frame;
        // No MDI area is involved here: the form only gets a size. The sub-window handling is
        // covered by inTheMainWindow.
        frame.AddForm = [](QWidget* w) { w->resize(1100, 800); };
        // The callbacks capture this and the frame points at members, so a Host has to stay where
        // it was built for as long as its ZgnFormHost lives.
        frame.SetEnabled = [this](const QString& item, bool on) { enabled[item] = on; };
        frame.lblDsNr = &dsNr;
        frame.cboFontSize = &fontSize;
        frame.SchuelerListeDlg = [this](clsKla&) { ++listShown; };
        frame.IsGradeBookImportOn = [this] { return gradeBookImport; };
        host = std::make_unique<ZgnFormHost>(*f.App().App(), frame);
        host->OpenKla(f.KlaID());
    }
    // The destructor body runs before the members go, so a form still open is deleted while the
    // host, the label and the font box exist. After a close or a failed opening there may be no
    // form, hence the test for null.
    ~Host()
    {
        if (ZgnFormWindow* form = host->ActiveForm())
            delete form;
    }
    // Gives null when no form is open or the open one is not a Zgn12Sheet. level34Forms therefore
    // asks ActiveForm() directly.
    Zgn12Sheet* form() const { return qobject_cast<Zgn12Sheet*>(host->ActiveForm()); }
    QLineEdit* edit(const char* name) const
    {
        return form()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Dereferences the sheet without a check, so it may only be called while a level 1 or 2 form
    // is open.
    RichTextField& verhalten() const { return *form()->Hed(Zgn12Sheet::Verhalten); }

    QLabel dsNr;
    QComboBox fontSize;
    QHash<QString, bool> enabled;
    int listShown = 0;
    bool gradeBookImport = false;
    // Declared last so that it is destroyed first: members go in reverse order, and the frame
    // inside it refers to the ones above.
    std::unique_ptr<ZgnFormHost> host;
};

// Types a text key by key, letters beyond Latin-1 included.
void typeText(QWidget* w, const QString& text)
{
    // Each event carries key code 0 and the character as its text, so the field can only go by the
    // text. The loop takes UTF-16 units, which suits kTyped, as it has no surrogate pairs.
    // sendEvent delivers at once, so the text is complete when the function returns.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QString storedRows(Zgn12Fixture& f, const QString& schueID)
{
    // Reads the table itself and not the pupil objects, so a text that was changed in memory but
    // not saved does not show up here. The stored RTF is turned into plain rows to compare with
    // kTyped.
    const QVariant v = f.App().Db().Conn().ExecuteScalar(
        QStringLiteral("SELECT BeurtVerhalten FROM tbZgn12Texte WHERE SchueID = ?"), {schueID});
    return mod_Main::GetVPETxtRowsByRTFTxt(v.toString());
}

} // namespace

// Qt Test runs each private slot as a test of its own, once per row where a slot of the same name
// with _data exists. The tests share no fixture, so what one does to its database does not reach
// the next.
class tst_ZgnFormHost : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formChoice_data()
    {
        // The school year is one number made of both years: 2010/11 is 20102011. Form types travel
        // as int, which needs no metatype for the enum. For levels 1 and 2 both the paper format
        // and the year decide, and formats 1 and 2 both lead to A4.
        QTest::addColumn<int>("papier");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("sjahr");
        QTest::addColumn<int>("type");
        QTest::newRow("levels 1-2, 2009/10") << 0 << 1 << 20092010 << int(ZgnFormHost::FormZgn12);
        QTest::newRow("levels 1-2, 2010/11") << 0 << 1 << 20102011 << int(ZgnFormHost::FormZgn12Sj2010);
        QTest::newRow("levels 1-2, 2010/11, A4") << 1 << 1 << 20102011 << int(ZgnFormHost::FormZgn12A4Sj2010);
        QTest::newRow("levels 1-2, 2009/10, A4") << 1 << 1 << 20092010 << int(ZgnFormHost::FormZgn12A4);
        QTest::newRow("levels 1-2, 2009/10, format 2") << 2 << 1 << 20092010 << int(ZgnFormHost::FormZgn12A4);
        QTest::newRow("half-year information") << 0 << 0 << 20102011 << int(ZgnFormHost::FormZgnHj);
        QTest::newRow("level 3, A4") << 2 << 2 << 20092010 << int(ZgnFormHost::FormZgn3A4);
        QTest::newRow("level 4") << 0 << 3 << 20102011 << int(ZgnFormHost::FormZgn4);
        // Mask 7 belongs to no form, so the choice has to come back as None and not fall through
        // to some default form.
        QTest::newRow("none") << 0 << 7 << 20102011 << int(ZgnFormHost::None);
    }
    void formChoice()
    {
        QFETCH(int, papier);
        QFETCH(int, mask);
        QFETCH(int, sjahr);
        QFETCH(int, type);
        QCOMPARE(int(ZgnFormHost::ChooseForm(papier, mask, sjahr)), type);
    }

    // Classes of levels 3 and 4 open in their form, by level, half-year and paper format.
    void level34Forms_data()
    {
        // hj 1 is the half-year and 2 the whole year. The half-year rows expect the information
        // form at level 3 as well as level 4, so there the level no longer matters, only the paper
        // format.
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("papier");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("type");
        // The form name is a plain literal, which Qt Test converts for a QString column.
        QTest::newRow("3, year, landscape") << 3 << 2 << 0 << "frm_Zgn3" << int(ZgnFormHost::FormZgn3);
        QTest::newRow("3, year, A4") << 3 << 2 << 1 << "frm_Zgn3_A4" << int(ZgnFormHost::FormZgn3A4);
        QTest::newRow("4, year, landscape") << 4 << 2 << 0 << "frm_Zgn4" << int(ZgnFormHost::FormZgn4);
        QTest::newRow("4, year, A4") << 4 << 2 << 2 << "frm_Zgn4_A4" << int(ZgnFormHost::FormZgn4A4);
        QTest::newRow("3, half-year") << 3 << 1 << 0 << "frm_ZgnHJ" << int(ZgnFormHost::FormZgnHj);
        QTest::newRow("4, half-year, A4") << 4 << 1 << 1 << "frm_ZgnHJ_A4" << int(ZgnFormHost::FormZgnHjA4);
    }
    void level34Forms()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, papier);
        QFETCH(QString, form);
        QFETCH(int, type);
        // The class is named 3a in the level 4 rows too, which is why one window title fits every
        // row.
        Zgn12Fixture f(klaSt, hj, 1, QStringLiteral("3a"));
        // Has to come before Host, since the form is chosen while the class is being opened.
        f.Kla()->setPapierFormat(papier);
        ErrorCatcher errors;
        Host h(f);
        QVERIFY(h.host->ActiveForm());
        QCOMPARE(h.host->ActiveForm()->objectName(), form);
        QCOMPARE(int(h.host->ActiveFormType()), type);
        QCOMPARE(h.host->ActiveForm()->windowTitle(), QStringLiteral("Klasse 3a"));
        QCOMPARE(errors.Count(), 0);
        QVERIFY(f.App().ZgnData()->KlasOpen()->IsHeld(f.KlaID()));
    }

    // Every class of level 1 or 2 opens in the form of its paper format and school year.
    void opensEachForm_data()
    {
        QTest::addColumn<int>("papier");
        QTest::addColumn<int>("sjahr");
        QTest::addColumn<QString>("form");
        QTest::newRow("landscape, 2009/10") << 0 << 20092010 << QStringLiteral("frm_Zgn12");
        QTest::newRow("A4, 2009/10") << 1 << 20092010 << QStringLiteral("frm_Zgn12_A4");
        QTest::newRow("format 2, 2009/10") << 2 << 20092010 << QStringLiteral("frm_Zgn12_A4");
        QTest::newRow("landscape, 2010/11") << 0 << 20102011 << QStringLiteral("frm_Zgn12_2010");
        QTest::newRow("A4, 2010/11") << 1 << 20102011 << QStringLiteral("frm_Zgn12_A4_2010");
    }
    void opensEachForm()
    {
        QFETCH(int, papier);
        QFETCH(int, sjahr);
        QFETCH(QString, form);
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        // Changes the class object and not the database row. The opening below has to see these
        // values, so both are set before Host.
        f.Kla()->setPapierFormat(papier);
        f.Kla()->setSJahr(sjahr);
        ErrorCatcher errors;
        Host h(f);
        QVERIFY(h.form());
        QCOMPARE(h.form()->objectName(), form);
        QCOMPARE(h.form()->windowTitle(), QStringLiteral("Klasse 1a"));
        // Position and number of pupils: the first of the three that the fixture was asked for.
        QCOMPARE(h.dsNr.text(), QStringLiteral("1/3"));
        QCOMPARE(h.edit("ed_ZUNAME")->text(), QStringLiteral("Name1"));
        QCOMPARE(errors.Count(), 0);
    }

    // The first road: open, type, move on — saved without a question; the stored rows are the text.
    void openTypeMoveOn()
    {
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        ErrorCatcher errors;
        Host h(f);
        QVERIFY(h.form());
        QCOMPARE(h.form()->windowTitle(), QStringLiteral("Klasse 1a"));
        QCOMPARE(h.dsNr.text(), QStringLiteral("1/3"));
        QCOMPARE(h.edit("ed_ZUNAME")->text(), QStringLiteral("Name1"));
        QVERIFY(h.enabled.value(QStringLiteral("tlbToolbar_16")));
        // value() gives false for an item that was never reported, so this line holds both for a
        // button switched off and for one never mentioned.
        QVERIFY(!h.enabled.value(QStringLiteral("tlbToolbar_13")));
        QCOMPARE(h.fontSize.currentText(), QStringLiteral("11"));
        h.verhalten().setFocus();
        typeText(&h.verhalten(), kTyped);
        QCOMPARE(h.verhalten().Text(), kTyped);
        // Goes from the first pupil to the second. The same call with 0 below leads back to the
        // first.
        h.host->EvtHndSchuesGoTo(2);
        QCOMPARE(h.dsNr.text(), QStringLiteral("2/3"));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(storedRows(f, f.SchueIDs().at(0)), kTyped);
        QCOMPARE(h.verhalten().Text(), QString()); // the second pupil has no text
        // Going back shows that the text was kept with its pupil and that the empty second sheet
        // did not overwrite it.
        h.host->EvtHndSchuesGoTo(0);
        QCOMPARE(h.verhalten().Text(), kTyped);
    }

    // A report without a name: the question, and what each answer does.
    void namelessReport_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dsNr");
        QTest::addColumn<int>("rows");
        QTest::newRow("Ja: stored without a name") << int(forms::Answer::Yes) << QStringLiteral("2/3") << 3;
        // Deleting Name1 leaves Name2 and Name3. The move then still goes one on from Name2, which
        // has taken the first place, and ends on Name3: 2/2 with 2 rows left.
        QTest::newRow("Nein: deleted") << int(forms::Answer::No) << QStringLiteral("2/2") << 2;
        QTest::newRow("Abbrechen: stays") << int(forms::Answer::Cancel) << QStringLiteral("1/3") << 3;
    }
    void namelessReport()
    {
        QFETCH(int, answer);
        QFETCH(QString, dsNr);
        QFETCH(int, rows);
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        // Declared before the catcher, because the answering function keeps a reference to this
        // list and adds every request to it.
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer(answer);
        });
        Host h(f);
        // Two blanks count as no name, just like an empty field. With Ja they are stored as typed
        // and not trimmed, as the query further down shows.
        h.edit("ed_ZUNAME")->setText(QStringLiteral("  "));
        h.edit("ed_VORNAME")->clear();
        h.verhalten().setText(kTyped);
        h.host->EvtHndSchuesGoTo(2);
        QCOMPARE(asked.size(), 1);
        const forms::MsgBoxRequest& r = asked.at(0);
        QCOMPARE(r.title, QStringLiteral("Zeugnis unvollständig"));
        QCOMPARE(r.icon, forms::Icon::Exclamation);
        QCOMPARE(r.buttons, forms::Buttons::YesNoCancel);
        QCOMPARE(r.defaultButton, 3);
        QCOMPARE(r.text, ZgnFormHost::NamelessPromptText());
        // Lines are parted by a bare carriage return; 13 parts mean 12 of them.
        QCOMPARE(r.text.split(QLatin1Char('\r')).size(), 13);
        QVERIFY(r.text.startsWith(QStringLiteral("Das aktuelle Zeugnis enthält keinen Namen.\r\r")));
        QCOMPARE(h.dsNr.text(), dsNr);
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbSchues")), rows);
        const QString first = f.SchueIDs().at(0);
        if (answer == int(forms::Answer::Yes)) {
            QCOMPARE(
                f.App()
                    .Db()
                    .Conn()
                    .ExecuteScalar(QStringLiteral("SELECT Name FROM tbSchues WHERE SchueID = ?"), {first})
                    .toString(),
                QStringLiteral("  "));
            QCOMPARE(storedRows(f, first), kTyped);
        }
        if (answer == int(forms::Answer::No))
            QCOMPARE(h.edit("ed_ZUNAME")->text(), QStringLiteral("Name3")); // moved on from Name2's place
        if (answer == int(forms::Answer::Cancel)) {
            QCOMPARE(h.verhalten().Text(), kTyped);
            QCOMPARE(h.edit("ed_ZUNAME")->text(), QStringLiteral("  "));
            // The pupil list is not opened either: the typed report would be replaced.
            h.host->mnu_Schueler_Liste_Click();
            QCOMPARE(h.listShown, 0);
            // The second question came from the menu command. It asks again before it opens the
            // list, and Cancel stops it there, so listShown stays 0.
            QCOMPARE(asked.size(), 2);
            QCOMPARE(h.verhalten().Text(), kTyped);
        }
    }

    // A save the database refuses: reported, nothing of the pupil stored, report and position kept;
    // the next move stores it once.
    void failedSave()
    {
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        ErrorCatcher errors;
        Host h(f);
        // Refuses just the insert of the report texts. The pupil's name and the other report data
        // go to tables without a trigger, so finding them unchanged below proves that the save is
        // undone as a whole.
        f.App().Db().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER full BEFORE INSERT ON tbZgn12Texte BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // The apostrophe would end a string literal in SQL glued together from text, so the name
        // also checks that values are bound as parameters.
        h.edit("ed_ZUNAME")->setText(QStringLiteral("Abbé O'Neil"));
        h.verhalten().setText(kTyped);
        h.host->EvtHndSchuesGoTo(2);
        // At least one, as the test does not fix how many errors a refused save reports. What
        // counts is that position, text and tables are as before.
        QVERIFY(errors.Count() >= 1);
        QCOMPARE(h.dsNr.text(), QStringLiteral("1/3"));
        QCOMPARE(h.verhalten().Text(), kTyped);
        const QString first = f.SchueIDs().at(0);
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbZgn12Texte"), QStringLiteral("SchueID = ?"), {first}),
                 0);
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbZgn12Data"), QStringLiteral("SchueID = ?"), {first}),
                 0);
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbSchues"), QStringLiteral("Name = ?"),
                                    {QStringLiteral("Abbé O'Neil")}),
                 0);

        // Closing the class asks whether to close without the report: Nein keeps it open.
        QList<forms::MsgBoxRequest> asked;
        forms::Answer answer = forms::Answer::No;
        {
            // Within this block, questions get Nein and dialogs are dismissed, so the close runs
            // through without waiting for a user.
            forms::ScopedAnswerer answerer(
                [&](const forms::MsgBoxRequest& r) {
                    asked << r;
                    return answer;
                },
                [](QDialog& d) { d.reject(); }); // the error report of the refused save
            // close() gives false when the form declines to close. The trigger is still in place,
            // so the save tried on closing fails again and leads to the question.
            QVERIFY(!h.form()->close());
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.at(0).title, QStringLiteral("Klasse schließen"));
            QCOMPARE(asked.at(0).buttons, forms::Buttons::YesNo);
            QCOMPARE(asked.at(0).defaultButton, 2);
            QVERIFY(asked.at(0).text.endsWith(QStringLiteral("Wollen Sie die Klasse trotzdem schließen ?")));
            QCOMPARE(h.verhalten().Text(), kTyped);
        }

        f.App().Db().Conn().Execute(QStringLiteral("DROP TRIGGER full"));
        // Drops the errors of the refused saves; otherwise the count of 0 after the next move
        // could not hold.
        errors.Clear();
        h.host->EvtHndSchuesGoTo(2);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(h.dsNr.text(), QStringLiteral("2/3"));
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbZgn12Texte"), QStringLiteral("SchueID = ?"), {first}),
                 1);
        QCOMPARE(storedRows(f, first), kTyped);
        // Exactly one row: the earlier failed tries left nothing behind that the successful save
        // would double.
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbSchues"), QStringLiteral("Name = ?"),
                                    {QStringLiteral("Abbé O'Neil")}),
                 1);
    }

    // Her stores refused while her data are read through a copy (a colleague's file beside her database,
    // his, which she may read but not remove): a store of the report she typed says its refusal in one
    // box, and the card keeps what she typed.
    void refusedStoreSaysItOnce_data()
    {
        QTest::addColumn<bool>("log"); // his log beside it, else his store of her file broken off
        QTest::newRow("his log beside her database") << true;
        QTest::newRow("his journal of her database") << false;
    }
    void refusedStoreSaysItOnce()
    {
        QFETCH(bool, log);
        // chown to another account needs root, so for other users the test is skipped and not
        // failed.
        if (::geteuid() != 0)
            QSKIP("Another account's file beside her database takes the administrator to make.");
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        Host h(f);
        ado::Connection conn = f.App().ZgnData()->ZgnDB()->Connection();
        const QString file = conn.FileName();
        // SQLite looks for its log and its rollback journal under the database's full file name
        // with -wal or -journal added, so the file must have exactly this name to be noticed.
        const QString his = file + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
        if (log) {
            QVERIFY(DamagedFile::Write(his, QByteArray(4096, 'w')));
        } else {
            QTemporaryDir dir;
            const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
            // The copy is taken in the middle of a transaction, so it comes with its journal. Both
            // parts are needed: the half-written content goes into the database file, the journal
            // beside it. The temporary folder vanishes at the end of this block, so both are
            // copied out here.
            QVERIFY(KilledWrite::CopyMidTransaction(file, mid));
            QVERIFY(DamagedFile::Write(file, DamagedFile::Read(mid)));
            // QFile::copy does not overwrite: it fails if a journal is already there, and the
            // check then stops the test.
            QVERIFY(QFile::copy(mid + QStringLiteral("-journal"), his));
        }
        QCOMPARE(::chown(QFile::encodeName(his).constData(), 4242, 4242), 0);
        // With owner 4242 and mode 0644 other accounts may read the file, but only its owner may
        // write it.
        QCOMPARE(::chmod(QFile::encodeName(his).constData(), 0644), 0);
        // Her connection opened anew, as her next start opens it.
        conn.Open(file, ado::Connection::OpenMode::ReadWrite, conn.Seen());
        const std::optional<KalmoError> refused = conn.WriteRefusal();
        QVERIFY(refused);
        // Taken after the connection was opened anew, so the comparison at the end covers just the
        // typing and the refused store.
        const QByteArray before = DamagedFile::Read(file);

        ErrorCatcher errors;
        h.edit("ed_ZUNAME")->setText(QStringLiteral("Abbé O'Neil"));
        h.verhalten().setText(kTyped);
        h.host->EvtHndSchuesGoTo(2);
        // The refusal is no error report: the error count stays 0 and the one box carries the
        // refusal's own description.
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, refused->Description());
        QCOMPARE(h.dsNr.text(), QStringLiteral("1/3"));
        QCOMPARE(h.edit("ed_ZUNAME")->text(), QStringLiteral("Abbé O'Neil"));
        QCOMPARE(h.verhalten().Text(), kTyped);
        QCOMPARE(DamagedFile::Read(file), before);
    }

    // Closing the class while what the pupil list left pending is still refused asks before the
    // changes are dropped: Nein keeps the class and its changes, Ja lets both go. The empty class
    // (every pupil deleted) asks the same.
    void pendingPupilListRefusedAtClose_data()
    {
        QTest::addColumn<bool>("deleteAll");
        QTest::addColumn<int>("answer");
        QTest::newRow("Nein keeps the class") << false << int(forms::Answer::No);
        QTest::newRow("Ja closes it") << false << int(forms::Answer::Yes);
        // The empty class is tried with Nein only, which also checks that its pending deletions
        // survive and can be stored later.
        QTest::newRow("empty class, Nein") << true << int(forms::Answer::No);
    }
    void pendingPupilListRefusedAtClose()
    {
        QFETCH(bool, deleteAll);
        QFETCH(int, answer);
        Zgn12Fixture f(1, 2, 3, QStringLiteral("1a"));
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer(answer);
        });
        Host h(f);
        // Blocks deleting pupils, so what the list has pending cannot reach the table until the
        // trigger is dropped.
        f.App().Db().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER full BEFORE DELETE ON tbSchues BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        clsSchues* schues = h.form()->Schues();
        // Without deleteAll the loop runs for i = 1 alone and takes the second pupil; with it, for
        // 0, 1 and 2.
        for (int i = deleteAll ? 0 : 1; i < (deleteAll ? 3 : 2); ++i)
            schues->Delete(f.SchueIDs().at(i));
        // The pupils were deleted behind the form's back, so the sheet is brought in line first: a
        // pupil if one is left, otherwise the empty class.
        h.host->ShowSchueOrNoSchue();
        QCOMPARE(h.form()->close(), answer == int(forms::Answer::Yes));
        // Exactly one entry, so the refused deletion is reported once, however many pupils were to
        // go.
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cSchues :: SyncRows")});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).title, QStringLiteral("Klasse schließen"));
        QCOMPARE(asked.at(0).defaultButton, 2);
        QCOMPARE(asked.at(0).text,
                 QStringLiteral("Die Änderungen der Schülerliste konnten nicht gespeichert werden und gehen "
                                "beim Schließen verloren.\r\rWollen Sie die Klasse trotzdem schließen ?"));
        QCOMPARE(f.App().ZgnData()->KlasOpen()->IsHeld(f.KlaID()), answer == int(forms::Answer::No));
        // Still 3 after either answer: with Ja the pending deletions are lost, not carried out.
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbSchues")), 3);
        // After Ja the form is closed and the class let go, so there is nothing left to save.
        if (answer == int(forms::Answer::Yes))
            return;
        // Kept: once the database takes it, the next save stores the deletions.
        f.App().Db().Conn().Execute(QStringLiteral("DROP TRIGGER full"));
        QVERIFY(h.host->SaveSchueAndZgn());
        QCOMPARE(f.App().Db().Count(QStringLiteral("tbSchues")), deleteAll ? 0 : 2);
    }

    // A show that breaks off leaves nothing that a save could put into another pupil.
    void failedShowStoresNothing()
    {
        Zgn12Fixture f(1, 2, 1, QStringLiteral("1a"));
        ErrorCatcher errors;
        Host h(f);
        // Typed but not saved. This is the text that must not end up with another pupil once its
        // own is gone.
        h.verhalten().setText(kTyped);
        clsSchues* schues = h.form()->Schues();
        schues->DeleteCurrentSchue(); // no current pupil: the show fails
        h.form()->ShowZgn(false, false);
        QCOMPARE(errors.Count(), 1);
        // Nothing can be typed that a save would drop.
        auto* name = h.form()->findChild<QLineEdit*>(QStringLiteral("ed_ZUNAME"));
        QVERIFY(name->isReadOnly());
        QVERIFY(h.verhalten().isReadOnly());
        // The new pupil takes the place of the missing one while the sheet still belongs to the
        // failed show. SaveZgn reports success, yet the new pupil's text must stay empty.
        const auto other = schues->AddNew();
        QVERIFY(h.form()->SaveZgn());
        QCOMPARE(other->Zgn12Texte()->BeurtVerhalten(), QString());
        // The next report that stands whole on the sheet takes typing again.
        h.form()->ShowNewZgn();
        // Still the one error from the broken show, so the new report was shown without a further
        // one.
        QCOMPARE(errors.Count(), 1);
        QVERIFY(!name->isReadOnly());
        QVERIFY(!h.verhalten().isReadOnly());
    }

    // The empty class shows the text size its first report will take, not the box's first entry.
    void emptyClassShowsTheTextSize_data()
    {
        QTest::addColumn<int>("option");
        // 0 leaves the option untouched, and the expected size is then 11. The box itself would
        // start on 8, so neither row can pass by accident.
        QTest::newRow("as delivered") << 0;
        QTest::newRow("14 pt") << 14;
    }
    void emptyClassShowsTheTextSize()
    {
        QFETCH(int, option);
        Zgn12Fixture f(1, 2, 0, QStringLiteral("1a"));
        if (option)
            f.App().App()->Settings()->Optionen()->setZgnTexteFontSize(option);
        ErrorCatcher errors;
        Host h(f);
        // isHidden() tells whether the widget itself was hidden. isVisible() would also depend on
        // all its parents being shown.
        QVERIFY(!h.form()->findChild<QWidget*>(QStringLiteral("picNoSchues"))->isHidden());
        QCOMPARE(h.fontSize.currentText(), QString::number(option ? option : 11));
        QCOMPARE(errors.Count(), 0);
    }

    // The empty class offers the grade-book import only while that import is there.
    void emptyClassOffersOnlyWhatThereIs()
    {
        Zgn12Fixture f(1, 2, 0, QStringLiteral("1a"));
        Host h(f);
        const auto shown = [&](const char* name) {
            return !h.form()->findChild<QWidget*>(QString::fromLatin1(name))->isHidden();
        };
        QVERIFY(shown("Label4")); // "Zeugnisse neu anlegen"
        QVERIFY(!shown("Label5"));
        QVERIFY(!shown("Label6"));
        // The frame's callback reads this flag when it is asked, so the change takes effect only
        // when the empty class is shown again.
        h.gradeBookImport = true;
        h.host->ShowNoSchue();
        QVERIFY(shown("Label5"));
        QVERIFY(shown("Label6"));
    }

    // A class that the open classes do not hold is read as it opens; one that cannot be read is
    // reported once and nothing opens.
    void opensAClassNotHeld_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("readable") << false;
        QTest::newRow("unreadable") << true;
    }
    void opensAClassNotHeld()
    {
        QFETCH(bool, damaged);
        Zgn12Fixture f(1, 2, 2, QStringLiteral("1a"));
        // The fixture leaves its class among the open ones. Without this the host would find it
        // there and never read the database.
        f.App().ZgnData()->KlasOpen()->CloseKla(f.KlaID());
        if (damaged)
            f.App().Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Klassenlehrer_Geschlecht = 'x'"));
        ErrorCatcher errors;
        Host h(f);
        // When the reading fails there is no form, so h.form() is null and nothing else of the
        // sheet may be touched in that row.
        QCOMPARE(h.form() != nullptr, !damaged);
        QCOMPARE(f.App().ZgnData()->KlasOpen()->IsHeld(f.KlaID()), !damaged);
        QCOMPARE(errors.Places(),
                 damaged ? QStringList{QStringLiteral("cKlas :: AddNewFromDb")} : QStringList());
    }

    // A current pupil that the order names but the class never read (stored by an import past the
    // class's pupil objects) shows the empty class, never a report without its pupil.
    void pupilNotLoadedShowsTheEmptyClass()
    {
        Zgn12Fixture f(1, 2, 1, QStringLiteral("1a"));
        Host h(f);
        // Written straight to the database after the class was opened, so the class has no object
        // for this pupil. Adam sorts before Name1, so after Refresh and MoveFirst he is the
        // current one.
        f.App().Db().AddSchue(f.KlaID(), QStringLiteral("Adam"), QStringLiteral("Aaron"));
        clsSchues* schues = h.form()->Schues();
        schues->Refresh();
        schues->MoveFirst();
        // Set up only now, so that the list checked below holds nothing but the errors of this
        // show.
        ErrorCatcher errors;
        h.host->ShowSchueAndZgn();
        QVERIFY(!h.form()->findChild<QWidget*>(QStringLiteral("picNoSchues"))->isHidden());
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cSchues :: GetCurrentSchue")});
    }

    // Opening another class closes the open one first (saving its report); the same class only
    // takes the focus.
    void oneClassAtATime()
    {
        Zgn12Fixture f(1, 2, 2, QStringLiteral("1a"));
        ErrorCatcher errors;
        Host h(f);
        // A QPointer turns null when its form is destroyed, which the check further down relies
        // on; a plain pointer would dangle.
        QPointer<ZgnFormWindow> first = h.host->ActiveForm();
        h.host->OpenKla(f.KlaID());
        QCOMPARE(h.host->ActiveForm(), first.data());
        h.verhalten().setText(kTyped);
        const int other = StoreKla(f.App().Db(), QStringLiteral("2b"), 2, 20102011, 2);
        f.App().Db().AddSchue(other, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        // Puts the second class among the open ones in advance, so this test is about changing
        // classes and not about reading one.
        f.App().ZgnData()->KlasOpen()->AddNewFromDB(other);
        h.host->OpenKla(other);
        // No event loop runs in the test, so a form marked with deleteLater() would live on. This
        // carries out the pending deletions before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(h.form()->windowTitle(), QStringLiteral("Klasse 2b"));
        // Nobody saved the text explicitly: opening the other class did, while it closed the
        // first.
        QCOMPARE(storedRows(f, f.SchueIDs().at(0)), kTyped);
        QVERIFY(!f.App().ZgnData()->KlasOpen()->IsHeld(f.KlaID()));
        QCOMPARE(errors.Count(), 0);
    }

    // Closing the class with a named report saves it; the class is let go.
    void closeSaves()
    {
        Zgn12Fixture f(1, 2, 2, QStringLiteral("1a"));
        ErrorCatcher errors;
        Host h(f);
        h.verhalten().setText(kTyped);
        // true means the form agreed to close: the pupil has a name and the save went through, so
        // no question stood in the way.
        QVERIFY(h.form()->close());
        QCOMPARE(storedRows(f, f.SchueIDs().at(0)), kTyped);
        QVERIFY(!f.App().ZgnData()->KlasOpen()->IsHeld(f.KlaID()));
        QCOMPARE(errors.Count(), 0);
    }

    // In the main window: a class opens maximised in its form, the pupil commands move, closing
    // the class puts it on the recent list, from where it opens again.
    void inTheMainWindow()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString kim = QStringLiteral("Kim");
        const qint32 id = run.AddKla(
            1, 2, QStringLiteral("1a"),
            {{QStringLiteral("Adam"), kim}, {QStringLiteral("Berg"), kim}, {QStringLiteral("Cohn"), kim}});
        QVERIFY(id > 0);
        frm->OpenKla(id);
        QCOMPARE(frm->MdiArea()->subWindowList().size(), 1);
        QVERIFY(frm->MdiArea()->subWindowList().at(0)->isMaximized());
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/3"));
        QVERIFY(frm->Item(QStringLiteral("mnuZgn"))->isEnabled());
        QVERIFY(frm->Button(QStringLiteral("tlbToolbar"), 16)->isEnabled());
        QVERIFY(!frm->Button(QStringLiteral("tlbToolbar"), 13)->isEnabled());
        QCOMPARE(frm->Panel(QStringLiteral("Kla"))->text(), QStringLiteral("1a"));
        frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("2/3"));
        // Leaves a picture of the window in the temp folder, under the same name in every run.
        // save() gives false when it cannot write, so the test needs that folder to be writable.
        QVERIFY(frm->grab().save(QDir::temp().filePath(QStringLiteral("kalmora_frm_Main_Zgn12.png"))));

        // A nameless report and Abbrechen: neither the take-over nor the pupil list opens, the
        // report stays as typed.
        {
            auto* form = qobject_cast<frm_Zgn12_2010*>(frm->ZgnHost()->ActiveForm());
            // The command above moved on to the second pupil, so it is Berg whose names are
            // cleared here.
            form->findChild<QLineEdit*>(QStringLiteral("ed_ZUNAME"))->clear();
            form->findChild<QLineEdit*>(QStringLiteral("ed_VORNAME"))->clear();
            form->Hed(Zgn12Sheet::Verhalten)->setText(kTyped);
            int asked = 0;
            int dialogs = 0;
            forms::ScopedAnswerer answer(
                [&asked](const forms::MsgBoxRequest&) {
                    ++asked;
                    return forms::Answer::Cancel;
                },
                [&dialogs](QDialog& d) {
                    ++dialogs;
                    d.reject();
                });
            frm->Item(QStringLiteral("mnu_Schueler_Uebern"))->trigger();
            frm->Item(QStringLiteral("mnu_Schueler_Liste"))->trigger();
            // One question per command. No dialog was counted, so both stopped at Cancel before
            // opening anything.
            QCOMPARE(asked, 2);
            QCOMPARE(dialogs, 0);
            QCOMPARE(form->Hed(Zgn12Sheet::Verhalten)->Text(), kTyped);
            // Gives the pupil a name again, so that closing the class below does not raise the
            // question about a nameless report. The first name stays empty, as the surname is
            // enough.
            form->findChild<QLineEdit*>(QStringLiteral("ed_ZUNAME"))->setText(QStringLiteral("Berg"));
        }

        frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        // Lets events that the closing left in the queue run before the sub-windows are counted.
        QCoreApplication::processEvents();
        QCOMPARE(frm->MdiArea()->subWindowList().size(), 0);
        QCOMPARE(frm->lblDsNr()->text(), QString());
        QAction* recent = frm->Item(QStringLiteral("mnu_Klasse_Recent1"));
        QVERIFY(recent->isVisible());
        // The ampersand makes the digit the menu entry's shortcut key in Qt.
        QVERIFY(recent->text().startsWith(QStringLiteral("&1:   Klasse 1a")));
        recent->trigger();
        QCOMPARE(frm->MdiArea()->subWindowList().size(), 1);
        // The class was closed while on 2/3, so 1/3 shows that the old position is not kept.
        QCOMPARE(frm->lblDsNr()->text(), QStringLiteral("1/3")); // read anew: the first pupil
        run.Close();
    }
};

// The moc file has to be included below because the Q_OBJECT class is declared in a .cpp file, not
// in a header; without it the class's meta-object code would be missing at link time.
KALMORA_TEST_MAIN(tst_ZgnFormHost)
#include "tst_ZgnFormHost.moc"
