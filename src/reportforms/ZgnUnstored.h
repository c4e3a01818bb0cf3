#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QList>

class clsKla;
class clsSchues;

// What the pupils of an open class hold that is changed and not stored, as the report card shows it to
// her: per pupil the class and the pupil's name, then each field by the label the card gives it
// („Name“, „Geboren am“, a subject's name, „Versetzt“, „Allgemeine Beurteilung“, „Bemerkungen“) and its
// value as she reads it (a grade as the card writes it, „ja“/„nein“, a text without its formatting),
// never a column's name or a stored code. The sizes the card lays out are none of hers to read.
namespace ZgnUnstored {

QList<forms::TypedPart> Parts(clsKla& kla, clsSchues& schues);

} // namespace ZgnUnstored
