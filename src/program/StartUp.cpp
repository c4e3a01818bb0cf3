#include "program/StartUp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/AppFolders.h"
#include "core/PresetPassedOver.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSystem.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsUsers.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/PrintableName.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/KeyboardRules.h"
#include "platform/forms/ListRows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowRules.h"
#include "platform/registry/PrivateFolder.h"
#include "platform/registry/RegistryKey.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileSystemType.h"
#include "platform/shell/WriteProbe.h"
#include "platform/spell/SpellChecker.h"
#include "program/EndAtStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSysInfo>
#include <QTranslator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mod_Main {

namespace {

// The program's name: the title of the boxes about another run on the data folder and of every box
// without a title of its own.
const QString AppName = QStringLiteral("OVX Kalmora");
// The product number shown by the program information.
const qint32 AppCode = 72;
const QString LogoFile = QStringLiteral("Kalmora.png");

// A computer's or account's name as a lock's lines give it (which any account may write) or the system
// names it, as a box shows it.
QString shown(const QString& name)
{
    return PrintableName::Of(name);
}

// A machine value read as a number; a value that is no number gives the default.
double machineNumber(const clsRegistry& reg, const QString& name, double def)
{
    bool ok = false;
    const double v = reg.ReadStrEntry(QString(), name, QString::number(def)).trimmed().toDouble(&ok);
    return ok ? v : def;
}

// Whether the data folder takes the program's writes: a probe file is written to disk (a full disk
// shows here) and removed again. Nothing stays behind: a start refused later leaves the folder as it
// found it. The spelling settings are no part of it: a file of them that this account may not write
// only keeps their changes from being saved, and says so then.
shell::WriteAccess dataFolderAccess(const QString& dataFolder)
{
    return shell::ProbeWriteAccess(dataFolder);
}

// The status of the report-card database in the data folder (open as folder) when this account may
// not open it for reading and writing (a colleague's in a folder both may write); none when it may,
// or when the database is missing or no regular file (the database check says what then).
std::optional<struct stat> lockedOutBy(const FolderEntries::Entry& folder)
{
    using FolderEntries::Found;
    const FolderEntries::Entry db =
        FolderEntries::OpenAt(folder.Fd(), AppFolders::ZgnDBFileName(), FolderEntries::Kind::File, O_RDWR);
    if (db.What() != Found::Failed || (db.Error() != EACCES && db.Error() != EPERM))
        return std::nullopt;
    // Her own file beside it is hers to move aside before the start ends: the start's judgement of what lies
    // at the database's name does that, and names the database's owner then.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const FolderEntries::Entry companion = FolderEntries::OpenAt(
            folder.Fd(), AppFolders::ZgnDBFileName() + QLatin1String(suffix), FolderEntries::Kind::File);
        if (companion && companion.IsOwn())
            return std::nullopt;
    }
    return db.Stat();
}

// The sentence of a database locked out so (lockedOutBy): what her account may do with it, and who can
// let her change it, its owner or the administrator.
QString lockedOutSentence(const struct stat& db, const QString& dataFolder)
{
    const QString owner = AccountName(db.st_uid);
    const QString may = Accounts::ModeGrants(db, false) ? QStringLiteral("nur lesen, nicht ändern")
                                                        : QStringLiteral("nicht öffnen");
    return QStringLiteral(
               "Ihr Benutzerkonto darf die Zeugnisdatenbank „%1“ im Ordner '%2' %3, denn sie "
               "gehört dem Benutzerkonto „%4“; das Programm wird beendet, ohne etwas zu ändern. » "
               "Bitten Sie die Person mit dem Benutzerkonto „%4“ oder Ihren Administrator, sie für "
               "Sie zum Ändern freizugeben, und starten Sie das Programm danach neu.")
        .arg(AppFolders::ZgnDBFileName(), dataFolder, may, owner);
}

// Whether the look at an entry failed by the medium's fault (a stick that went away, a read error):
// nothing is known then of what lies there, nor whose it is.
bool failedLook(const FolderEntries::Entry& entry)
{
    return entry.What() == FolderEntries::Found::Failed && IsFailedLook(entry.Error());
}

