#include "platform/spell/GermanHyphenation.h"
#include "platform/spell/SpellChecker.h"
#include "support/TestMain.h"

#include <QtTest>

// The texts that must fit a box (list cells, grid headings) hyphenate by the German patterns without
// a spell checker, and break where the checker would.
class tst_GermanHyphenation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breaksWhereTheCheckerBreaks_data()
    {
        const QString shy(QChar(0x00AD));
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("hyphenated");
        QTest::newRow("Zeugnisse") << "Zeugnisse"
                                   << "Zeug" + shy + "nis" + shy + "se";
        QTest::newRow("Geburtsdatum") << "Geburtsdatum"
                                      << "Ge" + shy + "burts" + shy + "da" + shy + "tum";
        QTest::newRow("a date") << "12.12.2016"
                                << "12.12.2016";
        QTest::newRow("a letter outside the patterns") << "Łukasz"
                                                       << "Łukasz";
    }

    void breaksWhereTheCheckerBreaks()
    {
        QFETCH(QString, word);
        QFETCH(QString, hyphenated);
        const print::Hyphenator hyphenate = spell::GermanHyphenation();
        QCOMPARE(hyphenate(word), hyphenated);
        SpellChecker checker;
        QCOMPARE(checker.Hyphenated(word), hyphenated);
    }
};

KALMORA_TEST_MAIN(tst_GermanHyphenation)
#include "tst_GermanHyphenation.moc"
