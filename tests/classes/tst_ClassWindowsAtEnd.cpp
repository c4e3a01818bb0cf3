/*
 * Opens four class dialogs, types into them and lets the end of the program close them, then
 * checks the stored class and what was given back. Each data row names the window, the entry, the
 * column of class "3a" to read afterwards, and the label and value expected back, both empty where
 * the end stored the entry. The dialog runs through forms::Exec, and the second callback of
 * ErrorCatcher types and closes from inside that run, so the checks after it see the finished
 * outcome. The catcher, the EndOfWindows object and the optional Unattended are shared by the
 * callbacks and outlive the dialogs.
 */
#include "app/clsApp.h"
#include "classes/dlg_Path.h"
#include "classes/frmEinstZgnDate.h"
#include "classes/frmKlaEinst.h"
#include "classes/frmKlaNew.h"
#include "core/CritErrorHandler.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

namespace {

// The column name is put into the SQL text because a bound parameter can stand only for a value;
// the class id is bound.
QString stored(AppFixture& app, const QString& column, int kla)
{
    return app.Db()
        .Conn()
        .ExecuteScalar(QStringLiteral("SELECT \"%1\" FROM tbKlas WHERE Klassen_ID = ?").arg(column), {kla})
        .toString();
}

int classCount(AppFixture& app)
{
    return app.Db().Conn().ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbKlas")).toInt();
}

// The row of the folder tree that shows path.
QModelIndex shown(QTreeView* tree, const QString& path)
{
    // A std::function, because the lambda has to call itself by name to go down a level.
    const std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex at = tree->model()->index(row, 0, parent);
            const QString here = at.data(QFileSystemModel::FilePathRole).toString();
            if (here == path)
                return at;
            // The slash keeps a sibling with a longer name apart: "/tmp/a" is no parent of
            // "/tmp/ab". The root "/" already ends in one and gets no second. The search goes down
            // only into the row that leads to path, for "/tmp/x/b" through "/", "/tmp" and
            // "/tmp/x".
            if (path.startsWith(here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')))
                return find(at);
        }
        // An invalid index where no row matches; QFileSystemModel loads folders lazily, and only
        // rows it has loaded are counted.
        return QModelIndex();
    };
    return find(tree->rootIndex());
}

} // namespace

