/*
 * Prints half-year forms, filled or blank, by choosing the portrait or landscape card from the
 * form's profile. Both entry points first check the form's kind and class and return false if
 * either does not suit, which lets the caller try elsewhere. Otherwise they build a temporary card
 * from the class, options and form name, run it and return true.
 */
#include "reportforms/level34/print/Zgn34PrintHalfYear.h"

#include "core/clsSettings.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "reportforms/level34/print/BlankCardHJ.h"
#include "reportforms/level34/print/BlankCardHJ_A4.h"
#include "reportforms/level34/print/ZgnCardHJ.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"

namespace Zgn34PrintHalfYear {

namespace {

// The result is null when the form has no settings, and the cards are then given that null.
const clsSettingsOpt* optionsOf(const Zgn34Sheet& form)
{
    clsSettings* settings = form.AppSettings();
    return settings ? settings->Optionen() : nullptr;
}

// The class check belongs here because both entry points dereference Kla() right after it.
bool isHalfYear(const Zgn34Sheet& form)
{
    return form.Profile().FormKind == Zgn34Profile::HalfYear && form.Kla();
}

} // namespace

bool PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    if (!isHalfYear(form))
        return false;
    const QString name = form.Profile().FormName;
    // The portrait page takes the copy mode and never reads it: one card a page.
    if (form.Profile().Portrait)
        ZgnCardHJ_A4(*form.Kla(), optionsOf(form), name)
            .PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
    else
        ZgnCardHJ(*form.Kla(), optionsOf(form), name)
            .PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab, lPrnMode.value_or(0));
    // True means the form was taken here; the card's call reports nothing back through it.
    return true;
}

bool PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, const ZgnBlankOptions& options,
                   std::optional<qint32> lPrnMode)
{
    if (!isHalfYear(form))
        return false;
    const QString name = form.Profile().FormName;
    // Only the landscape card receives the copy mode, and a missing one becomes 0.
    if (form.Profile().Portrait)
        BlankCardHJ_A4(*form.Kla(), optionsOf(form), name).PrintZgnEmpty(rVPE, vIsPreview, options);
    else
        BlankCardHJ(*form.Kla(), optionsOf(form), name)
            .PrintZgnEmpty(rVPE, vIsPreview, lPrnMode.value_or(0), options);
    return true;
}

} // namespace Zgn34PrintHalfYear
