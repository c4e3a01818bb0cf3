/*
 * Fills a grid with the text proposals of a small bank and checks the rows, their numbers and
 * heights, the event raised and the lookups that follow. Criteria and texts go into the fixture
 * first, then the bank is opened, and a clsTexte on its facade is told kind, area, grade, name and
 * sex before FillGrid runs. Lookups by row or number answer from the list the last fill left,
 * whereas GetTextByNr needs no fill. An ErrorCatcher tells a quiet 0 or empty result from a
 * reported one.
 */
#include "dblib/clsDBTxtData.h"
#include "model/clsDBTextData.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "textbank/clsTexte.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

// A bank file with a facade opened on it.
struct Bank {
    // Both members are built before this body runs, so the fixture's folder is there to hand over.
    Bank() { facade.Init(std::make_shared<clsDBTxtData>(), QString(), fix.Dir()); }
    // Separate from the constructor, because criteria and texts have to be in the fixture before
    // the bank is opened.
    bool open() { return facade.OpenDB(fix.FileName()); }
    // Declared before the facade, so it is built first and destroyed last: the facade does not
    // outlive the bank file it works on.
    TextBankFixture fix;
    clsDBTextData facade;
};

// What a row shows: its cells joined by " | ".
QStringList Rows(const QTableWidget& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        // item() gives null where no item was set. Such a cell counts as an empty string, so the
        // columns keep their places: an empty first cell reads " | text".
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace

class TestTexte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A shown number is the grade times 10000 plus the TextID: grade 3 and TextID 41 give 30041.
    // The "&" and the "<b>" must come out as typed, not as markup.
    void rowsWithAndWithoutNumbers_data()
    {
        QTest::addColumn<bool>("nrOn");
        QTest::addColumn<bool>("asc");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("numbers on") << true << true
                                    << QStringList(
                                           {QStringLiteral("30041 | Ben rechnet & schreibt <b>gern</b>."),
                                            QStringLiteral("30050 | Bens Heft ist sauber.")});
        QTest::newRow("numbers off") << false << true
                                     << QStringList({QStringLiteral("Ben rechnet & schreibt <b>gern</b>."),
                                                     QStringLiteral("Bens Heft ist sauber.")});
        QTest::newRow("descending") << true << false
                                    << QStringList(
                                           {QStringLiteral("30050 | Bens Heft ist sauber."),
                                            QStringLiteral("30041 | Ben rechnet & schreibt <b>gern</b>.")});
    }
    void rowsWithAndWithoutNumbers()
    {
        QFETCH(bool, nrOn);
        QFETCH(bool, asc);
        QFETCH(QStringList, rows);
        Bank bank;
        const int k = bank.fix.AddKrit(2, 2, QStringLiteral("Arbeiten"));
        // The two matching texts hang on different criteria of one area, so the fill has to gather
        // them across criteria.
        const int other = bank.fix.AddKrit(2, 2, QStringLiteral("Sorgfalt"));
        bank.fix.AddText(2, k, 3, QStringLiteral("£ rechnet & schreibt <b>gern</b>."), QStringLiteral("w"),
                         41);
        bank.fix.AddText(2, other, 3, QStringLiteral("£s Heft ist sauber."), QStringLiteral("w"), 50);
        // Same criterion, other grade: this one must be missing from the expected rows.
        bank.fix.AddText(2, k, 4, QStringLiteral("andere Note"), QStringLiteral("w"), 60);
        QVERIFY(bank.open());

        // The caller sets the columns before the fill: number and text, or the text alone.
        QTableWidget grid(0, nrOn ? 2 : 1);
        QLabel label;
        // The label serves to measure the text. It starts hidden and must still be hidden after
        // the fill.
        label.hide();
        clsTexte texte(&bank.facade);
        texte.setTextArt(2);
        texte.setTextBer(2);
        texte.setNote(3);
        texte.setIsGeschlM(true);
        texte.setVorname(QStringLiteral("Ben"));
        texte.setIsTextNrOn(nrOn);
        texte.setIsSortAsc(asc);
        texte.setPixelTwpsY(15);
        texte.setSizeLabelWidth(3000);
        // The spy has to listen before FillGrid, since the event is raised during that call.
        QSignalSpy filled(&texte, &clsTexte::GridFilled);
        ErrorCatcher errors;
        texte.FillGrid(&grid, &label);
        QCOMPARE(Rows(grid), rows);
        QVERIFY(texte.IsExist());
        QCOMPARE(grid.currentRow(), 0);
        // With rich text the "<b>" would be taken as a tag and the measured height would belong to
        // another text than the one shown.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QVERIFY(label.isHidden());
        // Each row's height is measured once, and the event carries their sum in twips.
        QCOMPARE(filled.count(), 1);
        // At 15 twips to the pixel, two rows of 20 and 40 pixels would be announced as 900.
        int sum = 0;
        for (int r = 0; r < grid.rowCount(); ++r)
            sum += grid.rowHeight(r) * 15;
        QCOMPARE(filled.first().first().toInt(), sum);
        // Positions count from 1, leaving 0 for "not found", while rows count from 0. Ascending,
        // 30050 is in row 1 and so at position 2. The lookups hold even when the number column is
        // off.
        QCOMPARE(texte.GetPosOfTextNr(30050), asc ? 2 : 1);
        QCOMPARE(texte.GetTextNrByRowID(asc ? 0 : 1), 30041);
        QCOMPARE(texte.GetTextID(asc ? 1 : 0), 50);
        QCOMPARE(errors.Count(), 0);
    }

    void rowHeightFollowsTheWrappedText()
    {
        Bank bank;
        const int k = bank.fix.AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        bank.fix.AddText(4, k, 0, QStringLiteral("kurz"), QStringLiteral("kurz"), 1);
        // The wording for boys is empty here. No sex is set, and the rows expected below come from
        // the second wording, so the empty one does not matter.
        bank.fix.AddText(4, k, 0, QString(), QStringLiteral("lang ").repeated(60), 2);
        QVERIFY(bank.open());
        QTableWidget grid(0, 1);
        QLabel label;
        clsTexte texte(&bank.facade);
        texte.setTextArt(4);
        texte.setTextBer(6);
        texte.setPixelTwpsY(15);
        texte.setSizeLabelWidth(3000);
        QSignalSpy filled(&texte, &clsTexte::GridFilled);
        texte.FillGrid(&grid, &label);
        QCOMPARE(Rows(grid), QStringList({QStringLiteral("kurz"), QStringLiteral("lang ").repeated(60)}));
        // The long text has 300 characters and must wrap into several lines at the label width,
        // while "kurz" fits on one.
        QVERIFY(grid.rowHeight(1) > 3 * grid.rowHeight(0));
        // Label height plus five pixels.
        label.setText(QStringLiteral("kurz"));
        // 3000 twips at 15 to the pixel make the width of 200. Measuring with the label used for
        // the fill keeps the font the same.
        QCOMPARE(grid.rowHeight(0), label.heightForWidth(200) + 5);
        // Kind 4 has no grade here; its numbers start at 70000, so TextID 2 becomes 70002.
        QCOMPARE(texte.GetTextNrByRowID(1), 70002);
    }

    void emptyFill()
    {
        Bank bank;
        const int k = bank.fix.AddKrit(1, 1, QStringLiteral("Verhalten"));
        bank.fix.AddText(1, k, 2, QStringLiteral("a"));
        QVERIFY(bank.open());
        QTableWidget grid(0, 2);
        QLabel label;
        clsTexte texte(&bank.facade);
        texte.setTextArt(1);
        texte.setTextBer(1);
        texte.setNote(2);
        texte.setIsTextNrOn(true);
        texte.FillGrid(&grid, &label);
        // One row must be there first, or the empty second fill would prove nothing about
        // clearing.
        QCOMPARE(grid.rowCount(), 1);

        texte.setNote(5);
        // Created after the first fill, so the count below belongs to the second one alone.
        QSignalSpy filled(&texte, &clsTexte::GridFilled);
        ErrorCatcher errors;
        texte.FillGrid(&grid, &label);
        QCOMPARE(grid.rowCount(), 0);
        QVERIFY(!texte.IsExist());
        QCOMPARE(filled.count(), 1);
        // A fill that finds nothing still raises the event, with height 0. That differs from a
        // closed facade, where no event comes.
        QCOMPARE(filled.first().first().toInt(), 0);
        // No number list: row lookups give 0, the number walk is reported.
        QCOMPARE(texte.GetTextNrByRowID(0), 0);
        QCOMPARE(texte.GetTextID(0), 0);
        QVERIFY(!texte.GetTextMuWByRowId(0));
        // Checked before the next call, so that the one report below can be pinned on
        // GetPosOfTextNr.
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(texte.GetPosOfTextNr(10001), 0);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("ctexte :: GetPosOfTextNr")});
    }

    void rowsKeepTheirTextIDs()
    {
        Bank bank;
        const int k = bank.fix.AddKrit(3, 4, QStringLiteral("Allgemein"));
        // With grade 1 this TextID would give 10000 + 12000 = 22000, which reads as grade 2 and
        // text 2000. The row therefore gets no number.
        bank.fix.AddText(3, k, 1, QStringLiteral("m12000"), QStringLiteral("£ w12000"), 12000);
        // Its number is 10000 + 2000 = 12000, the same figure as the other row's TextID, so mixing
        // up the two would show. It is added last yet expected first, so the order does not come
        // from insertion.
        bank.fix.AddText(3, k, 1, QStringLiteral("m2000"), QStringLiteral("£ w2000"), 2000);
        QVERIFY(bank.open());
        QTableWidget grid(0, 2);
        QLabel label;
        clsTexte texte(&bank.facade);
        texte.setTextArt(3);
        texte.setTextBer(4);
        texte.setNote(1);
        texte.setIsTextNrOn(true);
        texte.setIsGeschlM(false);
        // A name of blanks counts as none, and the grid falls back to "Tina" for a girl.
        texte.setVorname(QStringLiteral("   "));
        ErrorCatcher errors;
        texte.FillGrid(&grid, &label);
        // A TextID from elsewhere above the range: shown without number and never found by one.
        QCOMPARE(Rows(grid),
                 QStringList({QStringLiteral("12000 | Tina w2000"), QStringLiteral(" | Tina w12000")}));
        QCOMPARE(texte.GetPosOfTextNr(12000), 1);
        // Row 1 has the number 0 internally, but asking for 0 must not find it.
        QCOMPARE(texte.GetPosOfTextNr(0), 0);
        QCOMPARE(texte.GetTextNrByRowID(1), 0);
        QCOMPARE(texte.GetTextID(1), 12000);
        QCOMPARE(texte.GetTextID(0), 2000);
        // Both wordings come back as stored, with "£" still in place of the name. The object's own
        // TextID stays 0; the row's ID has to be asked from GetTextID.
        const auto text = texte.GetTextMuWByRowId(1);
        QVERIFY(text);
        QCOMPARE(text->TextM(), QStringLiteral("m12000"));
        QCOMPARE(text->TextW(), QStringLiteral("£ w12000"));
        QCOMPARE(text->TextID(), 0);
        // No current row (-1) has no number, and is no fault.
        QCOMPARE(texte.GetTextNrByRowID(-1), 0);
        QCOMPARE(texte.GetTextID(-1), 0);
        QCOMPARE(errors.Count(), 0);
        // Two rows make 0 and 1 the valid indexes. Index 2 also gives 0, but unlike -1 it is
        // reported.
        QCOMPARE(texte.GetTextNrByRowID(2), 0);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("ctexte :: GetTextNrByRowID")});
    }

    void wordingForInsertion_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grade as stored")
            << 3 << 20345 << QStringLiteral("Ben") << true << QStringLiteral("Ben lernt. Ben übt.");
        // The last four digits pick the text: 20345 and 50345 both lead to TextID 345, whatever
        // the grade digit says.
        QTest::newRow("other leading digit")
            << 3 << 50345 << QStringLiteral("Ben") << true << QStringLiteral("Ben lernt. Ben übt.");
        // Unlike the grid, the text for insertion keeps the angle brackets when no name is known,
        // so the gap stays visible.
        QTest::newRow("blank name, girl")
            << 3 << 20345 << QStringLiteral(" ") << false << QStringLiteral("<Tina> lernt. <Tina> übt.");
        // The name goes in untrimmed. The blank in the text and the one before "Ida" add up to two
        // in the middle.
        QTest::newRow("leading blank as typed")
            << 3 << 20345 << QStringLiteral(" Ida") << false << QStringLiteral(" Ida lernt.  Ida übt.");
        QTest::newRow("other kind") << 2 << 20345 << QStringLiteral("Ben") << true << QString();
        QTest::newRow("no such proposal") << 3 << 20346 << QStringLiteral("Ben") << true << QString();
        QTest::newRow("no kind") << 0 << 20345 << QStringLiteral("Ben") << true << QString();
    }
    void wordingForInsertion()
    {
        QFETCH(int, art);
        QFETCH(int, nr);
        QFETCH(QString, vorname);
        QFETCH(bool, male);
        QFETCH(QString, expected);
        Bank bank;
        const int k = bank.fix.AddKrit(3, 4, QStringLiteral("Allgemein"));
        bank.fix.AddText(3, k, 2, QStringLiteral("£ lernt. £ übt."), QStringLiteral("£ lernt. £ übt."), 345);
        QVERIFY(bank.open());
        clsTexte texte(&bank.facade);
        // Kind, name and sex are enough here; area and grade stay unset and no grid is filled.
        texte.setTextArt(art);
        texte.setVorname(vorname);
        texte.setIsGeschlM(male);
        ErrorCatcher errors;
        QCOMPARE(texte.GetTextByNr(nr), expected);
        // A number without a proposal is an ordinary answer, an empty string, and not an error.
        QCOMPARE(errors.Count(), 0);
    }

    void closedFacadeGivesNothingWithoutASecondReport()
    {
        Bank bank;
        const int k = bank.fix.AddKrit(3, 4, QStringLiteral("Allgemein"));
        bank.fix.AddText(3, k, 2, QStringLiteral("m"), QStringLiteral("w"), 345);
        ErrorCatcher errors;
        QVERIFY(!bank.facade.OpenDB(QStringLiteral("fehlt.qmt")));
        QCOMPARE(errors.Count(), 1);
        // The picker keeps what it showed: the failure was reported, no fill with 0 rows is raised.
        QTableWidget grid(1, 1);
        // The grid takes ownership of the item. Its text shows whether FillGrid touched the grid.
        grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("bisher")));
        QLabel label;
        clsTexte texte(&bank.facade);
        texte.setTextArt(3);
        texte.setTextBer(4);
        texte.setNote(2);
        QSignalSpy filled(&texte, &clsTexte::GridFilled);
        texte.FillGrid(&grid, &label);
        QCOMPARE(Rows(grid), QStringList{QStringLiteral("bisher")});
        QVERIFY(!texte.IsExist());
        QCOMPARE(filled.count(), 0);
        // Kind 3 does hold TextID 345 in the file, so the empty result comes from the facade not
        // being open.
        QCOMPARE(texte.GetTextByNr(20345), QString());
        QCOMPARE(errors.Count(), 1);
    }
};

KALMORA_TEST_MAIN(TestTexte)
#include "tst_clsTexte.moc"
