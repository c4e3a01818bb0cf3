// The report search and the comparison window over a school's history: 10 school years of 20
// classes with 30 pupils each, every pupil with a stored report. Times "Suche starten" with every
// criterion "( Alle )" to the filled list, the search for the shown pupil everywhere (option 2),
// loading another class's level-1/2 report with five texts of about 2,000 characters into the
// comparison window, and the spell check of a whole report with five such texts, none misspelt:
// the run's first one (after the dictionaries had 5 s to load in the background) and later ones.
//   cmake --build build --target bench_search && build/bin/bench_search [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "mainwindow/dlg_ZgnSearch.h"
#include "mainwindow/frmZgnData.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/SpellChecker.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/Zgn12Sheet.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Years = 10;
constexpr int ClassesPerYear = 20;
constexpr int Pupils = 30;

// About 2,000 characters of words the German dictionary knows.
QString text2000(int field)
{
    static const QStringList sentences = {
        QStringLiteral("Er arbeitet im Unterricht aufmerksam und zuverlässig mit. "),
        QStringLiteral("Seine Hausaufgaben erledigt er sorgfältig und vollständig. "),
        QStringLiteral("Im Umgang mit anderen Kindern ist er hilfsbereit und freundlich. "),
        QStringLiteral("Er liest gern und erzählt lebendig von seinen Erlebnissen. "),
        QStringLiteral("Beim Rechnen zeigt er sichere Kenntnisse im Zahlenraum bis hundert. "),
        QStringLiteral("In der Gruppe hört er den anderen zu und bringt eigene Ideen ein. "),
    };
    QString t;
    for (int i = field; t.size() < 2000; ++i)
        t += sentences.at(i % sentences.size());
    return t.trimmed();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void report(const char* what, std::vector<double> v, double target)
{
    std::sort(v.begin(), v.end());
    std::printf("%-52s median %8.2f ms   min %8.2f   max %8.2f   (n=%zu, target %.0f ms)\n", what, median(v),
                v.front(), v.back(), v.size(), target);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 10);

    AppFixture fixture;
    DbFixture& db = fixture.Db();
    // The school's history, stored in one transaction (arranging only).
    db.Conn().BeginTrans();
    int openKla = 0;
    int otherKla = 0;
    QString otherSchue;
    for (int y = 0; y < Years; ++y) {
        const int sjahr = (2005 + y) * 10000 + 2006 + y;
        for (int c = 0; c < ClassesPerYear; ++c) {
            const int klaSt = c % 4 + 1;
            const int hj = (c / 4) % 2 + 1;
            const QString bez = QStringLiteral("%1%2").arg(klaSt).arg(QChar(u'a' + c / 8));
            const int kla = StoreKla(db, bez, klaSt, sjahr, hj);
            const int kind = klaSt <= 2 ? 1 : hj == 2 ? 2 : 3;
            for (int p = 0; p < Pupils; ++p) {
                const QString id = db.AddSchue(kla, QStringLiteral("Name%1").arg(p, 2, 10, QLatin1Char('0')),
                                               QStringLiteral("Vorname%1").arg(p), p % 2 == 0);
                db.AddZgn(id, kind, QString());
                if (y == Years - 2 && klaSt == 2 && hj == 2 && p == 7 && otherSchue.isEmpty()) {
                    otherKla = kla;
                    otherSchue = id;
                }
            }
            if (y == Years - 1 && klaSt == 2 && hj == 2 && !openKla)
                openKla = kla;
        }
    }
    // Last year's report of pupil 7: five texts of about 2,000 characters, as the sheet stores them.
    {
        RichTextField field;
        field.setRightMargin(21.0f - 1 - 10.3f);
        QVariantList texts;
        for (int f = 0; f < 5; ++f) {
            field.setText(text2000(f));
            texts << mod_Main::GetTextByField(field);
        }
        texts << otherSchue;
        db.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                                         "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
                          texts);
    }
    db.Conn().CommitTrans();

    // The open class in its form, with the main window's spell checker.
    SpellChecker checker;
    QTemporaryDir spellDir;
    const QString ini = spellDir.filePath(QStringLiteral("Azspell.ini"));
    checker.setSettingsFile(ini);
    ZgnFormHost::Frame frame;
    frame.AddForm = [](QWidget* w) { w->resize(1400, 900); };
    frame.SpellCtrl = &checker;
    ZgnFormHost host(*fixture.App(), frame);
    fixture.ZgnData()->KlasOpen()->AddNewFromDB(openKla);
    host.OpenKla(openKla);
    QCoreApplication::processEvents();
    auto* form = qobject_cast<Zgn12Sheet*>(host.ActiveForm());
    if (!form) {
        std::printf("the class did not open\n");
        return 1;
    }
    const auto shown = form->Schues()->GetCurrentSchue();
    QElapsedTimer t;

    // As the program does once its main window has shown: the dictionaries load in the background
    // while the teacher works; the first check of the run (spelling only, as the rounds' first)
    // comes after 5 s.
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Optionen/Optionen"),
                   QString::number(SpellChecker::kDefaultOptions & ~SpellChecker::OfferHyphenation));
    }
    checker.setSettingsFile(ini);
    checker.LoadInBackground();
    t.start();
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    std::vector<double> firstCheck;
    {
        for (int i = 0; i < 5; ++i)
            form->Hed(i)->setText(text2000(i));
        forms::ScopedAnswerer answerer([](QDialog& dlg) { dlg.done(2); });
        form->Hed(0)->setFocus();
        t.start();
        form->CheckSpellZgn();
        firstCheck.push_back(t.nsecsElapsed() / 1e6);
    }

    std::vector<double> all, byName, byNameFresh, byNameQuery, load, spell, spellHyph;
    int offers = 0;
    int unknown = 0;
    for (int r = 0; r < run.rounds; ++r) {
        {
            dlg_ZgnSearch dlg;
            dlg.Init(form->Kla(), shown->Name(), shown->Vorname());
            dlg.show();
            QCoreApplication::processEvents();
            dlg.findChild<QRadioButton*>(QStringLiteral("optSearch_4"))->click();
            auto* start = dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwResult"));
            t.start();
            start->click();
            QCoreApplication::processEvents();
            all.push_back(t.nsecsElapsed() / 1e6);
            if (list->topLevelItemCount() != Years * ClassesPerYear * Pupils)
                std::printf("all criteria: %d rows\n", list->topLevelItemCount());
            dlg.findChild<QRadioButton*>(QStringLiteral("optSearch_2"))->click();
            t.start();
            start->click();
            QCoreApplication::processEvents();
            byName.push_back(t.nsecsElapsed() / 1e6);
            if (list->topLevelItemCount() != Years * ClassesPerYear)
                std::printf("option 2: %d rows\n", list->topLevelItemCount());
            t.start();
            fixture.ZgnData()->GetAllZgnsByCrit(0, 0, 0, QString(), shown->Name(), shown->Vorname());
            byNameQuery.push_back(t.nsecsElapsed() / 1e6);
        }
        {
            // The search for the shown pupil as the dialog opens.
            dlg_ZgnSearch dlg;
            dlg.Init(form->Kla(), shown->Name(), shown->Vorname());
            dlg.show();
            QCoreApplication::processEvents();
            dlg.findChild<QRadioButton*>(QStringLiteral("optSearch_2"))->click();
            t.start();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
            QCoreApplication::processEvents();
            byNameFresh.push_back(t.nsecsElapsed() / 1e6);
        }
        {
            frmZgnData wnd;
            wnd.Init(form, otherKla, otherSchue);
            t.start();
            wnd.LoadZgnData();
            load.push_back(t.nsecsElapsed() / 1e6);
        }
        // The open report with five such texts; the check runs through every area.
        for (int i = 0; i < 5; ++i)
            form->Hed(i)->setText(text2000(i));
        for (const bool hyphenation : {false, true}) {
            {
                QSettings s(ini, QSettings::IniFormat);
                s.setValue(QStringLiteral("Optionen/Optionen"),
                           QString::number(hyphenation ? SpellChecker::kDefaultOptions
                                                       : SpellChecker::kDefaultOptions &
                                                             ~SpellChecker::OfferHyphenation));
            }
            checker.setSettingsFile(ini);
            forms::ScopedAnswerer answerer([&](QDialog& dlg) {
                const QString text = dlg.findChild<QLabel*>(QStringLiteral("la_Text"))->text();
                if (text.contains(QStringLiteral("nicht im Wörterbuch"))) {
                    ++unknown;
                    if (unknown <= 3)
                        std::printf("unknown: %s\n", qPrintable(text));
                } else {
                    ++offers;
                }
                dlg.done(2);
            });
            form->Hed(0)->setFocus();
            t.start();
            form->CheckSpellZgn();
            (hyphenation ? spellHyph : spell).push_back(t.nsecsElapsed() / 1e6);
        }
    }

    const QStorageInfo disk(fixture.DataDir());
    std::printf("%d school years x %d classes x %d pupils; database on %s (%s, %s)\n", Years, ClassesPerYear,
                Pupils, qPrintable(disk.rootPath()), disk.fileSystemType().constData(),
                disk.device().constData());
    report("\"Suche starten\", every criterion \"( Alle )\"", all, 250);
    report("option 2 (the shown pupil everywhere), new dialog", byNameFresh, 20);
    report("option 2 after the full list", byName, 20);
    report("  of which the search itself (facade)", byNameQuery, 20);
    report("LoadZgnData, level-1/2 report, 5 x 2,000 chars", load, 60);
    report("first CheckSpellZgn of the run, after 5 s idle", firstCheck, 300);
    report("CheckSpellZgn, 5 x 2,000 chars, spelling only", spell, 300);
    report("CheckSpellZgn, with hyphenation offers answered", spellHyph, 300);
    std::printf("hyphenation offers per check: %d; unknown words: %d\n", offers / run.rounds, unknown);
    return 0;
}
