#include "importassistant/ImpFileCheck.h"

#include "classes/ExchangeFolders.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace ImpFileCheck {

bool CanReadFolder(const QString& folder)
{
    if (!ExchangeFolders::CanList(folder))
        return false;
    // A folder that is not there passes, unless a file stands where a folder above it should be.
    QFileInfo up(QDir::cleanPath(folder));
    while (!up.exists() && up.path() != up.filePath())
        up = QFileInfo(up.path());
    return !up.exists() || up.isDir();
}

QString FindExchangeFile(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : {FileName, ShortName}) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
        for (const QString& p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(p);
    }
    return QString();
}

bool IsJetFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(4))
        return false;
    const QByteArray engine = f.read(15);
    return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

std::optional<ImpDBType> ImpDBTypeOf(const QDomDocument& verRecs)
{
    const QDomElement rec = verRecs.documentElement().firstChildElement(QStringLiteral("Rec"));
    if (rec.isNull())
        return std::nullopt;
    const QString ver = rec.firstChildElement(QStringLiteral("MajorVer")).text() + QLatin1Char('.') +
                        rec.firstChildElement(QStringLiteral("MinorVer")).text();
    if (ver == QLatin1String("7.2"))
        return Type72;
    if (ver == QLatin1String("7.1") || ver == QLatin1String("7.0"))
        return Type7071;
    if (ver == QLatin1String("6.0") || ver == QLatin1String("5.0"))
        return Type5060;
    return std::nullopt;
}

} // namespace ImpFileCheck