// The program ends while a window of the classes is open with what she typed: where its OK only
// stores, the end stores it as OK does; where OK does more (makes a class, hands a folder on) or
// refuses, nothing is stored and what she changed comes back with the labels she sees, for the file
// of what she typed. Nothing is asked and the window closes.
class tst_ClassWindowsAtEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEndStoresOrGivesBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        // The column of class "3a" afterwards, and its value.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        // The entry given back; none where the end stored it.
        QTest::addColumn<QString>("keptLabel");
        QTest::addColumn<QString>("keptValue");
        QTest::newRow("Klasse einrichten, Klassenlehrerin") << "frmKlaEinst"
                                                            << "Lehrerin"
                                                            << "Klassenlehrer"
                                                            << "Frau Özdemir" << QString() << QString();
        // The day is picked in a second dialog opened from the first, so the end has two windows
        // to close and the date must pass through both to reach the class.
        QTest::newRow("Klasse einrichten, Tag im offenen Kalender") << "frmKlaEinst"
                                                                    << "Kalender"
                                                                    << "Datum"
                                                                    << "24.06.2015" << QString() << QString();
        QTest::newRow("Klasse einrichten, Klasse gibt es schon") << "frmKlaEinst"
                                                                 << "3b"
                                                                 << "Klassenbezeichnung"
                                                                 << "3a"
                                                                 << "Klasse"
                                                                 << "3b";
        // The heading named with the card it heads.
        QTest::newRow("Klasse einrichten, Klasse gibt es schon, Überschrift")
            << "frmKlaEinst"
            << "3b Titel"
            << "Klassenbezeichnung"
            << "3a"
            << "Zeugnisüberschrift (Jahreszeugnis), 1. Zeile"
            << "Jahreszeugnis 2015";
        QTest::newRow("Zeugnisausgabedatum der offenen Klasse") << "frmEinstZgnDate"
                                                                << "Klasse"
                                                                << "Datum"
                                                                << "24. Juni 2015" << QString() << QString();
        // The text typed is the same as in the row before; without a chosen class it has nowhere
        // to be stored, so "3a" must not show it and it comes back.
        QTest::newRow("Zeugnisausgabedatum, keine Klasse gewählt") << "frmEinstZgnDate"
                                                                   << "keine"
                                                                   << "Datum"
                                                                   << "01.02.2011"
                                                                   << "Zeugnisausgabedatum"
                                                                   << "24. Juni 2015";
        QTest::newRow("Klasse neu") << "frmKlaNew"
                                    << "3c"
                                    << "Klassenbezeichnung"
                                    << "3a"
                                    << "Klassenbezeichnung"
                                    << "3c";
        // The half-year she chose again after a level cleared it is the class's too.
        QTest::newRow("Klasse neu, Halbjahr wie vorgewählt") << "frmKlaNew"
                                                             << "2. HJ"
                                                             << "Klassenbezeichnung"
                                                             << "3a"
                                                             << "Halbjahr"
                                                             << "2. HJ";
        // Only the end of the path: the temporary folder has its name at run time, and the test
        // puts it in front.
        QTest::newRow("Verzeichnis auswählen") << "dlg_Path"
                                               << "b"
                                               << "Klassenbezeichnung"
                                               << "3a"
                                               << "Ordner"
                                               << "b/";
    }
    void theEndStoresOrGivesBack()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, keptLabel);
        QFETCH(QString, keptValue);
        AppFixture app;
        QTemporaryDir folders;
        QVERIFY(QDir(folders.path()).mkpath(QStringLiteral("a")) && QDir(folders.path()).mkpath("b"));
        // QFETCH made a local copy, so the row itself keeps "b/".
        if (window == QLatin1String("dlg_Path"))
            keptValue = folders.filePath(keptValue);
        const int kla = StoreKla(app.Db(), QStringLiteral("3a"), 3, 20142015, 2);
        // Differs from "3a" in its name alone, so renaming "3a" to "3b" meets a class that exists.
        StoreKla(app.Db(), QStringLiteral("3b"), 3, 20142015, 2);
        const int classes = classCount(app);
        // The class has to be loaded into the open classes before Item can give it to the dialogs.
        // The pointers are only borrowed, and app outlives their use.
        clsKlas* klas = app.ZgnData()->KlasOpen().get();
        klas->AddNewFromDB(kla);
        clsKla* open = klas->Item(kla).get();

        // Empty while she types and filled just before the windows close. It is declared out here
        // so that it lasts beyond the callback that fills it.
        std::optional<forms::Unattended> nobody;
        forms::EndOfWindows end;
        QStringList asked;
        // The first callback notes the text of each message box and answers OK; the rows that
        // store expect that list to stay empty.
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r.text;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                const auto field = [&d](const char* name) { return d.findChild<QLineEdit*>(name); };
                // The click on cmdSetDate further down opens this dialog, and the same callback
                // runs for it before the click returns. Only the calendar is closed here; the
                // outer call then goes on and closes frmKlaEinst.
                if (d.objectName() == QLatin1String("frmKlaEinstDate")) {
                    // The end comes while she moves through the calendar.
                    d.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2015, 6, 24));
                    nobody.emplace();
                    // A failing QVERIFY leaves only this lambda, not the test function.
                    QVERIFY(end.CloseInnermost());
                    return;
                }
                if (window == QLatin1String("frmKlaEinst")) {
                    if (typed == QLatin1String("Lehrerin"))
                        field("txtKlaLehrer")->setText(QStringLiteral("Frau Özdemir"));
                    else if (typed == QLatin1String("Kalender"))
                        d.findChild<QPushButton*>(QStringLiteral("cmdSetDate"))->click();
                    else if (typed == QLatin1String("3b Titel")) {
                        field("txtKlaBez")->setText(QStringLiteral("3b"));
                        field("txtZgnTitle_1")->setText(QStringLiteral("Jahreszeugnis 2015"));
                    } else
                        field("txtKlaBez")->setText(typed);
                } else if (window == QLatin1String("frmEinstZgnDate")) {
                    // Both rows of this window type the same date; they differ in whether a class
                    // was made the active one before the dialog ran.
                    field("txtDate")->setText(QStringLiteral("24. Juni 2015"));
                } else if (window == QLatin1String("frmKlaNew")) {
                    // The level comes first because choosing it clears the half-year; the other
                    // way round, the half-year chosen below would be lost again.
                    d.findChild<QComboBox*>(QStringLiteral("cboKlaSt"))->setCurrentIndex(2);
                    if (typed == QLatin1String("2. HJ"))
                        d.findChild<QComboBox*>(QStringLiteral("cboHj"))->setCurrentIndex(1);
                    else
                        field("txtKlaBez")->setText(typed);
                } else {
                    auto* tree = d.findChild<QTreeView*>(QStringLiteral("ftvFolder"));
                    tree->setCurrentIndex(shown(tree, folders.filePath(typed)));
                }
                // In the calendar row the inner call has already filled it.
                if (!nobody)
                    nobody.emplace();
                // Closes from the inside out until no window is left to close.
                while (end.CloseInnermost()) {
                }
            });
        // The count runs on through the whole program, so only its change during this row tells
        // anything.
        const long reported = CritErrorHandler::ReportedCount();
        // Starts as the opposite of what is expected, so the check below passes only on a value
        // that Exec returned.
        int result = QDialog::Accepted;
        // Copied while the dialog lives, since each dialog is gone at the end of its block and the
        // title is compared after that.
        QString title;
        if (window == QLatin1String("frmKlaEinst")) {
            frmKlaEinst dlg(nullptr, QDate(2015, 6, 1));
            dlg.Init(open);
            title = dlg.windowTitle();
            result = forms::Exec(dlg);
        } else if (window == QLatin1String("frmEinstZgnDate")) {
            frmEinstZgnDate dlg(nullptr, QDate(2015, 6, 1));
            dlg.Init(app.ZgnData());
            // The row "keine" skips this and so runs with no class chosen.
            if (typed == QLatin1String("Klasse"))
                dlg.setActiveKla(open);
            title = dlg.windowTitle();
            result = forms::Exec(dlg);
        } else if (window == QLatin1String("frmKlaNew")) {
            frmKlaNew dlg(nullptr, QDate(2015, 6, 1));
            title = dlg.windowTitle();
            result = forms::Exec(dlg);
        } else {
            dlg_Path dlg;
            dlg.setSelPath(folders.path());
            title = dlg.windowTitle();
            result = forms::Exec(dlg);
            // Nothing is done with the folder: its caller gets none.
            QCOMPARE(dlg.SelPath(), QString());
        }
        // Rejected also where the entry was stored: the caller is never told that OK was pressed.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(CritErrorHandler::ReportedCount(), reported);
        QCOMPARE(stored(app, column, kla), value);
        // A class made by the end would show here, above all for frmKlaNew with "3c".
        QCOMPARE(classCount(app), classes);
        const QList<forms::TypedWindow> kept = end.Typed();
        if (keptLabel.isEmpty()) {
            QCOMPARE(kept.size(), 0);
            QCOMPARE(asked, QStringList());
            return;
        }
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().title, title);
        // Label and value pairs of all parts in one list, so a row need not say which part of the
        // window holds its field.
        QList<QPair<QString, QString>> fields;
        for (const forms::TypedPart& part : kept.first().parts)
            for (const forms::TypedField& f : part.fields)
                fields << qMakePair(f.label, f.value);
        // Looks for one pair instead of comparing the whole list, because a row may change more
        // than one field: "3b Titel" sets the name and the heading and names only the heading. On
        // failure the number of fields and the first label are printed; value(0) gives an empty
        // pair for an empty list, where first() must not be called.
        QVERIFY2(fields.contains(qMakePair(keptLabel, keptValue)),
                 qPrintable(QStringLiteral("%1 / %2").arg(fields.size()).arg(fields.value(0).first)));
    }
};

KALMORA_TEST_MAIN(tst_ClassWindowsAtEnd)
#include "tst_ClassWindowsAtEnd.moc"
