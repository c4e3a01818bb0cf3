#pragma once

#include "platform/registry/RegistryKey.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The program's one gateway to the registry: bound to a hive and to a key of three parts, it reads
// and writes string values under that key or under one of its sections (subkeys). An object on the
// user hive reads a missing or empty value from the same key, section and name of the machine
// hive, so machine values serve as defaults for every user; an object on the machine hive never
// looks at the user hive. The machine hive reads, beneath the account's own file, the administrator's
// preset for every account (RegistryKey.h), and writes only the account's own. What cannot be read reads as
// empty; a value that cannot be written is told to the teacher and answered false. An action that writes
// several values stops at the first that fails, or holds a OneMessage, so the teacher reads one message for
// it. A hive file that another account owns or may write is not taken (RegistryKey.h): it reads as empty, so
// the administrator's preset and the defaults hold, and the teacher is told so once. So is a folder or a FIFO
// under a hive file's name: it stays, and a value it keeps from being written is told naming it.
class clsRegistry {
public:
    // Keeps the hive and the key parts; touches no registry. The product part may itself hold "\".
    void Init(RegistryRoot vudtKeyRoot, const QString& vstrKeyBranch, const QString& vstrKeyCompany,
              const QString& vstrKeyProduct);

    // The value vstrEntry of section vstrSection (empty: the key itself), or vstrDefault when it is
    // missing or empty. A text of blanks is a value.
    QString ReadStrEntry(const QString& vstrSection, const QString& vstrEntry,
                         const QString& vstrDefault) const;
    // The same for a value that names a folder or file: „~“ or „$HOME“ at its start, alone or before a
    // „/“, is the account's home (an administrator writes „~/.local/share/…“ for every account alike).
    // The default is taken as given.
    QString ReadPathEntry(const QString& vstrSection, const QString& vstrEntry,
                          const QString& vstrDefault) const;
    // Writes the value under the object's own hive; it is on disk when the call returns. False when
    // it could not be written (the teacher has been told).
    bool WriteStrEntry(const QString& vstrSection, const QString& vstrEntry, const QString& vstrValue) const;

    RegistryRoot Root() const { return m_root; }

    // One action that writes values in several places, destructors among them (the end of the
    // program): while it lives, a value that cannot be written is not told at once, and the action
    // tells it once when it ends. Actions nest; the outermost one tells.
    class OneMessage {
    public:
        OneMessage();
        ~OneMessage();
        OneMessage(const OneMessage&) = delete;
        OneMessage& operator=(const OneMessage&) = delete;

    private:
        friend class clsRegistry;
        OneMessage* m_outer;
        std::optional<RegistryRoot> m_unwritten; // the hive of the first value not written
        int m_systemError = 0;                   // and the system's error code that kept it out
    };

private:
    QString keyPath(const QString& section) const;
    QString GetKeyStrValue(RegistryRoot root, const QString& keyPath, const QString& valueName) const;
    bool SetKeyStrValue(const QString& keyPath, const QString& valueName, const QString& value) const;
    static void tellUnwritten(RegistryRoot root, int systemError);
    static bool tellNotTaken(RegistryRoot root, const QByteArray& stamp);

    RegistryRoot m_root = RegistryRoot::CurrentUser;
    QString m_branch;
    QString m_company;
    QString m_product;
};
