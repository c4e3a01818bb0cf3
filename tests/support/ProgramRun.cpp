/*
 * Runs the program's start and end inside the test process, with the XDG variables pointing into a
 * temporary folder while the object lives. That folder outlasts Close, so a second Start finds
 * what the first one left. AddKla works on the running program's database and therefore needs a
 * Start that succeeded.
 */
#include "support/ProgramRun.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/AppFolders.h"
#include "core/mod_Main.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/KeyboardRules.h"
#include "platform/forms/WindowRules.h"
#include "program/StartUp.h"
#include "support/FixedDrives.h"
#include "support/RegistryFiles.h"

#include <QCoreApplication>
#include <QEvent>

ProgramRun::ProgramRun()
    : m_prevConfig(qgetenv("XDG_CONFIG_HOME")), m_prevData(qgetenv("XDG_DATA_HOME")),
      m_prevCache(qgetenv("XDG_CACHE_HOME"))
{
    // The old values were taken in the initializer list, before these lines overwrite them. The
    // hint is stored last, once the variables point to the run's own folders.
    qputenv("XDG_CONFIG_HOME", ConfigDir().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
    // The account's own folder (sends, work folders) is the run's too.
    qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toLocal8Bit());
    RegistryFiles::HideKla12MarginHint();
}

ProgramRun::~ProgramRun()
{
    // Closing comes first, so that the window still ends with the run's folders in force.
    Close();
    qputenv("XDG_CONFIG_HOME", m_prevConfig);
    qputenv("XDG_DATA_HOME", m_prevData);
    qputenv("XDG_CACHE_HOME", m_prevCache);
}

bool ProgramRun::Start()
{
    // The rules the program puts onto its application as it prepares it.
    forms::InstallWindowRules();
    forms::InstallKeyboardRules();
    // Deferred deletions are sent by hand afterwards because no event loop need be running in a
    // test.
    const bool runs = mod_Main::Main(TestDrives());
    // Windows closed during the start are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return runs;
}

void ProgramRun::Close()
{
    // Without a window there is nothing to close, so the destructor may call this after the test
    // already did.
    if (frm_Main* frm = frm_Main::Current())
        frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frm_Main* ProgramRun::Window() const
{
    return frm_Main::Current();
}

QString ProgramRun::DataDir() const
{
    return AppFolders::DefaultDataFolder();
}

QList<QPair<QString, QString>> ProgramRun::NumberedPupils(int count)
{
    // Counting starts at 1: a count of 2 gives Name1 and Name2, and 0 gives an empty list.
    QList<QPair<QString, QString>> pupils;
    for (int i = 1; i <= count; ++i)
        pupils.append({QStringLiteral("Name%1").arg(i), QStringLiteral("Kim")});
    return pupils;
}

qint32 ProgramRun::AddKla(int klaSt, int hj, const QString& bez,
                          const QList<QPair<QString, QString>>& pupils) const
{
    const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
    const qint32 id = klas->AddNewByDef(klaSt, hj, bez, 20102011, 0);
    if (id <= 0)
        return 0;
    clsSchues* schues = klas->Item(id)->Schues().get();
    for (const auto& [name, vorname] : pupils) {
        const auto schue = schues->AddNew();
        schue->setName(name);
        schue->setVorname(vorname);
    }
    // The pupils are saved together after the loop, and the first is made current only after the
    // refresh.
    schues->Sync();
    schues->Refresh();
    schues->MoveFirst();
    return id;
}
