/*
 * Edits the outer margin and the punching of one class, with a live preview and a printed test
 * page. KlaSettingsDialog supplies the frame, and this class fills in its steps: load, apply,
 * restore and showStandard. The MarginPanel holds the values being edited; preview and test page
 * read them from there, so both show input that is not yet applied to the class. Paper format and
 * level come from the class itself.
 */
#include "settings/frmFormMarg.h"

#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/forms/ChildSignals.h"
#include "settings/MarginPanel.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmFormMarg");
}

// Hands the base class the texts and names for its restore button, its question and its load and
// store steps, then builds the margin panel, the buttons and the preview.
frmFormMarg::frmFormMarg(QWidget* parent)
    : KlaSettingsDialog({.module = Module,
                         .title = QStringLiteral("Ränder / Lochung"),
                         .restoreButton = QStringLiteral("cmdShowDefMargins"),
                         .restoreQuestion = QStringLiteral(
                             "Wollen Sie die aktuellen Einstellungen mit den Standardwerten überschreiben ?"),
                         .loadStep = QStringLiteral("SetMargins"),
                         .storeStep = QStringLiteral("SaveMargins")},
                        parent)
{
    MarginPanel::Settings ms;
    ms.module = Module;
    ms.outerFieldName = QStringLiteral("txtRandAussen");
    ms.marginFrameName = QStringLiteral("Frame3");
    ms.punchFrameName = QStringLiteral("Frame2");
    m_margins = new MarginPanel(ms, this);
    // The button belongs to the base class and is only placed in this layout.
    QPushButton* cmdShowDefMargins = restoreButton();
    cmdRandPrTest = new QPushButton(QStringLiteral("Testseite drucken"), this);
    cmdRandPrTest->setObjectName(QStringLiteral("cmdRandPrTest"));
    // Push buttons in a dialog are auto-default, so without this Enter in a field could start a
    // print.
    cmdRandPrTest->setAutoDefault(false);
    auto* frame1 = new QGroupBox(QStringLiteral("Vorschau"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_preview = new PagePreview(PagePreview::Member::Margins, frame1);
    m_preview->setModule(Module);
    auto* previewLayout = new QVBoxLayout(frame1);
    previewLayout->addWidget(m_preview);

    auto* left = new QVBoxLayout;
    left->addWidget(m_margins);
    left->addWidget(cmdShowDefMargins);
    left->addWidget(cmdRandPrTest);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(frame1, 0, Qt::AlignTop);
    setTabOrder(m_margins->InnerButton(), cmdShowDefMargins);
    setTabOrder(cmdShowDefMargins, cmdRandPrTest);
    setPanel(top, cmdRandPrTest);
    m_margins->AddShown(Shown());

    // Both kinds of change in the panel lead to the same full redraw of the preview.
    connect(m_margins, &MarginPanel::RandAussenSet, this, &frmFormMarg::refreshPreview);
    connect(m_margins, &MarginPanel::PunchingChosen, this, &frmFormMarg::refreshPreview);
    connect(cmdRandPrTest, &QPushButton::clicked, this, &frmFormMarg::cmdRandPrTest_Click);
}

// Disconnects the children first, since they are deleted after this class's own part is gone.
frmFormMarg::~frmFormMarg()
{
    forms::DisconnectChildren(this);
}

// The engine is kept as a plain pointer and must outlive any use of the test page button. With
// null the dialog works, but that button does nothing.
void frmFormMarg::Init(clsKla* rKla, PrintEngine* rVPEng)
{
    m_vpe = rVPEng;
    KlaSettingsDialog::Init(rKla);
}

void frmFormMarg::refreshPreview()
{
    // The panel may signal before Init has set a class; there is nothing to show then.
    if (!Kla())
        return;
    PagePreview::Input in;
    in.a4 = Kla()->PapierFormat() != 0;
    in.klaSt = Kla()->KlaSt();
    in.outerMm = m_margins->RandAussen();
    // The inner margin is a fixed value here, not an input of this dialog.
    in.innerMm = MarginRules::A4InnerMargin;
    in.innerHoles = m_margins->IsInnerSelected();
    m_preview->setInput(in);
}

// Remembers the opening values before anything is edited, because restore() puts exactly these
// back into the class.
void frmFormMarg::load(const clsKla& kla)
{
    m_lochungAtOpening = kla.LochungTyp();
    m_randAtOpening = kla.RandAussen();
    const bool a4 = kla.PapierFormat() != 0;
    const bool upper = MarginRules::IsUpperLevel(kla.KlaSt());
    // The half-year is no matter here: a class reaching this dialog has punching.
    m_margins->setPage(a4, kla.KlaSt());
    // The choice of holes depends on paper and level. An upper level not on A4 passes true here,
    // and the next line then selects outer holes unless inner punching is stored. With A4 or a
    // lower level both calls get false, whatever the class has stored.
    m_margins->ResetPunching(!a4 && upper);
    m_margins->SelectPunching(!a4 && upper && kla.LochungTyp() != MarginRules::InnerPunching);
    m_margins->SetRandAussen(kla.RandAussen());
    refreshPreview();
}

// Copies the panel's values into the class object; nothing is written to the database here.
void frmFormMarg::apply(clsKla& kla)
{
    kla.setLochungTyp(m_margins->LochungTyp());
    kla.setRandAussen(m_margins->RandAussen());
}

void frmFormMarg::restore(clsKla& kla) const
{
    kla.setLochungTyp(m_lochungAtOpening);
    kla.setRandAussen(m_randAtOpening);
}

// Shows the defaults in the panel without changing the class. Inner punching also brings the
// default outer margin; outer punching changes the holes and leaves the margin as it is; any other
// type changes nothing.
void frmFormMarg::showStandard(const clsKlaDef& def)
{
    if (def.LochungTyp() == MarginRules::InnerPunching) {
        m_margins->SelectPunching(false);
        m_margins->SetRandAussen(def.RandAussen());
    } else if (def.LochungTyp() == MarginRules::OuterPunching) {
        m_margins->SelectPunching(true);
    }
}

void frmFormMarg::cmdRandPrTest_Click()
{
    if (!m_vpe || !Kla())
        return;
    MarginTestPage::Input in;
    // The page takes the margin in tenths of the panel's unit: 15 in the panel becomes 150.
    in.m = m_margins->RandAussen() * 10;
    in.upperLevels = MarginRules::IsUpperLevel(Kla()->KlaSt());
    in.innerHoles = m_margins->IsInnerSelected();
    MarginTestPage::Print(*m_vpe, in, MarginTestPage::Member::Margins, Module);
}
