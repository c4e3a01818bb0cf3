/*
 * Checks a folder dialog by working its real widgets against folder trees made in temporary
 * directories. A dialog test sets the start with setSelPath, puts a forms::ScopedAnswerer in place
 * and then calls forms::Exec; the answerer's lambda gets the open dialog, acts on it and closes
 * it, and the result is read from SelPath afterwards. Tests with a second lambda also collect the
 * message boxes raised meanwhile. The tests with links of another account use FolderOpens to see
 * what was opened on disk, and skip unless run as root. The last two tests call the dialog class's
 * static path functions without opening a dialog.
 */
#include "classes/dlg_Path.h"
#include "platform/forms/MsgBox.h"
#include "support/ColleaguesFolder.h"
#include "support/ExchangingColleague.h"
#include "support/FolderOpens.h"
#include "support/PlantedEntries.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// The folder picker: where it opens, what it answers for each way of closing.
class tst_dlg_Path : public QObject {
    Q_OBJECT

    enum Close { ByOk, ByCancel, ByEscape, ByCloseBox };

    // Runs the picker from a start folder, closes it the given way and answers SelPath.
    static QString run(const QString& start, Close how, QString* label = nullptr)
    {
        dlg_Path dlg;
        dlg.setSelPath(start);
        // The answerer has to be in scope before forms::Exec is called, since its lambda is what
        // closes the dialog. It captures by reference, which holds because everything captured
        // outlives the Exec call below.
        forms::ScopedAnswerer answer([&](QDialog& d) {
            // The label is copied while the dialog is open and before any button is pressed, so it
            // shows the state the dialog opened with.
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
                // The key goes to the dialog itself and not to its Cancel button, so Escape is
                // checked as a way of closing of its own.
                QTest::keyClick(&d, Qt::Key_Escape);
                break;
            case ByCloseBox:
                d.close();
                break;
            }
        });
        forms::Exec(dlg);
        // The dialog object is still alive after it has closed; SelPath is the only result looked
        // at, and Exec's return value plays no part.
        return dlg.SelPath();
    }

    // Where the tree shows the folder at path, once it is read.
    static QModelIndex shown(QTreeView* tree, const QString& path)
    {
        // A std::function is used because the lambda calls itself. The walk looks only at rows the
        // model has already read and never fetches more, so an invalid index can also mean "not
        // read yet"; callers that wait for a row call this again inside a QTRY macro.
        const std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                const QModelIndex at = tree->model()->index(row, 0, parent);
                const QString here = at.data(QFileSystemModel::FilePathRole).toString();
                if (here == path)
                    return at;
                // Goes down only into the row that is a whole-name ancestor of path. For
                // "/tmp/x/gruppe" the row "/tmp" is compared as "/tmp/", so a sibling "/tm" does
                // not match. The root already ends in "/"; adding another would give "//", which
                // no path starts with. One row per level can be an ancestor, so the result of the
                // deeper search is final.
                if (path.startsWith(here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')))
                    return find(at);
            }
            return QModelIndex();
        };
        return find(tree->rootIndex());
    }

