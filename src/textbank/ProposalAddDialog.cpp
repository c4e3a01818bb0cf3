/*
 * Adds a new proposal to the text database at the place given by SetNode. Moving into an empty
 * wording box copies the other box's text with the placeholder exchanged, and StoreWordings,
 * called by the base class on saving, picks the table by kind. SetNode has to come first, since
 * the kind, criterion and grade are zero until then.
 */
#include "textbank/ProposalAddDialog.h"

#include "model/clsDBTextData.h"
#include "platform/forms/ChildSignals.h"
#include "textbank/TextWordingBox.h"

ProposalAddDialog::ProposalAddDialog(const QString& formName, const QString& okCaption, QWidget* parent)
    : ProposalWordingsDialog(formName, QStringLiteral("Textvorschlag hinzufügen"), okCaption, parent)
{
    connect(txtTextM, &TextWordingBox::Entered, this,
            [this] { onEntered(txtTextM, txtTextW, QStringLiteral("txtTextM_GotFocus")); });
    connect(txtTextW, &TextWordingBox::Entered, this,
            [this] { onEntered(txtTextW, txtTextM, QStringLiteral("txtTextW_GotFocus")); });
}

ProposalAddDialog::~ProposalAddDialog()
{
    forms::DisconnectChildren(this);
}

void ProposalAddDialog::SetNode(qint32 textArt, qint32 textBer, qint32 kritID, qint32 note)
{
    m_TextArt = textArt;
    m_TextBer = textBer;
    m_KritID = kritID;
    m_Note = note;
}

void ProposalAddDialog::onEntered(TextWordingBox* into, TextWordingBox* from, const QString& label)
{
    try {
        // Copies solely into an empty box, so a wording already typed is not overwritten.
        if (!into->toPlainText().isEmpty() || from->toPlainText().isEmpty())
            return;
        QString text = from->toPlainText();
        // Works on a copy; the source box keeps its own placeholder.
        into->setPlainText(text.replace(from->Placeholder(), into->Placeholder(), Qt::CaseInsensitive));
    } catch (...) {
        Report(label);
    }
}

bool ProposalAddDialog::StoreWordings(const QString& textM, const QString& textW)
{
    clsDBTextData* db = TxtData();
    if (!db)
        return false;
    // Kind 4 is stored by criterion alone, without a grade.
    if (m_TextArt == 4)
        return db->AddZusatzText(m_KritID, textM, textW);
    return db->AddBeurtText(m_TextArt, m_KritID, m_Note, textM, textW);
}
