#include "platform/ado/RollbackJournal.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ado::RollbackJournal {

qint32 CommitStamp(qint32 before, quint32 nonce)
{
    // The journal's chance number mixed with the stamp before (a finaliser of SplitMix64): chance as
    // the engine's own, and the same wherever it is taken again from the journal. The highest bit set, as
    // every stamp the program writes (so never 0); never the stamp before.
    const quint64 seed = quint64(quint32(before)) << 32 | nonce;
    for (quint64 round = 1;; ++round) {
        quint64 z = seed + round * 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        const qint32 stamp = qint32(quint32(z) | 0x80000000u);
        if (stamp != before)
            return stamp;
    }
}

#ifdef Q_OS_UNIX
namespace {

// The part of a database header that tells which state of which file a first page is: the magic and the
// page size, the change counter, the program's stamp (user_version).
constexpr int HeaderSize = 100;
constexpr int PageSizeAt = 16;
constexpr int ChangeCounterAt = 24;
constexpr int StampAt = 60;
// A journal's header: its magic, the records of this part, the checksum's start, the file's size before
// the write, the sector and page sizes. Each part's header fills a sector; its records follow.
constexpr unsigned char JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int JournalHeaderSize = 28;

bool readAt(int fd, void* into, std::size_t size, off_t at)
{
    auto* to = static_cast<unsigned char*>(into);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, to + got, size - got, at + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

quint32 be32(const unsigned char* at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | quint32(at[3]);
}

bool isPowerOfTwoIn(quint32 value, quint32 low, quint32 high)
{
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// The page size a database header names: 1 stands for 65536.
quint32 pageSizeOf(const unsigned char* header)
{
    const quint32 named = quint32(header[PageSizeAt]) << 8 | quint32(header[PageSizeAt + 1]);
    return named == 1 ? 65536 : named;
}

// The first bytes of the first page's image in the journal open as fd, the journal's page size and the
// chance number of its first header; none where the journal holds no such image. The records are walked part
// by part as the engine walks them in a rollback: a part whose count is not known (a journal not flushed with
// it) runs to the end.
std::optional<QByteArray> firstPageImage(int fd, quint32* pageSize, quint32* nonce)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    const off_t size = st.st_size;
    unsigned char first[JournalHeaderSize];
    if (!readAt(fd, first, sizeof first, 0) || std::memcmp(first, JournalMagic, sizeof JournalMagic) != 0)
        return std::nullopt;
    const quint32 sector = be32(first + 20);
    *pageSize = be32(first + 24);
    *nonce = be32(first + NonceAt);
    if (!isPowerOfTwoIn(sector, 32, 65536) || !isPowerOfTwoIn(*pageSize, 512, 65536))
        return std::nullopt;
    const off_t record = off_t(*pageSize) + 8;
    for (off_t part = 0; part + JournalHeaderSize <= size;) {
        unsigned char header[JournalHeaderSize];
        if (!readAt(fd, header, sizeof header, part) ||
            std::memcmp(header, JournalMagic, sizeof JournalMagic) != 0)
            break;
        const quint32 count = be32(header + 8);
        off_t at = part + off_t(sector);
        const bool toTheEnd = count == 0xffffffffu || (count == 0 && part == 0);
        const off_t end = toTheEnd ? size : std::min<off_t>(size, at + off_t(count) * record);
        for (; at + record <= end; at += record) {
            unsigned char number[4];
            if (!readAt(fd, number, sizeof number, at))
                return std::nullopt;
            if (be32(number) != 1)
                continue;
            QByteArray image(HeaderSize, Qt::Uninitialized);
            if (!readAt(fd, image.data(), HeaderSize, at + 4))
                return std::nullopt;
            return image;
        }
        if (toTheEnd || at == part + off_t(sector))
            break;
        // The next part begins at the next sector.
        part = (at + off_t(sector) - 1) / off_t(sector) * off_t(sector);
    }
    return std::nullopt;
}

} // namespace

std::optional<quint32> Nonce(int journalFd)
{
    unsigned char bytes[4];
    if (!readAt(journalFd, bytes, sizeof bytes, NonceAt))
        return std::nullopt;
    return be32(bytes);
}

std::optional<qint32> StampOnFirstPage(int fileFd)
{
    static constexpr char Magic[] = "SQLite format 3";
    unsigned char head[HeaderSize];
    if (!readAt(fileFd, head, sizeof head, 0) || std::memcmp(head, Magic, sizeof Magic) != 0)
        return std::nullopt;
    return qint32(be32(head + StampAt));
}

Owner WrittenFor(int fileFd, int journalFd)
{
    quint32 journalPageSize = 0;
    quint32 nonce = 0;
    const std::optional<QByteArray> image = firstPageImage(journalFd, &journalPageSize, &nonce);
    unsigned char own[HeaderSize];
    if (!image || !readAt(fileFd, own, sizeof own, 0))
        return Owner::Undecided;
    const auto* was = reinterpret_cast<const unsigned char*>(image->constData());
    static constexpr char Magic[] = "SQLite format 3";
    if (std::memcmp(own, Magic, sizeof Magic) != 0 || std::memcmp(was, Magic, sizeof Magic) != 0)
        return Owner::Undecided;
    if (pageSizeOf(own) != journalPageSize || pageSizeOf(was) != journalPageSize)
        return Owner::NotOwn;
    const quint32 counter = be32(own + ChangeCounterAt);
    const quint32 counterBefore = be32(was + ChangeCounterAt);
    const qint32 stamp = qint32(be32(own + StampAt));
    const qint32 stampBefore = qint32(be32(was + StampAt));
    // The first page not written yet, or written before the commit reached the counter: the program's
    // stamp goes in as the write's last change, so it is still the one the journal holds.
    if (counter == counterBefore)
        return stamp == stampBefore ? Owner::Own : Owner::NotOwn;
    if (counter != counterBefore + 1)
        return Owner::NotOwn;
    // Its commit wrote the first page over, with the stamp that very commit writes, which the journal
    // names. Any other stamp one commit on is another program's, a build's that stamped by chance, or the
    // stamp of another copy changed since: what the journal makes of the file has to tell.
    return stamp == CommitStamp(stampBefore, nonce) ? Owner::Own : Owner::Undecided;
}
#endif

} // namespace ado::RollbackJournal
