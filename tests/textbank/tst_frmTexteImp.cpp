/*
 * Tests the import of a colleague's text database into the teacher's own, through the real dialog.
 * init() builds two banks, the teacher's in m_fx and the colleague's in m_src inside the exchange
 * folder m_exch; a test then alters the source or its surroundings, starts the import and compares
 * the bank, the message boxes and the work folder afterwards. The source is reached by Choose(),
 * which goes through the file dialog, or by Import(), which fills the fields directly. The rule
 * behind most tests is all or nothing: a file is merged whole with a success message, or the bank
 * keeps its former content and the window stays open.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "model/clsDBTextData.h"
#include "support/AnotherProgram.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FolderOpens.h"
#include "support/OldExchangeFile.h"
#include "support/OpenedFiles.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/frmTexteImp.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Keeps every caption the step label painted, each once in a row.
class CaptionLog : public QObject {
public:
    // The log filters the label's events without owning it. In the tests the log is declared after
    // the dialog and so goes first, and Qt drops a destroyed filter by itself.
    explicit CaptionLog(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList captions;

protected:
    // Captions are noted when the label is painted, not when its text is set, so a step counts
    // only if it really reached the screen. Repaints of an unchanged caption are skipped, and the
    // false at the end lets the label go on to draw itself.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_label->text().isEmpty() &&
            (captions.isEmpty() || captions.last() != m_label->text()))
            captions << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

// The name has to exist in the dialog: findChild gives null otherwise, and the callers use the
// result straight away.
QPushButton* Btn(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QLatin1String(name));
}
QLineEdit* Edit(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QLatin1String(name));
}
} // namespace

class TestTexteImp : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    // The exchange folder, which holds the colleague's file. It has to outlive m_src, whose
    // database lies in it.
    std::unique_ptr<QTemporaryDir> m_exch;
    // The colleague's bank. Its connection is open after init(); tests that change the file's
    // bytes, owner or place close it first.
    std::unique_ptr<TextBankFixture> m_src;

    // Whether a work folder of an import (with its copy of the source) is left in the account's own
    // folder.
    static bool WorkLeft()
    {
        // Looks for folders whose name begins with the work prefix. Each test that asks this
        // expects none, after a success as after a refusal.
        return !QDir(OwnFolder::Path())
                    .entryList({OwnFolder::WorkPrefix() + QLatin1Char('*')}, QDir::Dirs)
                    .isEmpty();
    }
    // Counts in the teacher's bank. The table names do not follow the kind throughout: kinds 1 and
    // 2 have tbTexte1 and tbTexte2, kind 3 has tbTexte36 and kind 4 has tbTexteAll.
    int Count(int art) { return m_fx->Bank().Count(TextBankFixture::TextTable(art)); }
    // Chooses the file through the file dialog, as the teacher does: its path typed as the file name,
    // and „Öffnen“.
    void Choose(frmTexteImp& dlg, const QString& file)
    {
        // The answerer has to be in place before the click, because the file dialog is opened and
        // answered while the click is still running.
        forms::ScopedAnswerer pick([file](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("dlgImportFile"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Importdatei öffnen"));
            Edit(d, "fileNameEdit")->setText(file);
            d.accept();
        });
        Btn(dlg, "cmdFile")->click();
    }
    // The names the file dialog's list shows.
    static QStringList Shown(QListView* list)
    {
        QStringList names;
        // Rows are counted below the list's root index, which is the folder shown; the model can
        // hold other folders besides.
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names << list->model()->index(row, 0, list->rootIndex()).data().toString();
        return names;
    }
    // Gives an invalid index when the name is not listed, which the callers check before they use
    // it.
    static QModelIndex Row(QListView* list, const QString& name)
    {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            if (list->model()->index(row, 0, list->rootIndex()).data().toString() == name)
                return list->model()->index(row, 0, list->rootIndex());
        return {};
    }

    // An import that took nothing leaves the bar empty and no step shown, as before its start.
    static void NothingUnderWay(frmTexteImp& dlg)
    {
        auto* bar = dlg.findChild<QProgressBar*>(QStringLiteral("prgImp"));
        QCOMPARE(bar->value(), bar->minimum());
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblStep"))->text(), QString());
    }

    // Sets the file as the file dialog leaves it, and starts the import.
    static void Import(frmTexteImp& dlg, const QString& file)
    {
        // Goes round the file dialog, so that sources can be tried which cannot be picked there,
        // such as a folder or a name with nothing behind it. The folder field ends in a slash, as
        // it does when the dialog fills it.
        const QFileInfo info(file);
        Edit(dlg, "txtFolder")->setText(info.absolutePath() + QStringLiteral("/"));
        Edit(dlg, "txtFileName")->setText(info.fileName());
        Btn(dlg, "cmdOk")->click();
    }
    // The proposals of a text database with their criteria, as the teacher tells them apart (letter
    // case does not count): "kind|area|criterion|grade|boy's|girl's".
    static QStringList Proposals(ado::Connection& c)
    {
        QStringList rows;
        for (int art = 1; art <= 4; ++art) {
            // Kind 4 has no TextNote column, so a constant 0 takes its place and the rows of all
            // kinds have the same six parts. The join leaves out a proposal whose criterion is
            // missing.
            ado::Recordset rs = c.OpenRecordset(
                QStringLiteral(
                    "SELECT k.TextBereich, k.Krit, %1, t.TextM, t.TextW FROM %2 AS k JOIN %3 AS t ON "
                    "k.KritID = t.KritID")
                    .arg(art == 4 ? QStringLiteral("0") : QStringLiteral("t.TextNote"),
                         TextBankFixture::KritTable(art), TextBankFixture::TextTable(art)));
            // The teacher's second proposal, for example, becomes "2|3|ordnung|1|£ räumt auf.|£
            // räumt auf.". IDs are left out, since the two banks number their rows independently.
            for (; !rs.Eof(); rs.MoveNext())
                rows << QStringList{QString::number(art),
                                    QString::number(rs.Fields(0).Value().toInt()),
                                    rs.Fields(1).Value().toString(),
                                    QString::number(rs.Fields(2).Value().toInt()),
                                    rs.Fields(3).Value().toString(),
                                    rs.Fields(4).Value().toString()}
                            .join(QLatin1Char('|'))
                            .toCaseFolded();
        }
        return rows;
    }
    // The teacher's own proposals, one of them the same as one of the colleague's file.
    void FillTeachersBank()
    {
        // "£ hilft." with grade 2 under "Fleiß" is also in the colleague's file and must not be
        // doubled by a merge. "Ordnung" exists only here and must survive one.
        const int k1 = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Fleiß"));
        m_fx->Bank().AddText(1, k1, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft."));
        const int k2 = m_fx->Bank().AddKrit(2, 3, QStringLiteral("Ordnung"));
        m_fx->Bank().AddText(2, k2, 1, QStringLiteral("£ räumt auf."), QStringLiteral("£ räumt auf."));
    }

private Q_SLOTS:
    // Runs before the first init(), so the recording is in place before any bank of these tests is
    // opened.
    void initTestCase() { OpenedFiles::Install(); }
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_exch = std::make_unique<QTemporaryDir>();
        m_src = std::make_unique<TextBankFixture>(m_exch->path(), QStringLiteral("Kollegin.qmt"));
        // The source holds two proposals of kind 1, none of kind 2, three of kind 3 and one of
        // kind 4. The counts and the expected messages below rest on these numbers, for instance
        // "in 3 Zeilen" for kind 3.
        const int k1 = m_src->AddKrit(1, 1, QStringLiteral("Fleiß"));
        m_src->AddText(1, k1, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft."));
        m_src->AddText(1, k1, 3, QStringLiteral("£ malt."), QStringLiteral("£ malt."));
        const int k3 = m_src->AddKrit(3, 4, QStringLiteral("Betragen"));
        for (int i = 1; i <= 3; ++i)
            m_src->AddText(3, k3, i, QStringLiteral("£ ist höflich %1.").arg(i),
                           QStringLiteral("£ ist höflich."));
        const int k4 = m_src->AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_src->AddText(4, k4, 0, QStringLiteral("£ fehlte."), QStringLiteral("£ fehlte."));
        m_fx->Open();
        // This is the folder the dialog presets for its second choice when no stick is plugged in.
        mod_Main::gobjApp->Settings()->Optionen()->setFolderDataExch(m_exch->path());
    }
    void cleanup()
    {
        // The order matters for the last two: the colleague's database has to be gone before the
        // folder it lies in is removed.
        m_fx.reset();
        m_src.reset();
        m_exch.reset();
    }

    // Without a stick the other folder is preset; a stick plugged in is offered first, with its
    // top folder.
    void opensWithOtherFolder_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("no stick") << false;
        QTest::newRow("stick plugged in") << true;
    }
    void opensWithOtherFolder()
    {
        QFETCH(bool, stick);
        QTemporaryDir drive;
        // The temporary folder plays the stick for as long as this object lives. It is set before
        // the dialog is built, so the dialog finds its drives settled when it opens.
        const ScopedDrives drives(stick ? QStringList{drive.path()} : QStringList());
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        QCOMPARE(Edit(dlg, "txtTextDB")->text(), QStringLiteral("Schule.qmt"));
        auto* removable = dlg.findChild<QRadioButton*>(QStringLiteral("optFolder_0"));
        auto* other = dlg.findChild<QRadioButton*>(QStringLiteral("optFolder_1"));
        QCOMPARE(removable->text(), QStringLiteral("Wechseldatenträger"));
        QCOMPARE(removable->isEnabled(), stick);
        // With a stick the dialog starts on the stick's folder, and the click brings it to the
        // state it starts with otherwise. The checks after this block therefore hold for both
        // rows.
        if (stick) {
            QVERIFY(removable->isChecked());
            QCOMPARE(Edit(dlg, "txtFolder")->text(), drive.path() + QStringLiteral("/"));
            other->click();
        }
        QVERIFY(other->isChecked());
        QCOMPARE(Edit(dlg, "txtFolder")->text(), m_exch->path() + QStringLiteral("/"));
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QString());
        // A folder alone is not enough; OK is released only once a file name is there.
        QVERIFY(!Btn(dlg, "cmdOk")->isEnabled());
        // A cancelled file dialog changes nothing.
        {
            // The inner block ends this answerer before Choose() sets up its own for the next file
            // dialog.
            forms::ScopedAnswerer cancel([](QDialog& d) { d.reject(); });
            Btn(dlg, "cmdFile")->click();
        }
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QString());
        Choose(dlg, m_src->File());
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QStringLiteral("Kollegin.qmt"));
        QVERIFY(Btn(dlg, "cmdOk")->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    // All four kinds: five steps, the bar up to each kind's source rows, success, closed, no copy
    // left; a second run adds nothing.
    void importsAllKinds()
    {
        // Both passes use the same bank. The counts at the end are the same each time, so the
        // second pass must have recognised all six proposals as already present.
        for (int run = 1; run <= 2; ++run) {
            ErrorCatcher errors;
            frmTexteImp dlg;
            dlg.show();
            Choose(dlg, m_src->File());
            CaptionLog log(dlg.findChild<QLabel*>(QStringLiteral("lblStep")));
            auto* bar = dlg.findChild<QProgressBar*>(QStringLiteral("prgImp"));
            QList<int> maxima;
            bool shot = false;
            bool closable = true;
            clsDBTextData* db = mod_Main::gobjApp->TxtData();
            const auto link = connect(db, &clsDBTextData::TexteSynced, this, [&](int n) {
                // The first row of a kind is the moment to read the bar's maximum. Kind 2 has no
                // rows and so no entry, which leaves 2, 3 and 1.
                if (n == 1)
                    maxima << bar->maximum();
                // Tries to close the window in the middle of the import. The first refusal makes
                // the flag false and the short circuit then stops further calls. The flag also
                // stays true if the signal never comes, so the later check covers that case too.
                closable = closable && dlg.close();
                // Escape and the cancel button must not stop the import either. That they do not
                // is shown by the full counts and the accepted result at the end.
                QTest::keyClick(&dlg, Qt::Key_Escape);
                Btn(dlg, "cmdCancel")->click();
                // One picture is enough: it is taken in the first pass, at the first signal that
                // arrives while step 4 is shown.
                if (!shot && run == 1 &&
                    dlg.findChild<QLabel*>(QStringLiteral("lblStep"))
                        ->text()
                        .contains(QStringLiteral("4 von"))) {
                    shot = true;
                    SaveScreenshot(&dlg, QStringLiteral("frmTexteImp_running"));
                }
            });
            Btn(dlg, "cmdOk")->click();
            // The sender outlives this pass, but the lambda refers to the dialog, the bar and
            // other locals of it. Left connected, the second import would call into objects that
            // are gone.
            disconnect(link);
            QVERIFY(!closable);
            QCOMPARE(log.captions, (QStringList{"Schritt  1 von 5", "Schritt  2 von 5", "Schritt  3 von 5",
                                                "Schritt  4 von 5", "Schritt  5 von 5"}));
            QCOMPARE(maxima, (QList<int>{2, 3, 1}));
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text,
                     QStringLiteral("Die aktuelle Textdatenbank wurde erfolgreich synchronisiert."));
            // After success the dialog closes itself as accepted; in the failing tests below it
            // stays visible.
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(!dlg.isVisible());
            QVERIFY(!WorkLeft());
            QCOMPARE(Count(1), 2);
            QCOMPARE(Count(2), 0);
            QCOMPARE(Count(3), 3);
            QCOMPARE(Count(4), 1);
            QCOMPARE(errors.Count(), 0);
        }
    }

    // A log beside the file ("-wal") is none of the program's, and may be any database's: the file is
    // imported as it lies, with its last state written into it, and the log (or whatever lies at its name) is
    // neither read nor touched.
    void aLogBesideTheFileIsNeverRead_data()
    {
        QTest::addColumn<QString>("log");
        QTest::newRow("another program's log") << "log";
        QTest::newRow("a FIFO at the log's name") << "fifo";
    }
    void aLogBesideTheFileIsNeverRead()
    {
        QFETCH(QString, log);
        // SQLite looks for a database's write-ahead log under this name, right beside the file.
        const QString wal = m_src->File() + QStringLiteral("-wal");
        // The fixture's own connection is closed first, so that it takes no part in the change of
        // journal mode.
        m_src->Conn().Close();
        AnotherProgram other(m_src->File());
        if (log == QLatin1String("log")) {
            // With automatic checkpoints off the change stays in the log: the database file still
            // says "Fleiß", and "NurImWal" can be found only by someone who reads the log. SQLite
            // writes a log back and removes it when the last connection closes, so the other
            // program is kept until the end of the test.
            QVERIFY(other.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                               QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                               QStringLiteral("UPDATE tbKrits1 SET Krit = 'NurImWal'")}));
            QVERIFY(QFileInfo(wal).size() > 0);
        } else {
            // Opening a FIFO for reading normally waits until somebody writes to it. An import
            // that opened this name would hang instead of finishing.
            QCOMPARE(::mkfifo(QFile::encodeName(wal).constData(), 0644), 0);
        }
        // The FIFO is not read here for the same reason: the test itself would wait on it.
        const QByteArray logBefore = log == QLatin1String("log") ? DamagedFile::Read(wal) : QByteArray();
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        Import(dlg, m_src->File());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(!WorkLeft());
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Die aktuelle Textdatenbank wurde erfolgreich synchronisiert."));
        // The bank had no criteria of kind 1 before the import, so the joined list would be
        // exactly "NurImWal" if the log had been taken into account.
        QVERIFY(m_fx->Bank()
                    .Conn()
                    .ExecuteScalar(QStringLiteral("SELECT group_concat(Krit) FROM tbKrits1"))
                    .toString() != QStringLiteral("NurImWal"));
        if (log == QLatin1String("log"))
            QCOMPARE(DamagedFile::Read(wal), logBefore);
    }

    // The import's commit over the bank and the copy of the colleague's file wrote a super-journal
    // ("Kalmora-Text-DB-7.qmt-mj…") beside the bank, in the data folder the group may share, and a
    // kill during it left that there for good. The engine opens none; of the data folder it opens
    // only the bank and its journal.
    void importOpensNoSuperJournal()
    {
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        // Cleared after the dialog is shown, so the record holds what the import opens and not
        // what the window opened on its way up.
        OpenedFiles::Clear();
        Import(dlg, m_src->File());
        // The names are taken before the bank is counted, so the test's own reading is not in the
        // list.
        const QStringList opened = OpenedFiles::Names();
        QCOMPARE(Count(3), 3);
        const QString bank = m_fx->Bank().File();
        // The bank's journal was written through the recorded layer: the record is the import's.
        QVERIFY2(opened.contains(bank + QStringLiteral("-journal")),
                 qPrintable(opened.join(QLatin1Char('\n'))));
        // Links in the path are resolved on both sides; otherwise the same folder under two
        // spellings would not be recognised.
        const QString data = QDir(m_fx->App().DataDir()).canonicalPath();
        QStringList inDataFolder;
        // The folder of each name is resolved, not the name itself: a journal may be deleted by
        // now, and the canonical path of a missing file is empty. The bank and its "-journal" are
        // the two permitted names.
        for (const QString& name : opened)
            if (QFileInfo(QFileInfo(name).absolutePath()).canonicalFilePath().startsWith(data) &&
                name != bank && name != bank + QStringLiteral("-journal"))
                inDataFolder << name;
        QCOMPARE(inDataFolder, QStringList());
        QCOMPARE(errors.Count(), 0);
    }

    // Kind 3 failing, or no text database open: reported, no success, the window open with its
    // choices, nothing of the file (not even the kind before the failing one), no copy left.
    void failureKeepsWindowOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("kind 3 fails") << "kind 3";
        QTest::newRow("no text database") << "no database";
    }
    // The fault lies in the teacher's bank or in the application, never in the source. The file
    // itself could be imported, so what is tested is how a started import is taken back.
    void failureKeepsWindowOpen()
    {
        QFETCH(QString, fault);
        const QString source = m_src->File();
        // The trigger aborts the first insert into the table of kind 3. Kind 1 comes before it and
        // has rows to write, so the zero counts at the end show that its rows were rolled back as
        // well.
        if (fault == QStringLiteral("kind 3")) {
            m_fx->Bank().Conn().Execute(QStringLiteral(
                "CREATE TRIGGER voll BEFORE INSERT ON tbTexte36 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        }
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        // Switched after the window is open: the dialog came up with a bank in place and finds
        // none when the import starts.
        if (fault == QStringLiteral("no database"))
            mod_Main::gobjApp->SetNewTextDB(QStringLiteral("Fehlt"));
        Choose(dlg, source);
        Btn(dlg, "cmdOk")->click();
        QVERIFY(errors.Count() >= 1);
        for (const auto& box : errors.Boxes())
            QVERIFY(!box.text.contains(QStringLiteral("erfolgreich")));
        QVERIFY(dlg.isVisible());
        QVERIFY(Btn(dlg, "cmdOk")->isEnabled());
        NothingUnderWay(dlg);
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QFileInfo(source).fileName());
        QVERIFY(!WorkLeft());
        for (int art = 1; art <= 4; ++art)
            QCOMPARE(Count(art), 0);
        // The criteria are written along with the proposals and have to vanish with them; a
        // leftover "Fleiß" without proposals would show here.
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbKrits1")), 0);
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbKrits36")), 0);
    }

    // A file the import cannot read whole, or with values the bank cannot take, or a folder where the
    // file was expected: one sentence naming the teacher's file (by name only) and what is wrong, no
    // report, the window open, and the text database byte for byte as it was.
    void unreadableFileIsRefused_data()
    {
        // Holds either SQL to run on the colleague's file or one of the keywords, such as "text",
        // "cut" or "fifo", that the test function handles by itself. The second column is the
        // complete message expected, in which "%1" stands for the current account.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("said");
        const QString refused =
            QStringLiteral("Die Textvorschläge der Datei „Kollegin.qmt“ können nicht importiert werden");
        QTest::newRow("criteria of kind 2 gone")
            << "DROP TABLE tbKrits2" << refused + ", da die Tabelle „tbKrits2“ fehlt.";
        QTest::newRow("girls' wordings of kind 3 gone")
            << "ALTER TABLE tbTexte36 DROP COLUMN TextW"
            << refused + ", da die Spalte „TextW“ der Tabelle „tbTexte36“ fehlt.";
        // SQLite does not enforce a column's type: a word that cannot be turned into a number is
        // stored as text in a number column. The import therefore has to look at the stored
        // values, not at the declared type.
        QTest::newRow("a criterion number as a word")
            << "UPDATE tbTexte1 SET KritID = 'eins' WHERE TextM = '£ malt.'"
            << refused +
                   ", da die Spalte „KritID“ der Tabelle „tbTexte1“ in 1 Zeile ungültige Werte enthält.";
        // SQLite stores 1e308 as a floating-point number without complaint, but it is far beyond
        // the range of any integer.
        QTest::newRow("an area beyond every number")
            << "UPDATE tbKritsAll SET TextBereich = 1e308"
            << refused + ", da die Spalte „TextBereich“ der Tabelle „tbKritsAll“ in 1 Zeile ungültige Werte "
                         "enthält.";
        // A BLOB in a text column. The statement has no condition, so all three proposals of kind
        // 3 are hit and the message counts 3 rows.
        QTest::newRow("a wording as bytes")
            << "UPDATE tbTexte36 SET TextM = x'00ff10'"
            << refused +
                   ", da die Spalte „TextM“ der Tabelle „tbTexte36“ in 3 Zeilen ungültige Werte enthält.";
        // The grades in the file are 1, 2 and 3. Two of them are above 1 and become 99, and the
        // sound row is not counted.
        QTest::newRow("grade 99")
            << "UPDATE tbTexte36 SET TextNote = 99 WHERE TextNote > 1"
            << refused +
                   ", da die Spalte „TextNote“ der Tabelle „tbTexte36“ in 2 Zeilen keine Note von 1 bis 6 "
                   "enthält.";
        // Area 4 is a real area, but in this bank it belongs to kind 3 ("Betragen"). The check has
        // to go by the kind, not by a common range.
        QTest::newRow("an area of another kind")
            << "UPDATE tbKrits1 SET TextBereich = 4"
            << refused + ", da die Spalte „TextBereich“ der Tabelle „tbKrits1“ in 1 Zeile keinen Textbereich "
                         "dieser Textart enthält.";
        QTest::newRow("a criterion without name")
            << "UPDATE tbKrits1 SET Krit = NULL"
            << refused + ", da die Spalte „Krit“ der Tabelle „tbKrits1“ in 1 Zeile leer ist.";
        // The table is built anew without a key, as a primary key would not let the same number in
        // twice. The one criterion is copied under two names, and the message counts both rows,
        // not just the second.
        QTest::newRow("a criterion number twice")
            << "CREATE TABLE neu (KritID INTEGER, Krit TEXT, TextBereich INTEGER); "
               "INSERT INTO neu SELECT KritID, Krit, TextBereich FROM tbKrits36; "
               "INSERT INTO neu SELECT KritID, 'Zweites', TextBereich FROM tbKrits36; "
               "DROP TABLE tbKrits36; ALTER TABLE neu RENAME TO tbKrits36"
            << refused +
                   ", da die Spalte „KritID“ der Tabelle „tbKrits36“ in 2 Zeilen doppelte Werte enthält.";
        QTest::newRow("a girl's wording missing")
            << "UPDATE tbTexteAll SET TextW = NULL"
            << refused + ", da die Spalte „TextW“ der Tabelle „tbTexteAll“ in 1 Zeile leer ist.";
        // The value itself is a proper number; what is wrong is that no criterion has it. Such a
        // row can be made only with foreign keys off, which the test function sees to.
        QTest::newRow("a proposal without its criterion")
            << "UPDATE tbTexte1 SET KritID = 999 WHERE TextM = '£ malt.'"
            << refused +
                   ", da die Spalte „KritID“ der Tabelle „tbTexte1“ in 1 Zeile ein Kriterium nennt, das "
                   "in der Datei fehlt.";
        // "ö" is the two bytes C3 B6 in UTF-8. Taking away the first leaves a lone B6, which is no
        // valid character. The casts to BLOB and back make the replacement work on bytes; each of
        // the three wordings has one "ö".
        QTest::newRow("a wording's character cut in two")
            << "UPDATE tbTexte36 SET TextW = CAST(replace(CAST(TextW AS BLOB), x'c3b6', x'b6') AS TEXT)"
            << refused +
                   ", da die Spalte „TextW“ der Tabelle „tbTexte36“ in 3 Zeilen ungültige Zeichen enthält.";
        QTest::newRow("a criterion named by a NUL byte")
            << "UPDATE tbKrits1 SET Krit = char(0)"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits1“ in 1 Zeile ungültige Zeichen enthält.";
        // A criterion is a name, on one line: no tab nor line break, and no longer than its dialog takes.
        QTest::newRow("a criterion with a tab")
            << "UPDATE tbKrits1 SET Krit = 'Flei' || char(9) || 'ß'"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits1“ in 1 Zeile ungültige Zeichen enthält.";
        QTest::newRow("a criterion with a carriage return")
            << "UPDATE tbKrits36 SET Krit = 'Betragen' || char(13)"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits36“ in 1 Zeile ungültige Zeichen enthält.";
        QTest::newRow("an additional texts' criterion with a line feed")
            << "UPDATE tbKritsAll SET Krit = 'Bemer' || char(10) || 'kungen'"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKritsAll“ in 1 Zeile ungültige Zeichen enthält.";
        // Nor does a criterion hold a line or paragraph separator or a mark that turns the writing
        // direction, in any of the four kinds.
        QTest::newRow("a criterion with a line separator")
            << "UPDATE tbKrits1 SET Krit = 'Flei' || char(8232) || 'ß'"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits1“ in 1 Zeile ungültige Zeichen enthält.";
        // char(8233) is U+2029, the paragraph separator. The source has no criterion of kind 2 to
        // change, so this row inserts one.
        QTest::newRow("a criterion of kind 2 with a paragraph separator")
            << "INSERT INTO tbKrits2 (KritID, Krit, TextBereich) VALUES (7, 'Ord' || char(8233) || 'nung', 3)"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits2“ in 1 Zeile ungültige Zeichen enthält.";
        // char(8238) is U+202E, which makes the text after it run from right to left. It changes
        // no letter, so the name would only look different.
        QTest::newRow("a criterion with a right-to-left override")
            << "UPDATE tbKrits36 SET Krit = char(8238) || 'Betragen'"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits36“ in 1 Zeile ungültige Zeichen enthält.";
        // The codes 8234 to 8237 are U+202A to U+202D, the neighbours of the mark in the row
        // before. One row with all four is counted once.
        QTest::newRow("an additional texts' criterion with embeddings")
            << "UPDATE tbKritsAll SET Krit = char(8234) || 'Bemer' || char(8235) || 'kungen' || char(8236, "
               "8237)"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKritsAll“ in 1 Zeile ungültige Zeichen enthält.";
        // SQLite keeps this number in the file's header so that programs can mark their own files.
        // The tables are left as they were, so the mark alone leads to the refusal.
        QTest::newRow("another program's file")
            << "PRAGMA application_id = 1514957933"
            << refused + ", da die Datei die Kennung (application_id) eines anderen Programms trägt.";
        // The hex form of 1,000,000 zero bytes is 2,000,000 digits, each of which is then turned
        // into an "x".
        QTest::newRow("a criterion of 2,000,000 characters")
            << "UPDATE tbKrits36 SET Krit = replace(hex(zeroblob(1000000)), '0', 'x')"
            << refused +
                   ", da die Spalte „Krit“ der Tabelle „tbKrits36“ in 1 Zeile einen zu langen Text enthält.";
        // The other kinds do have a TextNote column, kind 4 does not. A column is judged by its
        // own table, not by whether the name is known somewhere.
        QTest::newRow("a column of its own")
            << "ALTER TABLE tbTexteAll ADD COLUMN TextNote INTEGER"
            << refused +
                   ", da die Tabelle „tbTexteAll“ die Spalte „TextNote“ enthält, die diese Programmversion "
                   "nicht kennt.";
        QTest::newRow("a text file") << "text" << refused + ": Datenformat nicht erkannt.";
        QTest::newRow("cut short") << "cut" << refused + ": Datenformat nicht erkannt.";
        QTest::newRow("a class exchange file") << "classes" << refused + ": Datenformat nicht erkannt.";
        QTest::newRow("a folder") << "folder"
                                  << "„Kollegin.qmt“ ist ein Ordner und keine Datei mit Textvorschlägen.";
        QTest::newRow("gone") << "gone"
                              << "Die Datei „Kollegin.qmt“ ist nicht vorhanden.";
        // A FIFO at the name is there, and said as what it is.
        QTest::newRow("a FIFO") << "fifo"
                                << "Unter dem Namen „Kollegin.qmt“ liegt keine Datei, sondern eine Pipe "
                                   "(FIFO), die dem Benutzerkonto %1 gehört; nichts wird kopiert.";
        // In a folder others write: a colleague's link to a bank of the teacher's own, or his file
        // for him alone.
        QTest::newRow("another account's link")
            << "link"
            << "Unter dem Namen „Kollegin.qmt“ liegt eine Verknüpfung, die dem Benutzerkonto „4242“ gehört; "
               "ihr wird nicht gefolgt, und nichts wird kopiert.";
        QTest::newRow("another account's file, not shared")
            << "private"
            << "Die Datei „Kollegin.qmt“ gehört dem Benutzerkonto „4242“ und ist nicht für Sie freigegeben; "
               "sie wird nicht kopiert.";
        // A colleague's link "klasse3a" in the group's exchange folder (2770) that leads to her private
        // folder, where a bank of hers lies: not followed, and nothing of hers is merged.
        QTest::newRow("another account's link on the way")
            << "way"
            << "Auf dem Weg zur Datei „Kollegin.qmt“ liegt unter dem Namen „klasse3a“ eine Verknüpfung, die "
               "dem Benutzerkonto „4242“ gehört, in einem Ordner, in den auch andere schreiben dürfen; ihr "
               "wird nicht gefolgt, und nichts wird kopiert.";
        // His link in a folder of his own (0755) in the exchange folder: he chose where it leads.
        QTest::newRow("another account's link in his own folder")
            << "his"
            << "Auf dem Weg zur Datei „Kollegin.qmt“ liegt unter dem Namen „klasse3a“ eine Verknüpfung, die "
               "dem Benutzerkonto „4242“ gehört, doch zu einer Austauschdatei führen nur Ihre eigenen "
               "Verknüpfungen und die des Administrators; ihr wird nicht gefolgt, und nichts wird kopiert.";
    }
    void unreadableFileIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, said);
        // Only the FIFO row has the place holder, because its owner is whoever runs the test. The
        // other rows skip this, as arg() would warn about a missing place marker.
        if (said.contains(QLatin1String("%1")))
            said = said.arg(QStringLiteral("„%1“").arg(mod_Main::AccountName(::geteuid())));
        FillTeachersBank();
        QString source = m_src->File();
        // Lies outside the exchange folder and plays the colleague's home, where the private
        // folder is made.
        const QTemporaryDir home;
        if (change == QLatin1String("text")) {
            m_src->Conn().Close();
            QVERIFY(DamagedFile::Write(source, "Das ist keine Datenbank.\n"));
        } else if (change == QLatin1String("cut")) {
            m_src->Conn().Close();
            QVERIFY(DamagedFile::Write(source, DamagedFile::Read(source).left(3000)));
        } else if (change == QLatin1String("classes")) {
            m_src->Conn().Close();
            QVERIFY(QFile::remove(source));
            basDBSchema::CreateKlaTemplate(source);
        } else if (change == QLatin1String("link") || change == QLatin1String("private")) {
            // Giving a file or link to another user ID needs root, so these rows are skipped for
            // an ordinary account.
            if (::geteuid() != 0)
                QSKIP("Only the administrator can make an entry of another account.");
            m_src->Conn().Close();
            const QByteArray native = QFile::encodeName(source);
            if (change == QLatin1String("link")) {
                // The real file is moved aside and a link takes its name. The link leads to a
                // sound file, so whatever is refused is refused because of the link.
                const QString own = source + QStringLiteral(".eigen");
                QVERIFY(QFile::rename(source, own));
                QVERIFY(QFile::link(own, source));
            } else {
                QCOMPARE(::chmod(native.constData(), 0600), 0);
            }
            // lchown changes a link itself and not what it points to. For the "private" row the
            // name is a plain file, and there it works like chown, so one call serves both rows.
            QCOMPARE(::lchown(native.constData(), 4242, 4242), 0);
        } else if (change == QLatin1String("way") || change == QLatin1String("his")) {
            if (::geteuid() != 0)
                QSKIP("Only the administrator can make a link of another account.");
            m_src->Conn().Close();
            const QString privat = home.filePath(QStringLiteral("privat"));
            QVERIFY(QDir().mkpath(privat));
            QVERIFY(QFile::setPermissions(privat, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
            QVERIFY(QFile::rename(source, privat + QStringLiteral("/Kollegin.qmt")));
            // 02770 lets the group write in the folder. That is what the message of the "way" row
            // refers to: in such a folder others can put a link in the way.
            QCOMPARE(::chmod(QFile::encodeName(m_exch->path()).constData(), 02770), 0);
            QString link = m_exch->filePath(QStringLiteral("klasse3a"));
            if (change == QLatin1String("his")) {
                const QByteArray own = QFile::encodeName(m_exch->filePath(QStringLiteral("seins")));
                // With 0755 only the owner can add entries here. The link then lies in a folder
                // not open to others, which leads to the second of the two messages about links on
                // the way.
                QCOMPARE(::mkdir(own.constData(), 0755), 0);
                QCOMPARE(::chown(own.constData(), 4242, 4242), 0);
                link = m_exch->filePath(QStringLiteral("seins/klasse3a"));
            }
            QVERIFY(QFile::link(privat, link));
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
            // From here on the source is named through the link, while the bank itself lies in the
            // private folder.
            source = link + QStringLiteral("/Kollegin.qmt");
        } else if (change == QLatin1String("folder") || change == QLatin1String("gone") ||
                   change == QLatin1String("fifo")) {
            // These three rows start by removing the file; "gone" leaves it at that, the others
            // put something else in its place.
            m_src->Conn().Close();
            QVERIFY(QFile::remove(source));
            if (change == QLatin1String("folder"))
                QVERIFY(QDir().mkdir(source));
            if (change == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0644), 0);
        } else {
            // With foreign keys enforced, SQLite could reject some of these changes before the
            // import ever saw them, such as a proposal whose criterion does not exist.
            m_src->Conn().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            // Statements are cut at the semicolon and run one by one, so no change in the table
            // above may have a semicolon inside a quoted text.
            for (const QString& sql : change.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                m_src->Conn().Execute(sql);
        }
        const QString bank = m_fx->Bank().File();
        // The bytes are read after the teacher's own proposals are in, so the comparison at the
        // end also covers them.
        const QByteArray before = DamagedFile::Read(bank);
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        Import(dlg, source);
        // A refusal is an expected outcome: no error is reported from any place in the code, and
        // there is just the one message box.
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, said);
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("Textvorschläge importieren"));
        QCOMPARE(errors.Boxes().first().icon, forms::Icon::Exclamation);
        QVERIFY(dlg.isVisible());
        QVERIFY(Btn(dlg, "cmdOk")->isEnabled());
        NothingUnderWay(dlg);
        QVERIFY(!WorkLeft());
        QVERIFY(DamagedFile::Read(bank) == before);
        // Matches the first row alone. The row that doubles a criterion also drops a table, but it
        // begins with CREATE, so one picture is saved.
        if (change.startsWith(QLatin1String("DROP")))
            SaveScreenshot(&dlg, QStringLiteral("frmTexteImp_refused"));
    }

    // Damaged copies of a colleague's file, from a fixed seed: each is merged whole (the text database
    // sound, with its own proposals and the file's) or refused with one sentence and the text
    // database byte for byte as it was; never a report.
    void damagedFilesAreMergedWholeOrRefused()
    {
        // In memory where the system offers it: the files and imports sync some thousand times.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (shm.isDir() && shm.isWritable()) {
            const QByteArray tmp = qgetenv("TMPDIR");
            // The test framework has already run init() with the usual temporary folder. The
            // fixture is taken down and built again by hand so that its folders are created under
            // the new TMPDIR.
            cleanup();
            qputenv("TMPDIR", QFile::encodeName(shm.filePath()));
            init();
            // Restored at once, as only the creation of the folders depends on it. A null value
            // means the variable was not set before, which is different from set but empty.
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        }
        FillTeachersBank();
        // Closed before the bytes are read, so that the copy is taken from a file no connection is
        // still working on.
        m_src->Conn().Close();
        const QByteArray sound = DamagedFile::Read(m_src->File());
        const QString source = QDir(m_exch->path()).filePath(QStringLiteral("Kaputt.qmt"));
        const QString scratch = QDir(m_exch->path()).filePath(QStringLiteral("x.qmt"));
        const QString bank = m_fx->Bank().File();
        ado::Connection& own = m_fx->Bank().Conn();
        // The fixed seed makes each run produce the same 300 files, so a failure named by its file
        // number can be repeated.
        QRandomGenerator rng(20132014);
        int merged = 0;
        int refused = 0;
        // The remainder i % 4 takes the four sorts of damage in turn, 75 files each. The bank is
        // not reset between rounds, so its content and bytes are read afresh at the start of each
        // one.
        for (int i = 0; i < 300; ++i) {
            const QString what = QStringLiteral("file %1 (damage %2)").arg(i).arg(i % 4);
            QVERIFY(DamagedFile::Write(source, DamagedFile::Of(sound, i % 4, rng, scratch)));
            const QByteArray before = DamagedFile::Read(bank);
            const QStringList old = Proposals(own);
            ErrorCatcher errors;
            frmTexteImp dlg;
            Import(dlg, source);
            QVERIFY2(errors.Places().isEmpty(),
                     qPrintable(what + QLatin1Char(' ') + errors.Descriptions().join(' ')));
            QVERIFY2(errors.Boxes().size() == 1, qPrintable(what));
            const QString text = errors.Boxes().first().text;
            // The import works on a copy; the message must speak of the teacher's file and not of
            // the name of that copy.
            QVERIFY2(!text.contains(frmTexteImp::TempFileName()), qPrintable(what + QLatin1Char(' ') + text));
            if (dlg.result() == QDialog::Accepted) {
                ++merged;
                QVERIFY2(text.startsWith(QStringLiteral("Die aktuelle Textdatenbank wurde ")),
                         qPrintable(what + QLatin1Char(' ') + text));
                QCOMPARE(own.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                         QStringLiteral("ok"));
                // What should have arrived is read from the damaged file itself, because the
                // damage may have changed a wording without making the file unreadable.
                ado::Connection file;
                file.Open(source, ado::Connection::OpenMode::ReadOnly);
                const QStringList now = Proposals(own);
                const QStringList taken = Proposals(file);
                // The expected content is the union of both banks. With an intact file in the
                // first round that is 2 + 6 - 1 = 7, as one proposal is in both. Comparing the
                // list's size with the set's shows that none was stored twice.
                const QSet<QString> expected =
                    QSet<QString>(old.cbegin(), old.cend()) + QSet<QString>(taken.cbegin(), taken.cend());
                QVERIFY2(QSet<QString>(now.cbegin(), now.cend()) == expected && now.size() == expected.size(),
                         qPrintable(what));
                // No byte of the file reaches the bank as a replacement mark or a control character.
                static const QRegularExpression broken(
                    QStringLiteral("[\\x{0}-\\x{8}\\x{b}\\x{c}\\x{e}-\\x{1f}\\x{7f}-\\x{9f}\\x{fffd}]"));
                // Tab, line feed and carriage return (9, a and d) are left out of the pattern, so
                // a wording that holds them passes.
                for (const QString& proposal : now)
                    QVERIFY2(!broken.match(proposal).hasMatch(),
                             qPrintable(what + QLatin1Char(' ') + proposal));
            } else {
                ++refused;
                QVERIFY2(
                    text.startsWith(QStringLiteral("Die Textvorschläge der Datei „Kaputt.qmt“ können nicht "
                                                   "importiert werden")),
                    qPrintable(what + QLatin1Char(' ') + text));
                // The bytes are compared, not just the rows, so a write that was begun and taken
                // back with traces would be noticed.
                QVERIFY2(DamagedFile::Read(bank) == before, qPrintable(what));
            }
        }
        qInfo("%d files merged, %d refused", merged, refused);
        // Both outcomes have to occur. If all files were refused, or all merged, half of the
        // checks in the loop would never have run.
        QVERIFY(merged > 0);
        QVERIFY(refused > 0);
    }

    // A colleague's file of an earlier version of the program: no mark, and a stamp of its last change
    // that is positive, as half of them are. It is taken whole, and its wordings keep their line and
    // paragraph separators and their direction marks.
    void earlierVersionsFileIsTaken()
    {
        // The line and paragraph separators and the marks U+202A to U+202E lead to a refusal in a
        // criterion's name. In a wording they are permitted and must not be stripped.
        const QString wording =
            QStringLiteral("£ liest.\u2028£ schreibt.\u2029\u202A\u202B\u202C\u202D\u202E");
        const int k = m_src->AddKrit(2, 3, QStringLiteral("Ordnung"));
        m_src->AddText(2, k, 1, wording, wording);
        // Needs the open connection, so the file is made to look old before it is closed.
        OldExchangeFile::AsEarlierVersion(m_src->Conn());
        m_src->Conn().Close();
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        Import(dlg, m_src->File());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Die aktuelle Textdatenbank wurde erfolgreich synchronisiert."));
        QCOMPARE(Count(1), 2);
        QCOMPARE(Count(3), 3);
        QCOMPARE(Count(4), 1);
        // Both wordings were stored alike. The row is looked up by one column and compared by the
        // other, so a single lost mark shows either as no row found or as a different text.
        QCOMPARE(m_fx->Bank().Conn().ExecuteScalar(
                     QStringLiteral("SELECT TextM FROM tbTexte2 WHERE TextW = ?"), {wording}),
                 QVariant(wording));
    }

    // A colleague's folder „seins“ in the group's exchange folder holds his link „klasse3a“ to a
    // private folder of hers. The file dialog shows the link greyed with whose it is and never enters
    // it, lists or opens anything behind it, or chooses a file there: double-clicked, its path typed
    // (whole, by its name, or of a file behind it), remembered as the folder to start at, or where the
    // colleague exchanges his folder itself for such a link while the dialog shows it. No file of a
    // folder shown is opened.
    void fileDialogEntersNoColleaguesLink_data()
    {
        // The start folder is given relative to the exchange folder. The step says what is done in
        // the dialog, and "%1" in the last two columns stands for the exchange folder's path.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        const QString atLink =
            QStringLiteral("„klasse3a“ ist eine Verknüpfung, die dem Benutzerkonto „4242“ gehört, doch zu "
                           "einer Austauschdatei führen nur Ihre eigenen Verknüpfungen und die des "
                           "Administrators; ihr wird nicht gefolgt.\n\n» Wählen Sie einen anderen Ordner "
                           "oder eine andere Datei.");
        QTest::newRow("double click") << "seins"
                                      << "click" << QString() << atLink;
        QTest::newRow("link typed") << "seins"
                                    << "type"
                                    << "%1/seins/klasse3a/" << atLink;
        // A bare name is resolved against the folder shown, here "seins", and must meet the same
        // refusal as the full path.
        QTest::newRow("link typed by its name") << "seins"
                                                << "type"
                                                << "klasse3a" << atLink;
        QTest::newRow("file behind the link typed")
            << ""
            << "type"
            << "%1/seins/klasse3a/Meine-Texte.qmt"
            << QStringLiteral(
                   "Auf dem Weg zu  '%1/seins/klasse3a/Meine-Texte.qmt'  liegt unter dem Namen "
                   "„klasse3a“ eine Verknüpfung, die dem Benutzerkonto „4242“ gehört, doch zu einer "
                   "Austauschdatei führen nur Ihre eigenen Verknüpfungen und die des "
                   "Administrators; ihr wird nicht gefolgt, und nichts dahinter wird geöffnet.\n\n» "
                   "Wählen Sie einen anderen Ordner.");
        // Nothing is done in the dialog in this row: the message has to come from opening at the
        // remembered folder. "Alt" does exist behind the link, so it is not refused as missing.
        QTest::newRow("start remembered behind the link")
            << "seins/klasse3a/Alt"
            << "look" << QString()
            << QStringLiteral(
                   "Auf dem Weg zu  '%1/seins/klasse3a/Alt'  liegt unter dem Namen „klasse3a“ eine "
                   "Verknüpfung, die dem Benutzerkonto „4242“ gehört, doch zu einer Austauschdatei führen "
                   "nur Ihre eigenen Verknüpfungen und die des Administrators; ihr wird nicht gefolgt, und "
                   "nichts dahinter wird geöffnet.\n\n» Wählen Sie einen anderen Ordner.");
        // The message differs from the others because this link lies directly in the exchange
        // folder, where the group may write, and not in the colleague's own folder.
        QTest::newRow("his folder swapped for his link")
            << ""
            << "swap" << QString()
            << QStringLiteral(
                   "Auf dem Weg zu  '%1/seins'  liegt unter dem Namen „seins“ eine Verknüpfung, die "
                   "dem Benutzerkonto „4242“ gehört, in einem Ordner, in den auch andere schreiben "
                   "dürfen; ihr wird nicht gefolgt, und nichts dahinter wird geöffnet.\n\n» Wählen "
                   "Sie einen anderen Ordner.");
    }

    void fileDialogEntersNoColleaguesLink()
    {
        QFETCH(QString, start);
        QFETCH(QString, step);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        m_src->Conn().Close();
        const QTemporaryDir home;
        const QString privat = home.filePath(QStringLiteral("privat"));
        QVERIFY(QDir().mkpath(privat + QStringLiteral("/Alt")));
        // Copied and not moved: the exchange folder keeps its own file, and a separate name shows
        // at once if the list ever reaches behind the link.
        QVERIFY(QFile::copy(m_src->File(), privat + QStringLiteral("/Meine-Texte.qmt")));
        QCOMPARE(::chmod(QFile::encodeName(privat).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_exch->path()).constData(), 02770), 0);
        const QString seins = m_exch->filePath(QStringLiteral("seins"));
        QVERIFY(QDir().mkpath(seins));
        QCOMPARE(::chown(QFile::encodeName(seins).constData(), 4242, 4242), 0);
        // Set explicitly, because the mode mkpath gives depends on the umask, and the expected
        // message depends on others having no right to write here.
        QCOMPARE(::chmod(QFile::encodeName(seins).constData(), 0755), 0);
        const QString link = seins + QStringLiteral("/klasse3a");
        QVERIFY(QFile::link(privat, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
        mod_Main::gobjApp->Settings()->Optionen()->setFolderDataExch(m_exch->filePath(start));
        // Both watches begin after the folders are prepared, since the preparation opens them as
        // well. The first must stay empty; the second may note folders being listed but no file.
        FolderOpens behind(privat);
        FolderOpens listed(m_exch->path());
        QVERIFY(behind.IsWatching() && listed.IsWatching());

        QStringList seen;
        // The function is called with the file dialog while the click further down is still
        // waiting, and so plays the user. Message boxes raised meanwhile are collected by the
        // catcher.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(list);
            // The file list is filled in the background, so the rows have to be waited for.
            QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
            // The names are noted before the step and again after it, so a look behind the link
            // would show whichever moment it happened at.
            seen << Shown(list);
            if (step == QLatin1String("click")) {
                const QModelIndex atLink = Row(list, QStringLiteral("klasse3a"));
                QVERIFY(atLink.isValid());
                QVERIFY(!(atLink.flags() & Qt::ItemIsEnabled));
                QCOMPARE(atLink.data(Qt::ToolTipRole).toString(),
                         QStringLiteral("„klasse3a“ ist eine Verknüpfung, die dem Benutzerkonto „4242“ "
                                        "gehört, doch zu einer Austauschdatei führen nur Ihre eigenen "
                                        "Verknüpfungen und die des Administrators; ihr wird nicht gefolgt."));
                SaveScreenshot(&d, QStringLiteral("frmTexteImp_file_dialog_link"));
                // The mouse events go to a point in the viewport, so the row must be scrolled into
                // view before its place is taken.
                list->scrollTo(atLink);
                const QPoint at = list->visualRect(atLink).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            } else if (step == QLatin1String("type")) {
                // replace() changes the string it is called on, so it works on a copy; typed is
                // shared with the rest of the test.
                Edit(d, "fileNameEdit")
                    ->setText(QString(typed).replace(QStringLiteral("%1"), m_exch->path()));
                d.accept();
            } else if (step == QLatin1String("swap")) {
                // He exchanges his folder for his link to hers while the dialog shows it, and she
                // double-clicks it.
                const QModelIndex atSeins = Row(list, QStringLiteral("seins"));
                QVERIFY(atSeins.isValid());
                // The place is measured before the exchange, because the list may refresh
                // afterwards. The double click then falls where the folder was shown.
                const QPoint at = list->visualRect(atSeins).center();
                // The folder is renamed, not deleted, so its name is free for the link at once and
                // its content is still there.
                QVERIFY(QDir().rename(seins, m_exch->filePath(QStringLiteral("seins.alt"))));
                QVERIFY(QFile::link(privat, seins));
                QCOMPARE(::lchown(QFile::encodeName(seins).constData(), 4242, 4242), 0);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            // Gives the dialog time to react, so that a folder entered by mistake would be listed
            // and end up in the record.
            QTest::qWait(300);
            if (d.isVisible())
                seen << Shown(list);
            // By now the list must have noticed the exchange: the same name is there, but greyed
            // like any link of another account.
            if (step == QLatin1String("swap") && d.isVisible()) {
                const QModelIndex atSeins = Row(list, QStringLiteral("seins"));
                QVERIFY(atSeins.isValid() && !(atSeins.flags() & Qt::ItemIsEnabled));
                SaveScreenshot(&d, QStringLiteral("frmTexteImp_file_dialog_swapped"));
            }
            // Ends the file dialog without a choice, so that the click which opened it can return.
            d.reject();
        });
        frmTexteImp dlg;
        dlg.show();
        Btn(dlg, "cmdFile")->click();

        // Checked first, as it is the strictest test: nothing in the private folder was even
        // opened, whatever the list showed.
        QCOMPARE(behind.Opened(), QStringList());
        QVERIFY2(!seen.contains(QStringLiteral("Meine-Texte.qmt")), qPrintable(seen.join(QLatin1Char('|'))));
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QString());
        QCOMPARE(errors.Count(), 0);
        QStringList boxes;
        for (const forms::MsgBoxRequest& box : errors.Boxes())
            boxes << box.text;
        QCOMPARE(boxes, said.isEmpty()
                            ? QStringList()
                            : QStringList{QString(said).replace(QStringLiteral("%1"), m_exch->path())});
        // Folders appear in the record as "." or with a slash at the end. Any other name would be
        // a file that the dialog opened merely to show it.
        for (const QString& name : listed.Opened())
            QVERIFY2(name == QStringLiteral(".") || name.endsWith(QLatin1Char('/')), qPrintable(name));
    }

    // No kind ticked: only the copy, and success all the same.
    void noKindTicked()
    {
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        Choose(dlg, m_src->File());
        // The property is set by name, so the widgets need not be cast to their class.
        for (int art = 1; art <= 4; ++art)
            dlg.findChild<QWidget*>(QStringLiteral("chkTextArt_%1").arg(art))->setProperty("checked", false);
        CaptionLog log(dlg.findChild<QLabel*>(QStringLiteral("lblStep")));
        Btn(dlg, "cmdOk")->click();
        // With all four kinds there are five steps; without them the copy is the one that remains,
        // and the total shown shrinks with it.
        QCOMPARE(log.captions, QStringList{"Schritt  1 von 1"});
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(Count(1), 0);
    }
};

KALMORA_TEST_MAIN(TestTexteImp)
#include "tst_frmTexteImp.moc"
