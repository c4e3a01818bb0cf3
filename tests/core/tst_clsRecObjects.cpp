/*
 * Checks the list of recent classes against the registry values behind it, in both directions.
 * Entries come either from raw text stored under position numbers before a list is read, or from
 * Add on a live list. A list works in memory and writes its positions when it is released, so a
 * test that looks at the disk, or reads back what was added, must let go of the list first. Each
 * test starts from cleared registry files.
 */
#include "core/clsRecObjects.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <memory>

using RegistryFiles::DiskValue;
using RegistryFiles::Store;

namespace {

const QString Section = QStringLiteral("KlaList");
// Capital thorn. Its lower-case form is U+00FE, which the list must accept as a separator too.
const QChar Sep(0x00DE);

// Hands out a pointer so that a test can release the list, and so trigger the write, at a chosen
// moment. Values must be stored before this call to be seen.
std::unique_ptr<clsRecObjects> readList()
{
    auto list = std::make_unique<clsRecObjects>();
    list->Init(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser), Section);
    return list;
}

// Builds the text of one position: 20102011, 2, 3 and "3a" give 20102011Þ2Þ3Þ3a.
QString stored(int sjahr, int hj, int klst, const QString& bez)
{
    return QString::number(sjahr) + Sep + QString::number(hj) + Sep + QString::number(klst) + Sep + bez;
}

void storePos(int pos, const QString& value)
{
    Store(RegistryRoot::CurrentUser, Section, QString::number(pos), value);
}

// Collects the designations from the newest entry to the oldest. Positions count from 1, and the
// result is dereferenced unchecked, so every position up to Count must hold a class.
QStringList designations(const clsRecObjects& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i)
        out << list.GetRecentKla(i)->KlBez();
    return out;
}

} // namespace

