#pragma once

#include "platform/shell/FileSystemType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The account's own folder for what one run of the program makes for itself: the send folders, the
// export template, the copies of an exchange file being imported. The data folder may be shared with
// colleagues, who could plant a link or a FIFO under any name a run would use there; this folder
// lies below the account's cache folder, only this account may enter it, and every run's file or
// folder inside it gets a new name nobody can foresee, made exclusively.
namespace OwnFolder {

// The own folder (…/Orvandis/Kalmora72/ below the cache folder), with a final separator. Nothing is
// made here.
QString Path();

// Makes the own folder where it is missing (only this account may enter it, whatever the umask) and
// checks that it is a real folder of this account that no other account may use. Its path, with a
// final separator; empty when it is not such a folder, with the sentence saying so in *refusal.
QString Provide(QString* refusal);

// Makes folder where it is missing as the own folder is made (each missing folder on its way for this
// account alone, no link followed, whatever the umask), and checks that it is a real folder of this
// account that no other account may use or replace. False with the sentence in *refusal otherwise: it
// names the folder and why it takes nothing, and leaves to the caller what that means for her data.
bool ProvideAsOwn(const QString& folder, QString* refusal);

// A new folder for one run inside the own folder, or inside its sub-folder sub when one is given,
// named prefix followed by characters nobody can foresee and made exclusively, for this account
// alone. Its path, with a final separator; empty with the sentence in *refusal when it cannot be made.
QString MakeRunFolder(const QString& sub, const QString& prefix, QString* refusal);

// Removes a run's folder with the files it holds (and lets a work folder's lock go).
void RemoveRunFolder(const QString& folder);

// The prefix of the work folders of single steps (export, import, restore); MakeWorkFolder makes one,
// and holds a file lock on it until RemoveRunFolder removes it (or the run ends).
QString WorkPrefix();
QString MakeWorkFolder(QString* refusal);

// The type of the file system a folder lies on (shell::FileSystemTypeOf); a test gives its own.
using FileSystemTypeSource = std::function<QByteArray(const QString& folder)>;

// Removes the work folders that runs broken off part-way (a killed program) left behind: those whose
// lock no program holds. Another program of this account may be at work in one right now, on another
// data folder or on another computer; its folder stays. Where the medium lends no file locks, or the
// own folder lies on a network file system (by fileSystemType), whose locks another computer need not
// see, only folders older than a day (by now) go.
void RemoveLeftovers(const QDateTime& now,
                     const FileSystemTypeSource& fileSystemType = shell::FileSystemTypeOf);

} // namespace OwnFolder
