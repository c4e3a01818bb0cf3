#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExchangeRows.h"
#include "classes/dlg_Path.h"
#include "classes/frmKlasSend.h"
#include "core/DispatchFolders.h"
#include "core/clsSettings.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/OpenedFiles.h"
#include "support/PickFolder.h"
#include "support/PlantedEntries.h"
#include "support/Screenshot.h"
#include "support/Script.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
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

    QStringList mailArgs() const { return ReadArgsLog(log()); }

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
            waitForTheRun(d);
        });
        frmKlasSend dlg;
        dlg.Init(app.ZgnData());
        const int r = forms::Exec(dlg);
        if (result)
            *result = r;
        qputenv("PATH", m_path);
        return errors.Boxes();
    }

    // The send goes on after "&Ok" while the mail helper runs: the driver waits for its end as the
    // teacher would, with the event loop running.
    static void waitForTheRun(QDialog& d)
    {
        auto& send = static_cast<frmKlasSend&>(d);
        QTRY_VERIFY_WITH_TIMEOUT(!send.IsRunning(), 10000);
    }

    static QString offer(const QString& classes)
    {
        return QStringLiteral("Auf diesem Computer hat kein E-Mail-Programm die Nachricht übernommen.\n\n"
                              "Wollen Sie die Datei  'Kalmora-Klassendaten.qmd'  mit den Klassendaten ") +
               classes + QStringLiteral(" stattdessen in einem Ordner Ihrer Wahl speichern ?");
    }

    static QStringList sentFiles(AppFixture&)
    {
        QStringList files;
        QDirIterator it(DispatchFolders::Root(), {QStringLiteral("*.qmd")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private Q_SLOTS:
    void initTestCase()
    {
        OpenedFiles::Install();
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
        // It waits in a folder of the account's own that no other account may enter.
        QVERIFY2(attached.startsWith(DispatchFolders::Root()), qPrintable(attached));
        const QFile::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(QFileInfo(attached).path()).permissions() & others, QFile::Permissions());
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
        QDialog* sendDialog = nullptr;
        // Each question stands over the send dialog, which is still open.
        QList<bool> overOpenSend;
        int result = -1;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                overOpenSend << (q.over && q.over == sendDialog && sendDialog->isVisible());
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
                    PickFolder(d, folder);
                    return;
                }
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                sendWindow = d.windowHandle();
                sendDialog = &d;
                d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                waitForTheRun(d);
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
        QCOMPARE(boxes.at(0).text, offer(QStringLiteral("der Klasse 3a")));
        QCOMPARE(boxes.at(0).buttons, forms::Buttons::YesNo);
        QCOMPARE(overOpenSend, QList<bool>(boxes.size(), true));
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
        QCOMPARE(QDir(DispatchFolders::Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Another account plants links under the names at which earlier versions made the sends of the
    // coming minutes in the data folder, leading to a folder of the teacher's that holds a file of
    // the send's name. The send writes nothing through them: with no mail program and "Nein" to
    // saving elsewhere, her file is as it was, and the links stay.
    void plantedSendNamesInTheDataFolderChangeNothing()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        const PlantedEntries::Outside teacher;
        {
            QFile f(QDir(teacher.Path()).filePath(QStringLiteral("Kalmora-Klassendaten.qmd")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Ihre Datei");
        }
        const PlantedEntries::OutsideSnapshot before(teacher.Path());
        const QString planted = app.DataDir() + QStringLiteral("TempVersand/");
        const QDateTime now = QDateTime::currentDateTime();
        for (int s = -2; s < 120; ++s) {
            const QString why = PlantedEntries::Plant(
                PlantedEntries::Kind::LinkToOutsideFolder, planted,
                now.addSecs(s).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")), teacher);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        int asked = 0;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                if (q.buttons != forms::Buttons::YesNo)
                    return forms::Answer::OK;
                ++asked;
                return forms::Answer::No;
            },
            [&](QDialog& d) {
                d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                waitForTheRun(d);
            });
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        {
            frmKlasSend dlg;
            dlg.Init(app.ZgnData());
            forms::Exec(dlg);
        }
        qputenv("PATH", m_path);
        QCOMPARE(errors.Count(), 0);
        // The file was made (in the account's own folder) and offered for saving.
        QCOMPARE(asked, 1);
        QCOMPARE(errors.Boxes().first().text, offer(QStringLiteral("der Klasse 3a")));
        QCOMPARE(before.Changes(), QStringList());
        QCOMPARE(QDir(planted).entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 122);
    }

    // The send writes its file in the account's own folder; the data folder, which the group shares,
    // holds the database alone. Its commit over the database and the file made no super-journal
    // ("Kalmo7.qmd-mj…") beside the database: a kill during it left that there for good. Whatever a
    // kill at any moment of the send leaves in the data folder is among the files the engine opened
    // there, and it opens none while the send runs.
    void sendOpensNothingInTheDataFolder()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("4b"), 4, 20132014, 2);
        const QDir data(app.DataDir());
        const QStringList before =
            data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        OpenedFiles::Clear();
        int result = -1;
        const QList<forms::MsgBoxRequest> boxes =
            send(app, {QStringLiteral("3a"), QStringLiteral("4b")}, true, &result);
        const QStringList opened = OpenedFiles::Names();
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(sentFiles(app).size(), 1);
        // The file was written through the recorded layer: the record is the send's.
        QVERIFY2(opened.contains(sentFiles(app).first()), qPrintable(opened.join(QLatin1Char('\n'))));
        QStringList inDataFolder;
        for (const QString& name : opened)
            if (QFileInfo(QFileInfo(name).absolutePath()).canonicalFilePath() == data.canonicalPath())
                inDataFolder << name;
        QCOMPARE(inDataFolder, QStringList());
        QCOMPARE(data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 before);
    }

    // The mail helper runs beside the dialog, which stays open, painted and usable, under a busy
    // cursor and the line that says what it waits for. Its end, whenever it comes, is answered in
    // the dialog: ended well or still running after the hand-over time, the dialog closes and the
    // attachment stays for the mail program; failed, the dialog offers to save the file, and the
    // copy that no mail program reads goes.
    void mailHelperIsAnsweredInTheDialog_data()
    {
        QTest::addColumn<QString>("helper"); // the stand-in xdg-email's commands
        QTest::addColumn<int>("handOverMs"); // the hand-over time
        QTest::addColumn<bool>("offered");   // the offer to save came (and was taken)
        QTest::newRow("ends well at once") << "exit 0" << 5000 << false;
        QTest::newRow("fails at once") << "exit 3" << 5000 << true;
        QTest::newRow("fails after a while") << "/bin/sleep 1; exit 4" << 5000 << true;
        QTest::newRow("keeps running past the hand-over time") << "/bin/sleep 1.5" << 300 << false;
        QTest::newRow("fails past the hand-over time") << "/bin/sleep 1; exit 4" << 300 << false;
    }

    void mailHelperIsAnsweredInTheDialog()
    {
        QFETCH(QString, helper);
        QFETCH(int, handOverMs);
        QFETCH(bool, offered);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("4b"), 4, 20132014, 1);
        QTemporaryDir bin;
        const QString ended = bin.filePath(QStringLiteral("ended"));
        QVERIFY(WriteScript(bin.filePath(QStringLiteral("xdg-email")),
                            QStringLiteral("#!/bin/sh\ntrap \"/usr/bin/touch '%1'\" EXIT\n%2\n")
                                .arg(ended, helper)
                                .toUtf8()));
        QTemporaryDir target;
        const QString folder = target.path() + QStringLiteral("/");

        frmKlasSend dlg;
        dlg.SetMailHandOverTime(std::chrono::milliseconds(handOverMs));
        // What the dialog showed right after "&Ok", and while the helper ran.
        QString status;
        bool busy = false;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        QList<bool> offerInOpenDialog;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                if (q.buttons != forms::Buttons::YesNo)
                    return forms::Answer::OK;
                offerInOpenDialog << (q.over == &dlg && dlg.isVisible());
                return forms::Answer::Yes;
            },
            [&](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Path")) {
                    PickFolder(d, folder);
                    return;
                }
                auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    list->topLevelItem(i)->setSelected(true);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                status = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
                busy = d.cursor().shape() == Qt::BusyCursor && !QGuiApplication::overrideCursor() &&
                       !d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled();
                SaveScreenshot(&d, QStringLiteral("frmKlasSend-wartet"));
                tick.start(20);
                waitForTheRun(d);
                tick.stop();
            });
        qputenv("PATH", bin.path().toLocal8Bit());
        dlg.Init(app.ZgnData());
        const int result = forms::Exec(dlg);
        qputenv("PATH", m_path);

        QCOMPARE(result, int(QDialog::Accepted));
        // "&Ok" returns while the helper runs, the dialog saying what it waits for under the busy cursor.
        QCOMPARE(status, frmKlasSend::HandingOverText());
        QVERIFY(busy);
        if (helper.startsWith(QLatin1String("/bin/sleep")))
            QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(errors.Count(), 0);
        if (offered) {
            QCOMPARE(errors.Boxes().size(), 2);
            QCOMPARE(errors.Boxes().at(0).text, offer(QStringLiteral("der Klassen 4b, 3a")));
            QCOMPARE(offerInOpenDialog, QList<bool>{true});
            QCOMPARE(errors.Boxes().at(1).text,
                     QStringLiteral("Die Klassendaten wurden im Ordner  '") + folder +
                         QStringLiteral("'  als  'Kalmora-Klassendaten.qmd'  gespeichert."));
            QCOMPARE(QDir(folder).entryList(QDir::Files),
                     QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")});
        } else {
            QCOMPARE(errors.Boxes().size(), 0);
        }
        // However late the helper ends, nothing more is said, and the attachment stays for a mail
        // program that may still read it; only the copy that none took goes.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ended), 10000);
        QTest::qWait(200);
        QCOMPARE(errors.Boxes().size(), offered ? 2 : 0);
        QCOMPARE(sentFiles(app).size(), offered ? 0 : 1);
    }
};

KALMORA_TEST_MAIN(tst_frmKlasSend)
#include "tst_frmKlasSend.moc"
