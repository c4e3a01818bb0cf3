/*
 * Builds the dialog that lets the user decide on one word and reports the decision as its result
 * code. The constructor sets up captions and visible rows for either spelling or hyphenation; the
 * buttons end the dialog through done(), and the caller then reads the edited text with
 * Replacement() while the dialog still exists.
 */
#include "platform/spell/SpellConfirmDialog.h"

#include "platform/forms/ChildSignals.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SpellConfirmDialog::SpellConfirmDialog(qint32 state, const QString& word, const QString& dialogText,
                                       const QString& replacement, const QStringList& suggestions,
                                       QWidget* parent)
    : QDialog(parent)
{
    // 2 is SpellChecker::Hyphenation; other states get the spelling captions.
    const bool hyphenation = state == 2;
    setWindowTitle(hyphenation ? QStringLiteral("Silbentrennung") : QStringLiteral("Rechtschreibprüfung"));
    auto* text = new QLabel(dialogText, this);
    text->setObjectName(QStringLiteral("la_Text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);

    m_replacement = new QLineEdit(replacement, this);
    m_replacement->setObjectName(QStringLiteral("ed_Ersetzen"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lst_Vorschlaege"));
    m_suggestions->addItems(suggestions);
    // For a hyphenation the sole suggestion equals the replacement, so the list would add nothing.
    m_suggestions->setVisible(!hyphenation && !suggestions.isEmpty());
    m_suggestions->setMaximumHeight(120);
    // Choosing a suggestion overwrites what was typed in the line, which can be edited again
    // afterwards.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_replacement, &QLineEdit::setText);

    auto* form = new QFormLayout;
    form->addRow(hyphenation ? QStringLiteral("Trennun&g:") : QStringLiteral("Ersetzen &durch:"),
                 m_replacement);
    // The dialog is not shown yet, so isVisible() would be false here; isVisibleTo() tells whether
    // the list will appear with it.
    if (m_suggestions->isVisibleTo(this))
        form->addRow(QStringLiteral("&Vorschläge:"), m_suggestions);

    auto* buttons = new QDialogButtonBox(this);
    auto* replace = buttons->addButton(hyphenation ? QStringLiteral("&Trennen") : QStringLiteral("&Ersetzen"),
                                       QDialogButtonBox::AcceptRole);
    replace->setObjectName(QStringLiteral("cmd_Ersetzen"));
    replace->setDefault(true);
    auto* leave =
        buttons->addButton(hyphenation ? QStringLiteral("&Nicht trennen") : QStringLiteral("&Ignorieren"),
                           QDialogButtonBox::ActionRole);
    leave->setObjectName(QStringLiteral("cmd_Ignorieren"));
    auto* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmd_Abbrechen"));
    connect(replace, &QPushButton::clicked, this, [this] { done(1); });
    // A button with ActionRole does not close a dialog by itself, so the code has to be set here.
    connect(leave, &QPushButton::clicked, this, [this] { done(2); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(66); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    Q_UNUSED(word);
}

SpellConfirmDialog::~SpellConfirmDialog()
{
    // Runs while the child widgets still exist; the base classes delete them afterwards.
    forms::DisconnectChildren(this);
}

QString SpellConfirmDialog::Replacement() const
{
    return m_replacement->text();
}
