// The grade block: keys become grades at once, the subject layout follows the class, the Tab chain.
#include "core/GlobalTexts.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "platform/forms/Ui.h"
#include "reportforms/common/KonfessComboBox.h"
#include "reportforms/level34/GradeBlock.h"
#include "reportforms/level34/GradeField.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <memory>

namespace {

// A column of the current data row, read where a value is needed.
template <typename T> T fetch(const char* name)
{
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

// A block on a sheet, with a class in memory and the shown pupil's grades in an array.
struct Block {
    explicit Block(GradeBlockLayout::Kind kind, int notation = 4)
    {
        kla.setNoBezArt(notation);
        paper.resize(1200, 800);
        block = std::make_unique<GradeBlock>(QStringLiteral("frm_Zgn3"), GradeBlockLayout::Of(kind), &paper,
                                             nullptr);
        block->SetKla(&kla);
        block->SetNoteAccess([this](qint32 p) { return notes[p]; },
                             [this](qint32 p, qint32 n) { notes[p] = n; });
    }
    void fill(int pos, const QString& bez, bool isLong = false)
    {
        auto fa = kla.KlaFas()->Item(pos);
        fa->setFachID(100 + pos);
        fa->setBez(bez);
        fa->setIsLong(isLong);
    }

    clsKla kla;
    QWidget paper;
    std::unique_ptr<GradeBlock> block;
    std::array<qint32, 21> notes{};
};

} // namespace

class tst_GradeBlock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void keys_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("beeps");
        QTest::newRow("tendencies") << 4 << "2-3" << QStringList{"2", "2 -", "2 - 3"}
                                    << QList<int>{200, 225, 250} << 0;
        QTest::newRow("words") << 1 << "2-3" << QStringList{"gut", "-", "befriedigend"}
                               << QList<int>{200, 10, 300} << 0;
        QTest::newRow("dash marks cycle")
            << 4 << "0000" << QStringList{"-", "--", "---", "-"} << QList<int>{10, 20, 30, 10} << 0;
        QTest::newRow("stars") << 4 << "**" << QStringList{"*)", "**)"} << QList<int>{40, 50} << 0;
        QTest::newRow("letter beeps") << 4 << "2x" << QStringList{"2", "2"} << QList<int>{200, 200} << 1;
        QTest::newRow("plus without tendencies")
            << 1 << "3+" << QStringList{"befriedigend", "befriedigend"} << QList<int>{300, 300} << 1;
        QTest::newRow("space clears") << 4 << "4 " << QStringList{"4", ""} << QList<int>{400, 0} << 0;
    }
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, values);
        Block b(GradeBlockLayout::Zgn3, fetch<int>("notation"));
        int beeps = 0;
        forms::ScopedBeepListener listener([&] { ++beeps; });
        GradeField* f = b.block->Field(1);
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClicks(f, keys.mid(i, 1));
            QCOMPARE(f->text(), texts.at(i));
            // Stored at once, before any save.
            QCOMPARE(b.notes[1], values.at(i));
        }
        QCOMPARE(beeps, fetch<int>("beeps"));
    }

    void deleteAndNoOtherRoad()
    {
        Block b(GradeBlockLayout::Zgn3);
        GradeField* f = b.block->Field(1);
        QTest::keyClicks(f, "3");
        // Neither paste nor an insert by program reaches the grade.
        QApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->text(), QStringLiteral("3"));
        QCOMPARE(b.notes[1], 300);
        QVERIFY(!f->acceptDrops());
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(f->text(), QString());
        QCOMPARE(b.notes[1], 0);
        // Delete on an empty field is swallowed and changes nothing.
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(b.notes[1], 0);
    }

    void showFas_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("longWidth");
        QTest::addColumn<double>("right");
        QTest::newRow("class 3") << int(GradeBlockLayout::Zgn3) << 1684.0 << 5416.0 << 5556.0;
        QTest::newRow("class 4") << int(GradeBlockLayout::Zgn4) << 1678.0 << 5410.0 << 5556.0;
        QTest::newRow("half-year") << int(GradeBlockLayout::HJ) << 1690.0 << 5230.0 << 5340.0;
    }
    void showFas()
    {
        const double right = fetch<double>("right");
        Block b(GradeBlockLayout::Kind(fetch<int>("kind")));
        b.fill(2, QStringLiteral("Deutsch"));
        b.fill(3, QStringLiteral("Heimat- und#Sachunterricht"), true);
        b.fill(6, QStringLiteral("Mathematik"));
        b.fill(7, QStringLiteral("Musik"));
        b.notes[5] = 300;
        b.block->ShowFas();
        b.block->ShowNotes(true);
        QCOMPARE(b.block->LabelWidth(2), fetch<double>("normal"));
        QCOMPARE(b.block->LabelWidth(3), fetch<double>("longWidth"));
        QCOMPARE(b.block->FieldLeft(3), right);
        QCOMPARE(b.block->FieldLeft(7), b.block->Layout().Field[1].Left);
        QCOMPARE(b.block->Label(3)->text(), QStringLiteral("Heimat- und\nSachunterricht"));
        // An empty position: hidden, skipped, its grade kept.
        QVERIFY(b.block->Field(5)->isHidden());
        QVERIFY(!b.block->Field(5)->isEnabled());
        QVERIFY(b.block->Label(5)->isHidden());
        QCOMPARE(b.notes[5], 300);
        QCOMPARE(b.block->LastVisibleField(), b.block->Field(7));
        // Religion is never touched.
        QCOMPARE(b.block->Label(1)->text(), QStringLiteral("Religionslehre"));
        QVERIFY(!b.block->Field(1)->isHidden());
        // The chain: religion, denomination, odd positions, even positions.
        const QVector<QWidget*> chain = b.block->TabChain();
        QCOMPARE(chain.size(), 21);
        QCOMPARE(chain.at(0), b.block->Field(1));
        QCOMPARE(chain.at(1), static_cast<QWidget*>(b.block->Konfess()));
        QCOMPARE(chain.at(2), b.block->Field(3));
        QCOMPARE(chain.at(11), b.block->Field(2));
        // A new report empties the grades and the visible fields.
        b.block->ClearNotes();
        QCOMPARE(b.notes[5], 0);
        QCOMPARE(b.block->Field(6)->text(), QString());
    }

    // A subject name as long as the subject dialogs accept shows whole on the sheet: it breaks
    // between words onto the label's second row and shrinks with it until both rows fit the
    // label; a short name after it has the sheet's size again.
    void longLabelsFit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("class 3") << int(GradeBlockLayout::Zgn3);
        QTest::newRow("class 4") << int(GradeBlockLayout::Zgn4);
        QTest::newRow("half-year") << int(GradeBlockLayout::HJ);
    }
    void longLabelsFit()
    {
        Block b(GradeBlockLayout::Kind(fetch<int>("kind")));
        const QString subject = QStringLiteral("Sachunterricht und Heimatkunde");
        b.fill(2, subject);
        b.fill(3, subject);
        b.fill(4, QStringLiteral("Deutsch"));
        b.block->ShowFas();
        for (int pos : {2, 3}) {
            QLabel* label = b.block->Label(pos);
            const QRect box = label->contentsRect();
            const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need = QFontMetrics(label->font())
                                   .boundingRect(QRect(0, 0, box.width(), 100000), flags, label->text());
            QVERIFY2(need.width() <= box.width() && need.height() <= box.height(),
                     qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(box.width())
                                    .arg(box.height())));
            QVERIFY(label->font().pointSizeF() >= 6);
            // The label shows the rows the fitting gave, as the card prints them: the toolkit's own
            // word wrap decides no row.
            QVERIFY(!label->wordWrap());
            QCOMPARE(label->text(), QStringLiteral("Sachunterricht\nund Heimatkunde"));
        }
        QCOMPARE(b.block->Label(4)->font().pointSizeF(), b.paper.font().pointSizeF());
        const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
        if (!dir.isEmpty())
            b.paper.grab().save(dir + QStringLiteral("/grade_block_%1.png").arg(fetch<int>("kind")));
        // The same position with a short name again: the sheet's size.
        b.fill(2, QStringLiteral("Musik"));
        b.block->ShowFas();
        QCOMPARE(b.block->Label(2)->font().pointSizeF(), b.paper.font().pointSizeF());
    }

    void heading()
    {
        Block b(GradeBlockLayout::Zgn3);
        b.block->SetKlaProps();
        QCOMPARE(b.block->Heading()->text(), QStringLiteral("Leistungen in den einzelnen Fächern:"));
        b.kla.setIsFaCombExistInKlaFas(true);
        b.block->SetKlaProps();
        QCOMPARE(b.block->Heading()->text(),
                 QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:"));
    }

    void konfess()
    {
        Block b(GradeBlockLayout::Zgn3);
        KonfessComboBox* k = b.block->Konfess();
        QCOMPARE(k->objectName(), QStringLiteral("cb_Konfess"));
        int beeps = 0;
        forms::ScopedBeepListener listener([&] { ++beeps; });
        b.paper.show();
        k->setFocus();
        QTest::keyClicks(k->lineEdit(), QStringLiteral("evangelischX"));
        QCOMPARE(k->currentText(), QStringLiteral("evangelisc"));
        QCOMPARE(beeps, 2);
        QTest::keyClick(k->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(k->currentText(), QStringLiteral("evangelis"));
        QCOMPARE(k->count(), 6);
        // A stored longer value shows whole.
        k->SetKonf(QStringLiteral("römisch-katholisch"));
        QCOMPARE(k->currentText(), QStringLiteral("römisch-katholisch"));
        k->SelectFirst();
        QCOMPARE(k->currentText(), QStringLiteral("ev."));
    }
};

KALMORA_TEST_MAIN(tst_GradeBlock)
#include "tst_GradeBlock.moc"
