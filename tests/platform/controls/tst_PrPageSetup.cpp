/*
 * Checks the page setup control through its setters, its getters and the widgets a user sees. Most
 * tests set a value, or work a button or menu, and then read the same value back both as a number
 * and as the text in its field. The others follow the notices sent when the data page is left and
 * entered again, the insertion of text fields at the caret, and the connection to a print engine.
 * Each test makes its own control, so no state passes from one to the next.
 */
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

// Reaches inner widgets by object name, so renaming one in the control breaks these tests at run
// time and not at compile time.
class TestPrPageSetup : public QObject {
    Q_OBJECT

    template <typename T> static T* child(QWidget& w, const char* name)
    {
        // A wrong name or type ends the whole run through qFatal, so callers use the result
        // without a null check.
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

private Q_SLOTS:
    void startValues()
    {
        PrPageSetup pps;
        QVERIFY(pps.HeadlineFirstPageOnly());
        QCOMPARE(pps.FooterM(), QString());
        QVERIFY(pps.IsDataPageShown());
    }

    void fontNames()
    {
        PrPageSetup pps;
        pps.SetFontNames(
            {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")});
        pps.setListeFontName(QStringLiteral("Courier New"));
        QCOMPARE(pps.ListeFontName(), QStringLiteral("Courier New"));
        // A stored font the printer no longer offers is kept.
        pps.setListeFontName(QStringLiteral("Frutiger"));
        // The unknown name is added to the list and selected; the names set before stay beside it.
        QCOMPARE(pps.ListeFontName(), QStringLiteral("Frutiger"));
        QVERIFY(pps.FontNames().contains(QStringLiteral("Frutiger")));
        QVERIFY(pps.FontNames().contains(QStringLiteral("Arial")));
    }

    void fontSize_data()
    {
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("read");
        QTest::addColumn<QString>("shown");
        // The size is held between 6 and 72: 4 is raised to 6 and 80 lowered to 72, while 10.5
        // passes unchanged. The field shows one decimal with a comma.
        QTest::newRow("half") << 10.5 << 10.5 << "10,5";
        QTest::newRow("below 6") << 4.0 << 6.0 << "6,0";
        QTest::newRow("above 72") << 80.0 << 72.0 << "72,0";
    }
    void fontSize()
    {
        QFETCH(double, set);
        QFETCH(double, read);
        QFETCH(QString, shown);
        PrPageSetup pps;
        pps.setListeFontSize(float(set));
        // The exact comparison holds because 10.5, 6 and 72 have exact float values. A row with
        // 10.1 would differ after the way through float.
        QCOMPARE(double(pps.ListeFontSize()), read);
        QCOMPARE(child<QLineEdit>(pps, "txtFontSize")->text(), shown);
    }

    void fontSizeSteps()
    {
        PrPageSetup pps;
        pps.setListeFontSize(10);
        // One step is half a point, so 10 becomes 10.5, and the field must follow the button as it
        // follows the setter.
        child<UpDown>(pps, "udFontSize")->StepUp();
        QCOMPARE(double(pps.ListeFontSize()), 10.5);
        QCOMPARE(child<QLineEdit>(pps, "txtFontSize")->text(), QStringLiteral("10,5"));
    }

    void margins()
    {
        PrPageSetup pps;
        pps.setMarginL(25);
        QCOMPARE(pps.MarginL(), 25);
        QCOMPARE(child<QLineEdit>(pps, "txtMarginL")->text(), QStringLiteral("25,0 mm"));
        // Margins are held between 0 and 100: 150 comes back as 100, and -3 below as 0.
        pps.setMarginB(150);
        QCOMPARE(pps.MarginB(), 100);
        pps.setMarginT(-3);
        QCOMPARE(pps.MarginT(), 0);
        auto* ud = child<UpDown>(pps, "udMarginFooter");
        pps.setMarginFooter(5);
        // Here one step is a whole millimetre, from 5 to 4, unlike the half point of the font
        // size.
        ud->StepDown();
        QCOMPARE(pps.MarginFooter(), 4);
        QCOMPARE(child<QLineEdit>(pps, "txtMarginFooter")->text(), QStringLiteral("4,0 mm"));
    }

    void dataPageNotices()
    {
        QWidget host;
        auto* pps = new PrPageSetup(&host);
        // The page's content is supplied from outside: the test puts its own widget on DataPage()
        // and lets the two signals show and hide it.
        auto* picData = new QWidget(pps->DataPage());
        (new QVBoxLayout(pps->DataPage()))->addWidget(picData);
        connect(pps, &PrPageSetup::DataPageShown, picData, &QWidget::show);
        connect(pps, &PrPageSetup::DataPageHidden, picData, &QWidget::hide);
        (new QVBoxLayout(&host))->addWidget(pps);
        host.show();
        // The spies are made after host.show(), so signals sent while the window first appears are
        // not in the counts.
        QSignalSpy shown(pps, &PrPageSetup::DataPageShown);
        QSignalSpy hidden(pps, &PrPageSetup::DataPageHidden);
        QVERIFY(picData->isVisible());
        pps->ShowPage(QStringLiteral("Ränder"));
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!picData->isVisible());
        pps->ShowPage(QStringLiteral("Schrift"));
        // Going from one other page to the next sends no second notice; only leaving the data page
        // counts.
        QCOMPARE(hidden.count(), 1);
        pps->ShowPage(QStringLiteral("Daten"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(picData->isVisible());
        for (const char* page : {"Schrift", "Ränder", "Kopf- und Fußzeilen"}) {
            pps->ShowPage(QString::fromUtf8(page));
            // left(6) counts characters, not bytes, so the ä in Ränder is not cut apart and the
            // picture is named PrPageSetup_Ränder.
            SaveScreenshot(&host, QStringLiteral("PrPageSetup_") + QString::fromUtf8(page).left(6));
        }
    }

    void fieldsAtCaret()
    {
        PrPageSetup pps;
        pps.AddTextField(QStringLiteral("Klasse"), QStringLiteral("%klasse%"));
        pps.show();
        pps.ShowPage(QStringLiteral("Kopf- und Fußzeilen"));
        auto* footer = child<QLineEdit>(pps, "txtFooterM");
        footer->setText(QStringLiteral("Klasse  - Seite"));
        footer->setFocus();
        // Focus arrives only once the window is active, so it is waited for. The menu is not told
        // which field to fill, so the footer has to hold the focus first.
        QTRY_VERIFY(footer->hasFocus());
        // Position 7 lies between the two spaces after Klasse, so the inserted text gets one space
        // on either side.
        footer->setCursorPosition(7);
        auto* menu = child<QPushButton>(pps, "cmdInsertField")->menu();
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text();
        // Page number and date are there from the start; the field added by AddTextField follows
        // them, which makes it action 2 below.
        QCOMPARE(captions,
                 QStringList({QStringLiteral("Seitenzahl  %seite%"), QStringLiteral("Datum  %datum%"),
                              QStringLiteral("Klasse  %klasse%")}));
        menu->actions().at(2)->trigger();
        QCOMPARE(pps.FooterM(), QStringLiteral("Klasse %klasse% - Seite"));
        menu->actions().at(0)->trigger();
        // The caret stands behind the text just inserted, so the next field follows it directly,
        // with no space between.
        QCOMPARE(pps.FooterM(), QStringLiteral("Klasse %klasse%%seite% - Seite"));
    }

    void connectToEngine()
    {
        PrPageSetup pps;
        // A null engine is refused with false, and the same control can still be connected
        // afterwards.
        QVERIFY(!pps.Connect(nullptr, QStringLiteral("/tmp/")));
        PrintEngine vpe;
        QVERIFY(pps.Connect(&vpe, QStringLiteral("/tmp/")));
        // The control keeps the caller's engine and not a copy. The engine lives on this test's
        // stack, so the control must not delete it.
        QCOMPARE(pps.Engine(), &vpe);
        // Connecting alone opens no document.
        QVERIFY(!vpe.IsDocumentOpen());
    }
};

KALMORA_TEST_MAIN(TestPrPageSetup)
#include "tst_PrPageSetup.moc"
