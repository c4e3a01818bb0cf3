#pragma once

#include "app/KeptAsideOffers.h"

#include <QString>

class clsApp;

// At the start: her data kept aside in an earlier run from this data folder (KeptAsideOffers) are offered,
// whatever lies at her database's name, before anything reads it: one box says where they are and asks
// whether they take its place (what lies there kept aside first). „Nein“ starts with what lies there and
// does not ask again; so does a „Ja“ carried out. A copy not found where it was kept (its folder out of
// reach, another folder or something else at its path, the copy not in its folder) is said where it is
// expected, with the question whether the next start looks for it again: only „Nein“ forgets it. One that
// „Ja“ could not put in place is said in one sentence with the folder and the cause, the start going on
// with what lies there, and offered at the next start. A keep that the end of the program broke off before
// its copy had its name, whose folder holds none, and what an end could keep nowhere are each said in a box
// of their own, noted until she read it (UnreadAtStart), and an offer that only tells her is dropped only
// once she read it.
class OffersAtStart {
public:
    explicit OffersAtStart(clsApp& app);

    // Says what an earlier end could keep nowhere, and offers every copy kept from this data folder.
    void Offer();
    // Whether an offer of her data kept from this data folder waits for her answer.
    bool Waits() const;

private:
    void offerKept(const KeptAsideOffers::Offer& offer);
    // Asks whether the next start looks again for a copy not found where it was kept (found says how).
    void askAboutKeptNotFound(const KeptAsideOffers::Offer& offer, KeptAsideOffers::Found found,
                              int failedLook, const QString& replaced);

    clsApp& m_app;
};
