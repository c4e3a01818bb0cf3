#include "dblib/ExchangeFileCheck.h"
#include "dblib/FileColumns.h"
#include "dblib/TextFileCheck.h"
#include "dblib/basDBSchema.h"
#include "platform/ado/Attachment.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"

#include <QtTest>

using FileColumns::Column;
using FileColumns::FileKind;
using FileColumns::Holds;

// The table of every column of a colleague's files, applied by the checks of both kinds of file: for
// each line of the table, a value its column does not hold is refused with the table and the
// column named, on a sound file that holds a row in every table.
class tst_FileColumns : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_exchange;
    std::unique_ptr<TextBankFixture> m_bank;

    // A sound exchange file with a row in every table of the layout.
    void fillExchange(ado::Connection& c)
    {
        const QString a = QStringLiteral("'{AAAAAAAA-0000-0000-0000-000000000001}'");
        const QString b = QStringLiteral("'{BBBBBBBB-0000-0000-0000-000000000002}'");
        const QString h = QStringLiteral("'{CCCCCCCC-0000-0000-0000-000000000003}'");
        c.ExecuteScript(
            QStringLiteral(
                "INSERT INTO tbSchule (Schulname1, Schulleiter, Schulleiter_Geschlecht, SNameFont, "
                "SJahrFormat) "
                "VALUES ('Grundschule', 'Frau Roth', 1, 'Arial', 1);"
                "INSERT INTO tbDefKlas (KlaSt, Halbjahr, ZgnTitle1, Rand_Aussen, FasDist) VALUES (3, 2, "
                "'Zeugnis', "
                "25, 75);"
                "INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, 1);"
                "INSERT INTO tbUser (UserID, Bez, UserKennwort) VALUES (1, 'Standard', '');"
                "INSERT INTO tbFas (FaID, KlaSt, FaBez, FaBez2, IsLong) VALUES (1, 3, 'Deutsch', '', 0);"
                "INSERT INTO tbKlas (Klassen_ID, Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr, "
                "Klassenlehrer, "
                "Datum, \"Fächernoten_Align\", Klassenkennung_Fettschrift, Rand_Aussen, FasDist) VALUES "
                "(1, '3a', 3, 20132014, 2, 'Frau Roth', '1. Juli', 1, 255, 25, 75), "
                "(2, '1b', 1, 20132014, 2, 'Herr Berg', '', 0, 0, 6, 0), "
                "(3, '4c', 4, 20132014, 1, '', '', 2, 0, 0, 75);"
                "INSERT INTO tbKlaFas (Klassen_ID, Fach_Pos, FaID) VALUES (1, 2, 1);"
                "INSERT INTO tbKlaGesNos (GesNoID, KlaID, Bez, Beschr, FaPosList, FaGewList, "
                "BestOfFaPosList1, "
                "BestOfGew1, BestOfFaPosList2, BestOfGew2) VALUES ('{00000000-0000-0000-0000-000000000001}', "
                "1, "
                "'Haupt', 'Deutsch', '2', '1', '', 0, '', 0);"
                "INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname, Geschl, Konf, GebDatum, GebOrt1, "
                "GebOrt2) "
                "VALUES (%1, 1, 'Maier', 'Anna', 0, 'ev.', '1.2.2005', 'Kassel', ''), (%2, 2, 'Berg', 'Tim', "
                "255, "
                "'', '', '', ''), (%3, 3, 'Roth', 'Ida', 0, '', '', '', '');"
                "INSERT INTO tbZgn34Data (SchueID, No2, TextBeurtHeight, TextBeurtHeightA4, IsVersetzt, "
                "ZgnTexteFontSize) VALUES (%1, 250, 40.5, 50, 255, 11);"
                "INSERT INTO tbZgn34Texte (SchueID, Beurt, Bem) VALUES (%1, '{\\rtf1 gut}', '');"
                "INSERT INTO tbZgn12Data (SchueID, NoDe, NoMa, TextVerhHeight, TextVerhHeightA4, "
                "TextLernHeight, "
                "TextLernHeightA4, IsVersetzt, ZgnTexteFontSize) VALUES (%2, 200, 300, 40, 50, 60, 70, 255, "
                "11);"
                "INSERT INTO tbZgn12Texte (SchueID, BeurtVerhalten, BeurtArbeiten, BeurtLernen, Hinw, Bem) "
                "VALUES "
                "(%2, 'a', 'b', 'c', 'd', 'e');"
                "INSERT INTO tbZgnHjData (SchueID, IsGesprErw, ZgnTexteFontSize) VALUES (%3, 0, 11);"
                "INSERT INTO tbZgnHjTexte (SchueID, Bem) VALUES (%3, 'gut');")
                .arg(a, b, h));
    }

    // What each kind of check says of the changed file: its kind of finding, table and column.
    struct Said {
        int kind;
        QString table;
        QString column;
    };

    Said checkExchange(const QString& change)
    {
        ado::Connection c;
        c.Open(m_exchange);
        c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        c.BeginTrans();
        c.ExecuteScript(change);
        const ExchangeFileCheck::Finding f = ExchangeFileCheck::Check(c);
        c.RollbackTrans();
        c.Close();
        return {int(f.kind), f.table, f.column};
    }

    Said checkTextBank(const QString& change)
    {
        ado::Connection& src = m_bank->Conn();
        src.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The file as another program left it: outside a transaction, the program sets no stamp.
        src.ExecuteScript(change);
        TextBankFixture own;
        TextFileCheck::Misfit m;
        {
            ado::Attachment other(own.Conn(), m_bank->File(), QStringLiteral("quelle"));
            m = TextFileCheck::Check(own.Conn(), {1, 2, 3, 4}, QStringLiteral("quelle"));
        }
        return {int(m.kind), m.table, m.column};
    }

    // A value of n characters.
    static QString ofLength(qint64 n)
    {
        return QStringLiteral("substr(replace(hex(zeroblob(%1)), '0', 'x'), 1, %2)")
            .arg((n + 1) / 2 + 1)
            .arg(n);
    }

    // One row of the table changed.
    static QString set(const Column& c, const QString& value)
    {
        return QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3 WHERE rowid = (SELECT min(rowid) FROM \"%1\")")
            .arg(c.table, c.column, value);
    }

    static bool isRowNumber(ado::Connection& layout, const Column& c)
    {
        return layout
                   .ExecuteScalar(
                       QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? AND pk "
                                      "= 1 AND upper(type) = 'INTEGER'"),
                       {c.table, c.column})
                   .toInt() > 0;
    }

    // The line and paragraph separators and the embeddings and overrides of the writing direction.
    static QList<int> oneLineBreakers() { return {0x2028, 0x2029, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E}; }
    static QString breakers()
    {
        QStringList codes;
        for (const int u : oneLineBreakers())
            codes << QString::number(u);
        return codes.join(QStringLiteral(", "));
    }

    // The values a line of the table refuses, each with the finding the file's check gives.
    template <class OutOfRange>
    static void addRows(ado::Connection& layout, FileKind kind, int badText, int tooLong, int wrongKind,
                        int none, OutOfRange outOfRange)
    {
        const char* const file = kind == FileKind::Exchange ? "exchange" : "text bank";
        int names = 0;
        for (const Column& c : FileColumns::Of(kind)) {
            const auto row = [&](const char* what) {
                return &QTest::addRow("%s %s.%s %s", file, qPrintable(c.table), qPrintable(c.column), what);
            };
            switch (c.holds) {
            case Holds::Name:
                *row("with a tab") << int(kind) << set(c, QStringLiteral("'A' || char(9) || 'b'")) << badText
                                   << c.table << c.column;
                // What breaks a name's one line, or shows its letters in another order than stored: each
                // in a criterion of every kind, one after the other in the names of an exchange file.
                for (const int u : kind == FileKind::TextBank ? oneLineBreakers()
                                                              : QList<int>{oneLineBreakers().at(names++ % 7)})
                    *row(qPrintable(QStringLiteral("with U+%1").arg(u, 4, 16, QLatin1Char('0')).toUpper()))
                        << int(kind) << set(c, QStringLiteral("'A' || char(%1) || 'b'").arg(u)) << badText
                        << c.table << c.column;
                *row("too long") << int(kind) << set(c, ofLength(c.most + 1)) << tooLong << c.table
                                 << c.column;
                break;
            case Holds::Text:
                *row("with an escape") << int(kind) << set(c, QStringLiteral("'A' || char(27) || 'b'"))
                                       << badText << c.table << c.column;
                *row("with line breaks and a tab")
                    << int(kind) << set(c, QStringLiteral("'A' || char(9, 13, 10) || 'b'")) << none
                    << QString() << QString();
                *row("with separators and direction marks")
                    << int(kind) << set(c, QStringLiteral("'A' || char(%1) || 'b'").arg(breakers())) << none
                    << QString() << QString();
                *row("too long") << int(kind) << set(c, ofLength(c.most + 1)) << tooLong << c.table
                                 << c.column;
                break;
            case Holds::Flag:
                *row("987654") << int(kind) << set(c, QStringLiteral("987654")) << outOfRange(c) << c.table
                               << c.column;
                *row("1") << int(kind) << set(c, QStringLiteral("1")) << outOfRange(c) << c.table << c.column;
                break;
            case Holds::Whole:
            case Holds::Real:
                // A number beyond 32 bits is no number of the program's kind at all.
                *row("above its range")
                    << int(kind) << set(c, QString::number(c.most + 1))
                    << (c.most + 1 > 2147483647 ? wrongKind : outOfRange(c)) << c.table << c.column;
                *row("below its range") << int(kind) << set(c, QString::number(c.least - 1)) << outOfRange(c)
                                        << c.table << c.column;
                // A row's number the engine itself keeps a number.
                if (!isRowNumber(layout, c))
                    *row("a word") << int(kind) << set(c, QStringLiteral("'x'")) << wrongKind << c.table
                                   << c.column;
                if (c.required && c.table != QLatin1String("tbDefKlas"))
                    *row("without a value") << int(kind) << set(c, QStringLiteral("NULL")) << outOfRange(c)
                                            << c.table << c.column;
                break;
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_exchange = m_dir.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
        basDBSchema::CreateKlaTemplate(m_exchange);
        ado::Connection c;
        c.Open(m_exchange);
        fillExchange(c);
        c.Close();
        initTextBank();
    }

    void everyColumnTakesWhatItsLineSays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        using F = ExchangeFileCheck::Finding;
        using M = TextFileCheck::Misfit;
        QTest::newRow("exchange sound")
            << int(FileKind::Exchange) << QString() << int(F::None) << QString() << QString();
        QTest::newRow("text bank sound")
            << int(FileKind::TextBank) << QString() << int(M::None) << QString() << QString();
        ado::Connection layout;
        layout.Open(m_exchange);
        addRows(layout, FileKind::Exchange, F::BadText, F::TooLong, F::WrongKind, F::None,
                [](const Column&) { return int(F::Invalid); });
        layout.Close();
        addRows(m_bank->Conn(), FileKind::TextBank, M::BadText, M::TooLong, M::WrongValues, M::None,
                [](const Column& c) {
                    return int(c.column == QLatin1String("TextNote")      ? M::NoGrade
                               : c.column == QLatin1String("TextBereich") ? M::NoArea
                                                                          : M::OutOfRange);
                });
        // A school year both of whose years are in range, but not one after the other.
        QTest::newRow("exchange school year of two years")
            << int(FileKind::Exchange) << "UPDATE tbKlas SET Schuljahr = 20132015 WHERE Klassen_ID = 1"
            << int(F::Invalid) << "tbKlas"
            << "Schuljahr";
        // The stamp of a file's state is no mark: a file an earlier version wrote bears any. The mark
        // is the application id: none for a file of an earlier version, the program's own, or
        // another program's, refused.
        for (const char* version : {"999", "1", "2147483647", "0", "-5"}) {
            const QString change = QStringLiteral("PRAGMA user_version = %1").arg(QLatin1String(version));
            QTest::addRow("exchange user version %s", version)
                << int(FileKind::Exchange) << change << int(F::None) << QString() << QString();
            QTest::addRow("text bank user version %s", version)
                << int(FileKind::TextBank) << change << int(M::None) << QString() << QString();
        }
        for (const auto& [mark, taken] :
             {std::pair{0, true}, std::pair{basDBSchema::ApplicationId, true}, std::pair{1, false},
              std::pair{-1, false}, std::pair{0x5A4B6C6D, false}}) {
            const QString change = QStringLiteral("PRAGMA application_id = %1").arg(mark);
            QTest::addRow("exchange application id %d", mark)
                << int(FileKind::Exchange) << change << int(taken ? F::None : F::OtherProgram) << QString()
                << QString();
            QTest::addRow("text bank application id %d", mark)
                << int(FileKind::TextBank) << change << int(taken ? M::None : M::OtherProgram) << QString()
                << QString();
        }
        // A column the table does not list: refused in both kinds of file.
        QTest::newRow("exchange column of its own")
            << int(FileKind::Exchange) << "ALTER TABLE tbSchues ADD COLUMN Notiz TEXT"
            << int(F::UnknownColumn) << "tbSchues"
            << "Notiz";
        QTest::newRow("text bank column of its own")
            << int(FileKind::TextBank) << "ALTER TABLE tbKritsAll ADD COLUMN Notiz TEXT"
            << int(M::UnknownColumn) << "tbKritsAll"
            << "Notiz";
    }

    void everyColumnTakesWhatItsLineSays()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        QFETCH(int, found);
        QFETCH(QString, table);
        QFETCH(QString, column);
        if (FileKind(kind) == FileKind::TextBank) {
            // A fresh bank for each row: the text bank takes the change for good.
            initTextBank();
        }
        const Said said =
            FileKind(kind) == FileKind::Exchange ? checkExchange(change) : checkTextBank(change);
        QCOMPARE(said.kind, found);
        QCOMPARE(said.table, table);
        QCOMPARE(said.column, column);
    }

private:
    void initTextBank()
    {
        m_bank = std::make_unique<TextBankFixture>();
        for (int art = 1; art <= 4; ++art) {
            const int k = m_bank->AddKrit(art, art == 3 ? 4 : art == 4 ? 6 : art, QStringLiteral("Lesen"));
            m_bank->AddText(art, k, 2, QStringLiteral("£ liest."), QStringLiteral("£ liest."));
        }
    }
};

KALMORA_TEST_MAIN(tst_FileColumns)
#include "tst_FileColumns.moc"
