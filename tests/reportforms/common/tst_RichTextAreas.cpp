/*
 * Tests a group of rich text fields on a shown form: how clicks treat a selection, which sex
 * option counts, and how the display marks are switched. Sheet builds the form, two radio buttons
 * and five fields and hands them to RichTextAreas. Clicks are sent to a field's viewport at points
 * computed from text positions, and HedRightClicked is counted with a signal spy.
 */
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/RichTextAreas.h"
#include "support/TestMain.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A form's worth of areas and sex options.
struct Sheet {
    QWidget form;
    QRadioButton* male;
    QRadioButton* female;
    QList<RichTextField*> areas;
    // Declared after form, so it is destroyed first, while the fields it was given still exist;
    // these go later as children of form.
    std::unique_ptr<RichTextAreas> holder;
    // Bound by make(), which fills areas and holder. Members are initialised in declaration order,
    // so this one has to stay below both.
    RichTextAreas& group;

    Sheet() : group(make())
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // Keyboard focus needs an active window; the result is kept so that a test relying on
        // hasFocus() can stop early.
        active = QTest::qWaitForWindowActive(&form);
    }
    bool active = false;

    RichTextAreas& make()
    {
        auto* layout = new QVBoxLayout(&form);
        male = new QRadioButton(QStringLiteral("m"), &form);
        female = new QRadioButton(QStringLiteral("w"), &form);
        male->setObjectName(QStringLiteral("rd_geschl_0"));
        female->setObjectName(QStringLiteral("rd_geschl_1"));
        male->setChecked(true);
        layout->addWidget(male);
        layout->addWidget(female);
        for (const char* name :
             {"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN", "hed_HINWEISE", "hed_BEMERKUNGEN"}) {
            auto* area = new RichTextField(&form);
            area->setObjectName(QString::fromLatin1(name));
            area->setMinimumSize(380, 60);
            layout->addWidget(area);
            areas << area;
        }
        holder = std::make_unique<RichTextAreas>(areas, male);
        return *holder;
    }
};

// The point of the viewport where a click puts the caret at the column of the first paragraph.
QPoint pointAt(RichTextField& f, int column)
{
    // A separate cursor leaves the field's own caret alone. The position counts from the start of
    // the document, so it equals the column in the first paragraph only. One pixel to the right of
    // the caret edge makes the click land on this column.
    QTextCursor c(f.document());
    c.setPosition(column);
    const QRect r = f.cursorRect(c);
    return QPoint(r.left() + 1, r.center().y());
}

} // namespace

class TestRichTextAreas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightClickKeepsTheSelectionItWasMadeOn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("kept");
        // The selection covers 4 to 12 and both ends count as inside: 4 and 12 keep it, 3 and 13
        // drop it.
        QTest::newRow("at its start") << 4 << true;
        QTest::newRow("inside") << 8 << true;
        QTest::newRow("at its end") << 12 << true;
        QTest::newRow("behind it") << 13 << false;
        QTest::newRow("before it") << 3 << false;
    }
    void rightClickKeepsTheSelectionItWasMadeOn()
    {
        QFETCH(int, column);
        QFETCH(bool, kept);
        Sheet sheet;
        QVERIFY(sheet.active);
        RichTextField& area = *sheet.areas[1];
        area.setText(QStringLiteral("Er arbeitet ruhig und genau mit."));
        QSignalSpy rightClicked(&sheet.group, &RichTextAreas::HedRightClicked);
        // Selected from column 12 back to column 4.
        area.SetSelection(0, 12, 0, 12, 0, 4, 0, 4);
        QTest::mouseClick(area.viewport(), Qt::RightButton, {}, pointAt(area, column));
        QCOMPARE(rightClicked.count(), 1);
        QCOMPARE(area.IsSelection(), kept);
        QString selected;
        area.GetSelectedText(selected);
        // Columns 4 up to but not including 12 of the sentence: eight characters, the last one the
        // blank before "ruhig".
        QCOMPARE(selected, kept ? QStringLiteral("rbeitet ") : QString());
        if (!kept)
            QCOMPARE(area.GetCaretOffset(), column);
        QVERIFY(area.hasFocus());
    }

    void selectionOverSeveralLines()
    {
        Sheet sheet;
        RichTextField& area = *sheet.areas[0];
        area.setText(QStringLiteral("Eins zwei\r\nmitten\r\ndrei vier"));
        QSignalSpy rightClicked(&sheet.group, &RichTextAreas::HedRightClicked);
        area.SetSelection(0, 5, 0, 5, 2, 4, 2, 4);
        QTextCursor c(area.document());
        // Column 5 of the middle paragraph, which lies wholly between the two ends of the
        // selection.
        c.setPosition(area.document()->findBlockByNumber(1).position() + 5);
        QTest::mouseClick(area.viewport(), Qt::RightButton, {}, area.cursorRect(c).center());
        QVERIFY(area.IsSelection());
        // Without a selection the menu opens as well.
        area.MoveCaret(0, 0);
        QTest::mouseClick(area.viewport(), Qt::RightButton, {}, pointAt(area, 2));
        QCOMPARE(rightClicked.count(), 2);
        QVERIFY(!area.IsSelection());
    }

    void leftClickDropsSelectionNotCaret()
    {
        Sheet sheet;
        RichTextField& area = *sheet.areas[2];
        area.setText(QStringLiteral("Lernt gern und schnell."));
        QSignalSpy rightClicked(&sheet.group, &RichTextAreas::HedRightClicked);
        area.SetSelection(0, 0, 0, 0, 0, 10, 0, 10);
        // Column 6 lies inside the selected 0 to 10: a left click drops a selection that a right
        // click would keep.
        QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, pointAt(area, 6));
        QVERIFY(!area.IsSelection());
        QCOMPARE(area.GetCaretOffset(), 6);
        // A Shift+click makes a selection that stays.
        QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::ShiftModifier, pointAt(area, 14));
        QVERIFY(area.IsSelection());
        QCOMPARE(rightClicked.count(), 0);
    }

    void sexAsShown()
    {
        Sheet sheet;
        QVERIFY(sheet.group.IsActiveSchueGeschlM());
        // Radio buttons under one parent exclude each other, so this unchecks male, the one button
        // the group was given.
        sheet.female->click();
        QVERIFY(!sheet.group.IsActiveSchueGeschlM());
    }

    void marksInEveryArea()
    {
        Sheet sheet;
        sheet.areas[3]->setText(QStringLiteral("Hinweis"));
        sheet.group.SetHECharsRet(true);
        sheet.group.SetHECharsSpace(true);
        for (RichTextField* area : sheet.areas)
            QVERIFY(area->ShowParagraphMarks() && area->ShowSpaceMarks());
        // The two marks are independent: switching one off leaves the other on.
        sheet.group.SetHECharsRet(false);
        for (RichTextField* area : sheet.areas)
            QVERIFY(!area->ShowParagraphMarks() && area->ShowSpaceMarks());
        // The marks are display only and do not get into the text.
        QCOMPARE(sheet.areas[3]->Text(), QStringLiteral("Hinweis"));
    }
};

KALMORA_TEST_MAIN(TestRichTextAreas)
#include "tst_RichTextAreas.moc"
