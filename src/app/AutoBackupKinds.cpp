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
        {Kind::KeptAside, QStringLiteral("_gesichert.qmd.bak"), false, true, true},
        {Kind::KeptAsideDamaged, QStringLiteral("_gesichert.qmd.defekt"), false, false, false},
        // Possibly another's database: never offered as hers, yet she may put it back herself.
        {Kind::Replaced, QStringLiteral("_ersetzt.qmd.bak"), false, false, true},
        // The restore reads it with its journal and rolls the two back on its own copy; a pair that does
        // not give a whole database is refused there in its sentence. At a start it is what was found.
        {Kind::AtStart, QStringLiteral("_beim-Start.qmd.bak"), false, false, true},
        {Kind::JournalAside, QStringLiteral(".qmd-journal.nicht-angewendet"), false, false, false},
        {Kind::Damaged, QStringLiteral(".qmd.defekt"), false, false, false},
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
