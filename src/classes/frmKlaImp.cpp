/*
 * Imports classes from an exchange file, with an assistant widget leading through the steps and
 * this dialog supplying the buttons, the work folder and the progress bar. Init connects the
 * facade, and Form_Activate creates the folder and starts the assistant with the path of the work
 * file in it. cmdStart_Click passes the chosen IDs and the same path to the facade, which signals
 * back while it works: one handler can turn a class down, the other counts it as imported. The
 * folder m_work lives until the window closes, and closing is refused while the import runs.
 */
#include "classes/frmKlaImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "core/CritErrorHandler.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSystem.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "platform/controls/ImpKlasAssistant.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "pupils/ImpWizardParts.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {
const QString Form = QStringLiteral("frmKlaImp");
const QChar LF = QLatin1Char('\n');

// Draws a one-pixel rule in the given palette colour; a plain frame is painted in its foreground
// role. The callers stack a Mid and a Light one to get an engraved edge.
QFrame* line(QWidget* parent, const QString& name, QPalette::ColorRole role)
{
    auto* l = new QFrame(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Plain);
    l->setForegroundRole(role);
    l->setFixedHeight(1);
    return l;
}
} // namespace

frmKlaImp::frmKlaImp(QWidget* parent) : ExchangeDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Zeugnisdaten importieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    picTitle = new QWidget(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    lblStepTitle = ImpWizardParts::StepTitle(picTitle);
    auto* band = new QVBoxLayout(picTitle);
    band->setContentsMargins(8, 10, 8, 10);
    band->addWidget(lblStepTitle);
    linTitleLineG = line(this, QStringLiteral("linTitleLineG"), QPalette::Mid);
    linTitleLineW = line(this, QStringLiteral("linTitleLineW"), QPalette::Light);

    // The dialog also works without an assistant: the pointer may be null, and the handlers test
    // it before they use it.
    zikImpAssist = ImpKlasAssistant::Create(this);
    if (zikImpAssist) {
        zikImpAssist->setObjectName(QStringLiteral("zikImpAssist"));
        connect(zikImpAssist, &ImpKlasAssistant::TitleChanged, this, &frmKlaImp::zikImpAssist_TitleChanged);
        connect(zikImpAssist, &ImpKlasAssistant::StepChanged, this, &frmKlaImp::zikImpAssist_StepChanged);
    }

    picProgr = new QWidget(this);
    picProgr->setObjectName(QStringLiteral("picProgr"));
    Label1 = new QLabel(QStringLiteral("Importiert :"), picProgr);
    Label1->setObjectName(QStringLiteral("Label1"));
    prgImp = new QProgressBar(picProgr);
    prgImp->setObjectName(QStringLiteral("prgImp"));
    prgImp->setTextVisible(false);
    auto* progr = new QVBoxLayout(picProgr);
    progr->setContentsMargins(0, 0, 0, 0);
    progr->addWidget(Label1);
    progr->addWidget(prgImp);
    // The progress area is hidden until the import starts. Keeping its space stops the assistant
    // above from shrinking at that moment.
    QSizePolicy keep = picProgr->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    picProgr->setSizePolicy(keep);
    Line3 = line(this, QStringLiteral("Line3"), QPalette::Mid);
    Line4 = line(this, QStringLiteral("Line4"), QPalette::Light);

    // The buttons are assigned by position, so this order has to match the tuple StepButtons
    // returns.
    std::tie(cmdCancel, cmdPrev, cmdNext, cmdStart) = ImpWizardParts::StepButtons(this);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setFixedWidth(cmdHelp->fontMetrics().horizontalAdvance(QStringLiteral("???")) + 16);
    cmdHelp->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrev);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdStart);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(11, 8, 11, 0);
    if (zikImpAssist)
        body->addWidget(zikImpAssist, 1);
    else
        body->addStretch(1);
    body->addWidget(picProgr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 11);
    layout->setSpacing(0);
    layout->addWidget(picTitle);
    layout->addWidget(linTitleLineG);
    layout->addWidget(linTitleLineW);
    layout->addLayout(body, 1);
    layout->addSpacing(8);
    layout->addWidget(Line3);
    layout->addWidget(Line4);
    layout->addSpacing(8);
    buttons->setContentsMargins(11, 0, 11, 0);
    buttons->setSpacing(6);
    layout->addLayout(buttons);
    resize(560, 440);
    setTabOrder(cmdPrev, cmdNext);
    setTabOrder(cmdNext, cmdStart);
    setTabOrder(cmdStart, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    picProgr->setVisible(false);
    connect(cmdPrev, &QPushButton::clicked, this, &frmKlaImp::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmKlaImp::cmdNext_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmKlaImp::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKlaImp::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("62")); });
}

