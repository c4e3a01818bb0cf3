#include "app/TypedKept.h"

#include "app/AutoBackupKinds.h"
#include "app/ZgnRecovery.h"
#include "app/clsApp.h"
#include "core/HomeKeepFolder.h"
#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "platform/base/Clock.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace {

const QString Entry = QStringLiteral("TypedKeptAtEnd");

// Her own account's: the file lies in her folders, and only her next start says it.
clsRegistry registry()
{
    return clsSettings::ProgramRegistry(RegistryRoot::CurrentUser);
}

QStringList noted()
{
    const QJsonDocument read =
        QJsonDocument::fromJson(registry().ReadStrEntry(QString(), Entry, QString()).toUtf8());
    QStringList files;
    for (const QJsonValue& one : read.array())
        if (!one.toString().isEmpty())
            files << one.toString();
    return files;
}

void note(const QStringList& files)
{
    registry().WriteStrEntry(
        QString(), Entry,
        files.isEmpty()
            ? QString()
            : QString::fromUtf8(
                  QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact)));
}

// The file in folder under a name no file there has; raises what keeps the folder from taking it.
QString writeIn(const QString& folder, const QDateTime& at, const QByteArray& text)
{
    if (folder.isEmpty())
        throw KalmoError(KalmoError::PathNotFound,
                         QStringLiteral("Der Ordner konnte nicht angelegt werden."));
    const QString file = folder + ZgnRecovery::FreeName(folder, at, [](const QDateTime& when) {
                             return AutoBackupKinds::FileName(AutoBackupKinds::Kind::Typed, when);
                         });
    shell::ReplaceFileWithData(file, text);
    return file;
}

// The automatic-backup folder of the options, made where missing, as every keep of the program reaches it.
QString autoBackupFolder(const clsApp* app)
{
    const clsSettingsOpt* opt = app && app->Settings() ? app->Settings()->Optionen() : nullptr;
    if (!opt)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Programmoptionen konnten nicht gelesen werden."));
    return ZgnRecovery(app->DataPath(), opt->FolderAutoBackup(), opt->FolderBackup(), {}).AutoBackupFolder();
}

} // namespace

QString TypedKept::KlaText(const clsKla& kla)
{
    return QStringLiteral("Klasse: %1, Schuljahr %2, %3. Halbjahr")
        .arg(kla.KlaBez(), mod_Main::GetSchuljahrText(kla.SJahr(), 1))
        .arg(kla.HJahr());
}

QString TypedKept::SchueText(const clsSchue& schue)
{
    return QStringLiteral("Schüler/in: %1, %2").arg(schue.Name(), schue.Vorname());
}

QString TypedKept::Text(const QString& what, const QList<Part>& parts)
{
    QStringList lines{QStringLiteral("Beim Beenden des Programms nicht gespeicherte Eingaben (%1)").arg(what),
                      QString()};
    for (const Part& part : parts) {
        lines << part.heading;
        for (const Field& field : part.fields)
            lines << QString() << QStringLiteral("%1:").arg(field.name) << field.text;
        lines << QString() << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

QString TypedKept::Keep(clsApp* app, const QString& what, const QList<Part>& parts)
{
    const QByteArray text = Text(what, parts).toUtf8();
    const QDateTime at = WallClock();
    QString kept;
    QStringList why;
    for (const bool inHome : {false, true}) {
        try {
            kept = writeIn(inHome ? HomeKeepFolder::Provide() : autoBackupFolder(app), at, text);
            break;
        } catch (...) {
            why << KalmoError::FromCurrentException().Description();
        }
    }
    if (kept.isEmpty()) {
        // No folder of hers took it: the session's log is the last place it can go.
        std::fprintf(stderr,
                     "Ihre Eingaben konnten beim Beenden weder gespeichert noch in einer Datei abgelegt "
                     "werden (%s):\n%s\n",
                     qPrintable(why.join(QStringLiteral("; "))), text.constData());
        std::fflush(stderr);
        return {};
    }
    QStringList files = noted();
    files << kept;
    note(files);
    std::fprintf(stderr, "%s\n", qPrintable(StartText(kept)));
    std::fflush(stderr);
    return kept;
}

QString TypedKept::StartText(const QString& file)
{
    const QFileInfo info(file);
    return QStringLiteral("Was Sie vor dem letzten Beenden des Programms eingegeben hatten und nicht mehr "
                          "gespeichert werden konnte, liegt in der Datei „%1“ im Ordner '%2'.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')));
}

void TypedKept::TellAtStart()
{
    const QStringList files = noted();
    if (files.isEmpty())
        return;
    for (const QString& file : files)
        forms::MsgBox(StartText(file), forms::Buttons::OKOnly, forms::Icon::Information);
    note({});
}
