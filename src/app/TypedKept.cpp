#include "app/TypedKept.h"

#include "app/AutoBackupKinds.h"
#include "app/NotesLock.h"
#include "app/ZgnRecovery.h"
#include "app/clsApp.h"
#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/HomeKeepFolder.h"
#include "core/OwnFolder.h"
#include "core/Version.h"
#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "platform/base/Clock.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString Entry = QStringLiteral("TypedKeptAtEnd");

// Her own account's: the file lies in her folders, and only her next start says it.
clsRegistry registry()
{
    return clsSettings::ProgramRegistry(RegistryRoot::CurrentUser);
}

// What one end left for the next start: the file it wrote, or, where no folder took one, what she typed
// itself, with the moment the program ended and why each folder took nothing.
struct Noted {
    QString file;
    QString text;
    QDateTime at;
    QString why;
};

QList<Noted> noted()
{
    const QJsonDocument read =
        QJsonDocument::fromJson(registry().ReadStrEntry(QString(), Entry, QString()).toUtf8());
    QList<Noted> notes;
    for (const QJsonValue& one : read.array()) {
        if (one.isString() && !one.toString().isEmpty()) {
            notes << Noted{one.toString(), {}, {}, {}};
        } else if (const QJsonObject o = one.toObject();
                   !o.value(QStringLiteral("text")).toString().isEmpty()) {
            notes << Noted{QString(), o.value(QStringLiteral("text")).toString(),
                           QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODate),
                           o.value(QStringLiteral("why")).toString()};
        }
    }
    return notes;
}

