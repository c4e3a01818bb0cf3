/*
 * Brings the text proposals of a chosen .qmt file into the open text database, for the kinds that
 * are ticked. A folder option or the file dialog fills two read-only boxes, and their texts joined
 * together are the path that is imported. The OK button runs ImportTexte, which checks the source,
 * copies it into a work folder and has the database object read that copy, while that object's
 * signals drive the bar and the step caption. m_importing is the state the handlers share: while
 * it is set the controls are off, and closing, cancelling and key presses have no effect. The
 * window closes itself only after a successful import; after a failure it stays open for another
 * try.
 */
#include "textbank/frmTexteImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "model/clsDBTextData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OpenFileDialog.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Ui.h"
#include "platform/shell/DatabaseCopy.h"
#include "platform/shell/Drives.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("frmTexteImp");

// Each call sits in a catch (...) block and passes only the name of the procedure, not the
// exception. Keep it there, so that the exception is still the one being handled when the error
// handler runs.
void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}

// The text stays selectable and can be copied, which a disabled box would not allow; the button
// colour as background shows that nothing can be typed. The parent owns the box, and the caller
// still has to put it into a layout.
QLineEdit* ShowBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    box->setPalette(pal);
    return box;
}

// A table or column as the messages of this window name it.
QString Quoted(const QString& name)
{
    return QStringLiteral("„") + name + QStringLiteral("“");
}

// The import path is made by plain concatenation of folder and file name, so the folder must end
// in exactly one slash: "D:/Daten" becomes "D:/Daten/", while "D:/" stays as it is. An empty
// folder stays empty, because a lone slash would name the root.
QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

