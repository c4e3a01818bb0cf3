#include "core/clsRegistry.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QTimer>

namespace {

const QString Module = QStringLiteral("cRegistry");

// A dialog writes a dozen values on OK: one message says that they were not stored. The next
// action that fails is told again.
void reportUnwritten(RegistryRoot root)
{
    static bool told = false;
    if (told)
        return;
    told = true;
    forms::MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. Der Datenträger ist "
                                 "voll, oder Sie haben keine Schreibrechte für die Datei '%1'.")
                      .arg(QDir::toNativeSeparators(RegistryKey::HiveFile(root))),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Einstellungen"));
    QTimer::singleShot(0, [] { told = false; });
}

} // namespace

void clsRegistry::Init(RegistryRoot vudtKeyRoot, const QString& vstrKeyBranch, const QString& vstrKeyCompany,
                       const QString& vstrKeyProduct)
{
    m_root = vudtKeyRoot;
    m_branch = vstrKeyBranch;
    m_company = vstrKeyCompany;
    m_product = vstrKeyProduct;
}

QString clsRegistry::keyPath(const QString& section) const
{
    QString path = m_branch + QLatin1Char('\\') + m_company + QLatin1Char('\\') + m_product;
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

QString clsRegistry::ReadStrEntry(const QString& vstrSection, const QString& vstrEntry,
                                  const QString& vstrDefault) const
{
    try {
        const QString path = keyPath(vstrSection);
        QString value;
        if (m_root == RegistryRoot::LocalMachine) {
            value = GetKeyStrValue(RegistryRoot::LocalMachine, path, vstrEntry);
        } else {
            value = GetKeyStrValue(RegistryRoot::CurrentUser, path, vstrEntry);
            if (value.isEmpty())
                value = GetKeyStrValue(RegistryRoot::LocalMachine, path, vstrEntry);
        }
        return value.isEmpty() ? vstrDefault : value;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ReadStrEntry"));
        return QString();
    }
}

void clsRegistry::WriteStrEntry(const QString& vstrSection, const QString& vstrEntry,
                                const QString& vstrValue) const
{
    try {
        SetKeyStrValue(keyPath(vstrSection), vstrEntry, vstrValue);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("WriteStrEntry"));
    }
}

QString clsRegistry::GetKeyStrValue(RegistryRoot root, const QString& keyPath, const QString& valueName) const
{
    try {
        QString value = RegistryKey(root, keyPath).Value(valueName);
        // Tools that count the terminating zero into a value's length leave it in the text.
        if (value.endsWith(QChar(0)))
            value.chop(1);
        return value;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetKeyStrValue"));
        return QString();
    }
}

void clsRegistry::SetKeyStrValue(const QString& keyPath, const QString& valueName, const QString& value) const
{
    try {
        if (!RegistryKey(m_root, keyPath).SetValue(valueName, value))
            reportUnwritten(m_root);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetKeyStrValue"));
    }
}
