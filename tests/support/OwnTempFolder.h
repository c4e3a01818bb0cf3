#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/stat.h>

// A temporary folder (TMPDIR) of the test's own for as long as the object lives, open to every
// account with the sticky bit as /tmp is, so that what the program leaves or removes there is only
// the test's. Child processes started meanwhile take it too. The one before is put back at the end.
//   OwnTempFolder temp;
//   QCOMPARE(temp.Entries(), QStringList());
class OwnTempFolder {
public:
    OwnTempFolder() : m_prev(qgetenv("TMPDIR")), m_hadPrev(qEnvironmentVariableIsSet("TMPDIR"))
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 01777);
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
    ~OwnTempFolder()
    {
        if (m_hadPrev)
            qputenv("TMPDIR", m_prev);
        else
            qunsetenv("TMPDIR");
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

    QString Path() const { return m_dir.path(); }
    // The names in it, of every kind.
    QStringList Entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_prev;
    bool m_hadPrev;
};
