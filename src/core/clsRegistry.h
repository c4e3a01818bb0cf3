#pragma once

#include "platform/registry/RegistryKey.h"

#include <QString>

// The program's one gateway to the registry: bound to a hive and to a key of three parts, it reads
// and writes string values under that key or under one of its sections (subkeys). An object on the
// user hive reads a missing or empty value from the same key, section and name of the machine
// hive, so machine values serve as defaults for every user; an object on the machine hive never
// looks at the user hive. What cannot be read reads as empty; a value that cannot be written is
// said once to the teacher (one message for all the writes of one action).
class clsRegistry {
public:
    // Keeps the hive and the key parts; touches no registry. The product part may itself hold "\".
    void Init(RegistryRoot vudtKeyRoot, const QString& vstrKeyBranch, const QString& vstrKeyCompany,
              const QString& vstrKeyProduct);

    // The value vstrEntry of section vstrSection (empty: the key itself), or vstrDefault when it is
    // missing or empty. A text of blanks is a value.
    QString ReadStrEntry(const QString& vstrSection, const QString& vstrEntry,
                         const QString& vstrDefault) const;
    // Writes the value under the object's own hive; it is on disk when the call returns.
    void WriteStrEntry(const QString& vstrSection, const QString& vstrEntry, const QString& vstrValue) const;

    RegistryRoot Root() const { return m_root; }

private:
    QString keyPath(const QString& section) const;
    QString GetKeyStrValue(RegistryRoot root, const QString& keyPath, const QString& valueName) const;
    void SetKeyStrValue(const QString& keyPath, const QString& valueName, const QString& value) const;

    RegistryRoot m_root = RegistryRoot::CurrentUser;
    QString m_branch;
    QString m_company;
    QString m_product;
};
