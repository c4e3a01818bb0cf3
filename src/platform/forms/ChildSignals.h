#pragma once

class QObject;

namespace forms {

// Cuts every connection from the signals of the window's children (and theirs, all the way down) to
// the window itself, slots and lambdas whose context it is alike. A window calls it first thing in
// its destructor: the base classes' destructors still hide the window and move the focus out of
// it, and a field that loses the focus then emits (editingFinished, a spin box's corrected value, a
// list's selection), while what remains of the window is no longer the object its handlers expect.
// Connections whose context is a child are left alone: that child is still whole then.
void DisconnectChildren(QObject* window);

} // namespace forms
