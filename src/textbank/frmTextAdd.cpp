/*
 * Lets the user add a text proposal while a report is being written, and on request hands its
 * wording back for that report. Init keeps the caller's values and runs fLoad, which fills the
 * captions, the grade and the criteria; the next show then puts the marked text into a wording
 * box. Both add buttons end in onAdd, which saves first and closes the dialog only when that
 * succeeded. The chosen criterion and grade follow the two combo boxes, and the number of criteria
 * decides whether anything may be added.
 */
#include "textbank/frmTextAdd.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "textbank/TextDialogParts.h"
#include "textbank/TextWordingBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Plain text is forced, so that a text with angle brackets is shown as it stands and is not taken
// for rich text.
QLabel* Caption_(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

frmTextAdd::frmTextAdd(QWidget* parent)
    : ProposalAddDialog(QStringLiteral("frmTextAdd"), QStringLiteral("&Hinzufügen"), parent)
{
    la_TextBer = Caption_(QString(), this);
    la_TextBer->setObjectName(QStringLiteral("la_TextBer"));
    la_TextBer->setFrameShape(QFrame::StyledPanel);
    la_TextBer->setFrameShadow(QFrame::Sunken);
    cboKrits = new QComboBox(this);
    cboKrits->setObjectName(QStringLiteral("cboKrits"));
    cboKrits->setMinimumWidth(300);
    la_Note = Caption_(QStringLiteral("Note :"), this);
    la_Note->setObjectName(QStringLiteral("la_Note"));
    cboNote = new QComboBox(this);
    cboNote->setObjectName(QStringLiteral("cboNote"));
    // Grade n stands at index n - 1, which fLoad relies on when it selects a grade: grade 4 is
    // index 3.
    for (int i = 1; i <= 6; ++i)
        cboNote->addItem(QString::number(i), i);
    la_NoKrits = Caption_(QStringLiteral("Für diesen Textbereich gibt es noch kein Textkriterium. Legen Sie "
                                         "zuerst ein Textkriterium an (Textvorschläge-Manager)."),
                          this);
    la_NoKrits->setObjectName(QStringLiteral("la_NoKrits"));
    la_NoKrits->setWordWrap(true);
    la_NoKrits->hide();
    cmdOkReplace = TextDialogParts::Button(QString(), QStringLiteral("cmdOkReplace"), this);
    AddHelpButton(QStringLiteral("45"));

    auto* grid = new QGridLayout;
    grid->addWidget(Caption_(QStringLiteral("Textbereich :"), this), 0, 0);
    grid->addWidget(la_TextBer, 0, 1);
    grid->addWidget(Caption_(QStringLiteral("Kriterium :"), this), 1, 0);
    grid->addWidget(cboKrits, 1, 1);
    grid->addWidget(la_Note, 2, 0);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(cboNote);
    noteRow->addStretch();
    grid->addLayout(noteRow, 2, 1);
    grid->addWidget(la_NoKrits, 3, 1);
    AddWordingRows(grid, 4, true);
    LayOut(grid, {cboKrits, cboNote}, cmdOkReplace);

    // Index -1 means that nothing is selected; the last criterion is then kept.
    connect(cboKrits, &QComboBox::currentIndexChanged, this, [this](int i) {
        try {
            if (i >= 0)
                m_KritID = cboKrits->itemData(i).toInt();
        } catch (...) {
            Report(QStringLiteral("cboKrits_Click"));
        }
    });
    connect(cboNote, &QComboBox::currentIndexChanged, this, [this](int i) {
        try {
            if (i >= 0)
                m_Note = cboNote->itemText(i).toInt();
        } catch (...) {
            Report(QStringLiteral("cboNote_Click"));
        }
    });
    // True also keeps the wording for the report; cmdOk_Click runs the same path with false.
    connect(cmdOkReplace, &QPushButton::clicked, this, [this] { onAdd(true); });
}

frmTextAdd::~frmTextAdd()
{
    // The child widgets die in the base destructors, after this class's own members are gone; a
    // signal sent then must not reach the lambdas above.
    forms::DisconnectChildren(this);
}

// May be called again on the same dialog: fLoad resets the result, the buttons and the activation
// flag.
void frmTextAdd::Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote,
                      const QString& vstrVorname, bool vblnIsGeschlM, const QString& vstrSelText)
{
    SetNode(vudtTextArt, vudtTextBer, vlngKritID, vlngNote);
    m_Vorname = vstrVorname;
    m_IsGeschlM = vblnIsGeschlM;
    m_SelText = vstrSelText;
    fLoad();
}

