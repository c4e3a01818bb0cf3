/*
 * Checks the splash window and the program information dialog, both fed by the values given to
 * Init. The splash is followed through its three ends: by call, by its timer, and at once when its
 * time is 0. ShowInfo returns only when its dialog is closed, so those tests first install a
 * ScopedAnswerer that reads the labels and presses cmdOK. Pictures of the windows are saved in the
 * temporary folder, and a failed save fails the test.
 */
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/ProgramFolder.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Each test calls Init before it shows anything, since name, version, picture and splash time come
// from there.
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

        // It stands for the time given and then goes by itself, however busy the machine.
        info.ShowSplash();
        // The timer is found as a child of info, so it has to stay parented to it, and be its only
        // timer, for this check to look at the right one.
        const auto* ending = info.findChild<QTimer*>();
        QVERIFY(ending && ending->isActive() && ending->isSingleShot());
        // The time is checked on the timer's interval and not with a clock. The 60000 ms below are
        // only the limit for waiting on a slow machine.
        QCOMPARE(ending->interval(), 200);
        QTRY_VERIFY_WITH_TIMEOUT(!info.IsSplashVisible(), 60000);

        // A second Init replaces the first one's values; with time 0, ShowSplash leaves no splash
        // standing.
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
            // The texts are copied while the dialog is open and compared after ShowInfo has
            // returned.
            for (QLabel* l : d.findChildren<QLabel*>())
                texts << l->text();
            QVERIFY(d.grab().save(QDir::temp().filePath(QStringLiteral("kalmora_proginfo.png"))));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        info.ShowInfo(nullptr);
        QVERIFY(texts.contains(QStringLiteral("OVX Kalmora")));
        // The version is put together from the three numbers 7, 2 and 0 given to Init.
        QVERIFY(texts.contains(QStringLiteral("Version 7.2.0")));
    }

    // The toolbar pictures are others' work under their licences: the window says whose, under
    // which licence, and names the file that holds the licences, which lies there; every line of
    // the window shows whole.
    void infoDialogSaysWhereThePicturesComeFrom()
    {
        ProgramInfo info;
        info.Init(QStringLiteral("OVX Kalmora"), 72, 7, 2, 0, QString(), 1500);
        QString pictures;
        QStringList clipped;
        forms::ScopedAnswerer answer([&](QDialog& d) {
            // The labels have their final sizes only after the layout has run; measured earlier,
            // they could seem clipped or whole by mistake.
            d.adjustSize();
            QCoreApplication::processEvents();
            pictures = d.findChild<QLabel*>(QStringLiteral("lblPictures"))->text();
            for (QLabel* l : d.findChildren<QLabel*>()) {
                const QRect room = l->contentsRect();
                // Measures the text as wrapped to the label's width. The result may be larger than
                // the room given: text needing 48 pixels in a label 32 high is reported as
                // clipped.
                const QRect needed =
                    l->fontMetrics().boundingRect(room, Qt::TextWordWrap | l->alignment(), l->text());
                // Two things must hold: the text fits its label, and the label, mapped to the
                // dialog's coordinates, lies wholly inside the dialog.
                if (!room.contains(needed) || !d.rect().contains(QRect(l->mapTo(&d, QPoint()), l->size())))
                    clipped << l->text();
            }
            QVERIFY(d.grab().save(QDir::temp().filePath(QStringLiteral("kalmora_proginfo_pictures.png"))));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        info.ShowInfo(nullptr);
        const QString file = shell::CopyrightFile();
        QCOMPARE(pictures,
                 QStringLiteral(
                     "Die Bilder der Symbolleiste stammen aus dem Tango-Projekt (gemeinfrei), drei davon "
                     "aus dem Symbolthema Adwaita von GNOME (CC BY-SA 3.0 oder LGPL 3). Die Lizenzen "
                     "stehen in der Datei %1.")
                     .arg(file));
        // The dialog sends the reader to this path, so a file must really be there; on failure the
        // path is printed.
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        // Compared with an empty list so that a failure shows a clipped text and not just a count.
        QCOMPARE(clipped, QStringList());
    }
};

KALMORA_TEST_MAIN(TestProgramInfo)
#include "tst_ProgramInfo.moc"
