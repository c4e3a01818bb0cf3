/*
 * Runs a series of blank forms and draws the rows that they share. Run settles the number of forms
 * and the name for each position, then hands the frame to the caller's drawing function, which
 * calls HeadRows and DateAndSignatures where its layout needs them. Font and alignment are state
 * of the print engine, so the order of the calls in HeadRows matters.
 */
#include "reportforms/level12/print/BlankCard12.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/Card12Foot.h"

namespace BlankCard12 {

// With ForAllSchues the pupils alone give the count and CountZgns is ignored: 3 copies asked for
// and 24 pupils make 24 forms. A null schues then makes 0.
void Run(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE, bool vIsPreview,
         const BlankCard12Options& options, bool landscape, const Form& form)
{
    ZgnPrintFrame frame(rVPE, ZgnPrintFrame::ReadRun(formName, kla, landscape));
    // The number of forms is fixed before the first one; pupils by position, in the class's order.
    const qint32 count = options.ForAllSchues ? (schues ? schues->Count() : 0) : options.CountZgns;
    frame.PrintZgnEmpty(count, vIsPreview, [&](ZgnPrintFrame& f, qint32 position) {
        QString name = QStringLiteral(" ");
        if (options.ForAllSchues) {
            // schues may be null only with a count of 0, so this relies on the frame asking for no
            // position then.
            const auto schue = schues->Item(position);
            if (!schue)
                throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Der Schüler fehlt."),
                                 QStringLiteral("PrintZgnEmpty"));
            name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
        }
        form(f, name);
    });
}

void HeadRows(ZgnPrintFrame& f, clsKla& kla, const HeadPlaces& p, const BlankCard12Options& options,
              const QString& name)
{
    PrintEngine& vpe = f.VPE();
    const int L = kla.ZgnLablesFontSize();
    const int K = kla.KlaBezFontSize();
    const int N = kla.NameFontSize();
    const QString textFont = kla.ZgnTexteFont();

    int B = f.WriteLabel(p.Left, p.ClassRowY, -200, -1, QStringLiteral("Klasse"));
    int ya = ZgnPrintFrame::LabelAlignedY(B, L, K);
    // The class designation may take the room up to "Schuljahr"; its line grows with it.
    int grown = 0;
    if (options.DoPrnKlaDaten) {
        f.SetFont(textFont, K, kla.KlaBezFontBold());
        grown = f.WriteValue(p.ValueX, ya, 160, p.SJahrLabelX - p.ValueX - 10, kla.KlaBez(),
                             QStringLiteral("Klasse"), p.NameRowY - p.ClassRowY);
    }
    // A negative end is a width: 150 if the designation did not grow or is not printed, 190 if it
    // grew by 40.
    f.Underline(p.ValueX, -(150 + grown));

    B = f.WriteLabel(p.SJahrLabelX, p.ClassRowY, p.SJahrLabelWidth, -1, QStringLiteral("Schuljahr"),
                     p.SJahrValueX - p.SJahrLabelX - 10);
    ya = ZgnPrintFrame::LabelAlignedY(B, L, K);
    // From level 2 on the school year ends before the half-year at the row's end.
    const QString hj = QString::number(kla.HJahr()) + QStringLiteral(". Schulhalbjahr");
    // Measured before SetFont below changes to the text font, because the half-year is written in
    // the label font. With Right 1400, a text 250 wide and SJahrValueX 900, the school year gets
    // 1400 - 250 - 10 - 900 = 240.
    const int room = kla.KlaSt() == 1 ? 0
                                      : p.Right - print::TextLayout(hj, vpe.Font(), 0).MeasuredWidth() - 10 -
                                            p.SJahrValueX;
    if (options.DoPrnKlaDaten) {
        f.SetFont(textFont, K, kla.KlaBezFontBold());
        f.WriteRow(p.SJahrValueX, ya, p.SJahrValueX2,
                   mod_Main::GetSchuljahrText(kla.SJahr(), mod_Main::gSJahrFormat),
                   QStringLiteral("Schuljahr"), room);
    }
    f.Underline(p.SJahrValueX, -250);
    if (kla.KlaSt() != 1) {
        // Printing the class data leaves the text font set, so the label font has to come back
        // first.
        f.SetLabelFont();
        vpe.setTextAlign(1);
        vpe.WriteText(p.HJahrX, p.ClassRowY, p.Right, -1, hj);
        // The alignment stays set in the engine; without this reset the name row would be
        // right-aligned too.
        vpe.setTextAlign(0);
    }

    B = f.WriteLabel(p.Left, p.NameRowY, -250, -1, QStringLiteral("Vor- und Zuname"));
    ya = ZgnPrintFrame::LabelAlignedY(B, L, N);
    f.SetFont(textFont, N, kla.NameFontBold());
    f.WriteRow(p.ValueX, ya, -900, name, QStringLiteral("Vor- und Zuname"));
    f.Underline(p.ValueX, p.Right);
}

void DateAndSignatures(ZgnPrintFrame& f, clsKla& kla, const Card12Foot& foot,
                       const BlankCard12Options& options)
{
    // An empty optional, not an empty text, tells the row that no date was asked for.
    foot.DateRow(f, options.DoPrnDate ? std::optional<QString>(kla.Datum()) : std::nullopt,
                 kla.KlaBezFontSize(), true);
    foot.Signatures(f, Card12Foot::HeadCaption(mod_Main::gSchulleiter, mod_Main::gSchulleiterGeschlecht),
                    Card12Foot::ClassTeacherCaption(kla));
}

} // namespace BlankCard12
