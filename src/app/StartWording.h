#pragma once

#include "app/ZgnRecovery.h"
#include "platform/base/FailureCause.h"

#include <QString>
#include <QStringList>

class KalmoError;
struct stat;

// The sentences that the start, the offers of her kept data and the restore share: where a copy of hers is
// kept, and why a folder took nothing, said as the folder's own cause.
namespace StartWording {

// A cause in folder, where the program writes a new file of hers (a backup folder, where her data are
// kept or put back), as the sentences of that folder say it: a right she lacks there is hers to ask for,
// or to remedy with another folder, named with the folder; no fault for the service.
CauseWording WriteFolder(FailureCause cause, const QString& folder);
// Why the step failed in folder (the failure being handled), as the clause that follows its sentence
// (", weil …"); empty where neither a cause she can name nor a missing folder tells it.
QString BecauseOfCurrent(const QString& folder);
// The failure being handled in its own words, without a closing full stop.
QString CurrentDescription();
// The cause of failure in the backup folder folder: a folder that could not be made or opened by the
// cause of its error, any other failure as the engine or the file call gave it, each in that folder.
FailureCause CauseInBackupFolder(const KalmoError& failure, const QString& folder);
// Why a step keeps nothing in the automatic-backup folder autoFolder (keepAt.inHome), as a clause: „nicht im
// Ordner '…' für Sicherungskopien, weil …“.
QString NotInAutoFolder(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder);
// Where a step keeps what lies at her database's name (keepAt), as the end of a sentence („… wird dabei
// <it>.“): in the automatic-backup folder autoFolder, or in the folder of her home, with why that one takes
// nothing of hers.
QString KeptWhere(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder);
// Where a restore kept her data of before (keptAs), as the sentence that follows its „erfolgreich
// wiederhergestellt“: the copy and its folder, and where that is the folder of her home (keepAt.inHome), why
// not in the automatic-backup folder autoFolder.
QString RestoreKept(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder, const QString& keptAs);
// Says the start's box of what it left out; its sentences say why at every start the cause lasts.
void SayAtStart(const QStringList& said);

#ifdef Q_OS_UNIX
// Says once, when the step that met it has ended (the engine is in the middle of a read when the journal is
// kept), that a journal not written for her file was moved from beside her database in dataPath and where
// it is kept. One that the program may not remove stays, and the step's refusal says where it is kept.
void SayJournalMovedAside(const QString& dataPath, const QString& kept, const struct stat& journal);
#endif
// Her database in dataPath found damaged, with her last backup in the two backup folders that the restore
// puts in its place, or where none lies.
QString Damaged(const QString& dataPath, const QString& autoFolder, const QString& manualFolder);

} // namespace StartWording
