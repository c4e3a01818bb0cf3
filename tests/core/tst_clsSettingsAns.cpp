/*
 * Checks how clsSettingsAns reads its view settings from the registry and writes them back. The
 * tests plant or set values and call readView() for a new object whenever they want to see what
 * was stored rather than what an existing object remembers. The setters tested here write at once,
 * so a change can be looked up on disk while its object is still alive.
 */
#include "core/clsSettingsAns.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

using RegistryFiles::DiskValue;
using RegistryFiles::Store;

namespace {

const QString Section = QStringLiteral("Ansicht");

std::unique_ptr<clsSettingsAns> readView()
{
    auto ans = std::make_unique<clsSettingsAns>();
    ans->Init(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser), Section);
    return ans;
}

} // namespace

class TestClsSettingsAns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before each test function and each data row, so no row sees a value that
    // an earlier one wrote.
    void init() { RegistryFiles::Clear(); }

    void emptyRegistryGivesTheDefaults()
    {
        const auto a = readView();
        QCOMPARE(a->IsTextNrOn(), true);
        QCOMPARE(a->IsToolbarStndOn(), true);
        QCOMPARE(a->IsToolbarTexteOn(), true);
        QCOMPARE(a->IsToolbarEditOn(), true);
        QCOMPARE(a->IsTlbTexteNewRow(), false);
        QCOMPARE(a->IsTlbEditNewRow(), false);
        QCOMPARE(a->IsStatusBarOn(), true);
        QCOMPARE(a->TlbStndWidth(), 0.0f);
        QCOMPARE(a->TlbTexteWidth(), 0.0f);
        QCOMPARE(a->TlbEditWidth(), 0.0f);
        QCOMPARE(a->IsCharRetVis(), true);
        QCOMPARE(a->IsCharSpaceVis(), true);
    }

    void truthValueIsWrittenAtOnce()
    {
        const auto a = readView();
        a->setIsToolbarEditOn(false);
        // The object a is still alive here, so the value cannot come from a write in its
        // destructor.
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("IsToolbarEditOn")),
                 QStringLiteral("0"));
        a->setIsTlbTexteNewRow(true);
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("IsTlbTexteNewRow")),
                 QStringLiteral("1"));
        const auto b = readView();
        QCOMPARE(b->IsToolbarEditOn(), false);
        QCOMPARE(b->IsTlbTexteNewRow(), true);
    }

    void widthReadsBackAsWritten_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << 4215.0f << "4215";
        QTest::newRow("fraction") << 1234.5f << "1234.5";
        // Widened to double, 0.1f would print as 0.10000000149, so the stored text has to be made
        // at float precision.
        QTest::newRow("not exact in binary") << 0.1f << "0.1";
    }
    void widthReadsBackAsWritten()
    {
        QFETCH(float, width);
        QFETCH(QString, stored);
        // The temporary object is destroyed at the end of this statement, before the disk is read.
        readView()->setTlbStndWidth(width);
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("TlbStndWidth")), stored);
        QCOMPARE(readView()->TlbStndWidth(), width);
    }

    void damagedValueFallsBackToItsOwnDefault()
    {
        // The intact values differ from their defaults (0 against true, 2000 against 0), which
        // proves they were read although their neighbours are damaged.
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("IsTextNrOn"), QStringLiteral("0"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("IsToolbarStndOn"), QStringLiteral("ja"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("TlbStndWidth"), QStringLiteral("breit"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("TlbTexteWidth"), QStringLiteral("2000"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("IsCharSpaceVis"), QStringLiteral("0"));
        const auto a = readView();
        QCOMPARE(a->IsTextNrOn(), false);
        QCOMPARE(a->IsToolbarStndOn(), true);
        QCOMPARE(a->TlbStndWidth(), 0.0f);
        QCOMPARE(a->TlbTexteWidth(), 2000.0f);
        QCOMPARE(a->IsCharSpaceVis(), false);
    }
};

KALMORA_TEST_MAIN(TestClsSettingsAns)
#include "tst_clsSettingsAns.moc"
