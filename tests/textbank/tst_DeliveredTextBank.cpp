// The text-proposal bank delivered with the program, as the build wrote it into the program folder:
// every kind filled, each proposal in both wordings with the first name, the wordings apart only
// where German grammar needs it, the text numbers of a kind unique, every criterion of kinds 1 to 3
// with proposals for all six grades, and no word that the program's spell checker does not know.

#include "core/DeliveredTextDb.h"
#include "model/ProposalText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/SpellChecker.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// One row of a text table joined with its criterion; note stays 0 for kind 4, whose texts are read
// without a grade.
struct Proposal {
    int kind = 0;
    int area = 0;
    QString krit;
    int note = 0;
    qint32 id = 0;
    QString textM, textW;
};

QString tableSuffix(int kind)
{
    // The same suffix names both tables of a kind: kind 3 reads tbTexte36 and tbKrits36, kind 4
    // tbTexteAll and tbKritsAll, kinds 1 and 2 use their own number.
    return kind == 3 ? QStringLiteral("36") : kind == 4 ? QStringLiteral("All") : QString::number(kind);
}

// Puts all four kinds into one list, so each proposal carries its kind and the tests filter by it.
// The database is opened read-only, so testing leaves the delivered file as it was built.
QList<Proposal> readBank(const QString& file)
{
    ado::Connection conn;
    conn.Open(file, ado::Connection::OpenMode::ReadOnly);
    QList<Proposal> out;
    for (int kind = 1; kind <= 4; ++kind) {
        const QString s = tableSuffix(kind);
        // %2 stands twice and both places get the suffix. For kind 4 the constant 0 is selected
        // under the name TextNote, so the loop below can read the same columns for every kind.
        ado::Recordset rs = conn.OpenRecordset(
            QStringLiteral("SELECT k.TextBereich, k.Krit, %1 AS TextNote, t.TextID, t.TextM, t.TextW "
                           "FROM tbTexte%2 t JOIN tbKrits%2 k ON k.KritID = t.KritID ORDER BY t.TextID")
                .arg(kind == 4 ? QStringLiteral("0") : QStringLiteral("t.TextNote"), s));
        for (; !rs.Eof(); rs.MoveNext())
            out.append(
                {kind, rs.Value(QStringLiteral("TextBereich")).toInt(),
                 rs.Value(QStringLiteral("Krit")).toString(), rs.Value(QStringLiteral("TextNote")).toInt(),
                 rs.Value(QStringLiteral("TextID")).toInt(), rs.Value(QStringLiteral("TextM")).toString(),
                 rs.Value(QStringLiteral("TextW")).toString()});
    }
    return out;
}

// Word pairs in which a boy's and a girl's wording may differ: pronouns and their forms.
const QSet<QString> PronounPairs = {
    "er|sie",       "ihn|sie",      "ihm|ihr",      "sein|ihr",     "seine|ihre",
    "seinen|ihren", "seinem|ihrem", "seiner|ihrer", "seines|ihres", "ein|eine",
    "einen|eine",   "der|die",      "den|die",      "dem|der",      "des|der",
};

// Whether a differing pair of words is one German grammar asks for: a pronoun or article, a role
// named for a girl ("Klassensprecherin", "Lesepatin") or an adjective before it ("begeisterte").
bool grammarPair(const QString& m, const QString& w)
{
    // The pairs are stored in lower case with the boy's word first, so "Er" against "Sie" matches
    // "er|sie", while "sie" in the boy's wording against "er" in the girl's does not.
    if (PronounPairs.contains(m.toLower() + QLatin1Char('|') + w.toLower()))
        return true;
    // "Klassensprecher" gets "in" appended; a word ending in "e" loses it first, so "Lesepate"
    // becomes "Lesepat" and then "Lesepatin".
    if (w == m + QStringLiteral("in") ||
        (m.endsWith(QLatin1Char('e')) && w == m.chopped(1) + QStringLiteral("in")))
        return true;
    // An adjective loses only its last letter: "begeisterter" against "begeisterte".
    return m.endsWith(QStringLiteral("er")) && w == m.chopped(1);
}

} // namespace

// The bank is read once into m_bank, and the test functions after that only read it, so they do
// not depend on each other's order.
class TestDeliveredTextBank : public QObject {
    Q_OBJECT

    QList<Proposal> m_bank;

private Q_SLOTS:
    // Qt Test runs this before the other functions and skips them all if a check here fails, so a
    // missing file is reported once, with its path.
    void initTestCase()
    {
        const QString file = DeliveredTextDb::SourceFile();
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        m_bank = readBank(file);
        // Five entries let the kinds 1 to 4 serve as the index directly; entry 0 stays unused.
        int perKind[5] = {};
        for (const Proposal& p : m_bank)
            ++perKind[p.kind];
        qInfo("delivered proposals: %lld in all; kind 1: %d, kind 2: %d, kind 3: %d, kind 4: %d",
              qlonglong(m_bank.size()), perKind[1], perKind[2], perKind[3], perKind[4]);
        QVERIFY(m_bank.size() >= 300);
    }

