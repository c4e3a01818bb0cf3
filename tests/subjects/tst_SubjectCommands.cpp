/*
 * Runs the subject combination dialog from the main window's command and checks that a pupil's
 * grade moves along with its subject. The class is stored in the database, loaded into the
 * facade's open classes, and shared with a small form window that stands in the MDI area.
 * Triggering the command opens the dialog, the ErrorCatcher callback operates it while it is open,
 * and the result is read back from the same class object. The database rows therefore have to
 * exist before the class is loaded, and the callback before the trigger.
 */
#include "core/GlobalTexts.h"
#include "mainwindow/frm_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "reportforms/common/ZgnForm.h"
#include "subjects/FachGrid.h"
#include "subjects/frmKlaFas.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// An open report form of a class held by the facade.
class FormWindow : public QWidget, public ZgnForm {
public:
    // Shares ownership of the class, because Kla() hands out a raw pointer that must stay valid as
    // long as the window is open.
    explicit FormWindow(std::shared_ptr<clsKla> kla) : m_kla(std::move(kla)) {}
    clsKla* Kla() const override { return m_kla.get(); }
    clsSchues* Schues() const override { return m_kla->Schues().get(); }
    void PrintZgn(PrintEngine&, qint32, qint32, bool, bool, std::optional<qint32>) override {}

private:
    std::shared_ptr<clsKla> m_kla;
};

} // namespace

// The subject dialogs reached through the main window's commands.
class tst_SubjectCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void combinationThroughTheMainWindow()
    {
        AppFixture app;
        DbFixture& f = app.Db();
        const int kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
        f.AddKlaFa(kla, 2, f.AddFa(4, QStringLiteral("Deutsch")));
        f.AddKlaFa(kla, 3, f.AddFa(4, QStringLiteral("Englisch")));
        f.AddKlaFa(kla, 5, f.AddFa(4, QStringLiteral("Sport")));
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(id, 2);
        // Grades belong to a position, not to a subject: No3 is the grade at position 3, where
        // Englisch stands.
        f.Conn().Execute(QStringLiteral("UPDATE tbZgn34Data SET No3 = 175 WHERE SchueID = ?"), {id});
        app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
        auto k = app.ZgnData()->KlasOpen()->Item(kla);
        k->Schues()->MoveFirst();

        frm_Main frm;
        for (const char* name : {"mnuFasKomb", "mnuDataKlaGesNos", "mnu_Einstellungen_Faecher"})
            QVERIFY2(frm.HasCommand(QString::fromLatin1(name)), name);
        auto* form = new FormWindow(k);
        QMdiSubWindow* sub = frm.MdiArea()->addSubWindow(form);
        sub->show();
        // The trigger below passes no class, so the form that shows it is made the active window
        // first.
        frm.MdiArea()->setActiveSubWindow(sub);

        // Called for a dialog that opens during the trigger; other dialogs than frmKlaFas are left
        // alone. The first argument is empty, as no message box needs an answer here.
        ErrorCatcher errors(nullptr, [](QDialog& dlg) {
            auto* kf = qobject_cast<frmKlaFas*>(&dlg);
            if (!kf)
                return;
            // Englisch is taken off position 3 first and then inserted at 5, where it replaces
            // Sport.
            kf->Grid()->SetFaSelection(3);
            dlg.findChild<QPushButton*>(QStringLiteral("cmdRemove"))->click();
            kf->Grid()->SetFaSelection(5);
            auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwFas"));
            list->clearSelection();
            list->findItems(QStringLiteral("Englisch"), Qt::MatchExactly).first()->setSelected(true);
            dlg.findChild<QPushButton*>(QStringLiteral("cmdInsert"))->click();
            dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frm.Item(QStringLiteral("mnuFasKomb"))->trigger();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(form->Kla()->KlaFas()->Item(5)->Bez(), QStringLiteral("Englisch"));
        // The 175 entered at position 3 must now be found at position 5, and position 3 must read
        // 0. A grade left behind would belong to no subject.
        QCOMPARE(form->Kla()->GetNoteBySchue(5, 1), 175);
        QCOMPARE(form->Kla()->GetNoteBySchue(3, 1), 0);
    }
};

KALMORA_TEST_MAIN(tst_SubjectCommands)
#include "tst_SubjectCommands.moc"
