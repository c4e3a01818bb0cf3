// The program as a school's administrator installs it: "cmake --install" of this build into a
// temporary prefix puts the program, its libraries and its delivered files where the desktop and
// the program look for them; the menu entry and the software-centre description pass their
// validators; and the installed program starts with fresh data and settings folders, taking its
// libraries and its delivered text-proposal bank from the prefix, not from the build.

#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Names the menu entry, the icon and the metainfo alike: each is looked for as this id with its
// own ending, as in "share/applications/de.orvandis.Kalmora72.desktop". The rows below build their
// paths from it, so an id changed in the delivered files must change here too.
const QString AppId = QStringLiteral("de.orvandis.Kalmora72");

// A file that cannot be opened reads as empty. The callers need no check of their own: their
// search for a text in it then fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs initTestCase once before the other slots and leaves them out if it fails, so they
// all find the one finished installation in m_prefix. None of them depends on another, and a
// single one can be run by its name.
class TestInstallation : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    // The path must be relative, as "bin/Kalmora72": QDir::filePath hands an absolute one back
    // unchanged, and the check would then look outside the prefix.
    QString installed(const QString& relative) const { return QDir(m_prefix.path()).filePath(relative); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess cmake;
        cmake.start(QStringLiteral(KALMORA_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(KALMORA_BUILD_DIR),
                     QStringLiteral("--prefix"), m_prefix.path()});
        // False as well when cmake could not be started at all, not only after the two minutes.
        QVERIFY(cmake.waitForFinished(120000));
        // The exit code means something only after a normal end, so the way it ended is asked
        // first. What cmake wrote to its error output becomes the message.
        QVERIFY2(cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0,
                 cmake.readAllStandardError().constData());
    }

    void filesLieWhereTheyAreLookedFor_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << QStringLiteral("bin/Kalmora72");
        // The build hands over the libraries as one list with commas: "a,b" gives the rows "a" and
        // "b", which look for liba.so and libb.so in the library folder.
        for (const QString& lib : QStringLiteral(KALMORA_INSTALLED_LIBRARIES).split(QLatin1Char(',')))
            QTest::newRow(qPrintable(lib)) << QStringLiteral(KALMORA_LIBDIR "/lib%1.so").arg(lib);
        QTest::newRow("text-proposal bank") << QStringLiteral("share/kalmora72/Kalmora-Text-DB-7.qmt");
        QTest::newRow("menu entry") << QStringLiteral("share/applications/%1.desktop").arg(AppId);
        QTest::newRow("icon") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId);
        QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId);
        QTest::newRow("copyright") << QStringLiteral("share/doc/kalmora72/copyright");
    }
    void filesLieWhereTheyAreLookedFor()
    {
        QFETCH(QString, file);
        // isFile() follows links, so a lib….so that is a link to a file passes, while a dangling
        // link or a folder does not.
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
    }

    void validatorsPass_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop-file-validate") << "desktop-file-validate" << QStringList{}
                                               << QStringLiteral("share/applications/%1.desktop").arg(AppId);
        // With --no-net the validator leaves the addresses in the description unvisited, so the
        // result does not hang on a network.
        QTest::newRow("appstreamcli validate") << "appstreamcli" << QStringList{"validate", "--no-net"}
                                               << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId);
    }
    void validatorsPass()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const QString exe = QStandardPaths::findExecutable(program);
        // A missing validator is no fault of the installation: the row is skipped, not failed.
        if (exe.isEmpty())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed")));
        QProcess p;
        // Both outputs in one channel, so that the readAll() of the failure message shows the
        // findings whichever of the two the validator writes them to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(exe, arguments << installed(file));
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    }

    // The copyright file is in Debian's machine-readable form: paragraphs of fields; every group of
    // files names its copyright and a licence, and every licence it names has its text in the file.
    // The toolbar pictures are Tango's, in the public domain, and three of Adwaita's, under CC BY-SA
    // 3.0 or LGPL 3.
    void copyrightNamesThePicturesAndTheirLicences()
    {
        const QString text =
            QString::fromUtf8(readAll(installed(QStringLiteral("share/doc/kalmora72/copyright"))));
        QVERIFY(text.startsWith(
            QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        // The first line of a field: "License: LGPL-3" gives "License" and "LGPL-3". The value may
        // be empty, as where the text begins on the next line.
        const QRegularExpression field(QStringLiteral("^([A-Za-z-]+):[ ]?(.*)$"));
        QMap<QString, QString> licenceTexts;  // short name: its text
        QList<QPair<QString, QString>> files; // files pattern: licence
        for (const QString& paragraph :
             text.split(QRegularExpression(QStringLiteral("\n\n+")), Qt::SkipEmptyParts)) {
            QMap<QString, QString> fields;
            QString last;
            for (const QString& line : paragraph.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // A line that begins with a space continues the field before it and loses just
                // that one space. Without a field before it, it goes on to the match below, which
                // it fails, since a field name begins at the line's start.
                if (line.startsWith(QLatin1Char(' ')) && !last.isEmpty()) {
                    fields[last] += QLatin1Char('\n') + line.mid(1);
                    continue;
                }
                const QRegularExpressionMatch m = field.match(line);
                QVERIFY2(m.hasMatch(), qPrintable(line));
                last = m.captured(1);
                fields.insert(last, m.captured(2));
            }
            const QString licence = fields.value(QStringLiteral("License"));
            // The first line of the field is the short name and the rest the text: "LGPL-3\nOn
            // Debian…" gives the name "LGPL-3" and the body "On Debian…". A licence that is only
            // named has an empty body.
            const QString name = licence.section(QLatin1Char('\n'), 0, 0).trimmed();
            const QString body = licence.section(QLatin1Char('\n'), 1).trimmed();
            if (fields.contains(QStringLiteral("Files"))) {
                QVERIFY2(!fields.value(QStringLiteral("Copyright")).trimmed().isEmpty(),
                         qPrintable(paragraph));
                QVERIFY2(!name.isEmpty(), qPrintable(paragraph));
                files.append({fields.value(QStringLiteral("Files")), name});
            }
            // Also reached by a group of files that carries its licence's text itself. A name
            // without text is not entered, so that the check after the loop finds it missing.
            if (!name.isEmpty() && !body.isEmpty())
                licenceTexts.insert(name, body);
        }
        QVERIFY(!files.isEmpty());
        // "CC-BY-SA-3.0-US or LGPL-3" needs a text for each of the two names, or one text entered
        // under the whole expression. This runs after all paragraphs are read, because a licence's
        // text may stand below the files that name it.
        for (const auto& [pattern, licence] : files)
            for (const QString& single : licence.split(QStringLiteral(" or ")))
                QVERIFY2(licenceTexts.contains(single) || licenceTexts.contains(licence),
                         qPrintable(pattern + QStringLiteral(": ") + single));

        const auto licenceOf = [&](const QString& file) {
            QString found;
            for (const auto& [pattern, licence] : files)
                for (const QString& glob :
                     pattern.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                               glob, QRegularExpression::UnanchoredWildcardConversion))
                            .match(file)
                            .hasMatch())
                        found = licence; // the last paragraph that matches counts
            return found;
        };
        QCOMPARE(licenceOf(QStringLiteral("data/toolicons/Kalmora/24x24/actions/document-print.png")),
                 QStringLiteral("public-domain"));
        QVERIFY(licenceTexts.value(QStringLiteral("public-domain")).contains(QStringLiteral("Tango")));
        // These three lie in the same folder as the printer picture, so they come out differently
        // only if a paragraph of their own follows the one for the folder.
        for (const QString& adwaita : {QStringLiteral("tools-check-spelling"),
                                       QStringLiteral("view-sort-ascending"), QStringLiteral("insert-text")})
            QCOMPARE(licenceOf(QStringLiteral("data/toolicons/Kalmora/24x24/actions/%1.png").arg(adwaita)),
                     QStringLiteral("CC-BY-SA-3.0-US or LGPL-3"));
        QVERIFY(licenceTexts.value(QStringLiteral("CC-BY-SA-3.0-US"))
                    .contains(QStringLiteral("Attribution-ShareAlike 3.0")));
        QVERIFY(licenceTexts.value(QStringLiteral("LGPL-3"))
                    .contains(QStringLiteral("/usr/share/common-licenses/LGPL-3")));
    }

    // The Debian package names its maintainer in Debian's form: a name, then an address in angle
    // brackets.
    void packageMaintainerHasAnAddress()
    {
        // Read from the build folder, not from the prefix: CPack's settings are written when the
        // build is configured and are not installed.
        const QString config =
            QString::fromUtf8(readAll(QStringLiteral(KALMORA_BUILD_DIR "/CPackConfig.cmake")));
        const QRegularExpressionMatch field =
            QRegularExpression(QStringLiteral("set\\(CPACK_DEBIAN_PACKAGE_MAINTAINER \"([^\"]*)\"\\)"))
                .match(config);
        QVERIFY2(field.hasMatch(), "the package names no maintainer");
        // Exactly one space stands between name and address, and the domain needs a dot and an
        // ending of at least two letters. A name alone fails, and so does an address without a
        // name.
        const QRegularExpression debianForm(
            QStringLiteral("^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[A-Za-z]{2,}>$"));
        QVERIFY2(debianForm.match(field.captured(1)).hasMatch(), qPrintable(field.captured(1)));
    }

    // Starts the installed program in an empty home and looks at it from outside while it runs:
    // first the files it makes, then the libraries it has mapped, then the setting it stores. It
    // must stay alive until the end, since its entry under /proc goes with it.
    void installedProgramStartsOnFreshFolders()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Home, settings, data and runtime folder all lie in the temporary folder, so the start
        // finds nothing of the account that runs the test and leaves nothing there.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A library path inherited from the caller could lead the loader to other copies of the
        // libraries, and the check of the mapped files would no longer speak for the installation.
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        // Declared after the home folder and so destroyed before it: if a check fails, QProcess
        // kills the program first, and only then is its folder removed.
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(installed(QStringLiteral("bin/Kalmora72")), {});
        QVERIFY(program.waitForStarted());

        // Its first start: the report-card database made, the delivered bank copied into the text
        // folder from the prefix's program folder.
        const QString data = home.filePath(QStringLiteral("data/Orvandis/Kalmora72"));
        const QString bank = data + QStringLiteral("/Texte/Kalmora-Text-DB-7.qmt");
        // The wait also ends when the program does, so that a failed start goes straight to the
        // next check, which shows its output, instead of using up the minute.
        QTRY_VERIFY2_WITH_TIMEOUT(
            program.state() != QProcess::Running ||
                (QFileInfo(data + QStringLiteral("/Kalmo7.qmd")).isFile() && QFileInfo(bank).isFile()),
            "no database and no bank", 60000);
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        QCOMPARE(readAll(bank), readAll(installed(QStringLiteral("share/kalmora72/Kalmora-Text-DB-7.qmt"))));

        // The program's own libraries are those of the prefix.
        const QString maps =
            QString::fromUtf8(readAll(QStringLiteral("/proc/%1/maps").arg(program.processId())));
        // The kernel lists mapped files by their resolved paths, so "." and ".." or doubled
        // slashes from the library folder's setting are taken out before the comparison.
        const QString core = QDir::cleanPath(installed(QStringLiteral(KALMORA_LIBDIR "/libkalmora_core.so")));
        QVERIFY2(maps.contains(core), qPrintable(maps.left(2000)));
        // The prefix's core library being mapped does not rule out another one taken from the
        // build, so the build's folder must not appear at all.
        QVERIFY(!maps.contains(QStringLiteral(KALMORA_BUILD_DIR "/bin/")));

        // The delivered bank is the chosen text database.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The macro evaluates the whole lambda anew on each try, so files that appear
                // later are found too. Every file below the settings folder is searched, so the
                // test needs no knowledge of the settings file's name; while the folder does not
                // exist yet, the answer is simply no.
                QDirIterator it(home.filePath(QStringLiteral("config")), QDir::Files,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    if (readAll(it.next()).contains("TextDB=Kalmora-Text-DB-7"))
                        return true;
                return false;
            }(),
            30000);
        QVERIFY(program.state() == QProcess::Running);
        // On Unix this sends SIGTERM. The program has to end on it within 30 seconds; with which
        // exit code is not asked.
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
    }
};

KALMORA_TEST_MAIN(TestInstallation)
#include "tst_Installation.moc"