class TestClsRecObjects : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function, so entries written by a list released in one
    // test do not reach the next.
    void init() { RegistryFiles::Clear(); }

    void emptySectionGivesAnEmptyList()
    {
        const auto list = readList();
        QCOMPARE(list->Count(), 0);
        QCOMPARE(list->GetMenuItem(1), QString());
        QVERIFY(!list->GetRecentKla(1));
        QVERIFY(!list->GetRecentKla(0));
    }

    void storedEntryGivesClassAndMenuText()
    {
        storePos(1, stored(20102011, 2, 3, QStringLiteral("3a")));
        const auto list = readList();
        QCOMPARE(list->Count(), 1);
        const std::optional<clsRecObject> kla = list->GetRecentKla(1);
        QVERIFY(kla);
        QCOMPARE(kla->SJahr(), 20102011);
        QCOMPARE(kla->HJ(), 2);
        QCOMPARE(kla->KlSt(), 3);
        QCOMPARE(kla->KlBez(), QStringLiteral("3a"));
        QCOMPARE(kla->MenuBez(), QStringLiteral("Klasse 3a  -  2. Halbjahr  -  2010 / 2011"));
        QCOMPARE(list->GetMenuItem(1), kla->MenuBez());
        QCOMPARE(list->GetMenuItem(2), QString());
    }

    // Positions without a usable entry close up; one damaged value costs only itself.
    void unusableValuesAreSkipped()
    {
        // Three kinds of unusable value surround the good one: school year 0, only two parts, and
        // a year that is no number. The class at position 3 therefore becomes entry 1.
        storePos(1, stored(0, 1, 2, QStringLiteral("2b")));
        storePos(2, QStringLiteral("20102011") + Sep + QStringLiteral("2"));
        storePos(3, stored(20102011, 1, 4, QStringLiteral("4c")));
        storePos(4, QStringLiteral("zwei") + Sep + QStringLiteral("1") + Sep + QStringLiteral("1") + Sep +
                        QStringLiteral("1a"));
        auto list = readList();
        QCOMPARE(designations(*list), QStringList{QStringLiteral("4c")});

        storePos(1, QStringLiteral("   "));
        storePos(4, stored(20092010, 2, 1, QStringLiteral("1a")));
        // The new list is read before the assignment releases the old one. Blanks at position 1
        // count as no entry, so positions 3 and 4 move up to 1 and 2.
        list = readList();
        QCOMPARE(designations(*list), (QStringList{QStringLiteral("4c"), QStringLiteral("1a")}));
    }

    // The separator is found whatever its letter case, as the stored values were always read.
    void lowerCaseSeparatorSplitsToo()
    {
        storePos(1, QStringLiteral("20102011\u00FE2\u00FE3\u00FE3a"));
        const auto list = readList();
        QCOMPARE(designations(*list), QStringList{QStringLiteral("3a")});
        QCOMPARE(list->GetRecentKla(1)->KlSt(), 3);
    }

    void addingPutsTheClassFirst()
    {
        auto list = readList();
        list->Add(20102011, 1, 1, QStringLiteral("1a"));
        list->Add(20102011, 1, 2, QStringLiteral("2a"));
        list->Add(20102011, 1, 3, QStringLiteral("3a"));
        QCOMPARE(designations(*list), (QStringList{"3a", "2a", "1a"}));
        // Reopening a class moves it to the front; the length stays.
        list->Add(20102011, 1, 1, QStringLiteral("1a"));
        QCOMPARE(designations(*list), (QStringList{"1a", "3a", "2a"}));
        list->Add(20102011, 1, 4, QStringLiteral("4a"));
        // A fifth class drops the oldest.
        list->Add(20102011, 2, 4, QStringLiteral("4a"));
        QCOMPARE(list->Count(), 4);
        // The two 4a entries differ only in their half-year, which is enough to keep both; 2a is
        // the one dropped.
        QCOMPARE(designations(*list), (QStringList{"4a", "4a", "1a", "3a"}));
        QCOMPARE(list->GetRecentKla(1)->HJ(), 2);
        QCOMPARE(list->GetRecentKla(2)->HJ(), 1);
    }

    void sameMenuTextOnOtherClassLevelIsAnotherEntry()
    {
        auto list = readList();
        // The menu text does not show the class level, so comparing entries by that text would
        // merge these two.
        list->Add(20102011, 1, 3, QStringLiteral("Igel"));
        list->Add(20102011, 1, 4, QStringLiteral("Igel"));
        QCOMPARE(list->Count(), 2);
        list->Add(20102011, 1, 3, QStringLiteral("Igel"));
        QCOMPARE(list->Count(), 2);
        QCOMPARE(list->GetRecentKla(1)->KlSt(), 3);
    }

    void nothingIsWrittenBeforeRelease()
    {
        auto list = readList();
        list->Add(20102011, 2, 3, QStringLiteral("3a"));
        QVERIFY(!RegistryFiles::OnDisk(RegistryRoot::CurrentUser, Section, QStringLiteral("1")));
        list.reset();
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("1")),
                 stored(20102011, 2, 3, QStringLiteral("3a")));
    }

    void vacatedPositionsAreWrittenEmpty()
    {
        for (int pos = 1; pos <= 4; ++pos)
            storePos(pos, stored(20102011, 1, pos, QStringLiteral("%1a").arg(pos)));
        auto list = readList();
        QCOMPARE(list->Count(), 4);
        list->DeleteKla(2);
        // After the first deletion three entries remain, so 0 and 4 both lie outside the list and
        // must change nothing.
        list->DeleteKla(0);
        list->DeleteKla(4);
        QCOMPARE(designations(*list), (QStringList{"1a", "3a", "4a"}));
        list.reset();
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("1")),
                 stored(20102011, 1, 1, "1a"));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("2")),
                 stored(20102011, 1, 3, "3a"));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("3")),
                 stored(20102011, 1, 4, "4a"));
        // The value stays on disk but empty. Left as it was, the old 4a would be read a second
        // time from position 4.
        QVERIFY(RegistryFiles::OnDisk(RegistryRoot::CurrentUser, Section, QStringLiteral("4")));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("4")), QString());
        QCOMPARE(readList()->Count(), 3);
    }

    void designationWithTheSeparatorReadsBackWhole()
    {
        // The stored text then has four separators: 20102011Þ2Þ3Þ3Þa Müller. Only the first three
        // divide it; the rest belongs to the designation.
        const QString bez = QStringLiteral("3") + Sep + QStringLiteral("a Müller");
        auto list = readList();
        list->Add(20102011, 2, 3, bez);
        list->Add(20112012, 1, 4, QStringLiteral("4b"));
        // Releasing first matters: a plain assignment would read the new list before the old one
        // had written its entries.
        list.reset();
        list = readList();
        QCOMPARE(list->Count(), 2);
        QCOMPARE(list->GetRecentKla(2)->KlBez(), bez);
        QCOMPARE(list->GetRecentKla(2)->KlSt(), 3);
        QCOMPARE(list->GetMenuItem(2),
                 QStringLiteral("Klasse ") + bez + QStringLiteral("  -  2. Halbjahr  -  2010 / 2011"));
    }
};

KALMORA_TEST_MAIN(TestClsRecObjects)
#include "tst_clsRecObjects.moc"
