#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsDBTextData.h"
#include "platform/shell/Drives.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/frmTexteImp.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {
// Keeps every caption the step label painted, each once in a row.
class CaptionLog : public QObject {
public:
    explicit CaptionLog(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList captions;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_label->text().isEmpty() &&
            (captions.isEmpty() || captions.last() != m_label->text()))
            captions << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

QPushButton* Btn(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QLatin1String(name));
}
QLineEdit* Edit(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QLatin1String(name));
}
} // namespace

class TestTexteImp : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    std::unique_ptr<QTemporaryDir> m_exch;
    std::unique_ptr<TextBankFixture> m_src;

    QString Temp() const
    {
        return mod_Main::gobjApp->Settings()->AppDataPath() + frmTexteImp::TempFileName();
    }
    int Count(int art) { return m_fx->Bank().Count(TextBankFixture::TextTable(art)); }
    // Chooses the file through the file dialog, as the teacher does.
    void Choose(frmTexteImp& dlg, const QString& file)
    {
        forms::ScopedAnswerer pick([file](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            QVERIFY(fd);
            QCOMPARE(fd->windowTitle(), QStringLiteral("Importdatei öffnen"));
            fd->selectFile(file);
            d.accept();
        });
        Btn(dlg, "cmdFile")->click();
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        m_exch = std::make_unique<QTemporaryDir>();
        m_src = std::make_unique<TextBankFixture>(m_exch->path(), QStringLiteral("Kollegin.qmt"));
        const int k1 = m_src->AddKrit(1, 1, QStringLiteral("Fleiß"));
        m_src->AddText(1, k1, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft."));
        m_src->AddText(1, k1, 3, QStringLiteral("£ malt."), QStringLiteral("£ malt."));
        const int k3 = m_src->AddKrit(3, 4, QStringLiteral("Betragen"));
        for (int i = 1; i <= 3; ++i)
            m_src->AddText(3, k3, i, QStringLiteral("£ ist höflich %1.").arg(i),
                           QStringLiteral("£ ist höflich."));
        const int k4 = m_src->AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_src->AddText(4, k4, 0, QStringLiteral("£ fehlte."), QStringLiteral("£ fehlte."));
        m_fx->Open();
        mod_Main::gobjApp->Settings()->Optionen()->setFolderDataExch(m_exch->path());
    }
    void cleanup()
    {
        m_fx.reset();
        m_src.reset();
        m_exch.reset();
    }

    void opensWithOtherFolder()
    {
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        QCOMPARE(Edit(dlg, "txtTextDB")->text(), QStringLiteral("Schule.qmt"));
        auto* removable = dlg.findChild<QRadioButton*>(QStringLiteral("optFolder_0"));
        auto* other = dlg.findChild<QRadioButton*>(QStringLiteral("optFolder_1"));
        QCOMPARE(removable->text(), QStringLiteral("Wechseldatenträger"));
        if (shell::RemovableMountPoints().isEmpty()) {
            QVERIFY(!removable->isEnabled());
            QVERIFY(other->isChecked());
        } else {
            QVERIFY(removable->isChecked());
            other->click();
        }
        QCOMPARE(Edit(dlg, "txtFolder")->text(), m_exch->path() + QStringLiteral("/"));
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QString());
        QVERIFY(!Btn(dlg, "cmdOk")->isEnabled());
        // A cancelled file dialog changes nothing.
        {
            forms::ScopedAnswerer cancel([](QDialog& d) { d.reject(); });
            Btn(dlg, "cmdFile")->click();
        }
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QString());
        Choose(dlg, m_src->File());
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QStringLiteral("Kollegin.qmt"));
        QVERIFY(Btn(dlg, "cmdOk")->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    // All four kinds: five steps, the bar up to each kind's source rows, success, closed, no copy
    // left; a second run adds nothing.
    void importsAllKinds()
    {
        for (int run = 1; run <= 2; ++run) {
            ErrorCatcher errors;
            frmTexteImp dlg;
            dlg.show();
            Choose(dlg, m_src->File());
            CaptionLog log(dlg.findChild<QLabel*>(QStringLiteral("lblStep")));
            auto* bar = dlg.findChild<QProgressBar*>(QStringLiteral("prgImp"));
            QList<int> maxima;
            bool shot = false;
            bool closable = true;
            clsDBTextData* db = mod_Main::gobjApp->TxtData();
            const auto link = connect(db, &clsDBTextData::TexteSynced, this, [&](int n) {
                if (n == 1)
                    maxima << bar->maximum();
                closable = closable && dlg.close();
                QTest::keyClick(&dlg, Qt::Key_Escape);
                Btn(dlg, "cmdCancel")->click();
                if (!shot && run == 1 &&
                    dlg.findChild<QLabel*>(QStringLiteral("lblStep"))
                        ->text()
                        .contains(QStringLiteral("4 von"))) {
                    shot = true;
                    SaveScreenshot(&dlg, QStringLiteral("frmTexteImp_running"));
                }
            });
            Btn(dlg, "cmdOk")->click();
            disconnect(link);
            QVERIFY(!closable);
            QCOMPARE(log.captions, (QStringList{"Schritt  1 von 5", "Schritt  2 von 5", "Schritt  3 von 5",
                                                "Schritt  4 von 5", "Schritt  5 von 5"}));
            QCOMPARE(maxima, (QList<int>{2, 3, 1}));
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text,
                     QStringLiteral("Die aktuelle Textdatenbank wurde erfolgreich synchronisiert."));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(!dlg.isVisible());
            QVERIFY(!QFile::exists(Temp()));
            QCOMPARE(Count(1), 2);
            QCOMPARE(Count(2), 0);
            QCOMPARE(Count(3), 3);
            QCOMPARE(Count(4), 1);
            QCOMPARE(errors.Count(), 0);
        }
    }

    // A text file as source, or kind 3 failing: reported, no success, the window open with its
    // choices, nothing of the failed kind, no copy left.
    void failureKeepsWindowOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("text file") << "text file" << QList<int>{0, 0, 0, 0};
        QTest::newRow("kind 3 fails") << "kind 3" << QList<int>{2, 0, 0, 0};
        QTest::newRow("no text database") << "no database" << QList<int>{0, 0, 0, 0};
    }
    void failureKeepsWindowOpen()
    {
        QFETCH(QString, fault);
        QFETCH(QList<int>, counts);
        QString source = m_src->File();
        if (fault == QStringLiteral("text file")) {
            source = QDir(m_exch->path()).filePath(QStringLiteral("Notizen.qmt"));
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Das ist keine Datenbank.\n");
        } else if (fault == QStringLiteral("kind 3")) {
            m_fx->Bank().Conn().Execute(QStringLiteral(
                "CREATE TRIGGER voll BEFORE INSERT ON tbTexte36 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        }
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        if (fault == QStringLiteral("no database"))
            mod_Main::gobjApp->SetNewTextDB(QStringLiteral("Fehlt"));
        Choose(dlg, source);
        Btn(dlg, "cmdOk")->click();
        QVERIFY(errors.Count() >= 1);
        for (const auto& box : errors.Boxes())
            QVERIFY(!box.text.contains(QStringLiteral("erfolgreich")));
        QVERIFY(dlg.isVisible());
        QVERIFY(Btn(dlg, "cmdOk")->isEnabled());
        QCOMPARE(Edit(dlg, "txtFileName")->text(), QFileInfo(source).fileName());
        QVERIFY(!QFile::exists(Temp()));
        for (int art = 1; art <= 4; ++art)
            QCOMPARE(Count(art), counts.at(art - 1));
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbKrits36")), 0);
    }

    // No kind ticked: only the copy, and success all the same.
    void noKindTicked()
    {
        ErrorCatcher errors;
        frmTexteImp dlg;
        dlg.show();
        Choose(dlg, m_src->File());
        for (int art = 1; art <= 4; ++art)
            dlg.findChild<QWidget*>(QStringLiteral("chkTextArt_%1").arg(art))->setProperty("checked", false);
        CaptionLog log(dlg.findChild<QLabel*>(QStringLiteral("lblStep")));
        Btn(dlg, "cmdOk")->click();
        QCOMPARE(log.captions, QStringList{"Schritt  1 von 1"});
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(Count(1), 0);
    }
};

KALMORA_TEST_MAIN(TestTexteImp)
#include "tst_frmTexteImp.moc"
