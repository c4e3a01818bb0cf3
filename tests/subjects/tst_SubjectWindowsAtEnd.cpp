#include "app/TypedKept.h"
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "subjects/FachGrid.h"
#include "subjects/dlg_FachAdd.h"
#include "subjects/dlg_FachEdit.h"
#include "subjects/frmKlaFas.h"
#include "subjects/frmKlaGesNo.h"
#include "support/AppFixture.h"
#include "support/Child.h"
#include "support/ErrorCatcher.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The end of the program (a logout, a signal to end) comes while she types in a window of the
// subjects, and the program ends as it ends then: the window is asked before it is closed, the
// innermost first. What its OK would store is stored, and what OK refuses (a name the level has, a
// change she would have to confirm, a missing short name) comes back for the file of what she typed,
// with its label and whose it is. Nobody is asked.
class tst_SubjectWindowsAtEnd : public QObject {
    Q_OBJECT

    // Level 4: Deutsch 2, Englisch 3, Mathematik 4, Sport 5 in class 4a; Sport also in class 4b;
    // Musik free in the catalogue.
    struct Level4 {
        AppFixture app;
        int kla = 0;
        int sport = 0;
        int musik = 0;
        std::shared_ptr<clsKla> k;

        explicit Level4(bool withAverage)
        {
            DbFixture& f = app.Db();
            kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
            const int other = StoreKla(f, QStringLiteral("4b"), 4, 20102011, 2);
            f.AddKlaFa(kla, 2, f.AddFa(4, QStringLiteral("Deutsch")));
            f.AddKlaFa(kla, 3, f.AddFa(4, QStringLiteral("Englisch")));
            f.AddKlaFa(kla, 4, f.AddFa(4, QStringLiteral("Mathematik")));
            sport = f.AddFa(4, QStringLiteral("Sport"));
            f.AddKlaFa(kla, 5, sport);
            f.AddKlaFa(other, 2, sport);
            musik = f.AddFa(4, QStringLiteral("Musik"));
            if (withAverage)
                f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
            app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
            k = app.ZgnData()->KlasOpen()->Item(kla);
        }
    };

