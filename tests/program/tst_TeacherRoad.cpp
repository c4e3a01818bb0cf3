// The road a teacher walks, on the real main window of a fresh installation: a new class, its
// pupils, the report card typed and graded, pupil moves, the cards printed to a PDF file and
// previewed, the program closed and started again. Dialogs are answered through the forms seam.
// With KALMORA_SHOTS=<folder> every step leaves a picture there.

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/DeliveredTextDb.h"
#include "core/clsSettings.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/ProposalText.h"
#include "model/clsDBZgnData.h"
#include "model/clsSchues.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/level12/Zgn12Sheet.h"
#include "reportforms/level34/GradeBlock.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "textbank/TextWndHost.h"
#include "textbank/TextWordingBox.h"
#include "textbank/frmTexte.h"
#include "textbank/frmTexteMan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

struct Pupil {
    QString name, vorname;
    bool male;
};

const QList<Pupil> kPupils = {{QStringLiteral("O'Brien"), QStringLiteral("Seán"), true},
                              {QStringLiteral("Özdemir"), QStringLiteral("Gül"), false},
                              {QStringLiteral("Nowak"), QStringLiteral("Łukasz"), true}};

// What the teacher types for a pupil: the first name, so that every card is told apart.
QString behaviourText(const QString& vorname)
{
    return vorname + QStringLiteral(" hält sich an Regeln {fair} und ist höflich.");
}
QString learningText(const QString& vorname)
{
    return vorname + QStringLiteral(" liest flüssig und rechnet sicher im Zahlenraum bis 100.");
}

