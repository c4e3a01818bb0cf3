#include "classes/ExchangeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace ExchangeFolders {

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

bool CanList(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Without its final "/": a file given as a folder must show as the file it is.
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists())
        return true;
    return info.isDir() && info.isReadable() && info.isExecutable() && QDir(folder).isReadable();
}

void MakeBlue(QLabel* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
}

QVBoxLayout* StandardsList(QWidget* parent)
{
    auto* list = new QVBoxLayout;
    const QStringList items{QStringLiteral("Einstellungen für"), QStringLiteral("a)  Schuldaten"),
                            QStringLiteral("b)  Schullayout"), QStringLiteral("c)  Klassenstandards"),
                            QStringLiteral("d)  Fächerstandards")};
    for (int i = 0; i < items.size(); ++i) {
        auto* l = new QLabel(items.at(i), parent);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        if (i == 0)
            MakeBlue(l);
        else
            l->setContentsMargins(12, 0, 0, 0);
        list->addWidget(l);
    }
    return list;
}

} // namespace ExchangeFolders
