#include "core/clsRegistry.h"

#include "core/CritErrorHandler.h"
#include "core/SettingsNotTaken.h"
#include "core/mod_Main.h"
#include "platform/ado/SqliteError.h"
#include "platform/forms/MsgBox.h"
#include "platform/registry/KeptHive.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

const QString Module = QStringLiteral("cRegistry");

// The action whose failed writes are told when it ends; none: each is told at once.
clsRegistry::OneMessage* s_action = nullptr;

// Whether the medium's failed look at a hive was told already, since the last value written: while
// it stays away, every later value not written is the same failure, told once.
bool s_failedLookTold = false;

// What lies under a hive's name that holds no settings, and whose it is ("ein Ordner, der Ihrem
// Benutzerkonto gehört"), with the pronouns that refer to it (object, subject).
struct NoSettingsFile {
    QString what;
    QString it;
    QString itIs;
};

NoSettingsFile describe(const KeptHive::KeptAside& found)
{
    const QString folder = found.link ? QStringLiteral("einem Ordner") : QStringLiteral("ein Ordner");
    const QString fifo =
        found.link ? QStringLiteral("einer Pipe (FIFO)") : QStringLiteral("eine Pipe (FIFO)");
    const QString device =
        found.link ? QStringLiteral("einer Gerätedatei") : QStringLiteral("eine Gerätedatei");
    NoSettingsFile said;
    said.what = found.found == KeptHive::Found::Folder ? folder
                : found.found == KeptHive::Found::Fifo ? fifo
                                                       : device;
    if (found.link)
        said.what = QStringLiteral("eine Verknüpfung zu ") + said.what;
    const bool masculine = !found.link && found.found == KeptHive::Found::Folder;
    const QString which = masculine ? QStringLiteral("der") : QStringLiteral("die");
    said.it = masculine ? QStringLiteral("ihn") : QStringLiteral("sie");
    said.itIs = masculine ? QStringLiteral("er") : QStringLiteral("sie");
    if (found.owner == qint64(::geteuid()))
        said.what += QStringLiteral(", %1 Ihrem Benutzerkonto gehört").arg(which);
    else if (found.owner >= 0)
        said.what += QStringLiteral(", %1 dem Benutzerkonto „%2“ gehört")
                         .arg(which, mod_Main::AccountName(uid_t(found.owner)));
    return said;
}

} // namespace

clsRegistry::OneMessage::OneMessage() : m_outer(s_action)
{
    s_action = this;
}

clsRegistry::OneMessage::~OneMessage()
{
    s_action = m_outer;
    if (!m_unwritten)
        return;
    if (m_outer) {
        if (!m_outer->m_unwritten) {
            m_outer->m_unwritten = m_unwritten;
            m_outer->m_systemError = m_systemError;
        }
        return;
    }
    try {
        tellUnwritten(*m_unwritten, m_systemError);
    } catch (...) {
    }
}

// A value not written is told at once, or by the action around it when that ends. The settings
// file is named by its name: where it lies is no business of the teacher's, and a path into the
// user's configuration folder would only hide the name. Something that is no file under its name is
// the cause, and said as such; so is the cause that the system's error code names (a full disk, a
// disk that reports a write error, a file system that refuses to replace the file). A look at the
// file that the medium failed is said in the medium's one sentence, which names the folder (the
// medium gone is where the teacher must look), and once while it stays away. Only where no cause is
// known are the two likely ones named.
void clsRegistry::tellUnwritten(RegistryRoot root, int systemError)
{
    if (s_action) {
        if (!s_action->m_unwritten) {
            s_action->m_unwritten = root;
            s_action->m_systemError = systemError;
        }
        return;
    }
    const QString hive = ado::ShownFileName(RegistryKey::HiveFile(root));
    QString text;
    if (IsFailedLook(systemError)) {
        // The medium failed the look at the file or its folder: nothing is known of what lies there.
        if (s_failedLookTold)
            return;
        s_failedLookTold = true;
        const CauseWording medium =
            FailedLookWording(systemError, QFileInfo(RegistryKey::HiveFile(root)).absolutePath());
        text = QStringLiteral("Die Einstellungen konnten nicht in der Datei %1 gespeichert werden, %2. %3")
                   .arg(hive, medium.because, medium.action);
    } else if (const std::optional<KeptHive::KeptAside> other = KeptHive::NoSettingsFileAt(root))
        text = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden, denn an der Stelle "
                              "der Einstellungsdatei %1 liegt %2.")
                   .arg(hive, describe(*other).what);
    else if (const FailureCause cause = CauseOfSystemError(systemError); cause != FailureCause::Other)
        text = CritErrorHandler::WriteFailureText(
            QStringLiteral("Die Einstellungen konnten nicht in der Datei %1 gespeichert werden").arg(hive),
            cause);
    else
        text = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. Der Datenträger ist "
                              "voll, oder Sie haben keine Schreibrechte für die Datei %1.")
                   .arg(hive);
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Einstellungen"));
}

