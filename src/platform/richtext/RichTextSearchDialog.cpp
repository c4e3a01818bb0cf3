/*
 * Drives the search and replace dialog directly on the field's QTextDocument, with the field's own
 * text cursor as the place to search from. FindNext selects each hit in the field, and ReplaceOne
 * relies on that selection: it overwrites it if it still matches, then calls FindNext for the next
 * hit. ReplaceAll leaves the field's selection aside and walks the document from its start. The
 * replace box exists only in the replace form of the dialog, so a null m_replace marks the plain
 * search form.
 */
#include "platform/richtext/RichTextSearchDialog.h"

#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

RichTextSearchDialog::RichTextSearchDialog(RichTextField& field, bool withReplace, QWidget* parent)
    : QDialog(parent ? parent : field.window()), m_field(field)
{
    setWindowTitle(withReplace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
    auto* form = new QFormLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("ed_Suchen"));
    form->addRow(QStringLiteral("&Suchen nach:"), m_find);
    if (withReplace) {
        m_replace = new QLineEdit(this);
        m_replace->setObjectName(QStringLiteral("ed_Ersetzen"));
        form->addRow(QStringLiteral("E&rsetzen durch:"), m_replace);
    }
    m_caseSensitive = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
    m_caseSensitive->setObjectName(QStringLiteral("chk_GrossKlein"));
    form->addRow(QString(), m_caseSensitive);

    // The action buttons carry ActionRole, for which the box emits neither accepted nor rejected,
    // so the dialog stays open between searches and each button is connected on its own.
    auto* buttons = new QDialogButtonBox(this);
    auto* next = buttons->addButton(QStringLiteral("&Weitersuchen"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("cmd_Weitersuchen"));
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    if (withReplace) {
        auto* one = buttons->addButton(QStringLiteral("&Ersetzen"), QDialogButtonBox::ActionRole);
        one->setObjectName(QStringLiteral("cmd_Ersetzen"));
        connect(one, &QPushButton::clicked, this, [this] { ReplaceOne(); });
        auto* all = buttons->addButton(QStringLiteral("&Alle ersetzen"), QDialogButtonBox::ActionRole);
        all->setObjectName(QStringLiteral("cmd_AlleErsetzen"));
        connect(all, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    }
    auto* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmd_Schliessen"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The field's selection becomes the proposed search term. One that spans paragraphs is left
    // out, as QTextDocument::find matches within a single paragraph.
    QString selected;
    m_field.GetSelectedText(selected);
    if (!selected.contains(u'\n'))
        m_find->setText(selected);
}

RichTextSearchDialog::~RichTextSearchDialog()
{
    // Runs while the dialog's own part still exists; the child widgets are deleted only later, in
    // the QWidget destructor.
    forms::DisconnectChildren(this);
}

int RichTextSearchDialog::Run()
{
    return forms::Exec(*this);
}

bool RichTextSearchDialog::matchesSelection() const
{
    // Compared afresh at each call, since the search term or the case box may have changed since
    // the hit was selected.
    const QString selected = m_field.textCursor().selectedText();
    const Qt::CaseSensitivity cs = m_caseSensitive->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return !selected.isEmpty() && selected.compare(m_find->text(), cs) == 0;
}

bool RichTextSearchDialog::FindNext()
{
    const QString what = m_find->text();
    if (what.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (m_caseSensitive->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = m_field.document();
    // Starting at the selection's end steps past the current hit. If nothing follows, the second
    // search starts at 0 and may find the same hit again, so the message appears only if the whole
    // text has none.
    QTextCursor hit = doc->find(what, m_field.textCursor().selectionEnd(), flags);
    if (hit.isNull())
        hit = doc->find(what, 0, flags);
    if (hit.isNull()) {
        forms::MsgBox(QStringLiteral("Der Suchbegriff \"") + what +
                          QStringLiteral("\" wurde nicht gefunden."),
                      forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        return false;
    }
    m_field.setTextCursor(hit);
    return true;
}

void RichTextSearchDialog::ReplaceOne()
{
    // Without a matching selection the first press only searches. After a replacement the field's
    // cursor stands behind the new text, so the search goes on from there.
    if (m_replace && matchesSelection())
        m_field.textCursor().insertText(m_replace->text());
    FindNext();
}

int RichTextSearchDialog::ReplaceAll()
{
    const QString what = m_find->text();
    if (!m_replace || what.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (m_caseSensitive->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = m_field.document();
    // An edit block belongs to the document, not to the cursor that opens it, so it also groups
    // the insertions made through hit.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    int count = 0;
    // After insertText the cursor hit stands behind the replacement, so inserted text is not
    // searched again: replacing "a" by "aa" in "aba" gives "aabaa" with a count of 2, and the loop
    // ends.
    for (QTextCursor hit = doc->find(what, 0, flags); !hit.isNull(); hit = doc->find(what, hit, flags)) {
        hit.insertText(m_replace->text());
        ++count;
    }
    edit.endEditBlock();
    forms::MsgBox(QString::number(count) + QStringLiteral(" Stelle(n) ersetzt."), forms::Buttons::OKOnly,
                  forms::Icon::Information, windowTitle());
    return count;
}
