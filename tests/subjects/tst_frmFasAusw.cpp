/*
 * Checks which subjects and positions the picker offers for a class, and which position it
 * returns. Each test writes a class to a fixture database, loads it into the open classes and
 * hands it to the dialog, so the rows must be stored before the load. The list is read back as
 * pairs of text and position. The buttons are clicked by object name and the result is read from
 * the dialog afterwards.
 */
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "subjects/frmFasAusw.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The subject picker for grade entry.
class tst_frmFasAusw : public QObject {
    Q_OBJECT

    static QList<std::pair<QString, int>> entries(frmFasAusw& dlg)
    {
        // The position travels in the item's user role because the text alone can be ambiguous:
        // two entries may both read "Musik".
        auto* lst = dlg.findChild<QListWidget*>(QStringLiteral("lstFas"));
        QList<std::pair<QString, int>> e;
        for (int i = 0; i < lst->count(); ++i)
            e.append({lst->item(i)->text(), lst->item(i)->data(Qt::UserRole).toInt()});
        return e;
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void level4OffersReligionAndUsedPositions()
    {
        AppFixture app;
        DbFixture& f = app.Db();
        const int kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
        f.AddKlaFa(kla, 2, f.AddFa(4, QStringLiteral("Werken & Gestalten")));
        f.AddKlaFa(kla, 4, f.AddFa(4, QStringLiteral("Ökologie")));
        // The "#" marks a break inside the name; the picker is expected to show it as a space.
        f.AddKlaFa(kla, 5,
                   f.AddFa(4, QStringLiteral("Heimat- und#Sachunterricht"), QStringLiteral("HSU"), true));
        f.AddKlaFa(kla, 9, f.AddFa(4, QStringLiteral("Musik")));
        // A second "Musik" at 10 makes the later selection depend on the position rather than on
        // the name.
        f.AddKlaFa(kla, 10, f.AddFa(4, QStringLiteral("Musik"), QStringLiteral("Chor"), true));
        app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
        ErrorCatcher errors;
        frmFasAusw dlg;
        dlg.Init(app.ZgnData()->KlasOpen()->Item(kla));
        using E = std::pair<QString, int>;
        // Position 1 was not stored above, yet level 4 offers it as "Religionslehre". The order is
        // by German collation, with "Ökologie" before "Religionslehre", and the two equal names
        // stand by position, 9 before 10.
        QCOMPARE(entries(dlg), (QList<E>{{QStringLiteral("Heimat- und Sachunterricht"), 5},
                                         {QStringLiteral("Musik"), 9},
                                         {QStringLiteral("Musik"), 10},
                                         {QStringLiteral("Ökologie"), 4},
                                         {QStringLiteral("Religionslehre"), 1},
                                         {QStringLiteral("Werken & Gestalten"), 2}}));
        dlg.show();
        auto* lst = dlg.findChild<QListWidget*>(QStringLiteral("lstFas"));
        QCOMPARE(lst->currentRow(), 0);
        // Row 2 is the second "Musik", so OK has to yield position 10, not 9 and not the row
        // number.
        lst->setCurrentRow(2);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(dlg.SelFaPos(), 10);
        QCOMPARE(errors.Count(), 0);
        frmFasAusw shot;
        shot.Init(app.ZgnData()->KlasOpen()->Item(kla));
        shot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shot));
        SaveScreenshot(&shot, QStringLiteral("frmFasAusw"));
    }

    void level2OffersGermanAndMathematics()
    {
        AppFixture app;
        const int kla = StoreKla(app.Db(), QStringLiteral("2a"), 2, 20102011, 2);
        app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
        frmFasAusw dlg;
        dlg.Init(app.ZgnData()->KlasOpen()->Item(kla));
        using E = std::pair<QString, int>;
        // No subject was stored for this class, so both entries come from its level alone.
        QCOMPARE(entries(dlg), (QList<E>{{QStringLiteral("Deutsch"), 1}, {QStringLiteral("Mathematik"), 2}}));
        dlg.show();
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        QVERIFY(dlg.IsCanceled());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
KALMORA_TEST_MAIN(tst_frmFasAusw)
#include "tst_frmFasAusw.moc"
