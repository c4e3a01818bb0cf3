#include "platform/forms/Twips.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/TextWordingBox.h"
#include "textbank/frmTextEdit.h"
#include "textbank/frmTexte.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QStringList Rows(const QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestTexte : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    int m_sozial = 0;
    int m_arbeit = 0;

    // A picker for kind and area, 400 pixels wide and at most 600 high, with numbers on.
    std::unique_ptr<frmTexte> picker(int art, int ber, const QString& vorname = QStringLiteral("Tim"),
                                     bool male = true, int note = 2, bool nrOn = true)
    {
        auto p = std::make_unique<frmTexte>();
        p->Init(nullptr, 400 * forms::TwipsPerPixelX(), 600 * forms::TwipsPerPixelY(), art, ber);
        p->setIsTextNrOn(nrOn);
        p->setNote(note);
        p->setIsGeschlM(male);
        p->setIsSortAsc(true);
        p->setVorname(vorname);
        p->show();
        return p;
    }
    static QTableWidget* Grid(QWidget* p) { return p->findChild<QTableWidget*>(QStringLiteral("grdTexte")); }
    static QAction* Btn(QWidget* p, int i)
    {
        return p->findChild<QAction*>(QStringLiteral("tlbToolbar_%1").arg(i));
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        TextBankFixture& b = m_fx->Bank();
        m_sozial = b.AddKrit(1, 1, QStringLiteral("Sozialverhalten"));
        m_arbeit = b.AddKrit(1, 1, QStringLiteral("Arbeitsverhalten"));
        b.AddText(1, m_arbeit, 2, QStringLiteral("£ arbeitet <sorgfältig> & ruhig."),
                  QStringLiteral("£ arbeitet."), 12);
        b.AddText(
            1, m_arbeit, 2,
            QStringLiteral("£ erledigt seine Aufgaben zuverlässig und vollständig. Er arbeitet "
                           "konzentriert, ausdauernd und meistens selbstständig; £s Hefte und Mappen sind "
                           "sauber und ordentlich geführt."),
            QStringLiteral("£ erledigt ihre Aufgaben."), 13);
        b.AddText(1, m_arbeit, 3, QStringLiteral("£ arbeitet meist."), QStringLiteral("£ arbeitet meist."),
                  14);
        b.AddText(1, m_sozial, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft gern."), 15);
        const int z = b.AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        b.AddText(4, z, 0, QStringLiteral("£ fehlte selten."), QStringLiteral("£ fehlte."), 16);
        m_fx->Open();
    }
    void cleanup() { m_fx.reset(); }

    // The criteria in the library's order after "all"; the picker opens on the first, with the grade
    // given, the first name put in and "<" and "&" shown as typed.
    void opensOnFirstCriterion()
    {
        ErrorCatcher errors;
        auto p = picker(1, 1);
        auto* krits = p->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        QCOMPARE(Items(krits),
                 QStringList({QStringLiteral("* Textvorschläge zu allen Textkriterien *"),
                              QStringLiteral("Arbeitsverhalten"), QStringLiteral("Sozialverhalten")}));
        QCOMPARE(krits->currentIndex(), 1);
        QCOMPARE(p->TextKritID(), m_arbeit);
        const QStringList rows = Rows(Grid(p.get()));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), QStringLiteral("20012 | Tim arbeitet <sorgfältig> & ruhig."));
        QVERIFY(rows.at(1).startsWith(QStringLiteral("20013 | Tim erledigt")));
        QVERIFY(rows.at(1).contains(QStringLiteral("Tims Hefte")));
        QVERIFY(Btn(p.get(), 8)->isEnabled());
        QVERIFY(Btn(p.get(), 7)->isChecked());
        QCOMPARE(p->windowTitle(), QStringLiteral("Textvorschläge  -  Verhalten"));
        // Row heights measured once per fill: the long wording needs more than one line.
        QVERIFY(Grid(p.get())->rowHeight(1) > Grid(p.get())->rowHeight(0));
        QCOMPARE(errors.Count(), 0);

        // "All criteria" shows the area's proposals of that grade; a blank name gives "Tina".
        auto g = picker(1, 1, QStringLiteral("  "), false);
        g->findChild<QComboBox*>(QStringLiteral("cboTextKrits"))->setCurrentIndex(0);
        Q_EMIT g->findChild<QComboBox*>(QStringLiteral("cboTextKrits"))->activated(0);
        QCOMPARE(g->TextKritID(), 0);
        QCOMPARE(Rows(Grid(g.get())), QStringList({QStringLiteral("20012 | Tina arbeitet."),
                                                   QStringLiteral("20013 | Tina erledigt ihre Aufgaben."),
                                                   QStringLiteral("20015 | Tina hilft gern.")}));
    }

    // A bank that is not hers in its place (another copy) is said in one sentence as the window opens:
    // its criteria are not read, and its proposals are not read after them to say it again.
    void bankNotHersIsSaidOnce()
    {
        // Hers was read before another bank came in its place.
        QCOMPARE(Rows(Grid(picker(1, 1).get())).size(), 2);
        QVERIFY(m_fx->Bank().PutOtherInItsPlace(m_fx->Bank().Dir() + QStringLiteral("/Ihre.qmt.kept")));
        ErrorCatcher errors;
        auto p = picker(1, 1);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("nicht den Stand")),
                 qPrintable(errors.Boxes().first().text));
        QVERIFY(!Rows(Grid(p.get())).join(QLatin1Char('\n')).contains(QStringLiteral("Tim")));
    }

    // Only a user's click on a grade button raises NoteChanged; the program presses it silently.
    void gradeButtons()
    {
        auto p = picker(1, 1);
        QSignalSpy changed(p.get(), &frmTexte::NoteChanged);
        Btn(p.get(), 8)->trigger();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        QCOMPARE(p->Note(), 3);
        QVERIFY(Btn(p.get(), 8)->isChecked());
        QCOMPARE(Rows(Grid(p.get())), QStringList({QStringLiteral("30014 | Tim arbeitet meist.")}));
        p->setNote(5);
        p->ShowTexte();
        QVERIFY(Btn(p.get(), 10)->isChecked());
        QCOMPARE(changed.size(), 1);

        // No proposals: 2500 twips high, the grey panel with its message, nothing to insert or edit.
        QVERIFY(p->findChild<QLabel*>(QStringLiteral("lblNoTexte"))->isVisible());
        QVERIFY(!Grid(p.get())->isVisible());
        QCOMPARE(p->frameGeometry().height(), forms::TwipsToPixelsY(2500));
        QVERIFY(!Btn(p.get(), 2)->isEnabled());
        QVERIFY(!Btn(p.get(), 3)->isEnabled());
        QVERIFY(Btn(p.get(), 4)->isEnabled());
        QVERIFY(!p->findChild<QLineEdit*>(QStringLiteral("txtSearchText"))->isEnabled());
    }

    void kind4WithoutGrades()
    {
        auto p = picker(4, 6);
        QCOMPARE(Rows(Grid(p.get())), QStringList({QStringLiteral("70016 | Tim fehlte selten.")}));
        for (int i = 6; i <= 11; ++i)
            QVERIFY(!Btn(p.get(), i)->isEnabled());
    }

    // Four digits do nothing; the fifth jumps, or tells why not, and selects the box's text.
    void jumpByNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("found") << "20013" << 1 << "";
        QTest::newRow("another grade")
            << "40012" << 0 << "Für diese Text-Nr. wurde kein Textvorschlag gefunden.";
        QTest::newRow("invalid") << "80000" << 0 << "Diese Text-Nr. ist ungültig.";
        QTest::newRow("letters") << "2001a" << 0 << "Diese Text-Nr. ist ungültig.";
    }
    void jumpByNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, message);
        ErrorCatcher errors;
        auto p = picker(1, 1);
        auto* box = p->findChild<QLineEdit*>(QStringLiteral("txtSearchText"));
        QVERIFY(box->isEnabled());
        box->setText(typed.left(4));
        QVERIFY(errors.Boxes().isEmpty());
        box->setText(typed);
        QCOMPARE(Grid(p.get())->currentRow(), row);
        if (message.isEmpty()) {
            QVERIFY(errors.Boxes().isEmpty());
        } else {
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().at(0).text, message);
            QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Textvorschlag anzeigen"));
        }
        QCOMPARE(box->selectedText(), typed);
    }

    // Numbers switched while open: the toolbar and the grid are laid out anew and refilled.
    void numbersSwitched()
    {
        auto p = picker(1, 1);
        QCOMPARE(Grid(p.get())->columnCount(), 2);
        const int withNumbers = Grid(p.get())->rowHeight(1);
        p->setIsTextNrOn(false);
        QCOMPARE(Grid(p.get())->columnCount(), 1);
        QVERIFY(!Btn(p.get(), 1)->isVisible());
        QVERIFY(Rows(Grid(p.get())).at(0).startsWith(QStringLiteral("Tim arbeitet")));
        QVERIFY(Grid(p.get())->rowHeight(1) <= withNumbers);
        p->setIsTextNrOn(true);
        QVERIFY(Btn(p.get(), 1)->isVisible());
        QCOMPARE(Grid(p.get())->columnCount(), 2);

        // Opened with numbers off: no number box, one column.
        auto off = picker(1, 1, QStringLiteral("Tim"), true, 2, false);
        QVERIFY(!Btn(off.get(), 1)->isVisible());
        QCOMPARE(Grid(off.get())->columnCount(), 1);
        QVERIFY(Rows(Grid(off.get())).at(0).startsWith(QStringLiteral("Tim arbeitet")));
    }

    // Each notch moves the current row by one; the grid does not scroll on its own as well.
    void wheelMovesOneRow()
    {
        auto p = picker(1, 1);
        QTableWidget* grid = Grid(p.get());
        QCOMPARE(grid->currentRow(), 0);
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(5, 5), grid->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        };
        turn(-120);
        QCOMPARE(grid->currentRow(), 1);
        turn(120);
        QCOMPARE(grid->currentRow(), 0);
    }

    // Inserting hands out the chosen row's wording with the name; editing refills and keeps the row.
    void insertAndEdit()
    {
        ErrorCatcher errors;
        auto p = picker(1, 1, QStringLiteral("Lena"), false);
        QSignalSpy inserted(p.get(), &frmTexte::TextInsertClick);
        Grid(p.get())->setCurrentCell(1, 1);
        Btn(p.get(), 2)->trigger();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Lena erledigt ihre Aufgaben."));
        QTableWidget* grid = Grid(p.get());
        const QPoint at = grid->visualItemRect(grid->item(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.at(1).at(0).toString(), QStringLiteral("Lena arbeitet."));

        Grid(p.get())->setCurrentCell(1, 1);
        forms::ScopedAnswerer answer([](QDialog& dlg) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Textvorschlag  Nr. 20013  ändern"));
            dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextW"))
                ->setPlainText(QStringLiteral("<Tina> löst jede Aufgabe."));
            dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        Btn(p.get(), 3)->trigger();
        QCOMPARE(Grid(p.get())->currentRow(), 1);
        QCOMPARE(Grid(p.get())->item(1, 1)->text(), QStringLiteral("Lena löst jede Aufgabe."));
        QCOMPARE(errors.Count(), 0);
    }

    // Many rows: the window grows to its maximum and the grid scrolls.
    void growsToMaximum()
    {
        for (int i = 0; i < 40; ++i)
            m_fx->Bank().AddText(1, m_sozial, 2, QStringLiteral("£ ist freundlich zu allen %1.").arg(i),
                                 QStringLiteral("w"));
        auto p = picker(1, 1);
        p->findChild<QComboBox*>(QStringLiteral("cboTextKrits"))->setCurrentIndex(2);
        Q_EMIT p->findChild<QComboBox*>(QStringLiteral("cboTextKrits"))->activated(2);
        QCOMPARE(p->frameGeometry().height(), 600);
        QVERIFY(Grid(p.get())->verticalScrollBar()->maximum() > 0);
    }

    // An area without criteria shows "all" alone, chosen at once.
    void areaWithoutCriteria()
    {
        m_fx->Bank().AddText(1, m_fx->Bank().AddKrit(1, 2, QStringLiteral("Fleiß")), 2,
                             QStringLiteral("£ übt."), QStringLiteral("£ übt."), 40);
        auto p = picker(1, 3);
        auto* krits = p->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        QCOMPARE(krits->count(), 1);
        QCOMPARE(krits->currentIndex(), 0);
        QVERIFY(Rows(Grid(p.get())).isEmpty());
    }

    // "..." adds a criterion through the criterion dialog's slot, off while the slot is empty; the
    // new criterion is chosen and shown.
    void addCriterion()
    {
        {
            auto p = picker(1, 1);
            QVERIFY(!p->findChild<QWidget*>(QStringLiteral("cmdAddKrit"))->isEnabled());
        }
        int newID = 0;
        frmTexte::SetAddKritDialog([&](qint32 art, qint32 ber, QWidget*) -> std::optional<qint32> {
            newID = m_fx->Bank().AddKrit(art, ber, QStringLiteral("Betragen"));
            m_fx->Bank().AddText(art, newID, 2, QStringLiteral("£ grüßt."), QStringLiteral("£ grüßt."), 50);
            return newID;
        });
        auto p = picker(1, 1);
        auto* add = p->findChild<QToolButton*>(QStringLiteral("cmdAddKrit"));
        QVERIFY(add->isEnabled());
        add->click();
        frmTexte::SetAddKritDialog(nullptr);
        auto* krits = p->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        QCOMPARE(krits->count(), 4);
        QCOMPARE(krits->currentText(), QStringLiteral("Betragen"));
        QCOMPARE(p->TextKritID(), newID);
        QCOMPARE(Rows(Grid(p.get())), QStringList({QStringLiteral("20050 | Tim grüßt.")}));
    }

    // Closing raises TexteUnloaded once.
    void closesOnce()
    {
        auto p = picker(1, 1);
        QSignalSpy unloaded(p.get(), &frmTexte::TexteUnloaded);
        p->close();
        p->close();
        QCOMPARE(unloaded.size(), 1);
    }

    void screenshot()
    {
        auto p = picker(1, 1);
        p->move(0, 0);
        QVERIFY(p->grab().save(QStringLiteral("/tmp/kalmora_frmTexte.png")));
    }
};

KALMORA_TEST_MAIN(TestTexte)
#include "tst_frmTexte.moc"
