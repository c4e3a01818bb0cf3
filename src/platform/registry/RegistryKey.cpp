#include "platform/registry/RegistryKey.h"

#include <QDebug>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

namespace {

// The name under which QSettings keeps a key's unnamed value (the native registry maps it there too).
const QString UnnamedValue = QStringLiteral("Default");

std::unique_ptr<QSettings> openHive(RegistryRoot root)
{
#ifdef Q_OS_WIN
    const QString hive = root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                            : QStringLiteral("HKEY_CURRENT_USER");
    return std::make_unique<QSettings>(hive, QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(RegistryKey::HiveFile(root), QSettings::IniFormat);
#endif
}

} // namespace

RegistryKey::RegistryKey(RegistryRoot root, const QString& keyPath) : m_root(root)
{
    // QSettings separates groups by "/"; the registry separates key parts by "\".
    QStringList parts = QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    parts.removeAll(QString());
    m_group = parts.join(QLatin1Char('/'));
}

QString RegistryKey::HiveFile(RegistryRoot root)
{
#ifdef Q_OS_WIN
    Q_UNUSED(root);
    return QString();
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + (root == RegistryRoot::LocalMachine ? QStringLiteral("/Orvandis/Kalmora72-machine.ini")
                                                      : QStringLiteral("/Orvandis/Kalmora72.ini"));
#endif
}

QString RegistryKey::settingsKey(const QString& valueName) const
{
    const QString name = valueName.isEmpty() ? UnnamedValue : valueName;
    return m_group.isEmpty() ? name : m_group + QLatin1Char('/') + name;
}

QString RegistryKey::Value(const QString& valueName) const
{
    const std::unique_ptr<QSettings> store = openHive(m_root);
    const QVariant v = store->value(settingsKey(valueName));
    // A hand-written INI value with an unquoted comma comes back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool RegistryKey::SetValue(const QString& valueName, const QString& value) const
{
    const std::unique_ptr<QSettings> store = openHive(m_root);
    store->setValue(settingsKey(valueName), value);
    store->sync();
    if (store->status() == QSettings::NoError)
        return true;
    qWarning().noquote() << "Registry value not written:" << settingsKey(valueName) << store->fileName();
    return false;
}