// A hive file that is not taken goes aside as soon as it is found, never deleted, and is told once
// for each file put under its name, so the teacher reads it at the start and not at every value
// read. The sentence says why it was not taken, where it lies now, and which data folder it named,
// since that may be all she needs to find her classes. Something that is no file at all stays where
// it is and is told once for as long as it lies there, with the settings it keeps from being saved.
// True when it told just now of something that is no file.
bool clsRegistry::tellNotTaken(RegistryRoot root, const QByteArray& stamp)
{
    const std::optional<KeptHive::KeptAside> kept = KeptHive::KeepAside(root);
    static QByteArray told[2];
    QByteArray& last = told[root == RegistryRoot::LocalMachine ? 0 : 1];
    if (!kept || last == stamp)
        return false;
    last = stamp;
    const QString hive = ado::ShownFileName(RegistryKey::HiveFile(root));
    if (kept->found != KeptHive::Found::SettingsFile) {
        const NoSettingsFile said = describe(*kept);
        forms::MsgBox(
            QStringLiteral("An der Stelle der Einstellungsdatei %1 liegt %2; das Programm lässt %3, "
                           "wie %4 ist, nimmt die Grundeinstellungen und kann dort nichts speichern, "
                           "bis %4 entfernt ist.")
                .arg(hive, said.what, said.it, said.itIs),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Einstellungen"));
        return true;
    }
    const bool own = kept->owner == qint64(::geteuid());
    QString text;
    if (own)
        text =
            QStringLiteral("Die Rechte Ihrer Einstellungsdatei %1 waren zu offen, denn andere Benutzerkonten "
                           "durften sie ändern")
                .arg(hive);
    else if (kept->owner > 0)
        text = QStringLiteral("Die Einstellungsdatei %1 gehört dem Benutzerkonto „%2“")
                   .arg(hive, mod_Main::AccountName(uid_t(kept->owner)));
    else
        text = QStringLiteral("Die Einstellungsdatei %1 darf von anderen Benutzerkonten geändert werden")
                   .arg(hive);
    text += kept->moved ? QStringLiteral("; das Programm liest sie daher nicht, hebt sie unter dem Namen %1 "
                                         "auf und nimmt die Grundeinstellungen.")
                              .arg(ado::ShownFileName(kept->path))
                        : QStringLiteral("; das Programm liest sie daher nicht, lässt sie, wie sie ist, und "
                                         "nimmt die Grundeinstellungen.");
    if (const QString named = SettingsNotTaken::NamedDataFolder(kept->path); !named.isEmpty())
        text += QStringLiteral(" Wählen Sie unter Extras → Optionen den Datenordner '%1' wieder, wenn Ihre "
                               "Daten dort liegen.")
                    .arg(named);
    else if (own)
        text +=
            QStringLiteral(" Stellen Sie unter Extras → Optionen wieder ein, was Sie dort geändert hatten.");
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Einstellungen"));
    return false;
}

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

QString clsRegistry::ReadPathEntry(const QString& vstrSection, const QString& vstrEntry,
                                   const QString& vstrDefault) const
{
    const QString value = ReadStrEntry(vstrSection, vstrEntry, QString());
    if (value.isEmpty())
        return vstrDefault;
    // As a shell reads it at a word's start; „~anna/“ and „$HOMEDIR“ are no home of hers.
    for (const QString& home : {QStringLiteral("~"), QStringLiteral("$HOME")})
        if (value == home || value.startsWith(home + QLatin1Char('/'))) {
            QString own = QDir::homePath();
            if (own.endsWith(QLatin1Char('/')))
                own.chop(1);
            const QString path = own + value.mid(home.size());
            return path.isEmpty() ? QStringLiteral("/") : path;
        }
    return value;
}

bool clsRegistry::WriteStrEntry(const QString& vstrSection, const QString& vstrEntry,
                                const QString& vstrValue) const
{
    try {
        return SetKeyStrValue(keyPath(vstrSection), vstrEntry, vstrValue);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("WriteStrEntry"));
        return false;
    }
}

QString clsRegistry::GetKeyStrValue(RegistryRoot root, const QString& keyPath, const QString& valueName) const
{
    try {
        QByteArray stamp;
        // A hive not taken reads as empty; the administrator's values beneath the machine hive hold still.
        if (!RegistryKey::IsTaken(root, &stamp))
            tellNotTaken(root, stamp);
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

bool clsRegistry::SetKeyStrValue(const QString& keyPath, const QString& valueName, const QString& value) const
{
    try {
        // A file not taken that no read has met yet is told as well before a new one takes its place.
        QByteArray stamp;
        bool toldNoFile = false;
        if (!RegistryKey::IsTaken(m_root, &stamp))
            toldNoFile = tellNotTaken(m_root, stamp);
        int systemError = 0;
        if (RegistryKey(m_root, keyPath).SetValue(valueName, value, &systemError)) {
            s_failedLookTold = false;
            return true;
        }
        // Something that is no file under the hive's name, told by this very write, said already
        // that nothing is saved there.
        if (!toldNoFile)
            tellUnwritten(m_root, systemError);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetKeyStrValue"));
    }
    return false;
}
