/*
 * Drives the browse dialog of the pupil import control with real clicks and checks the path in the
 * field, the names listed and the messages said. Each test builds a temporary folder tree, hands a
 * start folder to Init, installs an ErrorCatcher whose handler works on the dialog, and only then
 * clicks cmdBrowse. The handler copies what it sees into locals, which are compared once the click
 * has returned. The tests with a colleague's link need root, and they watch the private folder
 * with FolderOpens, so that a look behind the link is noticed even if the list never shows it.
 */
#include "platform/controls/OVXImpExtSchues.h"
#include "platform/forms/MsgBox.h"
#include "support/ColleaguesFolder.h"
#include "support/ErrorCatcher.h"
#include "support/ExchangingColleague.h"
#include "support/FolderOpens.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The file choice of the pupil import's first step, through its file dialog.
class tst_OVXImpExtSchues : public QObject {
    Q_OBJECT

    static void write(const QString& file)
    {
        // A failing QVERIFY returns from this helper only. The test is then marked as failed, but
        // its caller runs on without the file.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Meier;Jan;m\n");
    }
    // Reads the names under the view's root index, which is the folder listed at this moment, in
    // the order of the view's model. Rows outside that folder do not count.
    static QStringList shown(QListView* list)
    {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names << list->model()->index(row, 0, list->rootIndex()).data().toString();
        return names;
    }
    // Gives an invalid index when no row has the name, so callers check isValid() where the row
    // may be absent. The index is good only until the model changes; look it up again after a
    // wait.
    static QModelIndex row(QListView* list, const QString& name)
    {
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
            if (list->model()->index(r, 0, list->rootIndex()).data().toString() == name)
                return list->model()->index(r, 0, list->rootIndex());
        return {};
    }

private Q_SLOTS:
    // The folder offered shows its text files (another kind where chosen), and a double click on
    // one takes its path into the field.
    void chosenByDoubleClick()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Klassen"))));
        write(dir.filePath(QStringLiteral("schueler.csv")));
        write(dir.filePath(QStringLiteral("liste.txt")));
        write(dir.filePath(QStringLiteral("bild.png")));
        OVXImpExtSchues ctrl;
        ctrl.Init(QStringLiteral("3a"), false, dir.path());
        // The handler must be installed before the click below, because the results are compared
        // as soon as click() returns.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Datei mit Schülerdaten öffnen"));
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            // Under the text filter bild.png stays out, while the folder Klassen is listed
            // although it matches no pattern. The list is filled with a delay, so the comparison
            // is retried.
            QTRY_COMPARE(shown(list), (QStringList{QStringLiteral("Klassen"), QStringLiteral("liste.txt"),
                                                   QStringLiteral("schueler.csv")}));
            auto* kinds = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QCOMPARE(kinds->currentText(), QStringLiteral("Textdateien (*.csv *.txt)"));
            kinds->setCurrentIndex(1);
            // The second kind lets bild.png in as well: one folder and three files make four rows.
            QTRY_COMPARE(shown(list).size(), 4);
            SaveScreenshot(&d, QStringLiteral("OVXImpExtSchues_file_dialog"));
            // The position is taken only now, since the wider filter can move the rows.
            // visualRect() is in viewport coordinates, which is why the clicks go to the viewport
            // and not to the list itself.
            const QRect at = list->visualRect(row(list, QStringLiteral("schueler.csv")));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        });
        ctrl.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        QCOMPARE(ctrl.FileField()->text(), dir.filePath(QStringLiteral("schueler.csv")));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
    }

    // The folder offered, or the file in the field, lies behind a colleague's link in the group's
    // folder, to a private folder of hers: the dialog opens where the link lies, shows it greyed, says
    // it and whose it is once, and lists and opens nothing behind it.
    void startBehindColleaguesLinkOpensBeforeIt_data()
    {
        // Each row fills one column and leaves the other empty, so the start place comes either
        // from Init or from the field, never from both.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("field");
        QTest::newRow("folder offered") << "gruppe/klasse3a/Alt"
                                        << "";
        QTest::newRow("file in the field") << ""
                                           << "gruppe/klasse3a/schueler.csv";
    }

    void startBehindColleaguesLinkOpensBeforeIt()
    {
        QFETCH(QString, folder);
        QFETCH(QString, field);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const QString group = dir.filePath(QStringLiteral("gruppe"));
        const QString hers = dir.filePath(QStringLiteral("privat"));
        QVERIFY(QDir().mkpath(group));
        QVERIFY(QDir().mkpath(hers + QStringLiteral("/Alt")));
        write(hers + QStringLiteral("/schueler.csv"));
        write(group + QStringLiteral("/klasse.csv"));
        // The test's own process made this folder and owns it, so mode 0700 does not keep it out.
        // If the names behind the link stay unseen, that is the dialog's doing and not the file
        // system's.
        QCOMPARE(::chmod(QFile::encodeName(hers).constData(), 0700), 0);
        // Group write permission makes this a folder others may write in, which the expected
        // message names as part of its reason. The leading 2 is the setgid bit, as on a shared
        // group folder.
        QCOMPARE(::chmod(QFile::encodeName(group).constData(), 02770), 0);
        const QString link = group + QStringLiteral("/klasse3a");
        QVERIFY(QFile::link(hers, link));
        // lchown changes the link itself. Plain chown would follow it and give away the private
        // folder instead, leaving the link with the test's own account.
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
        // Watching starts after the test has written its own file in there, so that this write
        // does not turn up in Opened().
        FolderOpens behind(hers);
        QVERIFY(behind.IsWatching());

        OVXImpExtSchues ctrl;
        // An empty column is passed on as an empty string and not joined to the temporary path,
        // which would offer the temporary folder itself.
        ctrl.Init(QStringLiteral("3a"), false, folder.isEmpty() ? QString() : dir.filePath(folder));
        if (!field.isEmpty())
            ctrl.FileField()->setText(dir.filePath(field));
        QStringList seen;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
            // A first row does not mean the listing is finished. The extra wait gives late rows,
            // and anything wrongly read behind the link, time to appear before the names are
            // taken.
            QTest::qWait(300);
            seen = shown(list);
            const QModelIndex atLink = row(list, QStringLiteral("klasse3a"));
            QVERIFY(atLink.isValid());
            // Greyed means that the model withholds ItemIsEnabled for this row.
            QVERIFY(!(atLink.flags() & Qt::ItemIsEnabled));
            d.reject();
        });
        ctrl.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        // The link stands before the file, and neither Alt nor schueler.csv from behind it is
        // listed. This shows that the dialog opened at gruppe, one level above the link.
        QCOMPARE(seen, (QStringList{QStringLiteral("klasse3a"), QStringLiteral("klasse.csv")}));
        // Cancelling leaves the field as it was: empty in the first row, the path behind the link
        // in the second.
        QCOMPARE(ctrl.FileField()->text(), field.isEmpty() ? QString() : dir.filePath(field));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        // The message gives the whole path asked for, such as gruppe/klasse3a/Alt under the
        // temporary folder, and names the link on that way separately.
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("Auf dem Weg zu  '%1'  liegt unter dem Namen „klasse3a“ eine Verknüpfung, die "
                           "dem Benutzerkonto „4242“ gehört, in einem Ordner, in den auch andere schreiben "
                           "dürfen; ihr wird nicht gefolgt, und nichts dahinter wird geöffnet.\n\n» Wählen "
                           "Sie einen anderen Ordner.")
                .arg(dir.filePath(folder.isEmpty() ? field : folder)));
        QCOMPARE(behind.Opened(), QStringList());
    }

    // She double-clicks a colleague's link in the group's folder, shown greyed: the dialog says it and
    // whose it is, stays in the group's folder, and lists and opens nothing behind it.
    void doubleClickOnColleaguesLinkSaysIt()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const ColleaguesFolder folders(dir.path());
        QVERIFY(folders.Made());
        write(folders.hers + QStringLiteral("/schueler.csv"));
        FolderOpens behind(folders.hers);
        QVERIFY(behind.IsWatching());

        OVXImpExtSchues ctrl;
        ctrl.Init(QStringLiteral("3a"), false, folders.group);
        QStringList seen;
        // Starts at -1 so that the comparison with 0 fails if the handler never gets as far as
        // counting.
        qsizetype boxesBefore = -1;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            QTRY_VERIFY(row(list, QStringLiteral("seins.neu")).isValid());
            // Counted before the click, to show that listing the greyed link says nothing by
            // itself and that the one box comes from the double click. The handler may use errors
            // here because it runs only after errors is constructed.
            boxesBefore = errors.Boxes().size();
            const QPoint at = list->visualRect(row(list, QStringLiteral("seins.neu"))).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::qWait(100);
            seen = shown(list);
            d.reject();
        });
        ctrl.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        QCOMPARE(boxesBefore, 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("„seins.neu“ ist eine Verknüpfung, die dem Benutzerkonto „4242“ gehört, in einem "
                           "Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt.\n\n» Wählen "
                           "Sie einen anderen Ordner oder eine andere Datei."));
        // Both names belong to the group's folder, so the double click did not change the folder
        // listed.
        QCOMPARE(seen, (QStringList{QStringLiteral("seins"), QStringLiteral("seins.neu")}));
        QCOMPARE(ctrl.FileField()->text(), QString());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(behind.Opened(), QStringList());
    }

    // The dialog opens at a colleague's folder in the group's folder, again and again, while he keeps
    // exchanging it for his link to her private folder: nothing behind the link is ever listed or
    // opened, and none of her files is shown.
    void startFolderExchangedAgainAndAgain()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const ColleaguesFolder folders(dir.path());
        QVERIFY(folders.Made());
        const QString group = folders.group;
        const QString hers = folders.hers;
        const QString seins = folders.seins;
        const QString link = folders.link;
        write(hers + QStringLiteral("/schueler.csv"));
        write(seins + QStringLiteral("/klasse.csv"));
        FolderOpens behind(hers);
        QVERIFY(behind.IsWatching());

        OVXImpExtSchues ctrl;
        ctrl.Init(QStringLiteral("3a"), false, seins);
        QStringList seen;
        // Each opening gets 150 ms in which the exchange goes on, and its names are added to seen.
        // Messages are not counted, since whether the link or the folder is met depends on timing.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QTest::qWait(150);
            seen << shown(d.findChild<QListView*>(QStringLiteral("listView")));
            d.reject();
        });
        ExchangingColleague swapping(seins, link);
        // One opening could miss the moment of exchange; twelve in a row meet it at different
        // points.
        for (int run = 0; run < 12; ++run)
            ctrl.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        swapping.Stop();
        // Without a single exchange the checks below would pass and prove nothing.
        QVERIFY(swapping.Exchanges() > 0);
        QCOMPARE(behind.Opened(), QStringList());
        QVERIFY2(!seen.contains(QStringLiteral("schueler.csv")), qPrintable(seen.join(QLatin1Char('|'))));
        QCOMPARE(errors.Count(), 0);
    }

    // She double-clicks a colleague's folder in the group's folder, again and again, while he keeps
    // exchanging it for his link to her private folder: the dialog enters his folder or says his link,
    // and nothing behind the link is ever listed or opened.
    void doubleClickWhileExchangedAgainAndAgain()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const ColleaguesFolder folders(dir.path());
        QVERIFY(folders.Made());
        const QString group = folders.group;
        const QString hers = folders.hers;
        const QString seins = folders.seins;
        const QString link = folders.link;
        write(hers + QStringLiteral("/schueler.csv"));
        write(seins + QStringLiteral("/klasse.csv"));
        FolderOpens behind(hers);
        QVERIFY(behind.IsWatching());

        OVXImpExtSchues ctrl;
        ctrl.Init(QStringLiteral("3a"), false, group);
        QStringList seen;
        int clicks = 0;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The exchange begins only once the dialog is open, so the start in the group's folder
            // is undisturbed and the double clicks alone are put to the test.
            ExchangingColleague swapping(seins, link);
            for (int run = 0; run < 12; ++run) {
                // The row is looked up afresh in each run, as the exchange can take it out of the
                // list or replace it at any time.
                QTRY_VERIFY(row(list, QStringLiteral("seins")).isValid());
                const QModelIndex atSeins = row(list, QStringLiteral("seins"));
                // Only an enabled row is clicked. The exchange can still strike between this check
                // and the double click, and that gap is what the test is after.
                if (atSeins.flags() & Qt::ItemIsEnabled) {
                    const QPoint at = list->visualRect(atSeins).center();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    ++clicks;
                }
                QTest::qWait(60);
                seen << shown(list);
                // Back to the group's folder, its path typed.
                name->setText(group);
                // With a folder's path typed, accept() is used to change the folder and not to
                // finish: the loop goes on with the same dialog and waits for seins to be listed
                // again.
                d.accept();
                QTest::qWait(20);
            }
            swapping.Stop();
            QVERIFY(swapping.Exchanges() > 0);
            d.reject();
        });
        ctrl.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        // If the row had been greyed in every run, nothing would have been clicked and the checks
        // below would say nothing about double clicks.
        QVERIFY(clicks > 0);
        QCOMPARE(behind.Opened(), QStringList());
        QVERIFY2(!seen.contains(QStringLiteral("schueler.csv")), qPrintable(seen.join(QLatin1Char('|'))));
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(tst_OVXImpExtSchues)
#include "tst_OVXImpExtSchues.moc"
