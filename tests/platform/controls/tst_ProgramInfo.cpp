#include "platform/controls/ProgramInfo.h"
#include "platform/forms/MsgBox.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

class TestProgramInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splashEndsAtOnceOrAfterItsTime()
    {
        ProgramInfo info;
        info.Init(QStringLiteral("OVX Kalmora"), 72, 7, 2, 0, QStringLiteral("/fehlt/Kalmora.png"), 200);
        info.ShowSplash();
        QVERIFY(info.IsSplashVisible());
        QVERIFY(
            info.SplashWidget()->grab().save(QDir::temp().filePath(QStringLiteral("kalmora_splash.png"))));
        info.EndSplash();
        QVERIFY(!info.IsSplashVisible());

        info.ShowSplash();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!info.IsSplashVisible(), 3000);
        QVERIFY(clock.elapsed() < 2000);

        info.Init(QStringLiteral("OVX Kalmora"), 72, 7, 2, 0, QString(), 0);
        info.ShowSplash();
        QVERIFY(!info.IsSplashVisible());
    }

    void infoDialogShowsNameAndVersion()
    {
        ProgramInfo info;
        info.Init(QStringLiteral("OVX Kalmora"), 72, 7, 2, 0, QString(), 1500);
        QStringList texts;
        forms::ScopedAnswerer answer([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Programminfo"));
            for (QLabel* l : d.findChildren<QLabel*>())
                texts << l->text();
            QVERIFY(d.grab().save(QDir::temp().filePath(QStringLiteral("kalmora_proginfo.png"))));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        info.ShowInfo(nullptr);
        QVERIFY(texts.contains(QStringLiteral("OVX Kalmora")));
        QVERIFY(texts.contains(QStringLiteral("Version 7.2.0")));
    }
};

KALMORA_TEST_MAIN(TestProgramInfo)
#include "tst_ProgramInfo.moc"
