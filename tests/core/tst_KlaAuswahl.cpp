/*
 * Drives the KlaAuswahl widget through its public calls and checks which rows its list shows and
 * which class ids it returns. A fill emits KlaListFillStart with the query, its parameters and a
 * recordset pointer; the slot from connectHost runs the query into that pointer, and
 * KlaListFillEnd then reports the row count. Both slots log to m_events, so the order of the
 * signals can be checked. init connects nothing, so a test that wants rows has to call connectHost
 * before it fills the list.
 */
#include "core/KlaAuswahl.h"
#include "support/CutHeadings.h"
#include "support/DbFixture.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// The picker on a fixture database: the test plays the host and answers the fill with the
// library's forward-only recordset.
class tst_KlaAuswahl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test and every data row, so filters and choices
    // never carry over from one row to the next.
    void init();
    void cleanup();
    void rowsInOrderWithTheirTexts();
    void filtersAreBoundValues_data();
    void filtersAreBoundValues();
    void choiceInListOrderAndNothingWhenNoneChosen();
    void singleChoiceKeepsOneClass();
    void noRecordsetGivesAnEmptyList();
    void doubleClickIsReported();
    void infoTextShowsOnlyWhenGiven();

private:
    QStringList rows(int column = 0) const;
    // Found by object name: if the widget's list were renamed, this would return null and the
    // tests would crash on it.
    QTreeWidget* list() const { return m_picker->findChild<QTreeWidget*>(QStringLiteral("lvwKlas")); }
    void connectHost();

    DbFixture* m_db = nullptr;
    KlaAuswahl* m_picker = nullptr;
    QStringList m_events;
    QString m_sql;
    QVariantList m_params;
    // Starts at -1 so that a fill that never reported its end differs from one that reported 0
    // rows.
    qint32 m_count = -1;
    // Database ids under a label of class, end of school year and half-year: "3a/14-1" is 3a in
    // 20132014, first half. Reading an unknown label with [] yields 0 instead of an error.
    QHash<QString, int> m_ids;
};

void tst_KlaAuswahl::init()
{
    m_db = new DbFixture;
    // Added out of order on purpose: the list orders them itself.
    m_ids["Zoo/14-1"] = m_db->AddKla("Zoo", 3, 20132014, 1);
    m_ids["1/12-2"] = m_db->AddKla("1", 1, 20122013, 2);
    m_ids["3a/14-1"] = m_db->AddKla("3a", 3, 20132014, 1);
    m_ids["4c/14-2"] = m_db->AddKla("4c", 4, 20132014, 2);
    m_ids["3a/14-2"] = m_db->AddKla("3a", 3, 20132014, 2);
    // The label says Ä2, the class is named Äpfel. By plain character codes Ä would sort after Z;
    // the expected lists want it before Zoo.
    m_ids["Ä2/14-1"] = m_db->AddKla("Äpfel", 3, 20132014, 1);
    m_ids["2b/15-1"] = m_db->AddKla("2b", 2, 20142015, 1);
    m_picker = new KlaAuswahl;
    m_events.clear();
    m_count = -1;
}

void tst_KlaAuswahl::cleanup()
{
    // Neither object has a parent, so both are deleted here, the picker before the database that
    // supplied its recordsets.
    delete m_picker;
    delete m_db;
}

void tst_KlaAuswahl::connectHost()
{
    // The slot runs directly inside the emit, as both objects live in one thread. That is needed:
    // it fills the recordset through the pointer before the picker goes on.
    connect(m_picker, &KlaAuswahl::KlaListFillStart, this,
            [this](const QString& sql, const QVariantList& params, ado::Recordset* rs) {
                m_events << QStringLiteral("start");
                m_sql = sql;
                m_params = params;
                *rs = m_db->ZgnData().GetRSetReadForwardOnly(sql, params);
            });
    connect(m_picker, &KlaAuswahl::KlaListFillEnd, this, [this](qint32* count) {
        m_events << QStringLiteral("end");
        m_count = *count;
    });
}

QStringList tst_KlaAuswahl::rows(int column) const
{
    QStringList texts;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        texts << list()->topLevelItem(i)->text(column);
    return texts;
}