// The same for the first look at a journal name beside the database in the data folder (open as
// folder) that the medium failed; empty where every look went through.
std::optional<CauseWording> journalLookFailed(const FolderEntries::Entry& folder, const QString& dataFolder)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const FolderEntries::Entry journal =
            FolderEntries::OpenAt(folder.Fd(), AppFolders::ZgnDBFileName() + QLatin1String(suffix),
                                  FolderEntries::Kind::File, O_RDWR);
        if (failedLook(journal))
            return FailedLookWording(journal.Error(), dataFolder);
    }
    return std::nullopt;
}

// A journal name of the database that holds something the engine must not open or may not use: a
// link, anything that is no file, or a file this account may not read and write (another account's,
// for it alone; a colleague's journal she may read is none, her data are read through a copy), each
// judged on what is opened in the data folder (open as folder), never by its name twice. The engine would
// roll the database back from it, wait on it or fail on it; the start says so instead. Empty when every
// journal name is free or an ordinary journal of the group. The sentence naming the first entry beside the
// database, under a journal's name, that is no journal this account may apply (a link, no file, another
// account's file not shared with it), with what it is and whose; empty when there is none.
QString strangeJournal(const FolderEntries::Entry& folder, const QString& dataFolder)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString name = AppFolders::ZgnDBFileName() + QLatin1String(suffix);
        const FolderEntries::Entry journal =
            FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::File, O_RDWR);
        if (journal.What() == FolderEntries::Found::Nothing || journal || failedLook(journal))
            continue;
        // A colleague's journal or log she may read but not write (his store broken off in the folder they
        // share, another program's log): her data open as they were last stored or as the file lies, read
        // through a copy, and the database says why nothing can be stored.
        if (const FolderEntries::Entry readable =
                FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::File, O_RDONLY);
            readable && readable.Stat().st_uid != ::geteuid())
            continue;
        // A log or its index, which the engine never opens, is no journal to apply: another account's file
        // there, even one she may not read, never keeps her from her data.
        if (std::strcmp(suffix, "-journal") != 0 && journal.What() == FolderEntries::Found::Failed &&
            (journal.Error() == EACCES || journal.Error() == EPERM))
            continue;
        // Who can remove it: she herself where the folder lets her (her own entry, her folder, or a
        // group folder without the sticky bit), else the administrator. A file there may be a
        // colleague's journal still needed to roll his work back: that the administrator judges.
        const struct stat& st = journal.Stat();
        return QStringLiteral("Neben der Zeugnisdatenbank im Ordner '%1' liegt unter dem Namen „%2“ kein "
                              "Journal, das das Programm anwenden darf, sondern %3; das Programm öffnet "
                              "die Zeugnisdatenbank daher nicht und wird beendet, ohne etwas zu ändern. » ")
                   .arg(dataFolder, name, EntryWording::What(st)) +
               EntryWording::RemovalAdvice(FolderEntries::MayRemoveAtJournal(folder, st),
                                           QStringLiteral("„%1“").arg(name),
                                           QStringLiteral("starten Sie das Programm dann erneut"));
    }
    return {};
}

void refuseDataFolder(const QString& title, const QString& reason, const QString& advice);

// What only needs looking, judged before the lock is taken, so that a start refused for it holds no
// lock while it says so: a database this account may not open, and journals beside it that are
// no journals of the group. True when the start may go on. The refusals of the folder's medium are
// titled title, as the refusal of a folder that takes no writes; the program's own sentences carry its
// name.
bool dataFolderUsable(const QString& title, const QString& dataFolder)
{
    const FolderEntries::Entry folder = EntryWay::Folder(dataFolder, EntryWay::Rule::Shared);
    if (failedLook(folder)) {
        // The medium failed the look at the folder itself since the write check went through.
        const CauseWording medium = FailedLookWording(folder.Error(), dataFolder);
        refuseDataFolder(title, medium.text, medium.action);
        return false;
    }
    // Any other folder that cannot be opened was said by the write check already.
    if (!folder)
        return true;
    if (const std::optional<struct stat> db = lockedOutBy(folder)) {
        forms::MsgBox(lockedOutSentence(*db, dataFolder), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      AppName);
        return false;
    }
    if (const std::optional<CauseWording> medium = journalLookFailed(folder, dataFolder)) {
        refuseDataFolder(title, medium->text, medium->action);
        return false;
    }
    if (const QString journal = strangeJournal(folder, dataFolder); !journal.isEmpty()) {
        forms::MsgBox(journal, forms::Buttons::OKOnly, forms::Icon::Exclamation, AppName);
        return false;
    }
    return true;
}

