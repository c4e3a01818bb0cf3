/*
 * Checks the facade through which the program reads, changes and imports text proposals, against
 * bank files made by fixtures. A test fills a bank, gives the facade its library object and folder
 * with Init, opens the bank by file name with OpenDB and then compares the facade's answers with
 * what the fixture counts in the tables. An ErrorCatcher tells two kinds of message apart: service
 * reports, listed by place, and boxes shown to the user. Much of the code swaps, cuts or damages a
 * bank on disk and compares file hashes, to show that a refused file is left untouched. The last
 * test goes through the application object, which opens the chosen bank when it is fetched.
 */
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "listprint/dlg_PrTexte.h"
#include "model/clsDBTextData.h"
#include "model/clsText.h"
#include "model/clsTextKrits.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "platform/shell/ProgramFolder.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "support/TextBankFixture.h"
#include "textbank/frmTexte.h"
#include "textbank/frmTexteByNr.h"
#include "textbank/frmTexteMan.h"
#include "textbank/mod_MainTexte.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Reads from the current row to the end and so uses the record set up. A null record set gives an
// empty list, just like one without rows; a test that has to tell them apart must ask IsNull
// itself.
QStringList Column(ado::Recordset rs, const QString& name)
{
    QStringList out;
    for (; !rs.IsNull() && !rs.Eof(); rs.MoveNext())
        out << rs.Value(name).toString();
    return out;
}

// A file that cannot be opened gives an empty array, while an existing empty file gives a real
// hash. Two equal results therefore also show that a missing file was not created meanwhile.
QByteArray FileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Puts in the place of the bank (hers moved aside to kept) what lies there for the test: an older
// copy of it (older), another bank with a store of its own, or a copy of hers cut short. Answers
// whether it could.
bool PutInItsPlace(const QString& what, TextBankFixture& bank, const QString& older, const QString& kept)
{
    // Comes before the rename below, because the fixture itself moves her bank to kept in this
    // case.
    if (what == QLatin1String("other bank"))
        return bank.PutOtherInItsPlace(kept);
    // Her bank has to leave its place first: QFile::copy does not overwrite an existing file.
    if (!QFile::rename(bank.File(), kept))
        return false;
    if (what == QLatin1String("older copy"))
        return QFile::copy(older, bank.File());
    if (!QFile::copy(kept, bank.File()))
        return false;
    // ReadWrite keeps the content when opening, so resize really leaves the first half of her
    // bank.
    QFile cut(bank.File());
    return cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() / 2);
}

// Overwrites the last quarter of a database file's pages with bytes no page holds: the schema on the
// first pages stays whole, so the file opens, but the pages of what was stored last are damaged.
bool DamageLastPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = f.read(100);
    if (head.size() < 100)
        return false;
    // An SQLite file stores its page size in bytes 16 and 17 of the header, high byte first: 0x10
    // 0x00 is 4096. The size 65536 does not fit into two bytes and is stored as 1.
    qint64 pageSize = (qint64(quint8(head[16])) << 8) | quint8(head[17]);
    if (pageSize == 1)
        pageSize = 65536;
    // With fewer than 8 pages the damage could come too close to the schema, so the helper gives
    // up. At 8 pages the last 2 are overwritten and 6 stay whole; at 40 pages it is the last 10,
    // from offset 30 * 4096 on.
    const qint64 pages = f.size() / pageSize;
    if (pages < 8)
        return false;
    const qint64 damaged = pages / 4;
    return f.seek((pages - damaged) * pageSize) &&
           f.write(QByteArray(damaged * pageSize, char(0x5a))) == damaged * pageSize;
}

const QString FullMessage =
    QStringLiteral("Es ist keine Text-Nr. mehr frei: Diese Textart enthält bereits 9999 Textvorschläge.");

} // namespace

