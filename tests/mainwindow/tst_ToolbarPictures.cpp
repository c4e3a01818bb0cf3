#include "mainwindow/frmZgnData.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/CommandIcon.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidgetAction>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using ButtonOf = std::function<QAction*(int pos)>;

// The picture of the program's own theme by its name, as a toolbar shows it.
QImage OwnPicture(const QString& name)
{
    return QPixmap(QStringLiteral(":/icons/%1/24x24/actions/%2.png").arg(forms::OwnIconTheme(), name))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Shown(const QIcon& icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// On a desktop that names no icon theme, as the tests' platform, every toolbar button shows the picture
// of its own command, taken from the program's theme: never a stand-in of the style, as a disk for
// "Einfügen" (a teacher who clicks it to save pastes the clipboard).
class tst_ToolbarPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QIcon::themeName().isEmpty(), qPrintable(QIcon::themeName()));
        QVERIFY(m_run.Start());
        m_comparison = std::make_unique<frmZgnData>();
        SaveScreenshot(m_run.Window(), QStringLiteral("toolbar_pictures_frm_Main"));
        SaveScreenshot(m_comparison.get(), QStringLiteral("toolbar_pictures_frmZgnData"));
    }
    void cleanupTestCase()
    {
        m_comparison.reset();
        m_run.Close();
    }
    void buttonShowsItsCommand_data();
    void buttonShowsItsCommand();
    void everyButtonHasItsPicture_data();
    void everyButtonHasItsPicture();

private:
    ButtonOf bar(const QString& name) const
    {
        if (name == QLatin1String("frmZgnData"))
            return [this](int pos) { return m_comparison->Button(pos); };
        frm_Main* frm = m_run.Window();
        return [frm, name](int pos) { return frm->Button(name, pos); };
    }

    ProgramRun m_run;
    std::unique_ptr<frmZgnData> m_comparison;
};

void tst_ToolbarPictures::buttonShowsItsCommand_data()
{
    QTest::addColumn<QString>("toolbar"); // a main window's bar, or the comparison window's
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Ausschneiden") << "tlbEdit" << 1 << "edit-cut";
    QTest::newRow("Kopieren") << "tlbEdit" << 2 << "edit-copy";
    QTest::newRow("Einfügen") << "tlbEdit" << 3 << "edit-paste";
    QTest::newRow("Aktuelles Zeugnis drucken") << "tlbToolbar" << 7 << "document-print";
    QTest::newRow("Schülerliste") << "tlbToolbar" << 9 << "x-office-address-book";
    QTest::newRow("Vergleichszeugnis: Einfügen") << "frmZgnData" << 4 << "insert-text";
}

void tst_ToolbarPictures::buttonShowsItsCommand()
{
    QFETCH(QString, toolbar);
    QFETCH(int, pos);
    QFETCH(QString, picture);
    const QAction* button = bar(toolbar)(pos);
    QVERIFY(button);
    QCOMPARE(button->icon().name(), picture);
    QCOMPARE(Shown(button->icon()), OwnPicture(picture));
}

void tst_ToolbarPictures::everyButtonHasItsPicture_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("buttons"); // positions, separators and boxes included
    QTest::newRow("Standard") << "tlbToolbar" << 21;
    QTest::newRow("Textvorschläge") << "tlbTexte" << 3;
    QTest::newRow("Bearbeiten") << "tlbEdit" << 8;
    QTest::newRow("Vergleichszeugnis") << "frmZgnData" << 4;
}

void tst_ToolbarPictures::everyButtonHasItsPicture()
{
    QFETCH(QString, toolbar);
    QFETCH(int, buttons);
    const ButtonOf button = bar(toolbar);
    QVERIFY(!button(buttons + 1));
    for (int pos = 1; pos <= buttons; ++pos) {
        const QAction* b = button(pos);
        QVERIFY(b);
        if (b->isSeparator() || qobject_cast<const QWidgetAction*>(b))
            continue;
        const QString name = b->icon().name();
        QVERIFY2(!name.isEmpty(), qPrintable(b->toolTip()));
        QVERIFY2(Shown(b->icon()) == OwnPicture(name), qPrintable(b->toolTip()));
    }
}

KALMORA_TEST_MAIN(tst_ToolbarPictures)
#include "tst_ToolbarPictures.moc"