// Ends the start with the reason why the program cannot run on this data folder.
void refuseDataFolder(const QString& title, const QString& reason, const QString& advice)
{
    forms::MsgBox(QStringLiteral("Das Programm  %1  kann nicht ausgeführt werden.\n\n%2\n\n» %3")
                      .arg(title, reason, advice),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
}

// Whether the settings that name the data folder could be looked at; where the medium failed the
// look at them, the start ends with its sentence, naming their folder.
bool settingsLookable(const QString& title)
{
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        const int failed = RegistryKey::FailedLook(root);
        if (failed == 0)
            continue;
        const QString hive = RegistryKey::HiveFile(root);
        const CauseWording medium = FailedLookWording(failed, QFileInfo(hive).absolutePath());
        refuseDataFolder(
            title,
            QStringLiteral("Die Einstellungen in der Datei „%1“ konnten nicht gelesen werden, %2.")
                .arg(QFileInfo(hive).fileName(), medium.because),
            medium.action);
        return false;
    }
    return true;
}

void refuseUnwritable(const QString& title, const QString& dataFolder, shell::WriteAccess access)
{
    if (access == shell::WriteAccess::NotReachable) {
        // A stick that is not plugged in, a share not connected: nothing the administrator must mend.
        const CauseWording wording = WordingOf(FailureCause::NotReachable, dataFolder);
        refuseDataFolder(title, wording.text, wording.action);
    } else if (access == shell::WriteAccess::ReadOnlyMedium) {
        // A stick's write-protect switch: nothing the administrator must mend either.
        const CauseWording wording = WordingOf(FailureCause::ReadOnlyMedium, dataFolder);
        refuseDataFolder(title, wording.text, wording.action);
    } else if (access == shell::WriteAccess::MediumError) {
        // A disk that refuses the probe's few blocks would refuse her work too: its error, no right.
        refuseDataFolder(
            title,
            QStringLiteral("Der Datenträger des Ordners '%1' meldet einen Schreibfehler.").arg(dataFolder),
            WordingOf(FailureCause::MediumError).action);
    } else if (access == shell::WriteAccess::DiskFull)
        refuseDataFolder(title,
                         QStringLiteral("Auf dem Datenträger des Ordners '%1' ist nicht genügend freier "
                                        "Speicherplatz.")
                             .arg(dataFolder),
                         QStringLiteral("Geben Sie auf dem Datenträger Speicherplatz frei und starten Sie "
                                        "das Programm erneut."));
    else
        refuseDataFolder(title,
                         QStringLiteral("Sie benötigen Schreibrechte um im Ordner '%1' die Programmdaten "
                                        "ändern zu können.")
                             .arg(dataFolder),
                         QStringLiteral("Informieren Sie Ihren Administrator."));
}

} // namespace

