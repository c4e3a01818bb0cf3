#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// An older copy of her data folder at its path, her own renamed aside (as an older copy of her stick
// mounted in its place): In() puts it there, Out() puts both back, each true where it could; so does
// the end of the test where her folder is still aside.
//   const CopyAtHerPath atPath(data, copy, dir.filePath("Ihr Ordner"));
//   QVERIFY(atPath.In());
class CopyAtHerPath {
public:
    CopyAtHerPath(const QString& data, const QString& copy, const QString& aside)
        : m_data(data), m_copy(copy), m_aside(aside)
    {
    }
    ~CopyAtHerPath()
    {
        if (QFileInfo::exists(m_aside)) {
            QDir().rename(m_data, m_copy);
            QDir().rename(m_aside, m_data);
        }
    }
    CopyAtHerPath(const CopyAtHerPath&) = delete;
    CopyAtHerPath& operator=(const CopyAtHerPath&) = delete;

    bool In() const { return QDir().rename(m_data, m_aside) && QDir().rename(m_copy, m_data); }
    bool Out() const { return QDir().rename(m_data, m_copy) && QDir().rename(m_aside, m_data); }

private:
    QString m_data;
    QString m_copy;
    QString m_aside;
};
