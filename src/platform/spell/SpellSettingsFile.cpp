#include "platform/spell/SpellSettingsFile.h"

#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/base/WorkCopyFolder.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace SpellSettingsFile {

namespace {

// A settings file holds a few lines; anything larger is no settings file of the program.
constexpr qint64 MaxBytes = 64 * 1024;

const QString OptionsKey = QStringLiteral("Optionen/Optionen");
const QString SpellKey = QStringLiteral("Woerterbuch/Rechtschreibung");
const QString HyphenKey = QStringLiteral("Woerterbuch/Silbentrennung");

// The INI content as QSettings reads and writes it, through a file of the account's own. Its folder
// is held while the copy is in use and goes with it; a kill leaves it to the next start.
class Copy {
public:
    explicit Copy(const QByteArray& content)
    {
        if (!m_dir.IsValid())
            return;
        QFile f(File());
        if (f.open(QIODevice::WriteOnly) && f.write(content) == content.size())
            m_ok = true;
    }
    bool IsValid() const { return m_ok; }
    FailureCause WriteCause() const { return m_dir.WriteCause(); }
    QString File() const { return m_dir.FilePath(QStringLiteral("Azspell.ini")); }
    QByteArray Content() const
    {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    WorkCopyFolder m_dir;
    bool m_ok = false;
};

QString shownName(const QString& path)
{
    return QStringLiteral("„%1“").arg(QFileInfo(path).fileName());
}

QString shownFolder(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

Values Read(const QString& path)
{
    Values values;
    const std::optional<QByteArray> content = FolderEntries::ReadOpen(
        EntryWay::Open(path, EntryWay::Rule::Shared, FolderEntries::Kind::File), MaxBytes);
    if (!content)
        return values;
    const Copy copy(*content);
    if (!copy.IsValid())
        return values;
    const QSettings ini(copy.File(), QSettings::IniFormat);
    bool ok = false;
    const qint32 options = ini.value(OptionsKey).toString().toInt(&ok);
    if (ok) {
        values.hasOptions = true;
        values.options = options;
    }
    values.spellPath = ini.value(SpellKey).toString().trimmed();
    values.hyphenPath = ini.value(HyphenKey).toString().trimmed();
    return values;
}

QString Write(const QString& path, const Values& values)
{
    // The file lies in the data folder: while the stick with it is out, that folder is what is said,
    // as every other step says it; a look at it that the medium fails in the medium's words.
    if (const int failed = FailedLookOnWay(QFileInfo(path).absolutePath())) {
        const CauseWording medium = FailedLookWording(failed, shownFolder(path));
        return medium.text + QLatin1Char(' ') + medium.action;
    }
    if (CauseInFolder(FailureCause::Other, QFileInfo(path).absolutePath()) == FailureCause::NotReachable) {
        const CauseWording away = WordingOf(FailureCause::NotReachable, shownFolder(path));
        return away.text + QLatin1Char(' ') + away.action;
    }
    // Looked at through the folder unit, never through a link or by waiting on a FIFO; what is read
    // is read from the file looked at.
    const auto notAFile = [&](const FolderEntries::Entry& e) {
        return QStringLiteral("Im Ordner '%1' liegt unter dem Namen %2 keine Datei, sondern %3.")
            .arg(shownFolder(path), shownName(path), EntryWording::What(e.Stat()));
    };
    const auto isNoFile = [](const FolderEntries::Entry& e) {
        return e.What() == FolderEntries::Found::Link || e.What() == FolderEntries::Found::Other;
    };
    // A look that failed says nothing of the file: the medium's sentence where the medium failed it,
    // the file changed under its name where another program kept exchanging it while it was opened.
    const auto lookFailed = [&](const FolderEntries::Entry& e) -> QString {
        if (e.What() != FolderEntries::Found::Failed)
            return {};
        if (IsFailedLook(e.Error())) {
            const CauseWording medium = FailedLookWording(e.Error(), shownFolder(path));
            return medium.text + QLatin1Char(' ') + medium.action;
        }
        if (e.Error() == EAGAIN)
            return shell::ChangedWhileSavingNotice(path);
        return {};
    };
    QByteArray before;
    {
        // Open only for the look: the new file takes the name once nothing of the program holds the
        // old one open (a write through it would be lost, and fusefat would put it into the new one).
        const FolderEntries::Entry old =
            EntryWay::Open(path, EntryWay::Rule::Shared, FolderEntries::Kind::File);
        if (isNoFile(old))
            return notAFile(old);
        if (const QString failed = lookFailed(old); !failed.isEmpty())
            return failed;
        if (old.What() != FolderEntries::Found::Nothing) {
            // A file that nobody may write was made so on purpose, and says so, whoever runs the program.
            if (old && (old.Stat().st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                if (const QString notice = shell::WriteProtectedNotice(path); !notice.isEmpty())
                    return notice;
            const std::optional<QByteArray> content =
                old ? FolderEntries::ReadOpen(old, MaxBytes) : std::nullopt;
            // Whether this account may change it: tried on the file itself, opened for writing.
            const FolderEntries::Entry writable =
                EntryWay::Open(path, EntryWay::Rule::Shared, FolderEntries::Kind::File, O_RDWR);
            if (isNoFile(writable))
                return notAFile(writable);
            if (const QString failed = lookFailed(writable); !failed.isEmpty())
                return failed;
            if (!content || !writable) {
                // A medium that takes no writes refuses every account alike: it is said as such, not as a
                // right that her account lacks.
                if (CauseInFolder(FailureCause::NoWriteAccess, QFileInfo(path).absolutePath()) ==
                    FailureCause::ReadOnlyMedium) {
                    const CauseWording medium = WordingOf(FailureCause::ReadOnlyMedium, shownFolder(path));
                    return medium.text + QLatin1Char(' ') + medium.action;
                }
                return QStringLiteral("Ihr Benutzerkonto darf die Datei %1 im Ordner '%2' nicht ändern.")
                    .arg(shownName(path), shownFolder(path));
            }
            before = *content;
        }
    }
    const Copy copy(before);
    QByteArray after;
    if (copy.IsValid()) {
        QSettings ini(copy.File(), QSettings::IniFormat);
        ini.setValue(OptionsKey, QString::number(values.options));
        ini.setValue(SpellKey, values.spellPath);
        ini.setValue(HyphenKey, values.hyphenPath);
        ini.sync();
        if (ini.status() == QSettings::NoError)
            after = copy.Content();
    }
    if (after.isEmpty()) {
        // QSettings says no more than that it failed: the folder is asked what its disk answers.
        const QString because = WordingOf(copy.WriteCause()).because;
        return QStringLiteral(
                   "Im temporären Ordner Ihres Benutzerkontos konnte keine Arbeitskopie der Datei %1 "
                   "angelegt werden%2.")
            .arg(shownName(path), because.isEmpty() ? QString() : QStringLiteral(", ") + because);
    }
    try {
        shell::ReplaceFileWithData(path, after);
    } catch (const KalmoError& e) {
        return e.Description();
    }
    return QString();
}

} // namespace SpellSettingsFile
