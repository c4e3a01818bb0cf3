#include "reportforms/level12/print/BlankCard12.h"

#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"

namespace BlankCard12 {

void Run(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE, bool vIsPreview,
         const BlankCard12Options& options, bool landscape, const Form& form)
{
    ZgnPrintFrame frame(rVPE, ZgnPrintFrame::ReadRun(formName, kla, landscape));
    // The number of forms is fixed before the first one; pupils by position, in the class's order.
    const qint32 count = options.ForAllSchues ? (schues ? schues->Count() : 0) : options.CountZgns;
    frame.PrintZgnEmpty(count, vIsPreview, [&](ZgnPrintFrame& f, qint32 position) {
        QString name = QStringLiteral(" ");
        if (options.ForAllSchues) {
            const auto schue = schues->Item(position);
            if (!schue)
                throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Der Schüler fehlt."),
                                 QStringLiteral("PrintZgnEmpty"));
            name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
        }
        form(f, name);
    });
}

} // namespace BlankCard12
