#include "classes/frmEinstImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "core/CritErrorHandler.h"
#include "core/OwnFolder.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSystem.h"
#include "dblib/ExchangeFileCheck.h"
#include "model/clsDBZgnData.h"
#include "model/clsVerInfo.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/shell/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString Form = QStringLiteral("frmEinstImp");
const QString FileName = QStringLiteral("Kalmora-Standards.qmd");
const QString TempName = QStringLiteral("Kalmo7.tmp");

// Why a colleague's standards file is not taken by the one table of an exchange file's columns (a
// name with a line break, a margin below 0, another program's mark), naming the file, the table and
// the column; empty when every row keeps it. A file of an earlier version is taken when it keeps it.
QString refusedValues(const QString& copy)
{
    const ExchangeFileCheck::Finding found = ExchangeFileCheck::CheckFile(copy);
    if (!found)
        return {};
    const QString start =
        QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die Datei „%1“ ")
            .arg(FileName);
    if (found.kind == ExchangeFileCheck::Finding::OtherProgram)
        return start + QStringLiteral("die Kennung (application_id) eines anderen Programms trägt.");
    if (found.kind == ExchangeFileCheck::Finding::UnknownColumn)
        return start +
               QStringLiteral("in der Tabelle „%1“ die Spalte „%2“ enthält, die dieses Programm nicht kennt.")
                   .arg(found.table, found.column);
    return start + QStringLiteral("in der Spalte „%1“ der Tabelle „%2“ ungültige Werte enthält.")
                       .arg(found.column, found.table);
}
const QChar LF = QLatin1Char('\n');
} // namespace

frmEinstImp::frmEinstImp(QWidget* parent)
    : StandardsDialog({.form = Form,
                       .title = QStringLiteral("Standardeinstellungen importieren"),
                       .heading = QStringLiteral("importieren von :"),
                       .field = QStringLiteral("txtPath"),
                       .fieldLabel = QStringLiteral("Label8"),
                       .pathCaption = QStringLiteral("..."),
                       .status = QStringLiteral("Label7"),
                       .statusText = QStringLiteral("Einstellungen werden importiert :"),
                       .bar = QStringLiteral("aniImp"),
                       .helpTopic = QStringLiteral("82")},
                      parent)
{
}

frmEinstImp::~frmEinstImp()
{
    forms::DisconnectChildren(this);
}

void frmEinstImp::Init(clsDBZgnData* rDBZgnData)
{
    if (mobjDBZgnData)
        disconnect(mobjDBZgnData, nullptr, this, nullptr);
    mobjDBZgnData = rDBZgnData;
    if (mobjDBZgnData)
        connect(mobjDBZgnData, &clsDBZgnData::StandardsImportStarted, this,
                &frmEinstImp::mobjDBZgnData_StandardsImportStarted, Qt::DirectConnection);
}

