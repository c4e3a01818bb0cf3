/*
 * Builds a running program on a temporary home and a fresh database, and takes it down again. The
 * constructor redirects the environment and the stored data path before it creates the global
 * system and application objects, which the accessors then read. Because those objects are global,
 * only one fixture can be in use at a time. Two further methods rearrange database files to
 * imitate a stick with an older copy or a start in another folder.
 */
#include "support/AppFixture.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "core/clsSystem.h"
#include "platform/base/DataFolder.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/RegistryFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>

AppFixture::AppFixture(bool connect)
    : m_prevConfig(qgetenv("XDG_CONFIG_HOME")), m_prevData(qgetenv("XDG_DATA_HOME")),
      m_prevCache(qgetenv("XDG_CACHE_HOME"))
{
    qputenv("XDG_CONFIG_HOME", ConfigDir().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
    // The account's own folder (sends, work folders) is the fixture's too.
    qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toLocal8Bit());
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"),
                         QDir::toNativeSeparators(m_db.Dir()));
    RegistryFiles::HideKla12MarginHint();

    // Objects left by an earlier test go first; deleting null does nothing.
    delete mod_Main::gobjApp;
    delete mod_Main::gobjSystem;
    mod_Main::gobjSystem = new clsSystem();
    mod_Main::gobjApp = new clsApp(TestDrives());
    mod_Main::gobjApp->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    if (connect)
        mod_Main::gobjApp->InitData();
}

AppFixture::~AppFixture()
{
    // This runs before the members are destroyed, so the program is gone before its temporary home
    // and database are removed.
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    delete mod_Main::gobjSystem;
    mod_Main::gobjSystem = nullptr;
    // The next test chooses a data folder of its own, or none.
    DataFolder::Current().Choose(QString());
    qputenv("XDG_CONFIG_HOME", m_prevConfig);
    qputenv("XDG_DATA_HOME", m_prevData);
    qputenv("XDG_CACHE_HOME", m_prevCache);
}

clsApp* AppFixture::App() const
{
    return mod_Main::gobjApp;
}

clsDBZgnData* AppFixture::ZgnData() const
{
    return mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
}

QString AppFixture::DataDir() const
{
    return mod_Main::gobjApp ? mod_Main::gobjApp->DataPath() : QString();
}

void AppFixture::SetPrinter(const QString& name) const
{
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the name is there for a dialog opened afterwards.
    QSettings(App()->PrinterSetupFile(), QSettings::IniFormat).setValue(QStringLiteral("Printer/Name"), name);
}

QString AppFixture::PutOlderCopyInPlace(const QString& dir)
{
    const QString older = QDir(dir).filePath(QStringLiteral("älter.qmd"));
    const QString aside = QDir(dir).filePath(QStringLiteral("ihre.qmd"));
    if (!QFile::copy(DbFile(), older))
        return {};
    // Stored after the copy was taken, so "4b" is in her file but not in the older one.
    ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    // A rename within one file system keeps the open file, so on Linux the program's connection
    // stays with "ihre.qmd" while DbFile() now names the older copy.
    if (!QFile::rename(DbFile(), aside) || !QFile::copy(older, DbFile()))
        return {};
    return aside;
}

bool AppFixture::StartOnCopyIn(const QString& data)
{
    // The file name is appended directly, so data must end in a separator. QFile::copy never
    // overwrites, so a database already there makes this false.
    if (!QDir().mkpath(data) || !QFile::copy(DbFile(), data + QStringLiteral("Kalmo7.qmd")))
        return false;
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
    // Catches the boxes from both Init and InitData, so the count below covers the whole start.
    ErrorCatcher started;
    App()->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    App()->InitData();
    return started.Count() == 0 && started.Boxes().size() == 1 && DataDir() == data;
}
