/*
 * Builds the dialog's fixed part, four read-only values above the wording rows, and fills it for
 * one node. Init hands the node to the base class and then has fLoad turn its numbers into display
 * texts. Whose later reads those texts back from the labels, so it describes the node properly
 * only after Init has run.
 */
#include "textbank/frmTexteManTextAdd.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBTextData.h"
#include "textbank/TextDialogParts.h"
#include "textbank/TextWordingBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmTexteManTextAdd::frmTexteManTextAdd(QWidget* parent)
    : ProposalAddDialog(QStringLiteral("frmTexteManTextAdd"), QStringLiteral("&Ok"), parent)
{
    la_TextArt = TextDialogParts::ValueLabel(QStringLiteral("la_TextArt"), this);
    la_TextBer = TextDialogParts::ValueLabel(QStringLiteral("la_TextBer"), this);
    la_Kriterium = TextDialogParts::ValueLabel(QStringLiteral("la_Kriterium"), this);
    // A long criterion wraps within a fixed two-line height, so its length never shifts the rows
    // below.
    la_Kriterium->setWordWrap(true);
    la_Kriterium->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    la_Kriterium->setFixedHeight(la_Kriterium->fontMetrics().lineSpacing() * 2 + 8);
    la_Note = TextDialogParts::ValueLabel(QStringLiteral("la_Note"), this);
    la_Note->setAlignment(Qt::AlignCenter);
    la_Note->setMinimumWidth(la_Note->fontMetrics().horizontalAdvance(QStringLiteral(" 88 ")) + 8);
    la_NoteLabel = new QLabel(QStringLiteral("Note :"), this);
    la_NoteLabel->setObjectName(QStringLiteral("la_NoteLabel"));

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
    // Rows 0 to 3 are taken above, so the wording rows start at 4.
    AddWordingRows(grid, 4, true);
    LayOut(grid);
}

// SetNode has to come first, because fLoad reads the kind, area, criterion and grade from the
// members.
void frmTexteManTextAdd::Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote)
{
    SetNode(vudtTextArt, vudtTextBer, vlngKritID, vlngNote);
    fLoad();
}

void frmTexteManTextAdd::fLoad()
{
    try {
        // Set before any lookup, so the dialog counts as cancelled even when loading fails
        // halfway.
        m_IsCanceled = true;
        clsApp* app = mod_Main::gobjApp;
        // Without an application object only the leading blank is shown; that blank is mere
        // indentation, which Whose trims off again.
        la_TextArt->setText(QStringLiteral(" ") + (app ? app->GetTextArtBez(m_TextArt) : QString()));
        la_TextBer->setText(QStringLiteral(" ") + (app ? app->GetTextBerBez(m_TextBer) : QString()));
        clsDBTextData* db = TxtData();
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

QStringList frmTexteManTextAdd::Whose() const
{
    QStringList whose{QStringLiteral("Textart: ") + la_TextArt->text().trimmed(),
                      QStringLiteral("Textbereich: ") + la_TextBer->text().trimmed(),
                      QStringLiteral("Kriterium: ") + la_Kriterium->text().trimmed()};
    // For kind 4 the hidden label still holds its number, 0 for instance, so the kind decides here
    // and not the label's text.
    if (m_TextArt != 4)
        whose << QStringLiteral("Note: ") + la_Note->text().trimmed();
    return whose;
}
