#pragma once

class QLineEdit;

namespace forms {

// Limits what the user types into a field to maxLength characters, as a field's length limit
// always did: typing or pasting beyond it is refused, while a text set by the program (a stored
// name that is longer) is shown and kept whole. QLineEdit's own limit would cut such a text.
void LimitTyping(QLineEdit* edit, int maxLength);

} // namespace forms
