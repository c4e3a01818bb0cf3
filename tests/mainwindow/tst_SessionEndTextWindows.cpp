#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "mainwindow/frm_Main.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "platform/richtext/RichTextField.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/EndedChild.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "support/TypedForAnna.h"
#include "textbank/TextWordingBox.h"
#include "textbank/frmTexteMan.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <functional>

using namespace TypedForAnna;

namespace {

const QString Wording = QStringLiteral("Sie rechnet sicher.");
const QString KritName = QStringLiteral("Umbenannt vor dem Ende");

forms::Answer yesOrOK(const forms::MsgBoxRequest& r)
{
    return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
}

template <class T> T* child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// The manager's tree at a node, as she clicks it: the kind opened first.
void selectNode(QWidget& window, const QString& key)
{
    auto& man = static_cast<frmTexteMan&>(window);
    man.FindNode(key.left(2))->setExpanded(true);
    child<QTreeWidget>(window, "tvwGroups")->setCurrentItem(man.FindNode(key));
}

// The test program as a child process ("--child textfenster <data folder> <mode>"): starts the program
// on the data folder, types a report text for Anna, opens a window through its menu command as she
// does, with the window's own event loop, types into it (mode "schuelerliste": a birthplace into the
// pupil changed; "textvorschlag": both wordings of a new proposal at the report; "manager-textvorschlag":
// one wording of a new proposal in the manager; "manager-kriterium": a new name for a criterion of the
// manager, „Ändern…“), says "bereit" and runs the event loop until the program ends. Then "beendet",
// with every service report on the error output.
int childMain(int argc, char** argv)
{
    if (argc < 5 || QByteArray(argv[2]) != "textfenster")
        return 200;
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList reports;
    {
        ErrorCatcher errors(yesOrOK);
        ProgramRun run;
        if (!startAndTypeForAnnaInChild(run, errors, QString::fromLocal8Bit(argv[3])))
            return 201;
        frm_Main* frm = run.Window();
        const QByteArray mode(argv[4]);
        bool ready = false;
        const auto sayReady = [&ready] {
            ready = true;
            std::puts("bereit");
            std::fflush(stdout);
        };
        // What she does in each window as it comes up, once; a button that opens the next window is
        // pressed once this step is over, so that its window runs its loop as hers does.
        QHash<QString, std::function<void(QWidget&)>> steps;
        const auto pressLater = [](QWidget& window, const char* button) {
            QTimer::singleShot(0, child<QPushButton>(window, button), &QPushButton::click);
        };
        QString command = QStringLiteral("mnu_Texte_bearbeiten");
        if (mode == "schuelerliste") {
            command = QStringLiteral("mnu_Schueler_Liste");
            steps[QStringLiteral("frmSchuelerListe")] = [&](QWidget& d) {
                auto* list = child<QTreeWidget>(d, "lvwSchues");
                list->setCurrentItem(list->topLevelItem(0));
                child<QPushButton>(d, "cmdEdit")->click();
                child<QLineEdit>(d, "txtGebOrt1")->setText(QStringLiteral("Lübeck"));
                sayReady();
            };
        } else if (mode == "textvorschlag") {
            command = QStringLiteral("mnu_Texte_Add");
            steps[QStringLiteral("frmTextAdd")] = [&](QWidget& d) {
                child<TextWordingBox>(d, "txtTextM")->setPlainText(Wording);
                child<TextWordingBox>(d, "txtTextW")->setPlainText(Wording);
                sayReady();
            };
        } else if (mode == "manager-textvorschlag") {
            steps[QStringLiteral("frmTexteMan")] = [&](QWidget& d) {
                auto& man = static_cast<frmTexteMan&>(d);
                man.FindNode(QStringLiteral("#1"))->setExpanded(true);
                selectNode(d, frmTexteMan::NodeKey(man.FindNode(QStringLiteral("#1.1"))->child(0)->child(1)));
                pressLater(d, "cmdAdd");
            };
            steps[QStringLiteral("frmTexteManTextAdd")] = [&](QWidget& d) {
                child<TextWordingBox>(d, "txtTextM")->setPlainText(Wording);
                sayReady();
            };
        } else if (mode == "manager-kriterium") {
            steps[QStringLiteral("frmTexteMan")] = [&](QWidget& d) {
                selectNode(d, QStringLiteral("#1.1"));
                child<QTableWidget>(d, "grdData")->selectRow(0);
                pressLater(d, "cmdEdit");
            };
            steps[QStringLiteral("frmTexteManKrit")] = [&](QWidget& d) {
                child<QLineEdit>(d, "txtKrit")->setText(KritName);
                sayReady();
            };
        } else {
            return 202;
        }
        // From here on her windows run their own loops, as in the program: no test driver stands in
        // for them (a driver is a step the end waits for). A service report counts all the same.
        const forms::ScopedAnswerer own{forms::MsgBoxAnswerer(yesOrOK), forms::DialogDriver()};
        const long reportedBefore = CritErrorHandler::ReportedCount();
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (ready || !modal || !steps.contains(modal->objectName()))
                return;
            steps.take(modal->objectName())(*modal);
        });
        poll.start();
        QTimer::singleShot(0, frm, [&] {
            // The report text she typed has the focus, as when she clicks into it.
            QApplication::setActiveWindow(frm);
            if (RichTextField* field = reportText(frm))
                field->setFocus(Qt::MouseFocusReason);
            frm->Item(command)->trigger();
            if (ready)
                return;
            std::puts("kein Fenster");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (run.Window())
            return 203;
        if (!ready)
            return 204;
        reports = errors.Places();
        if (CritErrorHandler::ReportedCount() != reportedBefore)
            reports << QStringLiteral("%1 Bericht(e) im Fenster")
                           .arg(CritErrorHandler::ReportedCount() - reportedBefore);
    }
    for (const QString& place : reports)
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    std::puts("beendet");
    std::fflush(stdout);
    return reports.isEmpty() ? 0 : 1;
}

// Rows of the text banks of the data folder that meet where, over the tables of every kind.
int inBank(const QString& data, bool criteria, const QString& where, const QVariantList& params)
{
    int count = 0;
    const QDir texts(data + QStringLiteral("Texte"));
    for (const QString& file : texts.entryList({QStringLiteral("*.qmt")}, QDir::Files)) {
        ado::Connection conn;
        conn.Open(texts.filePath(file), ado::Connection::OpenMode::ReadOnly);
        for (int art = 1; art <= 4; ++art) {
            const QString table =
                criteria ? TextBankFixture::KritTable(art) : TextBankFixture::TextTable(art);
            count += conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + table +
                                            QStringLiteral(" WHERE ") + where,
                                        params)
                         .toInt();
        }
    }
    return count;
}

