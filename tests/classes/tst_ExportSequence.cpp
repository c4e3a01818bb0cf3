#include "classes/ExportSequence.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(shell::Room)

// The one way an exchange file is written, by the room its destination's medium reports.
class tst_ExportSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The free space is checked where the medium tells it. A medium that reports no blocks at all
    // (fusefat for a FAT32 stick) tells nothing of its room: it is written to, not called full.
    void writesWhereTheMediumTellsNoRoom_data()
    {
        QTest::addColumn<shell::Room>("room");
        QTest::addColumn<bool>("written");
        constexpr qint64 MB = 1024 * 1024;
        QTest::newRow("room told, the file fits") << shell::Room{64 * MB, 60 * MB} << true;
        QTest::newRow("room told, the file does not fit") << shell::Room{64 * MB, 1024} << false;
        QTest::newRow("room told, none left") << shell::Room{64 * MB, 0} << false;
        QTest::newRow("0 total blocks reported") << shell::Room{0, 0} << true;
    }
    void writesWhereTheMediumTellsNoRoom()
    {
        QFETCH(shell::Room, room);
        QFETCH(bool, written);
        AppFixture app;
        QTemporaryDir stick;
        const QString dest = stick.path() + QStringLiteral("/");
        const QString file = dest + QStringLiteral("Kalmora-Klassendaten.qmd");
        ErrorCatcher errors;
        ExportSequence sequence(ExportSequence::Kind::Klassen, QStringLiteral("Klassen exportieren"),
                                QStringLiteral("frmKlaExp"));
        QStringList asked;
        sequence.RoomOf = [&](const QString& folder) {
            asked << folder;
            return room;
        };
        QCOMPARE(sequence.Run(dest), written);
        QCOMPARE(asked, QStringList{stick.path()});
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 written
                     ? QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '%1'  exportiert.").arg(file)
                     : QStringLiteral("Auf dem Datenträger ist nicht genügend freier Speicherplatz."));
        QCOMPARE(QFileInfo(file).isFile(), written);
        QCOMPARE(sequence.WrittenFile(), written ? file : QString());
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 written ? QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")} : QStringList());
    }
};

KALMORA_TEST_MAIN(tst_ExportSequence)
#include "tst_ExportSequence.moc"