// Types a text key by key, as the keyboard does.
void typeText(QWidget* w, const QString& text)
{
    w->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A picture's name: the test and its row first, so the rows keep their own pictures.
QString shotName(const QString& step)
{
    QString tag = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                  QString::fromLatin1(QTest::currentDataTag());
    tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return tag + QLatin1Char('_') + step;
}

// The program as the teacher meets it: every dialog goes to the step's driver, every error report
// and message box is kept.
class Road {
public:
    Road()
        : errors(nullptr, [this](QDialog& d) {
              dialogs << d.objectName();
              SaveScreenshot(
                  &d,
                  shotName(QStringLiteral("%1_%2").arg(++shot, 2, 10, QLatin1Char('0')).arg(d.objectName())));
              if (drive)
                  drive(d);
          })
    {
    }

    frm_Main* frm() const { return run.Window(); }
    ZgnFormWindow* form() const { return frm() ? frm()->ZgnHost()->ActiveForm() : nullptr; }
    Zgn12Sheet* form12() const { return qobject_cast<Zgn12Sheet*>(form()); }

    // Opens the top menu (its states are computed) and chooses the item; false when it is disabled.
    bool choose(const QString& menu, const QString& item)
    {
        // The click into the menu bar makes the main window the active one.
        QApplication::setActiveWindow(frm());
        Q_EMIT frm()->Menu(menu)->aboutToShow();
        QAction* action = frm()->Item(item);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }
    void snap(const QString& name)
    {
        SaveScreenshot(frm(),
                       shotName(QStringLiteral("%1_%2").arg(++shot, 2, 10, QLatin1Char('0')).arg(name)));
    }
    // Nothing went wrong so far: no error report and no message box.
    QString trouble() const
    {
        QStringList all = errors.Places();
        for (const auto& b : errors.Boxes())
            all << b.title + QStringLiteral(": ") + b.text;
        return all.join(QStringLiteral(" | "));
    }

    // "Klasse neu..." with the class's values; sj 0 keeps the school year the dialog offers.
    bool newClass(int klaSt, int hj, qint32 sj, const QString& bez)
    {
        drive = [&](QDialog& d) {
            if (d.objectName() != QLatin1String("frmKlaNew"))
                return;
            auto* st = d.findChild<QComboBox*>(QStringLiteral("cboKlaSt"));
            st->setCurrentIndex(st->findData(klaSt));
            d.findChild<QLineEdit*>(QStringLiteral("txtKlaBez"))->setText(bez);
            d.findChild<QComboBox*>(QStringLiteral("cboHj"))->setCurrentIndex(hj - 1);
            if (sj) {
                auto* year = d.findChild<QComboBox*>(QStringLiteral("cboSj"));
                year->setCurrentIndex(year->findData(sj));
            }
            SaveScreenshot(
                &d, shotName(QStringLiteral("%1_frmKlaNew_filled").arg(++shot, 2, 10, QLatin1Char('0'))));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        };
        const bool chosen = choose(QStringLiteral("mnu_Klasse"), QStringLiteral("mnu_Klasse_neu"));
        drive = nullptr;
        return chosen && form();
    }

    // The pupil list: each pupil typed into the fields and added, then the list closed.
    bool addPupils(const QList<Pupil>& pupils)
    {
        drive = [&](QDialog& d) {
            if (d.objectName() != QLatin1String("frmSchuelerListe"))
                return;
            for (const Pupil& p : pupils) {
                typeText(d.findChild<QLineEdit*>(QStringLiteral("txtName")), p.name);
                typeText(d.findChild<QLineEdit*>(QStringLiteral("txtVorname")), p.vorname);
                d.findChild<QRadioButton*>(p.male ? QStringLiteral("optGeschl_0")
                                                  : QStringLiteral("optGeschl_1"))
                    ->click();
                d.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
            }
            SaveScreenshot(
                &d,
                shotName(QStringLiteral("%1_frmSchuelerListe_filled").arg(++shot, 2, 10, QLatin1Char('0'))));
            d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        };
        const bool chosen = choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_Liste"));
        drive = nullptr;
        return chosen;
    }

    // "Zeugnisse..." for all pupils, to the PDF file of that path.
    bool printAllToPdf(const QString& path)
    {
        drive = [&](QDialog& d) {
            if (d.objectName() == QLatin1String("dlg_PrZgn")) {
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_2"))->click();
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            } else if (auto* file = qobject_cast<QFileDialog*>(&d)) {
                file->selectFile(path);
                d.accept(); // QFileDialog::accept, through the base
            }
        };
        const bool chosen = choose(QStringLiteral("mnu_Ausgabe"), QStringLiteral("mnu_Ausgabe_Zgn"));
        drive = nullptr;
        return chosen;
    }

    // "Druckereinstellung...": the PDF printer chosen.
    bool choosePdfPrinter()
    {
        drive = [](QDialog& d) {
            auto* cbo = d.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
            if (!cbo)
                return;
            cbo->setCurrentIndex(cbo->findText(QStringLiteral("PDF-Datei")));
            d.accept();
        };
        const bool chosen = choose(QStringLiteral("mnuExtras"), QStringLiteral("mnu_Einstellungen_Drucker"));
        drive = nullptr;
        return chosen;
    }

    bool reopenRecent()
    {
        return choose(QStringLiteral("mnu_Klasse"), QStringLiteral("mnu_Klasse_Recent1")) && form();
    }

    QString edit(const char* name) const
    {
        auto* e = form()->findChild<QLineEdit*>(QString::fromLatin1(name));
        return e ? e->text() : QStringLiteral("<none>");
    }

    // The catcher outlives the program, which may still ask something while it closes.
    std::function<void(QDialog&)> drive;
    QStringList dialogs;
    int shot = 0;
    ErrorCatcher errors;
    ProgramRun run;
};

// Text of a PDF file and its page count and page size in points.
struct PdfFacts {
    QString text;
    int pages = 0;
    QString pageSize;
};
PdfFacts pdfFacts(const QString& path)
{
    PdfFacts f;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    f.text = QString::fromUtf8(p.readAllStandardOutput());
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            f.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith(QStringLiteral("Page size:"))) {
            // "595.276 x 841.89 pts (A4)": whole points, so rounding leaves no doubt.
            const QStringList parts = line.mid(10).trimmed().split(QLatin1Char(' '));
            f.pageSize = QStringLiteral("%1x%2")
                             .arg(qRound(parts.value(0).toDouble()))
                             .arg(qRound(parts.value(2).toDouble()));
        }
    }
    return f;
}

// One proposal of a text database, read beside the program.
struct BankText {
    qint32 id = 0;
    QString textM, textW;
};

// The text database of the data folder, opened read-only beside the program.
ado::Connection openBank(const QString& file)
{
    ado::Connection conn;
    conn.Open(file, ado::Connection::OpenMode::ReadOnly);
    return conn;
}

