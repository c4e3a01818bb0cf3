#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/ZgnDataCommands.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Texte.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "platform/spell/SpellChecker.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnSheet.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/Zgn12Sheet.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <functional>

namespace {

// The program with one class open in its report form; the first pupil is "Adam, Łukasz".
struct OpenClass {
    explicit OpenClass(int klaSt = 2, int hj = 1)
    {
        started = run.Start();
        if (!started)
            return;
        frm = run.Window();
        id = run.AddKla(klaSt, hj, QStringLiteral("2a"),
                        {{QStringLiteral("Adam"), QStringLiteral("Łukasz")},
                         {QStringLiteral("Berg"), QStringLiteral("Kim")}});
        frm->OpenKla(id);
        frm->activateWindow();
        QApplication::setActiveWindow(frm);
        QCoreApplication::processEvents();
    }
    ZgnSheet* form() const { return qobject_cast<ZgnSheet*>(frm->ZgnHost()->ActiveForm()); }
    RichTextField* hed(const char* name) const
    {
        return form()->findChild<RichTextField*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const
    {
        return form()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // The user clicks into the field: the main window is the active one again (offscreen, a closed
    // dialog gives the activation back to no one).
    void focus(QWidget* w) const
    {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(frm);
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // An item as the user picks it: its menu opens first and sets the states.
    void run_(const char* item) const
    {
        EditCommands::Of(*frm)->mnu_Bearbeiten_Click();
        frm->Item(QString::fromLatin1(item))->trigger();
    }

    ProgramRun run;
    bool started = false;
    frm_Main* frm = nullptr;
    qint32 id = 0;
};

// Answers the checker's decision dialogs from a script, one letter a dialog: 'r' replace by the
// next replacement, 's' leave the word, 'c' cancel. Records the words asked about; failures and
// message boxes go to its error catcher.
struct Decisions {
    explicit Decisions(QString script, QStringList replacements = {})
        : m_script(std::move(script)), m_replacements(std::move(replacements)),
          errors(nullptr, [this](QDialog& dlg) { answer(dlg); })
    {
    }

private:
    QString m_script;
    QStringList m_replacements;

public:
    QStringList asked;
    // When set, read at each dialog (the form's state while the user decides).
    std::function<qint32()> probe;
    QList<qint32> probed;
    ErrorCatcher errors;

private:
    void answer(QDialog& dlg)
    {
        auto* text = dlg.findChild<QLabel*>(QStringLiteral("la_Text"));
        if (!text)
            return;
        asked << text->text().section(u'\u201E', 1).section(u'\u201C', 0, 0);
        if (probe)
            probed << probe();
        const QChar step = m_script.isEmpty() ? u's' : m_script.front();
        if (!m_script.isEmpty())
            m_script.remove(0, 1);
        if (step == u'r') {
            dlg.findChild<QLineEdit*>(QStringLiteral("ed_Ersetzen"))->setText(m_replacements.takeFirst());
            dlg.findChild<QPushButton*>(QStringLiteral("cmd_Ersetzen"))->click();
        } else if (step == u'c') {
            dlg.findChild<QPushButton*>(QStringLiteral("cmd_Abbrechen"))->click();
        } else {
            dlg.findChild<QPushButton*>(QStringLiteral("cmd_Ignorieren"))->click();
        }
    }
};

const char* const kAreas[5] = {"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN", "hed_HINWEISE",
                               "hed_BEMERKUNGEN"};

// Texts with a wrong word in the first three areas; the pupil's name as typed is correct.
void fillAreas(const OpenClass& c)
{
    const QString texts[5] = {
        QStringLiteral("Łukasz liest gern und fleisig."),
        QStringLiteral("Er arbeitet sorgfältig, łukasz hilft."),
        QStringLiteral("Er rechnet schnel."),
        QStringLiteral("Er malt schoen."),
        QStringLiteral("Kein Fehlr."),
    };
    for (int i = 0; i < 5; ++i)
        c.hed(kAreas[i])->setText(texts[i]);
}

} // namespace

class tst_ZgnSpellCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeReportStopsAtCancel();
    void fieldCheckRestartsAndUndoes();
    void uncancelledRunReturnsTheFocus();
    void wordCheckKeepsTheComparisonWindow();
    void missingDictionaryLosesNothing();
    void levelThreeFormChecksItsAreas();
    void settingsWithoutClass();
};

void tst_ZgnSpellCheck::wholeReportStopsAtCancel()
{
    OpenClass c;
    QVERIFY(c.started);
    fillAreas(c);
    QLineEdit* zuname = c.edit("ed_ZUNAME");
    c.focus(zuname);
    QCOMPARE(c.form()->ActFocusPos(), 1);
    ZgnDataCommands* cmp = ZgnDataCommands::Of(*c.frm);
    cmp->ShowWndZgnData(c.id, c.form()->Schues()->Item(2)->SchueID());
    QVERIFY(cmp->IsWndZgnDataShown());
    {
        // Button 5 of the standard toolbar, pressed from the name field.
        Decisions d(QStringLiteral("rsc"), {QStringLiteral("fleißig")});
        c.frm->Button(QStringLiteral("tlbToolbar"), 5)->trigger();
        QCOMPARE(d.errors.Count(), 0);
        QCOMPARE(d.asked, (QStringList{QStringLiteral("fleisig"), QStringLiteral("łukasz"),
                                       QStringLiteral("schnel")}));
    }
    QCoreApplication::processEvents();
    QVERIFY(!cmp->IsWndZgnDataShown());
    QCOMPARE(c.hed(kAreas[0])->Text(), QStringLiteral("Łukasz liest gern und fleißig."));
    QCOMPARE(c.hed(kAreas[1])->Text(), QStringLiteral("Er arbeitet sorgfältig, łukasz hilft."));
    // The focus stays where the user cancelled, on the word in question.
    QCOMPARE(c.form()->focusWidget(), c.hed(kAreas[2]));
    QCOMPARE(c.form()->ActTextBer(), 3);
    QCOMPARE(c.hed(kAreas[2])->textCursor().selectedText(), QStringLiteral("schnel"));
    // The replaced word goes in with the report at the next move.
    const auto first = c.form()->Schues()->Item(1);
    c.run_("mnu_Schueler_GeheZuNaechstem");
    QCOMPARE(mod_Main::ConvertRTFUngebrochen(first->Zgn12Texte()->BeurtVerhalten()),
             QStringLiteral("Łukasz liest gern und fleißig.\n"));
}

void tst_ZgnSpellCheck::fieldCheckRestartsAndUndoes()
{
    OpenClass c;
    QVERIFY(c.started);
    fillAreas(c);
    RichTextField* lernen = c.hed(kAreas[2]);
    c.focus(lernen);
    lernen->SetCaretOffset(3, 10);
    {
        Decisions d(QStringLiteral("c"));
        c.run_("mnu_Spell_CheckEdTextfield");
        QCOMPARE(d.asked, QStringList{QStringLiteral("schnel")});
    }
    {
        // A new check starts at the text's start and asks again.
        Decisions d(QStringLiteral("r"), {QStringLiteral("schnell")});
        c.run_("mnu_Spell_CheckEdTextfield");
        QCOMPARE(d.asked, QStringList{QStringLiteral("schnel")});
    }
    QCOMPARE(lernen->Text(), QStringLiteral("Er rechnet schnell."));
    QCOMPARE(lernen->GetCaretOffset(), 0);
    // The other areas were not checked.
    QCOMPARE(c.hed(kAreas[3])->Text(), QStringLiteral("Er malt schoen."));
    c.run_("mnu_Bearbeiten_undo");
    QCOMPARE(lernen->Text(), QStringLiteral("Er rechnet schnel."));
    // With the focus in a name field the field and word checks do nothing.
    c.focus(c.edit("ed_VORNAME"));
    Decisions none(QStringLiteral(""));
    c.form()->CheckSpellText();
    c.form()->CheckSpellWord();
    QVERIFY(none.asked.isEmpty());
}

void tst_ZgnSpellCheck::uncancelledRunReturnsTheFocus()
{
    OpenClass c;
    QVERIFY(c.started);
    fillAreas(c);
    QLineEdit* vorname = c.edit("ed_VORNAME");
    c.focus(vorname);
    // The window is not the active one: the areas are made current by the form itself.
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!c.frm->isActiveWindow());
    Decisions d(QStringLiteral("sssss"));
    d.probe = [&c] { return c.form()->ActTextBer(); };
    c.run_("mnu_Spell_CheckEdAll");
    // Each area was the current one while it was checked.
    QCOMPARE(d.probed, (QList<qint32>{1, 2, 3, 5, 6}));
    QCOMPARE(d.asked,
             (QStringList{QStringLiteral("fleisig"), QStringLiteral("łukasz"), QStringLiteral("schnel"),
                          QStringLiteral("schoen"), QStringLiteral("Fehlr")}));
    QCOMPARE(c.form()->focusWidget(), vorname);
    QCOMPARE(c.form()->ActFocusPos(), 1);
    QCOMPARE(c.form()->ActTextBer(), 0);
    QCOMPARE(c.hed(kAreas[4])->Text(), QStringLiteral("Kein Fehlr."));
}

void tst_ZgnSpellCheck::wordCheckKeepsTheComparisonWindow()
{
    OpenClass c;
    QVERIFY(c.started);
    RichTextField* hinweise = c.hed(kAreas[3]);
    hinweise->setText(QStringLiteral("Die Zeugnisse"));
    c.focus(hinweise);
    hinweise->SetCaretOffset(3, 8);
    ZgnDataCommands* cmp = ZgnDataCommands::Of(*c.frm);
    cmp->ShowWndZgnData(c.id, c.form()->Schues()->Item(2)->SchueID());
    Decisions d(QStringLiteral("r"), {QStringLiteral("Zeug-nis-se")});
    c.run_("mnu_Spell_CheckEdWord");
    QCOMPARE(d.asked, QStringList{QStringLiteral("Zeugnisse")});
    QVERIFY(cmp->IsWndZgnDataShown());
    QCOMPARE(hinweise->Text().remove(QChar(0x00AD)), QStringLiteral("Die Zeugnisse"));
    QVERIFY(hinweise->Text().contains(QChar(0x00AD)));
}

void tst_ZgnSpellCheck::missingDictionaryLosesNothing()
{
    OpenClass c;
    QVERIFY(c.started);
    {
        QSettings ini(c.frm->SpellSettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Woerterbuch/Rechtschreibung"),
                     QString(c.run.Home() + QStringLiteral("/fehlt/de_DE")));
    }
    c.frm->azs_Spell()->setSettingsFile(c.frm->SpellSettingsFile());
    fillAreas(c);
    c.focus(c.edit("ed_ZUNAME"));
    Decisions d(QStringLiteral(""));
    ErrorCatcher errors;
    c.run_("mnu_Spell_CheckEdAll");
    QCOMPARE(errors.Count(), 0);
    // One German message for the whole report, nothing asked, nothing changed.
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY(
        errors.Boxes().first().text.startsWith(QStringLiteral("Das Wörterbuch für die Rechtschreibprüfung")));
    QVERIFY(d.asked.isEmpty());
    QCOMPARE(c.hed(kAreas[0])->Text(), QStringLiteral("Łukasz liest gern und fleisig."));
    const auto first = c.form()->Schues()->Item(1);
    c.run_("mnu_Schueler_GeheZuNaechstem");
    QCOMPARE(mod_Main::ConvertRTFUngebrochen(first->Zgn12Texte()->BeurtArbeiten()),
             QStringLiteral("Er arbeitet sorgfältig, łukasz hilft.\n"));
}

void tst_ZgnSpellCheck::levelThreeFormChecksItsAreas()
{
    OpenClass c(3, 2);
    QVERIFY(c.started);
    auto* sheet = qobject_cast<Zgn34Sheet*>(c.form());
    QVERIFY(sheet);
    sheet->Beurt()->setText(QStringLiteral("Łukasz schreibt ordentlch."));
    sheet->Bem()->setText(QStringLiteral("Versetzt nach Klase 4."));
    c.focus(c.edit("ed_ZUNAME"));
    {
        Decisions d(QStringLiteral("rr"), {QStringLiteral("ordentlich"), QStringLiteral("Klasse")});
        c.run_("mnu_Spell_CheckEdAll");
        QCOMPARE(d.asked, (QStringList{QStringLiteral("ordentlch"), QStringLiteral("Klase")}));
    }
    QCOMPARE(sheet->Beurt()->Text(), QStringLiteral("Łukasz schreibt ordentlich."));
    QCOMPARE(sheet->Bem()->Text(), QStringLiteral("Versetzt nach Klasse 4."));
    QCOMPARE(c.form()->focusWidget(), c.edit("ed_ZUNAME"));
    // The field check of the remarks alone.
    sheet->Bem()->setText(QStringLiteral("Gut gemacht, Łukasz und lukasz."));
    c.focus(sheet->Bem());
    Decisions d(QStringLiteral("s"));
    c.run_("mnu_Spell_CheckEdTextfield");
    QCOMPARE(d.asked, QStringList{QStringLiteral("lukasz")});
}

void tst_ZgnSpellCheck::settingsWithoutClass()
{
    ProgramRun run;
    QVERIFY(run.Start());
    frm_Main* frm = run.Window();
    QCOMPARE(frm->azs_Spell()->SettingsFile(), run.DataDir() + QStringLiteral("Azspell.ini"));
    QAction* item = frm->Item(QStringLiteral("mnu_Spell_Config"));
    QVERIFY(item->isEnabled());
    bool shown = false;
    {
        forms::ScopedAnswerer driver([&shown](QDialog& dlg) {
            shown = true;
            dlg.reject();
        });
        item->trigger();
    }
    QVERIFY(shown);
    // The main window keeps its four option bits out of the checker's options.
    {
        QSettings ini(frm->SpellSettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Optionen/Optionen"), QString::number(0x1 | 0x2 | 0x100000 | 0x1000000));
    }
    frm->azs_Spell()->setSettingsFile(frm->SpellSettingsFile());
    QCOMPARE(frm->azs_Spell()->Options(), 0x1);
}

KALMORA_TEST_MAIN(tst_ZgnSpellCheck)
#include "tst_ZgnSpellCheck.moc"
