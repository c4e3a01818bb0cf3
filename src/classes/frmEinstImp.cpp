#include "classes/frmEinstImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "core/CritErrorHandler.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSystem.h"
#include "dblib/ExchangeFileCheck.h"
#include "model/clsDBZgnData.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/shell/DatabaseCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString Form = QStringLiteral("frmEinstImp");
const QString FileName = QStringLiteral("Kalmora-Standards.qmd");
const QString TempName = QStringLiteral("Kalmo7.tmp");

const QChar LF = QLatin1Char('\n');

// Why a colleague's standards file is not taken, checked whole by the one table of an exchange
// file's columns before anything of it is read (a file that is no database, a missing column, a name
// with a line break, a subject position whose subject the file lacks), naming the file, the table and
// the column; empty when it is taken whole. A file of an earlier version is taken when it keeps it.
QString refusedFile(const QString& copy)
{
    using F = ExchangeFileCheck::Finding;
    const F found = ExchangeFileCheck::CheckStandardsFile(copy);
    if (!found)
        return {};
    const QString start =
        QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die Datei „%1“ ")
            .arg(FileName);
    const QString lacking =
        QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da in der Datei „%1“ ")
            .arg(FileName);
    const QString column =
        QStringLiteral("in der Spalte „%1“ der Tabelle „%2“ ").arg(found.column, found.table);
    switch (found.kind) {
    case F::Unrecognised:
        return QStringLiteral(
                   "Die Standardeinstellungen können nicht importiert werden, da das Datenformat der "
                   "Datei „%1“ nicht erkannt wurde.")
                   .arg(FileName) +
               LF + LF +
               QStringLiteral("» Prüfen Sie die Version des Programms, mit dem die Daten erstellt wurden.");
    case F::OtherVersion:
        // A file without a version row is no file of this version either.
        return start + QStringLiteral("mit einer anderen Programmversion erstellt wurde.") + LF + LF +
               QStringLiteral("» Prüfen Sie die Versionen der beiden Programme, mit denen Sie die Daten im- "
                              "und exportieren wollen.");
    case F::OtherProgram:
        return start + QStringLiteral("die Kennung (application_id) eines anderen Programms trägt.");
    case F::MissingTable:
        return lacking + QStringLiteral("die Tabelle „%1“ fehlt.").arg(found.table);
    case F::MissingColumn:
        return lacking +
               QStringLiteral("die Spalte „%1“ der Tabelle „%2“ fehlt.").arg(found.column, found.table);
    case F::UnknownColumn:
        return start +
               QStringLiteral("in der Tabelle „%1“ die Spalte „%2“ enthält, die dieses Programm nicht kennt.")
                   .arg(found.table, found.column);
    case F::NoRows:
        return QStringLiteral(
                   "Die Standardeinstellungen können nicht importiert werden, da die Tabelle „%1“ der "
                   "Datei „%2“ leer ist.")
            .arg(found.table, FileName);
    case F::Dangling:
        return start + column + QStringLiteral("auf Daten verweist, die in der Datei fehlen.");
    case F::Duplicate:
        return start + column + QStringLiteral("doppelte Werte enthält.");
    default:
        return start + column + QStringLiteral("ungültige Werte enthält.");
    }
}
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
            return stop(ExchangeFolders::NoAccessMessage(source));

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
        shell::DatabaseSource file;
        try {
            file = shell::OpenDatabaseSource(source + FileName, EntryWay::Rule::Shared, true);
        } catch (const KalmoError& e) {
            return stop(e.Description());
        }
        if (!file)
            return stop(
                QStringLiteral("Im Verzeichnis  '") + source +
                QStringLiteral("'  befindet sich keine Standardeinstellungsdatei '") + FileName +
                QStringLiteral("'.") + LF + LF +
                QStringLiteral("» Korrigieren Sie die Pfadangabe und starten Sie den Importvorgang erneut."));
        // The copy becomes this account's alone.
        shell::CopyDatabase(file, tmp);

        // Checked whole before anything of it is read, its version row too: a file of another
        // version, or one whose version cannot be read, is refused before anything is touched.
        if (const QString refused = refusedFile(tmp); !refused.isEmpty())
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
        forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1, forms::Answer::No);
    if (answer != forms::Answer::Yes) {
        *rIsCanceled = true;
        return;
    }
    play(true);
}
