#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsText.h"
#include "platform/forms/Twips.h"
#include "support/CopyAtHerPath.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/TextWordingBox.h"
#include "textbank/frmTexteMan.h"
#include "textbank/frmTexteManKrit.h"
#include "textbank/frmTexteManTextAdd.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
const QStringList Buttons = {"cmdAdd", "cmdEdit", "cmdDelete", "cmdCut", "cmdCopy", "cmdPaste"};

QTableWidget* Grid(frmTexteMan& man)
{
    return man.findChild<QTableWidget*>(QStringLiteral("grdData"));
}
QPushButton* Btn(QWidget& w, const QString& name)
{
    return w.findChild<QPushButton*>(name);
}
QString Label(QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(QLatin1String(name))->text();
}
// The texts of a grid column, top to bottom.
QStringList Column(frmTexteMan& man, int col)
{
    QStringList out;
    QTableWidget* g = Grid(man);
    for (int r = 0; r < g->rowCount(); ++r)
        out << (g->item(r, col) ? g->item(r, col)->text() : QString());
    return out;
}
QStringList EnabledButtons(frmTexteMan& man)
{
    QStringList on;
    for (const QString& b : Buttons)
        if (Btn(man, b)->isEnabled())
            on << b;
    return on;
}
// Selects the node of the key as the teacher does: the kind is expanded first.
void Select(frmTexteMan& man, const QString& key)
{
    auto* tree = man.findChild<QTreeWidget*>(QStringLiteral("tvwGroups"));
    if (key.size() >= 2)
        man.FindNode(key.left(2))->setExpanded(true);
    QTreeWidgetItem* node = man.FindNode(key);
    QVERIFY2(node, qPrintable(key));
    tree->setCurrentItem(node);
}
void SelectRows(frmTexteMan& man, int first, int last)
{
    QTableWidget* g = Grid(man);
    g->setCurrentCell(first, g->columnCount() - 1);
    g->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, g->columnCount() - 1), true);
}
} // namespace

class TestTexteMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    int m_fleiss = 0, m_ordnung = 0, m_uebung = 0, m_bem = 0, m_hinweis = 0;

    TextBankFixture& Bank() { return m_fx->Bank(); }
    // A proposal whose TextID lies beyond the numbers: it has no number, and while it is in the table
    // the bank gives new proposals the lowest free TextID.
    void AddUnnumbered()
    {
        Bank().AddText(1, m_fleiss, 2, QStringLiteral("£ ohne Nummer."), QStringLiteral("£ ohne Nummer."),
                       10345);
    }
    // Shows the window with the grade-2 proposals of "Fleiß" listed.
    void ShowFleiss(frmTexteMan& man, bool nrOn = true)
    {
        man.Init(nrOn);
        man.show();
        Select(man, QStringLiteral("#1.1.%1.2").arg(m_fleiss));
    }
    int Count(int art, const QString& where = QString(), const QVariantList& params = {})
    {
        return Bank().Count(TextBankFixture::TextTable(art), where, params);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_fleiss = Bank().AddKrit(1, 1, QStringLiteral("Fleiß"));
        m_ordnung = Bank().AddKrit(1, 1, QStringLiteral("Ordnung"));
        m_uebung = Bank().AddKrit(1, 1, QStringLiteral("Übung"));
        Bank().AddText(1, m_fleiss, 2, QStringLiteral("£ hilft gern."),
                       QStringLiteral("£ hilft gern, sagt Tina."), 345);
        Bank().AddText(1, m_fleiss, 2, QStringLiteral("£ malt."), QStringLiteral("£ malt."), 346);
        Bank().AddText(1, m_fleiss, 2, QStringLiteral("£ singt."), QStringLiteral("£ singt."), 347);
        Bank().AddText(1, m_ordnung, 1, QStringLiteral("£ ist ordentlich."),
                       QStringLiteral("£ ist ordentlich."), 500);
        Bank().AddText(1, m_uebung, 5, QStringLiteral("£ übt."), QStringLiteral("£ übt."), 600);
        m_bem = Bank().AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        Bank().AddText(4, m_bem, 0, QStringLiteral("£ fehlte."), QStringLiteral("£ fehlte."), 12);
        m_hinweis = Bank().AddKrit(4, 5, QStringLiteral("Hinweis"));
        m_fx->Open();
    }
    void cleanup() { m_fx.reset(); }

    void opensOnDetails()
    {
        ErrorCatcher errors;
        frmTexteMan man;
        man.Init(true);
        man.show();
        QCOMPARE(man.ListType(), int(frmTexteMan::DBDetail));
        QCOMPARE(Label(man, "lblInhalt"),
                 QStringLiteral(" Eigenschaften für  \" Text-Datenbank  < Schule > \""));
        QVERIFY(man.findChild<QWidget*>(QStringLiteral("picDBDetail"))->isVisible());
        QCOMPARE(Label(man, "la_DBDetailFile"), QStringLiteral("Schule.qmt"));
        QCOMPARE(Label(man, "la_DBDetailDir"), Bank().Dir());
        QVERIFY(QDateTime::fromString(Label(man, "la_DBDetailLastupd"), QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                    .isValid());
        QCOMPARE(EnabledButtons(man), QStringList());
        // Criteria enter the tree on their kind's first expansion, proposals never.
        QCOMPARE(man.FindNode(QStringLiteral("#1.1"))->childCount(), 0);
        man.FindNode(QStringLiteral("#1"))->setExpanded(true);
        QCOMPARE(man.FindNode(QStringLiteral("#1.1"))->childCount(), 3);
        QCOMPARE(man.FindNode(QStringLiteral("#1.1.%1").arg(m_fleiss))->childCount(), 6);
        QCOMPARE(man.FindNode(QStringLiteral("#1.1.%1.2").arg(m_fleiss))->childCount(), 0);
        QCOMPARE(errors.Count(), 0);
        SaveScreenshot(&man, QStringLiteral("frmTexteMan_details"));
        QCOMPARE(CutHeadings(man), QStringList());
    }

    // A bank that is not hers in its place (another copy) is said in one sentence for each step: the
    // kind's expansion does not read its other areas to say it again, and an area chosen then shows no
    // criterion, claims none and reports nothing.
    void bankNotHersIsSaidOnceAStep()
    {
        frmTexteMan man;
        man.Init(true);
        man.show();
        // Hers was read before another bank came in its place.
        man.FindNode(QStringLiteral("#2"))->setExpanded(true);
        QVERIFY(Bank().PutOtherInItsPlace(Bank().Dir() + QStringLiteral("/Ihre.qmt.kept")));
        ErrorCatcher errors;
        man.FindNode(QStringLiteral("#1"))->setExpanded(true);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("nicht den Stand")),
                 qPrintable(errors.Boxes().first().text));
        QCOMPARE(man.FindNode(QStringLiteral("#1.1"))->childCount(), 0);
        errors.Clear();
        man.findChild<QTreeWidget*>(QStringLiteral("tvwGroups"))
            ->setCurrentItem(man.FindNode(QStringLiteral("#1.1")));
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(Grid(man)->rowCount(), 0);
        QVERIFY(!man.findChild<QLabel*>(QStringLiteral("lblNoData"))->isVisible());
    }

    // An older copy of her database in its place (as an older copy of her stick): the bank beside it is
    // the copy's, and every step on it is refused. The manager says so once as it opens and does not stay
    // open on it. Her database back, it opens, and its details name the bank's last change.
    void olderCopyInTheDataFolderKeepsTheManagerClosed()
    {
        AppFixture& app = m_fx->App();
        // Her bank was opened before the copy came in the place of her stick.
        QVERIFY(app.App()->TxtData());
        QTemporaryDir dir;
        const QString aside = app.PutOlderCopyInPlace(dir.path());
        QVERIFY(!aside.isEmpty());

        ErrorCatcher errors;
        {
            frmTexteMan man;
            man.Init(true);
            man.show();
            QCoreApplication::processEvents();
            QCOMPARE(errors.Count(), 0);
            QCOMPARE(errors.Boxes().size(), 1);
            QVERIFY2(errors.Boxes().first().text.startsWith(
                         QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden")),
                     qPrintable(errors.Boxes().first().text));
            QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("nicht den Stand")),
                     qPrintable(errors.Boxes().first().text));
            QVERIFY(!man.isVisible());
            QCOMPARE(Label(man, "la_DBDetailFile"), QStringLiteral("Schule.qmt"));
            QCOMPARE(Label(man, "la_DBDetailLastupd"), QString());
        }
        QVERIFY(QFile::remove(app.DbFile()));
        QVERIFY(QFile::rename(aside, app.DbFile()));
        errors.Clear();
        frmTexteMan man;
        man.Init(true);
        man.show();
        QCoreApplication::processEvents();
        QVERIFY(man.isVisible());
        QVERIFY(QDateTime::fromString(Label(man, "la_DBDetailLastupd"), QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                    .isValid());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
    }

    // Her data folder gone from its path (her stick pulled) while the bank in it is open, or an older
    // copy of her folder at its path (an older copy of her stick mounted in its place): the manager says
    // once that the proposals cannot be read and does not stay open on them; nothing it could show is
    // read through the connection that still reaches the medium gone, nor from the copy.
    void bankNotHersToReadKeepsTheManagerClosed_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("her folder gone") << false;
        QTest::newRow("an older copy of her folder at its path") << true;
    }
    void bankNotHersToReadKeepsTheManagerClosed()
    {
        QFETCH(bool, copy);
        AppFixture& app = m_fx->App();
        QVERIFY(app.App()->TxtData() && app.App()->TxtData()->IsDBOpen());
        const QString data = QDir::cleanPath(app.DataDir());
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("Kopie"));
        if (copy) {
            // Her folder as it is now, and a class she stores after: the copy is an older state.
            QVERIFY(QDir().mkpath(older));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                                       {QStringLiteral("-R"), data + QStringLiteral("/."), older}),
                     0);
            app.ZgnData()->ZgnDB()->Connection().Execute(
                QStringLiteral(
                    "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                    "20102011, 1)"),
                {QStringLiteral("4b")});
        }
        // Without a copy, her folder is only put aside: gone from its path.
        const CopyAtHerPath atPath(data, older, dir.filePath(QStringLiteral("Ihr Ordner")));
        QVERIFY(copy ? atPath.In() : QDir().rename(data, dir.filePath(QStringLiteral("Ihr Ordner"))));

        ErrorCatcher errors;
        frmTexteMan man;
        man.Init(true);
        man.show();
        QCoreApplication::processEvents();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.startsWith(
                     QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden")),
                 qPrintable(errors.Boxes().first().text));
        QVERIFY(!man.isVisible());
        QVERIFY(!man.FindNode(QStringLiteral("#1")));
        QCOMPARE(Grid(man)->rowCount(), 0);
    }

    void nodeSelection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("copyFirst");
        QTest::addColumn<int>("rowsSelected");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("noData");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("addTip");
        QTest::newRow("kind 3") << "#3" << false << 1 << QStringList{"Allgemeine Beurteilung"}
                                << " Textbereiche für  \" Beurteilungstexte für < Klassenstufe 3 und 4 > \""
                                << QString() << QStringList() << QString();
        QTest::newRow("kind 4") << "#4" << false << 1 << QStringList{"Hinweise", "Bemerkungen"}
                                << " Textbereiche für  \" Allgemeine Zusatztexte \"" << QString()
                                << QStringList() << QString();
        QTest::newRow("empty area") << "#2.1" << false << 1 << QStringList()
                                    << " Textkriterien für  \" Bereich  < Verhalten > \""
                                    << "Keine Textkriterien vorhanden." << QStringList{"cmdAdd"}
                                    << "Textkriterium hinzufügen";
        QTest::newRow("criteria") << "#1.1" << false << 1 << QStringList{"Fleiß", "Ordnung", "Übung"}
                                  << " Textkriterien für  \" Bereich  < Verhalten > \"" << QString()
                                  << QStringList{"cmdAdd", "cmdEdit", "cmdDelete"}
                                  << "Textkriterium hinzufügen";
        QTest::newRow("grades") << "#1.1.F" << false << 1 << QStringList{"Note  1", "Note  2", "Note  3",
                                                                         "Note  4", "Note  5", "Note  6"}
                                << " Beurteilungsnoten für  \" Kriterium  < Fleiß > \"" << QString()
                                << QStringList() << QString();
        QTest::newRow("empty grade, filled clipboard")
            << "#1.1.F.3" << true << 1 << QStringList() << " Textvorschläge für  \" Note  3 \""
            << "Keine Textvorschläge vorhanden." << QStringList{"cmdAdd", "cmdPaste"}
            << "Textvorschlag hinzufügen";
        QTest::newRow("two rows") << "#1.1.F.2" << false << 2
                                  << QStringList{"Tim hilft gern.", "Tim malt.", "Tim singt."}
                                  << " Textvorschläge für  \" Note  2 \"" << QString()
                                  << QStringList{"cmdAdd", "cmdDelete", "cmdCut", "cmdCopy"}
                                  << "Textvorschlag hinzufügen";
    }
    void nodeSelection()
    {
        QFETCH(QString, key);
        QFETCH(bool, copyFirst);
        QFETCH(int, rowsSelected);
        QFETCH(QStringList, rows);
        QFETCH(QString, title);
        QFETCH(QString, noData);
        QFETCH(QStringList, enabled);
        QFETCH(QString, addTip);
        key.replace(QStringLiteral("F"), QString::number(m_fleiss));
        ErrorCatcher errors;
        frmTexteMan man;
        man.Init(false);
        man.show();
        if (copyFirst) {
            Select(man, QStringLiteral("#1.1.%1.2").arg(m_fleiss));
            Btn(man, QStringLiteral("cmdCopy"))->click();
        }
        Select(man, key);
        if (rowsSelected > 1)
            SelectRows(man, 0, rowsSelected - 1);
        auto* stack = Grid(man)->parentWidget();
        Q_UNUSED(stack);
        QCOMPARE(Label(man, "lblInhalt"), title);
        if (noData.isEmpty()) {
            QVERIFY(Grid(man)->isVisible());
            QCOMPARE(Column(man, 0), rows);
        } else {
            QVERIFY(!Grid(man)->isVisible());
            QCOMPARE(Label(man, "lblNoData"), noData);
        }
        QCOMPARE(EnabledButtons(man), enabled);
        QCOMPARE(Btn(man, QStringLiteral("cmdAdd"))->toolTip(), addTip);
        QCOMPARE(errors.Count(), 0);
        if (key == QStringLiteral("#2.1"))
            SaveScreenshot(&man, QStringLiteral("frmTexteMan_empty"));
    }

    // The list shows the wording with the first name; numbers in a column of their own; always by
    // ascending TextID, whatever order the picker is set to.
    void listsWordingsAndNumbers()
    {
        mod_Main::gobjApp->Settings()->Optionen()->setIsTextSortAsc(false);
        ErrorCatcher errors;
        frmTexteMan man;
        ShowFleiss(man);
        QCOMPARE(Column(man, 0), (QStringList{"20345", "20346", "20347"}));
        QCOMPARE(Column(man, 1).first(), QStringLiteral("Tim hilft gern."));
        SaveScreenshot(&man, QStringLiteral("frmTexteMan_numbers"));
        man.findChild<QRadioButton*>(QStringLiteral("optGeschlW"))->click();
        QCOMPARE(Column(man, 1).first(), QStringLiteral("Tina hilft gern, sagt Tina."));
        Select(man, QStringLiteral("#4.6.%1").arg(m_bem));
        QCOMPARE(Column(man, 0), QStringList{"70012"});
        QCOMPARE(errors.Count(), 0);
    }

    void addsRenamesAndDeletesCriteria()
    {
        QString typed;
        bool dialogShown = false;
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                            [&](QDialog& dlg) {
                                dialogShown = true;
                                dlg.findChild<QLineEdit*>(QStringLiteral("txtKrit"))->setText(typed);
                                Btn(dlg, QStringLiteral("cmdOk"))->click();
                            });
        frmTexteMan man;
        man.Init(true);
        man.show();
        const QString area = QStringLiteral("#1.1");
        Select(man, area);
        const int krits = Bank().Count(QStringLiteral("tbKrits1"));

        // "übung" beside "Übung": refused, nothing stored.
        typed = QStringLiteral("übung");
        Btn(man, QStringLiteral("cmdAdd"))->click();
        QVERIFY(dialogShown);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().last().text,
                 QStringLiteral("Das angegebene Textkriterium existiert bereits.\r\r"
                                "»  Bitte geben Sie eine eindeutige Bezeichnung ein."));
        QCOMPARE(Bank().Count(QStringLiteral("tbKrits1")), krits);

        // "Ordnung" renamed "Arbeitstempo" moves first, in the list and in the tree, and stays selected
        // alone.
        SelectRows(man, 1, 1);
        typed = QStringLiteral("Arbeitstempo");
        Btn(man, QStringLiteral("cmdEdit"))->click();
        QCOMPARE(Column(man, 0), (QStringList{"Arbeitstempo", "Fleiß", "Übung"}));
        QCOMPARE(man.SelectedRows(), std::make_pair(0, 0));
        QCOMPARE(man.FindNode(area)->child(0)->text(0), QStringLiteral("Kriterium  < Arbeitstempo >"));
        QCOMPARE(man.FindNode(area)->child(0)->childCount(), 6);

        // Deleting two asks for both ends; "Ja" leaves none of their proposals and the rest untouched.
        SelectRows(man, 0, 1);
        Btn(man, QStringLiteral("cmdDelete"))->click();
        QCOMPARE(errors.Boxes().last().text,
                 QStringLiteral(
                     "Wollen Sie die markierten Textkriterien  < Arbeitstempo >  ...  < Fleiß >  und ALLE "
                     "damit verbundenen Textvorschläge wirklich löschen ?"));
        QCOMPARE(errors.Boxes().last().defaultButton, 2);
        QCOMPARE(Column(man, 0), QStringList{"Übung"});
        QCOMPARE(man.FindNode(area)->childCount(), 1);
        QCOMPARE(Count(1, QStringLiteral("KritID IN (?, ?)"), {m_fleiss, m_ordnung}), 0);
        QCOMPARE(Count(1), 1);
        QCOMPARE(Count(4), 1);
        QCOMPARE(errors.Count(), 0);
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<bool>("nrOn");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << true << 0 << 0
                             << "Wollen Sie den markierten Textvorschlag  < 20345 >  wirklich löschen ?";
        QTest::newRow("several")
            << true << 0 << 2
            << "Wollen Sie die markierten Textvorschläge  < 20345 ... 20347 >  wirklich löschen ?";
        QTest::newRow("numbers off") << false << 0 << 0
                                     << "Wollen Sie den markierten Textvorschlag wirklich löschen ?";
        QTest::newRow("row without number")
            << true << 3 << 3 << "Wollen Sie den markierten Textvorschlag wirklich löschen ?";
    }
    void deleteQuestion()
    {
        QFETCH(bool, nrOn);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, text);
        AddUnnumbered();
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::No; });
        frmTexteMan man;
        ShowFleiss(man, nrOn);
        SelectRows(man, first, last);
        Btn(man, QStringLiteral("cmdDelete"))->click();
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, text);
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("Textvorschläge löschen"));
        QCOMPARE(Count(1), 6);
    }

    // A row without number (TextID 10345) is deleted and cut by its own TextID: 345 stays.
    void rowWithoutNumberActsOnItself_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("delete") << "cmdDelete";
        QTest::newRow("cut") << "cmdCut";
    }
    void rowWithoutNumberActsOnItself()
    {
        QFETCH(QString, button);
        AddUnnumbered();
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        frmTexteMan man;
        ShowFleiss(man);
        SelectRows(man, 3, 3);
        Btn(man, button)->click();
        QCOMPARE(Count(1, QStringLiteral("TextID = 10345")), 0);
        QCOMPARE(Count(1, QStringLiteral("TextID = 345")), 1);
        QCOMPARE(Count(1), 5);
        QCOMPARE(Grid(man)->rowCount(), 3);
        if (button == QStringLiteral("cmdCut")) {
            QCOMPARE(man.Clipboard()->size(), 1);
            QCOMPARE(man.Clipboard()->first()->TextM(), QStringLiteral("£ ohne Nummer."));
        }
        QCOMPARE(errors.Count(), 0);
    }

    // Three of grade 2 pasted into grade 5 of another criterion, and into a criterion of kind 4: last,
    // in their order, of the target's grade (none); the source stays as it was.
    void copiesAndPastesAcrossCriteriaAndKinds()
    {
        ErrorCatcher errors;
        frmTexteMan man;
        ShowFleiss(man);
        SelectRows(man, 0, 2);
        Btn(man, QStringLiteral("cmdCopy"))->click();
        QCOMPARE(man.Clipboard()->size(), 3);

        Select(man, QStringLiteral("#1.1.%1.5").arg(m_uebung));
        QVERIFY(Btn(man, QStringLiteral("cmdPaste"))->isEnabled());
        Btn(man, QStringLiteral("cmdPaste"))->click();
        QCOMPARE(Column(man, 1), (QStringList{"Tim übt.", "Tim hilft gern.", "Tim malt.", "Tim singt."}));
        QCOMPARE(Count(1, QStringLiteral("KritID = ? AND TextNote = 5"), {m_uebung}), 4);

        Select(man, QStringLiteral("#4.5.%1").arg(m_hinweis));
        Btn(man, QStringLiteral("cmdPaste"))->click();
        QCOMPARE(Column(man, 1), (QStringList{"Tim hilft gern.", "Tim malt.", "Tim singt."}));
        QCOMPARE(Count(4, QStringLiteral("KritID = ?"), {m_hinweis}), 3);

        QCOMPARE(Count(1, QStringLiteral("KritID = ? AND TextNote = 2"), {m_fleiss}), 3);
        QCOMPARE(errors.Count(), 0);
    }

    // A row whose wordings cannot be read goes on no clipboard, and a cut leaves its proposal.
    void unreadableRowsStay()
    {
        ErrorCatcher errors;
        frmTexteMan man;
        ShowFleiss(man);
        SelectRows(man, 0, 2);
        Bank().Conn().Execute(QStringLiteral("ALTER TABLE tbTexte1 RENAME TO tbTexte1weg"));
        Btn(man, QStringLiteral("cmdCut"))->click();
        QVERIFY(errors.Count() >= 3);
        Bank().Conn().Execute(QStringLiteral("ALTER TABLE tbTexte1weg RENAME TO tbTexte1"));
        QCOMPARE(man.Clipboard()->size(), 0);
        QCOMPARE(Count(1, QStringLiteral("KritID = ? AND TextNote = 2"), {m_fleiss}), 3);
        Select(man, QStringLiteral("#1.1.%1.5").arg(m_uebung));
        QVERIFY(!Btn(man, QStringLiteral("cmdPaste"))->isEnabled());
    }

    // The bar keeps the tree wider than 1000 twips and the list wider than its buttons; a proposal
    // list takes the new width when the bar is let go.
    void splitterLimitsAndRefill()
    {
        ErrorCatcher errors;
        frmTexteMan man;
        ShowFleiss(man);
        auto* split = man.findChild<QSplitter*>(QStringLiteral("picDivider"));
        split->setSizes({0, 100000});
        QVERIFY(split->sizes().first() > forms::TwipsToPixelsX(1000));
        split->setSizes({100000, 0});
        QVERIFY(split->sizes().last() > man.findChild<QWidget*>(QStringLiteral("picBtnsAct"))->width());
        split->setSizes({300, 400});
        const int before = Grid(man)->columnWidth(1);
        split->setSizes({200, 500});
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(split->handle(1), &release);
        QVERIFY(Grid(man)->columnWidth(1) > before);
        QCOMPARE(Grid(man)->rowCount(), 3);
        QCOMPARE(errors.Count(), 0);
    }

    // A double click presses "Ändern..." when one row is selected: the edited row stays selected, at the
    // top; with several rows selected it does nothing.
    void editsByDoubleClick()
    {
        QStringList shown;
        ErrorCatcher errors(nullptr, [&](QDialog& dlg) {
            shown << dlg.objectName() + QLatin1Char(' ') + dlg.windowTitle();
            dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextM"))
                ->setPlainText(QStringLiteral("<Tim> zeichnet."));
            Btn(dlg, QStringLiteral("cmdOk"))->click();
        });
        frmTexteMan man;
        ShowFleiss(man);
        QTableWidget* g = Grid(man);
        SelectRows(man, 0, 1);
        Q_EMIT g->cellDoubleClicked(0, 1);
        QTest::qWait(50);
        QCOMPARE(shown, QStringList());
        g->clearSelection();
        SelectRows(man, 1, 1);
        Q_EMIT g->cellDoubleClicked(1, 1);
        QTRY_COMPARE(shown, QStringList{"frmTextEdit Textvorschlag  Nr. 20346  ändern"});
        QCOMPARE(Column(man, 1).at(1), QStringLiteral("Tim zeichnet."));
        QCOMPARE(man.SelectedRows(), std::make_pair(1, 1));
        QCOMPARE(Count(1, QStringLiteral("TextID = 346 AND TextM = '£ zeichnet.'")), 1);
        QCOMPARE(errors.Count(), 0);
    }

    // The new proposal's row is selected: the last one, or where a reused TextID puts it.
    void selectsTheAddedProposal_data()
    {
        QTest::addColumn<bool>("reuse");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        QTest::newRow("last") << false << 2 << 1;
        QTest::newRow("reused TextID") << true << 5 << 0;
    }
    void selectsTheAddedProposal()
    {
        QFETCH(bool, reuse);
        QFETCH(int, rows);
        QFETCH(int, row);
        if (reuse)
            AddUnnumbered();
        ErrorCatcher errors(nullptr, [](QDialog& dlg) {
            dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextM"))
                ->setPlainText(QStringLiteral("<Tim> neu."));
            dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextW"))
                ->setPlainText(QStringLiteral("<Tina> neu."));
            Btn(dlg, QStringLiteral("cmdOk"))->click();
        });
        frmTexteMan man;
        man.Init(true);
        man.show();
        Select(man, reuse ? QStringLiteral("#1.1.%1.2").arg(m_fleiss) : QStringLiteral("#4.6.%1").arg(m_bem));
        Btn(man, QStringLiteral("cmdAdd"))->click();
        QCOMPARE(Grid(man)->rowCount(), rows);
        QCOMPARE(man.SelectedRows(), std::make_pair(row, row));
        QCOMPARE(Grid(man)->item(row, 1)->text(), QStringLiteral("Tim neu."));
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(TestTexteMan)
#include "tst_frmTexteMan.moc"
