#pragma once

#include "platform/registry/SystemHive.h"

#include <QList>
#include <QString>

// The administrator's preset for every account (SystemHive.h) that the program passes over is said at the
// start: not taken, it would leave every teacher on a private database of her own without a word, and the
// school would find out at the end of term. It is said once for a file as it lies: her settings keep which
// files it was said for (each with why, its device, number, size and times); a file changed or put anew,
// or passed over for another reason, is said again. The program goes on with her own settings.
namespace PresetPassedOver {

// The box for the files passed over (verdicts other than Taken and Missing): a sentence for each, naming
// the file and why, and the advice „» Informieren Sie Ihren Administrator.“ once; empty where none is.
QString Text(const QList<SystemHive::Look>& looks);

// At the start, before its other boxes: the files passed over that were not said as they lie now, in one
// box. Where the session's end answered the box, nothing is noted, and the next start says it again.
void SayAtStart();

} // namespace PresetPassedOver
