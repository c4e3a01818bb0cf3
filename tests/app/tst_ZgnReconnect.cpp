#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "core/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

using ZgnReconnect::Outcome;

class TestZgnReconnect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { mod_Main::ReleaseSingleInstance(); }

    // Her database is back, but its lock cannot be taken again (another program's lock lies in its
    // place now): nothing goes into the folder, also where the old connection still reaches the file
    // (a share that hiccupped), until the folder is taken back. Every write is refused as a folder
    // out of reach, so that the next store tries to take it back first; once the lock is hers again,
    // the store goes through.
    void withoutTheLockNothingIsWritten()
    {
        AppFixture app(false);
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
        app.Db().Conn().Close();
        app.App()->InitData();
        QVERIFY(app.ZgnData() && app.ZgnData()->ZgnDB());
        app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
        const QString data = app.DataDir();
        QCOMPARE(mod_Main::TakeSingleInstance(data), mod_Main::InstanceLock::Taken);

        // Her lock's file is gone; another computer's program holds the folder now.
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        const QByteArray ownLines = fileBytes(lock);
        QVERIFY(QFile::remove(lock));
        const QByteArray otherLines = lockLines(4711, OtherComputer(), OtherBoot, QStringLiteral("anna"));
        writeBytes(lock, otherLines);
        const QByteArray before = fileBytes(app.DbFile());

        QCOMPARE(ZgnReconnect::Reopen(*app.App()), Outcome::NotOurs);
        const auto rename = [&] {
            app.ZgnData()->ZgnDB()->Connection().Execute(
                QStringLiteral("UPDATE tbKlas SET Klassenbezeichnung = ? WHERE Klassen_ID = ?"),
                {QStringLiteral("3b"), kla});
        };
        try {
            rename();
            QFAIL("A write went into the folder without its lock.");
        } catch (const KalmoError& e) {
            QCOMPARE(ado::CauseOf(e), FailureCause::NotReachable);
        }
        QCOMPARE(fileBytes(app.DbFile()), before);
        QCOMPARE(fileBytes(lock), otherLines);

        // The other program is gone and its lock with it: the folder is hers again.
        QVERIFY(QFile::remove(lock));
        QCOMPARE(ZgnReconnect::Reopen(*app.App()), Outcome::Reopened);
        rename();
        QVERIFY(fileBytes(lock).startsWith(ownLines.left(ownLines.indexOf('\n') + 1)));
    }

    // An older copy of her stick in her database's place, met by a step that writes through her
    // connection: her file moved aside with the copy put under its name, or her folder renamed aside with
    // a copy of it put at its path. The engine finds the file it opened moved, and the step says the copy
    // as the judgement words it, in one box, never her folder out of reach; the copy stays as it was.
    // Classes and standards exported alike.
    void aCopyMetAsItsFileMovedIsSaidAsTheCopy_data()
    {
        QTest::addColumn<bool>("folder"); // her folder replaced by a copy of it, else her file
        QTest::addColumn<bool>("standards");
        QTest::newRow("classes exported, her file replaced") << false << false;
        QTest::newRow("standards exported, her file replaced") << false << true;
        QTest::newRow("classes exported, her folder replaced") << true << false;
    }
    void aCopyMetAsItsFileMovedIsSaidAsTheCopy()
    {
        QFETCH(bool, folder);
        QFETCH(bool, standards);
        AppFixture app(false);
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
        app.Db().Conn().Close();
        app.App()->InitData();
        QVERIFY(app.ZgnData() && app.ZgnData()->ZgnDB());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Austausch.qmd"));
        if (standards)
            basDBSchema::CreateStndTemplate(file);
        else
            basDBSchema::CreateKlaTemplate(file);

        const QString data = QDir::cleanPath(app.DataDir());
        const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
        const auto putBack = qScopeGuard([&] {
            if (QFileInfo::exists(aside)) {
                QDir(data).removeRecursively();
                QDir().rename(aside, data);
            }
        });
        if (folder) {
            // Her folder as it was before she stored the class 4b.
            const QString copy = dir.filePath(QStringLiteral("Kopie"));
            QVERIFY(QDir().mkpath(copy));
            QVERIFY(QFile::copy(app.DbFile(), copy + QStringLiteral("/Kalmo7.qmd")));
            app.ZgnData()->ZgnDB()->Connection().Execute(
                QStringLiteral(
                    "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                    "20102011, 1)"),
                {QStringLiteral("4b")});
            QVERIFY(QDir().rename(data, aside));
            QVERIFY(QDir().rename(copy, data));
        } else {
            QVERIFY(!app.PutOlderCopyInPlace(dir.path()).isEmpty());
        }
        const QByteArray copyBefore = fileBytes(app.DbFile());

        ErrorCatcher errors;
        Collection<qint32> ids;
        ids.Add(kla);
        QVERIFY(standards ? !app.ZgnData()->ExportStndsToDB(file, QString())
                          : !app.ZgnData()->ExportKlasByIDsToDB(file, QString(), ids));
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text,
                 ado::Connection::NotHersError(app.DbFile(), ado::Verdict::OtherState).Description());
        QCOMPARE(fileBytes(app.DbFile()), copyBefore);
    }
};

KALMORA_TEST_MAIN(TestZgnReconnect)
#include "tst_ZgnReconnect.moc"
