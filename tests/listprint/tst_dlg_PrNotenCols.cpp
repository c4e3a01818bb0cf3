/*
 * Drives the dialogs for adding and changing a column of a printed grade list the way a user
 * would, then checks the column list behind them. A test fills a list with the same three columns
 * and two fields, opens a dialog on it with Init() and show(), works the named child widgets and
 * ends with the OK or cancel button. The list object is the shared state: the dialogs write to it
 * on OK, and the test reads it back by positions that start at 1. Message boxes are caught by an
 * ErrorCatcher, which has to exist before the click that raises one.
 */
#include "listprint/ColWidthChoice.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "listprint/dlg_PrNotenColAdd.h"
#include "listprint/dlg_PrNotenColEdit.h"
#include "platform/forms/UpDown.h"
#include "support/Child.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Compared character for character with the caught box, so the two carriage returns and the double
// blank after the arrow count. Both dialogs refuse a blank heading with this same text and differ
// in the box title.
const QString Refused =
    QStringLiteral("Die Daten sind unvollständig.\r\r»  Geben Sie einen gültigen Spaltentitel ein.");

// Three subject columns "Deutsch" (auto), "Mathematik" (35 mm), "Sport" (auto) and the two pupil
// fields to choose from.
void fill(clsPrNosFas& fas)
{
    // The third argument is the width in mm, with 0 for automatic. The order of the calls gives
    // the positions used below: GetPrFaItem(2) is "Mathematik" with 35.
    fas.AddPrFa(2, QStringLiteral("Deutsch"), 0, QStringLiteral("2"), QStringLiteral("Deutsch"));
    fas.AddPrFa(2, QStringLiteral("Mathematik"), 35, QStringLiteral("3"), QStringLiteral("Mathematik"));
    fas.AddPrFa(2, QStringLiteral("Sport"), 0, QStringLiteral("4"), QStringLiteral("Sport"));
    // The order of these two calls fixes the combo box rows. Row 0 is "( ohne )", so
    // "Geburtsdatum" is row 1 and "Konfession" row 2, which are the numbers in the choice column
    // of add_data().
    fas.AddDBFa(1, QStringLiteral("gebdatum"), QStringLiteral("Geburtsdatum"));
    fas.AddDBFa(1, QStringLiteral("konf"), QStringLiteral("Konfession"));
}

// The box shows centimetres with a decimal comma and one trailing blank, so 35 mm reads "3,5 cm ".
// With the automatic width it is empty.
QString widthText(QWidget& w)
{
    return Child<QLineEdit>(w, "txtColWidth")->text();
}

// Sets the arrows to a width as the user would, step by step.
void stepTo(QWidget& w, int mm)
{
    // The target must lie within the arrows' range of 5 to 100 mm, which exactWidthSteps() pins
    // down. The value stops at the ends, so a loop aiming beyond them would not finish.
    auto* upd = Child<UpDown>(w, "updColWidth");
    while (upd->Value() < mm)
        upd->StepUp();
    // At most one of the two loops does any work. From the starting 10 mm, a target of 25 takes 15
    // steps up and this loop is skipped.
    while (upd->Value() > mm)
        upd->StepDown();
}

} // namespace

