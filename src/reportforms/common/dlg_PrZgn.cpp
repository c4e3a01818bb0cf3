/*
 * Turns the user's choice of pupils into a start and an end position, counted from 1, that the
 * caller reads back together with the draft flag. Init has to run before the dialog loads, because
 * Form_Load fills the two range boxes from the pupil list it stored. The list is borrowed and must
 * outlive the dialog, since cmdOk_Click asks it again for the position or the count.
 * optSchues_Click keeps the range boxes in step with the chosen option. The results are written
 * just before the dialog accepts, so leaving it another way keeps IsCanceled true.
 */
#include "reportforms/common/dlg_PrZgn.h"

#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

dlg_PrZgn::dlg_PrZgn(QWidget* parent)
    : ZgnPrintDialog(parent, QStringLiteral("dlg_PrZgn"), QStringLiteral("Zeugnisse drucken"))
{

    txtPrinter = new QLineEdit(this);
    txtPrinter->setObjectName(QStringLiteral("txtPrinter"));
    txtPrinter->setReadOnly(true);
    txtPrinter->setBackgroundRole(QPalette::Button);
    // A line edit paints its background with the Base colour, so Base itself is overwritten with
    // the button colour to make the field look locked.
    QPalette pp = txtPrinter->palette();
    pp.setColor(QPalette::Base, pp.color(QPalette::Button));
    txtPrinter->setPalette(pp);
    txtPrinter->setMinimumWidth(380);

    auto* group = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("Aktueller Schüler"), QStringLiteral("Schüler :"),
                                 QStringLiteral("Alle Schüler")};
    // The group ids equal the array indexes, so idClicked hands optSchues_Click 0, 1 or 2. The
    // group is exclusive, which lets cmdOk_Click treat "neither 0 nor 1" as all pupils.
    for (int i = 0; i < 3; ++i) {
        optSchues[i] = new QRadioButton(captions[i], this);
        optSchues[i]->setObjectName(QStringLiteral("optSchues_%1").arg(i));
        group->addButton(optSchues[i], i);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { optSchues_Click(id); });

    cboSchueStart = new QComboBox(this);
    cboSchueStart->setObjectName(QStringLiteral("cboSchueStart"));
    cboSchueEnd = new QComboBox(this);
    cboSchueEnd->setObjectName(QStringLiteral("cboSchueEnd"));
    // The width comes from a fixed 18 characters rather than the longest entry, so long pupil
    // names added in Form_Load don't widen the dialog.
    for (QComboBox* cbo : {cboSchueStart, cboSchueEnd}) {
        cbo->setMinimumContentsLength(18);
        cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setObjectName(QStringLiteral("Label4"));
    dash->setAlignment(Qt::AlignCenter);
    dash->setMinimumWidth(16);

    chkEntw = new QCheckBox(QStringLiteral("Entwurf"), this);
    chkEntw->setObjectName(QStringLiteral("chkEntw"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(blueLabel(QStringLiteral("Label2"), QStringLiteral("Drucker :")), 0, 0);
    grid->addWidget(txtPrinter, 0, 1);
    grid->setRowMinimumHeight(1, 12);
    grid->addWidget(blueLabel(QStringLiteral("Label3"), QStringLiteral("Druckumfang :")), 2, 0);
    grid->addWidget(optSchues[0], 2, 1);
    auto* range = new QHBoxLayout;
    range->addWidget(optSchues[1]);
    range->addWidget(cboSchueStart, 1);
    range->addWidget(dash);
    range->addWidget(cboSchueEnd, 1);
    grid->addLayout(range, 3, 1);
    grid->addWidget(optSchues[2], 4, 1);
    grid->setRowMinimumHeight(5, 12);
    grid->addWidget(blueLabel(QStringLiteral("Label1"), QStringLiteral("Druckversion :")), 6, 0);
    grid->addWidget(chkEntw, 6, 1);
    grid->setColumnStretch(1, 1);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    auto* cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // Escape, the close box and "Abbrechen" all reject: IsCanceled stays true.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAbbrechen);

    layOut(grid, buttons);

    // Each call places its second widget behind its first, so the pairs must stay in this sequence
    // for the chain to hold.
    setTabOrder(optSchues[0], optSchues[1]);
    setTabOrder(optSchues[1], cboSchueStart);
    setTabOrder(cboSchueStart, cboSchueEnd);
    setTabOrder(cboSchueEnd, optSchues[2]);
    setTabOrder(optSchues[2], chkEntw);
    setTabOrder(chkEntw, cmdOk);
    setTabOrder(cmdOk, cmdAbbrechen);
    setTabOrder(cmdAbbrechen, txtPrinter);
    cmdAbbrechen->setFocus();
}

dlg_PrZgn::~dlg_PrZgn()
{
    // The child widgets are deleted later, by the base class destructor. By then the lambdas that
    // captured this must no longer run.
    forms::DisconnectChildren(this);
}

void dlg_PrZgn::Init(clsSchues* oSchues, const QString& sPrinterName, bool bIsEntwDefault)
{
    m_schues = oSchues;
    m_printerName = sPrinterName;
    m_entwDefault = bIsEntwDefault;
}

QWidget* dlg_PrZgn::firstFocus() const
{
    // The button has no member and is found by the object name set in the constructor; if the two
    // names differ, this returns null.
    return findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"));
}

void dlg_PrZgn::Form_Load()
{
    m_isCanceled = true;
    txtPrinter->setText(m_printerName);
    optSchues[0]->setChecked(true);
    chkEntw->setChecked(m_entwDefault);
    const qint32 count = m_schues ? m_schues->Count() : 0;
    // Items count from 1 while box entries count from 0, so pupil 3 is shown as "3:  ..." and sits
    // at index 2.
    for (qint32 i = 1; i <= count; ++i) {
        const auto schue = m_schues->Item(i);
        const QString entry = QString::number(i) + QStringLiteral(":  ") + schue->Name() +
                              QStringLiteral(", ") + schue->Vorname();
        cboSchueStart->addItem(entry);
        cboSchueEnd->addItem(entry);
    }
    // setChecked doesn't emit idClicked, so the handler is called by hand to disable and blank the
    // range boxes.
    optSchues_Click(0);
}

void dlg_PrZgn::optSchues_Click(int index)
{
    // Choosing the range preselects the whole list, with 5 pupils indexes 0 and 4. The other
    // options set index -1, which shows an empty box.
    const bool range = index == 1;
    cboSchueStart->setEnabled(range);
    cboSchueEnd->setEnabled(range);
    cboSchueStart->setCurrentIndex(range ? 0 : -1);
    cboSchueEnd->setCurrentIndex(range ? cboSchueEnd->count() - 1 : -1);
}

void dlg_PrZgn::cmdOk_Click()
{
    qint32 start = 0;
    qint32 end = 0;
    if (optSchues[0]->isChecked()) {
        start = end = m_schues ? m_schues->CurrentPos() : 0;
    } else if (optSchues[1]->isChecked()) {
        // Index plus 1 gives the pupil's position: entries 1 and 4 become 2 to 5. Equal ends are
        // valid and mean one pupil; empty boxes at -1 give 0 to 0.
        start = cboSchueStart->currentIndex() + 1;
        end = cboSchueEnd->currentIndex() + 1;
        if (start > end) {
            // A reversed range would lay out no card at all.
            forms::MsgBox(
                QStringLiteral("Der Druckumfang ist ungültig.\n\n»  Der erste Schüler darf in der Liste "
                               "nicht nach dem letzten stehen."),
                forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnisse drucken"));
            return;
        }
    } else {
        // With no pupils this gives 1 to 0, an empty range.
        start = 1;
        end = m_schues ? m_schues->Count() : 0;
    }
    m_start = start;
    m_end = end;
    m_isEntwOn = chkEntw->isChecked();
    m_isCanceled = false;
    accept();
}
