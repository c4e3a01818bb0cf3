#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <sys/types.h>

class QComboBox;
class clsSystem;

// Program-wide helpers that every floor of the program uses: the school-year codes, the school's
// data as read at start, the system object and the single-instance lock. A school-year code is the
// first calendar year times 10000 plus the second, 20102011 for 2010/11. The application object
// and the reading of the school data are in app/mod_Main.h, the start procedure in program/StartUp.h.
namespace mod_Main {

// The one system object of the run: made by the start procedure, released when the main window
// closes; null before and after.
extern clsSystem* gobjSystem;

// The school's data, read from the one row of tbSchule by ReadSchulData (app/mod_Main.h); empty, 0
// and false before.
extern QString gSchulname1;
extern QString gSchulname2;
extern QString gSchulname3;
extern QString gSchulleiter;
extern qint16 gSchulleiterGeschlecht;
extern qint16 gKlassenlehrerGeschlecht;
extern QString gSNameFont;
extern qint16 gSJahrFormat;
extern QString gZgnTitleFont;
extern bool gIsFaCombExistInKlaSt3;
extern bool gIsFaCombExistInKlaSt4;

// The single-instance lock of a data folder: taken by this run; held by a program running on this
// computer under this account (or one whose file lock is held and that names no computer or account
// yet), or, where the file lock cannot be tried, one naming a process that runs on this computer in
// this start; held by a running program, its file lock held, of another computer or of another account
// on this one; named for another computer, whose program may still run there or may have ended without
// giving it up (a stick pulled out); named for this computer before its last restart (or a start it
// cannot tell apart), whose program cannot be checked; named for this computer in this start, its
// process ended, where the file lock cannot be tried (a share without file locks), so that another
// start may be taking it over at this moment; left over naming no program at all (empty or unreadable,
// as a power cut right after it was made leaves it); not made at all (a folder that takes no new
// file); something other than a regular file in the lock's place (a link, a FIFO, a folder), which
// no program of this kind made; or, on a take-over, a lock that would not go. A held file lock is
// always a running program; where the file lock can be tried, a free one never is, whatever process
// its lines name. Only a lock whose file lock is free, or cannot be tried, is ever taken over.
// Unreadable: a lock file this account may not read (another account's, for it alone), so that
// nothing about it can be judged; TakingOver: another start is taking the folder over right now and
// has not finished within a moment (on a share without file locks also: a start of another computer
// made its take-over file a few minutes ago at most, and whether it still runs cannot be seen);
// TakeOverFileLeft: the take-over file (or something else at its name) lies there while no start
// holds it, and it is not this account's own file to remove (another account's, or no regular file).
enum class InstanceLock {
    Taken,
    HeldHere,
    Running,
    HeldElsewhere,
    HeldHereBefore,
    EndedHere,
    LeftOver,
    NotMade,
    NotALockFile,
    NotRemoved,
    Unreadable,
    TakingOver,
    TakeOverFileLeft
};

// What lies in the lock's place: the lock file (a regular file), or something else that no program
// of this kind makes there: a link, a folder, or another kind of special file (a FIFO, a socket).
enum class LockEntry { LockFile, Link, Folder, Special };

// Who holds a lock that could not be taken, as its lines name it: the process, the computer (empty
// when the lock names none), the account (empty when unknown) and the start of that computer; since
// when the lock lies in the data folder; and whether its file lock could not be tried at all (a share
// without file locks), so that whether a program holds it is unknown. Every account may write any
// name into a lock of its own: for a lock of this computer (or of none), whose file's owner is an
// account of this computer, the account is the file's owner where the name inside differs, unless a
// group shared by accounts may write it (a member took it over in place: the name inside). Owner is
// the account that owns what lies in the lock's place (its name, or its number where the computer
// knows no name for it), and ThisAccount whether that is this account; for something other than a
// lock file there (NotALockFile) Entry says what it is. Of the take-over file (TakingOver,
// TakeOverFileLeft) the same is told instead of the lock's, and MayRemove whether this account may
// remove it itself (its own, or one in a folder of its own or one it may write without the sticky bit).
// Of a lock that this start could not make (NotMade), MadeError is the system's error code of the step
// that failed (a disk that reports a write error, a full one), 0 where none is known.
struct InstanceLockHolder {
    qint64 Pid = 0;
    QString Host;
    QString Account;
    QString Boot;
    QDateTime Since;
    bool FileLockUnknown = false;
    LockEntry Entry = LockEntry::LockFile;
    QString Owner;
    bool ThisAccount = false;
    bool MayRemove = false;
    int MadeError = 0;
};

// Takes the single-instance lock in the data folder, beside the report-card database, so that two
// programs never work on one database. A lock of this computer's name and start whose file lock is
// free is a leftover of this computer and goes without a word, and so does one whose program ended
// without removing it (its lines name no process); of every other lock, holder (if given) tells who
// holds it.
InstanceLock TakeSingleInstance(const QString& dataFolder, InstanceLockHolder* holder = nullptr);

// The name of an account; where the computer knows no name for it (an account of a share's server, a
// container's account without an entry of its own), its number.
QString AccountName(uid_t uid);

// Takes over the lock that holder names (HeldElsewhere, HeldHereBefore, EndedHere, LeftOver, as the
// question showed it): removes it only while it is still that file naming that holder and no program
// holds its file lock, then takes the lock for this run; a colleague's lock that a folder's sticky bit
// keeps from removal is taken over in place where this account may write it (NotRemoved where not).
// Taken, or what stands in the way now; when another lock stands there now, holder tells whose.
InstanceLock TakeOverSingleInstance(const QString& dataFolder, InstanceLockHolder& holder);

// Gives up the single-instance lock of this run (the main window's close does, after releasing
// the program-wide objects).
void ReleaseSingleInstance();

// The single-instance lock file of a data folder ("Kalmora72.lock" in it).
QString SingleInstanceLockFile(const QString& dataFolder);

// The file a start makes beside the lock while it takes a leftover lock over, so that of several
// starts taking over the same lock exactly one replaces it ("Kalmora72.lock.uebernahme").
QString SingleInstanceTakeOverFile(const QString& dataFolder);

// The school year as text: 1 "2010 / 2011", 2 "2010 / 11", 3 "2010 - 2011", 4 "2010 - 11",
// 5 "10 / 11"; any other style gives an empty text.
QString GetSchuljahrText(qint32 lSJahr, int iFormat);

// The code of the school year before the given one.
inline qint32 GetPrevSchuljahr(qint32 lSJahr)
{
    return lSJahr - 10001;
}

// The school year running on the given day: from September on the one that begins in that calendar
// year, before September the one that began in the year before.
qint32 GetCurrentSchuljahr(const QDate& today = QDate::currentDate());

// Fills the list with the school years the program offers, "1998 / 1999" up to the school year
// after the current one, each with its code as item data; with bWithAll first "( Alle )" with the
// item data 0. Selects nothing.
void FillListeSJ(QComboBox* cboList, bool bWithAll, const QDate& today = QDate::currentDate());

// Selects the school year lSJahr in a list filled by FillListeSJ. A school year the list does not
// offer (a class from before 1998 or far ahead) is added in its place in the order, so a class's own
// school year is never replaced by another. Returns the selected index, -1 for a code of 0 or less.
int SelectSchuljahr(QComboBox* cboList, qint32 lSJahr);

} // namespace mod_Main
