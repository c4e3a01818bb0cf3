#pragma once

class QHeaderView;

namespace forms {

// Widens each visible column of a grid that is narrower than its heading needs (its text, the
// header's margins and sort mark), so every heading shows whole at the width the window opens with.
// A stretched last column takes the room that is left and is not widened; columns the user narrows
// afterwards stay as narrowed. Call it once the window has set its own widths.
void WidenToHeadings(QHeaderView& header);

} // namespace forms