bool note(const QList<Noted>& notes)
{
    QJsonArray all;
    for (const Noted& one : notes) {
        if (!one.file.isEmpty())
            all << one.file;
        else
            all << QJsonObject{{QStringLiteral("text"), one.text},
                               {QStringLiteral("at"), one.at.toString(Qt::ISODate)},
                               {QStringLiteral("why"), one.why}};
    }
    return registry().WriteStrEntry(
        QString(), Entry,
        all.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

// Where no folder and not even her settings took what she typed (a full disk takes no byte anywhere), an
// empty file in the program's own folder still tells the next start that it was lost: a name needs no
// room for data. Its name holds the moment the program ended.
const QString NowhereMark = QStringLiteral("Eingaben-nirgends-abgelegt_");
const QString MarkTime = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

bool markNowhere(const QDateTime& at)
{
#ifdef Q_OS_UNIX
    const QString own = OwnFolder::Provide(nullptr);
    if (own.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(own + NowhereMark + at.toString(MarkTime));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
#else
    Q_UNUSED(at);
    return false;
#endif
}

// The moments of the ends that left such a mark, and the marks' paths, which go once what they tell is
// noted elsewhere.
QList<QDateTime> nowhereMarks(QStringList* marks)
{
    QList<QDateTime> ends;
    const QString own = OwnFolder::Path();
    if (!QFileInfo(own).isDir() || OwnFolder::Provide(nullptr).isEmpty())
        return ends;
    const QDir dir(own);
    for (const QString& name : dir.entryList({NowhereMark + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
        const QDateTime at = QDateTime::fromString(name.mid(NowhereMark.size()), MarkTime);
        if (at.isValid())
            ends << at;
        *marks << dir.absoluteFilePath(name);
    }
    return ends;
}

// Why folder took nothing (the failure being handled), as the clause that ends a sentence about it.
QString because(const QString& folder)
{
    const QString named = QDir::toNativeSeparators(folder);
    const FailureCause cause = CritErrorHandler::CauseOfCurrent(folder);
    if (cause != FailureCause::Other)
        return QStringLiteral(", ") + WordingOf(cause, named).because;
    if (NoFolderError(folder) != 0)
        return QStringLiteral(", ") + NoFolderBecause(folder);
    QString said = KalmoError::FromCurrentException().Description().trimmed();
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return said.isEmpty() ? QString() : QStringLiteral(" (") + said + QLatin1Char(')');
}

// That folder (the automatic-backup folder where backup is true) took nothing, with why (the failure
// being handled): as it was at the end, or as it is now. A folder that the why names is not named twice.
QString tookNothing(const QString& folder, bool backup, bool now)
{
    const QString why = because(folder);
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QString named = why.contains(shown) ? QString()
                                              : QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(
                                                    AppFolders::WithTrailingSeparator(folder)));
    return QStringLiteral("Der Ordner%1%2 %3 sie nicht auf%4.")
        .arg(named, backup ? QStringLiteral(" für Sicherungskopien") : QString(),
             now ? QStringLiteral("nimmt") : QStringLiteral("nahm"), why);
}

// The file in folder under a name no file there has.
QString writeIn(const QString& folder, const QDateTime& at, const QByteArray& text)
{
    const QString file = folder + ZgnRecovery::FreeName(folder, at, [](const QDateTime& when) {
                             return AutoBackupKinds::FileName(AutoBackupKinds::Kind::Typed, when);
                         });
    shell::ReplaceFileWithData(file, text);
    return file;
}

// The file in the automatic-backup folder of the options (made where missing, as every keep of the
// program reaches it), where that takes nothing in the folder of her home. Its path; empty where neither
// took it, with a sentence for each in *why, as it is now or as it was at the end.
QString writeSomewhere(const clsApp* app, const QDateTime& at, const QByteArray& text, bool now,
                       QStringList* why)
{
    const clsSettingsOpt* opt = app && app->Settings() ? app->Settings()->Optionen() : nullptr;
    if (opt) {
        const QString autoFolder = AppFolders::WithTrailingSeparator(opt->FolderAutoBackup());
        try {
            return writeIn(ZgnRecovery(app->DataPath(), opt->FolderAutoBackup(), opt->FolderBackup(), {})
                               .AutoBackupFolder(),
                           at, text);
        } catch (...) {
            *why << tookNothing(autoFolder, true, now);
        }
    }
    QString refusal;
    const QString home = HomeKeepFolder::Provide(&refusal);
    if (home.isEmpty()) {
        *why << refusal;
        return {};
    }
    try {
        return writeIn(home, at, text);
    } catch (...) {
        *why << tookNothing(home, false, now);
    }
    return {};
}

QString whenText(const QDateTime& at)
{
    return QStringLiteral("am %1 um %2 Uhr")
        .arg(at.toString(QStringLiteral("dd.MM.yyyy")), at.toString(QStringLiteral("HH:mm")));
}

// A value as she typed it, its lines as any editor shows them.
QString lines(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    value.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    value.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    while (value.endsWith(QLatin1Char('\n')))
        value.chop(1);
    return value;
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

QString TypedKept::Text(const QList<Window>& windows, const QDateTime& at)
{
    // Read in a text editor, and copied from there back into the program: a short entry stands on its
    // label's line as the window shows the two side by side („Versetzt: ja“); a longer text or one of
    // several lines stands on lines of its own below its label, set apart by empty lines, so that it
    // is marked and copied whole without the label. No field is indented: what is copied is her text.
    constexpr int shortText = 60;
    QStringList out{
        QStringLiteral("%1: Eingaben, die beim Beenden nicht gespeichert werden konnten")
            .arg(Version::ProductName()),
        QStringLiteral("Das Programm wurde %1 beendet.").arg(whenText(at)),
        QString(),
        QStringLiteral("Sie können die Texte hier markieren, kopieren und im Programm wieder einfügen."),
    };
    for (const Window& window : windows) {
        const QString title = QStringLiteral("Fenster „%1“").arg(window.title);
        out << QString() << QString() << title << QString(title.size(), QLatin1Char('='));
        bool firstPart = true;
        for (const Part& part : window.parts) {
            if (!firstPart)
                out << QString() << QString(title.size(), QLatin1Char('-'));
            firstPart = false;
            QStringList heading = part.heading;
            heading.removeAll(QString());
            if (!heading.isEmpty())
                out << QString() << heading;
            out << QString();
            bool afterBlock = false;
            bool first = true;
            for (const Field& field : part.fields) {
                const QString value = lines(field.value);
                const bool block = value.contains(QLatin1Char('\n')) || value.size() > shortText;
                if (!first && (block || afterBlock))
                    out << QString();
                if (block)
                    out << QStringLiteral("%1:").arg(field.label) << value;
                else
                    out << QStringLiteral("%1: %2").arg(field.label,
                                                        value.isEmpty() ? QStringLiteral("(leer)") : value);
                afterBlock = block;
                first = false;
            }
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString TypedKept::Keep(clsApp* app, const QList<Window>& windows)
{
    const QDateTime at = WallClock();
    const QString text = Text(windows, at);
    QStringList why;
    // Another run of hers ending at the same moment neither writes back the notes it read before this
    // one noted its file, nor takes the same free name for its file in a folder both write in.
    const NotesLock locked;
    const QString kept = writeSomewhere(app, at, text.toUtf8(), false, &why);
    QList<Noted> notes = noted();
    if (kept.isEmpty()) {
        // No folder of hers took it: her settings keep the text for the next start, which puts it into a
        // file where a folder takes it then; the session's error output is the one other place it goes.
        notes << Noted{QString(), text, at, why.join(QLatin1Char(' '))};
        const bool noted = note(notes);
        if (!noted)
            markNowhere(at);
        std::fprintf(stderr, "%s\n%s\n%s\n",
                     qPrintable(QStringLiteral("Was Sie eingegeben hatten, konnte beim Beenden weder "
                                               "gespeichert noch als Datei abgelegt werden. %1 %2")
                                    .arg(why.join(QLatin1Char(' ')),
                                         noted ? QStringLiteral("Das Programm legt es beim nächsten Start "
                                                                "als Datei ab.")
                                               : QStringLiteral("Es steht nur hier:"))),
                     qPrintable(QString(40, QLatin1Char('-'))), text.toUtf8().constData());
        std::fflush(stderr);
        return {};
    }
    notes << Noted{kept, {}, {}, {}};
    note(notes);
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

QStringList TypedKept::TakeForStart(clsApp* app, const std::function<void(const QStringList&)>& noteFirst)
{
    // What another run of hers notes meanwhile stays noted for the next start.
    const NotesLock locked;
    const QList<Noted> notes = noted();
    QStringList marks;
    const QList<QDateTime> nowhere = nowhereMarks(&marks);
    if (notes.isEmpty() && nowhere.isEmpty())
        return {};
    const auto what = [](const QStringList& when) {
        QString ends = when.last();
        if (when.size() > 1)
            ends = QStringList(when.mid(0, when.size() - 1)).join(QStringLiteral(", ")) +
                   QStringLiteral(" und ") + ends;
        return QStringLiteral("Was Sie vor dem Beenden des Programms %1 eingegeben hatten und nicht mehr "
                              "gespeichert werden konnte")
            .arg(ends);
    };
    QStringList said;
    if (!nowhere.isEmpty()) {
        QStringList when;
        for (const QDateTime& at : nowhere)
            when << whenText(at);
        said << QStringLiteral(
                    "%1, ließ sich nirgends ablegen: Kein Ordner und auch nicht die Einstellungen des "
                    "Programms nahmen es auf (etwa weil der Datenträger voll war). Es steht nur in der "
                    "Fehlerausgabe der Sitzung, in der das Programm beendet wurde: bei einer Anmeldung "
                    "am Desktop meist in der Datei „.xsession-errors“ in Ihrem persönlichen Ordner oder "
                    "im Protokoll der Sitzung („journalctl --user“).")
                    .arg(what(when));
    }
    QList<Noted> left;
    QStringList leftWhen;
    QStringList whyNow;
    for (const Noted& one : notes) {
        if (!one.file.isEmpty()) {
            said << StartText(one.file);
            continue;
        }
        QStringList why;
        const QString file = writeSomewhere(app, one.at, one.text.toUtf8(), true, &why);
        if (file.isEmpty()) {
            whyNow = why;
            left << one;
            leftWhen << whenText(one.at);
            continue;
        }
        const QFileInfo info(file);
        said << QStringLiteral(
                    "%1, ließ sich beim Beenden in keinem Ordner als Datei ablegen: %2 Das Programm "
                    "hatte es in seinen Einstellungen aufbewahrt; es liegt jetzt in der Datei „%3“ "
                    "im Ordner '%4'.")
                    .arg(what({whenText(one.at)}), one.why, info.fileName(),
                         QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')));
    }
    // What still no folder takes is said once, for every end that left it.
    if (!left.isEmpty())
        said << QStringLiteral(
                    "%1, ließ sich beim Beenden in keinem Ordner als Datei ablegen, und auch jetzt "
                    "nicht: %2 Das Programm bewahrt es in seinen Einstellungen auf und legt es als "
                    "Datei ab, sobald einer dieser Ordner sie bei einem Start aufnimmt. Außerdem "
                    "steht es in der Fehlerausgabe der Sitzung, in der das Programm beendet wurde.")
                    .arg(what(leftWhen), whyNow.join(QLatin1Char(' ')));
    // Forgotten here only once noted where the box is said from: no end between loses it.
    if (noteFirst)
        noteFirst(said);
    for (const QString& mark : marks)
        QFile::remove(mark);
    note(left);
    return said;
}
