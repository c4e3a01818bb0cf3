#include "textbank/mod_MainTexte.h"

#include "core/CritErrorHandler.h"
#include "model/ProposalText.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "textbank/clsTexte.h"

namespace mod_Main {

namespace {

const QString InsertTitle = QStringLiteral("Textvorschlag einfügen");

void Warn(const QString& text)
{
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, InsertTitle);
}

// The field's character codes as it reports them.
constexpr int FullStop = 46;

} // namespace

void InsertTextAtCaret(RichTextField& rHEd, const QString& vText)
{
    QString text = vText;
    int before = 0;
    int after = 0;
    rHEd.GetCharsAtCaret(before, after);
    // The inserted sentence stands apart from the one it follows.
    if (before == FullStop)
        text.prepend(QLatin1Char(' '));
    // The field counts a line end ("\r\n" as the comparison window hands it over) as one character.
    const qint32 caret = rHEd.GetCaretOffset() +
                         qint32(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).size());
    rHEd.ReplaceSel(text, int(text.size()));
    rHEd.FormatDoc();
    rHEd.SetCaretOffset(3, caret);
}

void ReplaceTextNrInText(qint32 vTextArt, RichTextField& rHEd, const QString& vVorname, bool vIsGeschlM)
{
    try {
        if (vVorname.trimmed().isEmpty()) {
            Warn(QStringLiteral("Das Feld 'Vorname' darf nicht leer sein."));
            return;
        }
        if (!rHEd.MoveCaret(-6, 0)) {
            rHEd.MoveCaret(0, 0);
            Warn(QStringLiteral("Keine gültige Text-Nummer gefunden."));
            return;
        }
        QString selected;
        rHEd.GetSelectedText(selected);
        const QString typed = selected.trimmed();
        rHEd.MoveCaret(0, 0);
        if (!ProposalText::IsTextNr(typed)) {
            Warn(QStringLiteral("Die Text-Nr. '") + typed + QStringLiteral("' ist ungültig."));
            return;
        }
        clsTexte texte;
        texte.setVorname(vVorname);
        texte.setTextArt(vTextArt);
        texte.setIsGeschlM(vIsGeschlM);
        // A bank that cannot be opened says why as it is asked for, and no number is looked up in it;
        // with no bank to open (none chosen) the number has no proposal, said as any number without one.
        const long reported = CritErrorHandler::ReportedCount();
        const bool open = texte.IsBankOpen();
        if (!open && CritErrorHandler::ReportedCount() != reported)
            return;
        const QString wording = open ? texte.GetTextByNr(ProposalText::TextNrValue(typed)) : QString();
        if (wording.isEmpty()) {
            Warn(QStringLiteral("Für die Text-Nr. '") + typed +
                 QStringLiteral("' wurde kein Textvorschlag gefunden."));
            return;
        }
        // Nothing has changed so far; now the number gives way to its proposal.
        rHEd.SetCaretOffset(16643, -6);
        InsertTextAtCaret(rHEd, wording);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("bM"), QStringLiteral("ReplaceTextNrInText"));
    }
}

} // namespace mod_Main
