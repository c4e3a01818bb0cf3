#pragma once

#include "platform/print/TextLayout.h"

namespace spell {

// The hyphenation by the installed German patterns, for the texts that must fit a box: the same
// patterns the spell checker loads by default, loaded once in a run and only when first asked.
print::Hyphenator GermanHyphenation();

} // namespace spell