// Order matters here: the widgets are created first, then laid out, then connected, and fLoad
// comes last because it writes into them. What depends on the drives waits until the window is
// first shown.
frmTexteImp::frmTexteImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Textvorschläge importieren"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    txtTextDB = ShowBox(QStringLiteral("txtTextDB"), this);
    optFolder_0 = new QRadioButton(QStringLiteral("Wechseldatenträger"), this);
    optFolder_0->setObjectName(QStringLiteral("optFolder_0"));
    optFolder_1 = new QRadioButton(QStringLiteral("Anderer Ordner"), this);
    optFolder_1->setObjectName(QStringLiteral("optFolder_1"));
    txtFolder = ShowBox(QStringLiteral("txtFolder"), this);
    txtFileName = ShowBox(QStringLiteral("txtFileName"), this);
    cmdFile = new QPushButton(QStringLiteral("..."), this);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdFile->setToolTip(QStringLiteral("Ordner und Dateiname ändern"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter would press this
    // one while it has the focus. With it switched off here, for Cancel and for help, Enter stays
    // with the OK button.
    cmdFile->setAutoDefault(false);
    cmdFile->setFixedWidth(cmdFile->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    prgImp = new QProgressBar(this);
    prgImp->setObjectName(QStringLiteral("prgImp"));
    prgImp->setTextVisible(false);
    prgImp->setRange(0, 100);
    prgImp->setValue(0);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setAlignment(Qt::AlignCenter);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdHelp->setFixedWidth(cmdHelp->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24);

    auto* top = new QVBoxLayout(this);
    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(new QLabel(QStringLiteral("Aktuelle Textdatenbank :"), this));
    dbRow->addWidget(txtTextDB, 1);
    top->addLayout(dbRow);

    auto* fileBox = new QGroupBox(QStringLiteral("Importdatei"), this);
    {
        auto* g = new QGridLayout(fileBox);
        g->addWidget(new QLabel(QStringLiteral("Öffnen von :"), fileBox), 0, 0);
        // Radio buttons exclude each other only among children of the same parent. This layout
        // ends up in the group box, which thereby becomes the parent of both; moving one of them
        // elsewhere would let both be on.
        auto* opts = new QHBoxLayout;
        opts->addWidget(optFolder_0);
        opts->addWidget(optFolder_1);
        opts->addStretch();
        g->addLayout(opts, 0, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Ordner :"), fileBox), 1, 0);
        g->addWidget(txtFolder, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Dateiname :"), fileBox), 2, 0);
        g->addWidget(txtFileName, 2, 1);
        g->addWidget(cmdFile, 2, 2);
        g->setColumnStretch(1, 1);
        txtFolder->setMinimumWidth(320);
    }
    top->addWidget(fileBox);

    auto* kindBox = new QGroupBox(QStringLiteral("Textarten"), this);
    {
        auto* l = new QVBoxLayout(kindBox);
        // The kinds run from 1 to 4 but the list counts from 0, so kind art is found at index art
        // - 1 throughout this class. The boxes get their captions later, in fLoad.
        for (int art = 1; art <= 4; ++art) {
            auto* chk = new QCheckBox(kindBox);
            chk->setObjectName(QStringLiteral("chkTextArt_%1").arg(art));
            chkTextArt.append(chk);
            l->addWidget(chk);
        }
    }
    top->addWidget(kindBox);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("0 %"), this));
    bar->addWidget(prgImp, 1);
    bar->addWidget(new QLabel(QStringLiteral("100 %"), this));
    top->addLayout(bar);
    top->addWidget(lblStep);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    top->addLayout(buttons);
    // Ties the window's size to what the layout needs, so it follows when captions change and the
    // user cannot drag it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(optFolder_0, optFolder_1);
    setTabOrder(optFolder_1, cmdFile);
    QWidget* prev = cmdFile;
    // Tab order is set pair by pair, so each box is hooked behind the one before it, and the chain
    // goes on to the OK button after the last.
    for (QCheckBox* chk : chkTextArt) {
        setTabOrder(prev, chk);
        prev = chk;
    }
    setTabOrder(prev, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // A switch toggles both buttons, one off and one on, and only the one going on may set the
    // folder. Using toggled instead of clicked lets setChecked in fActivate take the same path as
    // a click.
    connect(optFolder_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optFolder_Click(0);
    });
    connect(optFolder_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optFolder_Click(1);
    });
    // The box is read-only, so its text changes only through code; textChanged reports those
    // changes too and keeps the OK button in step.
    connect(txtFileName, &QLineEdit::textChanged, this, &frmTexteImp::txtFileName_Change);
    connect(cmdFile, &QPushButton::clicked, this, &frmTexteImp::cmdFile_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmTexteImp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTexteImp::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("48")); });

    fLoad();
}

frmTexteImp::~frmTexteImp()
{
    // The child widgets are deleted by the base class destructor, after this class's own part is
    // gone. Their signals are cut beforehand so that none reaches a handler here during that time.
    forms::DisconnectChildren(this);
}

