#include "app/UnreadAtStart.h"

#include "app/NotesLock.h"
#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "platform/forms/Unattended.h"
#include "platform/registry/RegistryKey.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString Entry = QStringLiteral("StartUnread");

// Her own account's: the sentences name her files, and any start of hers says them.
clsRegistry registry()
{
    return clsSettings::ProgramRegistry(RegistryRoot::CurrentUser);
}

// What the boxes said again at this start said: the one start of the run that says them.
QStringList& saidAgain()
{
    static QStringList said;
    return said;
}

// Each box a list of its sentences; an earlier build noted the sentences of one box as strings.
QList<QStringList> noted()
{
    QList<QStringList> boxes;
    QStringList loose;
    for (const QJsonValue& one :
         QJsonDocument::fromJson(registry().ReadStrEntry(QString(), Entry, QString()).toUtf8()).array()) {
        if (one.isString()) {
            if (!one.toString().isEmpty())
                loose << one.toString();
            continue;
        }
        QStringList box;
        for (const QJsonValue& sentence : one.toArray())
            if (!sentence.toString().isEmpty())
                box << sentence.toString();
        if (!box.isEmpty() && !boxes.contains(box))
            boxes << box;
    }
    if (!loose.isEmpty())
        boxes.prepend(loose);
    return boxes;
}

// A power cut after the write finds the note: the settings' file and its name flushed to the medium.
void makeLasting()
{
#ifdef Q_OS_UNIX
    const QString hive = RegistryKey::HiveFile(RegistryRoot::CurrentUser);
    for (const QString& path : {hive, QFileInfo(hive).absolutePath()}) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

bool write(const QList<QStringList>& boxes)
{
    QJsonArray all;
    for (const QStringList& box : boxes)
        all << QJsonArray::fromStringList(box);
    const bool written = registry().WriteStrEntry(
        QString(), Entry,
        all.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
    if (written)
        makeLasting();
    return written;
}

} // namespace

void UnreadAtStart::SayAgain()
{
    saidAgain().clear();
    for (const QStringList& box : Noted()) {
        forms::MsgBox(box.join(QStringLiteral("\n\n")), forms::Buttons::OKOnly, forms::Icon::Exclamation);
        if (!forms::Unattended::IsOn())
            Drop(box);
        saidAgain() << box;
    }
}

void UnreadAtStart::Say(const QStringList& sentences, forms::Icon icon)
{
    Note(sentences);
    Show(sentences, icon);
}

QStringList UnreadAtStart::New(const QStringList& sentences)
{
    QStringList box;
    for (const QString& sentence : sentences)
        if (!sentence.isEmpty() && !saidAgain().contains(sentence) && !box.contains(sentence))
            box << sentence;
    return box;
}

bool UnreadAtStart::Note(const QStringList& sentences)
{
    if (New(sentences).isEmpty())
        return true;
    const NotesLock locked;
    return NoteHeld(sentences);
}

bool UnreadAtStart::NoteHeld(const QStringList& sentences)
{
    const QStringList box = New(sentences);
    if (box.isEmpty())
        return true;
    QList<QStringList> all = noted();
    if (all.contains(box))
        return true;
    all << box;
    return write(all);
}

void UnreadAtStart::Show(const QStringList& sentences, forms::Icon icon)
{
    const QStringList box = New(sentences);
    if (box.isEmpty())
        return;
    forms::MsgBox(box.join(QStringLiteral("\n\n")), forms::Buttons::OKOnly, icon);
    // The end's own answer is nobody's reading.
    if (!forms::Unattended::IsOn())
        Drop(box);
}

void UnreadAtStart::Drop(const QStringList& box)
{
    const NotesLock locked;
    QList<QStringList> all = noted();
    if (all.removeAll(box) > 0)
        write(all);
}

QList<QStringList> UnreadAtStart::Noted()
{
    const NotesLock locked;
    return noted();
}