frmKlaImp::~frmKlaImp()
{
    forms::DisconnectChildren(this);
    // done empties m_work, so a path is left here only if the window is destroyed without having
    // been closed through it.
    OwnFolder::RemoveRunFolder(m_work);
}

void frmKlaImp::Init(clsDBZgnData* rDBZgnData)
{
    // A repeated Init must drop the old connections first; with the same facade each class would
    // otherwise be asked about and counted twice.
    if (mobjDBZgnData)
        disconnect(mobjDBZgnData, nullptr, this, nullptr);
    mobjDBZgnData = rDBZgnData;
    if (!mobjDBZgnData)
        return;
    // The connection has to be direct because the handler answers through a bool pointer: the
    // facade needs the answer as soon as its emit returns, and a queued call would write it too
    // late.
    connect(mobjDBZgnData, &clsDBZgnData::KlasseImportStarted, this,
            &frmKlaImp::mobjDBZgnData_KlasseImportStarted, Qt::DirectConnection);
    connect(mobjDBZgnData, &clsDBZgnData::KlasseImported, this, &frmKlaImp::mobjDBZgnData_KlasseImported,
            Qt::DirectConnection);
}

QString frmKlaImp::impDBFile() const
{
    // Empty as long as there is no work folder. No separator is inserted between folder and name.
    return m_work.isEmpty() ? QString() : m_work + ImpDBTempName();
}