void frmEinstImp::Succeeded()
{
    forms::MsgBox(QStringLiteral("Die Standardeinstellungen wurden erfolgreich importiert."),
                  forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
}

bool frmEinstImp::ImportStandards(const QString& vSource)
{
    Running running(this);
    cmdOk->setEnabled(false);
    const QString title = windowTitle();
    const QString source = ExchangeFolders::WithSlash(vSource);
    auto stop = [&](const QString& text) {
        play(false);
        forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        updateOk();
        return false;
    };
    QString work;
    const auto removeWork = qScopeGuard([&] { OwnFolder::RemoveRunFolder(work); });
    try {
        if (!mobjDBZgnData)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Zeugnisdatenbank ist nicht verbunden."), Form);
        if (!ExchangeFolders::CanList(source))
            return stop(QStringLiteral("Beim Versuch auf das Verzeichnis  '") + source +
                        QStringLiteral("'  zuzugreifen") + QStringLiteral(" ist ein Fehler aufgetreten.") +
                        LF + LF + QStringLiteral("» Prüfen Sie, ob das angegebene Verzeichnis existiert"));

        // The copy lies in a work folder of this run in the account's own folder, where no other
        // account can have put anything under its name; the folder goes with it at the end.
        QString refusal;
        work = OwnFolder::MakeWorkFolder(&refusal);
        if (work.isEmpty())
            return stop(refusal);
        play(true);
        forms::ProgressPump().Show(this);
        const QString tmp = work + TempName;
        // The exchange folder may be one that other accounts write: what stands under the name and is
        // no file she may read (another account's link, which would lead to a file of hers; a FIFO; a
        // colleague's file for her alone) is said as it is, and nothing is imported.
        if (const QString refused = ExchangeFolders::RefusedEntryMessage(
                source + FileName, ExchangeFolders::Use::Reading, ExchangeFolders::Holds::Standards);
            !refused.isEmpty())
            return stop(refused);
        // Opened once, without following a link; the copy reads this file, whatever is put under its
        // name meanwhile.
        FolderEntries::Entry file;
        try {
            file = shell::OpenCopySource(source + FileName, EntryWay::Rule::Shared, true);
        } catch (const KalmoError& e) {
            return stop(e.Description());
        }
        if (!file)
            return stop(
                QStringLiteral("Im Verzeichnis  '") + source +
                QStringLiteral("'  befindet sich keine Standardeinstellungsdatei '") + FileName +
                QStringLiteral("'.") + LF + LF +
                QStringLiteral("» Korrigieren Sie die Pfadangabe und starten Sie den Importvorgang erneut."));
        shell::ReplaceFileByCopy(file, tmp);
        // The copy takes the colleague's file's permissions; it becomes this account's alone.
        QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // A file of another version, or one whose version cannot be read (0.0), is refused before
        // anything is touched.
        const std::shared_ptr<clsVerInfo> ver = mobjDBZgnData->GetVerInfoFromDB(tmp, QString());
        if (!ver) {
            play(false);
            updateOk();
            return false;
        }
        if (ver->MajorVer() != Version::Major || ver->MinorVer() != Version::Minor)
            return stop(
                QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da diese mit einer "
                               "anderen Programmversion erstellt wurden.") +
                LF + LF +
                QStringLiteral("» Prüfen Sie die Versionen der beiden Programme, mit denen Sie die Daten im- "
                               "und exportieren wollen."));

        // Checked whole before anything of it is taken.
        if (const QString refused = refusedValues(tmp); !refused.isEmpty())
            return stop(refused);

        const bool done = mobjDBZgnData->ImportStndsFromDB(tmp, QString());
        play(false);
        updateOk();
        return done;
    } catch (...) {
        play(false);
        CritErrorHandler::ShowCritError(Form, QStringLiteral("ImportStandards"));
        updateOk();
        return false;
    }
}

void frmEinstImp::mobjDBZgnData_StandardsImportStarted(Collection<QString>* rZgnFonts, bool* rIsCanceled,
                                                       bool* rIsFontsOK)
{
    *rIsCanceled = false;
    *rIsFontsOK = true;
    bool missing = false;
    for (const QString& font : *rZgnFonts)
        if (!mod_Main::gobjSystem || !mod_Main::gobjSystem->IsPrinterFont(font)) {
            missing = true;
            break;
        }
    if (!missing)
        return;
    play(false);
    *rIsFontsOK = false;
    const forms::Answer answer = forms::MsgBox(
        QStringLiteral("Die Standardeinstellungen enthalten eine Schriftart, die auf diesem System nicht "
                       "installiert ist.") +
            LF + LF + QStringLiteral("Wollen Sie die Standardeinstellungen dennoch importieren ?") + LF + LF +
            QStringLiteral(
                "» Wählen Sie 'Ja', wenn die Standardeinstellungen importiert werden sollen und alle "
                "Zeugnisschriften auf die Standardschrift 'Arial' zurückgesetzt werden sollen.") +
            LF +
            QStringLiteral(
                "» Wählen Sie 'Nein', wenn die Standardeinstellungen nicht importiert werden sollen."),
        forms::Buttons::YesNo, forms::Icon::Question, windowTitle());
    if (answer != forms::Answer::Yes) {
        *rIsCanceled = true;
        return;
    }
    play(true);
}
