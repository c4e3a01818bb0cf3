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
// their start boxes keeps what each of them noted.
QStringList noted()
{
    QStringList sentences;
    for (const QJsonValue& one :
         QJsonDocument::fromJson(registry().ReadStrEntry(QString(), Entry, QString()).toUtf8()).array()) {
        if (!one.toString().isEmpty())
            sentences << one.toString();
    }
    return sentences;
}

} // namespace

bool UnreadAtStart::Note(const QStringList& sentences)
{
    if (sentences.isEmpty())
        return true;
    const NotesLock locked;
    QStringList all = noted();
    for (const QString& sentence : sentences) {
        if (!sentence.isEmpty() && !all.contains(sentence))
            all << sentence;
    }
    return registry().WriteStrEntry(
        QString(), Entry,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(all)).toJson(QJsonDocument::Compact)));
}

QStringList UnreadAtStart::Take()
{
    const NotesLock locked;
    const QStringList sentences = noted();
    if (!sentences.isEmpty())
        registry().WriteStrEntry(QString(), Entry, QString());
    return sentences;
}
