/*
 * Keeps a list of fields, each made of a label function, a value function and the text last taken,
 * and tells which texts have changed since. The Add overloads and AddNamedBy only register; the
 * widgets are read when Take, Changed or Shown runs. Take must run once the window is filled:
 * until then the taken text is empty, and every field that shows something counts as changed.
 */
#include "platform/forms/ShownFields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace forms {

namespace {

// The '&' is dropped and the character after it copied unseen, so "&&" gives one '&'; a '&' at the
// very end stays.
QString withoutAccelerator(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

} // namespace

void ShownFields::Add(const QString& label, const QWidget* field)
{
    // The guarded pointer turns null when the widget is destroyed, so a later read gives an empty
    // text instead of touching a dead field.
    const QPointer<const QWidget> guarded(field);
    Add(label, [guarded] { return guarded ? Value(guarded) : QString(); });
}

void ShownFields::Add(const QString& label, std::initializer_list<const QRadioButton*> choice)
{
    // Copied into a list because the initializer list's array is gone once this call returns,
    // while the lambda lives on.
    QList<QPointer<const QRadioButton>> buttons;
    for (const QRadioButton* b : choice)
        buttons.append(b);
    Add(label, [buttons] {
        for (const QPointer<const QRadioButton>& b : buttons)
            if (b && b->isChecked())
                return Label(b->text());
        return QString();
    });
}

void ShownFields::Add(const QString& label, std::function<QString()> shown)
{
    // The label is cleaned once, here; AddNamedBy instead asks for it and cleans it at each
    // reading.
    m_fields.append({[named = Label(label)] { return named; }, std::move(shown), {}});
}

void ShownFields::AddNamedBy(std::function<QString()> label, const QWidget* field)
{
    const QPointer<const QWidget> guarded(field);
    m_fields.append({[label = std::move(label)] { return Label(label()); },
                     [guarded] { return guarded ? Value(guarded) : QString(); },
                     {}});
}

void ShownFields::Take()
{
    for (Field& f : m_fields)
        f.taken = f.shown();
}

QList<TypedField> ShownFields::Changed() const
{
    QList<TypedField> changed;
    for (const Field& f : m_fields) {
        // Only the texts are compared, so a value changed and then changed back is not reported.
        const QString now = f.shown();
        if (now != f.taken)
            changed.append({f.label(), now});
    }
    return changed;
}

QList<TypedField> ShownFields::Shown() const
{
    QList<TypedField> shown;
    for (const Field& f : m_fields)
        shown.append({f.label(), f.shown()});
    return shown;
}

QList<TypedPart> ShownFields::StoreOrKeep(const std::function<bool()>& store, const QStringList& heading)
{
    // The order matters: Take overwrites what Changed compares with, so the changes are gathered
    // first. Store runs only when there are some, and after Take, so a refused store does not
    // bring the same changes up again at the next call.
    const QList<TypedField> changed = Changed();
    Take();
    if (changed.isEmpty() || store())
        return {};
    return {{heading, changed}};
}

QString ShownFields::Label(const QString& text)
{
    // "- &Klasse :" becomes "- Klasse :", loses the leading dash, then the colon, and ends as
    // "Klasse". Trimming inside the loops lets several dashes or colons go even with spaces
    // between them.
    QString label = withoutAccelerator(text).simplified();
    while (label.startsWith(QLatin1Char('-')))
        label = label.mid(1).trimmed();
    while (label.endsWith(QLatin1Char(':')))
        label = label.chopped(1).trimmed();
    return label;
}

QString ShownFields::PasswordNotKept()
{
    return QStringLiteral("(ein Kennwort wird nirgends aufgeschrieben)");
}

QString ShownFields::Value(const QWidget* field)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(field)) {
        // Each echo mode but the normal one counts as a password; an empty field stays empty, so
        // the sentence appears only where something was typed.
        if (e->echoMode() != QLineEdit::Normal)
            return e->text().isEmpty() ? QString() : PasswordNotKept();
        return e->text();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    if (const auto* b = qobject_cast<const QAbstractButton*>(field))
        return b->isChecked() ? QStringLiteral("ja") : QStringLiteral("nein");
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(field))
        return s->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return p->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(field))
        return t->toPlainText();
    // Null and kinds of widget not named above end here; such a field always reads empty and so
    // needs the Add that takes a function.
    return QString();
}

} // namespace forms
