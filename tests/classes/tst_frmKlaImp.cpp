/*
 * Sends classes from one installation to another and checks what arrives, what stays untouched and
 * which files are left behind. A first fixture creates the classes and writes them out through the
 * export dialog; it is gone before a second fixture, the school, imports the file. A stub set
 * through ImpKlasAssistant::SetFactory replaces the assistant, so the import dialog gets its
 * pages, class choice and converted file from the test. The stub leaves the offered folder and the
 * target path in static members, which the tests read once the dialog is closed.
 */
#include "app/clsApp.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExchangeRows.h"
#include "classes/frmKlaExp.h"
#include "classes/frmKlaImp.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/controls/ImpKlasAssistant.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Stands in for the assistant's library: on Init it leaves the exchange file as the converted
// file, pages through three pages and answers the classes it was told.
class StubAssistant : public ImpKlasAssistant {
public:
    // ids is what the user is taken to have chosen; std::nullopt means that no choice was made.
    StubAssistant(QWidget* parent, QString source, std::optional<Collection<qint32>> ids)
        : ImpKlasAssistant(parent), m_source(std::move(source)), m_ids(std::move(ids))
    {
    }

    // QFile::copy does not overwrite, so nothing may exist at sImpDBTemp yet. The copy is made
    // before the first page is announced.
    void Init(const QString&, const QString&, const QString& sFolderDataExch,
              const QString& sImpDBTemp) override
    {
        Offered = sFolderDataExch;
        Target = sImpDBTemp;
        QFile::copy(m_source, sImpDBTemp);
        show(0);
    }
    // Neither direction checks its bounds. The flags sent by show() have to keep the host from
    // paging past either end.
    void ShowNextStep() override { show(m_step + 1); }
    void ShowPrevStep() override { show(m_step - 1); }
    std::optional<Collection<qint32>> ImpKlasIDs() const override { return m_ids; }
    // The file was found in a folder chosen in the picker.
    QString ChosenFolder() const override { return QFileInfo(m_source).path() + QStringLiteral("/"); }

    // The folder the host offered the last assistant, and the converted file's path it gave.
    static inline QString Offered;
    // Static because the stub does not outlive the import, while the tests still need the path to
    // look for leftovers. The next Init overwrites it.
    static inline QString Target;

private:
    // Tells the host the title and what can be done on this page. Step 0 is the introduction and
    // allows only paging on, step 1 allows both directions, and step 2 allows paging back and
    // finishing.
    void show(int step)
    {
        m_step = step;
        Q_EMIT TitleChanged(step == 0 ? QStringLiteral("Einführung")
                                      : QStringLiteral("Schritt  %1 von 2").arg(step));
        Q_EMIT StepChanged(step > 0, step < 2, step == 2);
    }

    QString m_source;
    std::optional<Collection<qint32>> m_ids;
    int m_step = 0;
};

class tst_frmKlaImp : public QObject {
    Q_OBJECT

    struct Home {
        // The three lists run in parallel: dumps and reports hold one joined string for the class
        // at the same index in ids. Empty ids mean that the export failed.
        QList<int> ids;
        QStringList dumps;
        QStringList reports;
    };

    // A colleague's classes, exported into folder.
    static Home exportFrom(const QList<std::tuple<QString, int, int, QString>>& classes,
                           const QString& folder)
    {
        // Lives only for this call, so whatever the tests compare later has to be copied into Home
        // as text.
        AppFixture home;
        Home h;
        for (const auto& [bez, klaSt, hj, font] : classes)
            h.ids << ExchangeRows::AddClass(home.Db(), bez, klaSt, 20132014, hj, font);
        for (int id : h.ids) {
            // Taken before the export, so the dump shows the class as it was stored at home. Tests
            // split the string at the line breaks again.
            h.dumps << ExchangeRows::Dump(home.Db().Conn(), id, false).join(QLatin1Char('\n'));
            h.reports << ExchangeRows::Dump(home.Db().Conn(), id, true).join(QLatin1Char('\n'));
        }
        // The class export dialog writes them: every listed class chosen, the folder given.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setSelected(true);
            d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->setText(folder);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmKlaExp exp;
        exp.Init(home.ZgnData());
        const bool written = forms::Exec(exp) == QDialog::Accepted;
        // The export counts only if the dialog was accepted, no error was caught and the first box
        // reports success. value(0) yields an empty request when there was no box. The file name
        // is appended directly to folder, so folder must end with a slash. Clearing ids makes the
        // caller's size check fail.
        if (!written || errors.Count() != 0 ||
            errors.Boxes().value(0).text != QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '") +
                                                folder +
                                                QStringLiteral("Kalmora-Klassendaten.qmd'  exportiert."))
            h.ids.clear();
        return h;
    }

