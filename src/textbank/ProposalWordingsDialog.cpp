/*
 * Holds the two wording boxes, their buttons and the way from typing to storing for the dialogs
 * derived from it. A change in a box runs the length check and then RefreshButtons; Ok runs
 * SaveWordings, which checks both lengths and calls the derived StoreWordings, and Confirm closes
 * the dialog after success. StoreAtEnd takes the same path without closing. The constructor
 * creates the boxes but lays nothing out: a derived dialog adds its help button and rows first and
 * calls LayOut last.
 */
#include "textbank/ProposalWordingsDialog.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "platform/forms/ChildSignals.h"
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

ProposalWordingsDialog::ProposalWordingsDialog(const QString& formName, const QString& caption,
                                               const QString& okCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    txtTextM = new TextWordingBox(true, this);
    txtTextM->setObjectName(QStringLiteral("txtTextM"));
    txtTextW = new TextWordingBox(false, this);
    txtTextW->setObjectName(QStringLiteral("txtTextW"));
    for (TextWordingBox* box : {txtTextM, txtTextW}) {
        box->setMinimumWidth(460);
        // Room for four lines of text plus 12 pixels: with a line spacing of 16 that makes 76
        // pixels.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    }
    cmdOk = TextDialogParts::Button(okCaption, QStringLiteral("cmdOk"), this);
    cmdCancel = TextDialogParts::Button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this);

    connect(txtTextM, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextM, QStringLiteral("txtTextM_Change")); });
    connect(txtTextW, &QPlainTextEdit::textChanged, this,
            [this] { onChanged(txtTextW, QStringLiteral("txtTextW_Change")); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_shown.Add(QStringLiteral("Männlich"), txtTextM);
    m_shown.Add(QStringLiteral("Weiblich"), txtTextW);
    // The empty boxes become the state to compare with. A dialog that fills in wordings later has
    // to call MarkShown again, or they would count as typed.
    MarkShown();
}

ProposalWordingsDialog::~ProposalWordingsDialog()
{
    // The lambdas above call methods of this class, which must not run while the base destructor
    // deletes the boxes.
    forms::DisconnectChildren(this);
}

clsDBTextData* ProposalWordingsDialog::TxtData()
{
    return mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
}

// Has to be called before LayOut, which places the button and puts it into the tab order only if
// it exists by then.
void ProposalWordingsDialog::AddHelpButton(const QString& context)
{
    cmdHelp = TextDialogParts::Button(QStringLiteral("?"), QStringLiteral("cmdHelp"), this);
    cmdHelp->setFixedWidth(cmdHelp->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24);
    connect(cmdHelp, &QPushButton::clicked, this, [context] { forms::ShowHelp(context); });
}

// A box takes two rows, one for itself and one for its hint, and the heading takes one more. From
// row 3 with heading: heading in 3, the boy's box in 4 and its hint in 5, the girl's box in 6 and
// its hint in 7.
void ProposalWordingsDialog::AddWordingRows(QGridLayout* grid, int row, bool withHeading)
{
    if (withHeading) {
        auto* heading = new QLabel(QStringLiteral("Textvorschlag"), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, row++, 0, 1, 2);
    }
    for (TextWordingBox* box : {txtTextM, txtTextW}) {
        const bool isGeschlM = box->IsGeschlM();
        grid->addWidget(
            new QLabel(isGeschlM ? QStringLiteral("Männlich :") : QStringLiteral("Weiblich :"), this), row, 0,
            Qt::AlignTop);
        grid->addWidget(box, row++, 1);
        grid->addWidget(TextDialogParts::HintLabel(TextDialogParts::HintText(isGeschlM), this), row++, 1);
    }
}

void ProposalWordingsDialog::LayOut(QGridLayout* grid, const QList<QWidget*>& inputsAbove,
                                    QPushButton* besideOk)
{
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    if (besideOk)
        buttons->addWidget(besideOk);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    if (cmdHelp)
        buttons->addWidget(cmdHelp);
    // Installs the dialog's layout. A widget takes one layout, so LayOut is for a single call.
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    QList<QWidget*> order = inputsAbove;
    order << txtTextM << txtTextW << cmdOk;
    if (besideOk)
        order << besideOk;
    order << cmdCancel;
    if (cmdHelp)
        order << cmdHelp;
    // setTabOrder links two widgets at a time, so the chain is built from neighbours: first to
    // second, second to third and so on.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void ProposalWordingsDialog::onChanged(TextWordingBox* box, const QString& label)
{
    // Qt does not support exceptions that leave a slot, so they are caught and reported here.
    try {
        if (box->IsTooLong()) {
            forms::Beep();
            WordingTooLong(box);
        }
    } catch (...) {
        Report(label);
    }
    // Runs after a too-long wording or a failed check as well, so the buttons follow the text in
    // either case.
    RefreshButtons();
}

void ProposalWordingsDialog::WordingTooLong(TextWordingBox* box)
{
    ShowMsgTextTooLong(box->CountedLength());
    // Only a wording that is too long gets its tail selected; otherwise the caret stays where the
    // teacher types.
    box->SelectPastLimit();
}

void ProposalWordingsDialog::RefreshButtons()
{
    try {
        // Ok needs text in both boxes. Length does not count here; SaveWordings checks it.
        cmdOk->setEnabled(txtTextM->HasText() && txtTextW->HasText());
    } catch (...) {
        Report(QStringLiteral("RefreshButtons"));
    }
}

QString ProposalWordingsDialog::TooLongText()
{
    return QStringLiteral("Der Textvorschlag darf nicht länger als 255 Zeichen sein (Namensplatzhalter "
                          "zählen als ein Zeichen).");
}

void ProposalWordingsDialog::ShowMsgTextTooLong(int /*n*/)
{
    forms::MsgBox(TooLongText(), forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
    // The message also comes up through StoreAtEnd, when the dialog need not be visible; a hidden
    // window is not activated.
    if (isVisible())
        activateWindow();
}

// Both lengths are checked before anything is stored, so one wording at fault holds back the pair.
// A count equal to MaxLength passes, one more is refused.
bool ProposalWordingsDialog::SaveWordings()
{
    for (TextWordingBox* box : {txtTextM, txtTextW}) {
        const int n = box->CountedLength();
        if (n > TextWordingBox::MaxLength) {
            ShowMsgTextTooLong(n);
            box->setFocus();
            return false;
        }
    }
    forms::WaitCursor wait;
    // A failed store was reported by the facade; the wordings stay for another try.
    return StoreWordings(txtTextM->StoredText(), txtTextW->StoredText());
}

void ProposalWordingsDialog::Confirm()
{
    // Set before accept(), which emits its signals at once, so whoever reacts to them finds the
    // final state.
    m_IsCanceled = false;
    accept();
}

void ProposalWordingsDialog::cmdOk_Click()
{
    try {
        // Where saving fails, the dialog stays open and still counts as canceled.
        if (SaveWordings())
            Confirm();
    } catch (...) {
        Report(QStringLiteral("cmdOk_Click"));
    }
}

void ProposalWordingsDialog::MarkShown()
{
    m_shown.Take();
}

QList<forms::TypedPart> ProposalWordingsDialog::StoreAtEnd()
{
    return m_shown.StoreOrKeep(
        [this] {
            // An exception counts as not stored, the same as an empty box or a refused length.
            try {
                // Ok is there only for two wordings; it stores them, or says why not.
                if (!txtTextM->HasText() || !txtTextW->HasText() || !SaveWordings())
                    return false;
                // Does not call accept() as Confirm does: the wordings count as confirmed, and the
                // window stays as it is.
                m_IsCanceled = false;
                return true;
            } catch (...) {
                Report(QStringLiteral("StoreAtEnd"));
                return false;
            }
        },
        Whose());
}

void ProposalWordingsDialog::Report(const QString& proc) const
{
    CritErrorHandler::ShowCritError(objectName(), proc);
}
