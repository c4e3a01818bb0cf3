#include "reportforms/level34/print/Zgn34PrintHalfYear.h"

#include "reportforms/common/ZgnBlankOptions.h"

namespace Zgn34PrintHalfYear {

bool PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(form);
    Q_UNUSED(oVPE);
    Q_UNUSED(lSchueStartIndex);
    Q_UNUSED(lSchueEndIndex);
    Q_UNUSED(flagPreview);
    Q_UNUSED(flagVorab);
    Q_UNUSED(lPrnMode);
    return false;
}

bool PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, const ZgnBlankOptions& options,
                   std::optional<qint32> lPrnMode)
{
    Q_UNUSED(form);
    Q_UNUSED(rVPE);
    Q_UNUSED(vIsPreview);
    Q_UNUSED(options);
    Q_UNUSED(lPrnMode);
    return false;
}

} // namespace Zgn34PrintHalfYear