    struct Run {
        QList<forms::MsgBoxRequest> boxes;
        QStringList errors;
        // Stays at -1 if the callback stops at the title check before it reads the bar, which no
        // finished import would show.
        int bar = -1;
        int barMax = -1;
    };

    // Pages to the last page and presses "Fertig stellen"; questions are answered in turn.
    static Run import(AppFixture& school, const QString& file, std::optional<Collection<qint32>> ids,
                      QList<forms::Answer> answers = {})
    {
        // The lambda refers to this function's parameters, so the factory must be reset before the
        // function returns.
        ImpKlasAssistant::SetFactory([&](QWidget* p) { return new StubAssistant(p, file, ids); });
        Run r;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                // A box with a plain OK uses up no answer; only Yes/No questions take the next one
                // from the list. Once the list is empty, further questions get Yes.
                if (q.buttons != forms::Buttons::YesNo)
                    return forms::Answer::OK;
                return answers.isEmpty() ? forms::Answer::Yes : answers.takeFirst();
            },
            [&](QDialog& d) {
                auto* next = d.findChild<QPushButton*>(QStringLiteral("cmdNext"));
                // Ends when the stub reports its last page: from step 0 that takes two clicks, and
                // cmdNext is then disabled.
                while (next->isEnabled())
                    next->click();
                SaveScreenshot(&d, QStringLiteral("frmKlaImp"));
                QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblStepTitle"))->text(),
                         QStringLiteral("Schritt  2 von 2"));
                d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
                // The bar belongs to the dialog, so its values are read here, while the dialog
                // still exists.
                auto* bar = d.findChild<QProgressBar*>(QStringLiteral("prgImp"));
                r.bar = bar->value();
                r.barMax = bar->maximum();
            });
        {
            // The inner block destroys the dialog before the factory is reset and before the
            // caller looks for leftover files.
            frmKlaImp imp;
            imp.Init(school.ZgnData());
            forms::Exec(imp);
        }
        ImpKlasAssistant::SetFactory(nullptr);
        r.boxes = errors.Boxes();
        r.errors = errors.Places();
        return r;
    }

    // The path comes from the last import and not from the fixture, so it means something only
    // after an assistant has been initialised.
    static QString tmpFile(AppFixture&) { return StubAssistant::Target; }

