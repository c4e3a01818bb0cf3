/*
 * Plays the user in the dialog that sets the issue date of classes, and compares what it presets,
 * shows and writes with what is expected. Tests add their classes to a fresh AppFixture, set up an
 * ErrorCatcher, then run the dialog with forms::Exec. The catcher's callbacks work while Exec
 * blocks: one answers message boxes, the other gets the shown dialog, reaches its widgets by
 * object name and leaves findings in locals that are checked afterwards. Without setActiveKla the
 * dialog offers a list of classes; with it, it is bound to one open class.
 */
#include "app/clsApp.h"
#include "classes/ExchangeRows.h"
#include "classes/frmEinstZgnDate.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/WindowRules.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <QtTest>

// Issue dates for the open class or for many classes at once.
class tst_frmEinstZgnDate : public QObject {
    Q_OBJECT

    static QString datum(AppFixture& app, int kla)
    {
        return app.Db()
            .Conn()
            .ExecuteScalar(QStringLiteral("SELECT Datum FROM tbKlas WHERE Klassen_ID = ?"), {kla})
            .toString();
    }

private Q_SLOTS:
    // The rules the program puts on every window as it starts: they size a dialog as it is shown.
    void initTestCase() { forms::InstallWindowRules(); }

    void presetsFollowTheDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("sj");
        QTest::addColumn<QString>("hj");
        // A day in mid-February still presets the first half-year, one in mid-March the second.
        // Mid-October 2014 gives the same school year 2014 / 2015 as the following spring, here
        // with the second half-year.
        QTest::newRow("15.02.2015") << QDate(2015, 2, 15) << "2014 / 2015"
                                    << "1. HJ";
        QTest::newRow("15.03.2015") << QDate(2015, 3, 15) << "2014 / 2015"
                                    << "2. HJ";
        QTest::newRow("15.10.2014") << QDate(2014, 10, 15) << "2014 / 2015"
                                    << "2. HJ";
    }

    void presetsFollowTheDay()
    {
        QFETCH(QDate, today);
        QFETCH(QString, sj);
        QFETCH(QString, hj);
        AppFixture app;
        // The classes share grade and school year and differ in the half-year, the last argument,
        // so the list shows which half-year it was filtered by. A school year is one number made
        // of both years: 20142015 is shown as 2014 / 2015.
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20142015, 1);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3b"), 3, 20142015, 2);
        QStringList listed;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cboSj"))->currentText(), sj);
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cboHj"))->currentText(), hj);
            QVERIFY(!d.findChild<QWidget*>(QStringLiteral("picKla"))->isVisible());
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << list->topLevelItem(i)->text(0);
        });
        frmEinstZgnDate dlg(nullptr, today);
        dlg.Init(app.ZgnData());
        forms::Exec(dlg);
        // For 15.03.2015 the preset is 2. HJ, so 3b has to be the only row; 3a belongs to the
        // first half-year.
        QCOMPARE(listed,
                 QStringList{hj == QLatin1String("1. HJ") ? QStringLiteral("3a") : QStringLiteral("3b")});
        QCOMPARE(errors.Count(), 0);
    }

    // Every school year and half-year shows whole in its box, for the classes to choose and for the open
    // class alike: the boxes are filled as the dialog is shown, after they took their first size.
    void yearsShowWhole_data()
    {
        QTest::addColumn<bool>("openClass");
        QTest::newRow("classes to choose") << false;
        QTest::newRow("the open class") << true;
    }
    void yearsShowWhole()
    {
        QFETCH(bool, openClass);
        AppFixture app;
        const int a = ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20262027, 1);
        // setActiveKla gets a bare pointer, so this copy keeps the class alive while the dialog
        // runs.
        std::shared_ptr<clsKla> kla;
        if (openClass) {
            app.ZgnData()->KlasOpen()->AddNewFromDB(a);
            kla = app.ZgnData()->KlasOpen()->Item(a);
        }
        QString shown;
        QStringList cut;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            // Events still waiting, such as layout changes, are handled first, so the widths below
            // are those the user sees.
            QCoreApplication::processEvents();
            SaveScreenshot(&d, QStringLiteral("frmEinstZgnDate_Jahre_") +
                                   QString::fromLatin1(QTest::currentDataTag()));
            shown = d.findChild<QComboBox*>(QStringLiteral("cboSj"))->currentText();
            for (const char* name : {"cboSj", "cboHj"}) {
                auto* box = d.findChild<QComboBox*>(QLatin1String(name));
                // QComboBox keeps its own initStyleOption protected, so the option is filled by
                // hand. The edit field is the room the style leaves for text beside frame and
                // arrow.
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.editable = box->isEditable();
                option.frame = box->hasFrame();
                const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, box);
                // All entries are measured, not just the current one. Those too wide are noted
                // with box, text and width, so a failed comparison with the empty list names them.
                for (int i = 0; i < box->count(); ++i)
                    if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width())
                        cut << QStringLiteral("%1: %2 in %3 px")
                                   .arg(QLatin1String(name), box->itemText(i))
                                   .arg(field.width());
            }
        });
        // 16 December 2026 lies in the school year of the class, so both rows must show 2026 /
        // 2027, whether it comes from the day or from the open class.
        frmEinstZgnDate dlg(nullptr, QDate(2026, 12, 16));
        dlg.Init(app.ZgnData());
        if (kla)
            dlg.setActiveKla(kla.get());
        forms::Exec(dlg);
        QCOMPARE(shown, QStringLiteral("2026 / 2027"));
        QCOMPARE(cut, QStringList());
        QCOMPARE(errors.Count(), 0);
    }

    // OK is pressed three times: with a blank date, with a date but no class, and with both. The
    // first two bring a message box each and leave the dialog open; the third closes it as
    // accepted.
    void chosenClassesAllGetTheDate()
    {
        AppFixture app;
        const int a = ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20142015, 2);
        const int b = ExchangeRows::AddClass(app.Db(), QStringLiteral("4a"), 4, 20142015, 2);
        const int c = ExchangeRows::AddClass(app.Db(), QStringLiteral("4b"), 4, 20142015, 2);
        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                boxes << r;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                // An empty date is refused before the choice is looked at.
                d.findChild<QLineEdit*>(QStringLiteral("txtDate"))->setText(QStringLiteral("  "));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                // The date is free text: it is stored as typed, with the month's name, and not
                // brought into the form 24.06.2015.
                d.findChild<QLineEdit*>(QStringLiteral("txtDate"))->setText(QStringLiteral("24. Juni 2015"));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
                for (const QString& bez : {QStringLiteral("3a"), QStringLiteral("4b")})
                    list->findItems(bez, Qt::MatchExactly, 0).first()->setSelected(true);
                SaveScreenshot(&d, QStringLiteral("frmEinstZgnDate"));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
        // The day must preset 2014 / 2015 and the second half-year, else the three classes are not
        // in the list and first() above has nothing to return.
        frmEinstZgnDate dlg(nullptr, QDate(2015, 6, 1));
        dlg.Init(app.ZgnData());
        QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Sie haben kein Datum angegeben."));
        QCOMPARE(boxes.at(0).title, QStringLiteral("Zeugnisausgabedatum festlegen"));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Sie haben keine Klasse ausgewählt."));
        QCOMPARE(datum(app, a), QStringLiteral("24. Juni 2015"));
        QCOMPARE(datum(app, b), QStringLiteral("01.02.2011"));
        QCOMPARE(datum(app, c), QStringLiteral("24. Juni 2015"));
        // Dating classes from the list leaves none of them in KlasOpen, and the two message boxes
        // do not count as errors.
        QCOMPARE(app.ZgnData()->KlasOpen()->Count(), 0);
        QCOMPARE(errors.Count(), 0);
    }

    void openClassAloneIsWritten()
    {
        AppFixture app;
        // The apostrophe would end an SQL string early if the designation were pasted into a
        // statement. 3b has the same grade, school year and half-year, so a write aimed at these
        // would change it too.
        const int a = ExchangeRows::AddClass(app.Db(), QStringLiteral("O'Brien 3a"), 3, 19951996, 1);
        const int b = ExchangeRows::AddClass(app.Db(), QStringLiteral("3b"), 3, 19951996, 1);
        app.ZgnData()->KlasOpen()->AddNewFromDB(a);
        const std::shared_ptr<clsKla> kla = app.ZgnData()->KlasOpen()->Item(a);
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* sj = d.findChild<QComboBox*>(QStringLiteral("cboSj"));
            QCOMPARE(sj->currentText(), QStringLiteral("1995 / 1996"));
            QVERIFY(!sj->isEnabled());
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cboHj"))->currentText(),
                     QStringLiteral("1. HJ"));
            QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblKlaBez"))->text(),
                     QStringLiteral(" O'Brien 3a"));
            QVERIFY(!d.findChild<QWidget*>(QStringLiteral("picKlasAusw"))->isVisible());
            auto* date = d.findChild<QLineEdit*>(QStringLiteral("txtDate"));
            QCOMPARE(date->text(), QStringLiteral("01.02.2011"));
            date->setText(QStringLiteral("31.01.1996"));
            SaveScreenshot(&d, QStringLiteral("frmEinstZgnDate_Klasse"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmEinstZgnDate dlg;
        dlg.Init(app.ZgnData());
        dlg.setActiveKla(kla.get());
        QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
        QCOMPARE(datum(app, a), QStringLiteral("31.01.1996"));
        QCOMPARE(datum(app, b), QStringLiteral("01.02.2011"));
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(tst_frmEinstZgnDate)
#include "tst_frmEinstZgnDate.moc"
