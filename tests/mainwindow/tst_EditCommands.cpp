/*
 * Checks the edit commands of the main window on a real report form: which ones are enabled for
 * the focused field, and what paste, undo, font size and text taken from the comparison window do
 * to a text area. A test builds an OpenClass, which starts the program and opens a small class,
 * then sets the focus, triggers menu items by name and reads the form back. Focus decides what a
 * command acts on, so it has to be set, and its events handled, before states are read. The
 * clipboard is the system's and is filled by the tests that paste.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/ZgnDataCommands.h"
#include "mainwindow/frmZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>

namespace {

// The program with a class of level 2, second half-year, with three pupils, open in its form.
struct OpenClass {
    // If the program does not start, frm stays null and the helpers below would use it. For that
    // reason the tests check started before anything else.
    OpenClass()
    {
        started = run.Start();
        if (!started)
            return;
        frm = run.Window();
        const QString kim = QStringLiteral("Kim");
        id = run.AddKla(
            2, 2, QStringLiteral("2a"),
            {{QStringLiteral("Adam"), kim}, {QStringLiteral("Berg"), kim}, {QStringLiteral("Cohn"), kim}});
        frm->OpenKla(id);
        frm->activateWindow();
        // Widgets get the keyboard focus just in an active window, and activation arrives as an
        // event, so the loop is run once before a test goes on.
        QApplication::setActiveWindow(frm);
        QCoreApplication::processEvents();
    }
    // Asked for afresh at each use, not kept. The cast gives null if the active form is of another
    // type.
    frm_Zgn12_2010* form() const { return qobject_cast<frm_Zgn12_2010*>(frm->ZgnHost()->ActiveForm()); }
    QLineEdit* edit(const char* name) const
    {
        return form()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    RichTextField* hed(int area) const { return form()->Hed(area); }
    void focus(QWidget* w) const
    {
        // The focus change has to be handled by the form before the command states mean anything.
        w->setFocus();
        QCoreApplication::processEvents();
    }
    // The edit menu's states as it opens: undo, cut, copy, delete, paste, search, replace, word, field.
    QString menuStates() const
    {
        // The states are worked out as the menu opens, so its click handler is called first;
        // reading the items alone could show an earlier field's states. The digits follow the
        // order of the names: "011110000" means cut, copy, delete and paste.
        EditCommands::Of(*frm)->mnu_Bearbeiten_Click();
        QString states;
        for (const char* item :
             {"mnu_Bearbeiten_undo", "mnu_Bearbeiten_ausschneiden", "mnu_Bearbeiten_kopieren",
              "mnu_Bearbeiten_entf", "mnu_Bearbeiten_einfügen", "mnu_Bearbeiten_suchen",
              "mnu_Bearbeiten_ersetzen", "mnu_Spell_CheckEdWord", "mnu_Spell_CheckEdTextfield"})
            states += frm->Item(QString::fromUtf8(item))->isEnabled() ? '1' : '0';
        return states;
    }
    QString editButtons() const
    {
        QString states;
        // Read as they stand, with no handler called first, so the buttons must have followed the
        // focus by themselves. Position 4 is left out.
        for (int pos : {1, 2, 3, 5, 6})
            states += frm->Button(QStringLiteral("tlbEdit"), pos)->isEnabled() ? '1' : '0';
        return states;
    }

    // Owns the running program. frm points into it, and since run is the first member it is
    // destroyed last.
    ProgramRun run;
    bool started = false;
    frm_Main* frm = nullptr;
    qint32 id = 0;
};

} // namespace

class tst_EditCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesFollowTheFocus();
    void gradeFieldTakesNoText();
    void pasteTakesTheClassFont();
    void sizeFromFormatMenu();
    void comparisonInsertsAtCaret();
};

void tst_EditCommands::statesFollowTheFocus()
{
    OpenClass c;
    QVERIFY(c.started);
    // With text on the clipboard, whether paste is enabled depends on the field alone.
    QApplication::clipboard()->setText(QStringLiteral("Text"));
    c.focus(c.edit("ed_DEUTSCH"));
    // A grade field offers no edit command, paste included, despite the text on the clipboard.
    QCOMPARE(c.form()->ActFocusPos(), 0);
    QCOMPARE(c.menuStates(), QStringLiteral("000000000"));
    QCOMPARE(c.editButtons(), QStringLiteral("00000"));
    c.focus(c.edit("ed_ZUNAME"));
    // Getting the focus may select the content of a line edit. Without a selection paste is the
    // one command left.
    c.edit("ed_ZUNAME")->deselect();
    QCOMPARE(c.menuStates(), QStringLiteral("000010000"));
    // The buttons do not look at the selection.
    QCOMPARE(c.editButtons(), QStringLiteral("11100"));
    c.edit("ed_ZUNAME")->selectAll();
    QCOMPARE(c.menuStates(), QStringLiteral("011110000"));
    c.focus(c.hed(Zgn12Sheet::Verhalten));
    QCOMPARE(c.form()->ActFocusPos(), 2);
    // A text area adds search, replace and the two spelling checks. Cut, copy and delete wait for
    // a selection, undo for a change.
    QCOMPARE(c.menuStates(), QStringLiteral("000011111"));
    QCOMPARE(c.editButtons(), QStringLiteral("11111"));
    // Inserted as an edit so that there is something to undo. With the selection on top, the nine
    // states are on.
    c.hed(Zgn12Sheet::Verhalten)->insertPlainText(QStringLiteral("Neu"));
    c.hed(Zgn12Sheet::Verhalten)->selectAll();
    QCOMPARE(c.menuStates(), QStringLiteral("111111111"));
    // After a move to another pupil there is nothing to undo.
    c.frm->Item(QStringLiteral("mnu_Schueler_GeheZuNaechstem"))->trigger();
    c.focus(c.hed(Zgn12Sheet::Verhalten));
    QCOMPARE(c.menuStates().at(0), QLatin1Char('0'));
}

// Tries both ways in, the keyboard shortcut and the menu item, since blocking one would still let
// text through the other.
void tst_EditCommands::gradeFieldTakesNoText()
{
    OpenClass c;
    QVERIFY(c.started);
    QLineEdit* grade = c.edit("ed_DEUTSCH");
    c.focus(grade);
    const QString before = grade->text();
    QApplication::clipboard()->setText(QStringLiteral("sehr gut"));
    QTest::keyClick(grade, Qt::Key_V, Qt::ControlModifier);
    c.frm->Item(QStringLiteral("mnu_Bearbeiten_einfügen"))->trigger();
    QCOMPARE(grade->text(), before);
}

void tst_EditCommands::pasteTakesTheClassFont()
{
    OpenClass c;
    QVERIFY(c.started);
    RichTextField* hed = c.hed(Zgn12Sheet::Verhalten);
    c.focus(hed);
    hed->setText(QStringLiteral("Anfang Ende"));
    const QString font = c.frm->lblZgnTextFont()->text().trimmed();
    const int size = c.frm->cboFontSize()->currentText().toInt();
    // An empty label would make the font comparison below meaningless.
    QVERIFY(!font.isEmpty());
    for (bool backwards : {false, true}) {
        hed->setText(QStringLiteral("Anfang Ende"));
        // "Ende" selected, from right to left the second time.
        QTextCursor cursor = hed->textCursor();
        // "Anfang " is 7 characters, so "Ende" runs from 7 to 11. The first call sets the anchor,
        // the second moves the caret and keeps it.
        cursor.setPosition(backwards ? 11 : 7);
        cursor.setPosition(backwards ? 7 : 11, QTextCursor::KeepAnchor);
        hed->setTextCursor(cursor);
        // The clipboard takes ownership in setMimeData(), so it is not deleted here. It carries a
        // formatted and a plain version, as a word processor would offer.
        auto* mime = new QMimeData;
        mime->setHtml(
            QStringLiteral("<p style=\"font-family:'Courier New'; font-size:30pt\">Eins</p><p>Zwei</p>"));
        mime->setText(QStringLiteral("Eins\nZwei"));
        QApplication::clipboard()->setMimeData(mime);
        c.frm->Item(QStringLiteral("mnu_Bearbeiten_einfügen"))->trigger();
        QCOMPARE(hed->Text(), QStringLiteral("Anfang Eins\r\nZwei"));
        // 11 for "Anfang Eins", 1 for the paragraph end and 4 for "Zwei". Text() writes that end
        // as two characters, so offsets there run one further.
        QCOMPARE(hed->textCursor().position(), 16);
        // The whole area in the class font at the box's size; nothing of the pasted font stays.
        QCOMPARE(hed->TextFont().name, font);
        QCOMPARE(qRound(hed->TextFont().size), size);
        // The formats are searched fragment by fragment, as TextFont() alone might not reveal a
        // font left on one pasted piece.
        for (QTextBlock b = hed->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                QVERIFY(!f.hasProperty(QTextFormat::FontFamilies) &&
                        !f.hasProperty(QTextFormat::FontPointSize));
            }
        QVERIFY(c.frm->Item(QStringLiteral("mnu_Bearbeiten_undo"))->isEnabled() || hed->CanUndo());
        // A single undo has to take back the pasted text and restore the replaced "Ende"; paste
        // and font clean-up form one step.
        c.frm->Item(QStringLiteral("mnu_Bearbeiten_undo"))->trigger();
        QCOMPARE(hed->Text(), QStringLiteral("Anfang Ende"));
    }
}

void tst_EditCommands::sizeFromFormatMenu()
{
    OpenClass c;
    QVERIFY(c.started);
    RichTextField* hed = c.hed(Zgn12Sheet::Verhalten);
    hed->setText(QStringLiteral("Er lernt gern."));
    // One menu click must reach three places: the box in the toolbar, the text area and the stored
    // data of the first pupil, whose position is 1.
    c.frm->Item(QStringLiteral("mnuFormatTxtFontSize_4"))->trigger();
    QCOMPARE(c.frm->cboFontSize()->currentText(), QStringLiteral("12"));
    QCOMPARE(qRound(hed->TextFont().size), 12);
    QCOMPARE(hed->Text(), QStringLiteral("Er lernt gern."));
    QCOMPARE(c.form()->Schues()->Item(1)->Zgn12Data()->ZgnTexteFontSize(), 12);
}

void tst_EditCommands::comparisonInsertsAtCaret()
{
    OpenClass c;
    QVERIFY(c.started);
    ZgnDataCommands* cmd = ZgnDataCommands::Of(*c.frm);
    RichTextField* hed = c.hed(Zgn12Sheet::Verhalten);
    c.focus(hed);
    hed->setText(QStringLiteral("Gut."));
    // 4 is the position behind "Gut.", the end of the text.
    hed->SetCaretOffset(3, 4);
    // The command searches (here: a pupil of the class) and opens the window on the chosen report.
    {
        // The answerer must be in place before the trigger, because the search dialog is worked
        // while that call runs. The block ends it again, so later dialogs are not clicked through.
        forms::ScopedAnswerer driver([](QDialog& dlg) {
            dlg.findChild<QRadioButton*>(QStringLiteral("optSearch_3"))->click();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdShowZgn"))->click();
        });
        c.frm->Item(QStringLiteral("mnu_Ansicht_ZgnDaten"))->trigger();
    }
    QVERIFY(cmd->IsWndZgnDataShown());
    // At the bottom right of the screen, whole with its frame.
    frmZgnData* wnd = cmd->WndZgnData();
    const QRect area = wnd->screen()->availableGeometry();
    QVERIFY(area.contains(wnd->frameGeometry()));
    QCOMPARE(wnd->frameGeometry().bottomRight(), area.bottomRight());
    // Showing a report for comparison must not change the class open in the main window.
    QCOMPARE(c.frm->ZgnHost()->ActiveForm()->Kla()->KlaID(), c.id);
    // The teacher puts the caret behind the sentence and takes text over.
    c.focus(hed);
    hed->SetCaretOffset(3, 4);
    // Emitted in place of a click in the comparison window. The command adds the blank between the
    // two sentences itself, as the text handed over has none.
    Q_EMIT cmd->WndZgnData()->TextInsertClick(QStringLiteral("Eins.\r\nZwei."));
    QCOMPARE(hed->Text(), QStringLiteral("Gut. Eins.\r\nZwei."));
    // 4 for "Gut.", 1 for the blank, 5 for "Eins.", 1 for the line end and 5 for "Zwei." make 16.
    QCOMPARE(hed->GetCaretOffset(), 16); // right behind the text, the line end counted once
    // Checking a word leaves the window open, the whole report's check closes it.
    c.frm->Item(QStringLiteral("mnu_Spell_CheckEdWord"))->trigger();
    QVERIFY(cmd->IsWndZgnDataShown());
    c.frm->CloseToolWnds();
    // Lets the closing finish before the window's state is asked for.
    QCoreApplication::processEvents();
    QVERIFY(!cmd->IsWndZgnDataShown());
    // After the comparison just the class opened at the start is still counted as open.
    QCOMPARE(mod_Main::gobjApp->ZgnData()->KlasOpen()->Count(), 1);
}

KALMORA_TEST_MAIN(tst_EditCommands)
#include "tst_EditCommands.moc"
