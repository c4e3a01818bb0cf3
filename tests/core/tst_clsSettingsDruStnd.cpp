/*
 * Checks clsSettingsDruStnd, whose setters change only the object in memory; the registry is
 * written when the object is destroyed. The tests therefore set values, release the object with
 * reset(), and only then compare the disk or read again through readPrint(). Numbers are stored as
 * text with a sign position in front: a space for the positive ones, a minus for the negative
 * ones.
 */
#include "core/clsSettingsDruStnd.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <memory>

using RegistryFiles::DiskValue;
using RegistryFiles::OnDisk;
using RegistryFiles::Store;

namespace {

const QString Section = QStringLiteral("DruckenNoten");

// Returning a pointer lets a test choose the moment of release. An object that is merely read also
// writes when it goes out of scope; the init() before the next test clears that away.
std::unique_ptr<clsSettingsDruStnd> readPrint()
{
    auto dru = std::make_unique<clsSettingsDruStnd>();
    dru->Init(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser), Section);
    return dru;
}

} // namespace

class TestClsSettingsDruStnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { RegistryFiles::Clear(); }

    void emptyRegistryGivesTheDefaults()
    {
        const auto d = readPrint();
        QCOMPARE(d->IsHochF(), true);
        QCOMPARE(d->ListeFontName(), QStringLiteral("Arial"));
        QCOMPARE(d->ListeFontSize(), 10.0f);
        QCOMPARE(d->ListeFontBold(), false);
        QCOMPARE(d->ListeFontItalic(), false);
        QCOMPARE(d->Headline(), QString());
        QCOMPARE(d->HeaderL(), QString());
        QCOMPARE(d->HeaderM(), QString());
        QCOMPARE(d->HeaderR(), QStringLiteral("%datum%"));
        QCOMPARE(d->FooterR(), QStringLiteral("%seite%"));
        QCOMPARE(d->MarginHeader(), 5);
        QCOMPARE(d->MarginTitle(), 12);
        QCOMPARE(d->MarginT(), 20);
        QCOMPARE(d->MarginL(), 20);
        QCOMPARE(d->MarginR(), 15);
        QCOMPARE(d->MarginB(), 10);
        QCOMPARE(d->MarginFooter(), 5);
    }

    void valuesAreWrittenOnlyWhenReleased()
    {
        auto d = readPrint();
        d->setMarginL(25);
        d->setHeadline(QStringLiteral("Notenübersicht 3a"));
        // This must be asked before reset(), as afterwards the value is on disk.
        QVERIFY(!OnDisk(RegistryRoot::CurrentUser, Section, QStringLiteral("MarginL")));
        d.reset();
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("MarginL")),
                 QStringLiteral(" 25"));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("Headline")),
                 QStringLiteral("Notenübersicht 3a"));
    }

    // Release writes all seventeen values, changed or not, in their stored forms.
    void releaseWritesEveryValueInItsStoredForm()
    {
        auto d = readPrint();
        d->setIsHochF(false);
        d->setListeFontSize(10.5f);
        d->setListeFontItalic(true);
        // The minus takes the place of the leading space, so -5 is stored as "-5" while the
        // default 5 of MarginHeader becomes " 5".
        d->setMarginR(-5);
        d.reset();
        const QList<std::pair<const char*, const char*>> expected = {
            {"IsHochF", "0"},
            {"ListeFontName", "Arial"},
            {"ListeFontSize", " 10.5"},
            {"ListeFontBold", "0"},
            {"ListeFontItalic", "1"},
            {"Headline", ""},
            {"HeaderL", ""},
            {"HeaderM", ""},
            {"HeaderR", "%datum%"},
            {"FooterR", "%seite%"},
            {"MarginHeader", " 5"},
            {"MarginTitle", " 12"},
            {"MarginT", " 20"},
            {"MarginL", " 20"},
            {"MarginR", "-5"},
            {"MarginB", " 10"},
            {"MarginFooter", " 5"},
        };
        for (const auto& [name, stored] : expected) {
            // Presence is checked separately because Headline, HeaderL and HeaderM are expected to
            // be empty, and an empty text alone does not show that a value exists. The name is
            // printed if the check fails.
            QVERIFY2(OnDisk(RegistryRoot::CurrentUser, Section, QString::fromLatin1(name)), name);
            QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QString::fromLatin1(name)),
                     QString::fromLatin1(stored));
        }
        // Reading back shows that the leading space does no harm: " 10.5" gives 10.5 and " 20"
        // gives 20.
        const auto again = readPrint();
        QCOMPARE(again->IsHochF(), false);
        QCOMPARE(again->ListeFontSize(), 10.5f);
        QCOMPARE(again->ListeFontItalic(), true);
        QCOMPARE(again->MarginR(), -5);
        QCOMPARE(again->MarginT(), 20);
    }

    void damagedValueFallsBackToItsOwnDefault()
    {
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("ListeFontSize"), QStringLiteral("groß"));
        // 30 and 8 differ from the defaults 20 and 5, so they show that intact margins are still
        // read beside the damaged one.
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("MarginT"), QStringLiteral(" 30"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("MarginL"), QStringLiteral("x"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("MarginFooter"), QStringLiteral(" 8"));
        const auto d = readPrint();
        QCOMPARE(d->ListeFontSize(), 10.0f);
        QCOMPARE(d->MarginT(), 30);
        QCOMPARE(d->MarginL(), 20);
        QCOMPARE(d->MarginFooter(), 8);
    }
};

KALMORA_TEST_MAIN(TestClsSettingsDruStnd)
#include "tst_clsSettingsDruStnd.moc"
