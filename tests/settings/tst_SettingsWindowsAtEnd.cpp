/*
 * Opens one settings window per data row, changes a single entry in it and then closes the open
 * windows from inside the running dialog, as happens when the program ends. The data function
 * names the window, the obstacle to storing, the place to look afterwards and the entry expected
 * back. The test function prepares class and obstacle first, registers the callback that does the
 * typing, and only then builds and runs the dialog. The result is read twice: through storedAt
 * from database or disk, and from the entries that the EndOfWindows object has kept.
 */
#include "app/clsApp.h"
#include "core/CritErrorHandler.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"
#include "platform/registry/RegistryKey.h"
#include "settings/frmEinstOptionen.h"
#include "settings/frmEinstSData.h"
#include "settings/frmFormLayout.h"
#include "settings/frmFormMarg.h"
#include "settings/frmFormWappen.h"
#include "settings/frmFormZgnFonts.h"
#include "settings/frmFormZgnLayout.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// Where a row looks for what the end stored: "tbSchule.<column>" and "tbKlas.<column>" (the class
// open), "Optionen.<name>" on the disk.
QString storedAt(AppFixture& app, const QString& where, int kla)
{
    // The part before the first dot picks the source and everything after it is the name:
    // "tbKlas.ULDate" reads column ULDate of the row whose Klassen_ID is kla. For the other two
    // sources kla plays no part.
    const QString table = where.section(QLatin1Char('.'), 0, 0);
    const QString name = where.section(QLatin1Char('.'), 1);
    if (table == QLatin1String("Optionen"))
        return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, table, name);
    // A column name cannot be bound as a parameter, so it is put into the text in quotes, which
    // also lets names such as Namen_Schriftgröße through. Only the class id is bound.
    const QString sql = table == QLatin1String("tbKlas")
                            ? QStringLiteral("SELECT \"%1\" FROM tbKlas WHERE Klassen_ID = ?").arg(name)
                            : QStringLiteral("SELECT \"%1\" FROM tbSchule").arg(name);
    return app.Db()
        .Conn()
        .ExecuteScalar(sql, table == QLatin1String("tbKlas") ? QVariantList{kla} : QVariantList{})
        .toString();
}

// RAISE(ABORT) makes an UPDATE on tbKlas fail and undoes what that statement had changed. It must
// be created after the test's own UPDATE of the class, which it would refuse as well.
const QString Refuse = QStringLiteral(
    "CREATE TRIGGER refuse BEFORE UPDATE ON tbKlas BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");

} // namespace