    static void click(QWidget& w, const char* name) { Child<QPushButton>(w, QLatin1String(name))->click(); }
    static void type(QWidget& w, const char* name, const QString& text)
    {
        Child<QLineEdit>(w, QLatin1String(name))->setText(text);
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void theEndStoresOrKeepsWhatSheTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withAverage");
        // Where her database holds what she typed: rows of table that meet where, afterwards.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kept");
        // "%kla" stands for the class as the file names it.
        QTest::addColumn<QStringList>("heading");
        const QString englisch = QStringLiteral("(SELECT FaID FROM tbFas WHERE FaBez = 'Englisch')");

        QTest::newRow("Fach neu") << "dlg_FachAdd"
                                  << "Werken" << false << "tbFas"
                                  << "FaBez = 'Werken' AND KlaSt = 4" << 1 << QStringList() << QStringList();
        QTest::newRow("Fach neu, die Klassenstufe hat es schon")
            << "dlg_FachAdd"
            << "Musik" << false << "tbFas"
            << "FaBez = 'Musik'" << 1 << QStringList{"Fachbezeichnung: Musik"} << QStringList();
        QTest::newRow("Fach ändern") << "dlg_FachEdit Musik"
                                     << "Musik und Tanz" << false << "tbFas"
                                     << "FaBez = 'Musik und Tanz'" << 1 << QStringList() << QStringList();
        // Another class shows the subject: she would have to confirm the change.
        QTest::newRow("Fach ändern, eine andere Klasse hat es")
            << "dlg_FachEdit Sport"
            << "Sport und Spiel" << false << "tbFas"
            << "FaBez = 'Sport und Spiel'" << 0 << QStringList{"Fachbezeichnung: Sport und Spiel"}
            << QStringList{"Fach: Sport", "Klassenstufe 4"};
        QTest::newRow("Fächerkombination")
            << "frmKlaFas"
            << "" << false << "tbKlaFas"
            << "Fach_Pos = 5 AND FaID = " + englisch << 1 << QStringList() << QStringList();
        // Storing it would delete the class's grade averages.
        QTest::newRow("Fächerkombination, mit Notendurchschnitt")
            << "frmKlaFas"
            << "" << true << "tbKlaFas"
            << "Fach_Pos = 3 AND FaID = " + englisch << 1
            << QStringList{"Position 3: (kein Fach)", "Position 5: Englisch"} << QStringList{"%kla"};
        // The end comes while she chooses the subjects: the choice goes into the average, which is stored.
        QTest::newRow("Notendurchschnitt neu, Fächer gewählt")
            << "frmKlaGesNo"
            << "Schnitt" << false << "tbKlaGesNos"
            << "Bez = 'Schnitt' AND FaPosList = '2'" << 1 << QStringList() << QStringList();
        QTest::newRow("Notendurchschnitt neu, ohne Kurzbezeichnung")
            << "frmKlaGesNo"
            << "" << false << "tbKlaGesNos"
            << "" << 0 << QStringList{"Noten der Fächer: Deutsch (1 - fach)"} << QStringList{"%kla"};
    }
    void theEndStoresOrKeepsWhatSheTyped()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(bool, withAverage);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(int, count);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, heading);
        Level4 d(withAverage);
        SessionEnds end;
        int closed = 0;
        ErrorCatcher errors(nullptr, [&](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("frmKlaGesNoFaAusw")) {
                auto* list = Child<QTreeWidget>(dlg, QStringLiteral("lvwFas"));
                const auto items = list->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly);
                QVERIFY(!items.isEmpty());
                items.first()->setCheckState(0, Qt::Checked);
            } else if (dlg.objectName() == QLatin1String("frmKlaGesNo")) {
                type(dlg, "txtBez", typed);
                click(dlg, "cmdFasAdd");
                QCOMPARE(closed, 1);
            } else if (dlg.objectName() == QLatin1String("frmKlaFas")) {
                // Englisch from 3 to 5, which pushes Sport out.
                auto& fas = static_cast<frmKlaFas&>(dlg);
                fas.Grid()->SetFaSelection(3);
                click(dlg, "cmdRemove");
                fas.Grid()->SetFaSelection(5);
                auto* list = Child<QTreeWidget>(dlg, QStringLiteral("lvwFas"));
                const auto items = list->findItems(QStringLiteral("Englisch"), Qt::MatchExactly);
                QVERIFY(!items.isEmpty());
                list->clearSelection();
                list->setCurrentItem(items.first());
                items.first()->setSelected(true);
                click(dlg, "cmdInsert");
            } else {
                type(dlg, "txtFaBez", typed);
            }
            if (end.CloseInnermost())
                ++closed;
            QVERIFY(!dlg.isVisible());
        });
        std::unique_ptr<QDialog> dialog;
        if (window == QLatin1String("dlg_FachAdd")) {
            auto* add = new dlg_FachAdd;
            add->Init(4);
            dialog.reset(add);
        } else if (window.startsWith(QLatin1String("dlg_FachEdit"))) {
            auto* edit = new dlg_FachEdit;
            const bool sport = window.endsWith(QLatin1String("Sport"));
            edit->setActiveKlaBez(QStringLiteral("4a"));
            edit->Init(4, sport ? d.sport : d.musik,
                       sport ? QStringLiteral("Sport") : QStringLiteral("Musik"), QString(), false);
            dialog.reset(edit);
        } else if (window == QLatin1String("frmKlaFas")) {
            auto* fas = new frmKlaFas;
            fas->Init(d.k);
            dialog.reset(fas);
        } else {
            auto* ed = new frmKlaGesNo;
            ed->Init(d.k, QString());
            dialog.reset(ed);
        }
        forms::Exec(*dialog);
        QCOMPARE(closed, window == QLatin1String("frmKlaGesNo") ? 2 : 1);
        if (!where.isEmpty())
            QCOMPARE(d.app.Db().Count(table, where), count);
        else
            QCOMPARE(d.app.Db().Count(table), count);
        QCOMPARE(end.Kept(), kept);
        heading.replaceInStrings(QStringLiteral("%kla"), TypedKept::KlaText(*d.k));
        QCOMPARE(end.Headings(), heading);
        QCOMPARE(errors.Places(), QStringList());
        // Stored as OK stores: the caller goes on as after OK.
        const bool stored = kept.isEmpty();
        if (auto* fas = qobject_cast<frmKlaFas*>(dialog.get()))
            QCOMPARE(!fas->IsCanceled(), stored);
        if (auto* ed = qobject_cast<frmKlaGesNo*>(dialog.get()))
            QCOMPARE(!ed->IsCanceled(), stored);
    }
};

KALMORA_TEST_MAIN(tst_SubjectWindowsAtEnd)
#include "tst_SubjectWindowsAtEnd.moc"
