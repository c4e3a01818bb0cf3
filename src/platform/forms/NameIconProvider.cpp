#include "platform/forms/NameIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QObject>
#include <memory>

namespace forms {

namespace {

// Holds the provider among the owner's children: children go in the order they were made, so the
// provider outlives the model made before it.
class Holder : public QObject {
public:
    explicit Holder(QObject* owner) : QObject(owner), provider(std::make_unique<NameIconProvider>()) {}
    std::unique_ptr<NameIconProvider> provider;
};

} // namespace

QIcon NameIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QStringLiteral("Ordner");
    // The kind its name says, never a look inside.
    const QList<QMimeType> kinds = QMimeDatabase().mimeTypesForFileName(info.fileName());
    if (!kinds.isEmpty() && !kinds.first().comment().isEmpty())
        return kinds.first().comment();
    return QStringLiteral("Datei");
}

NameIconProvider* NameIconProvider::For(QObject* owner)
{
    return (new Holder(owner))->provider.get();
}

} // namespace forms