void frmTextAdd::fLoad()
{
    try {
        m_activated = false;
        // Counts as cancelled from the start, so closing the window without adding needs no
        // handling of its own.
        m_IsCanceled = true;
        m_InsertedText.clear();
        cmdOk->setEnabled(false);
        cmdOkReplace->setEnabled(false);
        la_TextBer->setText(QStringLiteral(" ") +
                            (mod_Main::gobjApp ? mod_Main::gobjApp->GetTextBerBez(m_TextBer) : QString()));
        // Kind 4 has no grade: the row is hidden and m_Note keeps the value Init was given.
        const bool withNote = m_TextArt != 4;
        la_Note->setVisible(withNote);
        cboNote->setVisible(withNote);
        if (withNote) {
            if (m_Note < 1 || m_Note > 6)
                m_Note = 1;
            // A grade outside 1 to 6 has become 1 by now, so the index lies between 0 and 5.
            cboNote->setCurrentIndex(m_Note - 1);
            m_Note = cboNote->currentText().toInt();
        }
        cmdOkReplace->setText(m_SelText.isEmpty() ? QStringLiteral("Hinzufügen und nach Cursor &einfügen")
                                                  : QStringLiteral("Hinzufügen und Markierung &ersetzen"));
        {
            // The first item added to an empty combo box becomes current and would raise
            // currentIndexChanged; the handler would then overwrite m_KritID before the wanted
            // criterion is looked up below.
            const QSignalBlocker block(cboKrits);
            cboKrits->clear();
            clsDBTextData* db = TxtData();
            std::shared_ptr<clsTextKrits> krits = db ? db->GetTextKrits(m_TextArt, m_TextBer) : nullptr;
            // A bank that could not be read (refused as another copy, its folder out of reach) has
            // said why already; the dialog must not then claim the area has no criterion.
            m_criteriaRead = krits != nullptr;
            if (krits) {
                for (const auto& krit : *krits)
                    cboKrits->addItem(krit->KritText(), krit->KritID());
            }
        }
        // Without a criterion a proposal would belong to none: the add buttons stay off and say why.
        const bool hasKrits = cboKrits->count() > 0;
        // The hint needs both: no criterion, and a list that was really read.
        la_NoKrits->setVisible(!hasKrits && m_criteriaRead);
        if (!hasKrits) {
            m_KritID = 0;
            return;
        }
        // A criterion that is not in the list gives -1, and the first entry is taken instead.
        const int preset = m_KritID > 0 ? cboKrits->findData(m_KritID) : -1;
        const int index = preset >= 0 ? preset : 0;
        cboKrits->setCurrentIndex(index);
        // Read back here because selecting index 0 raises no signal when the filling has already
        // made it current.
        m_KritID = cboKrits->itemData(index).toInt();
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

void frmTextAdd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events come again whenever the window is shown anew; the flag keeps a later one from
    // overwriting what was typed.
    if (!m_activated) {
        m_activated = true;
        fActivate();
    }
}

void frmTextAdd::fActivate()
{
    try {
        if (m_SelText.isEmpty())
            return;
        // The field's soft hyphens are layout, not text.
        QString sel = m_SelText;
        sel.remove(QChar(0x00AD));
        // Only the wording of the pupil's sex is started from the marked text; the other is left
        // to the user, and RefreshButtons asks for both.
        TextWordingBox* box = m_IsGeschlM ? txtTextM : txtTextW;
        box->setPlainText(ProposalText::NameToPlaceholder(sel, m_Vorname, box->Placeholder()));
        // The text marked in the report is hers already, in the report.
        MarkShown();
    } catch (...) {
        Report(QStringLiteral("fActivate"));
    }
}

QStringList frmTextAdd::Whose() const
{
    // The trimming takes away the leading blank that fLoad puts before the area name.
    QStringList whose{QStringLiteral("Textbereich: ") + la_TextBer->text().trimmed(),
                      QStringLiteral("Kriterium: ") + cboKrits->currentText()};
    // isVisibleTo asks whether the box would show inside the dialog, so the answer holds even
    // while the dialog itself is hidden.
    if (cboNote->isVisibleTo(this))
        whose << QStringLiteral("Note: ") + cboNote->currentText();
    return whose;
}

void frmTextAdd::WordingTooLong(TextWordingBox* box)
{
    ShowMsgTextTooLong(box->CountedLength());
}

void frmTextAdd::RefreshButtons()
{
    try {
        const bool on = cboKrits->count() > 0 && txtTextM->HasText() && txtTextW->HasText();
        cmdOk->setEnabled(on);
        cmdOkReplace->setEnabled(on);
    } catch (...) {
        Report(QStringLiteral("RefreshButtons"));
    }
}

QString frmTextAdd::TooLongText(int n)
{
    // Names the excess, not the length. The 255 in the last paragraph is written out and has to be
    // changed together with MaxLength.
    return QStringLiteral("Der Textvorschlag ist  ") + QString::number(n - TextWordingBox::MaxLength) +
           QStringLiteral(" Zeichen  zu lang. ") + QStringLiteral("\r\r") +
           QStringLiteral(
               "»  Verkürzen Sie den Textvorschlag oder teilen Sie diesen gegebenenfalls in mehrere "
               "Textvorschläge auf.") +
           QStringLiteral("\r\r") +
           QStringLiteral("Hinweis :   Der Textvorschlag darf nicht länger als 255 Zeichen sein "
                          "(Namensplatzhalter zählen als ein Zeichen).");
}

void frmTextAdd::ShowMsgTextTooLong(int n)
{
    forms::MsgBox(TooLongText(n), forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
}

bool frmTextAdd::StoreWordings(const QString& textM, const QString& textW)
{
    // Checked here as well as in RefreshButtons, so storing does not depend on the state of the
    // buttons.
    if (cboKrits->count() == 0)
        return false;
    return ProposalAddDialog::StoreWordings(textM, textW);
}

// Turns an exception into false, so that onAdd stops and the dialog stays open with its wordings.
bool frmTextAdd::SaveTextInDB()
{
    try {
        forms::WaitCursor wait;
        return SaveWordings();
    } catch (...) {
        Report(QStringLiteral("SaveTextInDB"));
        return false;
    }
}

void frmTextAdd::onAdd(bool insert)
{
    try {
        if (!SaveTextInDB())
            return;
        // Set before Confirm, so the text is ready when the caller goes on after the dialog.
        if (insert)
            m_InsertedText = (m_IsGeschlM ? txtTextM : txtTextW)->WithName(m_Vorname);
        Confirm();
    } catch (...) {
        Report(insert ? QStringLiteral("cmdOkReplace_Click") : QStringLiteral("cmdOk_Click"));
    }
}
