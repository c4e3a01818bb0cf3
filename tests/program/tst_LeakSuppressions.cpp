#include "platform/spell/HyphenPatterns.h"
#include "support/TestMain.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <hyphen.h>

#include <thread>

namespace {

// The German patterns by the path libhyphen is given.
QByteArray germanPatterns()
{
    return QFile::encodeName(spell::HyphenPatterns::GermanPath());
}

// One way of the program with the hyphenation patterns, as a child that ends right after it
// ("--child <way>"): 0 when the way itself went as it should, the leak report deciding the rest.
//   genutzt: the program's patterns hyphenate a word and stay loaded to the end, as in every run
//   unterwegs: the program's patterns still loading in the background at the end, as in a short run
//   freigegeben: a dictionary loaded and given back to hnj_hyphen_free
//   vergessen: a dictionary loaded and never given back
// The last two load in a thread of their own that has ended before the run ends, so that no stack of a
// thread still running holds the dictionary.
int childMain(int argc, char** argv)
{
    if (argc < 3)
        return 90;
    const QByteArray way = argv[2];
    if (way == "genutzt") {
        const QString shy(QChar(0x00AD));
        return spell::HyphenPatterns::Hyphenated(spell::HyphenPatterns::GermanPath(),
                                                 QStringLiteral("Zeugnisse")) ==
                       "Zeug" + shy + "nis" + shy + "se"
                   ? 0
                   : 91;
    }
    if (way == "unterwegs") {
        spell::HyphenPatterns::LoadInBackground(spell::HyphenPatterns::GermanPath());
        return 0;
    }
    if (way == "freigegeben" || way == "vergessen") {
        bool loaded = false;
        std::thread([&] {
            HyphenDict* dict = hnj_hyphen_load(germanPatterns().constData());
            loaded = dict != nullptr;
            if (dict && way == "freigegeben")
                hnj_hyphen_free(dict);
        }).join();
        return loaded ? 0 : 92;
    }
    return 93;
}

} // namespace

// The leak report of a sanitizer build leaves out what libhyphen loses itself on every load of its
// patterns, and only that: a dictionary the program does not give back is still reported. Each way runs
// in a child with the sanitizer's own settings, as the program and a test started by hand run.
class tst_LeakSuppressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportsOnlyTheProgramsLeaks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("reported");
        QTest::newRow("patterns used to the end") << "genutzt" << false;
        QTest::newRow("patterns still loading at the end") << "unterwegs" << false;
        QTest::newRow("dictionary given back") << "freigegeben" << false;
        QTest::newRow("dictionary forgotten") << "vergessen" << true;
    }

    void reportsOnlyTheProgramsLeaks()
    {
#if !defined(__SANITIZE_ADDRESS__)
        QSKIP("Only a build with the address sanitizer (KALMORA_SANITIZE) reports leaks.");
#endif
        QFETCH(QString, way);
        QFETCH(bool, reported);
        if (!QFile::exists(spell::HyphenPatterns::GermanPath()))
            QSKIP("The German hyphenation patterns (hyphen-de) are not installed.");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ctest turns leak reports off; the child reports as a run outside ctest does.
        env.remove(QStringLiteral("ASAN_OPTIONS"));
        env.remove(QStringLiteral("LSAN_OPTIONS"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), way});
        QVERIFY(child.waitForFinished(-1));
        const QByteArray report = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        if (!reported) {
            QVERIFY2(child.exitCode() == 0, report.constData());
            QVERIFY2(!report.contains("LeakSanitizer"), report.constData());
            return;
        }
        // The sanitizer ends a run with a leak as a failure.
        QVERIFY2(child.exitCode() != 0, report.constData());
        QVERIFY2(report.contains("ERROR: LeakSanitizer: detected memory leaks"), report.constData());
        QVERIFY2(report.contains("Direct leak"), report.constData());
        QVERIFY2(report.contains("in hnj_hyphen_load_file"), report.constData());
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(tst_LeakSuppressions, childMain)
#include "tst_LeakSuppressions.moc"
