#include "textbank/frmTextEdit.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "model/clsText.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "textbank/TextDialogParts.h"
#include "textbank/TextWordingBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("frmTextEdit");

void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}
} // namespace

frmTextEdit::frmTextEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Textvorschlag ändern"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    txtTextM = new TextWordingBox(true, this);
    txtTextM->setObjectName(QStringLiteral("txtTextM"));
    txtTextW = new TextWordingBox(false, this);
    txtTextW->setObjectName(QStringLiteral("txtTextW"));
    for (TextWordingBox* box : {txtTextM, txtTextW})
        box->setMinimumWidth(460);
    for (TextWordingBox* box : {txtTextM, txtTextW})
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    cmdOk = TextDialogParts::Button(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdCancel = TextDialogParts::Button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);
    cmdHelp = TextDialogParts::Button(QStringLiteral("?"), QStringLiteral("cmdHelp"), this);
    cmdHelp->setFixedWidth(cmdHelp->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24);

    auto* grid = new QGridLayout;
    auto* m = new QLabel(QStringLiteral("Männlich :"), this);
    auto* w = new QLabel(QStringLiteral("Weiblich :"), this);
    grid->addWidget(m, 0, 0, Qt::AlignTop);
    grid->addWidget(txtTextM, 0, 1);
    grid->addWidget(TextDialogParts::HintLabel(TextDialogParts::HintText(true), this), 1, 1);
    grid->addWidget(w, 2, 0, Qt::AlignTop);
    grid->addWidget(txtTextW, 2, 1);
    grid->addWidget(TextDialogParts::HintLabel(TextDialogParts::HintText(false), this), 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtTextM, txtTextW);
    setTabOrder(txtTextW, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    connect(txtTextM, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextM, QStringLiteral("txtTextM_Change")); });
    connect(txtTextW, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextW, QStringLiteral("txtTextW_Change")); });
    connect(cmdOk, &QPushButton::clicked, this, &frmTextEdit::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("46")); });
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
            clsDBTextData* db = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
            if (db)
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
        txtTextM->setStoredText(text->TextM());
        txtTextW->setStoredText(text->TextW());
        return true;
    } catch (...) {
        Report(QStringLiteral("fLoad"));
        return false;
    }
}

void frmTextEdit::onChanged(TextWordingBox* box, const QString& label)
{
    try {
        if (box->IsTooLong()) {
            forms::Beep();
            ShowMsgTextTooLong();
            // Only a wording that is too long gets its tail selected; otherwise the caret stays
            // where the teacher types.
            box->SelectPastLimit();
        }
    } catch (...) {
        Report(label);
    }
    RefreshButtons();
}

void frmTextEdit::RefreshButtons()
{
    try {
        cmdOk->setEnabled(txtTextM->HasText() && txtTextW->HasText());
    } catch (...) {
        Report(QStringLiteral("RefreshButtons"));
    }
}

QString frmTextEdit::TooLongText()
{
    return QStringLiteral("Der Textvorschlag darf nicht länger als 255 Zeichen sein (Namensplatzhalter "
                          "zählen als ein Zeichen).");
}

void frmTextEdit::ShowMsgTextTooLong()
{
    forms::MsgBox(TooLongText(), forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
    if (isVisible())
        activateWindow();
}

void frmTextEdit::cmdOk_Click()
{
    try {
        const QString textM = txtTextM->StoredText();
        const QString textW = txtTextW->StoredText();
        if (textM.size() > TextWordingBox::MaxLength || textW.size() > TextWordingBox::MaxLength) {
            ShowMsgTextTooLong();
            (textM.size() > TextWordingBox::MaxLength ? txtTextM : txtTextW)->setFocus();
            return;
        }
        clsText text;
        text.setTextM(textM);
        text.setTextW(textW);
        text.setTextID(ProposalText::TextIDOfNr(m_TextNr));
        bool stored = false;
        {
            forms::WaitCursor wait;
            clsDBTextData* db = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
            stored = db && db->SyncText(m_TextArt, text);
        }
        // A failed write was reported by the facade; the wordings stay for another try.
        if (!stored)
            return;
        m_IsCanceled = false;
        accept();
    } catch (...) {
        Report(QStringLiteral("cmdOk_Click"));
    }
}
