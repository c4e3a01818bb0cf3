/*
 * Exercises the dialog that adds or renames a criterion by filling its real widgets, then compares
 * the bank with the in-memory list the dialog was lent. Before each test init fills a fresh bank
 * and then calls Open; the list comes through the global application object, so it is fetched only
 * after that. A dialog built directly gets Init first, then setKritID for a rename, then show. A
 * refused name is expected as a message box, a failed write as a caught error.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/frmTexteManKrit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit* Krit(QWidget& dlg)
{
    return dlg.findChild<QLineEdit*>(QStringLiteral("txtKrit"));
}
QPushButton* Ok(QWidget& dlg)
{
    return dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"));
}
} // namespace

class TestTexteManKrit : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    int m_uebung = 0;
    int m_ordnung = 0;

    // The defaults name the kind and area that init gives two criteria, so a plain call yields a
    // list of two.
    std::shared_ptr<clsTextKrits> Krits(int art = 1, int ber = 1)
    {
        return mod_Main::gobjApp->TxtData()->GetTextKrits(art, ber);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_uebung = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Übung"));
        m_ordnung = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Ordnung"));
        // Same kind but another area: the row "tempo" can be stored in area 1 only because
        // uniqueness stops at the area.
        m_fx->Bank().AddKrit(1, 2, QStringLiteral("Tempo"));
        m_fx->Open();
    }
    void cleanup() { m_fx.reset(); }

    // Uniqueness within kind and area, letter case ignored, nothing trimmed; the renamed one skipped.
    void storesUniqueNames_data()
    {
        // 0 adds a criterion, 1 renames the one set with setKritID.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        // The names differ in an umlaut, so a comparison that folds only ASCII letters would
        // wrongly let this one through.
        QTest::newRow("other case refused") << 0 << "übung" << false;
        QTest::newRow("same name in another area") << 0 << "tempo" << true;
        QTest::newRow("leading blank is another name") << 0 << " Übung" << true;
        QTest::newRow("rename to itself in other case") << 1 << "ORDNUNG" << true;
        QTest::newRow("rename onto another") << 1 << "ÜBUNG" << false;
    }
    void storesUniqueNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, stored);
        ErrorCatcher errors;
        auto krits = Krits();
        frmTexteManKrit dlg;
        dlg.Init(type, krits);
        if (type == 1)
            dlg.setKritID(m_ordnung);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), type == 1 ? QStringLiteral("Textkriterium ändern")
                                              : QStringLiteral("Textkriterium hinzufügen"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblTextArt"))->text(),
                 QStringLiteral("Beurteilungstexte für < Klassenstufe 1 >"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblTextBer"))->text(), QStringLiteral("Verhalten"));
        // A rename starts with the old name in the box and can be confirmed at once; an add starts
        // empty.
        QCOMPARE(Ok(dlg)->isEnabled(), type == 1);
        Krit(dlg)->setText(name);
        Ok(dlg)->click();
        QCOMPARE(dlg.IsCanceled(), !stored);
        // A refusal is one message to the user and no error, hence the separate check of
        // errors.Count() at the end.
        QCOMPARE(errors.Boxes().size(), stored ? 0 : 1);
        // The binary collation makes letter case count. "übung" must give 0 although "Übung" is in
        // the table, and "ORDNUNG" gives 1 only if the new spelling was really written.
        QCOMPARE(
            m_fx->Bank().Count(QStringLiteral("tbKrits1"), QStringLiteral("Krit = ? COLLATE BINARY"), {name}),
            stored ? 1 : 0);
        // The lent list must hold the added criterion without being fetched again; its keys are
        // "#" followed by the ID.
        if (stored && type == 0)
            QVERIFY(krits->Item(QStringLiteral("#%1").arg(dlg.KritID())));
        QCOMPARE(errors.Count(), 0);
    }

    void blanksLeaveOkOff()
    {
        frmTexteManKrit dlg;
        dlg.Init(0, Krits());
        dlg.show();
        // Blanks alone count as no name, although a leading blank before other characters is kept
        // as part of it.
        Krit(dlg)->setText(QStringLiteral("   "));
        QVERIFY(!Ok(dlg)->isEnabled());
        QVERIFY(Ok(dlg)->isDefault());
        SaveScreenshot(&dlg, QStringLiteral("frmTexteManKrit"));
    }

    // Typing and pasting stop at 100 characters (a paste that does not fit is refused); a longer name
    // shown for a rename stays whole and can be shortened.
    void limitsTypingNotShowing()
    {
        const QString longName(120, QLatin1Char('x'));
        // Written straight into the bank, past the dialog's limit, and before the list for area 3
        // is fetched.
        const int id = m_fx->Bank().AddKrit(1, 3, longName);
        frmTexteManKrit dlg;
        auto krits = Krits(1, 3);
        dlg.Init(1, krits);
        dlg.setKritID(id);
        dlg.show();
        QCOMPARE(Krit(dlg)->text(), longName);
        // Moves the caret without selecting; with a selection the typed key could replace text
        // instead of lengthening it.
        Krit(dlg)->end(false);
        QTest::keyClick(Krit(dlg), Qt::Key_A);
        QCOMPARE(Krit(dlg)->text().size(), 120);
        // 119 is still above the limit, but the change shortens the name, so it must be let
        // through.
        QTest::keyClick(Krit(dlg), Qt::Key_Backspace);
        QCOMPARE(Krit(dlg)->text().size(), 119);

        frmTexteManKrit add;
        add.Init(0, Krits(1, 3));
        add.show();
        Krit(add)->setFocus();
        QTest::keyClicks(Krit(add), QString(98, QLatin1Char('y')));
        // 98 + 6 = 104 characters would exceed 100. The paste is dropped whole, not cut to "ab".
        QApplication::clipboard()->setText(QStringLiteral("abcdef"));
        Krit(add)->paste();
        QCOMPARE(Krit(add)->text(), QString(98, QLatin1Char('y')));
        // Typing is judged key by key: two of the three letters fit, 98 + 2 = 100, and the third
        // is dropped.
        QTest::keyClicks(Krit(add), QStringLiteral("zzz"));
        QCOMPARE(Krit(add)->text().size(), 100);
    }

    // A failed write keeps the dialog open and unconfirmed; the lent list keeps the stored name.
    void failedStoreStaysOpen_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("add") << 0;
        QTest::newRow("rename") << 1;
    }
    void failedStoreStaysOpen()
    {
        QFETCH(int, type);
        // SQLite now aborts inserts into the table, and the second trigger does the same for
        // updates, so adding and renaming both fail in the database itself.
        m_fx->Bank().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER voll1 BEFORE INSERT ON tbKrits1 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        m_fx->Bank().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER voll2 BEFORE UPDATE ON tbKrits1 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        auto krits = Krits();
        frmTexteManKrit dlg;
        dlg.Init(type, krits);
        if (type == 1)
            dlg.setKritID(m_ordnung);
        dlg.show();
        Krit(dlg)->setText(QStringLiteral("Arbeitstempo"));
        Ok(dlg)->click();
        QVERIFY(errors.Count() >= 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(Krit(dlg)->text(), QStringLiteral("Arbeitstempo"));
        // Still the two criteria from init: an add that failed must not stay behind in the list.
        QCOMPARE(krits->Count(), 2);
        QCOMPARE(krits->Item(QStringLiteral("#%1").arg(m_ordnung))->KritText(), QStringLiteral("Ordnung"));
    }

    // The picker's way in: the criterion dialog in add mode for a kind and area.
    void addsForThePicker()
    {
        // The handler is handed over before AddKrit is called, because it has to fill in and
        // confirm the dialog while that call is still running.
        ErrorCatcher errors(nullptr, [](QDialog& dlg) {
            Krit(dlg)->setText(QStringLiteral("Sorgfalt"));
            Ok(dlg)->click();
        });
        const std::optional<qint32> id = frmTexteManKrit::AddKrit(3, 4, nullptr);
        QVERIFY(id);
        // Kind 3 is kept in tbKrits36, not tbKrits1, and the area must arrive in TextBereich. The
        // returned ID has to be that of the stored row.
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbKrits36"),
                                    QStringLiteral("KritID = ? AND Krit = 'Sorgfalt' AND "
                                                   "TextBereich = 4"),
                                    {*id}),
                 1);
    }
};

KALMORA_TEST_MAIN(TestTexteManKrit)
#include "tst_frmTexteManKrit.moc"
