#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "core/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Failure.h"
#include "support/FuseStick.h"
#include "support/LockFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <optional>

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

    // Her stick pulled and plugged in again comes back as a new mount at the same path (a memory disk
    // mounted anew with her folder copied onto it, a FAT stick through its FUSE driver) while the
    // program still holds her database open. A step that uses the connection straight, through no
    // table object asked for anew (a subject deleted, the school data read from an exchange file, the
    // catalogue exported into one, a class exported in one batch, the fonts of the school data set
    // back, a class deleted through the class table made before the stick was pulled, also once
    // another step took her folder back), takes her folder back first and goes on on it, instead of
    // failing as a folder out of reach or reading on from the medium that went away.
    void aStepOnTheConnectionTakesHerStickBack_data()
    {
        QTest::addColumn<QString>("stick");
        QTest::addColumn<QString>("step");
        for (const char* stick : {"memory disk", "FAT"})
            for (const char* step :
                 {"subject deleted", "exchange read", "catalogue exported", "export batch", "fonts set back",
                  "class table held", "class table held, another step first"})
                QTest::addRow("%s, %s", stick, step)
                    << QString::fromLatin1(stick) << QString::fromLatin1(step);
    }
    void aStepOnTheConnectionTakesHerStickBack()
    {
        QFETCH(QString, stick);
        QFETCH(QString, step);
        QTemporaryDir home;
        const QString mount = home.filePath(QStringLiteral("Stick"));
        std::optional<SmallDisk> disk;
        std::optional<FuseStick> fat;
        if (stick == QLatin1String("FAT")) {
            fat.emplace(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")), mount);
            if (!fat->Missing().isEmpty())
                QSKIP(qPrintable(fat->Missing()));
        } else {
            disk.emplace(mount, QStringLiteral("16m"));
            if (!disk->Mounted())
                QSKIP("No right to mount a small file system: her stick on a new mount was not tried.");
        }
        AppFixture app(false);
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
        const int other = app.Db().AddKla(QStringLiteral("3b"), 3);
        const int fa = app.Db().AddFa(3, QStringLiteral("Sport"));
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET SNameFont = 'Times New Roman'"));
        app.Db().Conn().Close();
        // Read from, a copy of her database; written into, an empty exchange file: beside the stick.
        const QString exchange = home.filePath(QStringLiteral("Austausch.qmd"));
        if (step == QLatin1String("exchange read"))
            QVERIFY(QFile::copy(app.DbFile(), exchange));
        else
            basDBSchema::CreateKlaTemplate(exchange);
        const QString data = mount + QStringLiteral("/Kalmora/");
        QVERIFY(app.StartOnCopyIn(data));
        OVXKalmoDBDll72::clsDBZgnData& lib = *app.ZgnData()->ZgnDB();
        const std::shared_ptr<clsDBKlas> klas = lib.Klas();

        // Pulled and plugged in again.
        if (disk) {
            const QString saved = home.filePath(QStringLiteral("Inhalt"));
            QVERIFY(QDir().mkpath(saved));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-a"), mount + QStringLiteral("/."), saved}),
                     0);
            disk.reset();
            disk.emplace(mount, QStringLiteral("16m"));
            QVERIFY(disk->Mounted());
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-a"), saved + QStringLiteral("/."), mount}),
                     0);
        } else {
            QVERIFY(fat->Pull());
            QVERIFY(fat->PutBack());
        }
        QVERIFY(!lib.Connection().IsFileAtPath());

        ErrorCatcher errors;
        const std::optional<KalmoError> failed = FailureOf([&] {
            if (step == QLatin1String("subject deleted")) {
                lib.DeleteFach(fa);
            } else if (step == QLatin1String("exchange read")) {
                QCOMPARE(lib.GetSDataFromDB(exchange, QString())
                             .documentElement()
                             .elementsByTagName(QStringLiteral("Rec"))
                             .count(),
                         1);
            } else if (step == QLatin1String("catalogue exported")) {
                lib.ExpFasToDB(exchange, QString());
            } else if (step == QLatin1String("export batch")) {
                lib.BeginExportBatch(exchange);
                lib.ExpKlaToDB(kla, exchange, QString());
                lib.EndExportBatch(true);
            } else if (step == QLatin1String("fonts set back")) {
                lib.ResetFontsInSData();
            } else {
                if (step.endsWith(QLatin1String("another step first")))
                    lib.GetAllSchuesByCrit(0, 0, 0, QString(), QString(), QString());
                klas->DeleteKla(other);
            }
        });
        QVERIFY2(!failed, qPrintable(failed ? failed->Description() : QString()));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        // Her connection goes on on her folder, and what the step did is in her database there.
        QVERIFY(lib.Connection().IsFileAtPath());
        ado::Connection hers;
        hers.Open(data + clsApp::ZgnDBFileName(), ado::Connection::OpenMode::ReadOnly);
        const auto count = [](ado::Connection& conn, const QString& sql, const QVariantList& params = {}) {
            return conn.ExecuteScalar(sql, params).toInt();
        };
        QCOMPARE(count(hers, QStringLiteral("SELECT COUNT(*) FROM tbFas WHERE FaID = ?"), {fa}),
                 step == QLatin1String("subject deleted") ? 0 : 1);
        QCOMPARE(count(hers, QStringLiteral("SELECT COUNT(*) FROM tbKlas WHERE Klassen_ID = ?"), {other}),
                 step.startsWith(QLatin1String("class table held")) ? 0 : 1);
        QCOMPARE(hers.ExecuteScalar(QStringLiteral("SELECT SNameFont FROM tbSchule")).toString(),
                 step == QLatin1String("fonts set back") ? QStringLiteral("Arial")
                                                         : QStringLiteral("Times New Roman"));
        hers.Close();
        if (step == QLatin1String("catalogue exported") || step == QLatin1String("export batch")) {
            ado::Connection written;
            written.Open(exchange, ado::Connection::OpenMode::ReadOnly);
            QCOMPARE(count(written, QStringLiteral("SELECT COUNT(*) FROM tbFas WHERE FaID = ?"), {fa}),
                     step == QLatin1String("catalogue exported") ? 1 : 0);
            QCOMPARE(
                count(written, QStringLiteral("SELECT COUNT(*) FROM tbKlas WHERE Klassen_ID = ?"), {kla}),
                step == QLatin1String("export batch") ? 1 : 0);
        }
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
