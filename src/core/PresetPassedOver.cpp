/*
 * Words the reasons why preset files were passed over and shows them in one box at the start.
 * SayAtStart builds an identity for each such file, compares it with the list kept as a JSON array
 * in the current user's registry, and hands Text the looks not listed there. Text takes each
 * reason from why, which goes by the verdict and the file status in the look. The present list
 * then replaces the stored one.
 */
#include "core/PresetPassedOver.h"

#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "platform/base/Accounts.h"
#include "platform/base/EntryWording.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace PresetPassedOver {

namespace {

// Her own account's: the sentence is hers to have read.
const QString Entry = QStringLiteral("VoreinstellungNichtUebernommenGesagt");

// The stored list, the box and its text all go by this one test, so a new verdict counts as passed
// over until it is excepted here.
bool passedOver(const SystemHive::Look& look)
{
    return look.verdict != SystemHive::Verdict::Taken && look.verdict != SystemHive::Verdict::Missing;
}

// Which file it is, as it lies, and why it was passed over.
QString identityOf(const SystemHive::Look& look)
{
    // Compared only as a whole string: a change in path, verdict or stamp makes a new identity. If
    // the format or the numbers of Verdict change, entries already stored stop matching and their
    // files are said once more.
    return QStringLiteral("%1|%2|%3")
        .arg(QDir::cleanPath(look.file))
        .arg(int(look.verdict))
        .arg(QString::fromLatin1(look.stamp));
}

#ifdef Q_OS_UNIX
// Who may write the entry besides its owner, as a sentence's subject and verb: the group named, or everyone.
QString writers(const struct stat& st)
{
    // The wider right is named first: with mode 0666 the answer is everyone, not the group. The
    // group's own bit is not tested, so this is for a status already judged writable by others.
    return (st.st_mode & S_IWOTH)
               ? QStringLiteral("alle Benutzerkonten dürfen")
               : QStringLiteral("die Gruppe „%1“ darf").arg(Accounts::GroupNameOf(st.st_gid));
}
#endif

// Why the file was passed over, as the end of a sentence after „denn“.
QString why(const SystemHive::Look& look)
{
#ifdef Q_OS_UNIX
    using SystemHive::Verdict;
    // Tells trouble at the file itself from trouble at a folder on its way. Both paths are
    // cleaned, so that a doubled slash does not make one place look like two.
    const bool atFile = QDir::cleanPath(look.at) == QDir::cleanPath(look.file);
    const QString owner = EntryWording::Account(look.st.st_uid);
    switch (look.verdict) {
    case Verdict::NoFile:
        if (!atFile)
            return QStringLiteral("auf dem Weg zu ihr liegt unter '%1' %2; ihr folgt das Programm nicht")
                .arg(look.at, EntryWording::What(look.st));
        if (S_ISLNK(look.st.st_mode))
            return QStringLiteral(
                       "an ihrer Stelle liegt %1, und einer Verknüpfung an dieser Stelle folgt das "
                       "Programm nicht")
                .arg(EntryWording::What(look.st));
        return QStringLiteral("an ihrer Stelle liegt %1").arg(EntryWording::What(look.st));
    case Verdict::NotOwners:
        return QStringLiteral("sie gehört dem Benutzerkonto %1, nicht dem Administrator").arg(owner);
    case Verdict::OthersWrite:
        return writers(look.st) + QStringLiteral(" sie ändern");
    case Verdict::FolderNotOwners:
        return QStringLiteral("ihr Ordner '%1' gehört dem Benutzerkonto %2, nicht dem Administrator")
            .arg(look.at, owner);
    case Verdict::FolderOthersWrite:
        // arg belongs to the second literal alone, so a percent sign in the group's name is not
        // taken for a place marker.
        return writers(look.st) +
               QStringLiteral(" in ihrem Ordner '%1' Dateien anlegen und ersetzen").arg(look.at);
    case Verdict::Unreadable:
        if (!atFile)
            return QStringLiteral("Ihr Benutzerkonto darf ihren Ordner '%1' nicht öffnen").arg(look.at);
        return QStringLiteral("Ihr Benutzerkonto darf sie nicht lesen");
    case Verdict::Damaged:
        return QStringLiteral("sie ist beschädigt oder keine Einstellungsdatei von Kalmora");
    case Verdict::Taken:
    case Verdict::Missing:
        break;
    }
#else
    Q_UNUSED(look);
#endif
    return QString();
}

QStringList saidBefore()
{
    QStringList said;
    const QString stored =
        clsSettings::ProgramRegistry(RegistryRoot::CurrentUser).ReadStrEntry(QString(), Entry, QString());
    // Empty or unparsable text gives an empty array, so the files count as unsaid and the box
    // comes again.
    for (const QJsonValue& one : QJsonDocument::fromJson(stored.toUtf8()).array())
        if (!one.toString().isEmpty())
            said << one.toString();
    return said;
}

} // namespace

QString Text(const QList<SystemHive::Look>& looks)
{
    QStringList sentences;
    for (const SystemHive::Look& look : looks)
        if (passedOver(look))
            sentences << QStringLiteral(
                             "Die Voreinstellungen für alle Benutzerkonten in der Datei '%1' werden "
                             "nicht übernommen, denn %2. Das Programm arbeitet mit Ihren eigenen "
                             "Einstellungen.")
                             .arg(QDir::toNativeSeparators(look.file), why(look));
    if (sentences.isEmpty())
        return QString();
    return sentences.join(QStringLiteral("\n\n")) +
           QStringLiteral("\n\n» Informieren Sie Ihren Administrator.");
}

void SayAtStart()
{
    const QStringList said = saidBefore();
    QStringList now;
    QList<SystemHive::Look> fresh;
    for (const SystemHive::Look& look : SystemHive::Looks()) {
        if (!passedOver(look))
            continue;
        // Noted even when said before: the stored list is replaced whole, and a file left out
        // would be said again at the next start.
        now << identityOf(look);
        if (!said.contains(now.last()))
            fresh << look;
    }
    if (!fresh.isEmpty())
        forms::MsgBox(Text(fresh), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      QStringLiteral("Einstellungen"));
    // A box the session's end answered was read by nobody: the next start says it again.
    if (now == said || forms::Unattended::IsOn())
        return;
    // A file no longer passed over drops out of the list here, so it is said again if it is passed
    // over later, even unchanged.
    clsSettings::ProgramRegistry(RegistryRoot::CurrentUser)
        .WriteStrEntry(
            QString(), Entry,
            now.isEmpty()
                ? QString()
                : QString::fromUtf8(
                      QJsonDocument(QJsonArray::fromStringList(now)).toJson(QJsonDocument::Compact)));
}

} // namespace PresetPassedOver