    void everyKindHasItsAreasAndCriteria_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("areas");
        QTest::addColumn<int>("minKrits"); // per area
        QTest::addColumn<int>("maxKrits");
        QTest::addColumn<int>("minTexts"); // in the kind
        QTest::addColumn<int>("maxTexts");
        QTest::newRow("level 1") << 1 << QList<int>{1, 2, 3} << 3 << 5 << 90 << 9999;
        QTest::newRow("level 2") << 2 << QList<int>{1, 2, 3} << 3 << 5 << 90 << 9999;
        // Six criteria at the least, each with six grades, already make 36 texts, so this lower
        // bound agrees with everyCriterionHasAllSixGrades.
        QTest::newRow("levels 3 and 4") << 3 << QList<int>{4} << 6 << 10 << 36 << 9999;
        QTest::newRow("additional texts") << 4 << QList<int>{5, 6} << 1 << 10 << 10 << 20;
    }
    void everyKindHasItsAreasAndCriteria()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, areas);
        QFETCH(int, minKrits);
        QFETCH(int, maxKrits);
        QFETCH(int, minTexts);
        QFETCH(int, maxTexts);
        // Criterion names are gathered per area in a set, so a criterion with many proposals
        // counts once.
        QHash<int, QSet<QString>> krits;
        int texts = 0;
        for (const Proposal& p : m_bank) {
            if (p.kind != kind)
                continue;
            QVERIFY2(areas.contains(p.area), qPrintable(p.krit));
            krits[p.area].insert(p.krit);
            ++texts;
        }
        QVERIFY2(texts >= minTexts && texts <= maxTexts, qPrintable(QString::number(texts)));
        for (int area : areas) {
            // value() gives an empty set for an area without any proposal, so such an area has n =
            // 0 and fails at the lower bound instead of being passed over.
            const auto n = krits.value(area).size();
            QVERIFY2(n >= minKrits && n <= maxKrits,
                     qPrintable(QStringLiteral("area %1: %2").arg(area).arg(n)));
        }
    }

    void everyCriterionHasAllSixGrades()
    {
        QHash<QString, QSet<int>> grades;
        // Kind 4 is left out because its note is the constant 0. The key joins kind and criterion,
        // so equal names in two kinds are judged separately.
        for (const Proposal& p : m_bank)
            if (p.kind != 4)
                grades[QStringLiteral("%1 %2").arg(p.kind).arg(p.krit)].insert(p.note);
        // With no grades collected, the loop below would pass without checking anything.
        QVERIFY(!grades.isEmpty());
        // The sets must be equal, so a grade outside 1 to 6 fails just as a missing one does.
        for (auto it = grades.cbegin(); it != grades.cend(); ++it)
            QVERIFY2(it.value() == (QSet<int>{1, 2, 3, 4, 5, 6}), qPrintable(it.key()));
    }

    void everyProposalHasBothWordingsWithTheFirstName()
    {
        // £ is kept as part of a word, so "£s" stays whole. Without the Unicode option \w would
        // match ASCII only, and "Fleiß" would be cut at the "ß".
        const QRegularExpression words(QStringLiteral("[^\\w£]+"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        for (const Proposal& p : m_bank) {
            const QString where = QStringLiteral("%1/%2: %3").arg(p.kind).arg(p.id).arg(p.textM);
            for (const QString& t : {p.textM, p.textW}) {
                QVERIFY2(!t.trimmed().isEmpty() && t.size() <= 255, qPrintable(where));
                QVERIFY2(t.contains(ProposalText::Placeholder), qPrintable(where));
                QVERIFY2(t == t.trimmed() && !t.contains(QStringLiteral("  ")), qPrintable(where));
            }
            const QStringList m = p.textM.split(words), w = p.textW.split(words);
            // The words are compared by position, so the counts must agree before w[i] is read.
            // Empty parts count too: "£ malt." gives three parts and "£ malt" two, so a full stop
            // in only one wording fails here.
            QVERIFY2(m.size() == w.size(), qPrintable(where));
            for (int i = 0; i < m.size(); ++i)
                QVERIFY2(m[i] == w[i] || grammarPair(m[i], w[i]),
                         qPrintable(where + QStringLiteral(" [%1/%2]").arg(m[i], w[i])));
        }
    }

    void textNumbersAreUniqueInEveryKind()
    {
        QSet<qint32> numbers;
        for (const Proposal& p : m_bank) {
            const qint32 nr = ProposalText::TextNr(p.kind, p.note, p.id);
            QVERIFY2(nr > 0, qPrintable(QString::number(p.id)));
            // Numbers are taken apart by their last four digits within the kind.
            QVERIFY2(!numbers.contains(p.kind * 100000 + ProposalText::TextIDOfNr(nr)),
                     qPrintable(QString::number(nr)));
            // The kind goes in front of the text's own number: ID 345 of kind 2 becomes 200345.
            // The grade is not part of this key, so two proposals of one kind with the same ID
            // clash even under different grades.
            numbers.insert(p.kind * 100000 + ProposalText::TextIDOfNr(nr));
        }
    }

    void spellCheckerKnowsEveryWord()
    {
        QStringList all;
        for (const Proposal& p : m_bank)
            all << p.krit << p.textM << p.textW;
        RichTextField field;
        // All criteria and wordings go into one field, a line each, so a single run of the checker
        // covers the whole bank.
        field.setText(all.join(QLatin1Char('\n')));
        SpellChecker checker;
        QStringList unknown;
        // Unknown words are collected rather than failed one by one, so the final message lists
        // them all. Both handlers must be connected before RunCommand starts the check.
        connect(&checker, &SpellChecker::OnWordCheck, this, [&](qint32, qint32*) {
            if (checker.State() == SpellChecker::Unknown)
                unknown << checker.Word();
        });
        // Answers the checker's question in code, so the run does not depend on anybody at the
        // screen.
        connect(&checker, &SpellChecker::OnConfirmDlg, this, [](qint32, qint32* answer) { *answer = 2; });
        field.CaretToTextStart();
        checker.AttachWindow(field.hwnd(), 0, -1);
        checker.RunCommand(10);
        checker.AttachWindow(0, 0, -1);
        // An empty list of unknown words proves something only if the checker got through the
        // whole text, so completion is checked first.
        QVERIFY(checker.IsCheckComplete());
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
    }
};

KALMORA_TEST_MAIN(TestDeliveredTextBank)
#include "tst_DeliveredTextBank.moc"
