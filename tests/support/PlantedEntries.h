#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

// What another account may put into a folder that others write, to have the program follow a link
// out of it, wait on a FIFO or take a file that is not its own; and a record of the teacher's
// folder outside, to show afterwards that nothing there changed:
//   const PlantedEntries::Outside home;                  // the teacher's folder, a letter in it
//   const PlantedEntries::OutsideSnapshot before(home.Path());
//   const QString why = PlantedEntries::Plant(Kind::Fifo, data, "Kalmo7.qmd-journal", home);
//   if (!why.isEmpty())
//       QSKIP(qPrintable(why));
//   … the program at work …
//   QCOMPARE(before.Changes(), QStringList());
//   QVERIFY(PlantedEntries::Stays(Kind::Fifo, data + "/Kalmo7.qmd-journal"));
namespace PlantedEntries {

enum class Kind {
    LinkToOutsideFile,   // a link to the teacher's letter outside the folder
    LinkToOutsideFolder, // a link to the teacher's folder
    DanglingLink,        // a link to a name in the teacher's folder that is not there
    LinkToDevice,        // a link to /dev/zero, which gives bytes without end
    Fifo,                // a FIFO, on which a reader waits for a writer
    Folder,              // a folder where a file belongs
    OtherAccountFile,    // a regular file of another account, for it alone
};

// Every kind, for a table of cases, and a kind's name for a row of it.
QList<Kind> AllKinds();
QString NameOf(Kind kind);

// The account (and group) that owns what OtherAccountFile plants: numbers in no list of accounts,
// so the machine's accounts stay as they were.
inline constexpr uid_t OtherAccount = 4242;
// What the other account's file holds.
QByteArray OtherAccountsContent();

// The teacher's folder outside the folder others write, a temporary folder of its own: a letter
// "Brief.odt" ("Brief") and a folder "Fotos" with a picture in it.
class Outside {
public:
    Outside();
    QString Path() const { return m_dir.path(); }
    // The file the links lead to.
    QString Letter() const;
    // Writes the letter anew: a test that needs it to hold something of its own.
    bool WriteLetter(const QByteArray& content) const;
    // Puts a file of the teacher's under name into the folder (her own copy of a database, a bank,
    // the settings): a link to a file leads to the one of its name, a link to the folder finds the
    // program's names in it.
    bool Hold(const QString& name, const QByteArray& content) const;
    // Gives the folder and all in it to an account, whose program then is the teacher's (only the
    // administrator can); false when it could not.
    bool HandTo(uid_t uid, gid_t gid) const;

private:
    QTemporaryDir m_dir;
};

// Plants an entry of the kind at folder/name (the folders on the way made when missing); links
// lead into outside, a link to a file to outside's file of the same name where it holds one. Empty when it is
// planted, else the sentence for a skip that says what was not tried (another account's file needs the
// administrator).
QString Plant(Kind kind, const QString& folder, const QString& name, const Outside& outside);

// Whether a planted entry is still there as it was planted: not followed, replaced or removed.
bool Stays(Kind kind, const QString& path);

// A record of a folder tree, links not followed: each entry's name, kind, size, modification time
// and content (a link's target; nothing is read from a FIFO or a device).
class OutsideSnapshot {
public:
    explicit OutsideSnapshot(const QString& folder);
    // What changed since the record, one line per entry that came, went or is different; empty
    // when nothing changed.
    QStringList Changes() const;

private:
    static QMap<QString, QString> record(const QString& folder);

    QString m_folder;
    QMap<QString, QString> m_entries;
};

} // namespace PlantedEntries
