/*
 * Wraps the patterns at GermanPath() in a callable that hyphenates one word per call.
 */
#include "platform/spell/GermanHyphenation.h"

#include "platform/spell/HyphenPatterns.h"

namespace spell {

print::Hyphenator GermanHyphenation()
{
    return [](const QString& word) { return HyphenPatterns::Hyphenated(HyphenPatterns::GermanPath(), word); };
}

} // namespace spell
