#include "app/UnreadAtStart.h"

#include "app/NotesLock.h"
#include "core/clsRegistry.h"
#include "core/clsSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString Entry = QStringLiteral("StartUnread");

// Her own account's: the sentences name her files, and any start of hers says them.
clsRegistry registry()
{
    return clsSettings::ProgramRegistry(RegistryRoot::CurrentUser);
}

// Read, changed and written back under the lock of her notes: a logout that ends two runs of hers at
// their start boxes keeps what each of them noted. Each box a list of its sentences; an earlier build noted
// the sentences of one box as strings.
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

bool write(const QList<QStringList>& boxes)
{
    QJsonArray all;
    for (const QStringList& box : boxes)
        all << QJsonArray::fromStringList(box);
    return registry().WriteStrEntry(
        QString(), Entry,
        all.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

} // namespace

bool UnreadAtStart::Note(const QStringList& box)
{
    if (box.isEmpty())
        return true;
    const NotesLock locked;
    QList<QStringList> all = noted();
    if (all.contains(box))
        return true;
    all << box;
    return write(all);
}

QList<QStringList> UnreadAtStart::Take()
{
    const NotesLock locked;
    const QList<QStringList> boxes = noted();
    if (!boxes.isEmpty())
        write({});
    return boxes;
}
