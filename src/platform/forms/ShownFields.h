#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QRadioButton;
class QWidget;

namespace forms {

// The fields of a window as she sees them, so that the end of the program can name what she changed
// since the window loaded it: each field's label as the window shows it and its value as she sees it
// („ja“/„nein“ for a check box, the text a list shows, a number as the field writes it).
//   m_shown.Add(lblLehrer->text(), txtKlaLehrer);   // in the constructor
//   m_shown.Take();                                  // once the window shows what it loaded
//   return {{heading, m_shown.Changed()}};           // what StoreAtEnd could not store
class ShownFields {
public:
    // A field and the label beside it ("&Klasse :" is named „Klasse“).
    void Add(const QString& label, const QWidget* field);
    // A choice of buttons: the text of the one chosen, none while none is.
    void Add(const QString& label, std::initializer_list<const QRadioButton*> choice);
    // A value the window shows by other means (a colour, the entries chosen in a list).
    void Add(const QString& label, std::function<QString()> shown);
    // A field whose label the window changes with what it shows (the kind of card a heading is of):
    // named as the label reads when what she typed is kept.
    void AddNamedBy(std::function<QString()> label, const QWidget* field);
    // What every field shows now counts as loaded.
    void Take();
    // The fields that show another value than the one taken, in the order they were added.
    QList<TypedField> Changed() const;
    // Every field with the value it shows, in the order they were added.
    QList<TypedField> Shown() const;
    // What the end of the program keeps of the window (KeepsTyped::StoreAtEnd): nothing where she changed
    // nothing or where store (what the window's OK does as far as it only stores) took it, else the fields
    // she changed, under heading. Either way what she typed counts as taken, so that it is kept once.
    QList<TypedPart> StoreOrKeep(const std::function<bool()>& store, const QStringList& heading = {});
    // The same for a window whose OK does more than store (makes a class, sets a password): the end
    // stores nothing and keeps what she changed.
    QList<TypedPart> Keep(const QStringList& heading = {})
    {
        return StoreOrKeep([] { return false; }, heading);
    }

    // A label's text as she reads it: without the accelerator's '&', the colon and the spaces around.
    static QString Label(const QString& text);
    // What the field shows. A password is never written anywhere: for a password field, the sentence
    // that says so.
    static QString Value(const QWidget* field);
    static QString PasswordNotKept();

private:
    struct Field {
        std::function<QString()> label;
        std::function<QString()> shown;
        QString taken;
    };
    QList<Field> m_fields;
};

} // namespace forms
