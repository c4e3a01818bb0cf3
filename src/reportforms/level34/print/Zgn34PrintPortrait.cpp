/*
 * Prints the portrait year reports of levels 3 and 4, filled or blank. Both entry points decline
 * with false, before anything is built, when the form is landscape, of another kind or without a
 * class. Otherwise the form's kind selects the card, which lives just for the one print call and
 * works on the form's own class object.
 */
#include "reportforms/level34/print/Zgn34PrintPortrait.h"

#include "app/clsSettings.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "reportforms/level34/print/BlankCard3_A4.h"
#include "reportforms/level34/print/BlankCard4_A4.h"
#include "reportforms/level34/print/ZgnCard3_A4.h"
#include "reportforms/level34/print/ZgnCard4_A4.h"

namespace Zgn34PrintPortrait {

namespace {

// Looks at the profile alone; the callers test the class themselves before they dereference it.
bool isOwn(const Zgn34Sheet& form)
{
    const Zgn34Profile& profile = form.Profile();
    return profile.Portrait &&
           (profile.FormKind == Zgn34Profile::Year3 || profile.FormKind == Zgn34Profile::Year4);
}

// The options of the settings the form was given.
const clsSettingsOpt* optionsOf(const Zgn34Sheet& form)
{
    return form.AppSettings() ? form.AppSettings()->Optionen() : nullptr;
}

} // namespace

bool PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    // The copy mode has no effect on these pages; the parameter is accepted and dropped.
    Q_UNUSED(lPrnMode);
    if (!isOwn(form) || !form.Kla())
        return false;
    // After isOwn the kind can only be Year3 or Year4, so the else branch needs no test of its
    // own.
    if (form.Profile().FormKind == Zgn34Profile::Year3)
        ZgnCard3_A4(*form.Kla(), optionsOf(form), form.FormName())
            .PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
    else
        ZgnCard4_A4(*form.Kla(), optionsOf(form), form.FormName())
            .PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
    return true;
}

bool PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, const ZgnBlankOptions& options,
                   std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    if (!isOwn(form) || !form.Kla())
        return false;
    // The same choice as for filled cards, but the blank cards take the options object in place of
    // a pupil range and the preliminary flag.
    if (form.Profile().FormKind == Zgn34Profile::Year3)
        BlankCard3_A4(*form.Kla(), optionsOf(form), form.FormName()).PrintZgnEmpty(rVPE, vIsPreview, options);
    else
        BlankCard4_A4(*form.Kla(), optionsOf(form), form.FormName()).PrintZgnEmpty(rVPE, vIsPreview, options);
    return true;
}

} // namespace Zgn34PrintPortrait
