#pragma once

#include <QList>
#include <QString>

#include <functional>

// Her data that only her connection still held, kept aside (clsApp::KeepWhatOnlyHerConnectionHolds), as
// the next starts offer them: each copy with the data folder it was kept from, noted before the copy is
// written and marked made once it has its name, so that a program ended at any moment of the keep leaves a
// whole copy offered. An offer stays until she answered it, and is made only by a start in its own data
// folder, where its sentence and its „Ja“ belong. The offers are one value of the machine hive
// ("ZgnDBKeptAside"); the path alone that an earlier version wrote there is read as a copy made in the
// data folder of the start that reads it.
class KeptAsideOffers {
public:
    struct Offer {
        // The kept copy, as written.
        QString file;
        // The data folder it was kept from, ending in a separator.
        QString dataFolder;
        // Whether the copy had its name: a note made before the copy was written and never marked made
        // is a keep that the end of the program broke off.
        bool made = false;
        // What tells the folder the copy was written in (the random text of a small file the note leaves
        // there; device and number where an earlier version noted them): a folder found at that path
        // that does not hold it is another one (made anew on the mount point of a stick not plugged
        // in), and the copy is looked for again at the next start; the same folder without the copy
        // lost it. A mount gives a folder new numbers each time, so they tell nothing.
        QString folderId;
    };

    // Where the kept copy lies now.
    enum class Found {
        // Whole under its name.
        There,
        // Not under its name in its folder, which is there (or, inside the data folder, gone with it).
        Missing,
        // Its folder cannot be reached (a stick not plugged in, a share not connected, the empty mount
        // point of a medium not there, something else at its path), or the medium fails the look.
        Away,
        // Another folder at its path, which holds things but not what the folder the copy was written
        // in held: one made anew there (her own folder removed, and made again by the next automatic
        // backup), a stick formatted, another medium's.
        Another
    };

    // Every offer noted, the oldest first; the path alone of an earlier version counts as one of
    // dataFolder.
    static QList<Offer> All(const QString& dataFolder);
    // Notes the offer, in place of one of the same file, under a lock that another run of hers takes for
    // its notes as well. False where the hive could not be written (the registry told her).
    static bool Note(const Offer& offer);
    // Forgets the offer of file: she answered it, or it has nothing left to offer.
    static bool Drop(const QString& file);
    // Whether the offer belongs to the data folder dataFolder.
    static bool IsOf(const Offer& offer, const QString& dataFolder);
    // Where the kept copy of the offer lies now; failedLook, when given, gets the system's error code
    // of a look at its folder that the medium failed (0 otherwise). A copy not there is looked for
    // again at each start, until she answers that it is no more to be looked for: neither what a
    // folder holds nor its numbers tell for sure where the copy is (a copy of her folder, marker and
    // all, may stand at its path while her own is away).
    static Found Look(const Offer& offer, int* failedLook = nullptr);
    // Notes that the end of a run in dataFolder could keep her data nowhere (nobody there to answer, and
    // every folder tried refused, why saying each), for the next start in that folder to say.
    static bool NoteNotKept(const QString& dataFolder, const QString& why);
    // What the ends of earlier runs in dataFolder could keep nowhere, each why as noted, oldest first;
    // forgotten once taken, after noteFirst got them with the lock of her notes held.
    static QStringList TakeNotKept(const QString& dataFolder,
                                   const std::function<void(const QStringList&)>& noteFirst = {});
    // Removes what a keep broken off before the copy had its name left of it in its folder: the copy
    // of her journal, written first, which has no file to go with (a journal is never offered alone).
    static void RemoveJournalLeftOf(const Offer& offer);
};