private Q_SLOTS:
    void classTravelsWhole()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Home home = exportFrom({{QStringLiteral("3a"), 3, 1, QStringLiteral("Arial")}}, folder);
        QCOMPARE(home.ids.size(), 1);

        AppFixture school;
        school.Db().AddKla(QStringLiteral("1a"), 1); // so the imported class cannot get its old ID
        // Links that another account put in the data folder under the names of earlier versions'
        // import copies stay, and the teacher's file they lead to is not changed: the converted file
        // lies in a work folder of the account's own.
        QTemporaryDir teacher;
        const QString letter = teacher.filePath(QStringLiteral("Brief.odt"));
        {
            QFile f(letter);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Brief");
        }
        // Both names lead to the same letter, so writing through either link would show up in its
        // content.
        const QStringList planted = {school.DataDir() + frmKlaImp::ImpDBTempName(),
                                     school.DataDir() + QStringLiteral("Kalmo_Imp_Klas_DB.tmp")};
        for (const QString& path : planted)
            QVERIFY(QFile::link(letter, path));
        const Run r =
            import(school, folder + QStringLiteral("Kalmora-Klassendaten.qmd"), ExchangeRows::Ids(home.ids));
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text,
                 QStringLiteral("Es wurde(n) 1  von 1  ausgewählten Klasse(n) importiert."));
        QCOMPARE(r.boxes.at(0).title, QStringLiteral("Zeugnisdaten importieren"));
        const int id = school.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20132014, 1);
        // With a different ID, equal dumps below show that the class's rows were carried over to
        // the new key.
        QVERIFY(id > 0 && id != home.ids.first());
        QCOMPARE(ExchangeRows::Dump(school.Db().Conn(), id, false),
                 home.dumps.first().split(QLatin1Char('\n')));
        // Without report rows at home the next comparison would prove nothing about them.
        QVERIFY(!home.reports.first().isEmpty());
        QCOMPARE(ExchangeRows::Dump(school.Db().Conn(), id, true),
                 home.reports.first().split(QLatin1Char('\n')));
        QVERIFY(tmpFile(school).startsWith(OwnFolder::Path()));
        // Looks at the folder around the converted file, since that has to go as well as the file.
        QVERIFY(!QFileInfo::exists(QFileInfo(tmpFile(school)).path()));
        // The links must still be links, neither removed nor replaced by a real file.
        for (const QString& path : planted)
            QVERIFY2(QFileInfo(path).isSymLink(), qPrintable(path));
        QFile f(letter);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Brief"));
        // Importing a class must not leave it held open.
        QCOMPARE(school.ZgnData()->KlasOpen()->Count(), 0);
    }

    // The first import starts in the exchange folder (or the folder of the last export); the folder
    // it read from is offered next time.
    void importOffersTheFolderUsedLast()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Home home = exportFrom({{QStringLiteral("3a"), 3, 1, QStringLiteral("Arial")}}, folder);
        QCOMPARE(home.ids.size(), 1);
        AppFixture school;
        QTemporaryDir exchange;
        clsSettings* settings = school.App()->Settings();
        settings->Optionen()->setFolderDataExch(exchange.path());
        const QString file = folder + QStringLiteral("Kalmora-Klassendaten.qmd");
        QCOMPARE(import(school, file, ExchangeRows::Ids(home.ids)).errors, QStringList());
        // The first offer is the configured path exactly as set, without a trailing slash; the
        // second below is the stub's folder, which ends with one.
        QCOMPARE(StubAssistant::Offered, exchange.path());
        QCOMPARE(ExchangeFolders::LastUsed(), folder);
        // The class is stored by now, so this run meets the question about the twin. No answers
        // are given, so it gets Yes and the import goes through.
        QCOMPARE(import(school, file, ExchangeRows::Ids(home.ids)).errors, QStringList());
        QCOMPARE(StubAssistant::Offered, folder);
    }

    // Three classes are chosen and one is declined: the summary says 2 of 3, yet the bar must
    // reach 3 of 3.
    void skippedClassStillMovesTheBar()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Home home = exportFrom({{QStringLiteral("3a"), 3, 1, QStringLiteral("Arial")},
                                      {QStringLiteral("3b"), 3, 1, QStringLiteral("Arial")},
                                      {QStringLiteral("4a"), 4, 2, QStringLiteral("Arial")}},
                                     folder);
        QCOMPARE(home.ids.size(), 3);
        AppFixture school;
        // The twin of the exported 3b, written in upper case, so that exactly one of the three
        // classes raises the question.
        ExchangeRows::AddClass(school.Db(), QStringLiteral("3B"), 3, 20132014, 1);
        const Run r = import(school, folder + QStringLiteral("Kalmora-Klassendaten.qmd"),
                             ExchangeRows::Ids(home.ids), {forms::Answer::No});
        QCOMPARE(r.boxes.size(), 2);
        QCOMPARE(
            r.boxes.at(0).text,
            QStringLiteral(
                "Eine Klasse mit den Daten\n' 3. Klasse  -  1. HJ  -  Klasse 3b  -  Schuljahr 2013 / 2014 "
                "'\nist schon vorhanden.\n\nSoll die vorhandene Klasse überschrieben werden ?\n\n» Wählen "
                "Sie 'Nein', wenn Sie die vorhandene Klasse beibehalten wollen."));
        QCOMPARE(r.boxes.at(1).text,
                 QStringLiteral("Es wurde(n) 2  von 3  ausgewählten Klasse(n) importiert."));
        QCOMPARE(r.barMax, 3);
        QCOMPARE(r.bar, 3);
        // The school's own 3B plus the imported 3a and 4a.
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 3);
    }

    // The answers are listed in the order of the questions: first the twin, then the font. Zapfino
    // brings up the font question, Arial does not. Only the last row lets the import replace the
    // stored class.
    void storedTwinStaysUnlessReplaced_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QList<forms::Answer>>("answers");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("replaced");
        using A = forms::Answer;
        QTest::newRow("Nein in the twin question") << "Arial" << QList<A>{A::No} << false << false;
        QTest::newRow("Ja, then Nein for the font") << "Zapfino" << QList<A>{A::Yes, A::No} << false << false;
        QTest::newRow("Ja, but storing fails") << "Arial" << QList<A>{A::Yes} << true << false;
        QTest::newRow("Ja, Ja for the font") << "Zapfino" << QList<A>{A::Yes, A::Yes} << false << true;
    }

    void storedTwinStaysUnlessReplaced()
    {
        QFETCH(QString, font);
        QFETCH(QList<forms::Answer>, answers);
        QFETCH(bool, storeFails);
        QFETCH(bool, replaced);
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Home home = exportFrom({{QStringLiteral("3a"), 3, 1, font}}, folder);
        QCOMPARE(home.ids.size(), 1);
        AppFixture school;
        const int twin = ExchangeRows::AddClass(school.Db(), QStringLiteral("3A"), 3, 20132014, 1);
        // Class and report rows together, so that a twin that was only partly changed is noticed
        // too.
        const QStringList before = ExchangeRows::Dump(school.Db().Conn(), twin, false) +
                                   ExchangeRows::Dump(school.Db().Conn(), twin, true);
        // Makes any insert of a pupil fail in the middle of storing a class. The trigger is
        // created after the twin, whose own rows must still get in.
        if (storeFails)
            school.Db().Conn().Execute(QStringLiteral("CREATE TRIGGER noPupils BEFORE INSERT ON tbSchues "
                                                      "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        const Run r = import(school, folder + QStringLiteral("Kalmora-Klassendaten.qmd"),
                             ExchangeRows::Ids(home.ids), answers);
        // The summary is the last box whichever questions came before it, and it also appears
        // after a failure, then with 0 of 1.
        QCOMPARE(r.boxes.last().text,
                 QStringLiteral("Es wurde(n) %1  von 1  ausgewählten Klasse(n) importiert.")
                     .arg(replaced ? 1 : 0));
        QCOMPARE(r.errors.isEmpty(), !storeFails);
        if (font == QLatin1String("Zapfino"))
            QVERIFY(r.boxes.at(1).text.startsWith(
                QStringLiteral("Für die Zeugnisse der Klasse\n' 3a  -  1. HJ  -  "
                               "Schuljahr 2013 / 2014 '\nwurde eine Schriftart")));
        QCOMPARE(r.bar, storeFails ? 0 : 1); // a class that fails to store ends the import
        // One class in every case: either the twin was kept or the new class took its place, but
        // never both.
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 1);
        if (replaced) {
            const int id = school.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20132014, 1);
            // The replacement is a new row with its own ID, not the twin's row filled with new
            // values.
            QVERIFY(id != twin);
            QCOMPARE(school.Db()
                         .Conn()
                         .ExecuteScalar(QStringLiteral("SELECT ZgnTexteFont FROM tbKlas"))
                         .toString(),
                     QStringLiteral("Arial"));
        } else {
            // Also covers the failed store: a twin the user agreed to overwrite must be back
            // unchanged when its replacement cannot be written.
            QCOMPARE(ExchangeRows::Dump(school.Db().Conn(), twin, false) +
                         ExchangeRows::Dump(school.Db().Conn(), twin, true),
                     before);
        }
        QVERIFY(!QFileInfo::exists(tmpFile(school)));
    }

    // Drives the dialog itself instead of using import(), because it has to look at the dialog and
    // the converted file between pressing the button and closing.
    void finishWithoutAChoice()
    {
        QTemporaryDir stick;
        AppFixture school;
        const QString file = stick.filePath(QStringLiteral("leer.qmd"));
        QFile f(file);
        // Opening for writing creates the empty file, which the stub needs as the source of its
        // copy. Its content plays no part here.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ImpKlasAssistant::SetFactory([&](QWidget* p) { return new StubAssistant(p, file, std::nullopt); });
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* next = d.findChild<QPushButton*>(QStringLiteral("cmdNext"));
            while (next->isEnabled())
                next->click();
            d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
            // The message must not end the import: the dialog stays open and keeps the converted
            // file, so a class can still be chosen.
            QVERIFY(d.isVisible());
            QVERIFY(QFileInfo::exists(tmpFile(school)));
            d.close();
        });
        {
            frmKlaImp imp;
            imp.Init(school.ZgnData());
            forms::Exec(imp);
        }
        ImpKlasAssistant::SetFactory(nullptr);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Sie haben keine Klasse ausgewählt."));
        // Closing without an import has to remove the converted file just as a finished import
        // does.
        QVERIFY(!QFileInfo::exists(tmpFile(school)));
    }
};

// As the test class is declared in this .cpp file, its moc output has to be included here, after
// the class.
KALMORA_TEST_MAIN(tst_frmKlaImp)
#include "tst_frmKlaImp.moc"
