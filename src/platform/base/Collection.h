/*
 * Keeps items in one list of key and item pairs, so that position, key and iteration all work on
 * the same order. Public positions count from 1 and the list from 0; checked and checkedKey
 * translate and throw before the list is touched, so a refused call changes nothing. A key is
 * found by walking the list, which makes access by key, and adding with one, slower as the
 * collection grows.
 */
#pragma once

#include "platform/base/KalmoError.h"

#include <QList>
#include <QString>
#include <utility>

// A keyed collection as the program's records use it: items in the order of adding, each with an
// optional unique text key compared without regard to letter case, reached by 1-based position or
// by key, and enumerable with range-for.
template <class T> class Collection {
public:
    void Add(T item, const QString& key = {})
    {
        // Only a key that is given has to be unique; any number of items may go without one.
        if (!key.isEmpty() && indexOf(key) >= 0)
            throw KalmoError(KalmoError::KeyAlreadyExists,
                             QStringLiteral("Dieser Schlüssel ist bereits einem Element der Auflistung "
                                            "zugeordnet."));
        m_entries.append({key, std::move(item)});
    }

    // Puts an item at 1-based position `before`, the items from there on moving one place back;
    // Count() + 1 appends.
    void Insert(int before, T item, const QString& key = {})
    {
        // With three items, 4 appends and 5 is refused.
        if (before < 1 || before > m_entries.size() + 1)
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Index außerhalb des gültigen Bereichs."));
        if (!key.isEmpty() && indexOf(key) >= 0)
            throw KalmoError(KalmoError::KeyAlreadyExists,
                             QStringLiteral("Dieser Schlüssel ist bereits einem Element der Auflistung "
                                            "zugeordnet."));
        m_entries.insert(before - 1, {key, std::move(item)});
    }

    int Count() const { return int(m_entries.size()); }
    bool Contains(const QString& key) const { return indexOf(key) >= 0; }

    // The reference points into the list: adding, inserting or removing an item can leave it
    // dangling.
    T& Item(int index) { return m_entries[checked(index)].second; }
    const T& Item(int index) const { return m_entries[checked(index)].second; }
    T& Item(const QString& key) { return m_entries[checkedKey(key)].second; }
    const T& Item(const QString& key) const { return m_entries[checkedKey(key)].second; }
    // The key an item was added with, empty when it has none.
    QString Key(int index) const { return m_entries[checked(index)].first; }

    // Later items move one place forward, so a loop that removes by position has to run from
    // Count() down to 1.
    void Remove(int index) { m_entries.removeAt(checked(index)); }
    void Remove(const QString& key) { m_entries.removeAt(checkedKey(key)); }
    void Clear() { m_entries.clear(); }

    // Gives the item without its key, and has just the operators that range-for needs. The
    // collection must not gain or lose items during the loop.
    class iterator {
    public:
        using Inner = typename QList<std::pair<QString, T>>::iterator;
        explicit iterator(Inner it) : m_it(it) {}
        T& operator*() const { return m_it->second; }
        iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_it != o.m_it; }

    private:
        Inner m_it;
    };
    class const_iterator {
    public:
        using Inner = typename QList<std::pair<QString, T>>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const T& operator*() const { return m_it->second; }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        Inner m_it;
    };
    iterator begin() { return iterator(m_entries.begin()); }
    iterator end() { return iterator(m_entries.end()); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    // Gives the 0-based place of a key, or -1. Items without a key are passed over, so an empty
    // key is never found; "Abc" finds an item added as "ABC".
    int indexOf(const QString& key) const
    {
        for (int i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].first.isEmpty() && m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Turns 1 into 0 and Count() into the last place; 0 and Count() + 1 throw.
    int checked(int index) const
    {
        if (index < 1 || index > m_entries.size())
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Index außerhalb des gültigen Bereichs."));
        return index - 1;
    }
    // An unknown key throws InvalidCall, not the SubscriptOutOfRange of a wrong position, so
    // callers can tell the two apart.
    int checkedKey(const QString& key) const
    {
        const int i = indexOf(key);
        if (i < 0)
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument."));
        return i;
    }

    QList<std::pair<QString, T>> m_entries;
};
