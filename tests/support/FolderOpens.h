#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

// Every open of a folder or of an entry in it from the moment the watch is made, as the kernel notes
// it (inotify), whoever opens it and however: a test shows with it that a list neither entered a
// folder nor opened a file to choose its picture.
//   FolderOpens behind(colleaguesFolder); … the picker shown … QCOMPARE(behind.Opened(), QStringList());
class FolderOpens {
public:
    explicit FolderOpens(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FolderOpens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    bool IsWatching() const { return m_watch >= 0; }

    // What was opened or read so far, once each in the order met: "." for the folder itself, a
    // folder's name with a final "/", a file's name as it is.
    QStringList Opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                QString name = event->len > 0 ? QFile::decodeName(event->name) : QStringLiteral(".");
                if ((event->mask & IN_ISDIR) && event->len > 0)
                    name += QLatin1Char('/');
                if (!m_opened.contains(name))
                    m_opened << name;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_opened;
    }

private:
    int m_fd;
    int m_watch = -1;
    QStringList m_opened;
};