// The files of what she typed that the end kept, read as she reads them.
QStringList keptTexts(const QString& folder)
{
    QStringList texts;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(file.readAll());
    }
    return texts;
}

} // namespace

class TestSessionEndTextWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The desktop session ends (SIGTERM) while she types in a window of the pupils or the text bank,
    // opened through its menu command and running its own event loop: what the window's own OK stores
    // is in her database or her text bank afterwards, and what OK refuses is in the file of what she
    // typed, under the window's title and the field's label. The card she typed is stored too, and the
    // program ends normally, without a service report.
    void whatSheTypedOutlivesTheEnd_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("Schülerliste, Geburtsort") << "schuelerliste";
        QTest::newRow("Textvorschlag hinzufügen, beide Wortlaute") << "textvorschlag";
        QTest::newRow("Textvorschlag hinzufügen im Manager, ein Wortlaut") << "manager-textvorschlag";
        QTest::newRow("Textvorschläge-Manager, Ändern…") << "manager-kriterium";
    }
    void whatSheTypedOutlivesTheEnd()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        EndedChild child(dir.filePath(QStringLiteral("home")));
        QVERIFY2(child.Start({QStringLiteral("textfenster"), data, mode}, {"kein Fenster"}),
                 child.Err().constData());
        QVERIFY2(child.End(SIGTERM), child.Err().constData());
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
        const QStringList kept = keptTexts(data + QStringLiteral("AutoBackup/"));
        if (mode == QLatin1String("schuelerliste")) {
            ado::Connection conn;
            conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
            QCOMPARE(
                conn.ExecuteScalar(
                        QStringLiteral("SELECT count(*) FROM tbSchues WHERE Name = 'Adler' AND GebOrt1 = ?"),
                        {QStringLiteral("Lübeck")})
                    .toInt(),
                1);
            QCOMPARE(kept, QStringList());
        } else if (mode == QLatin1String("textvorschlag")) {
            QCOMPARE(inBank(data, false, QStringLiteral("TextM = ? AND TextW = ?"), {Wording, Wording}), 1);
            QCOMPARE(kept, QStringList());
        } else if (mode == QLatin1String("manager-textvorschlag")) {
            QCOMPARE(inBank(data, false, QStringLiteral("TextM = ?"), {Wording}), 0);
            QCOMPARE(kept.size(), 1);
            QVERIFY2(kept.first().contains(QStringLiteral("Fenster „Textvorschlag hinzufügen“")),
                     qPrintable(kept.first()));
            QVERIFY2(kept.first().contains(QStringLiteral("\nMännlich: ") + Wording + QLatin1Char('\n')),
                     qPrintable(kept.first()));
            QVERIFY2(!kept.first().contains(QStringLiteral("Weiblich")), qPrintable(kept.first()));
        } else {
            QCOMPARE(inBank(data, true, QStringLiteral("Krit = ?"), {KritName}), 1);
            QCOMPARE(kept, QStringList());
        }
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSessionEndTextWindows, childMain)
#include "tst_SessionEndTextWindows.moc"
