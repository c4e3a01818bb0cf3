/*
 * Checks how a list of pupils in bytes or in a file becomes items, or a message saying why it was
 * refused. Read takes the bytes and the name its messages use, so most cases need no file;
 * ReadFile takes a path and serves the cases where the size or the kind of directory entry
 * decides. Both give a result with Error and Items: an accepted list has an empty Error, and the
 * refusal tests look there for the file's name. Functions ending in _data supply rows, and their
 * partner runs once per row.
 */
#include "platform/base/Accounts.h"
#include "platform/controls/ExtSchuesFile.h"
#include "support/TestMain.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class tst_ExtSchuesFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString line = QStringLiteral("Özdemir;Can;m\r\n");
        QTest::newRow("UTF-8") << line.toUtf8();
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + line.toUtf8();
        // 0xD6 begins a two-byte sequence in UTF-8, but "z" cannot continue it. These bytes are
        // therefore not valid UTF-8, and without a mark they have to be read as Windows-1252,
        // where 0xD6 is "Ö".
        QTest::newRow("Windows-1252") << QByteArray("\xD6zdemir;Can;m\r\n");
        QByteArray le("\xFF\xFE");
        // Low byte first, after the mark FF FE: "Ö" (U+00D6) becomes D6 00.
        for (QChar c : line)
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QTest::newRow("UTF-16 LE") << le;
        QByteArray be("\xFE\xFF");
        // High byte first, so "Ö" becomes 00 D6. This row also differs in form: the heading must
        // yield no item, tabs separate the fields, the last line has no line end, and "männlich"
        // must give 1 as "m" does.
        for (QChar c : QStringLiteral("Name\tVorname\tGeschlecht\nÖzdemir\tCan\tmännlich"))
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QTest::newRow("UTF-16 BE, tabs, heading") << be;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        const auto r = ExtSchuesFile::Read(bytes, QStringLiteral("s.csv"));
        QCOMPARE(r.Error, QString());
        QCOMPARE(r.Items.size(), 1);
        QCOMPARE(r.Items[0].Name, QStringLiteral("Özdemir"));
        QCOMPARE(r.Items[0].Vorname, QStringLiteral("Can"));
        QCOMPARE(int(r.Items[0].Geschl), 1);
    }

    void values()
    {
        // Six lines give three pupils: the heading, the empty line and the line of bare separators
        // yield none. Quotes protect a separator inside a value, and a doubled quote stands for
        // one.
        const QByteArray bytes = "Name;Vorname;Geschlecht;Konfession\n"
                                 "\n;;;\n"
                                 "\"Meier;Schulz\";\"Jan \"\"JJ\"\"\";w\n"
                                 " Ober ;Anna;;rk;1.2.2003;Bad Ems;am Rhein\n"
                                 "Lang;Lea;2\n";
        const auto r = ExtSchuesFile::Read(bytes, QStringLiteral("s.csv"));
        QCOMPARE(r.Error, QString());
        QCOMPARE(r.Items.size(), 3);
        QCOMPARE(r.Items[0].Name, QStringLiteral("Meier;Schulz"));
        QCOMPARE(r.Items[0].Vorname, QStringLiteral("Jan \"JJ\""));
        QCOMPARE(int(r.Items[0].Geschl), 2);
        // Blanks around an unquoted value are kept.
        QCOMPARE(r.Items[1].Name, QStringLiteral(" Ober "));
        // An empty sex is accepted as 0, whereas an unknown one is refused (see refusals).
        QCOMPARE(int(r.Items[1].Geschl), 0);
        // The seventh field, the last a line may have.
        QCOMPARE(r.Items[1].GebOrt2, QStringLiteral("am Rhein"));
        QCOMPARE(int(r.Items[2].Geschl), 2);
        // Without a heading allowed the first line is a pupil of unknown sex.
        QVERIFY(!ExtSchuesFile::Read(bytes, QStringLiteral("s.csv"), false).Error.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("part");
        QTest::newRow("too large") << QByteArray(ExtSchuesFile::MaxBytes + 1, 'a') << "größer als 1 MB";
        // The length 13 is given because the constructor would otherwise stop at the NUL: 6 bytes
        // for the first line, 7 for the second.
        QTest::newRow("NUL") << QByteArray("A;B;m\nC;D\0;w\n", 13) << "Zeile 2";
        // 0x81 is invalid here as UTF-8 and has no character in Windows-1252, so neither reading
        // works.
        QTest::newRow("undefined byte") << QByteArray("A;B;m\nC\x81;D;w\n") << "Zeile 2: Die Zeichen";
        // The mark settles on UTF-8, so 0xD6 is refused here instead of being read as
        // Windows-1252. The literal is split because "A" is a hex digit and would be taken into
        // the escape before it.
        QTest::newRow("bad UTF-8 after mark") << QByteArray("\xEF\xBB\xBF"
                                                            "A;B;m\nC;\xD6;w\n")
                                              << "Zeile 2";
        QTest::newRow("unclosed quote") << QByteArray("A;B;m\n\"C;D;w") << "Zeile 2: Ein Anführungszeichen";
        QTest::newRow("text after quote") << QByteArray("\"A\"x;B;m\n") << "Zeile 1: Nach einem";
        // The message names the line where the quoted value began.
        QTest::newRow("line break in quotes") << QByteArray("A;\"B\nC\";m\n") << "Zeile 1: Ein Wert";
        QTest::newRow("eight fields") << QByteArray("A;B;m;;;;;x\n") << "Zeile 1: Die Zeile hat 8";
        QTest::newRow("unknown sex") << QByteArray("A;B;m\nC;D;x\n") << "Zeile 2: Das Geschlecht „x“";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, part);
        const auto r = ExtSchuesFile::Read(bytes, QStringLiteral("schüler.csv"));
        QVERIFY2(r.Error.contains(part), qPrintable(r.Error));
        QVERIFY(r.Error.contains(QStringLiteral("„schüler.csv“")));
        QVERIFY(r.Items.isEmpty());
    }

    void largeFileIsNotRead()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("gross.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Sets the length, one byte over the limit, without writing any content.
        QVERIFY(f.resize(ExtSchuesFile::MaxBytes + 1));
        f.close();
        const auto r = ExtSchuesFile::ReadFile(f.fileName());
        QVERIFY(r.Error.contains(QStringLiteral("„gross.csv“")));
    }

    // The list lies in an exchange folder that others write: a FIFO under its name is not waited on,
    // and a colleague's link on the way (to her private folder) is not followed; each is said with
    // what and whose it is, and nothing is read.
    void plantedEntriesAreNotRead_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("why");
        QTest::newRow("a FIFO under its name") << "fifo"
                                               << "Unter ihrem Namen liegt keine Datei, sondern eine Pipe "
                                                  "(FIFO), die dem Benutzerkonto „%1“ gehört.";
        QTest::newRow("a colleague's link on the way")
            << "way"
            << "Auf dem Weg zu ihr liegt unter dem Namen „klasse3a“ eine Verknüpfung, die dem Benutzerkonto "
               "„%1“ gehört, in einem Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt.";
    }
    void plantedEntriesAreNotRead()
    {
        QFETCH(QString, plant);
        QFETCH(QString, why);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make an entry of another account.");
        QTemporaryDir exchange;
        QTemporaryDir privat;
        // The group may write here, which makes it a folder where others can plant entries.
        QCOMPARE(::chmod(QFile::encodeName(exchange.path()).constData(), 02770), 0);
        QString path = exchange.filePath(QStringLiteral("schueler.csv"));
        // The entry is what gets the foreign owner, the path is what is read; they differ only in
        // the link row.
        QString entry = path;
        if (plant == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        } else {
            // A real pupil lies behind the link, so following it would show up as an item.
            QFile f(privat.filePath(QStringLiteral("schueler.csv")));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Privat;Paula;w\n") > 0);
            f.close();
            entry = exchange.filePath(QStringLiteral("klasse3a"));
            QVERIFY(QFile::link(privat.path(), entry));
            path = entry + QStringLiteral("/schueler.csv");
        }
        // Changes the owner of the link itself; chown would follow it and change the private
        // folder instead.
        QCOMPARE(::lchown(QFile::encodeName(entry).constData(), 4242, 4242), 0);
        const auto r = ExtSchuesFile::ReadFile(path);
        // The whole message is compared, with the owner's name looked up so that the test does not
        // depend on the machine's accounts.
        QCOMPARE(r.Error, QStringLiteral("Die Datei „schueler.csv“ kann nicht importiert werden.\n") +
                              why.arg(Accounts::NameOf(4242)));
        QVERIFY(r.Items.isEmpty());
    }
};

KALMORA_TEST_MAIN(tst_ExtSchuesFile)
#include "tst_ExtSchuesFile.moc"
