#include "app/DataFolderNames.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSet>

// The names of the data folder stand in one table: every file the program writes into the
// automatic-backup folder is a row, with the temporary it is written through, and that temporary is
// one the next start removes as a leftover.
class TestDataFolderNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFileKeptInTheAutomaticBackupFolderIsARow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written"); // written by the program through a temporary
        const QString at = QStringLiteral("Kalmo7_2025-03-14_08-15-00");
        const auto add = [&](const char* row, const QString& ending, bool written) {
            QTest::newRow(row) << at + ending << written;
        };
        add("automatic backup", QStringLiteral(".qmd.bak"), true);
        add("the engine's journal of an automatic backup", QStringLiteral(".qmd.bak-journal"), false);
        add("her data kept aside", QStringLiteral("_gesichert.qmd.bak"), true);
        add("her journal kept beside them", QStringLiteral("_gesichert.qmd.bak-journal"), true);
        add("her journal kept under a name of its own", QStringLiteral("_gesichert.qmd.bak.journal"), true);
        add("her data kept aside, damaged", QStringLiteral("_gesichert.qmd.defekt"), true);
        add("their journal", QStringLiteral("_gesichert.qmd.defekt-journal"), true);
        add("what lay at her name", QStringLiteral("_ersetzt.qmd.bak"), true);
        add("its journal", QStringLiteral("_ersetzt.qmd.bak-journal"), true);
        add("her file at a start", QStringLiteral("_beim-Start.qmd.bak"), true);
        add("her journal at a start", QStringLiteral("_beim-Start.qmd.bak-journal"), true);
        add("a journal kept aside", QStringLiteral(".qmd-journal.nicht-angewendet"), true);
        add("a damaged file", QStringLiteral(".qmd.defekt"), true);
        add("its journal too", QStringLiteral(".qmd.defekt-journal"), true);
        add("what she typed", QStringLiteral("_nicht-gespeichert.txt"), true);
    }
    void everyFileKeptInTheAutomaticBackupFolderIsARow()
    {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QSet<QString> rows;
        for (const DataFolderNames::Name& row : DataFolderNames::All())
            if (row.kind == DataFolderNames::Kind::File)
                rows.insert(row.Example());
        const QString folder = QStringLiteral("AutoBackup/");
        QVERIFY2(rows.contains(folder + name), qPrintable(name));
        const QString temporary = QStringLiteral(".%1.1a2b3c4d.tmp").arg(name);
        QCOMPARE(rows.contains(folder + temporary), written);
        // The start removes a temporary of hers under each name it writes there (the table's own way
        // of reading a temporary's target, "*" for the stamp).
        bool removed = false;
        for (const QString& target : DataFolderNames::TempTargetsIn(QStringLiteral("AutoBackup"))) {
            const QString pattern =
                QRegularExpression::escape(target).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
            removed =
                removed || QRegularExpression(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$").arg(pattern))
                               .match(temporary)
                               .hasMatch();
        }
        QCOMPARE(removed, written);
    }
};

KALMORA_TEST_MAIN(TestDataFolderNames)
#include "tst_DataFolderNames.moc"