// The program ends while a window of the settings is open with what she changed: it is stored as the
// window's OK stores it; where that is refused (the school's row missing, the settings file taking
// nothing, the class refused by her database), nothing is stored and what she changed comes back with
// the labels she sees. Nothing is asked and the window closes, also one that stays open after a refused
// OK.
class tst_SettingsWindowsAtEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEndStoresOrGivesBack_data()
    {
        QTest::addColumn<QString>("window");
        // Takes three forms: empty for no obstacle, the word "Einstellungen" for the blocked
        // settings folder, and otherwise an SQL statement that is run as it stands.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("where");
        // What is there afterwards.
        QTest::addColumn<QString>("value");
        // The entry given back; none where the end stored it.
        QTest::addColumn<QString>("keptLabel");
        QTest::addColumn<QString>("keptValue");
        const QString school = QStringLiteral("Grundschule Am Bach");
        QTest::newRow("Schuldaten") << "frmEinstSData" << QString() << "tbSchule.Schulname1" << school
                                    << QString() << QString();
        // With the row deleted the query finds nothing, so the expected value is an empty string,
        // while the typed name has to come back under its label.
        QTest::newRow("Schuldaten, ohne ihre Zeile")
            << "frmEinstSData"
            << "DELETE FROM tbSchule"
            << "tbSchule.Schulname1" << QString() << "Schulname, 1. Zeile" << school;
        // The test selects list index 3 and expects 4 in the column.
        QTest::newRow("Schullayout") << "frmFormLayout" << QString() << "tbSchule.SJahrFormat"
                                     << "4" << QString() << QString();
        QTest::newRow("Wappen / Landeskennung")
            << "frmFormWappen" << QString() << "Optionen.HeaderCountryUserText"
            << "Bayern" << QString() << QString();
        QTest::newRow("Optionen") << "frmEinstOptionen" << QString() << "Optionen.ZgnTexteFontSize"
                                  << "14" << QString() << QString();
        QTest::newRow("Optionen, Einstellungsdatei verweigert")
            << "frmEinstOptionen"
            << "Einstellungen"
            << "Optionen.ZgnTexteFontSize" << QString() << "Standard-Schriftgröße für Zeugnistexte"
            << "14";
        QTest::newRow("Zeugnisschriften") << "frmFormZgnFonts" << QString() << "tbKlas.Namen_Schriftgröße"
                                          << "15" << QString() << QString();
        // 12 is the size the test stores beforehand and must survive; 15 is the size chosen in the
        // window, which comes back.
        QTest::newRow("Zeugnisschriften, Klasse verweigert")
            << "frmFormZgnFonts" << Refuse << "tbKlas.Namen_Schriftgröße"
            << "12"
            << "Schriftgrad, Schülername"
            << "15";
        QTest::newRow("Zeugnislayout") << "frmFormZgnLayout" << QString() << "tbKlas.ULDate"
                                       << "255" << QString() << QString();
        // The column stays at 6, while the entry given back shows the margin after one step of the
        // scroll bar, 7,0 mm.
        QTest::newRow("Ränder / Lochung, Klasse verweigert")
            << "frmFormMarg" << Refuse << "tbKlas.Rand_Aussen"
            << "6"
            << "Ränder, Außen"
            << "7,0 mm";
    }
    void theEndStoresOrGivesBack()
    {
        QFETCH(QString, window);
        QFETCH(QString, refused);
        QFETCH(QString, where);
        QFETCH(QString, value);
        QFETCH(QString, keptLabel);
        QFETCH(QString, keptValue);
        AppFixture app;
        const int id = StoreKla(app.Db(), QStringLiteral("2a"), 2, 20102011, 2);
        // These starting values differ from what the callback enters, so an unchanged column can
        // be told from a stored one: ULDate goes from 0 to 255 when stored, Rand_Aussen stays 6
        // when refused.
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET \"Namen_Schriftgröße\" = 12, ULDate = 0, "
                                               "Lochung_Typ = 1, Rand_Aussen = 6 WHERE Klassen_ID = ?"),
                                {id});
        app.ZgnData()->KlasOpen()->AddNewFromDB(id);
        clsKla* kla = app.ZgnData()->KlasOpen()->Item(id).get();
        // A file where the settings folder lies takes nothing, whoever runs the test.
        const QString settings = QFileInfo(RegistryKey::HiveFile(RegistryRoot::CurrentUser)).absolutePath();
        if (refused == QLatin1String("Einstellungen")) {
            // The folder is moved aside, not deleted, so that it can be put back after the dialog
            // has closed. Opening the file for writing creates it under the folder's old name.
            QVERIFY(QDir().rename(settings, settings + QStringLiteral(".weg")));
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (!refused.isEmpty()) {
            app.Db().Conn().Execute(refused);
        }

        // Empty until the callback has made its entry, then filled just before the windows are
        // closed. Declared out here, it lasts to the end of the test and not just to the end of
        // the callback.
        std::optional<forms::Unattended> nobody;
        forms::EndOfWindows end;
        // The callback works on the open dialog while forms::Exec below is still running. It
        // captures by reference, so whatever it uses has to be declared before it and outlive it.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            const auto field = [&d](const char* name) {
                return d.findChild<QLineEdit*>(QString::fromLatin1(name));
            };
            const auto list = [&d](const char* name) {
                return d.findChild<QComboBox*>(QString::fromLatin1(name));
            };
            if (window == QLatin1String("frmEinstSData")) {
                field("txtSName_1")->setText(QStringLiteral("Grundschule Am Bach"));
            } else if (window == QLatin1String("frmFormLayout")) {
                list("cb_SJahrFormat")->setCurrentIndex(3);
            } else if (window == QLatin1String("frmFormWappen")) {
                // click() also emits clicked(), as a user's click does; setChecked() would emit
                // only toggled().
                d.findChild<QRadioButton*>(QStringLiteral("optCountryText_2"))->click();
                field("txtCountryName")->setText(QStringLiteral("Bayern"));
            } else if (window == QLatin1String("frmEinstOptionen")) {
                list("cboFontSizeZgnTxt")->setCurrentText(QStringLiteral("14"));
            } else if (window == QLatin1String("frmFormZgnFonts")) {
                list("cboNamen")->setCurrentText(QStringLiteral("15"));
            } else if (window == QLatin1String("frmFormZgnLayout")) {
                d.findChild<QCheckBox*>(QStringLiteral("chkULDate"))->click();
            } else {
                // The last branch stands for frmFormMarg, here and where the dialog is built. A
                // row for a further window needs its own branch in both chains.
                d.findChild<QScrollBar*>(QStringLiteral("vsc_Rand_Aussen"))
                    ->triggerAction(QAbstractSlider::SliderSingleStepSub);
            }
            nobody.emplace();
            // The work is done in the condition: windows are closed from the innermost outwards
            // until the call returns false.
            while (end.CloseInnermost()) {
            }
        });
        std::unique_ptr<QDialog> dlg;
        if (window == QLatin1String("frmEinstSData")) {
            dlg = std::make_unique<frmEinstSData>();
        } else if (window == QLatin1String("frmFormLayout")) {
            dlg = std::make_unique<frmFormLayout>();
        } else if (window == QLatin1String("frmFormWappen")) {
            // Init is called through the concrete type before the pointer moves into dlg, which
            // knows the window only as a QDialog.
            auto wappen = std::make_unique<frmFormWappen>();
            wappen->Init(app.App()->Settings());
            dlg = std::move(wappen);
        } else if (window == QLatin1String("frmEinstOptionen")) {
            auto options = std::make_unique<frmEinstOptionen>();
            options->Init(app.App()->Settings());
            dlg = std::move(options);
        } else if (window == QLatin1String("frmFormZgnFonts")) {
            auto fonts = std::make_unique<frmFormZgnFonts>();
            fonts->Init(kla);
            dlg = std::move(fonts);
        } else if (window == QLatin1String("frmFormZgnLayout")) {
            auto layout = std::make_unique<frmFormZgnLayout>();
            layout->Init(kla);
            dlg = std::move(layout);
        } else {
            auto margins = std::make_unique<frmFormMarg>();
            margins->Init(kla, nullptr);
            dlg = std::move(margins);
        }
        // The count is not tied to this dialog, so its value just before the run serves as the
        // baseline for the comparison below.
        const long reported = CritErrorHandler::ReportedCount();
        // Rejected is expected in all rows, also where the entry was stored, so the result code
        // does not tell whether storing worked.
        QCOMPARE(forms::Exec(*dlg), int(QDialog::Rejected));
        QVERIFY(!dlg->isVisible());
        // The folder has to be back before storedAt reads the setting from the disk. The file goes
        // first, because QDir::rename does not replace an existing target.
        if (refused == QLatin1String("Einstellungen")) {
            QVERIFY(QFile::remove(settings));
            QVERIFY(QDir().rename(settings + QStringLiteral(".weg"), settings));
        }
        QCOMPARE(storedAt(app, where, id), value);
        const QList<forms::TypedWindow> kept = end.Typed();
        // An empty label marks the rows where storing succeeds: no further error may have been
        // reported and no window may have kept entries.
        if (keptLabel.isEmpty()) {
            QCOMPARE(CritErrorHandler::ReportedCount(), reported);
            QCOMPARE(kept.size(), 0);
            return;
        }
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().title, dlg->windowTitle());
        // Fields of all parts go into one list, so the comparison also fails if an entry she did
        // not change is given back; how they are grouped into parts is not checked.
        QList<QPair<QString, QString>> fields;
        for (const forms::TypedPart& part : kept.first().parts)
            for (const forms::TypedField& f : part.fields)
                fields << qMakePair(f.label, f.value);
        // The extra parentheses keep the macro from splitting its argument at the commas of the
        // type and the braces.
        QCOMPARE(fields, (QList<QPair<QString, QString>>{{keptLabel, keptValue}}));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
KALMORA_TEST_MAIN(tst_SettingsWindowsAtEnd)
#include "tst_SettingsWindowsAtEnd.moc"
