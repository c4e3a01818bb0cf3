#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "platform/forms/Twips.h"
#include "platform/richtext/RichTextField.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "support/TextFormStandIn.h"
#include "textbank/TextWndHost.h"
#include "textbank/TextWordingBox.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

void Unloaded()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestTextWndHost : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    int m_krit = 0;

    static QTableWidget* Grid(QWidget* p) { return p->findChild<QTableWidget*>(QStringLiteral("grdTexte")); }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_krit = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Arbeitsverhalten"));
        m_fx->Bank().AddText(1, m_krit, 2, QStringLiteral("£ arbeitet ruhig."), QStringLiteral("£ arbeitet."),
                             12);
        m_fx->Bank().AddText(1, m_krit, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft gern."), 13);
        m_fx->Open();
        m_fx->App().App()->Settings()->Ansicht()->setIsTextNrOn(true);
        m_fx->App().App()->Settings()->Optionen()->setIsTextSortAsc(true);
    }
    void cleanup() { m_fx.reset(); }

    // The picker's place: the side away from the field, the minimum width first and then the cut at
    // 40 % of the screen, the top at the viewing area, the height down to the screen's lower edge,
    // wherever the main window ends.
    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("hasControl");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("nrOn");
        QTest::addColumn<QRect>("expected"); // left, top, width, maximum height
        const QRect big(0, 0, 1280, 1024);
        QTest::newRow("field left, little room")
            << big << true << 700 << 300 << 400 << true << QRect(916, 97, 364, 927);
        QTest::newRow("field left, numbers off")
            << big << true << 700 << 300 << 400 << false << QRect(972, 97, 308, 927);
        QTest::newRow("field left, much room")
            << big << true << 100 << 100 << 300 << true << QRect(768, 97, 512, 927);
        QTest::newRow("field right, much room")
            << big << true << 900 << 600 << 300 << true << QRect(0, 97, 512, 927);
        QTest::newRow("field right, little room")
            << big << true << 200 << 400 << 300 << true << QRect(0, 97, 364, 927);
        QTest::newRow("no active control") << big << false << 0 << 0 << 0 << true << QRect(0, 97, 512, 927);
        QTest::newRow("800-pixel screen")
            << QRect(0, 0, 800, 600) << true << 500 << 100 << 200 << true << QRect(480, 97, 320, 503);
        QTest::newRow("second screen")
            << QRect(1280, 0, 1280, 1024) << true << 1400 << 100 << 300 << false << QRect(2048, 97, 512, 927);
        QTest::newRow("a screen too short for the least height")
            << QRect(0, 0, 1280, 120) << true << 700 << 300 << 400 << true << QRect(916, 97, 364, 67);
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(bool, hasControl);
        QFETCH(int, x);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(bool, nrOn);
        QFETCH(QRect, expected);
        PickerPlacementInput in;
        in.screen = screen;
        in.hasControl = hasControl;
        in.controlScreenX = x;
        in.controlLeft = left;
        in.controlWidth = width;
        in.paperWidth = 1000;
        in.isTextNrOn = nrOn;
        in.fensterScreenTop = 100;
        in.twipsPerPixelY = 15;
        const PickerPlacement p = PlacePicker(in);
        QCOMPARE(QRect(p.left, p.top, p.width, p.maxHeight), expected);
    }

    // On a laptop's screen (1366 by 768) the picker stands beside the card where either side has room for
    // it, right of the card first, whatever side of the card the field lies on; only without room on
    // either side does the field decide.
    void placementBesideTheCard_data()
    {
        QTest::addColumn<int>("cardLeft"); // the card as shown on the screen
        QTest::addColumn<int>("cardRight");
        QTest::addColumn<int>("x"); // the field's left edge on the screen, and on the card
        QTest::addColumn<int>("left");
        QTest::addColumn<QRect>("expected"); // left, top, width, maximum height
        QTest::addColumn<bool>("covers");    // whether the picker covers part of the card
        // The field in the card's right part, which alone would put the picker at the screen's left
        // edge, over the pupil's name and grades.
        QTest::newRow("room right") << 4 << 980 << 600 << 596 << QRect(990, 97, 376, 671) << false;
        QTest::newRow("much room right") << 4 << 600 << 400 << 396 << QRect(820, 97, 546, 671) << false;
        QTest::newRow("room only left") << 400 << 1300 << 800 << 400 << QRect(0, 97, 390, 671) << false;
        QTest::newRow("no room") << 100 << 1200 << 700 << 600 << QRect(0, 97, 546, 671) << true;
    }
    void placementBesideTheCard()
    {
        QFETCH(int, cardLeft);
        QFETCH(int, cardRight);
        QFETCH(int, x);
        QFETCH(int, left);
        QFETCH(QRect, expected);
        QFETCH(bool, covers);
        PickerPlacementInput in;
        in.screen = QRect(0, 0, 1366, 768);
        in.hasControl = true;
        in.controlScreenX = x;
        in.controlLeft = left;
        in.controlWidth = 300;
        in.paperWidth = cardRight - cardLeft;
        in.paperScreenLeft = cardLeft;
        in.paperScreenRight = cardRight;
        in.isTextNrOn = true;
        in.fensterScreenTop = 100;
        const PickerPlacement p = PlacePicker(in);
        QCOMPARE(QRect(p.left, p.top, p.width, p.maxHeight), expected);
        QCOMPARE(p.left < cardRight && p.left + p.width > cardLeft, covers);
        QVERIFY(in.screen.contains(QRect(p.left, p.top, p.width, 1)));
    }

    // A field in the card's right part: the picker opens right of the card shown, where the screen has
    // room, not over the card.
    void pickerOpensBesideTheCard()
    {
        ErrorCatcher errors;
        TextFormStandIn form;
        form.paper->setGeometry(3, 3, 380, 1400);
        form.hed->setGeometry(200, 200, 170, 200);
        form.hed->setFocus();
        TextWndHost host(form.frame());
        host.ShowWndTexte();
        frmTexte* picker = host.Picker();
        QVERIFY(picker && picker->isVisible());
        const int cardRight = form.paper->mapToGlobal(QPoint(form.paper->width(), 0)).x();
        QVERIFY2(picker->frameGeometry().left() >= cardRight,
                 qPrintable(QStringLiteral("%1 < %2").arg(picker->frameGeometry().left()).arg(cardRight)));
        QVERIFY(form.main.screen()->availableGeometry().contains(picker->frameGeometry()));
        QCOMPARE(errors.Count(), 0);
    }

    // Opened beside the field with the class's grade; a double click with the picker active puts the
    // proposal in at the caret, one blank after a full stop, the caret behind it, the focus back in
    // the report.
    void pickerInsertsAtCaret()
    {
        ErrorCatcher errors;
        TextFormStandIn form;
        TextWndHost host(form.frame());
        form.hed->setText(QStringLiteral("Er kam."));
        form.hed->SetCaretOffset(3, 7);
        host.mnu_Ansicht_TextFenster_Click();
        frmTexte* picker = host.Picker();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->Note(), 2);
        QCOMPARE(picker->TextArt(), 1);
        // The field lies in the left part of the sheet: the picker stands at the screen's right edge.
        const QRect avail = form.main.screen()->availableGeometry();
        QCOMPARE(picker->frameGeometry().right(), avail.right());
        QCOMPARE(picker->frameGeometry().top(), form.fenster->mapToGlobal(QPoint(0, 0)).y() - 3);
        picker->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        QTableWidget* grid = Grid(picker);
        const QPoint at = grid->visualItemRect(grid->item(1, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(form.shown(), QStringLiteral("Er kam. Tim hilft.|"));
        QCOMPARE(form.window->focusWidget(), form.hed);
        // A second opening only brings the open picker forward.
        host.mnu_Ansicht_TextFenster_Click();
        QCOMPARE(host.Picker(), picker);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(errors.Boxes().isEmpty());
    }

    // Without a first name (blanks are none) neither window nor the add dialog opens.
    void refusals_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        for (const QString& name : {QString(), QStringLiteral("   ")}) {
            const QByteArray tag = name.isEmpty() ? "empty" : "blanks";
            QTest::newRow(QByteArray("picker " + tag).constData())
                << 1 << name << "Textvorschläge-Fenster anzeigen"
                << "Das Textvorschläge-Fenster kann nicht angezeigt werden,";
            QTest::newRow(QByteArray("numbers " + tag).constData())
                << 2 << name << "Text-Nr.-Eingabe-Fenster anzeigen"
                << "Das Text-Nr.-Eingabe-Fenster kann nicht angezeigt werden,";
            QTest::newRow(QByteArray("add " + tag).constData())
                << 3 << name << "Textvorschlag hinzufügen"
                << "Das Texteingabe-Fenster kann nicht angezeigt werden,";
        }
    }
    void refusals()
    {
        QFETCH(int, which);
        QFETCH(QString, vorname);
        QFETCH(QString, title);
        QFETCH(QString, first);
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&](QDialog&) { ++dialogs; });
        TextFormStandIn form;
        form.vorname = vorname;
        TextWndHost host(form.frame());
        host.tlbTexte_ButtonClick(which);
        QVERIFY(!host.IsWndTexteShown());
        QVERIFY(!host.IsWndTextNrEingShown());
        QCOMPARE(dialogs, 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).title, title);
        QCOMPARE(errors.Boxes().at(0).text,
                 first + QStringLiteral(
                             " da Sie für den aktuellen Schüler noch keinen Vornamen definiert haben.\r\r»  "
                             "Bitte geben Sie einen Vornamen ein, da dieser Bestandteil der "
                             "Textvorschläge ist."));
        QCOMPARE(form.window->focusWidget(), form.hed);
    }

    // Another focus position closes both windows, each with one unload event; a grade chosen in the
    // picker becomes the class's current grade; another pupil refreshes the open windows.
    void lifecycle()
    {
        ErrorCatcher errors;
        TextFormStandIn form;
        TextWndHost host(form.frame());
        host.ShowWndTexte();
        host.ShowWndTextNrEing();
        QVERIFY(host.IsWndTexteShown() && host.IsWndTextNrEingShown());
        frmTexte* picker = host.Picker();
        picker->findChild<QAction*>(QStringLiteral("tlbToolbar_8"))->trigger();
        QCOMPARE(form.kla.CurrentNote(), 3);

        form.vorname = QStringLiteral("Lena");
        form.male = false;
        form.kla.setCurrentNote(2);
        host.RefreshWndTexte();
        host.RefreshWndTextNrEing();
        QCOMPARE(Grid(picker)->item(1, 1)->text(), QStringLiteral("Lena hilft gern."));
        QSignalSpy inserted(host.NumberWindow(), &frmTexteByNr::TextInsertClick);
        host.NumberWindow()
            ->findChild<QLineEdit*>(QStringLiteral("ed_TextNr"))
            ->setText(QStringLiteral("20012"));
        host.NumberWindow()->cmd_Insert_Click();
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Lena arbeitet."));

        QSignalSpy pickerGone(picker, &frmTexte::TexteUnloaded);
        QSignalSpy numbersGone(host.NumberWindow(), &frmTexteByNr::TextNrsUnloaded);
        host.RefreshAfterFocusChanged(2);
        QCOMPARE(pickerGone.size(), 1);
        QCOMPARE(numbersGone.size(), 1);
        QCOMPARE(form.cmdsChanged, 1);
        QVERIFY(!host.IsWndTexteShown() && !host.IsWndTextNrEingShown());
        Unloaded();
        QCOMPARE(form.window->focusWidget(), form.hed);
        // Closed by the user: the host lets go as well.
        host.ShowWndTexte();
        host.Picker()->close();
        QVERIFY(!host.IsWndTexteShown());
        Unloaded();
        QCOMPARE(errors.Count(), 0);
    }

    // Inserting needs the focus in a text area and asks before it replaces a selection.
    void insertRules()
    {
        forms::Answer answer = forms::Answer::No;
        QList<forms::MsgBoxRequest> asked;
        forms::ScopedAnswerer seam([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return answer;
        });
        TextFormStandIn form;
        TextWndHost host(form.frame());
        form.hed->setText(QStringLiteral("Ein Wort hier."));
        form.focusPos = 0;
        host.InsertTextInZgn(QStringLiteral("Neu"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).title, QStringLiteral("Text einfügen"));
        QVERIFY(asked.at(0).text.startsWith(QStringLiteral(
            "Der Eingabefokus befindet sich im aktuellen Zeugnis nicht in einem gültigen Textfeld.\r\r")));
        form.focusPos = 2;
        form.hed->SetSelection(0, 4, 0, 4, 0, 8, 0, 8);
        host.InsertTextInZgn(QStringLiteral("Neu"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).buttons, forms::Buttons::YesNo);
        QCOMPARE(form.hed->Text(), QStringLiteral("Ein Wort hier."));
        answer = forms::Answer::Yes;
        host.InsertTextInZgn(QStringLiteral("Satz"));
        QCOMPARE(form.hed->Text(), QStringLiteral("Ein Satz hier."));
        host.InsertTextInZgn(QString());
        QCOMPARE(asked.size(), 3);
    }

    // A sentence of the report becomes a proposal under the picker's criterion and grade, replaces the
    // marked text, and the open picker lists it.
    void addFromTheReport()
    {
        ErrorCatcher errors(nullptr, [](QDialog& dlg) {
            QCOMPARE(dlg.objectName(), QStringLiteral("frmTextAdd"));
            QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cboNote"))->currentText(),
                     QStringLiteral("2"));
            auto* m = dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextM"));
            QCOMPARE(m->toPlainText(), QStringLiteral("<Tim>s Schrift ist klar."));
            m->setPlainText(QStringLiteral("<Tim>s Schrift ist sehr klar."));
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(dlg.findChild<TextWordingBox*>(QStringLiteral("txtTextW")), &in);
            dlg.findChild<QPushButton*>(QStringLiteral("cmdOkReplace"))->click();
        });
        TextFormStandIn form;
        TextWndHost host(form.frame());
        host.ShowWndTexte();
        QCOMPARE(Grid(host.Picker())->rowCount(), 2);
        form.hed->setText(QStringLiteral("Toll. Tims Schrift ist klar. Ende"));
        form.hed->SetSelection(0, 6, 0, 6, 0, 28, 0, 28);
        host.mnu_Texte_Add_Click();
        QCOMPARE(form.hed->Text(), QStringLiteral("Toll. Tims Schrift ist sehr klar. Ende"));
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbTexte1"),
                                    QStringLiteral("KritID = ? AND TextNote = 2 AND TextM = ? AND TextW = ?"),
                                    {m_krit, QStringLiteral("£s Schrift ist sehr klar."),
                                     QStringLiteral("£s Schrift ist sehr klar.")}),
                 1);
        QCOMPARE(Grid(host.Picker())->rowCount(), 3);
        QCOMPARE(errors.Count(), 0);
    }

    // The text commands act by the state of the moment; the menu's settings reach an open picker; a
    // change of database closes both windows.
    void commands()
    {
        ErrorCatcher errors;
        TextFormStandIn form;
        TextWndHost host(form.frame());
        const auto offWhen = [&](auto change, auto undo) {
            change();
            QVERIFY(!host.IsTextCmdEnabled());
            host.mnu_Ansicht_TextFenster_Click();
            host.mnu_Ansicht_TextNrFenster_Click();
            QVERIFY(!host.IsWndTexteShown() && !host.IsWndTextNrEingShown());
            undo();
        };
        offWhen([&] { form.focusPos = 1; }, [&] { form.focusPos = 2; });
        offWhen([&] { form.textDB = false; }, [&] { form.textDB = true; });
        offWhen([&] { form.hasSchues = false; }, [&] { form.hasSchues = true; });
        QVERIFY(host.IsTextCmdEnabled());
        host.mnu_Ansicht_TextFenster_Click();
        host.mnu_Ansicht_TextNrFenster_Click();
        QVERIFY(host.IsWndTexteShown() && host.IsWndTextNrEingShown());

        QVERIFY(!host.mnu_Texte_NrAnzeigen_Click());
        QVERIFY(!m_fx->App().App()->Settings()->Ansicht()->IsTextNrOn());
        QCOMPARE(Grid(host.Picker())->columnCount(), 1);
        host.mnu_Texte_SortDown_Click();
        QVERIFY(!m_fx->App().App()->Settings()->Optionen()->IsTextSortAsc());
        QCOMPARE(Grid(host.Picker())->item(0, 0)->text(), QStringLiteral("Tim hilft."));

        const QString other = m_fx->Bank().CreateOther(QStringLiteral("Andere.qmt"));
        Q_UNUSED(other);
        host.ChooseTextDB(QStringLiteral("Andere"));
        QVERIFY(!host.IsWndTexteShown() && !host.IsWndTextNrEingShown());
        QCOMPARE(m_fx->App().App()->Settings()->TextDB(), QStringLiteral("Andere"));
        Unloaded();
        QCOMPARE(errors.Count(), 0);
    }

    // A text database that cannot be read: the failure is said in one sentence naming the file (no
    // service report), the picker shows only "all" and its grey panel, and the add dialog offers
    // nothing to store under.
    void unreadableTextDatabase()
    {
        QFile damaged(m_fx->Bank().Dir() + QStringLiteral("/Kaputt.qmt"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        m_fx->App().App()->SetNewTextDB(QStringLiteral("Kaputt"));
        ErrorCatcher errors(nullptr, [](QDialog& dlg) {
            QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        });
        TextFormStandIn form;
        TextWndHost host(form.frame());
        host.ShowWndTexte();
        QVERIFY(host.IsWndTexteShown());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("Kaputt.qmt")) &&
                     errors.Boxes().first().text.contains(QStringLiteral("beschädigt")),
                 qPrintable(errors.Boxes().first().text));
        auto* krits = host.Picker()->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        QCOMPARE(krits->count(), 1);
        QVERIFY(!Grid(host.Picker())->isVisible());
        form.hed->setText(QStringLiteral("Tim lacht."));
        form.hed->SetSelection(0, 0, 0, 0, 0, 10, 0, 10);
        host.AddText();
        QCOMPARE(form.hed->Text(), QStringLiteral("Tim lacht."));
    }

    void screenshot()
    {
        TextFormStandIn form;
        TextWndHost host(form.frame());
        host.ShowWndTexte();
        host.ShowWndTextNrEing();
        QVERIFY(host.Picker()->grab().save(QStringLiteral("/tmp/kalmora_picker_host.png")));
    }
};

KALMORA_TEST_MAIN(TestTextWndHost)
#include "tst_TextWndHost.moc"
