#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

class frm_Main;

// Starts and ends the whole program as main() does, in settings and data folders of its own that
// stay for several starts (first start, later starts):
//   ProgramRun run;
//   QVERIFY(run.Start());
//   QCOMPARE(run.Window()->windowTitle(), "OVX Kalmora  7.2");
//   run.Close();
class ProgramRun {
public:
    ProgramRun();
    // Closes a running program and puts the folders of the test back.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The start procedure; true when the main window is open.
    bool Start();
    // Closes the main window as the user does and lets it go.
    void Close();
    frm_Main* Window() const;
    // A new class of 2010/11 held open by the running program, with pupils (surname, first name)
    // saved and the first one current; answers its ID (0 when none was made).
    qint32 AddKla(int klaSt, int hj, const QString& bez, const QList<QPair<QString, QString>>& pupils) const;
    // Pupils "Name1" … "Name<count>", each with the first name "Kim".
    static QList<QPair<QString, QString>> NumberedPupils(int count);

    // The standard data folder (ending in a separator) and the settings folder.
    QString DataDir() const;
    QString ConfigDir() const { return m_home.filePath(QStringLiteral("config")); }
    QString Home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_prevConfig;
    QByteArray m_prevData;
    QByteArray m_prevCache;
};