void tst_KlaAuswahl::rowsInOrderWithTheirTexts()
{
    connectHost();
    m_picker->FillKlaList();
    QCOMPARE(m_events, (QStringList{"start", "end"}));
    QCOMPARE(m_count, 7);
    // Newest school year first, then the highest level, the second half-year, German order.
    QCOMPARE(rows(0), (QStringList{"2b", "4c", "3a", "3a", "Äpfel", "Zoo", "1"}));
    QCOMPARE(rows(1), (QStringList{"2", "4", "3", "3", "3", "3", "1"}));
    // The two 3a rows differ only in this column, which shows the second half-year placed before
    // the first.
    QCOMPARE(rows(2), (QStringList{"1. Hj.", "2. Hj.", "2. Hj.", "1. Hj.", "1. Hj.", "1. Hj.", "2. Hj."}));
    // The year is stored as one number and shown in two parts: 20132014 becomes "2013 / 2014".
    QCOMPARE(rows(3), (QStringList{"2014 / 2015", "2013 / 2014", "2013 / 2014", "2013 / 2014", "2013 / 2014",
                                   "2013 / 2014", "2012 / 2013"}));
    // A single choice starts on the first row, chosen as it looks.
    QCOMPARE(list()->currentItem(), list()->topLevelItem(0));
    QCOMPARE(list()->selectedItems(), QList<QTreeWidgetItem*>{list()->topLevelItem(0)});
    QCOMPARE(m_picker->SelKlaIDs()->Item(1), m_ids["2b/15-1"]);
}

void tst_KlaAuswahl::filtersAreBoundValues_data()
{
    QTest::addColumn<int>("hj");
    QTest::addColumn<int>("sj");
    QTest::addColumn<QString>("exclude");
    QTest::addColumn<QStringList>("expected");
    // 0 and an empty label mean that the filter is off, so all seven classes are expected.
    QTest::newRow("none") << 0 << 0 << QString() << QStringList{"2b", "4c", "3a", "3a", "Äpfel", "Zoo", "1"};
    QTest::newRow("first half-year") << 1 << 0 << QString() << QStringList{"2b", "3a", "Äpfel", "Zoo"};
    QTest::newRow("second half-year") << 2 << 0 << QString() << QStringList{"4c", "3a", "1"};
    QTest::newRow("school year") << 0 << 20132014 << QString()
                                 << QStringList{"4c", "3a", "3a", "Äpfel", "Zoo"};
    QTest::newRow("both") << 1 << 20132014 << QString() << QStringList{"3a", "Äpfel", "Zoo"};
    // Holds a label, not an id: the data function runs before init, when no class has been added
    // yet.
    QTest::newRow("both, one left out") << 1 << 20132014 << "3a/14-1" << QStringList{"Äpfel", "Zoo"};
    QTest::newRow("left out only") << 0 << 0 << "4c/14-2"
                                   << QStringList{"2b", "3a", "3a", "Äpfel", "Zoo", "1"};
    QTest::newRow("year without classes") << 0 << 20002001 << QString() << QStringList{};
}

void tst_KlaAuswahl::filtersAreBoundValues()
{
    QFETCH(int, hj);
    QFETCH(int, sj);
    QFETCH(QString, exclude);
    QFETCH(QStringList, expected);
    connectHost();
    m_picker->setFilterHJahr(hj);
    m_picker->setFilterSJahr(sj);
    const int excludeId = exclude.isEmpty() ? 0 : m_ids.value(exclude);
    m_picker->setExcludeKlaID(excludeId);
    m_picker->FillKlaList();
    QCOMPARE(rows(), expected);
    QCOMPARE(m_count, qint32(expected.size()));
    // Every filter value travels as a bound parameter, none in the query text.
    for (const int value : {hj, sj, excludeId})
        if (value != 0) {
            QVERIFY(m_params.contains(QVariant(value)));
            // The search is for bare digits anywhere in the text. With hj = 1, even an alias such
            // as t1 in the query would fail this check.
            QVERIFY2(!m_sql.contains(QString::number(value)), qPrintable(m_sql));
        }
}

