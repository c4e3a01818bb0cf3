#pragma once

#include "support/DbFixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class clsApp;
class clsDBZgnData;

// The application object (mod_Main::gobjApp) and the system object over a fresh report-card
// database, in settings and data folders of its own, for tests of windows that reach the data
// through gobjApp:
//   AppFixture app;
//   const int kla = app.Db().AddKla("3a", 3);          // rows arranged on the same file
//   clsDBZgnData* zgn = mod_Main::gobjApp->ZgnData();  // the connected facade
// Releasing the fixture releases both objects and puts the folders of the test back.
class AppFixture {
public:
    // With connect false only Init has run (settings made, nothing opened); call InitData on the
    // application object when the test has arranged what it needs.
    explicit AppFixture(bool connect = true);
    ~AppFixture();
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    clsApp* App() const;
    clsDBZgnData* ZgnData() const;
    // The database under the data folder, with its own connection and the row helpers.
    DbFixture& Db() { return m_db; }
    // The data folder, ending in a separator, and the database file in it.
    QString DataDir() const;
    QString DbFile() const { return m_db.DbFile(); }
    // The printer the program's print dialogs start with (the run's printer set-up file).
    void SetPrinter(const QString& name) const;
    // Makes data (a folder on a stick, say) the data folder with a copy of the fixture's database and
    // starts on it (for a fixture made with connect false). The database comes without its "Texte",
    // so the start says once that it begins with the delivered bank: true where that box was the
    // start's only word and no failure was reported.
    bool StartOnCopyIn(const QString& data);
    // Puts an older copy of her database in its place, as an older copy of her stick would lie there:
    // the copy is taken now, the class "4b" stored after it through the program's connection, and her
    // file moved to "ihre.qmd" in dir, whose path is answered.
    QString PutOlderCopyInPlace(const QString& dir);
    // The settings folder (XDG_CONFIG_HOME) of the fixture.
    QString ConfigDir() const { return m_home.filePath(QStringLiteral("config")); }

private:
    QTemporaryDir m_home;
    QByteArray m_prevConfig;
    QByteArray m_prevData;
    QByteArray m_prevCache;
    DbFixture m_db;
};
