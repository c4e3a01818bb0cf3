#include "reportforms/level34/print/Zgn34Print.h"

#include "platform/forms/MsgBox.h"

namespace Zgn34Print {

namespace {

void tellNotAvailable()
{
    forms::MsgBox(NotAvailableText(), forms::Buttons::OKOnly, forms::Icon::Information);
}

} // namespace

QString NotAvailableText()
{
    return QStringLiteral("Der Zeugnisdruck für dieses Formular ist noch nicht verfügbar.");
}

void PrintZgn(ZgnForm& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(form);
    Q_UNUSED(oVPE);
    Q_UNUSED(lSchueStartIndex);
    Q_UNUSED(lSchueEndIndex);
    Q_UNUSED(flagPreview);
    Q_UNUSED(flagVorab);
    Q_UNUSED(lPrnMode);
    tellNotAvailable();
}

void PrintZgnEmpty(ZgnForm& form, PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                   bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                   std::optional<qint32> lPrnMode)
{
    Q_UNUSED(form);
    Q_UNUSED(rVPE);
    Q_UNUSED(vIsPreview);
    Q_UNUSED(vForAllSchues);
    Q_UNUSED(vCountZgns);
    Q_UNUSED(vDoPrnKlaDaten);
    Q_UNUSED(vDoPrnDate);
    Q_UNUSED(vTextLinesDist);
    Q_UNUSED(lPrnMode);
    tellNotAvailable();
}

} // namespace Zgn34Print
