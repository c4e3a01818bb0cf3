#pragma once

#include "app/ZgnReconnect.h"
#include "platform/ado/Connection.h"
#include "platform/base/FailureCause.h"

#include <QString>
#include <optional>
#include <sys/stat.h>

// How far a restore of the report-card database got, part by part, and where her data of before are.
// Every sentence of a restore that did not end as done is worded from it and from what ended it, in one
// place (Said): what became of the restore, where her data are, what she can do.
struct RestoreRecord {
    // How a restore ended.
    enum class Ending {
        // The backup took her database's place and her connection was made anew on it.
        Done,
        // A judgement of what lies in her database's place refused it before anything was touched
        // (found: an older or another copy, one cut short, a folder out of reach).
        Refused,
        // A failure on the way, for its cause (FailureCause::Other: a fault that was reported as such).
        Failed,
        // Another file put under her database's name once it was judged hers; that file stays as it is.
        FileReplaced,
        // Another folder put at the data folder's path (her folder lies at whereNow, where the system
        // names it); nothing went into it.
        FolderReplaced,
        // The backup took her database's place, and the database there was not opened (found says why).
        NotOpened
    };
    // A restore's end with what its sentence needs: built with the fields its ending names
    // (End{.ending = Ending::NotOpened, .found = ...}), every other field keeps its default.
    struct End {
        Ending ending = Ending::Failed;
        FailureCause cause = FailureCause::Other;
        ZgnReconnect::Outcome found = ZgnReconnect::Outcome::NotOpened;
        QString whereNow = {};
        // The folder whose medium a failure met, where it is known: her own work folder, which the
        // backup chosen is read into, or the data folder for a medium that reports an error there.
        QString failedIn = {};
        // A refusal's own sentence (what another account put on the way, a backup that is none).
        QString said = {};
    };
    // Whichever database was connected after a restore broken off once her connection was let go.
    enum class Connected { None, Hers, Backup };

    // The state of hers her database was judged by; none where the run knew none.
    std::optional<ado::SeenState> seen;
    // The stamp of the backup chosen, once it was read.
    qint32 restored = 0;
    // The folder her data of before were kept aside in, once they were, and the copy kept there.
    QString keptIn;
    QString keptAs;
    // The sentence of a restore done that says where they were kept (in the folder of her home, the
    // automatic-backup folder taking nothing of hers, why); empty where nothing was there to keep.
    QString keptSaid;
    // Her connection let go for the backup to take her file's place.
    bool letGo = false;
    // The backup renamed onto her database's name, and that made lasting by the medium.
    bool inPlace = false;
    bool lasting = false;
    Connected connected = Connected::None;
    // Another file found under her database's name once her file was judged hers, as the backup was to
    // take its place: that file stays as it is, and the failure that broke the restore off is this.
    bool replaced = false;
    // Her file, as her connection opened it, right before it was let go: a replacement refused afterwards
    // is another file put under its name only where the name no longer holds this one.
    std::optional<struct stat> hersLetGo;
    // The replacement refused while the name still held her file (a right of the folder's, or of the file's,
    // kept it from taking her file's place): nothing was changed, and the copy of her data kept for it goes
    // again, so that the attempt adds nothing to the automatic backups.
    bool replaceRefused = false;
    // The folder of her own a step writes a copy into right now (the backup chosen read into a work
    // folder, her data kept aside through one, or put in the folder of her home that takes them): a
    // failure there is that folder's, not the data folder's.
    QString writingIn;

    // The state of the database in her database's place for a connection made anew: the backup's where
    // it is in place, else hers or the backup's, whichever is found there.
    ado::SeenState EitherState() const;
    // The state the run goes on from once the restore ended with its database closed.
    ado::SeenState StateAfter() const;
    // The one sentence of the restore in the data folder folder, ended as end says.
    QString Said(const End& end, const QString& folder) const;
};
