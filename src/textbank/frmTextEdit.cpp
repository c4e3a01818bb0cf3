/*
 * Changes the two wordings of an existing proposal. Init must come first: it reads the proposal by
 * kind and text number into the boxes, and its answer tells the caller whether to show the dialog
 * at all. StoreWordings later writes the edited wordings back under the same kind and TextID.
 */
#include "textbank/frmTextEdit.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "model/clsText.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "textbank/TextWordingBox.h"

#include <QGridLayout>

frmTextEdit::frmTextEdit(QWidget* parent)
    : ProposalWordingsDialog(QStringLiteral("frmTextEdit"), QStringLiteral("Textvorschlag ändern"),
                             QStringLiteral("&Ok"), parent)
{
    AddHelpButton(QStringLiteral("46"));
    auto* grid = new QGridLayout;
    AddWordingRows(grid, 0, false);
    LayOut(grid);
}

bool frmTextEdit::Init(qint32 vudtTextArt, qint32 vlngTextNr, bool vIsTextNrOn)
{
    m_TextArt = vudtTextArt;
    m_TextNr = vlngTextNr;
    m_IsCanceled = true;
    try {
        setWindowTitle(vIsTextNrOn ? QStringLiteral("Textvorschlag  Nr. ") + QString::number(vlngTextNr) +
                                         QStringLiteral("  ändern")
                                   : QStringLiteral("Textvorschlag ändern"));
        std::shared_ptr<clsText> text;
        {
            forms::WaitCursor wait;
            // The database goes by TextID, the remainder of the number: 20017 asks for TextID 17.
            // Without a database text stays null and ends in the message below.
            if (clsDBTextData* db = TxtData())
                text = db->GetTextMuWByID(vudtTextArt, ProposalText::TextIDOfNr(vlngTextNr));
        }
        // A proposal without wordings was deleted meanwhile or is damaged: editing it would write
        // to nothing, or empty it.
        if (!text || (text->TextM().isEmpty() && text->TextW().isEmpty())) {
            forms::MsgBox(QStringLiteral("Der Textvorschlag Nr. ") + QString::number(vlngTextNr) +
                              QStringLiteral(" kann nicht gelesen werden.") + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("»  Er wurde vielleicht inzwischen gelöscht."),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
            return false;
        }
        // Reached when at least one wording has text; the other may be empty and can be filled in
        // here.
        txtTextM->setStoredText(text->TextM());
        txtTextW->setStoredText(text->TextW());
        MarkShown();
        return true;
    } catch (...) {
        Report(QStringLiteral("fLoad"));
        return false;
    }
}

bool frmTextEdit::StoreWordings(const QString& textM, const QString& textW)
{
    clsDBTextData* db = TxtData();
    if (!db)
        return false;
    // Carries only the wordings and the TextID; the kind goes separately, and criterion and grade
    // are not touched here.
    clsText text;
    text.setTextM(textM);
    text.setTextW(textW);
    text.setTextID(ProposalText::TextIDOfNr(m_TextNr));
    return db->SyncText(m_TextArt, text);
}

QStringList frmTextEdit::Whose() const
{
    // Without the application object the kind's name stays empty, but the number still tells which
    // proposal is meant.
    clsApp* app = mod_Main::gobjApp;
    return {QStringLiteral("Textart: ") + (app ? app->GetTextArtBez(m_TextArt) : QString()),
            QStringLiteral("Textvorschlag Nr. ") + QString::number(m_TextNr)};
}
