#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// A colleague who exchanges two entries of a shared folder (his folder and his link to another
// folder) again and again, on a thread of his own, while the test looks at them: the race a list
// meets on a real share when he does it while she works.
//   ExchangingColleague swapping(seins, seinsLink); … open the list many times … swapping.Stop();
class ExchangingColleague {
public:
    ExchangingColleague(const QString& first, const QString& second)
        : m_first(QFile::encodeName(first)), m_second(QFile::encodeName(second)), m_thread([this] {
              while (!m_stop.load()) {
                  if (::renameat2(AT_FDCWD, m_first.constData(), AT_FDCWD, m_second.constData(),
                                  RENAME_EXCHANGE) == 0)
                      ++m_exchanges;
                  ::usleep(100);
              }
          })
    {
    }
    ~ExchangingColleague() { Stop(); }
    ExchangingColleague(const ExchangingColleague&) = delete;
    ExchangingColleague& operator=(const ExchangingColleague&) = delete;

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int Exchanges() const { return m_exchanges.load(); }

private:
    QByteArray m_first;
    QByteArray m_second;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_exchanges{0};
    std::thread m_thread;
};