void tst_KlaAuswahl::choiceInListOrderAndNothingWhenNoneChosen()
{
    connectHost();
    m_picker->setIsMultiSelect(true);
    m_picker->FillKlaList();
    // With multiple choice no row is chosen after the fill, unlike single choice. No choice is an
    // empty optional, not a list of length 0.
    QVERIFY(!m_picker->SelKlaIDs().has_value());

    // Chosen bottom-up, returned top-down.
    list()->topLevelItem(6)->setSelected(true);
    list()->topLevelItem(1)->setSelected(true);
    auto ids = m_picker->SelKlaIDs();
    QVERIFY(ids.has_value());
    QCOMPARE(ids->Count(), 2);
    QCOMPARE(ids->Item(1), m_ids["4c/14-2"]);
    QCOMPARE(ids->Item(2), m_ids["1/12-2"]);

    m_picker->SelectAll();
    QCOMPARE(m_picker->SelKlaIDs()->Count(), 7);
    m_picker->DeselectAll();
    QVERIFY(!m_picker->SelKlaIDs().has_value());

    // A new fill forgets the choice.
    m_picker->SelectAll();
    m_picker->setFilterHJahr(2);
    m_picker->RefillKlaList();
    // The second half-year leaves 4c, 3a and 1.
    QCOMPARE(m_picker->ListCount(), 3);
    QVERIFY(!m_picker->SelKlaIDs().has_value());
}

void tst_KlaAuswahl::singleChoiceKeepsOneClass()
{
    connectHost();
    m_picker->FillKlaList();
    QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
    list()->setCurrentItem(list()->topLevelItem(2));
    // Replaces the choice of row 2; row 4 is Äpfel.
    list()->setCurrentItem(list()->topLevelItem(4));
    auto ids = m_picker->SelKlaIDs();
    QVERIFY(ids.has_value());
    QCOMPARE(ids->Count(), 1);
    QCOMPARE(ids->Item(1), m_ids["Ä2/14-1"]);
}

void tst_KlaAuswahl::noRecordsetGivesAnEmptyList()
{
    connectHost();
    m_picker->FillKlaList();
    QCOMPARE(m_picker->ListCount(), 7);
    // Drops only the start connection to this object; the one for KlaListFillEnd stays and still
    // records the count.
    disconnect(m_picker, &KlaAuswahl::KlaListFillStart, this, nullptr);
    // The new slot takes no arguments, so the recordset is left as the picker passed it.
    connect(m_picker, &KlaAuswahl::KlaListFillStart, this, [this] { m_events << QStringLiteral("start"); });
    m_events.clear();
    m_picker->RefillKlaList();
    QCOMPARE(m_events, (QStringList{"start", "end"}));
    QCOMPARE(m_count, 0);
    QCOMPARE(m_picker->ListCount(), 0);
    QVERIFY(!m_picker->SelKlaIDs().has_value());

    // Emptied by its host, the list asks for nothing.
    connectHost();
    m_picker->FillKlaList();
    // The second connectHost added to the connections still in place, so this fill logged each
    // signal twice. The log is cleared so that only ClearList can add to it.
    m_events.clear();
    m_picker->ClearList();
    QCOMPARE(m_picker->ListCount(), 0);
    QVERIFY(m_events.isEmpty());
}

void tst_KlaAuswahl::doubleClickIsReported()
{
    connectHost();
    m_picker->resize(400, 300);
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    m_picker->FillKlaList();
    // Lets the view lay out the new rows before the position of one is asked for.
    QCoreApplication::processEvents();
    QSignalSpy spy(m_picker, &KlaAuswahl::KlaDblClick);
    const QRect r = list()->visualItemRect(list()->topLevelItem(1));
    // A double click as the window system delivers it: a press, then the double-click press.
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.count(), 1);
    // The fill had chosen row 0, so getting 4c shows that the click moved the choice.
    QCOMPARE(m_picker->SelKlaIDs()->Item(1), m_ids["4c/14-2"]);
    SaveScreenshot(m_picker, QStringLiteral("KlaAuswahl"));
    QCOMPARE(CutHeadings(*m_picker), QStringList());
}

void tst_KlaAuswahl::infoTextShowsOnlyWhenGiven()
{
    // A child counts as visible only while its window is shown. Without this the first check would
    // prove nothing and the one after SetInfoText would fail.
    m_picker->show();
    auto* info = m_picker->findChild<QLabel*>(QStringLiteral("lblInfo"));
    QVERIFY(!info->isVisible());
    m_picker->SetInfoText(QStringLiteral("Liste aller Klassen."));
    QVERIFY(info->isVisible());
    QCOMPARE(info->text(), QStringLiteral("Liste aller Klassen."));
    m_picker->SetInfoText(QString());
    QVERIFY(!info->isVisible());
}

KALMORA_TEST_MAIN(tst_KlaAuswahl)
#include "tst_KlaAuswahl.moc"
