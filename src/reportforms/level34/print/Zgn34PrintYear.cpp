/*
 * Prints the year reports of levels 3 and 4 in both paper formats, filled or blank. Each entry
 * point checks the form with isOwn, then gives withCard its four card types and a lambda holding
 * the print call. withCard builds the one card that matches level and format and passes it to the
 * lambda, so the choice is written once for both kinds of printing.
 */
#include "reportforms/level34/print/Zgn34PrintYear.h"

#include "core/clsSettings.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "reportforms/level34/print/BlankCard3.h"
#include "reportforms/level34/print/BlankCard3_A4.h"
#include "reportforms/level34/print/BlankCard4.h"
#include "reportforms/level34/print/BlankCard4_A4.h"
#include "reportforms/level34/print/ZgnCard3.h"
#include "reportforms/level34/print/ZgnCard3_A4.h"
#include "reportforms/level34/print/ZgnCard4.h"
#include "reportforms/level34/print/ZgnCard4_A4.h"

namespace Zgn34PrintYear {

namespace {

// Must come before withCard, which dereferences the class and treats any kind other than Year3 as
// Year4.
bool isOwn(const Zgn34Sheet& form)
{
    const Zgn34Profile::Kind kind = form.Profile().FormKind;
    return form.Kla() && (kind == Zgn34Profile::Year3 || kind == Zgn34Profile::Year4);
}

// The options of the settings the form was given.
const clsSettingsOpt* optionsOf(const Zgn34Sheet& form)
{
    return form.AppSettings() ? form.AppSettings()->Optionen() : nullptr;
}

// The card of the form's level and paper format, made for its class, options and name.
template <class Card3, class Card4, class Card3_A4, class Card4_A4, class Print>
void withCard(const Zgn34Sheet& form, const Print& print)
{
    const bool three = form.Profile().FormKind == Zgn34Profile::Year3;
    const clsSettingsOpt* options = optionsOf(form);
    clsKla& kla = *form.Kla();
    // Each branch passes a different type, so print must accept all four, and all four need the
    // same constructor arguments. The card is a temporary that ends with the print call, so print
    // must not keep a reference to it.
    if (form.Profile().Portrait) {
        if (three)
            print(Card3_A4(kla, options, form.FormName()));
        else
            print(Card4_A4(kla, options, form.FormName()));
    } else if (three) {
        print(Card3(kla, options, form.FormName()));
    } else {
        print(Card4(kla, options, form.FormName()));
    }
}

} // namespace

bool PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    if (!isOwn(form))
        return false;
    // The generic lambda is compiled once for each card type, so the cards need no common base
    // class, just a PrintZgn that takes these arguments.
    withCard<ZgnCard3, ZgnCard4, ZgnCard3_A4, ZgnCard4_A4>(form, [&](auto&& card) {
        card.PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
    });
    return true;
}

bool PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, const ZgnBlankOptions& options,
                   std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    if (!isOwn(form))
        return false;
    withCard<BlankCard3, BlankCard4, BlankCard3_A4, BlankCard4_A4>(
        form, [&](auto&& card) { card.PrintZgnEmpty(rVPE, vIsPreview, options); });
    return true;
}

} // namespace Zgn34PrintYear
