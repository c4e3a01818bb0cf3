/*
 * Draws small report cards through the print frame. MakeRun supplies the run's fixed values and a
 * lookup into Pupils, PrintZgn gives the run to a ZgnPrintFrame, and the frame calls back into
 * Draw for the card at a position. Positions count from 1, in the lookup as in Draw. Stored and
 * StoredLaidOut turn plain rows or running text into the stored form that a pupil's Texts hold.
 */
#include "support/TestZgnCard.h"

#include "platform/base/KalmoError.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/StoredText.h"

const QStringList& TestZgnCard::FieldNames()
{
    static const QStringList names{QStringLiteral("Verhalten"), QStringLiteral("Arbeiten"),
                                   QStringLiteral("Lernen"), QStringLiteral("Bemerkungen")};
    return names;
}

ZgnPrintFrame::Run TestZgnCard::MakeRun() const
{
    ZgnPrintFrame::Run run;
    run.FormName = QStringLiteral("frm_Test");
    run.Landscape = true;
    run.RandAussen = 20;
    run.LablesFontSize = 10;
    run.ZgnTexteFont = QStringLiteral("Arial");
    run.Schulname1 = QStringLiteral("Grundschule am Park");
    run.SNameFont = QStringLiteral("Times New Roman");
    run.SNameFontSize = 14;
    run.SNameFontBold = true;
    run.ZgnTitle1 = QStringLiteral("Zeugnis");
    run.ZgnTitleFont = QStringLiteral("Arial");
    run.ZgnTitleFontSize = 16;
    run.ZgnTitleFontBold = true;
    run.ScreenWidth = 19200;
    run.ScreenHeight = 15360;
    // The lambda keeps a pointer to this card and reads Pupils only when called, so the card must
    // outlive the run. With two pupils, positions 1 and 2 answer and 0 or 3 raise the error.
    run.PupilAt = [this](qint32 position) {
        if (position < 1 || position > Pupils.size())
            throw KalmoError(KalmoError::SubscriptOutOfRange, QStringLiteral("Index außerhalb des Bereichs"),
                             QStringLiteral("cSchues"));
        const Pupil& p = Pupils.at(position - 1);
        return ZgnPrintFrame::Pupil{p.Vorname, p.Name, p.TextSize};
    };
    return run;
}

// The position must lie within 1 to Pupils.size(), as for PupilAt.
void TestZgnCard::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    PrintEngine& vpe = frame.VPE();
    const Pupil& pupil = Pupils.at(position - 1);
    const int H = 300 + frame.X0();
    frame.WriteHeader(H, 1310);

    const int lastBottom = frame.WriteLabel(H, 700, -250, -1, QStringLiteral("Klasse"));
    const int size = 12;
    frame.SetFont(frame.RunValues().ZgnTexteFont, size, true);
    // The value is larger than its label (12 against the 10 of MakeRun), so its top is worked out
    // from the label's bottom and both sizes rather than taken from the label's own top.
    vpe.WriteText(H + 250, ZgnPrintFrame::LabelAlignedY(lastBottom, frame.RunValues().LablesFontSize, size),
                  1310, -1, KlaBez);
    frame.Underline(H + 250, 1310);
    frame.WriteLabel(H, 850, 1310, -1, pupil.Vorname + QLatin1Char(' ') + pupil.Name);

    frame.MeasureRowHeight();
    for (int i = 0; i < 4; ++i) {
        frame.WriteLabel(FieldX, FieldY[i] - 50, FieldX2, -1, FieldNames().at(i) + QLatin1Char(':'));
        frame.SetTextFont();
        // A missing text prints as empty and a missing height counts as 350. The first box then
        // ends at 250 + 350 = 600, above the next label at 700 - 50 = 650; a height over 400 would
        // reach into that label.
        frame.WriteZgnText(FieldX, FieldY[i], FieldX2, -1, pupil.Texts.value(i),
                           pupil.BoxHeights.value(i, 350), FieldNames().at(i));
    }
}

void TestZgnCard::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    PrintZgn(vpe, MakeRun(), start, end, preview, vorab);
}

void TestZgnCard::PrintZgn(PrintEngine& vpe, const ZgnPrintFrame::Run& run, qint32 start, qint32 end,
                           bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, run);
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

QString TestZgnCard::Stored(const QStringList& rows)
{
    QList<StoredRow> stored;
    for (const QString& row : rows)
        stored.append(StoredRow{row, !row.isEmpty(), false});
    return StoredText::Write(stored, QStringLiteral("Arial"), 10);
}

QString TestZgnCard::StoredLaidOut(const QString& text, const QString& font, int size)
{
    print::TextFont f;
    f.name = font;
    f.size = size;
    // The rows break at 2670 - 1760 = 910, the width of the boxes in Draw. Font and size only
    // decide where they break; Stored writes the rows as Arial 10.
    return Stored(print::TextLayout(text, f, FieldX2 - FieldX).Rows());
}
