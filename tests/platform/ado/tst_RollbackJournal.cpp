#include "platform/ado/Connection.h"
#include "platform/ado/RollbackJournal.h"
#include "platform/ado/Transaction.h"
#include "support/DamagedFile.h"
#include "support/FailingCommit.h"
#include "support/Failure.h"
#include "support/KilledWrite.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

// A journal belongs to the file whose first page matches its image of it, in the stamp and in the change
// counter: the same, or one commit on with the stamp that commit writes. Where the counter is one on with
// any other stamp, the headers cannot tell.

namespace {

using Owner = ado::RollbackJournal::Owner;

// Whose the journal at journal is, as the two lie beside the file at file; none where either cannot be read.
std::optional<Owner> writtenFor(const QString& file, const QString& journal)
{
    const int fileFd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    const int journalFd = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_CLOEXEC);
    std::optional<Owner> owner;
    if (fileFd >= 0 && journalFd >= 0)
        owner = ado::RollbackJournal::WrittenFor(fileFd, journalFd);
    if (fileFd >= 0)
        ::close(fileFd);
    if (journalFd >= 0)
        ::close(journalFd);
    return owner;
}

void insert(ado::Connection& c, const QString& name)
{
    c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {name});
}

} // namespace

class TestRollbackJournal : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Her database with two stores, as a state she saw.
    QString hers(const QString& name)
    {
        const QString file = m_dir.filePath(name);
        ado::Connection c;
        c.Open(file, ado::Connection::OpenMode::Create);
        c.ExecuteScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        insert(c, QStringLiteral("Adler"));
        insert(c, QStringLiteral("Berg"));
        return file;
    }

private Q_SLOTS:
    void aJournalBelongsByStampAndCounter_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("owner");
        // Her store broken off before its commit: her file holds the first page as the journal does.
        QTest::newRow("her file, its store broken off") << "mitten" << int(Owner::Own);
        // Her commit broken off once it wrote the first page (the journal not yet removed): the counter
        // one on, with the stamp the commit writes.
        QTest::newRow("her file at the end of its commit") << "Ende" << int(Owner::Own);
        // The same with a stamp made by chance, as an earlier build of the program made it.
        QTest::newRow("her file at the end of an earlier build's commit")
            << "Zufall" << int(Owner::Undecided);
        // Her database copied before that store, and stored into once by another program: the counter one
        // on from the journal's image, with a stamp of its own...
        QTest::newRow("another database, its counter one on") << "andere" << int(Owner::Undecided);
        // ... or with her stamp kept, by a program that stamps nothing.
        QTest::newRow("another database, its counter one on, her stamp") << "ohne" << int(Owner::Undecided);
        // The same copy with the journal's counter and another stamp.
        QTest::newRow("another database, the journal's counter") << "Stempel" << int(Owner::NotOwn);
    }
    void aJournalBelongsByStampAndCounter()
    {
        QFETCH(QString, at);
        QFETCH(int, owner);
        const QString file = hers(at + QStringLiteral(".qmd"));
        const QString copy = m_dir.filePath(at + QStringLiteral("-Kopie.qmd"));
        QVERIFY(QFile::copy(file, copy));
        const QString mid = m_dir.filePath(at + QStringLiteral("-mitten.qmd"));
        QVERIFY(KilledWrite::CopyMidTransaction(file, mid));
        QString judged = mid;
        QString journal = mid + QStringLiteral("-journal");
        if (at == QLatin1String("Ende") || at == QLatin1String("Zufall")) {
            // The commit's removal of its journal fails: her file and journal as the commit left them, the
            // engine rolling nothing back until the file is read again.
            FailingCommit::Arm(file, FailingCommit::Reached::No);
            ado::Connection c;
            c.Open(file);
            const auto failure = FailureOf([&] {
                ado::Transaction t(c);
                c.Execute(QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"));
                insert(c, QStringLiteral("Christ"));
                t.Commit();
            });
            QVERIFY(failure && FailingCommit::Fired());
            judged = m_dir.filePath(at + QStringLiteral("-Ende.qmd"));
            journal = judged + QStringLiteral("-journal");
            QVERIFY(QFile::copy(file, judged) && QFile::copy(file + QStringLiteral("-journal"), journal));
            if (at == QLatin1String("Zufall")) {
                QByteArray bytes = DamagedFile::Read(judged);
                bytes[63] = char(bytes[63] ^ 0x01);
                QVERIFY(DamagedFile::Write(judged, bytes));
            }
        } else if (at == QLatin1String("ohne")) {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "INSERT INTO t (name) VALUES ('Dorn')", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(other);
            judged = copy;
        } else if (at == QLatin1String("andere")) {
            ado::Connection colleague;
            colleague.Open(copy);
            insert(colleague, QStringLiteral("Dorn"));
            judged = copy;
        } else if (at == QLatin1String("Stempel")) {
            QByteArray bytes = DamagedFile::Read(copy);
            bytes[60] = char(bytes[60] ^ 0x5a);
            QVERIFY(DamagedFile::Write(copy, bytes));
            judged = copy;
        }
        QCOMPARE(writtenFor(judged, journal), std::optional(Owner(owner)));
    }
};

KALMORA_TEST_MAIN(TestRollbackJournal)
#include "tst_RollbackJournal.moc"
