#pragma once

#include "core/clsRecObject.h"
#include "core/clsRegistry.h"

#include <QList>
#include <QString>
#include <optional>

// The last four classes the user worked with in one data folder, newest first, for the class menu
// (section SectionFor the folder, values "1" to "4"). Each data folder (the school's, a stick's) has
// its own list, so the menu never offers a class of a folder the program does not work in. Read by
// Init; changes live in memory and the list is written when the object is released, at the end of
// the run.
class clsRecObjects {
public:
    clsRecObjects() = default;
    clsRecObjects(const clsRecObjects&) = delete;
    clsRecObjects& operator=(const clsRecObjects&) = delete;
    // Writes the list; positions no longer used are written empty.
    ~clsRecObjects();

    // Keeps the registry object and the section and reads the stored entries.
    void Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection);
    // The number of entries, 0 to 4.
    qint32 Count() const;
    // The menu text of entry lIndex (1-based); empty when there is no such entry.
    QString GetMenuItem(qint32 lIndex) const;
    // Entry lIndex (1-based), or none.
    std::optional<clsRecObject> GetRecentKla(qint32 lIndex) const;
    // Removes entry lIndex; the later entries move up. Nothing happens for an index out of range.
    void DeleteKla(qint32 lIndex);
    // Puts the class at position 1. A class already in the list (same menu text and class level)
    // moves there; the list never holds more than four entries.
    void Add(qint32 lSJahr, qint32 lHJ, qint32 lKlSt, const QString& sKlBez);

    // The stored form of an entry: its four values joined by "Þ", the designation last.
    static QString StoredForm(const clsRecObject& entry);
    // The section of the list of a data folder: "KlaList" for the standard data folder, as ever;
    // for another folder "KlaList_" and a digest of its path, which may hold any character.
    static QString SectionFor(const QString& dataFolder);

private:
    static QString GetMenuBez(qint32 lSJahr, qint32 lHJ, const QString& sKlBez);
    // Writes every value back; false at the first that could not be written (told to the teacher).
    bool writeAll() const;

    clsRegistry m_reg;
    QString m_section;
    bool m_isInit = false;
    QList<clsRecObject> m_entries;
};
