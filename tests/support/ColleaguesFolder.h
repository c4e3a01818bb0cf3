#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

// A group's folder (2770) holding a colleague's folder „seins“ and, beside it, his link „seins.neu“
// to a private folder of hers (0700): the two entries that ExchangingColleague exchanges, and the
// folder behind his link that no list may open. Made below dir; making another account's entries
// takes the administrator:
//   ColleaguesFolder f(dir.path()); QVERIFY(f.Made()); ExchangingColleague swapping(f.seins, f.link);
struct ColleaguesFolder {
    explicit ColleaguesFolder(const QString& dir, uid_t colleague = 4242)
        : group(dir + QStringLiteral("/gruppe")), hers(dir + QStringLiteral("/privat")),
          seins(group + QStringLiteral("/seins")), link(group + QStringLiteral("/seins.neu"))
    {
        made = QDir().mkpath(seins) && QDir().mkpath(hers) &&
               ::chmod(QFile::encodeName(hers).constData(), 0700) == 0 &&
               ::chmod(QFile::encodeName(group).constData(), 02770) == 0 &&
               ::chown(QFile::encodeName(seins).constData(), colleague, colleague) == 0 &&
               QFile::link(hers, link) &&
               ::lchown(QFile::encodeName(link).constData(), colleague, colleague) == 0;
    }
    bool Made() const { return made; }

    QString group;
    QString hers;
    QString seins;
    QString link;

private:
    bool made = false;
};
