#include "app/TypedKept.h"
#include "model/clsDBZgnData.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "pupils/frmNotenListeCols.h"
#include "pupils/frmSchuelerListe.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// The end of the program (a logout, a signal to end) comes while she types in a window of the pupils,
// and the program ends as it ends then: the window is asked before it is closed. The pupil in the
// fields of the pupil list is taken as „Hinzufügen“ or „Übernehmen“ takes it and stored with the
// list; what could not be taken or stored comes back for the file of what she typed, with its label
// and whose it is. Nobody is asked.
class tst_PupilWindowsAtEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    int m_kla = 0;
    QString m_adler;

    static QLineEdit* field(QDialog& d, const QString& name) { return d.findChild<QLineEdit*>(name); }
    static QPushButton* button(QDialog& d, const char* name)
    {
        return d.findChild<QPushButton*>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        m_kla = m_app->Db().AddKla(QStringLiteral("3a"), 3, 20132014, 2);
        m_adler = m_app->Db().AddSchue(m_kla, QStringLiteral("Adler"), QStringLiteral("Anna"), false);
        m_app->Db().AddSchue(m_kla, QStringLiteral("Berg"), QStringLiteral("Ben"), true);
    }
    void cleanup() { m_app.reset(); }

    void pupilList_data()
    {
        // Whether she changes Anna Adler ("Ändern") or types a new pupil; the fields she types
        // ("txtName=Neu").
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("typed");
        // Whether the store fails (the commit refused).
        QTest::addColumn<bool>("failing");
        // Rows of tbSchues that meet this afterwards.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("Geburtsort geändert")
            << true << QStringList{"txtGebOrt1=Lübeck"} << false << "Name = 'Adler' AND GebOrt1 = 'Lübeck'"
            << 1 << QStringList() << QStringList();
        QTest::newRow("neuer Schüler")
            << false << QStringList{"txtName=Neu", "txtVorname=Nina", "txtGebOrt1=Kiel"} << false
            << "Name = 'Neu' AND Vorname = 'Nina' AND GebOrt1 = 'Kiel'" << 1 << QStringList()
            << QStringList();
        // Without a first name „Hinzufügen“ refuses the pupil.
        QTest::newRow("neuer Schüler ohne Vorname")
            << false << QStringList{"txtName=Neu", "txtGebOrt1=Kiel"} << false << "Name = 'Neu'" << 0
            << QStringList{"Name: Neu", "Geboren in (1. Zeile): Kiel"} << QStringList{"Schüler/in (neu)"};
        QTest::newRow("Geburtsort geändert, Speichern scheitert")
            << true << QStringList{"txtGebOrt1=Lübeck"} << true << "GebOrt1 = 'Lübeck'" << 0
            << QStringList{"Geboren in (1. Zeile): Lübeck"} << QStringList{"Schüler/in: Adler, Anna"};
    }
    void pupilList()
    {
        QFETCH(bool, change);
        QFETCH(QStringList, typed);
        QFETCH(bool, failing);
        QFETCH(QString, where);
        QFETCH(int, count);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, heading);
        clsSchues schues;
        schues.Init(m_app->ZgnData()->ZgnDB(), 2, m_kla, 1);
        schues.OpenFromDB();
        if (failing) {
            // A deferred foreign key is only checked by the commit, so the commit is what fails.
            ado::Connection& conn = m_app->Db().Conn();
            conn.Execute(QStringLiteral("CREATE TABLE nowhere(id INTEGER PRIMARY KEY)"));
            conn.Execute(QStringLiteral(
                "CREATE TABLE trap(id INTEGER REFERENCES nowhere(id) DEFERRABLE INITIALLY DEFERRED)"));
            conn.Execute(QStringLiteral(
                "CREATE TRIGGER failing AFTER UPDATE ON tbSchues BEGIN INSERT INTO trap VALUES (1); END"));
        }
        SessionEnds end;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwSchues"));
            if (change) {
                list->setCurrentItem(list->topLevelItem(0));
                button(d, "cmdEdit")->click();
            }
            for (const QString& one : typed)
                field(d, one.section(QLatin1Char('='), 0, 0))->setText(one.section(QLatin1Char('='), 1));
            QVERIFY(end.CloseInnermost());
            QVERIFY(!d.isVisible());
        });
        frmSchuelerListe dlg;
        dlg.Init(QStringLiteral("3a"), &schues, 9000);
        forms::Exec(dlg);
        QCOMPARE(m_app->Db().Count(QStringLiteral("tbSchues"), where), count);
        QCOMPARE(end.Kept(), kept);
        QCOMPARE(end.Headings(), heading);
        // Nobody is there to read a report: none is shown.
        QCOMPARE(errors.Count(), 0);
    }

    // The columns of the grade list: the ticks she changed are answered to the grade list as „Ok“
    // answers them.
    void gradeListColumns()
    {
        SessionEnds end;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            d.findChild<QListWidget*>()->item(1)->setCheckState(Qt::Unchecked);
            QVERIFY(end.CloseInnermost());
        });
        frmNotenListeCols dlg;
        dlg.setFaecherList({QStringLiteral("Deutsch"), QStringLiteral("Mathematik")});
        dlg.setFaecherCheckList({true, true});
        forms::Exec(dlg);
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(dlg.FaecherCheckList(), (QList<bool>{true, false}));
        QVERIFY(end.Kept().isEmpty());
    }
};

KALMORA_TEST_MAIN(tst_PupilWindowsAtEnd)
#include "tst_PupilWindowsAtEnd.moc"