class TestDBTextData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three files that cannot be opened: one that does not exist, a database of another kind,
    // and a file that is no database at all.
    void failedOpeningLeavesTheFacadeClosed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("report-card database") << QStringLiteral("qmd");
        QTest::newRow("no database") << QStringLiteral("text");
    }
    // A good bank is opened first, so the refused second opening must also let go of the first
    // one. From then on the members answer neutrally and add no message to the one from the
    // opening.
    void failedOpeningLeavesTheFacadeClosed()
    {
        QFETCH(QString, kind);
        TextBankFixture bank(QString(), QStringLiteral("Schule.2024.qmt"));
        bank.AddText(3, bank.AddKrit(3, 4, QStringLiteral("K")), 2, QStringLiteral("m"), QStringLiteral("w"),
                     345);
        // OpenDB takes a bare file name and looks in the folder given to Init, so the bad file is
        // put beside the bank. For the "missing" row nothing is created.
        const QString bad = QStringLiteral("Fremd.qmt");
        if (kind == QLatin1String("qmd"))
            basDBSchema::CreateZgnDB(bank.Dir() + QStringLiteral("/") + bad);
        else if (kind == QLatin1String("text")) {
            QFile f(bank.Dir() + QStringLiteral("/") + bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keine Datenbank");
        }
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QCOMPARE(facade.GetTextDBsDir(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        QCOMPARE(facade.CurrentDBFile(), QStringLiteral("Schule.2024.qmt"));
        QCOMPARE(facade.GetTextByID(3, 345, true), QStringLiteral("m"));

        // Set up after the good opening, so all it records comes from the refused one and the
        // calls after it.
        ErrorCatcher errors;
        QVERIFY(!facade.OpenDB(bad));
        // A file that the engine cannot read as a database is said as her bank damaged, in one box.
        const bool damaged = kind == QLatin1String("text");
        QCOMPARE(errors.Places(),
                 damaged ? QStringList() : QStringList{QStringLiteral("cTextData :: OpenDBConnection")});
        QCOMPARE(errors.Boxes().size(), damaged ? 1 : 0);
        if (damaged)
            QVERIFY(errors.Boxes().first().text.startsWith(
                QStringLiteral("Die Textdatenbank „Fremd.qmt“ im Ordner '%1/' ist beschädigt")
                    .arg(bank.Dir())));
        QVERIFY(!facade.IsDBOpen());
        // The name stays that of the last bank opened successfully; it does not tell whether a
        // bank is open now.
        QCOMPARE(facade.CurrentDBFile(), QStringLiteral("Schule.2024.qmt"));
        // Closed: every member gives its neutral result without a second report.
        QCOMPARE(facade.GetTextByID(3, 345, true), QString());
        QVERIFY(!facade.GetTextKrits(3, 4));
        QVERIFY(!facade.GetTextMuWByID(3, 345));
        QVERIFY(facade.GetTexteRSet(3, 4, 0, 2, true, true).IsNull());
        QVERIFY(!facade.AddBeurtText(3, 1, 2, QStringLiteral("a"), QStringLiteral("b")));
        TextFileCheck::Misfit misfit;
        QVERIFY(!facade.ImportTexteFromDB(bank.File(), QString(), {3}, misfit));
        // Reports and boxes are added up, since the kind of bad file decides which of the two is
        // used.
        QCOMPARE(errors.Count() + errors.Boxes().size(), 1);
        // Kind 3 is kept in tbTexte36. The row stored at the start is still alone there, so the
        // refused AddBeurtText wrote nothing.
        QCOMPARE(bank.Count(QStringLiteral("tbTexte36")), 1);
    }

    // Works through one bank from reading to deleting. The proposals have the numbers 3, 7 and 9
    // on purpose: the gaps show later how a new number is chosen.
    void readsAndWrites()
    {
        TextBankFixture bank;
        const int b = bank.AddKrit(1, 2, QStringLiteral("Betragen"));
        const int a = bank.AddKrit(1, 2, QStringLiteral("ärger"));
        bank.AddText(1, b, 2, QStringLiteral("£ m1"), QStringLiteral("£ w1"), 7);
        bank.AddText(1, a, 2, QStringLiteral("m2"), QStringLiteral("w2"), 3);
        bank.AddText(1, a, 3, QStringLiteral("m3"), QStringLiteral("w3"), 9);
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        ErrorCatcher errors;

        const auto krits = facade.GetTextKrits(1, 2);
        QVERIFY(krits);
        QCOMPARE(krits->Count(), 2);
        // Sorted by language and not by character code, which would put the umlaut after the B. It
        // is not the order of entry either, as this criterion was added second.
        QCOMPARE(krits->Item(1)->KritText(), QStringLiteral("ärger"));
        QCOMPARE(facade.GetTextKritByID(1, b), QStringLiteral("Betragen"));
        QCOMPARE(facade.GetTextKritByID(1, 99), QString());
        QCOMPARE(facade.GetTextByID(1, 7, false), QStringLiteral("£ w1"));
        QCOMPARE(facade.GetTextByID(1, 8, true), QString());
        // Criterion 0 stands for all criteria of the subject. Grade 2 leaves out m3, and TextMW
        // carries the male or female wording that was asked for.
        QCOMPARE(Column(facade.GetTexteRSet(1, 2, 0, 2, true, true), QStringLiteral("TextMW")),
                 QStringList({QStringLiteral("m2"), QStringLiteral("£ m1")}));
        QCOMPARE(Column(facade.GetTexteRSet(1, 2, a, 2, false, false), QStringLiteral("TextMW")),
                 QStringList{QStringLiteral("w2")});
        QVERIFY(Column(facade.GetTexteRSet(1, 2, 0, 0, true, true), QStringLiteral("TextID")).isEmpty());

        // A missing proposal is an empty one, never no object.
        const auto none = facade.GetTextMuWByID(1, 8);
        QVERIFY(none);
        QCOMPARE(none->TextID(), 0);
        QVERIFY(none->TextM().isEmpty() && none->TextW().isEmpty());
        // The object comes back with its texts but with number 0. The caller has to set the number
        // before SyncText, which needs it to find the row.
        auto t = facade.GetTextMuWByID(1, 7);
        QCOMPARE(t->TextID(), 0);
        QCOMPARE(t->TextW(), QStringLiteral("£ w1"));
        t->setTextID(7);
        // The apostrophe would end an SQL string literal, so this text must reach the database as
        // a bound or escaped value to come back unchanged.
        t->setTextM(QStringLiteral("O'Brien & £"));
        QVERIFY(facade.SyncText(1, *t));
        QCOMPARE(facade.GetTextByID(1, 7, true), QStringLiteral("O'Brien & £"));

        QVERIFY(facade.AddBeurtText(1, b, 6, QStringLiteral("neu m"), QStringLiteral("neu w")));
        // The new number follows the highest one: after 3, 7 and 9 comes 10, although lower
        // numbers are free.
        QCOMPARE(bank.Count(QStringLiteral("tbTexte1"), QStringLiteral("TextID = 10 AND TextNote = 6")), 1);
        const int z = bank.AddKrit(4, 5, QStringLiteral("Hinweis"));
        QVERIFY(facade.AddZusatzText(z, QStringLiteral("zm"), QStringLiteral("zw")));
        QCOMPARE(bank.Count(QStringLiteral("tbTexteAll"), QStringLiteral("KritID = ?"), {z}), 1);
        QVERIFY(facade.DeleteText(1, 3));
        // Three at the start, one added and one deleted. The additional text is not among them, as
        // it went into tbTexteAll.
        QCOMPARE(bank.Count(QStringLiteral("tbTexte1")), 3);
        QCOMPARE(errors.Count(), 0);

        // Closing on purpose is no error: later calls fail quietly, without a report.
        facade.CloseDB();
        QVERIFY(!facade.IsDBOpen());
        QVERIFY(!facade.SyncText(1, *t));
        QCOMPARE(errors.Count(), 0);
    }

    // A bank opened anew after the first opening of the run (a step that finds another file at its
    // path, the facade opened again) must be the one she had, in the state she left it: an older copy,
    // another bank or her copy cut short is refused in one sentence and stays byte for byte as it was;
    // her bank put back is taken again. A bank whose folder is away is said in the stick's sentence.
    void bankOpenedAnewIsTheOneSheHad_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("step");
        QTest::addColumn<QString>("said");
        const QString other = QStringLiteral("nicht den Stand enthält, den Sie zuletzt gespeichert haben");
        const QString cut = QStringLiteral("beschädigt oder unvollständig ist");
        const QString away = QStringLiteral("nicht erreichbar");
        // Four states of the file times two ways of opening anew give eight rows. The expected
        // sentence depends on the state alone, and an older copy is refused in the same words as
        // another bank.
        for (const bool step : {true, false}) {
            const char* way = step ? "a step" : "opened again";
            QTest::addRow("older copy, %s", way) << "older copy" << step << other;
            QTest::addRow("other bank, %s", way) << "other bank" << step << other;
            QTest::addRow("cut short, %s", way) << "cut short" << step << cut;
            QTest::addRow("folder away, %s", way) << "folder away" << step << away;
        }
    }
    // Runs in three stages: store something through the facade, put something else at the bank's
    // path and expect a refusal, then put her bank back and store again.
    void bankOpenedAnewIsTheOneSheHad()
    {
        QFETCH(QString, at);
        QFETCH(bool, step);
        QFETCH(QString, said);
        QTemporaryDir home;
        // The bank lies one level below Stick, so renaming that one folder takes the bank and its
        // folder away together.
        const QString folder = home.filePath(QStringLiteral("Stick/Texte"));
        TextBankFixture bank(folder);
        const int k = bank.AddKrit(1, 1, QStringLiteral("Betragen"));
        // Forty long texts, about 10 kB in all, so that half of the file cannot hold the whole
        // bank.
        for (int i = 1; i <= 40; ++i)
            bank.AddText(1, k, 2, QStringLiteral("Vorschlag %1 ").arg(i).repeated(20), QStringLiteral("w"),
                         i);
        // Closed before copying, so that the copy is taken from a file no connection is still
        // writing to.
        bank.Conn().Close();
        const QString older = home.filePath(QStringLiteral("Aelter.qmt"));
        QVERIFY(QFile::copy(bank.File(), older));
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        // This proposal is what sets her bank apart from the older copy, which was taken just
        // before.
        QVERIFY(facade.AddBeurtText(1, k, 3, QStringLiteral("ihr neuer"), QStringLiteral("ihr neuer")));

        const QString kept = home.filePath(QStringLiteral("Ihre.qmt"));
        const QString away = home.filePath(QStringLiteral("Weg"));
        if (at == QLatin1String("folder away"))
            QVERIFY(QDir().rename(home.filePath(QStringLiteral("Stick")), away));
        else
            QVERIFY(PutInItsPlace(at, bank, older, kept));
        // Taken after the swap, so it describes the file that must stay untouched. With the folder
        // away it is empty, and the comparison below then shows that no file was created in its
        // place.
        const QByteArray before = FileHash(bank.File());
        ErrorCatcher errors;
        // In a step the facade was not closed and has to notice the exchange itself while storing.
        // Otherwise it is closed and the refusal comes from OpenDB.
        if (step) {
            QVERIFY(!facade.AddBeurtText(1, k, 4, QStringLiteral("neu"), QStringLiteral("neu")));
        } else {
            facade.CloseDB();
            QVERIFY(!facade.OpenDB(bank.FileName()));
            QVERIFY(facade.GetTextByID(1, 1, true).isEmpty());
        }
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(said), qPrintable(errors.Boxes().first().text));
        QCOMPARE(FileHash(bank.File()), before);

        // Hers back: the next step or opening takes it, and stores into it.
        if (at == QLatin1String("folder away")) {
            QVERIFY(QDir().rename(away, home.filePath(QStringLiteral("Stick"))));
        } else {
            // The file put there must go first, because QFile::rename does not replace an existing
            // one.
            QVERIFY(QFile::remove(bank.File()));
            QVERIFY(QFile::rename(kept, bank.File()));
        }
        errors.Clear();
        // After a refused step no new opening is needed: the next store finds her bank by itself.
        if (!step)
            QVERIFY(facade.OpenDB(bank.FileName()));
        QVERIFY(facade.AddBeurtText(1, k, 5, QStringLiteral("danach"), QStringLiteral("danach")));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        // A separate read-only connection looks into the file itself. It must find the text stored
        // before the exchange and the one stored after it, which shows that both went into her
        // bank.
        ado::Connection hers;
        hers.Open(bank.File(), ado::Connection::OpenMode::ReadOnly);
        QCOMPARE(hers.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbTexte1 WHERE TextM IN (?, ?)"),
                                    {QStringLiteral("ihr neuer"), QStringLiteral("danach")})
                     .toInt(),
                 2);
    }

    // Her bank damaged in the pages of its proposals (its schema whole, so the file opens) is said at the
    // first use that reaches it in one sentence naming the file and what she can do: no service report,
    // no second box in that step, nothing written into the file. With another bank in the folder she is
    // sent to it in the menu; without, to the delivered proposals that a start puts into a folder
    // without any bank; where the program came without them, to a sound copy of the file.
    void damagedBankIsSaidInOneSentence_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("way");
        QTest::newRow("proposal window") << "picker"
                                         << "delivered";
        QTest::newRow("proposal manager") << "manager"
                                          << "delivered";
        QTest::newRow("number typed, Ctrl+Space") << "number in the text"
                                                  << "delivered";
        QTest::newRow("number window") << "number window"
                                       << "delivered";
        QTest::newRow("list print of the proposals") << "print"
                                                     << "delivered";
        QTest::newRow("another bank in the folder") << "picker"
                                                    << "other bank";
        QTest::newRow("program without the delivered bank") << "number in the text"
                                                            << "none";
    }
    // One body serves all rows: use chooses how the proposals are reached, way chooses which
    // advice the sentence ends with. The order of the setup matters: fill the bank, close it,
    // damage it, take its hash, and open it in the program after that.
    void damagedBankIsSaidInOneSentence()
    {
        QFETCH(QString, use);
        QFETCH(QString, way);
        // Made while nothing is delivered: the start puts no copy of the delivered bank beside hers.
        const QTemporaryDir nothingDelivered;
        const shell::ScopedProgramFolder atStart(nothingDelivered.path());
        TextAppFixture fx;
        QTemporaryDir program;
        // An empty file is enough, as its being there leads to the advice about the delivered
        // proposals. It is also made for the row with another bank, which shows that the other
        // bank is named first.
        if (way != QLatin1String("none")) {
            QFile delivered(program.filePath(QStringLiteral("Kalmora-Text-DB-7.qmt")));
            QVERIFY(delivered.open(QIODevice::WriteOnly));
        }
        // Takes over from the empty program folder set above, now that the application fixture has
        // been built.
        const shell::ScopedProgramFolder programFolder(program.path());
        TextBankFixture& bank = fx.Bank();
        const int k = bank.AddKrit(1, 1, QStringLiteral("Arbeitsverhalten"));
        // Sixty long texts make the file large enough for DamageLastPages, which refuses fewer
        // than 8 pages. They are stored in the order of their numbers, so number 60 comes last.
        for (int i = 1; i <= 60; ++i)
            bank.AddText(1, k, 2, QStringLiteral("£ arbeitet sorgfältig (%1). ").arg(i).repeated(12),
                         QStringLiteral("£ arbeitet."), i);
        if (way == QLatin1String("other bank"))
            bank.CreateOther(QStringLiteral("Andere.qmt"));
        // The connection must be closed first, so that it neither holds rows back nor writes over
        // the damaged pages afterwards.
        bank.Conn().Close();
        QVERIFY(DamageLastPages(bank.File()));
        const QByteArray before = FileHash(bank.File());
        fx.Open();
        fx.App().SetPrinter(QStringLiteral("PDF-Datei"));

        // Declared before the catcher, whose handler refers to the print dialog.
        PrintEngine vpe;
        dlg_PrTexte print;
        // The handler gets the dialogs that open and rejects each one, so that none waits for a
        // user. The print dialog is operated first, from inside its own modal run.
        ErrorCatcher errors({}, [&print](QDialog& d) {
            if (&d == &print) {
                // Kind 1 is chosen at the first activation; grade 2 gives its proposals to print.
                print.findChild<QCheckBox*>(QStringLiteral("ch_Note_1"))->setChecked(true);
                QPushButton* preview = print.findChild<QPushButton*>(QStringLiteral("cmdPreview"));
                QVERIFY(preview->isEnabled());
                preview->click();
            }
            d.reject();
        });
        // For the proposal window and the manager, setting up and showing is already the use; no
        // button is pressed.
        if (use == QLatin1String("picker")) {
            frmTexte picker;
            picker.Init(nullptr, 400 * forms::TwipsPerPixelX(), 600 * forms::TwipsPerPixelY(), 1, 1);
            picker.setNote(2);
            picker.setIsGeschlM(true);
            picker.setVorname(QStringLiteral("Tim"));
            picker.show();
        } else if (use == QLatin1String("manager")) {
            frmTexteMan manager;
            manager.Init(true);
            manager.show();
        } else if (use == QLatin1String("number in the text")) {
            // The number of the proposal stored last, in the pages damaged.
            RichTextField field;
            field.setText(QStringLiteral("20060"));
            field.SetCaretOffset(3, 5);
            mod_Main::ReplaceTextNrInText(1, field, QStringLiteral("Tim"), true);
            // The typed number stays in the text when its proposal cannot be read, so nothing she
            // wrote is lost.
            QCOMPARE(field.Text(), QStringLiteral("20060"));
        } else if (use == QLatin1String("number window")) {
            frmTexteByNr numbers(nullptr);
            numbers.setTextArt(1);
            numbers.setVorname(QStringLiteral("Tim"));
            numbers.setIsGeschlM(true);
            numbers.show();
            numbers.findChild<QLineEdit*>(QStringLiteral("ed_TextNr"))->setText(QStringLiteral("20060"));
            numbers.findChild<QPushButton*>(QStringLiteral("cmd_Insert"))->click();
        } else {
            // Exec returns once the handler has pressed Preview and rejected the dialog. The page
            // count of 0 shows that nothing was printed from the damaged bank.
            print.Init(&vpe, fx.App().App()->Settings());
            forms::Exec(print);
            QCOMPARE(vpe.PageCount(), 0);
        }

        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QString what;
        // The last part of the sentence depends on what she can turn to: another bank, the
        // delivered proposals, or neither.
        if (way == QLatin1String("other bank"))
            what = QStringLiteral("wählen Sie im Menü „Textvorschläge“ unter „Textdatenbank“ eine andere "
                                  "Textdatenbank.");
        else if (way == QLatin1String("delivered"))
            what = QStringLiteral("beenden Sie das Programm und verschieben Sie die Datei in einen anderen "
                                  "Ordner, dann beginnt das Programm beim nächsten Start dort mit den "
                                  "mitgelieferten Textvorschlägen.");
        else
            what = QStringLiteral("sie können erst wieder gelesen werden, wenn dort eine unbeschädigte Kopie "
                                  "der Datei liegt.");
        // Compared as a whole and not in parts, so the file name, the folder and the advice must
        // all be right.
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Die Textdatenbank „Schule.qmt“ im Ordner '%1/' ist beschädigt, ihre "
                                "Textvorschläge können nicht gelesen werden; ")
                         .arg(bank.Dir()) +
                     what);
        // Equal to the hash taken after the damage: reading the bank neither repaired nor changed
        // it.
        QCOMPARE(FileHash(bank.File()), before);
    }

    // A kind holds the numbers 1 to 9999. The test fills all but one, lets the facade take the gap
    // and then expects the next proposal to be refused.
    void fullKindRefusesWithAWarning()
    {
        TextBankFixture bank;
        const int k = bank.AddKrit(2, 1, QStringLiteral("K"));
        // One recursive statement writes 9998 rows, far quicker than as many AddText calls. Number
        // 5 is left out and 9999 is taken, so there is no number after the highest.
        bank.Conn().Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                "INSERT INTO tbTexte2 (TextID, KritID, TextNote, TextM, TextW) SELECT i, ?, 1, 'm', 'w' "
                "FROM n WHERE i <> 5"),
            {k});
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        ErrorCatcher errors;
        QVERIFY(facade.AddBeurtText(2, k, 3, QStringLiteral("Lücke"), QStringLiteral("Lücke")));
        // With 9999 in use the free number 5 is found, unlike in a bank with room at the top,
        // where a gap is passed over.
        QCOMPARE(facade.GetTextByID(2, 5, true), QStringLiteral("Lücke"));
        QVERIFY(!facade.AddBeurtText(2, k, 3, QStringLiteral("zu viel"), QStringLiteral("zu viel")));
        QCOMPARE(errors.Count(), 0);
        // A full kind is something the user can understand, so it is said in a warning box and not
        // as a service report.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, FullMessage);
        QCOMPARE(errors.Boxes().first().icon, forms::Icon::Exclamation);
        QCOMPARE(bank.Count(QStringLiteral("tbTexte2")), 9999);
    }

    // The source holds three proposals of kind 2, and one of them is already in the target apart
    // from letter case. The test follows the progress signals and the merged rows, then imports
    // the same file again.
    void importRaisesItsEvents()
    {
        TextBankFixture bank;
        QString source;
        // Differs from the source's criterion in the case of an umlaut. SQLite's own NOCASE folds
        // ASCII letters alone, so this needs a comparison that knows more letters.
        const int own = bank.AddKrit(2, 1, QStringLiteral("übung"));
        bank.AddText(2, own, 1, QStringLiteral("£ ÜBT."), QStringLiteral("£ übt."));
        {
            // In a block of its own, so that the source fixture is gone before the facade imports;
            // the file itself stays.
            TextBankFixture src(bank.Dir(), QStringLiteral("Quelle.qmt"));
            source = src.File();
            const int k = src.AddKrit(2, 1, QStringLiteral("Übung"));
            src.AddText(2, k, 1, QStringLiteral("£ übt."), QStringLiteral("£ ÜBT."));
            src.AddText(2, k, 2, QStringLiteral("£ übt viel."), QStringLiteral("£ übt viel."));
            src.AddText(2, src.AddKrit(2, 3, QStringLiteral("Neu")), 4, QStringLiteral("n"),
                        QStringLiteral("n"));
        }
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        // Both spies must be connected before the import, as they record just what is sent from
        // then on.
        QSignalSpy begin(&facade, &clsDBTextData::BeginImportTexte);
        QSignalSpy synced(&facade, &clsDBTextData::TexteSynced);
        ErrorCatcher errors;
        TextFileCheck::Misfit misfit;
        QVERIFY(facade.ImportTexteFromDB(source, QString(), {2}, misfit));
        QVERIFY(!misfit);
        QCOMPARE(begin.count(), 1);
        // The announced total counts all proposals of the source, including the one that is not
        // taken. The steps below run up to the same 3.
        QCOMPARE(begin.first().first().toInt(), 3);
        QList<int> steps;
        for (const auto& args : synced)
            steps << args.first().toInt();
        QCOMPARE(steps, QList<int>({1, 2, 3}));
        // Letter case does not count: the criterion and the first proposal were there.
        QCOMPARE(bank.Count(QStringLiteral("tbKrits2")), 2);
        // One of its own plus the two that were new. The second of these came in under a new
        // criterion, so the target's own criterion has two.
        QCOMPARE(bank.Count(QStringLiteral("tbTexte2")), 3);
        QCOMPARE(bank.Count(QStringLiteral("tbTexte2"), QStringLiteral("KritID = ?"), {own}), 2);
        // Importing the same file again finds everything there and adds nothing.
        QVERIFY(facade.ImportTexteFromDB(source, QString(), {2}, misfit));
        QCOMPARE(bank.Count(QStringLiteral("tbTexte2")), 3);
        QCOMPARE(errors.Count(), 0);
    }

    // The colleague's file is attached once: checked and taken in one transaction, so the rows taken
    // are the rows checked.
    void importChecksAndTakesInOneTransaction()
    {
        TextBankFixture bank;
        QString source;
        {
            TextBankFixture src(bank.Dir(), QStringLiteral("Quelle.qmt"));
            source = src.File();
            src.AddText(3, src.AddKrit(3, 4, QStringLiteral("Betragen")), 2, QStringLiteral("£ grüßt."),
                        QStringLiteral("£ grüßt."));
        }
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        // The raw handle of the facade's own connection, so the trace shows the statements the
        // import itself runs. It must be fetched after OpenDB.
        sqlite3* db = facade.TxtDB()->Connection().Handle();
        QStringList statements;
        // The callback has to be a plain C function pointer, so the lambda captures nothing and
        // gets the list through the context argument. sqlite3_sql gives the statement with its
        // placeholders, not with the values.
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void* log, void* stmt, void*) {
                static_cast<QStringList*>(log)->append(
                    QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))));
                return 0;
            },
            &statements);
        ErrorCatcher errors;
        TextFileCheck::Misfit misfit;
        const bool ok = facade.ImportTexteFromDB(source, QString(), {1, 2, 3, 4}, misfit);
        // Switched off before the first check that could leave the test. The list is destroyed
        // before the facade, and a statement traced while closing would otherwise be written into
        // a list that no longer exists.
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        QVERIFY(ok);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(bank.Count(QStringLiteral("tbTexte36")), 1);
        // Gives the position of the first statement containing the part, or -1 if there is none.
        const auto first = [&](const QString& part) {
            for (int i = 0; i < statements.size(); ++i)
                if (statements.at(i).contains(part))
                    return i;
            return -1;
        };
        QCOMPARE(statements.filter(QStringLiteral("ATTACH")).size(), 1);
        // The import's own transaction, not a read's of its own before it.
        const int begin = first(QStringLiteral("BEGIN IMMEDIATE"));
        const int check = first(QStringLiteral("integrity_check"));
        const int insert = first(QStringLiteral("INSERT INTO main.tbTexte36"));
        // Searched from the insert on, so that the end of an earlier transaction is not taken for
        // this one.
        const int commit = int(statements.indexOf(QStringLiteral("COMMIT"), insert));
        // A missing statement has position -1 and breaks the chain at its place. A missing ATTACH
        // alone would pass here as -1, but the check for exactly one above has ruled that out.
        QVERIFY2(first(QStringLiteral("ATTACH")) < begin && begin < check && check < insert &&
                     insert < commit,
                 qPrintable(statements.join(QLatin1Char('\n'))));
    }

    // The source itself is in order; the failure comes from the target in the middle of the
    // import, after criteria and proposals have already been written.
    void abortedImportLeavesTheTargetAsItWas()
    {
        TextBankFixture bank;
        QString source;
        {
            TextBankFixture src(bank.Dir(), QStringLiteral("Quelle.qmt"));
            source = src.File();
            // Each proposal gets its own criterion, so an import that stopped half-way would leave
            // both K and T rows behind.
            for (int i = 1; i <= 4; ++i)
                src.AddText(1, src.AddKrit(1, 1, QStringLiteral("K%1").arg(i)), 1,
                            QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(i));
        }
        bank.AddKrit(1, 1, QStringLiteral("eigen"));
        // The target's own rule refuses the third proposal half-way.
        bank.Conn().Execute(
            QStringLiteral("CREATE TRIGGER halt BEFORE INSERT ON tbTexte1 WHEN NEW.TextM = 'T3' "
                           "BEGIN SELECT RAISE(ABORT, 'angehalten'); END"));
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        QVERIFY(facade.OpenDB(bank.FileName()));
        QSignalSpy synced(&facade, &clsDBTextData::TexteSynced);
        ErrorCatcher errors;
        TextFileCheck::Misfit misfit;
        QVERIFY(!facade.ImportTexteFromDB(source, QString(), {1}, misfit));
        // No misfit is set, because the file was fit to import; the failure is reported as an
        // error instead.
        QVERIFY(!misfit);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cTextData :: ImportTexteFromDB")});
        // The signals for the first two proposals had gone out before the third failed. They tell
        // of progress and do not mean that anything is stored for good.
        QCOMPARE(synced.count(), 2);
        // The one criterion left is the target's own, so those brought in by the import were
        // rolled back along with the proposals.
        QCOMPARE(bank.Count(QStringLiteral("tbKrits1")), 1);
        QCOMPARE(bank.Count(QStringLiteral("tbTexte1")), 0);
        QVERIFY(facade.IsDBOpen());
    }

    // The library object is shared and outlives the facade, so the test can see that destroying
    // the facade closed the connection.
    void releasingClosesTheDatabase()
    {
        TextBankFixture bank;
        auto lib = std::make_shared<clsDBTxtData>();
        {
            clsDBTextData facade;
            facade.Init(lib, QString(), bank.Dir());
            QVERIFY(facade.OpenDB(bank.FileName()));
            QVERIFY(lib->Connection().IsOpen());
        }
        QVERIFY(!lib->Connection().IsOpen());
        // Released while closed: nothing to close, nothing reported.
        ErrorCatcher errors;
        {
            clsDBTextData facade;
            facade.Init(lib, QString(), bank.Dir());
        }
        QCOMPARE(errors.Count(), 0);
    }

    // Goes through the application, which takes the folder and the bank's name from the settings.
    // Both banks hold number 12 of kind 4 with different texts, so the answer tells which bank was
    // read.
    void programOpensTheChosenTextDatabase()
    {
        AppFixture app(false);
        const QString folder = app.Db().Dir() + QStringLiteral("/Textbanken");
        TextBankFixture first(folder, QStringLiteral("Grundschule.2024.qmt"));
        first.AddText(4, first.AddKrit(4, 5, QStringLiteral("K")), 0, QStringLiteral("erste"), QString(), 12);
        TextBankFixture second(folder, QStringLiteral("Andere.qmt"));
        second.AddText(4, second.AddKrit(4, 5, QStringLiteral("K")), 0, QStringLiteral("zweite"), QString(),
                       12);
        app.App()->Settings()->Optionen()->setFolderTextDB(folder);
        // The setting holds the name without .qmt. The dot inside it belongs to the name, so .2024
        // must not be taken for an extension.
        app.App()->Settings()->setTextDB(QStringLiteral("Grundschule.2024"));
        // Called after the settings are made, since they decide which bank is opened.
        app.App()->InitData();
        ErrorCatcher errors;
        clsDBTextData* txt = app.App()->TxtData();
        QVERIFY(txt && txt->IsDBOpen());
        QCOMPARE(txt->CurrentDBFile(), QStringLiteral("Grundschule.2024.qmt"));
        QCOMPARE(txt->GetTextByID(4, 12, true), QStringLiteral("erste"));

        // Closes the old bank and stores the name, but does not open the new one; the next fetch
        // through TxtData does that.
        app.App()->SetNewTextDB(QStringLiteral("Andere"));
        QVERIFY(!txt->IsDBOpen());
        QCOMPARE(app.App()->Settings()->TextDB(), QStringLiteral("Andere"));
        QCOMPARE(app.App()->TxtData()->GetTextByID(4, 12, true), QStringLiteral("zweite"));
        QCOMPARE(errors.Count(), 0);

        // A missing file: each fetch tries again and reports once.
        app.App()->SetNewTextDB(QStringLiteral("Fehlt"));
        // This fetch and the one in the next line each try to open the missing file, which makes
        // the two reports compared below.
        QVERIFY(!app.App()->TxtData()->IsDBOpen());
        QCOMPARE(app.App()->TxtData()->GetTextByID(4, 12, true), QString());
        QCOMPARE(errors.Places(), QStringList({QStringLiteral("cTextData :: OpenDBConnection"),
                                               QStringLiteral("cTextData :: OpenDBConnection")}));
        // Fetched after the reports were compared, so this further attempt is not counted. The
        // name is still that of the last bank that could be opened.
        QCOMPARE(app.App()->TxtData()->CurrentDBFile(), QStringLiteral("Andere.qmt"));
    }
};

KALMORA_TEST_MAIN(TestDBTextData)
#include "tst_clsDBTextData.moc"
