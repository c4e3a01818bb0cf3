/*
 * Runs the two import wizards from start to result: a scripted assistant takes the place of real
 * import pages, the test clicks the finish button or presses Escape, and the outcome is read from
 * the message boxes, the class in memory and the database. The assistants answer from plain tables
 * that a test fills beforehand. The wizard takes the assistant over, so a test may use its pointer
 * only while the wizard lives. Tests that finish a wizard set up an ErrorCatcher first, so that
 * boxes and reported error places can be checked afterwards.
 */
#include "pupils/PupilsFixture.h"

#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "platform/controls/ZgnImpNosCtrl.h"
#include "platform/controls/ZgnImpSchuesCtrl.h"
#include "pupils/frmNotenImp.h"
#include "pupils/frmSchuesImp.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QHash>
#include <QPushButton>
#include <QtTest>

namespace {

// A grade book of the test's making: what the window asks it is answered from its tables.
class ScriptedNos : public ZgnImpNosCtrl {
public:
    // Filled by the wizard through AddFach, in call order, so a test can check which subjects are
    // offered and in what sequence.
    QList<QPair<QString, qint32>> offered;
    QList<std::shared_ptr<NosImpFach>> faecher;
    // Shared with the wizard by pointer: what the import writes into an entry, such as a new
    // KlaSchueID, is visible to the test here.
    QList<std::shared_ptr<NosImpSchue>> schues;
    QHash<QString, qint32> notes; // "fach|hj|schue"
    // Kept apart from notes, so a book can hold a grade for a half-year and still report none for
    // it; missingHalfYearGrades relies on that.
    QSet<QString> withNotes;      // "fach|hj"

    void Init(const QString&, const QString&, const QString&) override
    {
        // There are no pages to walk through, so the step state is announced from within Init; the
        // step methods can stay empty and a test can finish right after show.
        Q_EMIT StepChanged(false, false, true);
    }
    void AddFach(const QString& vName, qint32 vKlaPos) override { offered.append({vName, vKlaPos}); }
    void AddKlaSchue(const QString&, const QString&, const QString&) override {}
    QList<std::shared_ptr<NosImpFach>> Faecher() const override { return faecher; }
    QList<std::shared_ptr<NosImpSchue>> Schues() const override { return schues; }
    bool IsNosExist(const QString& f, qint32 hj) const override
    {
        return withNotes.contains(f + QStringLiteral("|%1").arg(hj));
    }
    qint32 GetNote(const QString& f, qint32 hj, const QString& s) const override
    {
        // A key never entered gives 0, the value for no grade, because QHash::value falls back to
        // a default qint32. For subject M, half-year 2 and pupil b the key is "M|2|b".
        return notes.value(f + QStringLiteral("|%1|").arg(hj) + s);
    }
    void ShowNextStep() override {}
    void ShowPrevStep() override {}

    // A subject "M" for class position p with grades for half-year hj.
    void addFach(qint32 pos, qint32 hj = 2)
    {
        // "M" is the key that withNotes and the grades of addSchue are filed under, while "Mathe"
        // is the name shown in messages.
        faecher.append(
            std::make_shared<NosImpFach>(NosImpFach{QStringLiteral("Mathe"), QStringLiteral("M"), pos}));
        withNotes.insert(QStringLiteral("M|%1").arg(hj));
    }
    // An empty klaID makes the entry a pupil still to be added; otherwise it is the SchueID of the
    // pupil it belongs to. The grade is filed under hj whether or not addFach announced that
    // half-year.
    void addSchue(const QString& key, const QString& klaID, qint32 note, qint32 hj = 2)
    {
        auto s = std::make_shared<NosImpSchue>();
        s->Key = key;
        s->KlaSchueID = klaID;
        s->Name = QStringLiteral("Neu") + key;
        s->Vorname = QStringLiteral("V");
        s->Geschl = 1;
        schues.append(s);
        notes.insert(QStringLiteral("M|%1|").arg(hj) + key, note);
    }
};

// Counterpart for the import of pupils without grades. Its items are handed out by value, so
// unlike with ScriptedNos a change the wizard makes to one does not come back to the test.
class ScriptedSchues : public ZgnImpSchuesCtrl {
public:
    QList<ExtSchueItem> items;
    void Init(const QString&, const QString&, const QString&) override
    {
        Q_EMIT StepChanged(false, false, true);
    }
    void AddKlaSchue(const QString&, const QString&) override {}
    QList<ExtSchueItem> Schues() const override { return items; }
    void ShowNextStep() override {}
    void ShowPrevStep() override {}
};

// Shows the wizard on the class with the test's assistant (which the wizard takes over).
template <class Wizard, class Assistant>
void showWith(Wizard& dlg, const std::shared_ptr<clsKla>& kla, Assistant* ctrl)
{
    // The class is set before the assistant here, while escapeCancels does it the other way round,
    // so the wizards have to cope with both orders.
    dlg.Init(kla);
    dlg.SetImpAssist(ctrl);
    dlg.show();
}

void finish(QDialog& d)
{
    // click() runs the import before it returns, so the caller can check the outcome in its next
    // statement.
    d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
}

} // namespace

