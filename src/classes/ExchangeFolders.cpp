#include "classes/ExchangeFolders.h"

#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "platform/base/FolderShare.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
        clsSettings::ProgramRegistry(RegistryRoot::CurrentUser).ReadStrEntry(Section, LastKey, QString());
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

QString WriteProtectedMessage(const QString& target)
{
    const QString notice = shell::WriteProtectedNotice(target);
    if (notice.isEmpty())
        return {};
    return notice + QStringLiteral("\n\n» Heben Sie den Schreibschutz der Datei auf oder wählen Sie ein "
                                   "anderes Verzeichnis.");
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
