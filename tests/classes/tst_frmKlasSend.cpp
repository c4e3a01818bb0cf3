#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExchangeRows.h"
#include "classes/ExportSequence.h"
#include "classes/dlg_Path.h"
#include "classes/frmKlasSend.h"
#include "core/clsSettings.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/Script.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

// Classes sent by e-mail: a new mail in the desktop's mail program (here a stand-in that writes its
// arguments down), with the subject, the text naming the classes and the file attached.
class tst_frmKlasSend : public QObject {
    Q_OBJECT

    QTemporaryDir m_bin;
    QByteArray m_path;

    QString log() const { return m_bin.filePath(QStringLiteral("args.log")); }

    QStringList mailArgs() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList result = QString::fromUtf8(f.readAll()).split(QLatin1Char('\0'));
        result.removeLast();
        return result;
    }

    // Sends the named classes; PATH holds the stand-in mail program only when mail is true.
    QList<forms::MsgBoxRequest> send(AppFixture& app, const QStringList& classes, bool mail,
                                     int* result = nullptr)
    {
        QTemporaryDir empty;
        qputenv("PATH", mail ? m_bin.path().toLocal8Bit() : empty.path().toLocal8Bit());
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            for (const QString& bez : classes)
                for (QTreeWidgetItem* row : list->findItems(bez, Qt::MatchExactly, 0))
                    row->setSelected(true);
            SaveScreenshot(&d, QStringLiteral("frmKlasSend"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmKlasSend dlg;
        dlg.Init(app.ZgnData());
        const int r = forms::Exec(dlg);
        if (result)
            *result = r;
        qputenv("PATH", m_path);
        // The stand-in runs detached; wait for what it writes.
        for (int i = 0; mail && i < 50 && !QFileInfo::exists(log()); ++i)
            QTest::qWait(20);
        return errors.Boxes();
    }

    // Chooses the folder in the folder picker's tree, as a click would, and takes it with "Ok".
    static void choose(QDialog& picker, const QString& folder)
    {
        auto* tree = picker.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
        auto* proxy = qobject_cast<QSortFilterProxyModel*>(tree->model());
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        tree->setCurrentIndex(proxy->mapFromSource(files->index(QDir::cleanPath(folder))));
        picker.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    }

    static QStringList sentFiles(AppFixture&)
    {
        QStringList files;
        QDirIterator it(mod_Main::gobjApp->Settings()->FolderTempVersand(), {QStringLiteral("*.qmd")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        QVERIFY(WriteScript(
            m_bin.filePath(QStringLiteral("xdg-email")),
            QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\n")
                .arg(log())
                .toUtf8()));
    }

    void init() { QFile::remove(log()); }

    void mailCarriesSubjectTextAndFile()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("O'Brien-Klasse"), 4, 20132014, 2);
        int result = -1;
        const auto boxes = send(app, {QStringLiteral("3a"), QStringLiteral("O'Brien-Klasse")}, true, &result);
        QCOMPARE(boxes.size(), 0); // the mail window is the answer
        QCOMPARE(result, int(QDialog::Accepted));
        const QStringList args = mailArgs();
        QCOMPARE(args.value(args.indexOf(QStringLiteral("--subject")) + 1),
                 QStringLiteral("OVX Kalmora 7.2 - Klassendaten"));
        // One line break per line end of the text: the mail program makes no second one of a CR.
        const QString body = args.value(args.indexOf(QStringLiteral("--body")) + 1);
        QVERIFY2(!body.contains(QLatin1Char('\r')), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("\n-  Klasse 3a,  Schuljahr 2013 / 2014,  1. Halbjahr\n")),
                 qPrintable(body));
        QVERIFY(body.contains(
            QStringLiteral("-  Klasse O'Brien-Klasse,  Schuljahr 2013 / 2014,  2. Halbjahr\n")));
        QVERIFY(body.startsWith(
            QStringLiteral("Sehr geehrte ....,\n\nanbei die Zeugnisdaten zu folgende(r) Klasse(n):\n")));
        QVERIFY(body.endsWith(
            QStringLiteral("\nDie Daten wurden erstellt mit Programm:\nOVX Kalmora 7.2\n\n\nMit "
                           "freundlichen Grüßen\n\n\n")));
        const QString attached = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
        QVERIFY(attached.endsWith(QStringLiteral("/Kalmora-Klassendaten.qmd")));
        QVERIFY(QFileInfo::exists(attached)); // the mail program reads it when the user sends
        QCOMPARE(sentFiles(app), QStringList{attached});
    }

    void withoutAMailProgramTheFileIsSavedWhereChosen_data()
    {
        QTest::addColumn<bool>("installed"); // xdg-email there, but no mail program takes the mail
        QTest::addColumn<bool>("save");      // "Ja" to saving, then a folder chosen
        QTest::newRow("no xdg-email, saved") << false << true;
        QTest::newRow("no xdg-email, not saved") << false << false;
        QTest::newRow("no mail program behind xdg-email, saved") << true << true;
        QTest::newRow("no mail program behind xdg-email, not saved") << true << false;
    }

    void withoutAMailProgramTheFileIsSavedWhereChosen()
    {
        QFETCH(bool, installed);
        QFETCH(bool, save);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir bin;
        QVERIFY(WriteScript(bin.filePath(QStringLiteral("xdg-email")), "#!/bin/sh\nexit 3\n"));
        QTemporaryDir target;
        const QString folder = target.path() + QStringLiteral("/");
        QStringList pickerStarts;
        // The folder picker's owner (its name; empty: none) and whether it sits over the send dialog.
        QStringList pickerOwners;
        QList<bool> pickerOverSend;
        QWindow* sendWindow = nullptr;
        int result = -1;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                if (q.buttons != forms::Buttons::YesNo)
                    return forms::Answer::OK;
                return save ? forms::Answer::Yes : forms::Answer::No;
            },
            [&](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Path")) {
                    pickerStarts << static_cast<dlg_Path&>(d).SelPath();
                    pickerOwners << (d.parent() ? d.parent()->objectName() : QString());
                    pickerOverSend << (sendWindow && d.windowHandle() &&
                                       d.windowHandle()->transientParent() == sendWindow);
                    choose(d, folder);
                    return;
                }
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                sendWindow = d.windowHandle();
                d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
        QTemporaryDir exchange;
        app.App()->Settings()->Optionen()->setFolderDataExch(exchange.path());
        QTemporaryDir empty;
        qputenv("PATH", installed ? bin.path().toLocal8Bit() : empty.path().toLocal8Bit());
        {
            frmKlasSend dlg;
            dlg.Init(app.ZgnData());
            result = forms::Exec(dlg);
        }
        qputenv("PATH", m_path);
        const auto& boxes = errors.Boxes();
        QCOMPARE(errors.Count(), 0);
        QVERIFY(boxes.size() >= 2);
        QCOMPARE(
            boxes.at(0).text,
            QStringLiteral("Auf diesem Computer hat kein E-Mail-Programm die Nachricht übernommen.\n\n"
                           "Wollen Sie die Klassendaten stattdessen in einem Ordner Ihrer Wahl speichern ?"));
        QCOMPARE(boxes.at(0).buttons, forms::Buttons::YesNo);
        if (save) {
            QCOMPARE(result, int(QDialog::Accepted));
            QCOMPARE(pickerStarts, QStringList{exchange.path() + QStringLiteral("/")});
            // The send dialog does not own the picker (it could go while the picker is open), the
            // picker only sits over it.
            QCOMPARE(pickerOwners, QStringList{QString()});
            QCOMPARE(pickerOverSend, QList<bool>{true});
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.at(1).text,
                     QStringLiteral("Die Klassendaten wurden im Ordner  '") + folder +
                         QStringLiteral("'  als  'Kalmora-Klassendaten.qmd'  gespeichert."));
            QCOMPARE(QDir(folder).entryList(QDir::Files),
                     QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")});
            QCOMPARE(ExchangeFolders::LastUsed(), folder); // offered by the next export
        } else {
            QCOMPARE(result, int(QDialog::Rejected));
            QVERIFY(pickerStarts.isEmpty());
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.at(1).text, QStringLiteral("Der Versandvorgang wurde abgebrochen !"));
        }
        // No prepared copy is left behind, nor the folder of the run.
        QCOMPARE(sentFiles(app), QStringList());
        QCOMPARE(QDir(mod_Main::gobjApp->Settings()->FolderTempVersand())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A mail program that fails only after a while: the dialog stays painted meanwhile, under the
    // wait cursor and a line saying what it waits for, and the offer to save comes all the same,
    // in the dialog while it waits, or later when the dialog has already closed.
    void mailProgramFailingAfterAWhileStillOffersToSave_data()
    {
        QTest::addColumn<int>("answerMs"); // how long the dialog waits for the mail program
        QTest::newRow("while the dialog waits") << 8000;
        QTest::newRow("after the dialog closed") << 300;
    }

    void mailProgramFailingAfterAWhileStillOffersToSave()
    {
        QFETCH(int, answerMs);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir bin;
        QVERIFY(
            WriteScript(bin.filePath(QStringLiteral("xdg-email")), "#!/bin/sh\n/bin/sleep 1.5\nexit 4\n"));
        QTemporaryDir target;
        const QString folder = target.path() + QStringLiteral("/");

        frmKlasSend dlg;
        // What the dialog shows while the event loop runs, from the click on "&Ok" on.
        int ticks = -1;
        QStringList lines;
        bool busy = true;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] {
            if (ticks < 0)
                return;
            ++ticks;
            auto* line = dlg.findChild<QLabel*>(QStringLiteral("Label1"));
            if (line->isVisible() && !lines.contains(line->text())) {
                lines << line->text();
                SaveScreenshot(&dlg, QStringLiteral("frmKlasSend-wartet"));
            }
            busy = busy && QGuiApplication::overrideCursor() &&
                   QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        tick.start(50);
        int ticksToQuestion = -1;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                if (q.buttons != forms::Buttons::YesNo)
                    return forms::Answer::OK;
                ticksToQuestion = ticks;
                return forms::Answer::Yes;
            },
            [&](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Path")) {
                    choose(d, folder);
                    return;
                }
                d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
                ticks = 0;
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
        qputenv("PATH", bin.path().toLocal8Bit());
        dlg.Init(app.ZgnData());
        dlg.SetMailAnswerTime(std::chrono::milliseconds(answerMs));
        const int result = forms::Exec(dlg);
        qputenv("PATH", m_path);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(lines.contains(QStringLiteral("Das E-Mail-Programm wird geöffnet …")));
        QVERIFY(busy);
        if (answerMs < 1500) {
            // Closed as handed on; the failure comes later.
            QVERIFY(errors.Boxes().isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(errors.Boxes().size(), 2, 20000);
        } else {
            QVERIFY2(ticksToQuestion >= 5, qPrintable(QString::number(ticksToQuestion)));
        }
        const auto& boxes = errors.Boxes();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(
            boxes.at(0).text,
            QStringLiteral("Auf diesem Computer hat kein E-Mail-Programm die Nachricht übernommen.\n\n"
                           "Wollen Sie die Klassendaten stattdessen in einem Ordner Ihrer Wahl speichern ?"));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Die Klassendaten wurden im Ordner  '") + folder +
                                       QStringLiteral("'  als  'Kalmora-Klassendaten.qmd'  gespeichert."));
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")});
        // No mail program reads the prepared copy: it goes, with the folder of the run.
        QCOMPARE(QDir(mod_Main::gobjApp->Settings()->FolderTempVersand())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void oldDispatchFoldersGoAfterAWeek()
    {
        QTemporaryDir root;
        const QDateTime now(QDate(2014, 3, 20), QTime(12, 0));
        for (const QDateTime& at : {now.addDays(-8), now.addDays(-6)})
            QVERIFY(QDir().mkpath(ExportSequence::DispatchFolder(root.path(), at)));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("Eigenes"))));
        ExportSequence::RemoveOldDispatchFolders(root.path(), now);
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("2014-03-14_12-00-00"), QStringLiteral("Eigenes")}));
    }
};

KALMORA_TEST_MAIN(tst_frmKlasSend)
#include "tst_frmKlasSend.moc"
