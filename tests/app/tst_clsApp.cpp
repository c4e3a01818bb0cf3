#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "textbank/clsDBTextData.h"

#include <QFile>

class tst_clsApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixtureConnects();
    void autoBackupName();
};

void tst_clsApp::fixtureConnects()
{
    ErrorCatcher errors;
    AppFixture app;
    QVERIFY(mod_Main::gobjApp);
    QVERIFY(!app.App()->IsFailed());
    QVERIFY(app.ZgnData());
    QVERIFY(app.ZgnData()->IsDBOpen());
    QVERIFY(app.App()->TxtData());
    const int kla = app.Db().AddKla(QStringLiteral("O'Brien 3a"), 3);
    ado::Recordset rs = app.ZgnData()->GetZgnDataReadForward(
        QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas WHERE Klassen_ID = ?"), {kla});
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Value(QStringLiteral("Klassenbezeichnung")).toString(), QStringLiteral("O'Brien 3a"));
    QCOMPARE(app.DbFile(), app.DataDir() + QStringLiteral("Kalmo7.qmd"));
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::autoBackupName()
{
    QCOMPARE(clsApp::AutoBackupFileName(QDateTime(QDate(2014, 9, 25), QTime(14, 3, 7))),
             QStringLiteral("Kalmo7_2014-09-25_14-03-07.qmd.bak"));
}

KALMORA_TEST_MAIN(tst_clsApp)
#include "tst_clsApp.moc"
