#include "app/AutoBackupKinds.h"

#include <QRegularExpression>

namespace AutoBackupKinds {

namespace {

const QString Prefix = QStringLiteral("Kalmo7_");
const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
constexpr int StampLength = 19;

} // namespace

const QList<Row>& All()
{
    // Only the program's own whole copies rotate. What it keeps besides them is hers (or the service's) to
    // decide on: the restore lists what it can put back whole, the start offers only her own data.
    static const QList<Row> rows = {
        {Kind::AutoBackup, QStringLiteral(".qmd.bak"), true, true, true},
        // Her journal goes with her data: beside them where it belongs to them, else under a name the
        // engine never takes for a journal. A damaged file's goes beside it, as the service needs it.
        {Kind::KeptAside,
         QStringLiteral("_gesichert.qmd.bak"),
         false,
         true,
         true,
         {QStringLiteral("-journal"), QStringLiteral(".journal")}},
        {Kind::KeptAsideDamaged,
         QStringLiteral("_gesichert.qmd.defekt"),
         false,
         false,
         false,
         {QStringLiteral("-journal")}},
        // Possibly another's database: never offered as hers, yet she may put it back herself.
        {Kind::Replaced,
         QStringLiteral("_ersetzt.qmd.bak"),
         false,
         false,
         true,
         {QStringLiteral("-journal")}},
        // The restore reads it with its journal and rolls the two back on its own copy; a pair that does
        // not give a whole database is refused there in its sentence. At a start it is what was found.
        {Kind::AtStart,
         QStringLiteral("_beim-Start.qmd.bak"),
         false,
         false,
         true,
         {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}},
        {Kind::JournalAside, QStringLiteral(".qmd-journal.nicht-angewendet"), false, false, false},
        {Kind::LogAside, QStringLiteral(".qmd-wal.nicht-angewendet"), false, false, false},
        {Kind::LogIndexAside, QStringLiteral(".qmd-shm.nicht-angewendet"), false, false, false},
        {Kind::LogApplied, QStringLiteral(".qmd-wal.angewendet"), false, false, false},
        {Kind::LogIndexApplied, QStringLiteral(".qmd-shm.angewendet"), false, false, false},
        // A damaged file keeps what lay beside it as a pair, for the service.
        {Kind::Damaged,
         QStringLiteral(".qmd.defekt"),
         false,
         false,
         false,
         {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}},
        {Kind::Typed, QStringLiteral("_nicht-gespeichert.txt"), false, false, false},
    };
    return rows;
}

const Row& Of(Kind kind)
{
    for (const Row& row : All())
        if (row.kind == kind)
            return row;
    return All().first();
}

QString Stamped(const QDateTime& at, const QString& ending)
{
    return Prefix + at.toString(StampFormat) + ending;
}

QString FileName(Kind kind, const QDateTime& at)
{
    return Stamped(at, Of(kind).ending);
}

QStringList Names()
{
    QStringList names;
    for (const Row& row : All()) {
        names << Prefix + QLatin1Char('*') + row.ending;
        for (const QString& journal : row.journals)
            names << Prefix + QLatin1Char('*') + row.ending + journal;
    }
    return names;
}

QStringList EnginesJournals()
{
    const QString journal = QStringLiteral("-journal");
    QStringList names;
    for (const Row& row : All())
        if (row.listedForRestore && !row.journals.contains(journal))
            names << Prefix + QLatin1Char('*') + row.ending + journal;
    return names;
}

std::optional<Named> Read(const QString& name)
{
    // Each character of the stamp other than its separators may be any one character.
    static const QRegularExpression stamp(QStringLiteral("^.{4}-.{2}-.{2}_.{2}-.{2}-.{2}$"));
    if (!name.startsWith(Prefix) || name.size() <= Prefix.size() + StampLength)
        return std::nullopt;
    const QString stamped = name.mid(Prefix.size(), StampLength);
    if (!stamp.match(stamped).hasMatch())
        return std::nullopt;
    const QString ending = name.mid(Prefix.size() + StampLength);
    for (const Row& row : All())
        if (ending == row.ending)
            return Named{row.kind, QDateTime::fromString(stamped, StampFormat)};
    return std::nullopt;
}

bool Is(Kind kind, const QString& name)
{
    const std::optional<Named> named = Read(name.section(QLatin1Char('/'), -1));
    return named && named->kind == kind;
}

bool IsRotated(const QString& name)
{
    const std::optional<Named> named = Read(name);
    return named && Of(named->kind).rotated;
}

bool IsOfferedAtStart(const QString& name)
{
    const std::optional<Named> named = Read(name);
    return named && Of(named->kind).offeredAtStart;
}

bool IsListedForRestore(const QString& name)
{
    const std::optional<Named> named = Read(name);
    return named && Of(named->kind).listedForRestore;
}

} // namespace AutoBackupKinds