// The first proposal of a criterion of kind 1 or 2 for a grade.
BankText bankText(const QString& file, int kind, const QString& krit, int note)
{
    ado::Connection conn = openBank(file);
    ado::Recordset rs = conn.OpenRecordset(
        QStringLiteral(
            "SELECT t.TextID, t.TextM, t.TextW FROM tbTexte%1 t JOIN tbKrits%1 k ON k.KritID = t.KritID "
            "WHERE k.Krit = ? AND t.TextNote = ? ORDER BY t.TextID")
            .arg(kind),
        {krit, note});
    BankText t;
    if (!rs.Eof())
        t = {rs.Value(QStringLiteral("TextID")).toInt(), rs.Value(QStringLiteral("TextM")).toString(),
             rs.Value(QStringLiteral("TextW")).toString()};
    return t;
}

// The criteria of an area of a kind, in the order the database sorts them.
QStringList bankKrits(const QString& file, int kind, int area)
{
    ado::Connection conn = openBank(file);
    ado::Recordset rs = conn.OpenRecordset(
        QStringLiteral("SELECT Krit FROM tbKrits%1 WHERE TextBereich = ? ORDER BY Krit").arg(kind), {area});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Value(QStringLiteral("Krit")).toString();
    return out;
}

int bankCount(const QString& file, int kind, const QString& where = QString(),
              const QVariantList& params = {})
{
    ado::Connection conn = openBank(file);
    return conn.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM tbTexte%1 ").arg(kind) + where, params)
        .toInt();
}

