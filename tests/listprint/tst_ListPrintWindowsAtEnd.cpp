#include "app/TypedKept.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "listprint/dlg_ADeck.h"
#include "listprint/dlg_PrColWidth.h"
#include "listprint/dlg_PrNamen.h"
#include "listprint/dlg_PrNotenColAdd.h"
#include "listprint/dlg_PrNotenColEdit.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "pupils/PupilsFixture.h"
#include "support/Child.h"
#include "support/ErrorCatcher.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

// The end of the program (a logout, a signal to end) comes while she sets up a list print, and the
// program ends as it ends then: each window is asked before it is closed, the innermost first. A
// column dialog puts what she changed into the list print's columns as its „Ok“ puts it there; a
// window whose „Ok“ prints prints nothing and answers what she changed, with its label, for the file
// of what she typed.
class tst_ListPrintWindowsAtEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A column dialog of the grade overview: what „Ok“ takes goes into the column list, a heading of
    // blanks („Ok“ refuses it) comes back.
    void columnDialogs_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("Datenspalte ändern")
            << true << "Mathe" << QStringList{"Deutsch", "Mathe", "Sport"} << QStringList();
        QTest::newRow("Datenspalte ändern, Kopf leer")
            << true << "  " << QStringList{"Deutsch", "Mathematik", "Sport"}
            << QStringList{"Neuer Spaltenkopf:   "};
        QTest::newRow("Datenspalte hinzufügen")
            << false << "Konf." << QStringList{"Deutsch", "Mathematik", "Sport", "Konf."} << QStringList();
    }
    void columnDialogs()
    {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, kept);
        clsPrNosFas fas;
        fas.AddPrFa(2, QStringLiteral("Deutsch"), 0, QStringLiteral("2"), QStringLiteral("Deutsch"));
        fas.AddPrFa(2, QStringLiteral("Mathematik"), 35, QStringLiteral("3"), QStringLiteral("Mathematik"));
        fas.AddPrFa(2, QStringLiteral("Sport"), 0, QStringLiteral("4"), QStringLiteral("Sport"));
        fas.AddDBFa(1, QStringLiteral("konf"), QStringLiteral("Konfession"));
        fas.GetPrFaItem(2)->setMarked(true);
        SessionEnds end;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            if (!edit) {
                auto* cbo = Child<QComboBox>(d, "cboDBFas");
                cbo->setCurrentIndex(1);
                Q_EMIT cbo->activated(1);
            }
            Child<QLineEdit>(d, "txtColHeader")->setText(typed);
            QVERIFY(end.CloseInnermost());
        });
        std::unique_ptr<QDialog> dialog;
        if (edit) {
            auto* dlg = new dlg_PrNotenColEdit;
            dlg->Init(fas);
            dialog.reset(dlg);
        } else {
            auto* dlg = new dlg_PrNotenColAdd;
            dlg->Init(fas);
            dialog.reset(dlg);
        }
        forms::Exec(*dialog);
        QStringList now;
        for (qint32 i = 1; i <= fas.CountPrFas(); ++i)
            now << fas.GetPrFaItem(i)->ColHeader();
        QCOMPARE(now, headers);
        QCOMPARE(end.Kept(), kept);
        QCOMPARE(end.Titles(), kept.isEmpty() ? QStringList() : QStringList{dialog->windowTitle()});
        QCOMPARE(errors.Places(), QStringList());
    }

    // The pupil list's print: the width chosen for a column goes into the list as „Ok“ puts it there;
    // the print itself, whose button prints, answers the headline typed and the columns as changed,
    // and prints nothing.
    void pupilListPrint()
    {
        PupilsFixture fx(3, {QStringLiteral("Ober")});
        const std::shared_ptr<clsKla> kla = fx.Open();
        fx.app.SetPrinter(QStringLiteral("PDF-Datei"));
        PrintEngine vpe;
        int jobs = 0;
        connect(&vpe, &PrintEngine::JobStatusChanged, this, [&jobs](int) { ++jobs; });
        SessionEnds end;
        QString shownWidth;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            if (d.objectName() == QLatin1String("dlg_PrColWidth")) {
                Child<QRadioButton>(d, QStringLiteral("optColWidth_2"))->click();
                Child<UpDown>(d, QStringLiteral("udColWidth_2"))->setValue(25);
                QVERIFY(end.CloseInnermost());
                return;
            }
            auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwCols"));
            lvw->setCurrentItem(lvw->topLevelItem(0));
            Child<QPushButton>(d, QStringLiteral("cmdColWidth"))->click();
            shownWidth = lvw->topLevelItem(0)->text(1);
            Child<QLineEdit>(d, QStringLiteral("txtHeadline"))->setText(QStringLiteral("Ausflug am Montag"));
            QVERIFY(end.CloseInnermost());
        });
        dlg_PrNamen dlg;
        dlg.Init(kla.get(), &vpe, mod_Main::gobjApp->Settings());
        forms::Exec(dlg);
        QCOMPARE(shownWidth, QStringLiteral("genau 2,5"));
        QCOMPARE(jobs, 0);
        const QStringList kept = end.Kept();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0), QStringLiteral("Überschrift: Ausflug am Montag"));
        QVERIFY2(kept.at(1).startsWith(QStringLiteral("Datenspalten: Nr. (genau 2,5)")),
                 qPrintable(kept.at(1)));
        // A width the list shows in brackets is named once, as she reads it.
        QVERIFY2(kept.at(1).contains(QStringLiteral(", Name (auto)")) &&
                     !kept.at(1).contains(QStringLiteral("((")),
                 qPrintable(kept.at(1)));
        QCOMPARE(end.Headings(), QStringList{TypedKept::KlaText(*kla)});
        QCOMPARE(end.Titles(), QStringList{dlg.windowTitle()});
        QCOMPARE(errors.Places(), QStringList());
    }

    // The cover sheets print at „Ok“: nothing is printed, and the lines and the count she changed come
    // back, the font she left as it was does not.
    void coverSheets()
    {
        AppFixture app;
        app.SetPrinter(QStringLiteral("PDF-Datei"));
        PrintEngine vpe;
        int jobs = 0;
        connect(&vpe, &PrintEngine::JobStatusChanged, this, [&jobs](int) { ++jobs; });
        SessionEnds end;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            Child<QLineEdit>(d, QStringLiteral("ed_Text2"))->setText(QStringLiteral("Klasse 3a"));
            Child<QComboBox>(d, QStringLiteral("cb_Anzahl"))->setCurrentIndex(2);
            QVERIFY(end.CloseInnermost());
        });
        dlg_ADeck dlg;
        dlg.setVPrEng(&vpe);
        forms::Exec(dlg);
        QCOMPARE(jobs, 0);
        QCOMPARE(end.Kept(), (QStringList{"Text (2. Zeile): Klasse 3a", "Anzahl: 3"}));
        QCOMPARE(end.Titles(), QStringList{"Deckblatt drucken"});
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_ListPrintWindowsAtEnd)
#include "tst_ListPrintWindowsAtEnd.moc"
