#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "core/mod_Main.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"
#include "support/AppFixture.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"

#include <QFile>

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
};

KALMORA_TEST_MAIN(TestZgnReconnect)
#include "tst_ZgnReconnect.moc"