// The data-driven tests pair a _data slot with the slot of the same name, and QtTest runs the
// latter once per row. The rows rely on the order in which fill() adds columns and fields, so a
// change there shifts the expected lists here.
class tst_dlg_PrNotenCols : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per add: the field chosen (0 "( ohne )"), what is typed over the proposal (a null
    // text keeps it), the exact width (0 automatic), then what the column list holds afterwards.
    void add_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QStringList>("offered");
        // QString() is null, not merely empty, and so keeps the proposed heading. The chosen field
        // is gone from the list offered afterwards.
        QTest::newRow("Geburtsdatum proposed")
            << 1 << QString() << 25 << true << "Geburtsdatum" << 1 << QStringList{"( ohne )", "Konfession"};
        // The heading "Konf." differs from the field's name, yet "Konfession" is no longer
        // offered: a field counts as used whatever its column is called.
        QTest::newRow("own heading over the field")
            << 2 << "Konf." << 0 << true << "Konf." << 1 << QStringList{"( ohne )", "Geburtsdatum"};
        // Without a field the column gets data type 0 and both fields stay on offer. The two
        // leading blanks must survive, so the heading may not be trimmed when it is stored.
        QTest::newRow("blank column keeps leading blanks")
            << 0 << "  Sport" << 0 << true << "  Sport" << 0
            << QStringList{"( ohne )", "Geburtsdatum", "Konfession"};
        // Three blanks are not a null text, so they do replace the proposal "Geburtsdatum". The
        // header and dataType cells are fillers here, as add() reads them just for rows that add a
        // column.
        QTest::newRow("blanks refused") << 1 << "   " << 0 << false << QString() << 0
                                        << QStringList{"( ohne )", "Geburtsdatum", "Konfession"};
    }
    void add()
    {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(int, width);
        QFETCH(bool, added);
        QFETCH(QString, header);
        QFETCH(int, dataType);
        QFETCH(QStringList, offered);
        ErrorCatcher errors;
        clsPrNosFas fas;
        fill(fas);
        {
            // The dialog lives in its own block, so it is destroyed before the list is examined
            // and before a second one is opened on the same list.
            dlg_PrNotenColAdd dlg;
            dlg.Init(fas);
            dlg.show();
            auto* cbo = Child<QComboBox>(dlg, "cboDBFas");
            // A fresh dialog starts without a field and with the automatic width, which keeps the
            // arrows disabled until "Genau:" is chosen.
            QCOMPARE(cbo->currentText(), QStringLiteral("( ohne )"));
            QVERIFY(Child<QRadioButton>(dlg, "optColWidth_0")->isChecked());
            QVERIFY(!Child<UpDown>(dlg, "updColWidth")->isEnabled());
            cbo->setCurrentIndex(choice);
            // Qt sends activated() for a choice made by the user, not for setCurrentIndex(), so
            // the signal is emitted by hand. The heading is proposed in answer to it.
            Q_EMIT cbo->activated(choice);
            auto* txt = Child<QLineEdit>(dlg, "txtColHeader");
            // The proposal is the field's display name. For "( ohne )" it is an empty text and not
            // the caption of that row.
            QCOMPARE(txt->text(), choice == 0 ? QString() : cbo->currentText());
            // isNull() separates "keep the proposal" from a typed text. isEmpty() would treat an
            // intentionally empty entry the same way as no entry.
            if (!typed.isNull())
                txt->setText(typed);
            // Width 0 leaves the automatic button as it was. Otherwise "Genau:" has to be clicked
            // first, because the arrows are disabled until then.
            if (width) {
                Child<QRadioButton>(dlg, "optColWidth_1")->click();
                stepTo(dlg, width);
            }
            Child<QPushButton>(dlg, "cmdOk")->click();
            // After a refusal the dialog stays on screen and still reports itself as cancelled, so
            // IsCanceled() turns false just when OK has been accepted.
            QCOMPARE(dlg.IsCanceled(), !added);
            QCOMPARE(dlg.isVisible(), !added);
        }
        QCOMPARE(fas.CountPrFas(), added ? 4 : 3);
        if (added) {
            // The new column goes to the end, position 4 behind the three from fill(), and is
            // already selected for printing.
            const auto fa = fas.GetPrFaItem(4);
            QCOMPARE(fa->ColHeader(), header);
            QCOMPARE(fa->ColWidth(), width);
            QCOMPARE(fa->DataType(), dataType);
            QVERIFY(fa->Selected());
            QCOMPARE(errors.Boxes().size(), 0);
        } else {
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().at(0).text, Refused);
            QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Information);
            QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Datenspalte hinzufügen"));
        }
        // The next opening offers what is left.
        dlg_PrNotenColAdd again;
        // The remaining fields are worked out from the list itself. A second dialog on the same
        // list shows that the first one's result was stored there.
        again.Init(fas);
        QStringList items;
        auto* cbo = Child<QComboBox>(again, "cboDBFas");
        for (int i = 0; i < cbo->count(); ++i)
            items << cbo->itemText(i);
        QCOMPARE(items, offered);
        // Count() is apart from the caught boxes: it must be 0 even in the refused row, where
        // Boxes() holds one entry.
        QCOMPARE(errors.Count(), 0);
    }

    void exactWidthSteps()
    {
        clsPrNosFas fas;
        fill(fas);
        dlg_PrNotenColAdd dlg;
        dlg.Init(fas);
        dlg.show();
        Child<QRadioButton>(dlg, "optColWidth_1")->click();
        QCOMPARE(widthText(dlg), QStringLiteral("1,0 cm "));
        SaveScreenshot(&dlg, QStringLiteral("dlg_PrNotenColAdd"));
        auto* upd = Child<UpDown>(dlg, "updColWidth");
        // Eight steps down from 10 mm would reach 2 mm, but the value stops at 5.
        for (int i = 0; i < 8; ++i)
            upd->StepDown();
        QCOMPARE(widthText(dlg), QStringLiteral("0,5 cm "));
        // From 5 mm, 120 steps up would reach 125 mm; the value stops at 100.
        for (int i = 0; i < 120; ++i)
            upd->StepUp();
        QCOMPARE(widthText(dlg), QStringLiteral("10,0 cm "));
        // Going back to automatic must clear the shown width as well as disable the arrows, or an
        // old number would seem to be still in force.
        Child<QRadioButton>(dlg, "optColWidth_0")->click();
        QCOMPARE(widthText(dlg), QString());
        QVERIFY(!upd->isEnabled());
    }

    // One row per edit: the columns marked, then the width chosen at the end (-1 leaves the dialog's
    // choice, 0 "Automatisch", else "Genau:" stepped to it), and the widths and headings afterwards.
    void edit_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<bool>("openExact");
        QTest::addColumn<QString>("openWidth");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("headers");
        // With -1 neither width button is touched, so OK has to write back the 35 mm the dialog
        // opened with.
        QTest::newRow("35 mm opens exact")
            << QList<int>{2} << true << "3,5 cm " << QString() << -1 << QList<int>{0, 35, 0}
            << QStringList{"Deutsch", "Mathematik", "Sport"};
        // Switching to automatic and back forgets the 35 mm and starts at 10, so stepTo() has
        // nothing to do and 10 is stored.
        QTest::newRow("35 mm, automatic, exact again")
            << QList<int>{2} << true << "3,5 cm " << QString() << 10 << QList<int>{0, 10, 0}
            << QStringList{"Deutsch", "Mathematik", "Sport"};
        QTest::newRow("auto opens auto")
            << QList<int>{1} << false << ""
            << "Deu" << 12 << QList<int>{12, 35, 0} << QStringList{"Deu", "Mathematik", "Sport"};
        QTest::newRow("exact to auto")
            << QList<int>{2} << true << "3,5 cm "
            << "  Mathe" << 0 << QList<int>{0, 0, 0} << QStringList{"Deutsch", "  Mathe", "Sport"};
        // Several marked columns open as automatic although "Mathematik" has 35 mm. The width
        // chosen then goes to the three of them, while their headings stay.
        QTest::newRow("three marked at 20 mm")
            << QList<int>{1, 2, 3} << false << "" << QString() << 20 << QList<int>{20, 20, 20}
            << QStringList{"Deutsch", "Mathematik", "Sport"};
        // OK without touching anything still writes the width: "Mathematik" drops from 35 to 0
        // because the dialog opened as automatic for two columns.
        QTest::newRow("two marked, automatic")
            << QList<int>{2, 3} << false << "" << QString() << -1 << QList<int>{0, 0, 0}
            << QStringList{"Deutsch", "Mathematik", "Sport"};
    }
    void edit()
    {
        QFETCH(QList<int>, marked);
        QFETCH(bool, openExact);
        QFETCH(QString, openWidth);
        QFETCH(QString, typed);
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, headers);
        ErrorCatcher errors;
        clsPrNosFas fas;
        fill(fas);
        // The marks tell the dialog which columns it works on, so they are set before it is
        // opened.
        for (int i : marked)
            fas.GetPrFaItem(i)->setMarked(true);
        dlg_PrNotenColEdit dlg;
        dlg.Init(fas);
        dlg.show();
        auto* txt = Child<QLineEdit>(dlg, "txtColHeader");
        const bool multi = marked.size() > 1;
        QCOMPARE(Child<QRadioButton>(dlg, "optColWidth_1")->isChecked(), openExact);
        QCOMPARE(widthText(dlg), openWidth);
        // One heading cannot serve several columns, so the box is read-only and also leaves the
        // tab order when more than one is marked.
        QCOMPARE(txt->isReadOnly(), multi);
        QCOMPARE(txt->focusPolicy() == Qt::NoFocus, multi);
        QCOMPARE(Child<QLabel>(dlg, "lblColHeaderOld")->text(),
                 multi ? QString() : fas.GetPrFaItem(marked.first())->ColHeader());
        QCOMPARE(txt->text(), Child<QLabel>(dlg, "lblColHeaderOld")->text());
        // The row's name is part of the picture's name, so the rows do not overwrite one another's
        // screenshot.
        SaveScreenshot(&dlg, QStringLiteral("dlg_PrNotenColEdit_") + QTest::currentDataTag());
        if (!typed.isNull())
            txt->setText(typed);
        if (width == 0) {
            Child<QRadioButton>(dlg, "optColWidth_0")->click();
        } else if (width > 0) {
            // Automatisch, then Genau: as the user switches; Genau starts again at 1,0 cm.
            Child<QRadioButton>(dlg, "optColWidth_0")->click();
            Child<QRadioButton>(dlg, "optColWidth_1")->click();
            QCOMPARE(widthText(dlg), QStringLiteral("1,0 cm "));
            stepTo(dlg, width);
        }
        Child<QPushButton>(dlg, "cmdOk")->click();
        QVERIFY(!dlg.IsCanceled());
        QList<int> gotWidths;
        QStringList gotHeaders;
        // Reads the whole list, unmarked columns included, to show that an edit does not spill
        // over to its neighbours.
        for (int i = 1; i <= fas.CountPrFas(); ++i) {
            gotWidths << fas.GetPrFaItem(i)->ColWidth();
            gotHeaders << fas.GetPrFaItem(i)->ColHeader();
        }
        QCOMPARE(gotWidths, widths);
        QCOMPARE(gotHeaders, headers);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(errors.Count(), 0);
    }

    void editRefusesBlankHeading()
    {
        ErrorCatcher errors;
        clsPrNosFas fas;
        fill(fas);
        fas.GetPrFaItem(1)->setMarked(true);
        dlg_PrNotenColEdit dlg;
        dlg.Init(fas);
        dlg.show();
        Child<QLineEdit>(dlg, "txtColHeader")->setText(QStringLiteral("  "));
        Child<QPushButton>(dlg, "cmdOk")->click();
        // The refused OK leaves the dialog open for another try, and the column keeps "Deutsch".
        QVERIFY(dlg.IsCanceled());
        QVERIFY(dlg.isVisible());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, Refused);
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Datenspalte ändern"));
        QCOMPARE(fas.GetPrFaItem(1)->ColHeader(), QStringLiteral("Deutsch"));
    }

    void cancelChangesNothing()
    {
        clsPrNosFas fas;
        fill(fas);
        fas.GetPrFaItem(2)->setMarked(true);
        dlg_PrNotenColEdit dlg;
        dlg.Init(fas);
        dlg.show();
        // Both the heading and the width are changed before cancelling. Neither may reach the
        // list, so the widgets must not write through before OK.
        Child<QLineEdit>(dlg, "txtColHeader")->setText(QStringLiteral("Neu"));
        Child<QRadioButton>(dlg, "optColWidth_0")->click();
        Child<QPushButton>(dlg, "cmdCancel")->click();
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(fas.GetPrFaItem(2)->ColHeader(), QStringLiteral("Mathematik"));
        QCOMPARE(fas.GetPrFaItem(2)->ColWidth(), 35);
    }
};

KALMORA_TEST_MAIN(tst_dlg_PrNotenCols)
#include "tst_dlg_PrNotenCols.moc"
