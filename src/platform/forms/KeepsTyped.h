#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace forms {

// What she typed that the end of the program could not store, as the window shows it to her: each
// field's label and its value as she sees it („Versetzt“ „ja“, never a column's name or a stored code).
struct TypedField {
    QString label;
    QString value;
};
// The lines that say whose it is (the class, the pupil, the class level), and the fields.
struct TypedPart {
    QStringList heading;
    QList<TypedField> fields;
};
// One window's entries: its title as she sees it, and its parts.
struct TypedWindow {
    QString title;
    QList<TypedPart> parts;
};

// Every window in which she types offers this. The end of the program (a logout, a shut-down, a signal
// to end) calls it on each such window open, innermost first, before it closes the window. Nobody is
// there to answer: every question asked on the way gets the answer that loses nothing. Where the
// window's OK only stores, it stores as OK stores; where OK does more (moves folders, makes a class,
// imports) or the store is refused, it stores nothing and returns what she typed, for the one file of
// what she typed. Afterwards the window holds nothing unstored, so that its close asks nothing.
class KeepsTyped {
public:
    virtual ~KeepsTyped() = default;
    virtual QList<TypedPart> StoreAtEnd() = 0;
};

} // namespace forms
