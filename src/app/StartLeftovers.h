#pragma once

class clsApp;

// What the start removes before it reads anything: what a write broken off part-way left under the program's
// own names (only those), and the journals the engine has settled with.
class StartLeftovers {
public:
    explicit StartLeftovers(const clsApp& app);

    // The leftovers in the data folder, which this run holds locked, and the old ones in the other folders
    // of the options, which may be shared.
    void Remove() const;
    // Opens the text banks inside the data folder once for writing, so that the engine applies a journal a
    // killed text import left hot, and removes the super-journals whose journals are gone.
    void RemoveSettledJournals() const;

private:
    const clsApp& m_app;
};
