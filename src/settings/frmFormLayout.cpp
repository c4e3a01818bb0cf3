/*
 * Lets the user choose two report fonts and the school-year format and writes them to the school
 * row. The lists are filled from the printer's fonts and from sample texts, then set to the values
 * in the mod_Main globals, and only after that does m_shown take the state. OK and StoreAtEnd
 * share store(). The format is kept as a number from 1 to 5 but handled in the list as an index
 * from 0 to 4, so loading and storing must shift it by the same one.
 */
#include "settings/frmFormLayout.h"

#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSystem.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Ui.h"
#include "settings/KlaSettingsNote.h"
#include "settings/ReportFontRows.h"
#include "settings/SchoolRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Form = QStringLiteral("frmFormLayout");

// Creates an empty, non-editable list owned by the parent; Form_Load fills it.
QComboBox* list(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

} // namespace

frmFormLayout::frmFormLayout(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Schullayout"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboSNameFont = list(QStringLiteral("cboSNameFont"), this);
    cboZgnTitleFont = list(QStringLiteral("cboZgnTitleFont"), this);
    cb_SJahrFormat = list(QStringLiteral("cb_SJahrFormat"), this);

    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    // This dialog has no help topic.
    buttons.Row->removeWidget(buttons.Help);
    // Taking the button out of the row does not delete it, and as a child of the dialog it would
    // still be there. The pointer in buttons must not be used after this.
    delete buttons.Help;

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Schrift für Schulname :"), cboSNameFont);
    fields->addRow(QStringLiteral("Schrift für Zeugnisüberschrift :"), cboZgnTitleFont);
    fields->addRow(QStringLiteral("Schuljahr-Format :"), cb_SJahrFormat);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The labels are read back from the form, so m_shown names each field with the text on screen.
    for (QComboBox* field : {cboSNameFont, cboZgnTitleFont, cb_SJahrFormat})
        if (const auto* label = qobject_cast<QLabel*>(fields->labelForField(field)))
            m_shown.Add(label->text(), field);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new KlaSettingsNote(KlaSettingsNote::AllClassesText(), this));
    layout->addLayout(fields);
    layout->addLayout(buttons.Row);
    setMinimumWidth(420);

    setTabOrder(cboSNameFont, cboZgnTitleFont);
    setTabOrder(cboZgnTitleFont, cb_SJahrFormat);
    setTabOrder(cb_SJahrFormat, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmFormLayout::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load first, then Take(), or the filled lists would count as changes.
    Form_Load();
    m_shown.Take();
}

// Cuts the children's signals before the base class deletes them, when this class's slots can no
// longer be run.
frmFormLayout::~frmFormLayout()
{
    forms::DisconnectChildren(this);
}

void frmFormLayout::Form_Load()
{
    m_isCanceled = true;
    try {
        // Without a system object the list starts empty; the stored fonts are still added below.
        const QStringList fonts =
            mod_Main::gobjSystem ? mod_Main::gobjSystem->PrinterFontList() : QStringList();
        cboSNameFont->addItems(fonts);
        cboZgnTitleFont->addItems(fonts);
        cb_SJahrFormat->clear();
        // Each entry shows the sample year in one format. Format 1 lands at index 0 and format 5
        // at index 4, so the order of the entries carries the stored number.
        for (int format = 1; format <= 5; ++format)
            cb_SJahrFormat->addItem(mod_Main::GetSchuljahrText(SampleSchuljahr, format));
        // A font the printer lacks stays the school's font: it is offered, selected and written back.
        ReportFontRows::SelectOrAdd(cboSNameFont, mod_Main::gSNameFont);
        ReportFontRows::SelectOrAdd(cboZgnTitleFont, mod_Main::gZgnTitleFont);
        const int format = mod_Main::gSJahrFormat;
        // A stored 3 selects index 2; a stored 0 or 9 is out of range and selects index 0.
        cb_SJahrFormat->setCurrentIndex(format >= 1 && format <= 5 ? format - 1 : 0);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

void frmFormLayout::cmdOk_Click()
{
    // A failed store leaves the dialog open with the choices as they are and m_isCanceled still
    // true.
    if (!store())
        return;
    m_isCanceled = false;
    accept();
}

bool frmFormLayout::store()
{
    try {
        forms::WaitCursor wait;
        // The three values are set in one callback and so go into one update.
        SchoolRow::Update([&](ado::Recordset& rs) {
            rs.Fields(QStringLiteral("SNameFont")).setValue(cboSNameFont->currentText());
            rs.Fields(QStringLiteral("ZgnTitleFont")).setValue(cboZgnTitleFont->currentText());
            // Reverses the shift made on loading: index 2 is stored as 3.
            rs.Fields(QStringLiteral("SJahrFormat")).setValue(cb_SJahrFormat->currentIndex() + 1);
        });
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
        return false;
    }
}

// Stores as OK does, but without closing the dialog or changing m_isCanceled.
QList<forms::TypedPart> frmFormLayout::StoreAtEnd()
{
    return m_shown.StoreOrKeep([this] { return store(); });
}