private Q_SLOTS:
    void answersByWayOfClosing_data()
    {
        // The enum travels through the data table as an int and is cast back with Close(how),
        // which spares registering it as a metatype.
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("keeps");
        // "keeps" tells whether SelPath answers the start folder. The close box counts as
        // agreeing, like Ok, while Cancel and Escape leave SelPath empty.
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
        // SelPath answers with a final "/" even when the start folder was given without one.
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
        // The numbers are padded to two digits, "Alt 01" to "Alt 40", so by name they all sort
        // before "Export 3a", which makes the offered folder the last of 41 rows and puts it well
        // down the list.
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
            // 41 is the forty "Alt" folders and the offered one. Before all of them are there,
            // rows may still be inserted above the current one and move it.
            QTRY_COMPARE(tree->model()->rowCount(tree->currentIndex().parent()), 41);
            // Lets late work of the tree run before the second look: the choice must hold after
            // loading and not just be right for a moment.
            QTest::qWait(200);
            QCOMPARE(pathOf(tree->currentIndex()), folder);
            // Starts at the parent, as the offered folder itself need not be expanded, and climbs
            // until the index is invalid, which is above the topmost row.
            for (QModelIndex up = tree->currentIndex().parent(); up.isValid(); up = up.parent())
                QVERIFY2(tree->isExpanded(up), qPrintable(pathOf(up)));
            // Both rectangles are in viewport coordinates, so the whole row has to be visible, not
            // just a part of it. It is polled because scrolling may come after the choice.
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
        // This folder is never created, which stands in for a volume that was taken away after the
        // list was filled.
        const QString gone = dir.filePath(QStringLiteral("Stick"));
        dlg_Path dlg;
        dlg.setSelPath(dir.path());
        QList<forms::MsgBoxRequest> told;
        QString before, after;
        // With two lambdas, the first answers message boxes and the second works the dialog. Both
        // run inside forms::Exec.
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest& r) {
                told << r;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                auto* drives = d.findChild<QComboBox*>(QStringLiteral("dlbDrive"));
                before = drives->currentData().toString();
                drives->addItem(gone, gone);
                // Choosing the added entry makes the combo box signal at once, so the message is
                // raised and answered inside this call, and the next line can already read the
                // entry the list went back to.
                drives->setCurrentIndex(drives->count() - 1);
                after = drives->currentData().toString();
                d.reject();
            });
        forms::Exec(dlg);
        // Exactly one message: going back to the former volume must not raise a second. The count
        // is also checked before told[0] is read, as QCOMPARE leaves the function when it fails
        // and the list could be empty.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, gone + QStringLiteral(" ist nicht verfügbar."));
        QCOMPARE(told[0].title, QStringLiteral("OVX Kalmora"));
        QCOMPARE(told[0].icon, forms::Icon::Exclamation);
        QCOMPARE(after, before);
    }

    // A colleague's link in a group folder, to a private folder of hers: the picker shows it as his link
    // and never enters it, whether it opens at it, behind it, or she expands it by hand, and a folder
    // behind it is not taken; double-clicked or chosen, it says the link and whose it is. Her own link
    // beside it is entered. No file of a folder shown is opened to choose its picture.
    void colleaguesLinkIsShownNotEntered_data()
    {
        // Both columns are relative to the temporary directory, which does not exist yet when the
        // rows are made; the test joins them with dir.filePath.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("opensAt");
        QTest::newRow("at the link") << "gruppe/klasse3a/"
                                     << "gruppe/klasse3a";
        // "Alt" does exist in the link's target, so the tree stopping at the link comes from the
        // refusal and not from a missing folder.
        QTest::newRow("behind the link") << "gruppe/klasse3a/Alt"
                                         << "gruppe/klasse3a";
        QTest::newRow("link expanded by hand") << "gruppe"
                                               << "gruppe";
    }

    void colleaguesLinkIsShownNotEntered()
    {
        QFETCH(QString, start);
        QFETCH(QString, opensAt);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const QString group = dir.filePath(QStringLiteral("gruppe"));
        const QString hers = dir.filePath(QStringLiteral("privat"));
        const QString own = dir.filePath(QStringLiteral("eigen"));
        const QString link = group + QStringLiteral("/klasse3a");
        // The group folder ends up with three folder rows, "Klassen" and the links "klasse3a" and
        // "meine", plus one file; the row count of 3 awaited below therefore also shows that the
        // file is not listed.
        QVERIFY(QDir().mkpath(group + QStringLiteral("/Klassen")));
        QVERIFY(QDir().mkpath(hers + QStringLiteral("/Alt")));
        QVERIFY(QDir().mkpath(own + QStringLiteral("/Export")));
        const QStringList files{group + QStringLiteral("/Kalmora-Klassendaten.qmd"),
                                hers + QStringLiteral("/Kalmora-Klassendaten.qmd"),
                                hers + QStringLiteral("/Meine-Texte.qmt")};
        // The files have to exist before the FolderOpens objects are made, so that the test's own
        // writing is not among the opens they report.
        for (const QString& file : files) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("SQLite format 3");
        }
        // Sets rwx for owner and group, 0770, whatever the umask made of it. The group's write bit
        // is what makes this a folder others may write to, the condition the expected sentence
        // names.
        QVERIFY(QFile::setPermissions(group, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::WriteGroup | QFileDevice::ExeGroup));
        // QFile::link takes the target first and the link's name second. The link "meine" made
        // next keeps the test's own account as owner, which is the one difference the dialog has
        // to act on.
        QVERIFY(QFile::link(hers, link));
        QVERIFY(QFile::link(own, group + QStringLiteral("/meine")));
        const uid_t colleague = PlantedEntries::OtherAccount;
        // lchown changes the owner of the link itself; chown would follow it and change the
        // target, leaving the link as the test's own. The target folder gets its owner in the next
        // call.
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), colleague, colleague), 0);
        QCOMPARE(::chown(QFile::encodeName(hers).constData(), colleague, colleague), 0);
        FolderOpens behind(hers);
        FolderOpens shownFolder(group);
        QVERIFY(behind.IsWatching() && shownFolder.IsWatching());

        // This sentence serves twice: alone as the row's tooltip, and with a hint added as the
        // message after a double click. The account appears as its number, which arg writes out in
        // decimal.
        const QString sentence =
            QStringLiteral("„klasse3a“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört, in einem "
                           "Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt.")
                .arg(colleague);
        dlg_Path dlg;
        dlg.setSelPath(dir.filePath(start));
        QList<forms::MsgBoxRequest> told;
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest& r) {
                told << r;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                auto* tree = d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
                auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOk"));
                const auto pathOf = [](const QModelIndex& i) {
                    return i.data(QFileSystemModel::FilePathRole).toString();
                };
                // For the start "behind the link" the current row must be the link itself, the
                // last place on the way that may be shown.
                QTRY_COMPARE(pathOf(tree->currentIndex()), dir.filePath(opensAt));
                // Opening at a refused link is silent; a message comes only when she acts on it.
                QCOMPARE(told.size(), 0);
                QTRY_COMPARE(tree->model()->rowCount(shown(tree, group)), 3);
                // A persistent index follows its row if others are inserted or sorted while the
                // events below are processed; a plain QModelIndex would go stale.
                const QPersistentModelIndex atLink = shown(tree, link);
                QVERIFY(atLink.isValid());
                tree->expand(atLink);
                // That nothing appears cannot be polled for, so a fixed wait gives a background
                // listing the time to show up if there were one.
                QTest::qWait(300);
                // Three separate answers of the model: no arrow to expand, nothing left to load,
                // and no rows loaded.
                QVERIFY(!tree->model()->hasChildren(atLink));
                QVERIFY(!tree->model()->canFetchMore(atLink));
                QCOMPARE(tree->model()->rowCount(atLink), 0);
                QCOMPARE(atLink.data(Qt::ToolTipRole).toString(), sentence);
                SaveScreenshot(&d, QStringLiteral("dlg_Path_refused_link"));

                // Double-clicked, it is said with whose it is.
                tree->scrollTo(atLink);
                // The position is taken after scrollTo, as visualRect depends on the scroll
                // position. The mouse events go to the viewport, where an item view receives them.
                const QPoint at = tree->visualRect(atLink).center();
                // The single click comes first because the tree acts on a double click only if the
                // same row was pressed before; otherwise it handles it as a plain press.
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
                QCOMPARE(told.size(), 1);
                QCOMPARE(told[0].text, sentence + QStringLiteral("\n\n» Wählen Sie einen anderen Ordner."));
                QCOMPARE(tree->model()->rowCount(atLink), 0);
                // Emptied so that the counts below start from zero: one message after Ok, two
                // after the attempt to close.
                told.clear();

                // Chosen, it is said and not taken.
                tree->setCurrentIndex(atLink);
                ok->click();
                // Still visible means that Ok was refused and the dialog waits for another choice.
                QVERIFY(d.isVisible());
                QCOMPARE(told.size(), 1);
                QCOMPARE(
                    told[0].text,
                    QStringLiteral("Auf dem Weg zum Ordner  '%1/'  liegt unter dem Namen „klasse3a“ eine "
                                   "Verknüpfung, die dem Benutzerkonto „%2“ gehört, in einem Ordner, in "
                                   "den auch andere schreiben dürfen; ihr wird nicht gefolgt, und der "
                                   "Ordner wird nicht gewählt.\n\n» Wählen Sie einen anderen Ordner.")
                        .arg(link)
                        .arg(colleague));
                // The close box means the same as Ok, so it goes through the same refusal: a
                // second message, and the dialog stays open.
                d.close();
                QVERIFY(d.isVisible());
                QCOMPARE(told.size(), 2);

                // Her own link beside it is entered.
                const QPersistentModelIndex mine = shown(tree, group + QStringLiteral("/meine"));
                QVERIFY(mine.isValid());
                // An empty tooltip shows that the row is not marked as refused, although it is a
                // link in the same group folder.
                QVERIFY(mine.data(Qt::ToolTipRole).toString().isEmpty());
                tree->expand(mine);
                // The one row is "Export" in the target folder, so this link is followed.
                QTRY_COMPARE(tree->model()->rowCount(mine), 1);

                // A plain folder is chosen last so that the dialog can close by Ok, which also
                // shows that earlier refusals do not block a later valid choice.
                tree->setCurrentIndex(shown(tree, group + QStringLiteral("/Klassen")));
                ok->click();
            });
        forms::Exec(dlg);
        QCOMPARE(dlg.SelPath(), group + QStringLiteral("/Klassen/"));
        // Still two, so taking "Klassen" raised no message.
        QCOMPARE(told.size(), 2);
        // Nothing behind her link was listed or opened, and no file of the group folder was opened.
        QCOMPARE(behind.Opened(), QStringList());
        const QStringList opened = shownFolder.Opened();
        // Only the folder itself, ".", and names ending in "/", which are folders, may have been
        // opened; a name without the slash would be a file.
        for (const QString& name : opened)
            QVERIFY2(name == QStringLiteral(".") || name.endsWith(QLatin1Char('/')), qPrintable(name));
    }

    // A colleague exchanges his folder in the group folder for his link to her private folder while
    // the picker shows it: opened then, it lists nothing and shows the link as it is; chosen, it is
    // said and not taken. Nothing behind the link is listed or opened.
    void folderExchangedForColleaguesLinkIsNotEntered()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const uid_t colleague = PlantedEntries::OtherAccount;
        const ColleaguesFolder folders(dir.path(), colleague);
        QVERIFY(folders.Made());
        const QString group = folders.group;
        const QString hers = folders.hers;
        const QString seins = folders.seins;
        const QString link = folders.link;
        // Both folders get a subfolder before the watch begins, so entering either of them would
        // show a row.
        QVERIFY(QDir().mkpath(seins + QStringLiteral("/Klassen")));
        QVERIFY(QDir().mkpath(hers + QStringLiteral("/Alt")));
        FolderOpens behind(hers);
        QVERIFY(behind.IsWatching());

        dlg_Path dlg;
        dlg.setSelPath(group);
        QList<forms::MsgBoxRequest> told;
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest& r) {
                told << r;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                auto* tree = d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
                // The exchange must wait until the tree has listed the row as a real folder; done
                // earlier, the dialog would simply meet a link from the start.
                QTRY_VERIFY(shown(tree, seins).isValid());
                const QPersistentModelIndex atSeins = shown(tree, seins);
                // RENAME_EXCHANGE swaps the two names in one step, so neither is missing at any
                // moment. The row's path stays the same, but a link now lies there and the folder
                // lies under the link's former name.
                QCOMPARE(::renameat2(AT_FDCWD, QFile::encodeName(seins).constData(), AT_FDCWD,
                                     QFile::encodeName(link).constData(), RENAME_EXCHANGE),
                         0);
                tree->expand(atSeins);
                QTest::qWait(300);
                // The row was listed as a folder, so no rows here means the path was looked at
                // again when it was expanded.
                QCOMPARE(tree->model()->rowCount(atSeins), 0);
                QVERIFY(!tree->model()->hasChildren(atSeins));
                QCOMPARE(atSeins.data(Qt::ToolTipRole).toString(),
                         QStringLiteral("„seins“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört, in "
                                        "einem Ordner, in den auch andere schreiben dürfen; ihr wird nicht "
                                        "gefolgt.")
                             .arg(colleague));
                SaveScreenshot(&d, QStringLiteral("dlg_Path_swapped_folder"));
                tree->setCurrentIndex(atSeins);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                QVERIFY(d.isVisible());
                // The refused Ok left the dialog open, so Cancel is needed to end Exec; it is also
                // why SelPath is empty below.
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
        forms::Exec(dlg);
        QCOMPARE(behind.Opened(), QStringList());
        QCOMPARE(dlg.SelPath(), QString());
        QCOMPARE(told.size(), 1);
        // Only the beginning is compared, up to the link's name; the full wording is checked in
        // colleaguesLinkIsShownNotEntered.
        QVERIFY2(
            told[0].text.startsWith(QStringLiteral("Auf dem Weg zum Ordner  '%1/'  liegt unter dem Namen "
                                                   "„seins“ eine Verknüpfung")
                                        .arg(seins)),
            qPrintable(told[0].text));
    }

    // The picker opens at a colleague's folder in the group folder, again and again, while he keeps
    // exchanging it for his link to her private folder: nothing behind the link is ever listed or
    // opened.
    void startFolderExchangedAgainAndAgainIsNotEntered()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        QTemporaryDir dir;
        const uid_t colleague = PlantedEntries::OtherAccount;
        const ColleaguesFolder folders(dir.path(), colleague);
        QVERIFY(folders.Made());
        const QString group = folders.group;
        const QString hers = folders.hers;
        const QString seins = folders.seins;
        const QString link = folders.link;
        QVERIFY(QDir().mkpath(seins + QStringLiteral("/Klassen")));
        QVERIFY(QDir().mkpath(hers + QStringLiteral("/Alt")));
        FolderOpens behind(hers);
        QVERIFY(behind.IsWatching());

        // Begins only once the folders are filled and watched, and runs on across all the dialogs
        // below until Stop.
        ExchangingColleague swapping(seins, link);
        // Where the exchange falls between the dialog's steps is left to chance, so several rounds
        // give it the opportunity to hit different moments.
        for (int run = 0; run < 12; ++run) {
            dlg_Path dlg;
            dlg.setSelPath(seins + QStringLiteral("/"));
            // Messages are answered but not counted, since whether one comes depends on what lies
            // at the path at that instant.
            forms::ScopedAnswerer answer([](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
                                         [&](QDialog& d) {
                                             auto* tree =
                                                 d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
                                             // The first wait covers the reading done on opening,
                                             // the second the reading started by expand.
                                             QTest::qWait(100);
                                             tree->expand(tree->currentIndex());
                                             QTest::qWait(100);
                                             d.reject();
                                         });
            forms::Exec(dlg);
        }
        swapping.Stop();
        // Without a single exchange the check below would pass and prove nothing.
        QVERIFY(swapping.Exchanges() > 0);
        QCOMPARE(behind.Opened(), QStringList());
    }

    // The data folder lies below a hidden folder ("~/.local/share/..."): the tree opens at it all the
    // same, with the hidden folders on the way to it.
    void opensBelowAHiddenFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral(".local/share/Kalmora72"));
        QVERIFY(QDir().mkpath(folder));
        // No box is ticked here: folders on the way to the start are shown although hidden ones
        // are otherwise left out.
        QCOMPARE(run(folder, ByOk), folder + QStringLiteral("/"));
    }

    // Her own data folder lies in a hidden folder of her home: from another folder the picker reaches it
    // once „Versteckte Ordner anzeigen“ is ticked, by the folders' rows as she opens them; without it no
    // hidden folder is listed.
    void hiddenFolderIsReachedWhenShown_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("not shown") << false;
    }
    void hiddenFolderIsReachedWhenShown()
    {
        QFETCH(bool, show);
        QTemporaryDir home;
        const QString own = home.filePath(QStringLiteral(".local/share/Orvandis/Kalmora72"));
        const QString school = home.filePath(QStringLiteral("Schule/Klasse 3a"));
        QVERIFY(QDir().mkpath(own));
        QVERIFY(QDir().mkpath(school));
        dlg_Path dlg;
        dlg.setSelPath(school);
        QStringList listed;
        forms::ScopedAnswerer answer([&](QDialog& d) {
            auto* tree = d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
            auto* hidden = d.findChild<QCheckBox*>(QStringLiteral("chkHidden"));
            // The box must start unticked, as the click below toggles it and the "not shown" row
            // relies on its initial state.
            QVERIFY(hidden && !hidden->isChecked());
            if (show)
                hidden->click();
            // The rows of each folder on the way as the tree lists them when she opens it.
            QModelIndex at = shown(tree, home.path());
            QVERIFY(at.isValid());
            // Goes down one level per name. When shown, four steps lead from the home folder to
            // "Kalmora72". When not shown, the first pass finds no ".local", the loop ends and at
            // stays on the home folder.
            for (const QString& name : {".local", "share", "Orvandis", "Kalmora72"}) {
                tree->expand(at);
                QAbstractItemModel* model = tree->model();
                // Rows are counted straight after the fetch with no wait between, so they must be
                // there by the time fetchMore returns.
                if (model->canFetchMore(at))
                    model->fetchMore(at);
                QModelIndex next;
                for (int row = 0; row < model->rowCount(at); ++row) {
                    const QModelIndex child = model->index(row, 0, at);
                    // Only the first level is collected, which is where the hidden ".local" and
                    // the ordinary "Schule" lie side by side.
                    if (at.data(QFileSystemModel::FilePathRole).toString() == home.path())
                        listed << child.data().toString();
                    if (child.data().toString() == name)
                        next = child;
                }
                if (!next.isValid())
                    break;
                at = next;
            }
            // If the walk stopped early, the current row stays at the start folder, so Ok answers
            // "Schule/Klasse 3a/".
            if (at.data(QFileSystemModel::FilePathRole).toString() == own)
                tree->setCurrentIndex(at);
            // The data tag in the name keeps the pictures of the two runs apart.
            SaveScreenshot(&d,
                           QStringLiteral("dlg_Path_hidden_") + QString::fromLatin1(QTest::currentDataTag()));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        forms::Exec(dlg);
        QCOMPARE(listed.contains(QStringLiteral(".local")), show);
        // Guards the check before it: an empty list would also lack ".local" and pass for "not
        // shown".
        QVERIFY(listed.contains(QStringLiteral("Schule")));
        QCOMPARE(dlg.SelPath(), (show ? own : school) + QStringLiteral("/"));
    }

    void startFolderThatIsGoneOpensItsParent()
    {
        QTemporaryDir dir;
        // Neither "weg" nor the folder in it exists, so the dialog has to climb two levels to the
        // nearest folder that does.
        QCOMPARE(run(dir.filePath(QStringLiteral("weg/auch weg")), ByOk), dir.path() + QStringLiteral("/"));
    }

    void emptyStartOpensTheHomeFolderOnItsVolume()
    {
        QString label;
        // An empty start must not end as an empty answer: Ok gives the home folder, and the label
        // already names a volume when the dialog opens.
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
        // "/media/sticker/a" begins with the text "/media/stick", but the next character is "e"
        // and not "/", so the mount point does not match as a whole name and only "/" is left.
        QTest::newRow("same beginning, other volume") << "/media/sticker/a"
                                                      << "/";
        QTest::newRow("root") << "/home/lehrer"
                              << "/";
    }

    void volumeIsTheLongestMatchingMountPoint()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        // "/media/st" is a mere text prefix of the stick's paths and stands last, so neither
        // comparing plain text nor taking the last match would give the expected volumes in every
        // row.
        const QStringList mounts{QStringLiteral("/"), QStringLiteral("/media/stick"),
                                 QStringLiteral("/media/st")};
        QCOMPARE(dlg_Path::VolumeOf(path, mounts), volume);
    }

    void anEmptyFolderIsAvailableAMissingOneIsNot()
    {
        QTemporaryDir dir;
        // The new temporary directory has no entries; being available means that the folder can be
        // reached, not that something is in it.
        QVERIFY(dlg_Path::IsPathAvailable(dir.path()));
        QVERIFY(!dlg_Path::IsPathAvailable(dir.filePath(QStringLiteral("fehlt"))));
        // An empty path needs its own check because QDir takes it as the current directory, which
        // exists.
        QVERIFY(!dlg_Path::IsPathAvailable(QString()));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included here, after the
// full class definition.
KALMORA_TEST_MAIN(tst_dlg_Path)
#include "tst_dlg_Path.moc"
