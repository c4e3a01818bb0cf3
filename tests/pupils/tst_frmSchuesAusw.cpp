/*
 * Checks the dialog that lets the user choose a pupil of a class and hands the choice back through
 * NewPos(), a position counted from 1, with 0 for no choice. Each test builds a class with
 * PupilsFixture, opens it, passes it to Init and then shows the dialog. The dialog is shown
 * without a modal loop, so the tests work its list and buttons directly and read the result from
 * the same object afterwards.
 */
#include "pupils/PupilsFixture.h"

#include "model/clsSchues.h"
#include "pupils/frmSchuesAusw.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_frmSchuesAusw : public QObject {
    Q_OBJECT

    static QStringList headers(QTreeWidget* list)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out.append(list->headerItem()->text(c));
        return out;
    }

private Q_SLOTS:
    void headersFollowSortType_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QString>("second");
        const QStringList byName{"Nr.", "Name", "Vorname", "Geschl.", "Konf."};
        // Only sorting by first name swaps the two name columns; the other sort types keep the
        // surname in front.
        QTest::newRow("surname") << 1 << byName << "Ober";
        // The fixture's first name is the surname with a "V" before it, so "VOber" shows that the
        // cells were swapped along with the headings.
        QTest::newRow("first name") << 2 << QStringList{"Nr.", "Vorname", "Name", "Geschl.", "Konf."}
                                    << "VOber";
        QTest::newRow("sex") << 3 << byName << "Ober";
        QTest::newRow("denomination") << 4 << byName << "Ober";
    }
    void headersFollowSortType()
    {
        QFETCH(int, sortType);
        QFETCH(QStringList, heads);
        QFETCH(QString, second);
        PupilsFixture p(3, {"Ober"});
        auto kla = p.Open(sortType);
        ErrorCatcher errors;
        frmSchuesAusw dlg;
        dlg.Init(kla);
        dlg.show();
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"));
        QCOMPARE(headers(list), heads);
        QCOMPARE(list->topLevelItem(0)->text(1), second);
        QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("m."));
        QCOMPARE(errors.Count(), 0);
    }

    // The fourth pupil current: its row is marked, Enter at once answers 4, and "Anzeigen" is
    // pressed once (a second press would have nothing to do, but it must not come from the list).
    void enterTakesTheMarkedRow()
    {
        PupilsFixture p(3, {"A", "B", "C", "D", "E"});
        auto kla = p.Open();
        // Position 4 is "D". It is set before Init, so that the dialog finds it as the current
        // pupil.
        kla->Schues()->MoveToPos(4);
        frmSchuesAusw dlg;
        dlg.Init(kla);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* show = dlg.findChild<QPushButton*>(QStringLiteral("cmdShow"));
        int clicks = 0;
        // Connected before the key is sent, so that a press caused by Return cannot be missed.
        connect(show, &QPushButton::clicked, this, [&] { ++clicks; });
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"));
        // hasFocus() needs the window to be active, which a test environment may not grant. The
        // dialog's own focusWidget() names the list in that case too.
        QVERIFY(list->hasFocus() || dlg.focusWidget() == list);
        QCOMPARE(list->selectedItems().size(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QCOMPARE(dlg.NewPos(), 4);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // No current pupil: nothing is marked, and a current row that the focused list gives itself is
    // no choice.
    void currentWithoutSelectionChoosesNothing()
    {
        PupilsFixture p(3, {"A", "B"});
        auto kla = p.Open();
        kla->Schues()->MoveToPos(0); // ignored: opening made 1 current
        frmSchuesAusw dlg;
        dlg.Init(kla);
        dlg.show();
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"));
        list->clearSelection();
        // NoUpdate makes the second row current without selecting it, the state that a list can
        // reach by receiving the focus.
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdShow"))->click();
        // The choice goes by the selected row. If it went by the current one, this would be 2. The
        // dialog also stays open, as nothing was chosen.
        QCOMPARE(dlg.NewPos(), 0);
        QVERIFY(dlg.isVisible());
        dlg.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        QCOMPARE(dlg.NewPos(), 0);
    }

    void doubleClickPressesShow()
    {
        PupilsFixture p(3, {"A", "B", "C"});
        auto kla = p.Open();
        frmSchuesAusw dlg;
        dlg.Init(kla);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"));
        const QRect r = list->visualItemRect(list->topLevelItem(2));
        // A single click comes first, as with a real mouse, and selects the row that the double
        // click then confirms.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        // Row index 2 is position 3. The comparison is repeated while events run, because the
        // answer may come later than the click.
        QTRY_COMPARE(dlg.NewPos(), 3);
        SaveScreenshot(&dlg, QStringLiteral("frmSchuesAusw"));
        QCOMPARE(CutHeadings(dlg), QStringList());
    }

    void emptyClass()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        frmSchuesAusw dlg;
        dlg.Init(kla);
        dlg.show();
        // With no pupil to choose, the button is disabled from the start.
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdShow"))->isEnabled());
        QCOMPARE(dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"))->topLevelItemCount(), 0);
    }
};

KALMORA_TEST_MAIN(tst_frmSchuesAusw)
#include "tst_frmSchuesAusw.moc"