class tst_frmNotenImp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subjectsOffered()
    {
        PupilsFixture p(3, {"A"});
        for (int pos : {2, 3, 4, 7})
            p.AddFa(3, pos, QStringLiteral("F%1").arg(pos));
        auto kla = p.Open();
        auto* ctrl = new ScriptedNos;
        frmNotenImp dlg;
        showWith(dlg, kla, ctrl);
        SaveScreenshot(&dlg, QStringLiteral("frmNotenImp"));
        QList<qint32> positions;
        for (const auto& [name, pos] : ctrl->offered)
            positions << pos;
        // Position 1 is offered although the test adds no subject there. The order is not by
        // number: the odd positions 1, 3, 7 come first, then the even 2 and 4.
        QCOMPARE(positions, (QList<qint32>{1, 3, 7, 2, 4}));
        QCOMPARE(ctrl->offered[0].first, QStringLiteral("Religionslehre"));
    }

    void missingHalfYearGrades()
    {
        PupilsFixture p(3, {"A"}, 1);
        auto kla = p.Open();
        auto* ctrl = new ScriptedNos;
        ctrl->addFach(1, 2); // grades of the other half-year only
        // This grade is filed under half-year 1, yet withNotes holds only "M|2". IsNosExist("M",
        // 1) is therefore false, and the import must be refused although GetNote would find 200.
        ctrl->addSchue(QStringLiteral("n1"), QString(), 200, 1);
        ErrorCatcher errors;
        frmNotenImp dlg;
        showWith(dlg, kla, ctrl);
        finish(dlg);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes()[0].text.contains(QStringLiteral("keine Halbjahresnoten :\r-  Mathe")));
        // After a refusal the wizard stays open and counts as canceled, and the new pupil n1 has
        // reached neither the class nor the table.
        QVERIFY(dlg.isVisible() && dlg.IsCanceled());
        QCOMPARE(kla->Schues()->Count(), 1);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 1);
    }

    void wholeGradesOnly_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("refused");
        // Notation 1 takes whole grades only: 225, a step below a plain 2, and the mark 10 are
        // refused, 300 passes. Notation 4 takes 225 as well.
        QTest::newRow("notation 1, 225") << 1 << 225 << true;
        QTest::newRow("notation 1, mark 10") << 1 << 10 << true;
        QTest::newRow("notation 1, 300") << 1 << 300 << false;
        QTest::newRow("notation 4, 225") << 4 << 225 << false;
    }
    void wholeGradesOnly()
    {
        QFETCH(int, notation);
        QFETCH(int, note);
        QFETCH(bool, refused);
        PupilsFixture p(3, {});
        auto kla = p.Open();
        kla->setNoBezArt(notation);
        auto* ctrl = new ScriptedNos;
        ctrl->addFach(1);
        ctrl->addSchue(QStringLiteral("n1"), QString(), note);
        ErrorCatcher errors;
        frmNotenImp dlg;
        showWith(dlg, kla, ctrl);
        finish(dlg);
        // Both outcomes show a box; only the refusal's begins with this text.
        QCOMPARE(errors.Boxes()[0].text.startsWith(QStringLiteral("Die Importdaten enthalten ungültige")),
                 refused);
        // The subject sits at position 1, so its grades go to column No1. An accepted grade is
        // found there once, a refused one not at all.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No1 = ?"), {note}),
                 refused ? 0 : 1);
        QCOMPARE(dlg.IsCanceled(), refused);
    }

    // Pupil A has 300, pupil B nothing; the book gives A 0 and B 200; a new pupil gets 400 unasked.
    void existingGrades_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("gradeA");
        QTest::addColumn<int>("gradeB");
        QTest::addColumn<int>("pupils");
        QTest::newRow("Ja replaces, 0 clears") << int(forms::Answer::Yes) << 0 << 200 << 3;
        QTest::newRow("Nein fills the empty") << int(forms::Answer::No) << 300 << 200 << 3;
        QTest::newRow("Abbrechen writes nothing") << int(forms::Answer::Cancel) << 300 << 0 << 2;
    }
    void existingGrades()
    {
        QFETCH(int, answer);
        QFETCH(int, gradeA);
        QFETCH(int, gradeB);
        QFETCH(int, pupils);
        PupilsFixture p(3, {"A", "B"});
        // Only A gets a row. B has none, so filling B's grade also covers a pupil whose report
        // data was never stored.
        p.app.Db().Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No3) VALUES (?, 300)"),
                                  {p.ids[0]});
        p.AddFa(3, 3, QStringLiteral("Mathematik"));
        auto kla = p.Open();
        auto* ctrl = new ScriptedNos;
        ctrl->addFach(3);
        ctrl->addSchue(QStringLiteral("a"), p.ids[0], 0);
        ctrl->addSchue(QStringLiteral("b"), p.ids[1], 200);
        ctrl->addSchue(QStringLiteral("c"), QString(), 400);
        int questions = 0;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            // Only the question with three buttons is counted and answered from the data row.
            // Other boxes, such as a closing message, get OK and must not disturb the count.
            if (r.buttons != forms::Buttons::YesNoCancel)
                return forms::Answer::OK;
            ++questions;
            return forms::Answer(answer);
        });
        frmNotenImp dlg;
        showWith(dlg, kla, ctrl);
        finish(dlg);
        QCOMPARE(questions, 1);
        // Gives 0 both for a cleared grade and for a pupil without a row, which is B's state after
        // "Abbrechen".
        auto grade = [&](const QString& id) {
            return p.app.Db()
                .Conn()
                .ExecuteScalar(QStringLiteral("SELECT No3 FROM tbZgn34Data WHERE SchueID = ?"), {id})
                .toInt();
        };
        QCOMPARE(grade(p.ids[0]), gradeA);
        QCOMPARE(grade(p.ids[1]), gradeB);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), pupils);
        if (pupils == 3) {
            // The import writes the new pupil's ID back into the shared entry, and only through it
            // can the test look up the grade of a pupil it did not create.
            QVERIFY(!ctrl->schues[2]->KlaSchueID.isEmpty());
            QCOMPARE(grade(ctrl->schues[2]->KlaSchueID), 400);
            QVERIFY(!dlg.IsCanceled());
        }
        QCOMPARE(errors.Count(), 0);
    }

    // The new pupil's report data cannot be written: no pupil, no grade, the items' new IDs cleared;
    // the next finish adds the pupil once.
    void failingWriteLeavesNothing()
    {
        PupilsFixture p(3, {"A"});
        auto kla = p.Open();
        // The trigger would let A's 200 pass and aborts on the new pupil's 400. An empty table
        // afterwards shows that nothing of the import is kept, not even the part that could be
        // written.
        p.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER failData BEFORE INSERT ON tbZgn34Data WHEN NEW.No1 = 400 "
                           "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        auto* ctrl = new ScriptedNos;
        ctrl->addFach(1);
        ctrl->addSchue(QStringLiteral("a"), p.ids[0], 200);
        ctrl->addSchue(QStringLiteral("c"), QString(), 400);
        ErrorCatcher errors;
        frmNotenImp dlg;
        showWith(dlg, kla, ctrl);
        finish(dlg);
        QCOMPARE(errors.Places(), QStringList{"cSchues :: SyncWithZgnData"});
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 1);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data")), 0);
        QCOMPARE(kla->Schues()->Count(), 1);
        // The grade must be gone from memory too, or A would show one that is not stored.
        QCOMPARE(kla->Schues()->Item(1)->Zgn36Data()->Note(1), 0);
        // An ID left behind would make the next finish take this pupil for one already in the
        // class.
        QVERIFY(ctrl->schues[1]->KlaSchueID.isEmpty());
        QVERIFY(dlg.isVisible() && dlg.IsCanceled());

        p.app.Db().Conn().Execute(QStringLiteral("DROP TRIGGER failData"));
        finish(dlg);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 2);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data")), 2);
        QVERIFY(!dlg.IsCanceled());
    }

    void pupilsTakenUnchanged()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        auto* ctrl = new ScriptedSchues;
        ExtSchueItem it;
        // A name of 45 characters, a null first name and Geschl 0 must be stored without being
        // cut, corrected or questioned; the success message is the only box.
        it.Name = QString(45, u'x');
        it.Vorname = QString();
        it.Geschl = 0;
        ctrl->items = {it};
        ErrorCatcher errors;
        frmSchuesImp dlg;
        showWith(dlg, kla, ctrl);
        finish(dlg);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes()[0].text, QStringLiteral("Die Schüler wurden erfolgreich importiert."));
        QCOMPARE(
            p.app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("length(Name) = 45 AND Geschl = 0")),
            1);
        QVERIFY(!dlg.IsCanceled());
    }

    void escapeCancels()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        // One pass for each wizard. SetImpAssist is called on the concrete type, since the two get
        // different assistants; the rest goes through the common base.
        for (int w = 0; w < 2; ++w) {
            std::unique_ptr<frmImpWizard> dlg;
            if (w == 0) {
                auto* d = new frmNotenImp;
                d->SetImpAssist(new ScriptedNos);
                dlg.reset(d);
            } else {
                auto* d = new frmSchuesImp;
                d->SetImpAssist(new ScriptedSchues);
                dlg.reset(d);
            }
            dlg->Init(kla);
            dlg->show();
            QTest::keyClick(dlg.get(), Qt::Key_Escape);
            QVERIFY(!dlg->isVisible());
            QVERIFY(dlg->IsCanceled());
        }
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 0);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KALMORA_TEST_MAIN(tst_frmNotenImp)
#include "tst_frmNotenImp.moc"
