/*
 * Collects the options for printing blank report forms and runs the print or preview through the
 * report form and the print engine set by Init. Both are borrowed and have to stay alive while the
 * dialog is in use. The check boxes and spinners feed two locked text fields, and the count is
 * later read back from its field's text. cmdOk_Click and cmdPreview_Click share EvtHndPrint, which
 * opens the engine's document and lets the form fill it. A preview leaves that document open and
 * is tied to the dialog until done releases it.
 */
#include "reportforms/common/dlg_PrZgnEmpty.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/common/ZgnForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>

namespace {

const QString Module = QStringLiteral("dlg_PrZgnEmpty");

// A field that only the dialog writes: locked, right-aligned, in the colour of a field.
QLineEdit* lockedField(const QString& name, int width, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(width);
    // Neither Tab nor a click reaches the field; its value changes through the spinner beside it
    // or the check box handlers.
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

dlg_PrZgnEmpty::dlg_PrZgnEmpty(QWidget* parent)
    : ZgnPrintDialog(parent, Module, QStringLiteral("Leerformulare drucken"))
{

    chkKlaDaten = checkBox(QStringLiteral("chkKlaDaten"), QStringLiteral("Klassendaten"), this);
    chkSchueDaten = checkBox(QStringLiteral("chkSchueDaten"), QStringLiteral("Schülerdaten"), this);
    chkDate = checkBox(QStringLiteral("chkDate"), QStringLiteral("Datum"), this);
    txtCountZgns = lockedField(QStringLiteral("txtCountZgns"), 46, this);
    txtCountZgns->setText(QStringLiteral("1"));
    updCountZgns = new UpDown(this);
    updCountZgns->setObjectName(QStringLiteral("updCountZgns"));
    updCountZgns->setRange(1, 100);
    updCountZgns->setIncrement(1);
    // No handler is connected to this spinner's changes. The buddy link ties it to txtCountZgns,
    // whose text EvtHndPrint reads as the number of copies.
    updCountZgns->setBuddy(txtCountZgns);
    updCountZgns->setValue(1);
    chkTxtLines = checkBox(QStringLiteral("chkTxtLines"), QStringLiteral("Hilfslinien drucken :"), this);
    txtLinesDist = lockedField(QStringLiteral("txtLinesDist"), 66, this);
    updLinesDist = new UpDown(this);
    updLinesDist->setObjectName(QStringLiteral("updLinesDist"));
    // The distance is in millimetres and starts at 6. Since 0 lies outside the range, EvtHndPrint
    // can pass 0 for "no guide lines". This spinner has no buddy because its field also shows the
    // unit.
    updLinesDist->setRange(3, 20);
    updLinesDist->setIncrement(1);
    updLinesDist->setValue(6);

    // clicked fires for the user's clicks but not for setChecked, so code that sets these boxes
    // has to call the handlers itself, as Form_Load does.
    connect(chkSchueDaten, &QCheckBox::clicked, this, [this] { chkSchueDaten_Click(); });
    connect(chkTxtLines, &QCheckBox::clicked, this, [this] { chkTxtLines_Click(); });
    connect(updLinesDist, &UpDown::Change, this, [this] { updLinesDist_Change(); });

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdPreview = new QPushButton(QStringLiteral("Vorschau..."), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setFixedWidth(28);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { cmdHelp_Click(); });

    // "Druckumfang"
    auto* grid = new QGridLayout;
    // Column 0 is a 12 pixel indent: the headings start in it and span further columns, while the
    // controls begin in column 1.
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, 12);
    grid->addWidget(blueLabel(QStringLiteral("Label3"), QStringLiteral("Druckumfang")), 0, 0, 1, 2);
    grid->addWidget(separator(QStringLiteral("Line3")), 1, 1, 1, 5);
    grid->addWidget(chkKlaDaten, 2, 1, 1, 5);
    grid->addWidget(chkSchueDaten, 3, 1, 1, 5);
    grid->addWidget(chkDate, 4, 1, 1, 5);
    grid->setRowMinimumHeight(5, 8);
    // "Exemplare"
    grid->addWidget(blueLabel(QStringLiteral("Label1"), QStringLiteral("Exemplare")), 6, 0, 1, 2);
    grid->addWidget(separator(QStringLiteral("Line5")), 7, 1, 1, 5);
    auto* count = new QHBoxLayout;
    auto* label2 = new QLabel(QStringLiteral("Anzahl:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    count->addWidget(label2);
    count->addSpacing(12);
    count->addWidget(txtCountZgns);
    count->addSpacing(2);
    count->addWidget(updCountZgns);
    count->addStretch();
    grid->addLayout(count, 8, 1, 1, 5);
    grid->setRowMinimumHeight(9, 8);
    // "Hilfslinien für Textfelder"
    grid->addWidget(blueLabel(QStringLiteral("Label5"), QStringLiteral("Hilfslinien für Textfelder")), 10, 0,
                    1, 3);
    grid->addWidget(separator(QStringLiteral("Line8")), 11, 1, 1, 5);
    auto* lines = new QHBoxLayout;
    lines->addWidget(chkTxtLines);
    lines->addSpacing(24);
    auto* label4 = new QLabel(QStringLiteral("Zeilenabstand"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    lines->addWidget(label4);
    lines->addSpacing(6);
    lines->addWidget(txtLinesDist);
    lines->addSpacing(2);
    lines->addWidget(updLinesDist);
    grid->addLayout(lines, 12, 1, 1, 5);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdAbbrechen);
    buttons->addStretch();
    buttons->addWidget(cmdHelp);

    layOut(grid, buttons);

    // "Vorschau..." first, as the dialog opens with it focused.
    setTabOrder(cmdPreview, cmdOk);
    // The two locked text fields are left out of the chain because they take no focus.
    setTabOrder(cmdOk, cmdAbbrechen);
    setTabOrder(cmdAbbrechen, chkKlaDaten);
    setTabOrder(chkKlaDaten, chkSchueDaten);
    setTabOrder(chkSchueDaten, chkDate);
    setTabOrder(chkDate, updCountZgns);
    setTabOrder(updCountZgns, updLinesDist);
    setTabOrder(updLinesDist, chkTxtLines);
    setTabOrder(chkTxtLines, cmdHelp);
    cmdPreview->setFocus();
}

dlg_PrZgnEmpty::~dlg_PrZgnEmpty()
{
    // Cuts the connections while this object is still whole; the children are destroyed only after
    // this destructor has finished.
    forms::DisconnectChildren(this);
}

void dlg_PrZgnEmpty::Init(ZgnForm* rZgnFrm, PrintEngine* rVPE)
{
    mobjZgnFrm = rZgnFrm;
    mobjVPE = rVPE;
}

QWidget* dlg_PrZgnEmpty::firstFocus() const
{
    return cmdPreview;
}

qint32 dlg_PrZgnEmpty::countOfPupils() const
{
    // A missing form or a form without a pupil list counts as 0 pupils, which makes Form_Load
    // switch off the per-pupil option.
    clsSchues* schues = mobjZgnFrm ? mobjZgnFrm->Schues() : nullptr;
    return schues ? schues->Count() : 0;
}

void dlg_PrZgnEmpty::Form_Load()
{
    chkKlaDaten->setChecked(true);
    chkDate->setChecked(true);
    const bool pupils = countOfPupils() > 0;
    chkSchueDaten->setEnabled(pupils);
    chkSchueDaten->setChecked(pupils);
    // Both handlers run once here to bring the fields and spinners in line with the boxes just set
    // in code.
    chkSchueDaten_Click();
    chkTxtLines_Click();
}

void dlg_PrZgnEmpty::chkSchueDaten_Click()
{
    // With one form per pupil the count is fixed by the class: 24 pupils show "24" and the spinner
    // is locked. Unticking the box starts again at 1 copy.
    const bool perPupil = chkSchueDaten->isChecked();
    txtCountZgns->setEnabled(!perPupil);
    updCountZgns->setEnabled(!perPupil);
    if (perPupil) {
        txtCountZgns->setText(QString::number(countOfPupils()));
    } else {
        updCountZgns->setValue(1);
        // The spinner may already stand at 1 while the field still shows the pupil count, so the
        // text is written explicitly too.
        txtCountZgns->setText(QStringLiteral("1"));
    }
}

void dlg_PrZgnEmpty::chkTxtLines_Click()
{
    // Switching the lines off empties the field but leaves the spinner's value alone, so ticking
    // the box again brings back the last distance, for example "6 mm".
    const bool on = chkTxtLines->isChecked();
    updLinesDist->setEnabled(on);
    txtLinesDist->setEnabled(on);
    if (on)
        updLinesDist_Change();
    else
        txtLinesDist->clear();
}

void dlg_PrZgnEmpty::updLinesDist_Change()
{
    // The check keeps the field empty if the spinner's value changes while guide lines are off.
    if (chkTxtLines->isChecked())
        txtLinesDist->setText(QString::number(updLinesDist->Value()) + QStringLiteral(" mm"));
}

void dlg_PrZgnEmpty::cmdOk_Click()
{
    bool notDone;
    {
        // The inner block ends the wait cursor before the dialog is closed.
        forms::WaitCursor wait;
        notDone = EvtHndPrint(false);
    }
    // A print that did not happen (the PDF file dialog cancelled, a failed write) is no print: the
    // dialog stays open with the teacher's choice.
    if (!notDone)
        accept();
}

void dlg_PrZgnEmpty::cmdPreview_Click()
{
    forms::WaitCursor wait;
    EvtHndPrint(true);
    // This has to follow the run, because the preview to be joined may only have been opened by
    // it. The run's result isn't needed, as the dialog stays open either way.
    adoptPreview();
}

void dlg_PrZgnEmpty::cmdHelp_Click()
{
    forms::ShowHelp(QStringLiteral("76"));
}

bool dlg_PrZgnEmpty::EvtHndPrint(bool isPreview)
{
    // The engine tells the end of a print job it was given: 2 when it printed nothing.
    bool notDone = false;
    QMetaObject::Connection job;
    // The status handler below writes to the local notDone by reference. The guard disconnects it
    // on each way out, including a throw, so a later signal can't write to a variable that is
    // gone.
    const auto unwatch = qScopeGuard([&job] { QObject::disconnect(job); });
    try {
        if (!mobjZgnFrm || !mobjVPE)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Das Zeugnisformular fehlt."), Module);
        PrintEngine& vpe = *mobjVPE;
        // An earlier preview leaves its document open, so whatever is still open is closed before
        // a new document is started.
        while (vpe.IsDocumentOpen())
            vpe.CloseDocument();
        vpe.OpenDocument();
        if (!mod_Main::gobjApp)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Das Anwendungsobjekt fehlt."), Module);
        if (!mod_Main::gobjApp->IsPrinterOk(vpe)) {
            // The document was opened just above for the printer check, so it is closed again when
            // the printer is refused.
            vpe.CloseDocument();
            return false;
        }
        clsKla* kla = mobjZgnFrm->Kla();
        if (!kla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Klasse fehlt."), Module);
        if (!isPreview) {
            vpe.setJobName(QStringLiteral("OVX Kalmora ") + QString::number(Version::Major) +
                           QLatin1Char('.') + QString::number(Version::Minor) +
                           QStringLiteral(" :  Leerformulare - Klasse ") + kla->KlaBez());
        }
        // Connected only after the old documents are closed, so their status can't count for this
        // job. Any status other than 0 sets the flag, and a later report overwrites an earlier
        // one.
        job = connect(&vpe, &PrintEngine::JobStatusChanged, this,
                      [&notDone](int status) { notDone = status != 0; });
        const qint32 linesDist = chkTxtLines->isChecked() ? updLinesDist->Value() : 0;
        // The text is right in both modes: it holds the pupil count or the number of copies chosen
        // with the spinner.
        const qint32 count = txtCountZgns->text().toInt();
        // Data types 1 and 2 use the call without the copy mode; all others also pass the
        // PrnModeKopie setting.
        switch (kla->DataType()) {
        case 1:
        case 2:
            mobjZgnFrm->PrintZgnEmpty(vpe, isPreview, chkSchueDaten->isChecked(), count,
                                      chkKlaDaten->isChecked(), chkDate->isChecked(), linesDist);
            break;
        default:
            mobjZgnFrm->PrintZgnEmpty(vpe, isPreview, chkSchueDaten->isChecked(), count,
                                      chkKlaDaten->isChecked(), chkDate->isChecked(), linesDist,
                                      mod_Main::gobjApp->Settings()->Optionen()->PrnModeKopie());
            break;
        }
        // A print run closes its document while the status handler is still connected, so a status
        // reported during closing is counted. A preview keeps the document open to show it.
        if (!isPreview)
            vpe.CloseDocument();
    } catch (...) {
        // Failures end here as a message, so the click handlers need no error handling of their
        // own for the run.
        CritErrorHandler::ShowCritError(Module, QStringLiteral("EvtHndPrint"));
    }
    return notDone;
}

void dlg_PrZgnEmpty::adoptPreview()
{
    // Without an engine or an open preview there is nothing to join, and the call does nothing.
    if (PrintPreview* preview = mobjVPE ? mobjVPE->Preview() : nullptr)
        preview->JoinDialog(this);
}

void dlg_PrZgnEmpty::releasePreview()
{
    if (PrintPreview* preview = mobjVPE ? mobjVPE->Preview() : nullptr)
        preview->LeaveDialog();
}

void dlg_PrZgnEmpty::done(int result)
{
    // accept and reject both pass through done, so the preview is released here however the dialog
    // is closed, and before QDialog hides it.
    releasePreview();
    QDialog::done(result);
}
