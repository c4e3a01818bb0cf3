#include "importassistant/AssistantDesk.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QtTest>

// Exchange files of every version the assistant reads, converted into today's layout and imported.
class tst_ImpDBUpdate : public QObject {
    Q_OBJECT

    static QStringList column(ado::Connection& c, const QString& sql, const QVariantList& params = {})
    {
        QStringList values;
        ado::Recordset rs = c.OpenRecordset(sql, params);
        for (; !rs.Eof(); rs.MoveNext())
            values << rs.Fields(0).Value().toString();
        return values;
    }

    // The pupils of a class with their report texts, as a teacher would compare them.
    static QStringList pupilsAndTexts(ado::Connection& c, int klaID)
    {
        return column(
            c,
            QStringLiteral("SELECT s.Name || ', ' || s.Vorname || ': ' || t.Beurt || ' / ' || t.Bem "
                           "FROM tbSchues s JOIN tbZgn34Texte t ON t.SchueID = s.SchueID "
                           "WHERE s.KlaID = ? ORDER BY s.Name"),
            {klaID});
    }

private Q_SLOTS:
    void everyVersionConvertsAndImports_data()
    {
        QTest::addColumn<QString>("version");
        for (const char* v : {"5.0", "6.0", "7.0", "7.1", "7.2"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }

    void everyVersionConvertsAndImports()
    {
        QFETCH(QString, version);
        const bool v5060 = version.startsWith(QLatin1Char('5')) || version.startsWith(QLatin1Char('6'));
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        QStringList pupils;
        QStringList expected;
        {
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), version);
            pupils = OldClasses::Add(f);
            expected = pupilsAndTexts(f.Conn(), 9);
        }
        QCOMPARE(expected.size(), 2);

        const QString target = school.DataDir() + frmKlaImp::ImpDBTempName();
        QStringList klaIDs, schueIDs, faIDs, layout, zgn12, zgn34, averages;
        int listed = -1;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            listed = list->topLevelItemCount();
            ado::Connection c;
            c.Open(target);
            klaIDs = column(c, QStringLiteral("SELECT Klassen_ID FROM tbKlas ORDER BY 1"));
            schueIDs = column(c, QStringLiteral("SELECT SchueID FROM tbSchues ORDER BY 1"));
            faIDs = column(c, QStringLiteral("SELECT DISTINCT FaID FROM tbKlaFas ORDER BY 1"));
            layout = column(
                c, QStringLiteral("SELECT DISTINCT \"Fächernoten_Align\" || '/' || PapierFormat || '/' "
                                  "|| IsFaCombExistInKlaFas || '/' || Lochung_Typ FROM tbKlas"));
            zgn12 = column(
                c, QStringLiteral("SELECT DISTINCT TextVerhHeight || '/' || TextVerhHeightA4 || '/' || "
                                  "TextLernHeight || '/' || TextLernHeightA4 FROM tbZgn12Data"));
            zgn34 = column(c, QStringLiteral("SELECT DISTINCT No18 || '/' || No19 || '/' || No20 || '/' || "
                                             "TextBeurtHeight || '/' || TextBeurtHeightA4 FROM tbZgn34Data"));
            averages = column(c, QStringLiteral("SELECT KlaID FROM tbKlaGesNos ORDER BY 1"));
            c.Close();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == QLatin1String("3b"));
            d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        });
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(listed, 3);
        QCOMPARE(klaIDs, (QStringList{QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("15")}));
        pupils.sort();
        QCOMPARE(schueIDs, pupils);
        QCOMPARE(faIDs, (QStringList{QStringLiteral("3"), QStringLiteral("8")}));
        if (v5060) {
            // What a new record gets where these versions had no column.
            QCOMPARE(layout, QStringList{QStringLiteral("0/0/0/1")});
            QCOMPARE(zgn12, QStringList{QStringLiteral("40/26/75/48")});
            QCOMPARE(zgn34, QStringList{QStringLiteral("550/0/0/80.0/10.0")});
            QCOMPARE(averages, QStringList());
        } else {
            QCOMPARE(layout, QStringList{version == QLatin1String("7.2") ? QStringLiteral("2/1/255/1")
                                                                         : QStringLiteral("0/1/255/1")});
            QCOMPARE(zgn12, QStringList{QStringLiteral("40/50/60/70")});
            QCOMPARE(zgn34, QStringList{QStringLiteral("550/575/100/80.0/90.0")});
            QCOMPARE(averages, (QStringList{QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("15")}));
        }

        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text,
                 QStringLiteral("Es wurde(n) 1  von 1  ausgewählten Klasse(n) importiert."));
        const int id = school.ZgnData()->GetKlaIdByCrits(QStringLiteral("3b"), 3, 20132014, 2);
        QVERIFY(id > 0);
        QCOMPARE(pupilsAndTexts(school.Db().Conn(), id), expected);
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 1);
        QVERIFY(!QFileInfo::exists(target));
    }

    void tablesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("description");
        QTest::newRow("7.1 without half-year texts")
            << "7.1"
            << "DROP TABLE tbZgnHjTexte"
            << "In der Austauschdatei fehlt die Tabelle „tbZgnHjTexte“.";
        QTest::newRow("6.0 without pupils") << "6.0"
                                            << "DROP TABLE tbSchues"
                                            << "In der Austauschdatei fehlt die Tabelle „tbSchues“.";
        QTest::newRow("7.0 with a column of its own")
            << "7.0"
            << "ALTER TABLE tbSchues ADD COLUMN \"Kennwort\"\"); DROP TABLE tbKlas; --\" TEXT"
            << "Die Tabelle „tbSchues“ der Austauschdatei hat eine Spalte, die diese Programmversion nicht "
               "kennt.";
    }

    void tablesThatDoNotFit()
    {
        QFETCH(QString, version);
        QFETCH(QString, change);
        QFETCH(QString, description);
        AssistantDesk desk;
        {
            OldExchangeFile f(desk.ExchangeFile(), version);
            OldClasses::Add(f);
            f.Conn().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            f.Conn().Execute(change);
        }
        ErrorCatcher errors;
        desk.Start();
        desk.ctrl.ShowNextStep();
        const auto failure = FailureOf([&] { desk.CheckFolder(desk.Stick()); });
        QVERIFY(failure);
        QCOMPARE(failure->Description(), description);
        QVERIFY2(
            failure->Source().contains(QStringLiteral("::cZgnImpKlas::InitStepKlas:OVXKalmoImpKlasAss72.ocx::"
                                                      "cZgnImpKlas::UpdateImpDB")),
            qPrintable(failure->Source()));
        QVERIFY(!QFileInfo::exists(desk.Target()));
        QCOMPARE(desk.steps.last(), (QList<bool>{true, false, false}));
        QCOMPARE(desk.List()->topLevelItemCount(), 0);
    }

    void emptyTableConverts()
    {
        AssistantDesk desk;
        {
            OldExchangeFile f(desk.ExchangeFile(), QStringLiteral("7.1"));
            OldClasses::Add(f);
            f.Conn().Execute(QStringLiteral("DELETE FROM tbZgnHjTexte"));
        }
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(desk.steps.last(), (QList<bool>{true, false, true}));
        ado::Connection c;
        c.Open(desk.Target());
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbZgnHjTexte")).toInt(), 0);
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbZgnHjData")).toInt(), 2);
        QVERIFY(QFileInfo::exists(desk.Copy())); // the copy of a converted file stays
    }

    void fileWithoutClasses()
    {
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), QStringLiteral("7.2"));
        }
        bool startEnabled = false;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            startEnabled = start->isEnabled();
            start->click();
        });
        QVERIFY(startEnabled);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, QStringLiteral("Sie haben keine Klasse ausgewählt."));
    }
};

KALMORA_TEST_MAIN(tst_ImpDBUpdate)
#include "tst_ImpDBUpdate.moc"