QString TakeOverQuestion(const QString& dataFolder, const QByteArray& fileSystemType, InstanceLock lock,
                         const InstanceLockHolder& holder)
{
    const QString date = holder.Since.toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = holder.Since.toString(QStringLiteral("HH:mm"));
    const QString account = holder.Account.isEmpty()
                                ? QString()
                                : QStringLiteral(" vom Benutzerkonto „%1“").arg(shown(holder.Account));
    // Besides a crash, what leaves a lock behind is what the folder's medium can lose: a folder on the
    // school server its connection (a share mounted below /mnt is no stick either), a stick only where
    // sticks are mounted, a folder of this computer's own disk only the computer switched off.
    enum class Medium { Network, Stick, Disk };
    const Medium medium = shell::IsNetworkFileSystem(fileSystemType)  ? Medium::Network
                          : shell::IsWhereMediaAreMounted(dataFolder) ? Medium::Stick
                                                                      : Medium::Disk;
    QString why;
    QString where = QStringLiteral("dort");
    switch (lock) {
    case InstanceLock::HeldElsewhere: {
        const QString example =
            medium == Medium::Network ? QStringLiteral("eine unterbrochene Netzwerkverbindung")
            : medium == Medium::Stick ? QStringLiteral("einen abgezogenen USB-Stick")
                                      : QStringLiteral("weil der Computer ausgeschaltet wurde");
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 um %3 Uhr für Kalmora auf dem Computer „%4“%5 "
                  "gesperrt. Wurde Kalmora dort nicht ordnungsgemäß beendet (etwa durch einen "
                  "Absturz oder %6), ist die Sperre übrig geblieben.")
                  .arg(dataFolder, date, time, shown(holder.Host), account, example);
        break;
    }
    case InstanceLock::HeldHereBefore:
    case InstanceLock::EndedHere:
        // A lock from before the last start of this computer may also be left by switching it off.
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 um %3 Uhr für Kalmora auf diesem Computer%4 "
                  "gesperrt. Wurde Kalmora nicht ordnungsgemäß beendet (etwa durch einen Absturz%5), "
                  "ist die Sperre übrig geblieben.")
                  .arg(dataFolder, date, time, account,
                       lock == InstanceLock::HeldHereBefore
                           ? QStringLiteral(" oder weil der Computer ausgeschaltet wurde")
                           : QString());
        where = QStringLiteral("auf diesem Computer");
        break;
    default: {
        const QString lost = medium == Medium::Network
                                 ? QStringLiteral(" oder seine Netzwerkverbindung unterbrochen")
                             : medium == Medium::Stick ? QStringLiteral(" oder der USB-Stick abgezogen")
                                                       : QString();
        why =
            QStringLiteral("Der Datenordner '%1' ist seit dem %2 um %3 Uhr durch eine übrig gebliebene "
                           "Sperrdatei gesperrt, die keinen Computer nennt. Sie bleibt zurück, wenn der "
                           "Computer, auf dem Kalmora mit diesem Datenordner gestartet wurde, gleich danach "
                           "ausgeschaltet%4 wurde.")
                .arg(dataFolder, date, time, lost);
        break;
    }
    }
    // On a share without file locks a running program cannot be told from a leftover at all.
    if (holder.FileLockUnknown)
        why += QStringLiteral(" Das Laufwerk des Datenordners unterstützt keine Dateisperren, daher kann "
                              "das Programm nicht prüfen, ob Kalmora noch läuft.");
    return why + QStringLiteral("\n\nSoll Kalmora den Datenordner übernehmen? Nur übernehmen, "
                                "wenn Kalmora %1 nicht mehr läuft. Mit „Nein“ wird das "
                                "Programm beendet.")
                     .arg(where);
}