// Runs once from the constructor. Without an application object the captions and the database name
// stay empty instead of failing. Every kind starts ticked, and OK is off because no file has been
// chosen yet.
void frmTexteImp::fLoad()
{
    try {
        m_activated = false;
        clsApp* app = mod_Main::gobjApp;
        for (int art = 1; art <= 4; ++art) {
            chkTextArt.at(art - 1)->setText(app ? app->GetTextArtBez(art) : QString());
            chkTextArt.at(art - 1)->setChecked(true);
        }
        clsDBTextData* db = app ? app->TxtData() : nullptr;
        txtTextDB->setText(db ? db->CurrentDBFile() : QString());
        // Puts the cursor at the end, so that a path too long for the box shows its last part, the
        // file name, and not its beginning.
        txtTextDB->setCursorPosition(int(txtTextDB->text().size()));
        lblStep->clear();
        cmdOk->setEnabled(false);
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

// Only the first showing presets the folder. If the window is hidden and shown again, the folder
// and file already chosen are kept.
void frmTexteImp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    fActivate();
}

void frmTexteImp::fActivate()
{
    try {
        // Without a removable medium the choice of one is off, and the other folder is preset.
        const bool removable = !mod_Main::Drives().Removable().isEmpty();
        optFolder_0->setEnabled(removable);
        QRadioButton* preset = removable ? optFolder_0 : optFolder_1;
        // setChecked on a button that is already on emits no signal, so in that case the handler
        // is called directly; otherwise the folder box would not be filled.
        if (preset->isChecked())
            optFolder_Click(removable ? 0 : 1);
        else
            preset->setChecked(true);
        // Clearing a file name that is already empty emits no change signal, so the state of the
        // OK button is worked out here explicitly.
        txtFileName_Change();
    } catch (...) {
        Report(QStringLiteral("fActivate"));
    }
}

// Index 0 takes the first removable medium, anything else the data exchange folder from the
// settings. If there is neither, the folder box is left empty.
void frmTexteImp::optFolder_Click(int index)
{
    try {
        QString folder;
        if (index == 0) {
            const QStringList mounts = mod_Main::Drives().Removable();
            folder = mounts.isEmpty() ? QString() : mounts.first();
        } else {
            clsApp* app = mod_Main::gobjApp;
            folder = app && app->Settings() ? app->Settings()->StndFolderDataExch() : QString();
        }
        txtFolder->setText(WithSlash(QDir::fromNativeSeparators(folder)));
        txtFolder->setCursorPosition(int(txtFolder->text().size()));
        // The old name belonged to the previous folder; joined to the new one it would point to a
        // different file. Emptying it also turns OK off until a file is chosen.
        txtFileName->clear();
    } catch (...) {
        Report(QStringLiteral("optFolder_Click"));
    }
}

// Besides the name, the running import counts: setControlsEnabled calls this as well, and OK must
// not come on while m_importing is set.
void frmTexteImp::txtFileName_Change()
{
    cmdOk->setEnabled(!txtFileName->text().isEmpty() && !m_importing);
}

void frmTexteImp::cmdFile_Click()
{
    // The path is carried out of the block so that the dialog and the wait cursor are gone before
    // it is used. Cancelling returns from inside the block and leaves both boxes unchanged.
    QString chosen;
    {
        forms::WaitCursor wait;
        // The folder may be one others write: a colleague's link there is shown, never entered.
        forms::OpenFileDialog dlg(this, QStringLiteral("Importdatei öffnen"), txtFolder->text(),
                                  QStringLiteral("Orvandis Text File (*.qmt)"));
        dlg.setObjectName(QStringLiteral("dlgImportFile"));
        if (!txtFileName->text().isEmpty())
            dlg.selectFile(txtFolder->text() + txtFileName->text());
        if (forms::Exec(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return;
        chosen = dlg.selectedFiles().first();
    }
    try {
        const QFileInfo info(chosen);
        if (info.fileName().isEmpty())
            return;
        // absolutePath gives the folder without a closing slash (except for a root), so it is
        // added again: "D:/Daten/a.qmt" is split into "D:/Daten/" and "a.qmt".
        txtFolder->setText(WithSlash(QDir::fromNativeSeparators(info.absolutePath())));
        txtFolder->setCursorPosition(int(txtFolder->text().size()));
        txtFileName->setText(info.fileName());
    } catch (...) {
        Report(QStringLiteral("cmdFile_Click"));
    }
}

void frmTexteImp::cmdOK_Click()
{
    try {
        if (m_importing || txtFileName->text().isEmpty())
            return;
        const QString source = txtFolder->text() + txtFileName->text();
        // The result is kept outside the block so that the wait cursor has ended before the
        // success message appears.
        bool ok = false;
        {
            forms::WaitCursor wait;
            ok = ImportTexte(source);
        }
        // ImportTexte has already dealt with the reason for the failure, so nothing more is said
        // here and the window stays open for another choice.
        if (!ok)
            return;
        forms::MsgBox(QStringLiteral("Die aktuelle Textdatenbank wurde erfolgreich synchronisiert."),
                      forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        accept();
    } catch (...) {
        Report(QStringLiteral("cmdOK_Click"));
    }
}

// Clear m_importing before calling this with true: the OK button is first switched on with the
// others and then corrected by txtFileName_Change, which reads that flag.
void frmTexteImp::setControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{optFolder_1, cmdFile, cmdOk, cmdCancel, cmdHelp})
        w->setEnabled(enabled);
    for (QCheckBox* chk : chkTextArt)
        chk->setEnabled(enabled);
    // The media are asked for again, since a stick may have been plugged in or pulled while the
    // import ran.
    optFolder_0->setEnabled(enabled && !mod_Main::Drives().Removable().isEmpty());
    if (enabled)
        txtFileName_Change();
}

// Answers true when the database took the file, and also when no kind was ticked. The checks up to
// the work folder each return early, before m_importing is set or a control is switched off. An
// exception other than those caught here goes on to the catch in cmdOK_Click.
bool frmTexteImp::ImportTexte(const QString& sourceFile)
{
    // A folder where the file was expected: one sentence with its name, and nothing starts.
    const QString shown = ado::ShownFileName(sourceFile);
    if (QFileInfo(sourceFile).isDir()) {
        forms::MsgBox(shown + QStringLiteral(" ist ein Ordner und keine Datei mit Textvorschlägen."),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        return false;
    }
    // The file is opened once, without following a link, and the copy reads it: another account's link
    // (which would lead to a file of hers), a FIFO or a colleague's file not shared with her is said as it
    // is, and nothing starts.
    shell::DatabaseSource opened;
    try {
        opened = shell::OpenDatabaseSource(sourceFile, EntryWay::Rule::Shared, true);
    } catch (const KalmoError& e) {
        forms::MsgBox(e.Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        return false;
    }
    // A file gone since it was chosen (a stick pulled): one sentence with its name, and nothing starts.
    if (!opened) {
        forms::MsgBox(QStringLiteral("Die Datei ") + shown + QStringLiteral(" ist nicht vorhanden."),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        return false;
    }
    clsApp* app = mod_Main::gobjApp;
    // What another account put in the bank's place, its folder's or a journal's is said as what it
    // is before anything starts; the bank stays as it was.
    if (clsDBTextData* db = app ? app->TxtData() : nullptr; db && app->Settings()) {
        // With no bank open, the name comes from the settings plus the extension. QDir::filePath
        // leaves an absolute path as it is and puts the folder only before a relative name, so
        // either form of name works below.
        const QString name =
            db->IsDBOpen() ? db->CurrentDBFile() : app->Settings()->TextDB() + QStringLiteral(".qmt");
        if (const QString said = ado::Connection::Refusal(QDir(db->GetTextDBsDir()).filePath(name));
            !said.isEmpty()) {
            forms::MsgBox(said, forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
            return false;
        }
    }
    // The copy lies in a work folder of this run in the account's own folder, where no other account
    // can have put anything under its name; the folder goes with the copy and its journal at the end.
    QString refusal;
    // refusal is used twice: here for a work folder that could not be made, and further down for a
    // file that does not fit.
    const QString work = OwnFolder::MakeWorkFolder(&refusal);
    if (work.isEmpty()) {
        forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        return false;
    }
    const QString temp = work + TempFileName();
    const QString dataFolder = app && app->Settings() ? app->Settings()->AppDataPath() : QString();
    QList<qint32> kinds;
    for (int art = 1; art <= 4; ++art)
        if (chkTextArt.at(art - 1)->isChecked())
            kinds.append(art);
    // There is no early return from here on. The code at the end has to cut the connections,
    // remove the work folder, clear this flag and switch the controls back on, so a new way out
    // must go through it as well.
    m_importing = true;
    setControlsEnabled(false);
    forms::ProgressPump pump;
    // The database object outlives this call, but the connected lambdas hold pump and step by
    // reference. Each link must therefore be cut before those locals are gone.
    QList<QMetaObject::Connection> links;
    bool ok = false;
    // The text database may lie in the data folder: a full disk or a write-protected medium stops the
    // import with one message, said below.
    CritErrorHandler::WriteUnit unit(dataFolder);
    try {
        prgImp->setValue(0);
        // The copy is step 1 and each ticked kind adds one: with kinds 1 and 3 ticked the total is
        // 3, and the captions run from "1 von 3" to "3 von 3".
        const int total = 1 + int(kinds.size());
        int step = 1;
        ShowStepCaption(total, step);
        prgImp->setRange(0, 100);
        // The copy reports no progress of its own, so the bar stands at the middle while it runs
        // and is filled once it is done.
        prgImp->setValue(50);
        pump.Show(this);
        // A copy that breaks off (a full disk) leaves nothing behind and names its cause.
        // The copy becomes this account's alone.
        shell::CopyDatabase(opened, temp);
        prgImp->setValue(prgImp->maximum());
        clsDBTextData* db = app ? app->TxtData() : nullptr;
        // Thrown inside the try block so that a missing database takes the same way out as other
        // failures, with the work folder removed and the controls released.
        if (!db || !db->IsDBOpen())
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Es ist keine Textdatenbank geöffnet."));
        // Each kind's rows are a step of their own.
        links.append(connect(db, &clsDBTextData::BeginImportTexte, this, [this, &pump, &step, total](int n) {
            ++step;
            ShowStepCaption(total, step);
            // An empty kind still shows a bar, from 0 to 1.
            prgImp->setRange(0, std::max(1, n));
            prgImp->setValue(0);
            pump.Show(this);
        }));
        links.append(connect(db, &clsDBTextData::TexteSynced, this, [this, &pump](int n) {
            // QProgressBar ignores a value above its maximum, which would leave the bar standing
            // where it was; capping the count fills it instead.
            prgImp->setValue(std::min(n, prgImp->maximum()));
            pump.Tick();
        }));
        // An empty list of kinds skips the block below and so counts as success; otherwise the
        // result of the import replaces this value.
        ok = true;
        if (!kinds.isEmpty()) {
            // The text databases carry no password of their own. The whole file goes in at once or
            // nothing of it, so a file that fails leaves the text database as it was.
            TextFileCheck::Misfit misfit;
            // A misfit is only put into words here. The message waits until the work folder is
            // gone and the bar has been reset.
            ok = db->ImportTexteFromDB(temp, QString(), kinds, misfit);
            if (misfit)
                refusal = Refusal(misfit, sourceFile);
            // A failure was reported by the facade.
            if (ok) {
                prgImp->setValue(prgImp->maximum());
                pump.Show(this);
            }
        }
    } catch (...) {
        ok = false;
        // step has already gone out of scope at this point, and Report may show a window, so the
        // links are cut first. Emptying the list leaves nothing for the loop after the catch to
        // do.
        for (const auto& link : links)
            disconnect(link);
        links.clear();
        Report(QStringLiteral("ImportTexte"));
    }
    for (const auto& link : links)
        disconnect(link);
    // Reached after success and failure alike, because the catch above lets no exception through.
    // By now the database has finished reading the copy.
    OwnFolder::RemoveRunFolder(work);
    // Nothing was taken: the bar and the step go back to where they stood before the start, before
    // the refusal is said.
    if (!ok) {
        // The range may still be the row count of the last kind, so it is put back to 0 to 100
        // along with the value.
        prgImp->setRange(0, 100);
        prgImp->setValue(0);
        lblStep->clear();
    }
    // At most one of these two messages appears, and a refusal goes before a write failure. Both
    // are shown while m_importing is still set, so the window cannot be closed beneath them.
    if (!refusal.isEmpty())
        forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
    else if (unit.Cause() != FailureCause::Other)
        forms::MsgBox(
            CritErrorHandler::WriteFailureText(QStringLiteral("Die Textvorschläge wurden nicht importiert"),
                                               unit.Cause(), unit.Folder()),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
    // The flag has to fall before the controls come back, or txtFileName_Change would leave OK
    // switched off.
    m_importing = false;
    setControlsEnabled(true);
    return ok;
}

// Puts the sentence together from a common start, the column with its table, and the row count.
// For column "A" of table "B" with 3 rows of WrongValues it ends: ", da die Spalte „A“ der Tabelle
// „B“ in 3 Zeilen ungültige Werte enthält."
QString frmTexteImp::Refusal(const TextFileCheck::Misfit& misfit, const QString& sourceFile)
{
    using TextFileCheck::Misfit;
    // The teacher's file, never the copy the import reads.
    const QString start = QStringLiteral("Die Textvorschläge der Datei ") + ado::ShownFileName(sourceFile) +
                          QStringLiteral(" können nicht importiert werden");
    const QString column = QStringLiteral(", da die Spalte ") + Quoted(misfit.column) +
                           QStringLiteral(" der Tabelle ") + Quoted(misfit.table);
    // arg is applied to this literal alone, while the names are joined with +, so a "%1" inside a
    // table or column name is not taken for a placeholder.
    const QString rows =
        misfit.rows == 1 ? QStringLiteral(" in 1 Zeile ") : QStringLiteral(" in %1 Zeilen ").arg(misfit.rows);
    switch (misfit.kind) {
    case Misfit::MissingTable:
        return start + QStringLiteral(", da die Tabelle ") + Quoted(misfit.table) + QStringLiteral(" fehlt.");
    case Misfit::MissingColumn:
        return start + column + QStringLiteral(" fehlt.");
    case Misfit::UnknownColumn:
        return start + QStringLiteral(", da die Tabelle ") + Quoted(misfit.table) +
               QStringLiteral(" die Spalte ") + Quoted(misfit.column) +
               QStringLiteral(" enthält, die diese Programmversion nicht kennt.");
    case Misfit::OtherProgram:
        return start + QStringLiteral(", da die Datei die Kennung (application_id) eines anderen Programms "
                                      "trägt.");
    case Misfit::WrongValues:
        return start + column + rows + QStringLiteral("ungültige Werte enthält.");
    case Misfit::NoGrade:
        return start + column + rows + QStringLiteral("keine Note von 1 bis 6 enthält.");
    case Misfit::NoArea:
        return start + column + rows + QStringLiteral("keinen Textbereich dieser Textart enthält.");
    case Misfit::Empty:
        return start + column + rows + QStringLiteral("leer ist.");
    case Misfit::Doubled:
        return start + column + rows + QStringLiteral("doppelte Werte enthält.");
    case Misfit::NoCriterion:
        return start + column + rows + QStringLiteral("ein Kriterium nennt, das in der Datei fehlt.");
    case Misfit::BadText:
        return start + column + rows + QStringLiteral("ungültige Zeichen enthält.");
    case Misfit::TooLong:
        return start + column + rows + QStringLiteral("einen zu langen Text enthält.");
    case Misfit::OutOfRange:
        return start + column + rows + QStringLiteral("keinen gültigen Wert enthält.");
    // A kind without a case of its own still gets a complete sentence naming the file, so a newly
    // added kind needs a case here only for a more exact wording.
    default:
        return start + QStringLiteral(": Datenformat nicht erkannt.");
    }
}

void frmTexteImp::ShowStepCaption(int total, int step)
{
    lblStep->setText(QStringLiteral("Schritt  ") + QString::number(step) + QStringLiteral(" von ") +
                     QString::number(total));
    // repaint draws at once, without waiting for the event loop, which is not free to run while
    // the import is working in this call.
    if (lblStep->isVisible())
        lblStep->repaint();
}

void frmTexteImp::reject()
{
    // A started import runs to its end: nothing may close the window under it.
    if (m_importing)
        return;
    QDialog::reject();
}

void frmTexteImp::closeEvent(QCloseEvent* event)
{
    if (m_importing) {
        // Ignoring the event keeps the window open when its close button is used during an import.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmTexteImp::keyPressEvent(QKeyEvent* event)
{
    if (m_importing) {
        // Accepting the event uses the key up here. Passed on, Escape would ask QDialog to reject
        // and Enter would go to the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
