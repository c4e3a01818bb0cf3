#include "classes/dlg_Path.h"
#include "platform/forms/MsgBox.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The folder picker: where it opens, what it answers for each way of closing.
class tst_dlg_Path : public QObject {
    Q_OBJECT

    enum Close { ByOk, ByCancel, ByEscape, ByCloseBox };

    // Runs the picker from a start folder, closes it the given way and answers SelPath.
    static QString run(const QString& start, Close how, QString* label = nullptr)
    {
        dlg_Path dlg;
        dlg.setSelPath(start);
        forms::ScopedAnswerer answer([&](QDialog& d) {
            if (label)
                *label = d.findChild<QLabel*>(QStringLiteral("lblFolder"))->text();
            SaveScreenshot(&d, QStringLiteral("dlg_Path"));
            switch (how) {
            case ByOk:
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                break;
            case ByCancel:
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                break;
            case ByEscape:
                QTest::keyClick(&d, Qt::Key_Escape);
                break;
            case ByCloseBox:
                d.close();
                break;
            }
        });
        forms::Exec(dlg);
        return dlg.SelPath();
    }

private Q_SLOTS:
    void answersByWayOfClosing_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("Ok") << int(ByOk) << true;
        QTest::newRow("close box") << int(ByCloseBox) << true;
        QTest::newRow("Abbrechen") << int(ByCancel) << false;
        QTest::newRow("Escape") << int(ByEscape) << false;
    }

    void answersByWayOfClosing()
    {
        QFETCH(int, how);
        QFETCH(bool, keeps);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Klassen/Export 3a"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(run(folder, Close(how)), keeps ? folder + QStringLiteral("/") : QString());
        // A start folder given with its final "/" comes back with one "/".
        QCOMPARE(run(folder + QStringLiteral("/"), Close(how)),
                 keeps ? folder + QStringLiteral("/") : QString());
    }

    // The tree opens at the folder it offers: every folder above it expanded, the folder chosen and
    // in sight, below forty others of its parent.
    void opensAtTheOfferedFolder()
    {
        QTemporaryDir dir;
        for (int i = 1; i <= 40; ++i)
            QVERIFY(QDir().mkpath(
                dir.filePath(QStringLiteral("Klassen/Alt %1").arg(i, 2, 10, QLatin1Char('0')))));
        const QString folder = dir.filePath(QStringLiteral("Klassen/Export 3a"));
        QVERIFY(QDir().mkpath(folder));
        dlg_Path dlg;
        dlg.setSelPath(folder);
        forms::ScopedAnswerer answer([&](QDialog& d) {
            auto* tree = d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
            const auto pathOf = [](const QModelIndex& i) {
                return i.data(QFileSystemModel::FilePathRole).toString();
            };
            // The folders are read in the background: the tree is looked at once the offered
            // folder's parent shows all its folders.
            QTRY_COMPARE(pathOf(tree->currentIndex()), folder);
            QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex().parent()), 41);
            QTest::qWait(200);
            QCOMPARE(pathOf(tree->currentIndex()), folder);
            for (QModelIndex up = tree->currentIndex().parent(); up.isValid(); up = up.parent())
                QVERIFY2(tree->isExpanded(up), qPrintable(pathOf(up)));
            QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
            SaveScreenshot(&d, QStringLiteral("dlg_Path_offered"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        forms::Exec(dlg);
        QCOMPARE(dlg.SelPath(), folder + QStringLiteral("/"));
    }

    // A volume gone since the list was made is said, with the program's title, and the list goes
    // back to the volume shown before.
    void volumeThatIsGoneIsSaid()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("Stick"));
        dlg_Path dlg;
        dlg.setSelPath(dir.path());
        QList<forms::MsgBoxRequest> told;
        QString before, after;
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest& r) {
                told << r;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                auto* drives = d.findChild<QComboBox*>(QStringLiteral("dlbDrive"));
                before = drives->currentData().toString();
                drives->addItem(gone, gone);
                drives->setCurrentIndex(drives->count() - 1);
                after = drives->currentData().toString();
                d.reject();
            });
        forms::Exec(dlg);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, gone + QStringLiteral(" ist nicht verfügbar."));
        QCOMPARE(told[0].title, QStringLiteral("OVX Kalmora"));
        QCOMPARE(told[0].icon, forms::Icon::Exclamation);
        QCOMPARE(after, before);
    }

    void startFolderThatIsGoneOpensItsParent()
    {
        QTemporaryDir dir;
        QCOMPARE(run(dir.filePath(QStringLiteral("weg/auch weg")), ByOk), dir.path() + QStringLiteral("/"));
    }

    void emptyStartOpensTheHomeFolderOnItsVolume()
    {
        QString label;
        QCOMPARE(run(QString(), ByOk, &label), QDir::homePath() + QStringLiteral("/"));
        QVERIFY2(label.startsWith(QStringLiteral("Ordner auf Laufwerk '")), qPrintable(label));
    }

    void volumeIsTheLongestMatchingMountPoint_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("on the stick") << "/media/stick/Klassen"
                                      << "/media/stick";
        QTest::newRow("the stick itself") << "/media/stick"
                                          << "/media/stick";
        QTest::newRow("same beginning, other volume") << "/media/sticker/a"
                                                      << "/";
        QTest::newRow("root") << "/home/lehrer"
                              << "/";
    }

    void volumeIsTheLongestMatchingMountPoint()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        const QStringList mounts{QStringLiteral("/"), QStringLiteral("/media/stick"),
                                 QStringLiteral("/media/st")};
        QCOMPARE(dlg_Path::VolumeOf(path, mounts), volume);
    }

    void anEmptyFolderIsAvailableAMissingOneIsNot()
    {
        QTemporaryDir dir;
        QVERIFY(dlg_Path::IsPathAvailable(dir.path()));
        QVERIFY(!dlg_Path::IsPathAvailable(dir.filePath(QStringLiteral("fehlt"))));
        QVERIFY(!dlg_Path::IsPathAvailable(QString()));
    }
};

KALMORA_TEST_MAIN(tst_dlg_Path)
#include "tst_dlg_Path.moc"