namespace {

// A lock whose program cannot be seen running here: one naming another computer, one of this
// computer from before its last start, one of this computer and start whose process ended on a share
// without file locks, or one left over naming none. Whoever sits here knows whether Kalmora still
// runs there; true takes the folder over.
bool mayTakeOver(const QString& dataFolder, InstanceLock lock, const InstanceLockHolder& holder)
{
    // Enter ends the start: taking over a folder whose program still runs costs the teacher her work.
    return forms::MsgBox(TakeOverQuestion(dataFolder, shell::FileSystemTypeOf(dataFolder), lock, holder),
                         forms::Buttons::YesNo, forms::Icon::Question, AppName, 2,
                         forms::Answer::No) == forms::Answer::Yes;
}

// A program running on the folder, on this computer or another, under this account or another: one
// sentence naming computer and account, whichever it is.
void refuseRunning(const QString& dataFolder, const InstanceLockHolder& holder)
{
    // A lock naming no computer yet is a start at work: where, it does not say.
    const QString where = holder.Host.isEmpty() ? QString()
                          : holder.Host == QSysInfo::machineHostName()
                              ? QStringLiteral(" auf diesem Computer „%1“").arg(shown(holder.Host))
                              : QStringLiteral(" auf dem Computer „%1“").arg(shown(holder.Host));
    const QString account = holder.Account.isEmpty()
                                ? QString()
                                : QStringLiteral(" unter dem Benutzerkonto „%1“").arg(shown(holder.Account));
    forms::MsgBox(
        QStringLiteral("Kalmora läuft mit dem Datenordner '%1' bereits%2%3.").arg(dataFolder, where, account),
        forms::Buttons::OKOnly, forms::Icon::Information, AppName);
}

bool asksToTakeOver(InstanceLock lock)
{
    return lock == InstanceLock::HeldElsewhere || lock == InstanceLock::HeldHereBefore ||
           lock == InstanceLock::EndedHere || lock == InstanceLock::LeftOver;
}

// Something other than a lock file in the lock's place (a link, a folder, a FIFO): no program made it,
// and none is running; the start cannot go on until it is removed, which the account that put it
// there or the administrator can do.
void refuseNotALockFile(const QString& title, const QString& dataFolder, const InstanceLockHolder& found)
{
    QString what = QStringLiteral("eine besondere Datei (etwa eine Pipe)");
    QString it = QStringLiteral("sie");
    if (found.Entry == LockEntry::Link) {
        what = QStringLiteral("eine Verknüpfung");
    } else if (found.Entry == LockEntry::Folder) {
        what = QStringLiteral("einen Ordner");
        it = QStringLiteral("ihn");
    }
    const QString lock = QDir::toNativeSeparators(SingleInstanceLockFile(dataFolder));
    const QString reason =
        found.ThisAccount
            ? QStringLiteral("An der Stelle der Sperrdatei '%1' hat Ihr eigenes Benutzerkonto %2 statt der "
                             "Sperrdatei des Programms abgelegt.")
                  .arg(lock, what)
            : QStringLiteral("An der Stelle der Sperrdatei '%1' hat das Benutzerkonto „%2“ %3 statt der "
                             "Sperrdatei des Programms abgelegt.")
                  .arg(lock, shown(found.Account), what);
    // Her own account's is hers to remove; another's takes the administrator.
    refuseDataFolder(
        title, reason,
        found.ThisAccount
            ? QStringLiteral("Entfernen Sie %1 und starten Sie das Programm dann erneut.").arg(it)
            : QStringLiteral("Lassen Sie %1 von Ihrem Administrator entfernen und starten Sie "
                             "das Programm dann erneut.")
                  .arg(it));
}

// A take-over file that no running start holds and that is not this account's own file to remove
// (another account's, or a link, FIFO or folder at its name): what and whose it is, since when it lies
// there, and who can remove it.
void refuseTakeOverFile(const QString& title, const QString& dataFolder, const InstanceLockHolder& found)
{
    QString what = QStringLiteral("eine Datei");
    QString it = QStringLiteral("sie");
    if (found.Entry == LockEntry::Link) {
        what = QStringLiteral("eine Verknüpfung");
    } else if (found.Entry == LockEntry::Folder) {
        what = QStringLiteral("ein Ordner");
        it = QStringLiteral("ihn");
    } else if (found.Entry == LockEntry::Special) {
        what = QStringLiteral("eine besondere Datei (etwa eine Pipe)");
    }
    const QString whose = found.ThisAccount
                              ? QStringLiteral("Ihres eigenen Benutzerkontos")
                              : QStringLiteral("des Benutzerkontos „%1“").arg(shown(found.Owner));
    const QString reason =
        QStringLiteral(
            "An der Stelle der Übernahmedatei '%1' liegt seit dem %2 um %3 Uhr %4 %5, doch kein Start "
            "von Kalmora übernimmt gerade den Datenordner.")
            .arg(QDir::toNativeSeparators(SingleInstanceTakeOverFile(dataFolder)),
                 found.Since.toString(QStringLiteral("dd.MM.yyyy")),
                 found.Since.toString(QStringLiteral("HH:mm")), what, whose);
    const QString advice =
        found.MayRemove
            ? QStringLiteral(
                  "Ihr Benutzerkonto darf %1 dort löschen: Löschen Sie %1 und starten Sie das Programm "
                  "dann erneut.")
                  .arg(it)
            : QStringLiteral("Bitten Sie das Benutzerkonto „%1“ oder Ihren Administrator, %2 zu löschen, und "
                             "starten Sie das Programm dann erneut.")
                  .arg(shown(found.Owner), it);
    refuseDataFolder(title, reason, advice);
}

} // namespace