// A picture of several top-level windows where they stand on the screen, as the teacher sees them.
void snapTogether(const QList<QWidget*>& windows, const QString& name)
{
    const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
    if (dir.isEmpty())
        return;
    QRect all;
    for (QWidget* w : windows)
        all |= w->frameGeometry();
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter p(&image);
    for (QWidget* w : windows)
        p.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
    p.end();
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class tst_TeacherRoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levels12_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("sj"); // 0: the school year the dialog offers
        QTest::addColumn<int>("papier");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("grades");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("level 2, half-year 2, 2010/11")
            << 2 << 2 << 20102011 << 0 << "frm_Zgn12_2010" << true << "842x595";
        QTest::newRow("level 1, this school year, A4")
            << 1 << 2 << 0 << 1 << "frm_Zgn12_A4_2010" << false << "595x842";
        QTest::newRow("level 2, half-year 2, 2009/10")
            << 2 << 2 << 20092010 << 0 << "frm_Zgn12" << true << "842x595";
        QTest::newRow("level 2, half-year 1, 2009/10, A4")
            << 2 << 1 << 20092010 << 1 << "frm_Zgn12_A4" << false << "595x842";
    }
    void levels12()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, sj);
        QFETCH(int, papier);
        QFETCH(QString, formName);
        QFETCH(bool, grades);
        QFETCH(QString, pageSize);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");

        Road road;
        QVERIFY(road.run.Start());
        QCOMPARE(road.trouble(), QString());
        road.snap(QStringLiteral("main_first_start"));
        if (papier) {
            // The class standards dialog is not part of the program yet: the standard's paper format
            // is set where that dialog keeps it.
            mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection().Execute(
                QStringLiteral("UPDATE tbDefKlas SET PapierFormat = ? WHERE KlaSt = ? AND Halbjahr = ?"),
                {papier, klaSt, hj});
        }
        QVERIFY(road.newClass(klaSt, hj, sj, QStringLiteral("%1b").arg(klaSt)));
        QCOMPARE(road.form()->objectName(), formName);
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("0/0"));
        road.snap(QStringLiteral("empty_class"));

        QVERIFY(road.addPupils(kPupils));
        QCOMPARE(road.trouble(), QString());
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("1/3"));
        Zgn12Sheet* form = road.form12();
        QVERIFY(form);

        // Each pupil's report typed; in level 2, half-year 2, grades too.
        QHash<QString, QString> typed; // surname -> first name shown with it
        QHash<QString, QStringList> gradesShown;
        for (int pos = 1; pos <= kPupils.size(); ++pos) {
            QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("%1/3").arg(pos));
            const QString name = road.edit("ed_ZUNAME");
            const QString vorname = road.edit("ed_VORNAME");
            typed[name] = vorname;
            typeText(form->Hed(Zgn12Sheet::Verhalten), behaviourText(vorname));
            typeText(form->Hed(Zgn12Sheet::Lernen), learningText(vorname));
            QCOMPARE(form->Hed(Zgn12Sheet::Verhalten)->Text(), behaviourText(vorname));
            auto* de = form->findChild<QLineEdit*>(QStringLiteral("ed_DEUTSCH"));
            auto* ma = form->findChild<QLineEdit*>(QStringLiteral("ed_MATHEMATIK"));
            if (grades) {
                QVERIFY(de->isVisible() && de->isEnabled());
                typeText(de, QString::number(pos));
                typeText(ma, QString::number(pos + 1));
                QVERIFY2(!de->text().isEmpty() && !ma->text().isEmpty(), qPrintable(name));
                gradesShown[name] = {de->text(), ma->text()};
            }
            if (pos == 1)
                road.snap(QStringLiteral("card_typed"));
            if (pos < kPupils.size())
                QVERIFY(
                    road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        }
        QCOMPARE(typed.size(), kPupils.size());
        QCOMPARE(road.trouble(), QString());

        // Back: the typed texts are there.
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuVorherigem")));
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("2/3"));
        QCOMPARE(form->Hed(Zgn12Sheet::Verhalten)->Text(),
                 behaviourText(typed.value(road.edit("ed_ZUNAME"))));
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuErstem")));
        QCOMPARE(form->Hed(Zgn12Sheet::Lernen)->Text(), learningText(typed.value(road.edit("ed_ZUNAME"))));

        // Preview of all, then printed to a PDF file: one page per pupil, each with its texts.
        QVERIFY(road.choose(QStringLiteral("mnu_Ausgabe"), QStringLiteral("mnu_Ausgabe_SeitenansichtAlles")));
        QCOMPARE(road.trouble(), QString());
        PrintEngine* vpe = road.frm()->vpe_ZDruck();
        QCOMPARE(vpe->PageCount(), kPupils.size());
        QVERIFY(vpe->Preview() && vpe->Preview()->isVisible());
        SaveScreenshot(vpe->Preview(),
                       shotName(QStringLiteral("%1_preview").arg(++road.shot, 2, 10, QLatin1Char('0'))));

        QVERIFY(road.choosePdfPrinter());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("Zeugnisse Klasse 2b.pdf"));
        QVERIFY(road.printAllToPdf(pdf));
        QCOMPARE(road.trouble(), QString());
        QVERIFY2(QFile::exists(pdf), qPrintable(road.dialogs.join(QLatin1Char(','))));
        if (!qEnvironmentVariableIsEmpty("KALMORA_SHOTS"))
            QFile::copy(
                pdf, QDir(qEnvironmentVariable("KALMORA_SHOTS")).filePath(formName + QStringLiteral(".pdf")));
        const PdfFacts facts = pdfFacts(pdf);
        QCOMPARE(facts.pages, kPupils.size());
        QCOMPARE(facts.pageSize, pageSize);
        const QString flat = facts.text.simplified();
        for (const Pupil& p : kPupils) {
            QVERIFY2(flat.contains(p.name), qPrintable(p.name));
            QVERIFY2(flat.contains(p.vorname + QStringLiteral(" hält sich an Regeln {fair}")),
                     qPrintable(p.vorname));
            QVERIFY2(flat.contains(p.vorname + QStringLiteral(" liest flüssig")), qPrintable(p.vorname));
        }

        // Closed and started again: the class on the recent list, its reports as typed.
        road.run.Close();
        QVERIFY(road.run.Start());
        QVERIFY(road.reopenRecent());
        QCOMPARE(road.form()->objectName(), formName);
        form = road.form12();
        road.snap(QStringLiteral("after_restart"));
        for (int pos = 1; pos <= kPupils.size(); ++pos) {
            const QString name = road.edit("ed_ZUNAME");
            QVERIFY2(typed.contains(name), qPrintable(name));
            QCOMPARE(road.edit("ed_VORNAME"), typed.value(name));
            QCOMPARE(form->Hed(Zgn12Sheet::Verhalten)->Text(), behaviourText(typed.value(name)));
            QCOMPARE(form->Hed(Zgn12Sheet::Lernen)->Text(), learningText(typed.value(name)));
            if (grades)
                QCOMPARE((QStringList{road.edit("ed_DEUTSCH"), road.edit("ed_MATHEMATIK")}),
                         gradesShown.value(name));
            if (pos < kPupils.size())
                QVERIFY(
                    road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        }
        QCOMPARE(road.trouble(), QString());
    }

    // A class of level 3 on the same road, printed to a PDF file: one landscape page per pupil.
    void level3()
    {
        Road road;
        QVERIFY(road.run.Start());
        QVERIFY(road.newClass(3, 2, 0, QStringLiteral("3a")));
        QCOMPARE(road.form()->objectName(), QStringLiteral("frm_Zgn3"));
        QVERIFY(road.addPupils(kPupils));
        QCOMPARE(road.trouble(), QString());
        auto* form = qobject_cast<Zgn34Sheet*>(road.form());
        QVERIFY(form);
        // The first start delivered the usual subjects: the new class shows them at once.
        QStringList subjects;
        for (int pos = 2; pos <= 9; ++pos)
            subjects << form->Block()->Label(pos)->text();
        QCOMPARE(subjects, (QStringList{"Deutsch", "Mathematik", "Sachunterricht", "Englisch", "Musik",
                                        "Kunst", "Sport", "Werken"}));
        const QString first = road.edit("ed_ZUNAME");
        const QString text = QStringLiteral("Łukasz und Gül arbeiten gern zusammen {Projekt}.");
        typeText(form->Beurt(), text);
        road.snap(QStringLiteral("card3_typed"));
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        QCOMPARE(form->Beurt()->Text(), QString());
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuVorherigem")));
        QCOMPARE(road.edit("ed_ZUNAME"), first);
        QCOMPARE(form->Beurt()->Text(), text);
        QCOMPARE(road.trouble(), QString());

        QVERIFY(road.choose(QStringLiteral("mnu_Ausgabe"), QStringLiteral("mnu_Ausgabe_SeitenansichtAlles")));
        QCOMPARE(road.trouble(), QString());
        QCOMPARE(road.frm()->vpe_ZDruck()->PageCount(), kPupils.size());
        QVERIFY(road.choosePdfPrinter());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("Zeugnisse Klasse 3a.pdf"));
        QVERIFY(road.printAllToPdf(pdf));
        QCOMPARE(road.trouble(), QString());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const PdfFacts facts = pdfFacts(pdf);
        QCOMPARE(facts.pages, kPupils.size());
        QCOMPARE(facts.pageSize, QStringLiteral("842x595"));
        QVERIFY(facts.text.simplified().contains(QStringLiteral("Łukasz und Gül arbeiten gern zusammen")));
        QVERIFY(facts.text.contains(QStringLiteral("Sachunterricht")));

        road.run.Close();
        QVERIFY(road.run.Start());
        QVERIFY(road.reopenRecent());
        QCOMPARE(road.edit("ed_ZUNAME"), first);
        QCOMPARE(qobject_cast<Zgn34Sheet*>(road.form())->Beurt()->Text(), text);
        QCOMPARE(road.trouble(), QString());
    }

    // The delivered text-proposal bank on a fresh installation: picked at the first start, shown in
    // the picker beside the card, inserted by number with the pupil's first name, and kept with the
    // teacher's own proposal at the next start.
    void deliveredTextBank_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 2") << 2;
    }
    void deliveredTextBank()
    {
        QFETCH(int, klaSt);
        const QString bankName = DeliveredTextDb::Name();
        Road road;
        QVERIFY(road.run.Start());
        QCOMPARE(road.trouble(), QString());
        const QString bank = mod_Main::gobjApp->Settings()->Optionen()->FolderTextDB() + QStringLiteral("/") +
                             bankName + QStringLiteral(".qmt");
        QVERIFY(QFileInfo(bank).isFile());

        // The text menu lists the delivered bank as the chosen one, the status bar names it.
        const QList<QAction*> dbs = road.frm()->Menu(QStringLiteral("mnu_Texte_DB"))->actions();
        QCOMPARE(dbs.size(), 1);
        QCOMPARE(dbs[0]->text(), bankName);
        QVERIFY(dbs[0]->isChecked() && dbs[0]->isEnabled());
        QCOMPARE(road.frm()->Panel(QStringLiteral("TextDB"))->text(), bankName + QStringLiteral(".qmt"));

        QVERIFY(road.newClass(klaSt, 2, 0, QStringLiteral("%1c").arg(klaSt)));
        QVERIFY(road.addPupils(kPupils));
        Zgn12Sheet* form = road.form12();
        QVERIFY(form);
        const QString vorname = road.edit("ed_VORNAME");
        const bool male = std::find_if(kPupils.begin(), kPupils.end(), [&](const Pupil& p) {
                              return p.vorname == vorname;
                          })->male;

        // The picker beside the card: the behaviour criteria of the class level, with proposals.
        RichTextField* verhalten = form->Hed(Zgn12Sheet::Verhalten);
        QApplication::setActiveWindow(road.frm());
        verhalten->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(road.choose(QStringLiteral("mnu_Texte"), QStringLiteral("mnu_Ansicht_TextFenster")));
        frmTexte* picker = road.frm()->TextWnds()->Picker();
        QVERIFY(picker && picker->isVisible());
        auto* krits = picker->findChild<QComboBox*>(QStringLiteral("cboTextKrits"));
        QStringList shown;
        for (int i = 0; i < krits->count(); ++i)
            shown << krits->itemText(i);
        const QStringList expected = bankKrits(bank, klaSt, 1);
        QVERIFY(expected.size() >= 3);
        for (const QString& krit : expected)
            QVERIFY2(shown.contains(krit), qPrintable(shown.join(QLatin1Char('|'))));
        auto* grid = picker->findChild<QTableWidget*>(QStringLiteral("grdTexte"));
        QVERIFY(grid->rowCount() > 0);
        const QString firstRow = grid->item(0, grid->columnCount() - 1)->text();
        QVERIFY2(firstRow.contains(vorname) && !firstRow.contains(ProposalText::Placeholder),
                 qPrintable(firstRow));
        snapTogether({road.frm(), picker}, shotName(QStringLiteral("picker_beside_card")));

        // A text number typed into the card and Ctrl+Space: the proposal with the pupil's first name.
        const BankText rule = bankText(bank, klaSt, QStringLiteral("Regeln und Absprachen"), 2);
        QVERIFY(rule.id > 0);
        verhalten->setFocus();
        typeText(verhalten, QStringLiteral("%1").arg(ProposalText::TextNr(klaSt, 2, rule.id)));
        QTest::keyClick(verhalten, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(verhalten->Text(), ProposalText::PutName(male ? rule.textM : rule.textW, vorname));
        QCOMPARE(road.trouble(), QString());

        // The manager's tree of the delivered bank; a proposal of the teacher's own added there.
        const QStringList arbeiten = bankKrits(bank, klaSt, 2);
        const int before = bankCount(bank, klaSt);
        const QString own = QStringLiteral("£ räumt nach dem Basteln den Tisch auf.");
        int rowsBefore = -1, rowsAfter = -1;
        road.drive = [&](QDialog& d) {
            if (auto* man = qobject_cast<frmTexteMan*>(&d)) {
                auto* tree = man->findChild<QTreeWidget*>(QStringLiteral("tvwGroups"));
                man->FindNode(QStringLiteral("#%1").arg(klaSt))->setExpanded(true);
                QTreeWidgetItem* area = man->FindNode(QStringLiteral("#%1.2").arg(klaSt));
                QVERIFY(area);
                area->setExpanded(true);
                QCOMPARE(area->childCount(), arbeiten.size());
                QTreeWidgetItem* krit = area->child(0);
                krit->setExpanded(true);
                tree->setCurrentItem(krit->child(0));
                auto* data = man->findChild<QTableWidget*>(QStringLiteral("grdData"));
                rowsBefore = data->rowCount();
                SaveScreenshot(man, shotName(QStringLiteral("manager_tree")));
                man->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
                rowsAfter = data->rowCount();
                d.reject();
            } else if (d.objectName() == QLatin1String("frmTexteManTextAdd")) {
                d.findChild<TextWordingBox*>(QStringLiteral("txtTextM"))
                    ->setPlainText(ProposalText::PutName(own, QStringLiteral("<Tim>")));
                d.findChild<TextWordingBox*>(QStringLiteral("txtTextW"))
                    ->setPlainText(ProposalText::PutName(own, QStringLiteral("<Tina>")));
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            }
        };
        QVERIFY(road.choose(QStringLiteral("mnu_Texte"), QStringLiteral("mnu_Texte_bearbeiten")));
        road.drive = nullptr;
        QVERIFY(rowsBefore > 0);
        QCOMPARE(rowsAfter, rowsBefore + 1);
        QCOMPARE(bankCount(bank, klaSt), before + 1);
        QCOMPARE(road.trouble(), QString());

        // The next start keeps the bank as the teacher changed it.
        road.run.Close();
        QVERIFY(road.run.Start());
        QCOMPARE(mod_Main::gobjApp->Settings()->TextDB(), bankName);
        QCOMPARE(bankCount(bank, klaSt), before + 1);
        QCOMPARE(bankCount(bank, klaSt, QStringLiteral("WHERE TextM = ?"), {own}), 1);
        QCOMPARE(road.trouble(), QString());
    }

    // The pupil list closed on a database that refuses writing: a German message, the pupils stay
    // in the class as typed and are stored once the database takes a save again.
    void refusedPupilListKeepsPupils()
    {
        Road road;
        QVERIFY(road.run.Start());
        QVERIFY(road.newClass(2, 2, 20102011, QStringLiteral("2a")));
        ado::Connection conn = mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection();
        conn.Execute(QStringLiteral("PRAGMA query_only = ON"));
        QVERIFY(road.addPupils(kPupils));
        // The first closing keeps the list open; the second leaves it, the pupils kept for the next
        // store.
        QCOMPARE(road.errors.Count(), 2);
        QVERIFY2(road.errors.Descriptions().at(0).startsWith(
                     QStringLiteral("Die Datenbank ist schreibgeschützt.")),
                 qPrintable(road.errors.Descriptions().at(0)));
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("3/3"));
        Zgn12Sheet* form = road.form12();
        QVERIFY(form);
        const QString name = road.edit("ed_ZUNAME");
        QVERIFY(!name.isEmpty());
        const QString text = QStringLiteral("Getippt, als nichts gespeichert werden konnte.");
        typeText(form->Hed(Zgn12Sheet::Arbeiten), text);

        conn.Execute(QStringLiteral("PRAGMA query_only = OFF"));
        road.errors.Clear();
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuErstem")));
        QCOMPARE(road.trouble(), QString());
        road.run.Close();
        QVERIFY(road.run.Start());
        QVERIFY(road.reopenRecent());
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("1/3"));
        QStringList names;
        for (int pos = 1; pos <= 3; ++pos) {
            names << road.edit("ed_ZUNAME");
            if (names.last() == name)
                QCOMPARE(road.form12()->Hed(Zgn12Sheet::Arbeiten)->Text(), text);
            if (pos < 3)
                QVERIFY(
                    road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        }
        names.sort();
        QCOMPARE(names, (QStringList{"Nowak", "O'Brien", "Özdemir"}));
        QCOMPARE(road.trouble(), QString());
    }

    // A database that refuses writing: a German message, and the typed report stays where it was
    // typed until it can be stored.
    void refusedSaveKeepsTyping()
    {
        Road road;
        QVERIFY(road.run.Start());
        QVERIFY(road.newClass(2, 2, 20102011, QStringLiteral("2a")));
        QVERIFY(road.addPupils(kPupils));
        Zgn12Sheet* form = road.form12();
        const QString text = QStringLiteral("Ärger gab es nie – {gut} gemacht, Łukasz!");
        typeText(road.form12()->Hed(Zgn12Sheet::Arbeiten), text);
        ado::Connection conn = mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection();
        conn.Execute(QStringLiteral("PRAGMA query_only = ON"));

        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        QVERIFY(road.errors.Count() >= 1);
        QVERIFY2(
            road.errors.Descriptions().join(QLatin1Char(' ')).contains(QStringLiteral("schreibgeschützt")),
            qPrintable(road.errors.Descriptions().join(QLatin1Char('|'))));
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("1/3"));
        QCOMPARE(form->Hed(Zgn12Sheet::Arbeiten)->Text(), text);

        conn.Execute(QStringLiteral("PRAGMA query_only = OFF"));
        road.errors.Clear();
        QVERIFY(road.choose(QStringLiteral("mnuZgn"), QStringLiteral("mnu_Schueler_GeheZuNaechstem")));
        QCOMPARE(road.trouble(), QString());
        QCOMPARE(road.frm()->lblDsNr()->text(), QStringLiteral("2/3"));
        road.run.Close();
        QVERIFY(road.run.Start());
        QVERIFY(road.reopenRecent());
        QCOMPARE(road.form12()->Hed(Zgn12Sheet::Arbeiten)->Text(), text);
        QCOMPARE(road.trouble(), QString());
    }
};

KALMORA_TEST_MAIN(tst_TeacherRoad)
#include "tst_TeacherRoad.moc"
