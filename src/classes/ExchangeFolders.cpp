#include "classes/ExchangeFolders.h"

#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "platform/base/Accounts.h"
#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderShare.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace ExchangeFolders {

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

namespace {
const QString Section = QStringLiteral("Optionen");
const QString LastKey = QStringLiteral("FolderDataExchLast");
} // namespace

QString LastUsed()
{
    const QString last =
        clsSettings::ProgramRegistry(RegistryRoot::CurrentUser).ReadPathEntry(Section, LastKey, QString());
    // A stick pulled out or a folder deleted since is offered no more.
    return !last.isEmpty() && QFileInfo(last).isDir() ? WithSlash(last) : QString();
}

QString Offered(clsSettings& settings)
{
    const QString last = LastUsed();
    return last.isEmpty() ? settings.StndFolderDataExch() : last;
}

void Remember(const QString& folder)
{
    if (!folder.isEmpty())
        clsSettings::ProgramRegistry(RegistryRoot::CurrentUser).WriteStrEntry(Section, LastKey, folder);
}

void Forget()
{
    clsSettings::ProgramRegistry(RegistryRoot::CurrentUser).WriteStrEntry(Section, LastKey, QString());
}

bool ProvideForExport(clsSettings& settings, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    clsSettingsOpt* opt = settings.Optionen();
    if (!opt || !opt->FolderDataExch().isEmpty())
        return false;
    const QString proposed = QDir::fromNativeSeparators(settings.StndFolderDataExch());
    if (proposed.isEmpty() || QDir::cleanPath(proposed) != QDir::cleanPath(folder))
        return false;
    FolderShare::MakePath(folder);
    return QFileInfo(folder).isDir();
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

QString NoAccessMessage(const QString& folder)
{
    // The toolkit's look says no more than that it saw nothing: the medium's failure is its own.
    if (const int failed = FailedLookOnWay(folder)) {
        const CauseWording medium = FailedLookWording(failed, QDir::cleanPath(folder));
        return medium.text + QStringLiteral("\n\n» ") + medium.action;
    }
    return QStringLiteral("Beim Versuch auf das Verzeichnis  '") + folder +
           QStringLiteral("'  zuzugreifen ist ein Fehler aufgetreten.\n\n» Prüfen Sie, ob das angegebene "
                          "Verzeichnis existiert.");
}

QString WriteProtectedMessage(const QString& target)
{
    const QString notice = shell::WriteProtectedNotice(target);
    if (notice.isEmpty())
        return {};
    return notice + QStringLiteral("\n\n» Heben Sie den Schreibschutz der Datei auf oder wählen Sie ein "
                                   "anderes Verzeichnis.");
}

#ifdef Q_OS_UNIX
QString WayMessage(const QString& file, const EntryWay::Reached& way)
{
    const QString folder = WithSlash(QFileInfo(file).absolutePath());
    const QString notUsed = way.rule == EntryWay::Rule::Shared ? QStringLiteral("wird nicht gelesen.")
                                                               : QStringLiteral("wird nicht ersetzt.");
    if (way.Changed())
        // Another entry came in a folder's place while it was opened (a colleague exchanging it for a
        // link): what it leads to is not read, and the place is named, not guessed at.
        return QStringLiteral("Auf dem Weg zur Datei „%1“ im Ordner  '%2'  wurde %3, und die Datei %4")
            .arg(QFileInfo(file).fileName(), folder, EntryWay::ChangedClause(way), notUsed);
    if (way.Refused() && !way.atEntry) {
        // A link on the way to the folder: nothing it leads to is read or written.
        const QString account = EntryWording::Account(way.link.st_uid);
        return QStringLiteral("Auf dem Weg zur Datei „%1“ im Ordner  '%2'  liegt %3, und die Datei %4")
                   .arg(QFileInfo(file).fileName(), folder, EntryWay::RefusedLinkClause(way), notUsed) +
               QStringLiteral("\n\n» ") +
               (way.link.st_uid == ::geteuid()
                    ? QStringLiteral("Entfernen Sie die Verknüpfung „%1“").arg(way.refusedLink)
                    : QStringLiteral("Bitten Sie das Benutzerkonto %1, die Verknüpfung „%2“ zu entfernen")
                          .arg(account, way.refusedLink)) +
               QStringLiteral(", oder wählen Sie den Ordner, in dem die Datei wirklich liegt.");
    }
    return {};
}
#endif

QString RefusedEntryMessage(const QString& file, Use use, Holds holds)
{
#ifdef Q_OS_UNIX
    const bool reading = use == Use::Reading;
    // The way as the import reads it (no link at the file) or the export writes it (her own links at
    // the file lead to the file meant), judged at every folder from the root.
    const EntryWay::Reached way =
        EntryWay::To(file, reading ? EntryWay::Rule::Shared : EntryWay::Rule::OwnWay);
    const QString folder = WithSlash(QFileInfo(file).absolutePath());
    const QString notUsed =
        reading ? QStringLiteral("wird nicht gelesen.") : QStringLiteral("wird nicht ersetzt.");
    if (const QString said = WayMessage(file, way); !said.isEmpty())
        return said;
    // What lies under the name itself, not followed (a link of another account's at the name of an
    // export's file is that).
    struct stat st {};
    if (way.Refused())
        st = way.link;
    else if (!way.folder || ::fstatat(way.folder.Fd(), QFile::encodeName(way.name).constData(), &st,
                                      AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    const bool own = st.st_uid == ::geteuid();
    // The administrator's entries are nobody's to ask about; another account's name who made it.
    const bool colleagues = !own && st.st_uid != 0;
    const bool regular = S_ISREG(st.st_mode);
    const QString account = EntryWording::Account(st.st_uid);
    const QString entry = QStringLiteral("„%1“ im Ordner  '%2'  ").arg(QFileInfo(file).fileName(), folder);
    QString what;
    if (S_ISLNK(st.st_mode)) {
        // The export follows her own links at the name, and the administrator's: only another account's
        // link in a folder that others may write reaches here. The import follows none.
        what = QStringLiteral("Unter dem Namen ") + entry + QStringLiteral("liegt ") +
               EntryWording::What(st) + QStringLiteral("; ihr wird nicht gefolgt, und ") +
               (reading ? QStringLiteral("nichts wird gelesen.") : QStringLiteral("nichts wird ersetzt."));
    } else if (!regular) {
        what = QStringLiteral("Der Eintrag ") + entry + QStringLiteral("ist keine Datei, sondern ") +
               EntryWording::What(st) + QStringLiteral(", und ") + notUsed;
    } else if (!own && !Accounts::ModeGrants(st, use != Use::Reading)) {
        what = QStringLiteral("Die Datei ") + entry + QStringLiteral("gehört dem Benutzerkonto ") + account +
               QStringLiteral(" und ist nicht für Sie freigegeben; sie ") + notUsed;
    } else {
        return {};
    }
    QString hint;
    if (reading && regular)
        hint = QStringLiteral("Bitten Sie das Benutzerkonto ") + account +
               QStringLiteral(", Ihnen die Datei zum Lesen freizugeben.");
    else if (reading)
        hint = QStringLiteral("Lassen Sie die %1 als Datei in diesen Ordner exportieren.")
                   .arg(holds == Holds::Standards ? QStringLiteral("Standardeinstellungen")
                                                  : QStringLiteral("Zeugnisdaten"));
    else if (regular || colleagues)
        hint = QStringLiteral("Bitten Sie das Benutzerkonto ") + account +
               (regular ? QStringLiteral(", die Datei") : QStringLiteral(", den Eintrag")) +
               QStringLiteral(" zu entfernen, oder wählen Sie ein anderes Verzeichnis.");
    else
        hint = QStringLiteral("Entfernen Sie den Eintrag oder wählen Sie ein anderes Verzeichnis.");
    return what + QStringLiteral("\n\n» ") + hint;
#else
    Q_UNUSED(file);
    Q_UNUSED(use);
    Q_UNUSED(holds);
    return {};
#endif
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

QPlainTextEdit* FolderField(QWidget* parent, const QString& name, int lines)
{
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setTabChangesFocus(true);
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 12);
    return field;
}

QPushButton* PathButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Verzeichnis ändern"));
    button->setAutoDefault(false);
    if (caption == QLatin1String("..."))
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

} // namespace ExchangeFolders