void frmKlaImp::Form_Activate()
{
    try {
        if (!zikImpAssist)
            return;
        // The colleague's file is copied and converted in a work folder of this window in the
        // account's own folder, where no other account can have put anything under those names.
        QString refusal;
        m_work = OwnFolder::MakeWorkFolder(&refusal);
        if (m_work.isEmpty()) {
            forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
            // Queued, so that the window closes only after the activation in progress has
            // returned.
            QMetaObject::invokeMethod(this, &frmKlaImp::reject, Qt::QueuedConnection);
            return;
        }
        clsSettings* settings = mod_Main::gobjApp->Settings();
        // m_work has to be set by now, since impDBFile is built from it. The assistant gets the
        // same path that cmdStart_Click later imports from.
        zikImpAssist->Init(mod_Main::gobjApp->AppPath(), settings->AppDataPath(),
                           ExchangeFolders::Offered(*settings), impDBFile());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

void frmKlaImp::zikImpAssist_TitleChanged(const QString& vNewTitle)
{
    lblStepTitle->setText(vNewTitle);
}

void frmKlaImp::zikImpAssist_StepChanged(bool vPrevEnabled, bool vNextEnabled, bool vStartEnabled)
{
    cmdPrev->setEnabled(vPrevEnabled);
    cmdNext->setEnabled(vNextEnabled);
    cmdStart->setEnabled(vStartEnabled);
    // Focus goes to the button that leads on, Start before Next, because a step change may just
    // have disabled the one that had it. Hidden buttons are passed over.
    if (cmdStart->isEnabled() && cmdStart->isVisible())
        cmdStart->setFocus();
    else if (cmdNext->isEnabled() && cmdNext->isVisible())
        cmdNext->setFocus();
}

void frmKlaImp::cmdPrev_Click()
{
    try {
        forms::WaitCursor wait;
        if (zikImpAssist)
            zikImpAssist->ShowPrevStep();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdPrev_Click"));
    }
}

void frmKlaImp::cmdNext_Click()
{
    try {
        forms::WaitCursor wait;
        if (zikImpAssist)
            zikImpAssist->ShowNextStep();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdNext_Click"));
    }
}

void frmKlaImp::cmdStart_Click()
{
    try {
        // A missing assistant gives no list and is answered like an empty choice.
        const std::optional<Collection<qint32>> ids =
            zikImpAssist ? zikImpAssist->ImpKlasIDs() : std::nullopt;
        if (!ids || ids->Count() == 0) {
            forms::MsgBox(QStringLiteral("Sie haben keine Klasse ausgewählt."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, windowTitle());
            return;
        }
        if (!mobjDBZgnData)
            return;
        // Each class goes in with a transaction of its own: a full disk or a write-protected medium
        // stops the import at a class and is said once, with the classes that went in before it.
        CritErrorHandler::WriteUnit unit(mod_Main::gobjApp && mod_Main::gobjApp->Settings()
                                             ? mod_Main::gobjApp->Settings()->AppDataPath()
                                             : QString());
        {
            // The block ends before the closing messages so that the busy state and the wait
            // cursor are gone by then. accept below depends on it, as done refuses to close while
            // IsRunning holds.
            Running running(this);
            forms::WaitCursor wait;
            // Cancel is left out on purpose: pressing it leads to done, which ignores it during
            // the import.
            for (QPushButton* b : {cmdPrev, cmdNext, cmdStart})
                b->setEnabled(false);
            picProgr->setVisible(true);
            // The count is at least 1 here; Qt would show a range from 0 to 0 as an endless busy
            // bar.
            prgImp->setRange(0, ids->Count());
            prgImp->setValue(0);
            m_importCount = 0;
            m_pump.Show(picProgr);
            // Failures inside are reported by the facade and show here as a smaller count.
            mobjDBZgnData->ImportKlasByIDsFromDB(impDBFile(), QString(), *ids);
        }
        // The assistant needs no test here, since without one ids was empty and the method has
        // returned.
        ExchangeFolders::Remember(zikImpAssist->ChosenFolder());
        const QString counted = QStringLiteral("Es wurde(n) ") + QString::number(m_importCount) +
                                QStringLiteral("  von ") + QString::number(ids->Count()) +
                                QStringLiteral("  ausgewählten Klasse(n) importiert");
        // With 3 of 5 classes in and a write failure, the text says that 3 of 5 were imported and
        // the others not, plus the cause; with 0 in, it says that none were. Without a write
        // failure the plain count is shown, even if she declined some classes.
        if (unit.Cause() != FailureCause::Other)
            forms::MsgBox(CritErrorHandler::WriteFailureText(
                              m_importCount == 0
                                  ? QStringLiteral("Die ausgewählten Klassen wurden nicht importiert")
                                  : counted + QStringLiteral(", die übrigen nicht"),
                              unit.Cause(), unit.Folder()),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        else
            forms::MsgBox(counted + QLatin1Char('.'), forms::Buttons::OKOnly, forms::Icon::Information,
                          windowTitle());
        // Reached after either message, so a partial import closes the window as well; an
        // exception leaves it open.
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

void frmKlaImp::step()
{
    // The import runs inside one button click and does not return to the event loop between
    // classes, so the bar is shown through m_pump after each move.
    prgImp->setValue(prgImp->value() + 1);
    m_pump.Show(prgImp);
}

// The verdict is written on each call, whichever way it goes. Of 4 chosen classes with 1 declined,
// this handler moves the bar once and mobjDBZgnData_KlasseImported three times: the bar ends at 4,
// m_importCount at 3.
void frmKlaImp::mobjDBZgnData_KlasseImportStarted(clsKla* rKla, bool* rIsCanceled)
{
    *rIsCanceled = !CheckKlaBeforeImport(rKla);
    // A stored class moves the bar when it is stored, a skipped one here.
    if (*rIsCanceled)
        step();
}

void frmKlaImp::mobjDBZgnData_KlasseImported()
{
    ++m_importCount;
    step();
}

// Returns whether the class may be stored. Both questions come before anything is deleted, so a No
// to the font question still leaves the stored twin in place. In both, No is the default and only
// Yes goes on.
bool frmKlaImp::CheckKlaBeforeImport(clsKla* rKla)
{
    const QString title = windowTitle();
    const QString sj = mod_Main::GetSchuljahrText(rKla->SJahr(), 1);
    // The twin is the stored class with the same designation, level, school year and half-year; -1
    // means there is none.
    const qint32 twin =
        mobjDBZgnData->GetKlaIdByCrits(rKla->KlaBez(), rKla->KlaSt(), rKla->SJahr(), rKla->HJahr());
    if (twin != -1) {
        const forms::Answer answer = forms::MsgBox(
            QStringLiteral("Eine Klasse mit den Daten") + LF + QStringLiteral("' ") +
                QString::number(rKla->KlaSt()) + QStringLiteral(". Klasse") + QStringLiteral("  -  ") +
                QString::number(rKla->HJahr()) + QStringLiteral(". HJ") + QStringLiteral("  -  ") +
                QStringLiteral("Klasse ") + rKla->KlaBez() + QStringLiteral("  -  ") +
                QStringLiteral("Schuljahr ") + sj + QStringLiteral(" '") + LF +
                QStringLiteral("ist schon vorhanden.") + LF + LF +
                QStringLiteral("Soll die vorhandene Klasse überschrieben werden ?") + LF + LF +
                QStringLiteral("» Wählen Sie 'Nein', wenn Sie die vorhandene Klasse beibehalten wollen."),
            forms::Buttons::YesNo, forms::Icon::Question, title, 1, forms::Answer::No);
        if (answer != forms::Answer::Yes)
            return false;
    }
    // Without gobjSystem the font cannot be looked up and counts as not installed, so the user is
    // asked.
    if (!mod_Main::gobjSystem || !mod_Main::gobjSystem->IsPrinterFont(rKla->ZgnTexteFont())) {
        const forms::Answer answer = forms::MsgBox(
            QStringLiteral("Für die Zeugnisse der Klasse") + LF + QStringLiteral("' ") + rKla->KlaBez() +
                QStringLiteral("  -  ") + QString::number(rKla->HJahr()) + QStringLiteral(". HJ") +
                QStringLiteral("  -  ") + QStringLiteral("Schuljahr ") + sj + QStringLiteral(" '") + LF +
                QStringLiteral(
                    "wurde eine Schriftart verwendet, die auf diesem System nicht installiert ist.") +
                LF + LF + QStringLiteral("Wollen Sie die Klasse dennoch importieren ?") + LF + LF +
                QStringLiteral(
                    "» Wählen Sie 'Ja', wenn die Zeugnisse importiert werden sollen und die unbekannte "
                    "Schriftart durch 'Arial' ersetzt werden soll. WICHTIG: Durch die Schriftänderung kann "
                    "sich das Textlayout gravierend ändern. Prüfen Sie diesbezüglich jedes Zeugnis.") +
                LF +
                QStringLiteral(
                    "» Wählen Sie 'Nein', wenn die Zeugnisse dieser Klasse nicht importiert werden sollen."),
            forms::Buttons::YesNo, forms::Icon::Question, title, 1, forms::Answer::No);
        if (answer != forms::Answer::Yes)
            return false;
        // Set on the passed object itself, before the class is stored.
        rKla->setZgnTexteFont(QStringLiteral("Arial"));
    }
    // The stored twin goes inside the class's own transaction: should storing the new class fail,
    // the twin comes back with it.
    if (twin != -1)
        mobjDBZgnData->DeleteKla(twin);
    return true;
}

// OK, Cancel, Escape and the frame all close a QDialog through here, which makes it the one place
// to hold the window open during an import. Emptying m_work while its folder is removed keeps the
// destructor from being handed the same path again.
void frmKlaImp::done(int r)
{
    if (IsRunning())
        return;
    // The converted file and the copy go with their folder, however the window closes.
    OwnFolder::RemoveRunFolder(std::exchange(m_work, QString()));
    ExchangeDialog::done(r);
}
