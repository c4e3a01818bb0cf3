#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeRows.h"
#include "classes/ExportSequence.h"
#include "classes/frmKlasSend.h"
#include "core/clsSettings.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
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
        QFile f(m_bin.filePath(QStringLiteral("xdg-email")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\n")
                    .arg(log())
                    .toUtf8());
        f.setPermissions(f.permissions() | QFile::ExeOwner);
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
        const QString body = args.value(args.indexOf(QStringLiteral("--body")) + 1);
        QVERIFY2(body.contains(QStringLiteral("\r\n-  Klasse 3a,  Schuljahr 2013 / 2014,  1. Halbjahr\r\n")),
                 qPrintable(body));
        QVERIFY(body.contains(
            QStringLiteral("-  Klasse O'Brien-Klasse,  Schuljahr 2013 / 2014,  2. Halbjahr\r\n")));
        QVERIFY(body.startsWith(QStringLiteral(
            "Sehr geehrte ....,\r\n\r\nanbei die Zeugnisdaten zu folgende(r) Klasse(n):\r\n")));
        QVERIFY(body.endsWith(
            QStringLiteral("\r\nDie Daten wurden erstellt mit Programm:\r\nOVX Kalmora 7.2\r\n\r\n\r\nMit "
                           "freundlichen Grüßen\r\n\r\n\r\n")));
        const QString attached = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
        QVERIFY(attached.endsWith(QStringLiteral("/Kalmora-Klassendaten.qmd")));
        QVERIFY(QFileInfo::exists(attached)); // the mail program reads it when the user sends
        QCOMPARE(sentFiles(app), QStringList{attached});
    }

    void withoutAMailProgramTheFileWaits()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        int result = -1;
        const auto boxes = send(app, {QStringLiteral("3a")}, false, &result);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text,
                 QStringLiteral("Beim Erstellen der E-Mail ist ein Fehler aufgetreten.\n\n» Prüfen Sie ob "
                                "auf Ihrem Computer ein Mail-Programm installiert ist. Dies ist "
                                "Voraussetzung für den Versand per E-Mail."));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Der Versandvorgang wurde abgebrochen !"));
        QCOMPARE(sentFiles(app).size(), 1);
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
