#include "textbank/frmTexteManTextAdd.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBTextData.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "textbank/TextDialogParts.h"
#include "textbank/TextWordingBox.h"
#include "textbank/frmTextEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("frmTexteManTextAdd");

void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}

QLabel* BoxLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

frmTexteManTextAdd::frmTexteManTextAdd(QWidget* parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Textvorschlag hinzufügen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    la_TextArt = BoxLabel(QStringLiteral("la_TextArt"), this);
    la_TextBer = BoxLabel(QStringLiteral("la_TextBer"), this);
    la_Kriterium = BoxLabel(QStringLiteral("la_Kriterium"), this);
    la_Kriterium->setWordWrap(true);
    la_Kriterium->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    la_Note = BoxLabel(QStringLiteral("la_Note"), this);
    la_Note->setAlignment(Qt::AlignCenter);
    la_Note->setMinimumWidth(la_Note->fontMetrics().horizontalAdvance(QStringLiteral(" 88 ")) + 8);
    la_NoteLabel = new QLabel(QStringLiteral("Note :"), this);
    la_NoteLabel->setObjectName(QStringLiteral("la_NoteLabel"));
    txtTextM = new TextWordingBox(true, this);
    txtTextM->setObjectName(QStringLiteral("txtTextM"));
    txtTextW = new TextWordingBox(false, this);
    txtTextW->setObjectName(QStringLiteral("txtTextW"));
    for (TextWordingBox* box : {txtTextM, txtTextW}) {
        box->setMinimumWidth(460);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    }
    la_Kriterium->setFixedHeight(la_Kriterium->fontMetrics().lineSpacing() * 2 + 8);
    cmdOk = TextDialogParts::Button(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdCancel = TextDialogParts::Button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Textart :"), this), 0, 0);
    grid->addWidget(la_TextArt, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Textbereich :"), this), 1, 0);
    grid->addWidget(la_TextBer, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kriterium :"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(la_Kriterium, 2, 1);
    grid->addWidget(la_NoteLabel, 3, 0);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(la_Note);
    noteRow->addStretch();
    grid->addLayout(noteRow, 3, 1);
    auto* heading = new QLabel(QStringLiteral("Textvorschlag"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Männlich :"), this), 5, 0, Qt::AlignTop);
    grid->addWidget(txtTextM, 5, 1);
    grid->addWidget(TextDialogParts::HintLabel(TextDialogParts::HintText(true), this), 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Weiblich :"), this), 7, 0, Qt::AlignTop);
    grid->addWidget(txtTextW, 7, 1);
    grid->addWidget(TextDialogParts::HintLabel(TextDialogParts::HintText(false), this), 8, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtTextM, txtTextW);
    setTabOrder(txtTextW, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(txtTextM, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextM, QStringLiteral("txtTextM_Change")); });
    connect(txtTextW, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextW, QStringLiteral("txtTextW_Change")); });
    connect(txtTextM, &TextWordingBox::Entered, this,
            [this] { onEntered(txtTextM, txtTextW, QStringLiteral("txtTextM_GotFocus")); });
    connect(txtTextW, &TextWordingBox::Entered, this,
            [this] { onEntered(txtTextW, txtTextM, QStringLiteral("txtTextW_GotFocus")); });
    connect(cmdOk, &QPushButton::clicked, this, &frmTexteManTextAdd::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTexteManTextAdd::Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote)
{
    m_TextArt = vudtTextArt;
    m_TextBer = vudtTextBer;
    m_KritID = vlngKritID;
    m_Note = vlngNote;
    fLoad();
}

void frmTexteManTextAdd::fLoad()
{
    try {
        m_IsCanceled = true;
        clsApp* app = mod_Main::gobjApp;
        la_TextArt->setText(QStringLiteral(" ") + (app ? app->GetTextArtBez(m_TextArt) : QString()));
        la_TextBer->setText(QStringLiteral(" ") + (app ? app->GetTextBerBez(m_TextBer) : QString()));
        clsDBTextData* db = app ? app->TxtData() : nullptr;
        la_Kriterium->setText(QStringLiteral(" ") +
                              (db ? db->GetTextKritByID(m_TextArt, m_KritID) : QString()));
        la_Note->setText(QStringLiteral(" ") + QString::number(m_Note));
        la_Note->setVisible(m_TextArt != 4);
        la_NoteLabel->setVisible(m_TextArt != 4);
        cmdOk->setEnabled(false);
        txtTextM->setFocus();
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

void frmTexteManTextAdd::onEntered(TextWordingBox* into, TextWordingBox* from, const QString& label)
{
    try {
        if (!into->toPlainText().isEmpty() || from->toPlainText().isEmpty())
            return;
        into->setStoredText(from->StoredText());
    } catch (...) {
        Report(label);
    }
}

void frmTexteManTextAdd::onChanged(TextWordingBox* box, const QString& label)
{
    try {
        if (box->IsTooLong()) {
            forms::Beep();
            ShowMsgTextTooLong();
            box->SelectPastLimit();
        }
    } catch (...) {
        Report(label);
    }
    RefreshButtons();
}

void frmTexteManTextAdd::RefreshButtons()
{
    try {
        cmdOk->setEnabled(txtTextM->HasText() && txtTextW->HasText());
    } catch (...) {
        Report(QStringLiteral("RefreshButtons"));
    }
}

void frmTexteManTextAdd::ShowMsgTextTooLong()
{
    forms::MsgBox(frmTextEdit::TooLongText(), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                  windowTitle());
}

void frmTexteManTextAdd::cmdOk_Click()
{
    try {
        const QString textM = txtTextM->StoredText();
        const QString textW = txtTextW->StoredText();
        if (textM.size() > TextWordingBox::MaxLength || textW.size() > TextWordingBox::MaxLength) {
            ShowMsgTextTooLong();
            (textM.size() > TextWordingBox::MaxLength ? txtTextM : txtTextW)->setFocus();
            return;
        }
        bool stored = false;
        {
            forms::WaitCursor wait;
            clsDBTextData* db = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
            if (db)
                stored = m_TextArt == 4 ? db->AddZusatzText(m_KritID, textM, textW)
                                        : db->AddBeurtText(m_TextArt, m_KritID, m_Note, textM, textW);
        }
        // A failed store was reported by the facade; the wordings stay for another try.
        if (!stored)
            return;
        m_IsCanceled = false;
        accept();
    } catch (...) {
        Report(QStringLiteral("cmdOk_Click"));
    }
}
