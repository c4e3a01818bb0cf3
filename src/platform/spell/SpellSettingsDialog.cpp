/*
 * Lets the user edit the checker's option bits and the two dictionary paths. The widgets hold the
 * state: the constructor fills them, and Options(), SpellPath() and HyphenPath() read them back.
 * Saving is left to the function given by SetStore(), which receives the dialog and reads it
 * through those methods; accept() calls it on OK, and StoreAtEnd() offers the same step to a
 * caller outside. m_shown is told the captions and fields, and takes their state after filling and
 * again after storing.
 */
#include "platform/spell/SpellSettingsDialog.h"

#include "platform/forms/ChildSignals.h"
#include "platform/forms/ShownFields.h"
#include "platform/spell/SpellChecker.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SpellSettingsDialog::SpellSettingsDialog(qint32 options, const QString& spellPath, const QString& hyphenPath,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Einstellungen der Rechtschreibprüfung"));
    // Keeps the bits that have no check box, so that Options() can return them unchanged. From
    // 0x2D the four known bits (0x1D) are removed and 0x20 remains; with the digits box then
    // cleared, Options() gives 0x25.
    m_otherBits = options & ~(SpellChecker::CheckSpelling | SpellChecker::OfferHyphenation |
                              SpellChecker::SkipWordsWithDigits | SpellChecker::SkipCapitals);
    const auto check = [this, options](const char* name, const QString& caption, qint32 bit) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(options & bit);
        return box;
    };
    m_spelling =
        check("chk_Rechtschreibung", QStringLiteral("&Rechtschreibung prüfen"), SpellChecker::CheckSpelling);
    m_hyphenation = check("chk_Silbentrennung", QStringLiteral("&Silbentrennung am Zeilenanfang vorschlagen"),
                          SpellChecker::OfferHyphenation);
    m_digits = check("chk_Ziffern", QStringLiteral("Wörter mit &Ziffern überspringen"),
                     SpellChecker::SkipWordsWithDigits);
    m_capitals = check("chk_Grossbuchstaben", QStringLiteral("Wörter in &GROSSBUCHSTABEN überspringen"),
                       SpellChecker::SkipCapitals);
    auto* optionsBox = new QGroupBox(QStringLiteral("Optionen"), this);
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    for (QCheckBox* box : {m_spelling, m_hyphenation, m_digits, m_capitals})
        optionsLayout->addWidget(box);

    m_spellPath = new QLineEdit(spellPath, this);
    m_spellPath->setObjectName(QStringLiteral("ed_Woerterbuch"));
    // An empty line stands for the installed German dictionary, and the placeholder says so
    // without becoming part of the path.
    m_spellPath->setPlaceholderText(QStringLiteral("Deutsch (Standard)"));
    m_hyphenPath = new QLineEdit(hyphenPath, this);
    m_hyphenPath->setObjectName(QStringLiteral("ed_Trennmuster"));
    m_hyphenPath->setPlaceholderText(QStringLiteral("Deutsch (Standard)"));
    auto* pathsBox = new QGroupBox(QStringLiteral("Wörterbücher"), this);
    auto* paths = new QFormLayout(pathsBox);
    paths->addRow(QStringLiteral("&Wörterbuch:"), m_spellPath);
    paths->addRow(QStringLiteral("&Trennmuster:"), m_hyphenPath);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmd_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmd_Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsBox);
    layout->addWidget(pathsBox);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    // The captions serve as the names of the parts, so the rows below repeat the form's labels.
    for (const QCheckBox* box : {m_spelling, m_hyphenation, m_digits, m_capitals})
        m_shown.Add(box->text(), box);
    // An empty path shows the installed dictionary's name.
    for (const auto& row : {std::pair{QStringLiteral("&Wörterbuch:"), m_spellPath},
                            std::pair{QStringLiteral("&Trennmuster:"), m_hyphenPath}}) {
        const QLineEdit* path = row.second;
        // The function keeps the pointer to the line and reads it when called, so it gives the
        // text of that moment.
        m_shown.Add(row.first,
                    [path] { return path->text().isEmpty() ? path->placeholderText() : path->text(); });
    }
    // Has to follow the Add calls and the filling of the widgets, so that the starting state
    // covers all fields.
    m_shown.Take();
}

// Closes the dialog whatever the store function returns, since the checker uses the chosen values
// for the run even when the file did not take them. Cancel goes to reject() and stores nothing.
void SpellSettingsDialog::accept()
{
    if (m_store)
        m_store(*this);
    m_shown.Take();
    QDialog::accept();
}

QList<forms::TypedPart> SpellSettingsDialog::StoreAtEnd()
{
    // Without a store function the result is false, the same as for settings that were not saved.
    return m_shown.StoreOrKeep([this] { return m_store && m_store(*this); });
}

SpellSettingsDialog::~SpellSettingsDialog()
{
    forms::DisconnectChildren(this);
}

qint32 SpellSettingsDialog::Options() const
{
    return m_otherBits | (m_spelling->isChecked() ? SpellChecker::CheckSpelling : 0) |
           (m_hyphenation->isChecked() ? SpellChecker::OfferHyphenation : 0) |
           (m_digits->isChecked() ? SpellChecker::SkipWordsWithDigits : 0) |
           (m_capitals->isChecked() ? SpellChecker::SkipCapitals : 0);
}

// Trimming turns a line of blanks into an empty path, which selects the default dictionary.
QString SpellSettingsDialog::SpellPath() const
{
    return m_spellPath->text().trimmed();
}

QString SpellSettingsDialog::HyphenPath() const
{
    return m_hyphenPath->text().trimmed();
}
