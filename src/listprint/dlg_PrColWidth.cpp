/*
 * Lets the user set one column width and carries it as a signed number. Init translates the number
 * into one of three options and two up-downs, and chosenWidth() translates the controls back. Init
 * has to run before the dialog is shown, since the constructor checks no option. The caller finds
 * the result in IsCanceled() and ColWidth(), which cmdOk_Click and StoreAtEnd both set.
 */
#include "listprint/dlg_PrColWidth.h"

#include "platform/forms/ChildSignals.h"
#include "platform/forms/UpDown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Whole millimetres, the unit the up-downs count in. They start with DefaultMM, and an automatic
// column leaves their values as they are.
constexpr int MinMM = 6;
constexpr int MaxMM = 150;
constexpr int DefaultMM = 25;

} // namespace

dlg_PrColWidth::dlg_PrColWidth(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlg_PrColWidth"));
    setWindowTitle(QStringLiteral("Spaltenbreite festlegen"));

    lblColName = new QLabel(this);
    lblColName->setObjectName(QStringLiteral("lblColName"));
    QFont bold = lblColName->font();
    bold.setBold(true);
    lblColName->setFont(bold);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Spaltenbzeichnung:"), this));
    nameRow->addWidget(lblColName);
    nameRow->addStretch();

    auto* widthBox = new QGroupBox(QStringLiteral("Breite :"), this);
    auto* grid = new QGridLayout(widthBox);
    const QString captions[3] = {QStringLiteral("Automatisch"), QStringLiteral("Mindestens"),
                                 QStringLiteral("Genau")};
    for (int i = 0; i < 3; ++i) {
        optColWidth[i] = new QRadioButton(captions[i], widthBox);
        optColWidth[i]->setObjectName(QStringLiteral("optColWidth_%1").arg(i));
        grid->addWidget(optColWidth[i], i, 0);
        // toggled also fires for the button that goes off; only the one going on may set the
        // fields.
        connect(optColWidth[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optColWidth_Click(i);
        });
        // The automatic option has no width, so slot 0 of both arrays stays null and loops over
        // them start at 1.
        if (i == 0)
            continue;
        txtColWidth[i] =
            UpDown::MakeField(QStringLiteral("txtColWidth_%1").arg(i), QStringLiteral("15,0 cm"), widthBox);
        udColWidth[i] = new UpDown(widthBox);
        udColWidth[i]->setObjectName(QStringLiteral("udColWidth_%1").arg(i));
        udColWidth[i]->setRange(MinMM, MaxMM);
        udColWidth[i]->setIncrement(1);
        udColWidth[i]->setValue(DefaultMM);
        connect(udColWidth[i], &UpDown::Change, this, [this, i] { udColWidth_Change(i); });
        // The start value was set before Change was connected, so the text is filled in here.
        udColWidth_Change(i);
        grid->addWidget(txtColWidth[i], i, 1);
        grid->addWidget(udColWidth[i], i, 2);
    }
    grid->setColumnStretch(3, 1);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(widthBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(optColWidth[0], optColWidth[1]);
    setTabOrder(optColWidth[1], udColWidth[1]);
    setTabOrder(udColWidth[1], optColWidth[2]);
    setTabOrder(optColWidth[2], udColWidth[2]);
    setTabOrder(udColWidth[2], cmdOk);
    setTabOrder(cmdOk, cmdCancel);
}

dlg_PrColWidth::~dlg_PrColWidth()
{
    // Done before the child widgets are deleted, so that none of their signals reaches a
    // half-destroyed dialog.
    forms::DisconnectChildren(this);
}

void dlg_PrColWidth::Init(const QString& vColName, qint32 vColWidthMM)
{
    // A dialog used again counts as cancelled until it is confirmed; the cancel button itself sets
    // nothing.
    m_isCanceled = true;
    lblColName->setText(vColName + QLatin1Char(' '));
    int option = 0;
    if (vColWidthMM != 0) {
        option = vColWidthMM < 0 ? 1 : 2;
        // Both up-downs get the size, so switching between the two options keeps the number. -30
        // picks option 1 and 30 picks option 2, each with 30 in both.
        for (int i = 1; i <= 2; ++i) {
            udColWidth[i]->setValue(std::abs(vColWidthMM));
            udColWidth_Change(i);
        }
    }
    // Checking the button already checked emits nothing: the option's handling runs anyway.
    if (optColWidth[option]->isChecked())
        optColWidth_Click(option);
    else
        optColWidth[option]->setChecked(true);
    // Read back from the controls and not copied from the argument, so StoreAtEnd compares two
    // values made in the same way.
    m_loadedWidth = chosenWidth();
}

// Index 0 matches neither pair, so both are disabled for the automatic width.
void dlg_PrColWidth::optColWidth_Click(int index)
{
    for (int i = 1; i <= 2; ++i) {
        txtColWidth[i]->setEnabled(i == index);
        udColWidth[i]->setEnabled(i == index);
    }
}

void dlg_PrColWidth::udColWidth_Change(int index)
{
    // Dividing by 10.0 keeps the decimal: 25 mm becomes 2.5 cm, written with the locale's decimal
    // sign.
    txtColWidth[index]->setText(QLocale().toString(udColWidth[index]->Value() / 10.0, 'f', 1) +
                                QStringLiteral(" cm"));
}

// The up-downs hold sizes without a sign; the checked option supplies it. A size of 30 gives -30
// for the minimum and 30 for the exact width.
qint32 dlg_PrColWidth::chosenWidth() const
{
    if (optColWidth[1]->isChecked())
        return -udColWidth[1]->Value();
    if (optColWidth[2]->isChecked())
        return udColWidth[2]->Value();
    return 0;
}

void dlg_PrColWidth::cmdOk_Click()
{
    m_isCanceled = false;
    m_colWidth = chosenWidth();
    accept();
}

QList<forms::TypedPart> dlg_PrColWidth::StoreAtEnd()
{
    // An unchanged width leaves m_isCanceled as it was. A changed one reaches the caller through
    // the getters, so the returned list stays empty.
    if (chosenWidth() != m_loadedWidth) {
        m_isCanceled = false;
        m_colWidth = chosenWidth();
    }
    return {};
}