void PrepareApplication()
{
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    // A message without a title of its own shows the program's name, never the file name above.
    forms::SetDefaultTitle(AppName);
    // The rules every window keeps: the activation back after a dialog, Enter on a button, no
    // Alt character typed into a field.
    forms::InstallWindowRules();
    forms::InstallKeyboardRules();
    // Every list's rows hold the dots of „Ö“, whatever the font.
    forms::InstallListRows();
    // Every window shows the program's own icon, built into the program, not the toolkit's; the menu
    // entry names the same one to the desktop.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("de.orvandis.Kalmora72"));
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    // Qt's own texts (standard buttons, file dialogs) in German.
    auto* translator = new QTranslator(qApp);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

bool Main(const shell::Drives& drives)
{
    // From its first box on, the start ends with the session: each box open or asked then gets the answer
    // that loses nothing, and the program ends instead of opening its window.
    const EndAtStart end;
    // The administrator's preset passed over is said before anything is read of it.
    PresetPassedOver::SayAtStart();
    const clsRegistry reg = clsSettings::ProgramRegistry(RegistryRoot::LocalMachine);
    const qint32 splashTime = qint32(machineNumber(reg, QStringLiteral("SplashTime"), 1500));
    const bool maximized = machineNumber(reg, QStringLiteral("WndIsMaximized"), 1) == 1;
    double left = 0, top = 0, width = 0, height = 0;
    if (!maximized) {
        left = machineNumber(reg, QStringLiteral("WndLeft"), 500);
        top = machineNumber(reg, QStringLiteral("WndTop"), 500);
        width = machineNumber(reg, QStringLiteral("WndWidth"), 7500);
        height = machineNumber(reg, QStringLiteral("WndHeight"), 6000);
    }
    const QString stored = reg.ReadPathEntry(QString(), QStringLiteral("AppDataPath"), QString());
    // No data folder read may be one that could not be read: the standard folder is hers only where
    // the settings name none, never where the medium failed the look at them.
    if (stored.trimmed().isEmpty() && !settingsLookable(Version::ProductName()))
        return false;
    const QString dataFolder = AppFolders::DataFolderFromStored(stored);
    // Only the standard folder is made, however it is stored („Standard wiederherstellen“ stores it by
    // name): another stored one may be a stick that is not plugged in.
    const bool standardFolder = stored.trimmed().isEmpty() || AppFolders::IsStandardDataFolder(dataFolder);
    // The standard folder lies in the account's home and holds her pupils' data: what is made of it
    // is hers alone.
    if (standardFolder)
        PrivateFolder::MakePath(dataFolder);
    // The one data folder of the run, opened now: everything inside it, the lock first, is reached
    // from its descriptor.
    DataFolder::Current().Choose(dataFolder);

    // The write check comes before the lock: on a full disk or a read-only folder the lock cannot
    // be made either, and that is no sign of another run.
    const QString title = Version::ProductName();
    shell::WriteAccess access = dataFolderAccess(dataFolder);
    // The standard folder was made just now where the account may: one that is missing is a right
    // the account lacks, not a medium that went away.
    if (standardFolder && access == shell::WriteAccess::NotReachable)
        access = shell::WriteAccess::NotWritable;
    if (access != shell::WriteAccess::Writable) {
        refuseUnwritable(title, dataFolder, access);
        return false;
    }
    // Before anything of the program is made or read there, and before the lock: a start refused
    // for what it sees holds no lock while it says so, so that the owner's start meanwhile (or after
    // this one is killed at its message) is not refused for a lock of a start that never ran.
    if (!dataFolderUsable(title, dataFolder))
        return false;
    auto system = std::make_unique<clsSystem>();
    if (!system->IsPrinterExist()) {
        forms::MsgBox(
            QStringLiteral("Auf Ihrem System ist kein Drucker installiert.\n\n» Installieren Sie einen "
                           "Drucker, der in der Lage ist TrueType-Schriften zu drucken,\nund starten Sie "
                           "das Programm erneut.\nUm spätere Änderungen beim Zeilenumbruch zu vermeiden, "
                           "sollten Sie den Drucker installieren, der beim endgültigen Ausdruck der "
                           "Zeugnisse verwendet wird."),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        return false;
    }
    // The lock lies in the data folder itself: whoever else starts on the same data, from another
    // account or another machine, is refused.
    InstanceLockHolder holder;
    InstanceLock lock = TakeSingleInstance(dataFolder, &holder);
    // Only the lock the question showed is taken over: one that changed meanwhile is asked about anew.
    while (asksToTakeOver(lock)) {
        if (!mayTakeOver(dataFolder, lock, holder))
            return false;
        lock = TakeOverSingleInstance(dataFolder, holder);
    }
    // Nothing of the lock is held from here on unless it was taken: every refusal below holds none.
    const QString lockFile = QDir::toNativeSeparators(SingleInstanceLockFile(dataFolder));
    switch (lock) {
    case InstanceLock::Taken:
        break;
    case InstanceLock::HeldHere:
    case InstanceLock::Running:
        refuseRunning(dataFolder, holder);
        return false;
    case InstanceLock::Unreadable:
        // Another account's lock, for it alone (a folder both may write but whose group is not
        // theirs): whether its program runs cannot be seen from here, only whose it is.
        refuseDataFolder(
            title,
            QStringLiteral("Die Sperrdatei '%1' gehört dem Benutzerkonto „%2“, und Ihr "
                           "Benutzerkonto darf sie nicht lesen; ob Kalmora dort noch läuft, "
                           "lässt sich daher nicht prüfen.")
                .arg(lockFile, shown(holder.Owner)),
            QStringLiteral("Beenden Sie Kalmora unter dem Benutzerkonto „%1“; läuft es dort nicht "
                           "mehr, lassen Sie die Sperrdatei von Ihrem Administrator entfernen.")
                .arg(shown(holder.Owner)));
        return false;
    case InstanceLock::TakingOver:
        // A start holds the take-over file only while it takes over: once it ends or breaks off, the
        // next start goes on (or names a file that stays).
        refuseDataFolder(
            title,
            QStringLiteral("Ein anderer Start %1 übernimmt gerade den Datenordner '%2' (die Datei '%3').")
                .arg(holder.ThisAccount ? QStringLiteral("Ihres Benutzerkontos")
                                        : QStringLiteral("des Benutzerkontos „%1“").arg(shown(holder.Owner)),
                     dataFolder, QDir::toNativeSeparators(SingleInstanceTakeOverFile(dataFolder))),
            QStringLiteral("Starten Sie das Programm in einem Augenblick erneut."));
        return false;
    case InstanceLock::TakeOverFileLeft:
        refuseTakeOverFile(title, dataFolder, holder);
        return false;
    case InstanceLock::NotRemoved:
        // A colleague's left lock that she may neither remove nor write (a folder with the sticky bit):
        // his next start takes it away, as every start of his own takes his leftover.
        if (!holder.ThisAccount && !holder.Owner.isEmpty()) {
            refuseDataFolder(
                title,
                QStringLiteral("Die Sperrdatei '%1' gehört dem Benutzerkonto „%2“, dessen Kalmora "
                               "nicht ordnungsgemäß beendet wurde, und Ihr Benutzerkonto darf sie "
                               "weder löschen noch überschreiben.")
                    .arg(lockFile, shown(holder.Owner)),
                QStringLiteral("Der nächste Start von Kalmora unter dem Benutzerkonto „%1“ "
                               "entfernt sie, sonst Ihr Administrator; starten Sie das Programm "
                               "dann erneut.")
                    .arg(shown(holder.Owner)));
            return false;
        }
        [[fallthrough]];
    case InstanceLock::HeldElsewhere:
    case InstanceLock::HeldHereBefore:
    case InstanceLock::EndedHere:
    case InstanceLock::LeftOver:
        // The old lock would not go (the others are asked about above).
        refuseDataFolder(title,
                         QStringLiteral("Die Sperrdatei '%1' kann nicht gelöscht werden.").arg(lockFile),
                         QStringLiteral("Informieren Sie Ihren Administrator."));
        return false;
    case InstanceLock::NotMade: {
        // A look at the lock that the medium failed says nothing of it, nor of a right.
        if (const int failed = FailedLookOnWay(SingleInstanceLockFile(dataFolder))) {
            const CauseWording medium = FailedLookWording(failed, dataFolder);
            refuseDataFolder(title, medium.text, medium.action);
            return false;
        }
        // The disk's own answer to the lock's making (a write error, no more room) is its cause, which
        // no administrator mends; a right that is missing is told by the folder's access below.
        if (const FailureCause cause = CauseOfSystemError(holder.MadeError);
            cause != FailureCause::Other && cause != FailureCause::NoWriteAccess) {
            const CauseWording wording = WordingOf(cause, QDir::toNativeSeparators(dataFolder));
            refuseDataFolder(title,
                             QStringLiteral("Die Sperrdatei '%1' kann nicht angelegt werden, %2.")
                                 .arg(lockFile, wording.because),
                             wording.action);
            return false;
        }
        const shell::WriteAccess now = dataFolderAccess(dataFolder);
        if (now != shell::WriteAccess::Writable)
            refuseUnwritable(title, dataFolder, now);
        else
            refuseDataFolder(title,
                             QStringLiteral("Die Sperrdatei '%1' kann nicht angelegt werden.").arg(lockFile),
                             QStringLiteral("Informieren Sie Ihren Administrator."));
        return false;
    }
    case InstanceLock::NotALockFile:
        refuseNotALockFile(title, dataFolder, holder);
        return false;
    }

    gobjSystem = system.release();
    gobjApp = new clsApp(drives);
    gobjApp->Init(AppName, AppCode, LogoFile, splashTime);
    ProgramInfo* info = gobjApp->ProgInfos();
    if (info)
        info->ShowSplash();

    QPointer<frm_Main> frm = new frm_Main();
    frm->InstallKeys();
    frm->Init(maximized, left, top, width, height);

    // After a failed database set-up no users are read: the window closes at its activation.
    clsDBZgnData* zgn = gobjApp->IsFailed() ? nullptr : gobjApp->ZgnData();
    clsUsers* users = zgn ? zgn->Users() : nullptr;
    clsUser* standard = users ? users->GetDefaultUser() : nullptr;
    const bool asksLogin = !users || (standard && standard->HasKennwort());
    if (asksLogin) {
        if (info)
            info->EndSplash();
        frm->Show();
    } else {
        frm->Show();
        if (gobjApp && gobjApp->ProgInfos())
            gobjApp->ProgInfos()->EndSplash();
    }

    if (!frm || frm->IsUnloaded())
        return false;
    frm->SetAppActive();
    if (end.Came()) {
        // The main window ends as it ends at any moment later: what only her connection holds is kept, the
        // settings are written, and the program goes without its event loop.
        frm->EndUnasked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return false;
    }
    // With the window there, the spelling and hyphenation dictionaries load in the background: the
    // first check of the run finds them ready instead of freezing for the hyphenation patterns.
    if (SpellChecker* spell = frm->azs_Spell())
        spell->LoadInBackground();
    return true;
}

} // namespace mod_Main
