#include "program/StartUp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/AppFolders.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSystem.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsUsers.h"
#include "platform/base/FailureCause.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/KeyboardRules.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowRules.h"
#include "platform/registry/PrivateFolder.h"
#include "platform/shell/WriteProbe.h"
#include "platform/spell/SpellChecker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSysInfo>
#include <QTranslator>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mod_Main {

namespace {

const QString AppName = QStringLiteral("OVX Kalmora");
// The product number shown by the program information.
const qint32 AppCode = 72;
const QString LogoFile = QStringLiteral("Kalmora.png");

// A machine value read as a number; a value that is no number gives the default.
double machineNumber(const clsRegistry& reg, const QString& name, double def)
{
    bool ok = false;
    const double v = reg.ReadStrEntry(QString(), name, QString::number(def)).trimmed().toDouble(&ok);
    return ok ? v : def;
}

QString versionText()
{
    return QStringLiteral("%1.%2").arg(Version::Major).arg(Version::Minor);
}

// Whether the data folder takes the program's writes: a probe file is written to disk (a full disk
// shows here) and removed again. Nothing stays behind: a start refused later leaves the folder as it
// found it. The spelling settings are no part of it: a file of them that this account may not write
// only keeps their changes from being saved, and says so then.
shell::WriteAccess dataFolderAccess(const QString& dataFolder)
{
    return shell::ProbeWriteAccess(dataFolder);
}

// The owner of the report-card database in the data folder when this account may not open it for
// reading and writing (a colleague's in a folder both may write); none when it may, or when the
// database is missing or no regular file (the database check says what then).
std::optional<uid_t> lockedOutBy(const QString& dataFolder)
{
    const QByteArray db = QFile::encodeName(dataFolder + AppFolders::ZgnDBFileName());
    const int fd = ::open(db.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno != EACCES && errno != EPERM)
        return std::nullopt;
    struct stat st {};
    if (::lstat(db.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st.st_uid;
}

// A journal name of the database that holds something the engine must not open or may not use: a
// link, anything that is no file, or a file this account may not read and write (another account's,
// for it alone). The engine would roll the database back from it, wait on it or fail on it; the
// start says so instead. Empty when every journal name is free or an ordinary journal of the group.
QString strangeJournal(const QString& dataFolder)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString name = AppFolders::ZgnDBFileName() + QLatin1String(suffix);
        const QByteArray path = QFile::encodeName(dataFolder + name);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (!S_ISREG(st.st_mode) || ::access(path.constData(), R_OK | W_OK) != 0)
            return name;
    }
    return {};
}

// Ends the start with the reason why the program cannot run on this data folder.
void refuseDataFolder(const QString& title, const QString& reason, const QString& advice)
{
    forms::MsgBox(QStringLiteral("Das Programm  %1  kann nicht ausgeführt werden.\n\n%2\n\n» %3")
                      .arg(title, reason, advice),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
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

// A lock whose program cannot be seen running here: one naming another computer, one of this
// computer from before its last start, one of this computer and start whose process ended on a share
// without file locks, or one left over naming none. Whoever sits here knows whether Kalmora still
// runs there; true takes the folder over.
bool mayTakeOver(const QString& dataFolder, InstanceLock lock, const InstanceLockHolder& holder)
{
    const QString date = holder.Since.toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = holder.Since.toString(QStringLiteral("HH:mm"));
    const QString account =
        holder.Account.isEmpty() ? QString() : QStringLiteral(" vom Benutzerkonto „%1“").arg(holder.Account);
    QString why;
    QString where = QStringLiteral("dort");
    switch (lock) {
    case InstanceLock::HeldElsewhere:
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 um %3 Uhr für Kalmora auf dem Computer „%4“%5 "
                  "gesperrt. Wurde Kalmora dort nicht ordnungsgemäß beendet (etwa durch einen "
                  "Absturz oder einen abgezogenen USB-Stick), ist die Sperre übrig geblieben.")
                  .arg(dataFolder, date, time, holder.Host, account);
        break;
    case InstanceLock::HeldHereBefore:
        why =
            QStringLiteral("Der Datenordner '%1' ist seit dem %2 um %3 Uhr für Kalmora auf diesem Computer%4 "
                           "gesperrt. Wurde Kalmora nicht ordnungsgemäß beendet (etwa durch einen Absturz "
                           "oder weil der Computer ausgeschaltet wurde), ist die Sperre übrig geblieben.")
                .arg(dataFolder, date, time, account);
        where = QStringLiteral("auf diesem Computer");
        break;
    case InstanceLock::EndedHere:
        why =
            QStringLiteral("Der Datenordner '%1' ist seit dem %2 um %3 Uhr für Kalmora auf diesem Computer%4 "
                           "gesperrt. Wurde Kalmora nicht ordnungsgemäß beendet (etwa durch einen Absturz), "
                           "ist die Sperre übrig geblieben.")
                .arg(dataFolder, date, time, account);
        where = QStringLiteral("auf diesem Computer");
        break;
    default:
        why =
            QStringLiteral("Der Datenordner '%1' ist seit dem %2 um %3 Uhr durch eine übrig gebliebene "
                           "Sperrdatei gesperrt, die keinen Computer nennt. Sie bleibt zurück, wenn der "
                           "Computer, auf dem Kalmora mit diesem Datenordner gestartet wurde, gleich danach "
                           "ausgeschaltet oder der USB-Stick abgezogen wurde.")
                .arg(dataFolder, date, time);
        break;
    }
    // On a share without file locks a running program cannot be told from a leftover at all.
    if (holder.FileLockUnknown)
        why += QStringLiteral(" Das Laufwerk des Datenordners unterstützt keine Dateisperren, daher kann "
                              "das Programm nicht prüfen, ob Kalmora noch läuft.");
    const QString question =
        why + QStringLiteral("\n\nSoll Kalmora den Datenordner übernehmen? Nur übernehmen, "
                             "wenn Kalmora %1 nicht mehr läuft. Mit „Nein“ wird das "
                             "Programm beendet.")
                  .arg(where);
    // Enter ends the start: taking over a folder whose program still runs costs the teacher her work.
    return forms::MsgBox(question, forms::Buttons::YesNo, forms::Icon::Question, AppName, 2) ==
           forms::Answer::Yes;
}

// A program running on the folder, its file lock held, on another computer or under another account.
void refuseRunning(const QString& dataFolder, const InstanceLockHolder& holder)
{
    const QString where = holder.Host == QSysInfo::machineHostName()
                              ? QStringLiteral("auf diesem Computer")
                              : QStringLiteral("auf dem Computer „%1“").arg(holder.Host);
    const QString account = holder.Account.isEmpty()
                                ? QString()
                                : QStringLiteral(" unter dem Benutzerkonto „%1“").arg(holder.Account);
    forms::MsgBox(QStringLiteral("Kalmora läuft mit dem Datenordner '%1' bereits %2%3.")
                      .arg(dataFolder, where, account),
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
                  .arg(lock, found.Account, what);
    refuseDataFolder(title, reason,
                     QStringLiteral("Lassen Sie %1 von Ihrem Administrator entfernen und starten Sie das "
                                    "Programm dann erneut.")
                         .arg(it));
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
    const QString stored = reg.ReadStrEntry(QString(), QStringLiteral("AppDataPath"), QString());
    const QString dataFolder = AppFolders::DataFolderFromStored(stored);
    // Only the standard folder is made: a stored one may be a stick that is not plugged in.
    const bool standardFolder = stored.trimmed().isEmpty();
    // The standard folder lies in the account's home and holds her pupils' data: what is made of it
    // is hers alone.
    if (standardFolder)
        PrivateFolder::MakePath(dataFolder);

    // The write check comes before the lock: on a full disk or a read-only folder the lock cannot
    // be made either, and that is no sign of another run.
    const QString title = AppName + QLatin1Char(' ') + versionText();
    shell::WriteAccess access = dataFolderAccess(dataFolder);
    // The standard folder was made just now where the account may: one that is missing is a right
    // the account lacks, not a medium that went away.
    if (standardFolder && access == shell::WriteAccess::NotReachable)
        access = shell::WriteAccess::NotWritable;
    if (access != shell::WriteAccess::Writable) {
        refuseUnwritable(title, dataFolder, access);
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
    switch (lock) {
    case InstanceLock::Taken:
        break;
    case InstanceLock::HeldHere:
        forms::MsgBox(QStringLiteral("Das Programm ist bereits gestartet."), forms::Buttons::OKOnly,
                      forms::Icon::Information, AppName);
        return false;
    case InstanceLock::Running:
        refuseRunning(dataFolder, holder);
        return false;
    case InstanceLock::NotRemoved:
    case InstanceLock::HeldElsewhere:
    case InstanceLock::HeldHereBefore:
    case InstanceLock::EndedHere:
    case InstanceLock::LeftOver:
        // The old lock would not go (the others are asked about above).
        refuseDataFolder(title,
                         QStringLiteral("Die Sperrdatei '%1' kann nicht gelöscht werden.")
                             .arg(QDir::toNativeSeparators(SingleInstanceLockFile(dataFolder))),
                         QStringLiteral("Informieren Sie Ihren Administrator."));
        return false;
    case InstanceLock::NotMade: {
        const shell::WriteAccess now = dataFolderAccess(dataFolder);
        if (now != shell::WriteAccess::Writable)
            refuseUnwritable(title, dataFolder, now);
        else
            refuseDataFolder(title,
                             QStringLiteral("Die Sperrdatei '%1' kann nicht angelegt werden.")
                                 .arg(QDir::toNativeSeparators(SingleInstanceLockFile(dataFolder))),
                             QStringLiteral("Informieren Sie Ihren Administrator."));
        return false;
    }
    case InstanceLock::NotALockFile:
        refuseNotALockFile(title, dataFolder, holder);
        return false;
    }

    // Before anything of the program is made or read there: a database this account may not open
    // ends the start with the one sentence that says whose it is.
    if (const std::optional<uid_t> owner = lockedOutBy(dataFolder)) {
        forms::MsgBox(
            QStringLiteral("Ihr Benutzerkonto darf die Zeugnisdatenbank „%1“ im Ordner '%2' nicht "
                           "öffnen, denn sie gehört dem Benutzerkonto „%3“; das Programm wird beendet, "
                           "ohne etwas zu ändern.")
                .arg(AppFolders::ZgnDBFileName(), dataFolder, AccountName(*owner)),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        ReleaseSingleInstance();
        return false;
    }

    if (const QString journal = strangeJournal(dataFolder); !journal.isEmpty()) {
        forms::MsgBox(QStringLiteral("Neben der Zeugnisdatenbank im Ordner '%1' liegt unter dem Namen „%2“ "
                                     "etwas, das nicht vom Programm stammt (eine Verknüpfung, keine Datei "
                                     "oder die Datei eines anderen Benutzerkontos); das Programm öffnet die "
                                     "Zeugnisdatenbank daher nicht und wird beendet, ohne etwas zu ändern. "
                                     "» Lassen Sie „%2“ von Ihrem Administrator entfernen.")
                          .arg(dataFolder, journal),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        ReleaseSingleInstance();
        return false;
    }

    gobjSystem = new clsSystem();
    if (!gobjSystem->IsPrinterExist()) {
        forms::MsgBox(
            QStringLiteral("Auf Ihrem System ist kein Drucker installiert.\n\n» Installieren Sie einen "
                           "Drucker, der in der Lage ist TrueType-Schriften zu drucken,\nund starten Sie "
                           "das Programm erneut.\nUm spätere Änderungen beim Zeilenumbruch zu vermeiden, "
                           "sollten Sie den Drucker installieren, der beim endgültigen Ausdruck der "
                           "Zeugnisse verwendet wird."),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        delete gobjSystem;
        gobjSystem = nullptr;
        ReleaseSingleInstance();
        return false;
    }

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
    // With the window there, the spelling and hyphenation dictionaries load in the background: the
    // first check of the run finds them ready instead of freezing for the hyphenation patterns.
    if (SpellChecker* spell = frm->azs_Spell())
        spell->LoadInBackground();
    return true;
}

} // namespace mod_Main
