#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Every window opens whole on the screen it belongs to: a stored place from a larger screen, a size
// computed for another resolution or a place that forgot the window manager's frame never puts a
// title bar or a button out of reach. The window rules (WindowRules.h) call ScrollWhenTooLarge and
// FitOnScreen for every window as it is shown, and FitOnScreen once more when the window system first
// reports the framed window; a window that places or sizes itself before it shows uses them too, and
// reckons the frame in (FrameMargins) where it places itself at an edge.
namespace forms {

// The frame rectangle moved, and where it is larger than the area shrunk, so that it lies in the
// area; a frame that fits keeps its place and size.
QRect FitFrame(const QRect& frame, const QRect& area);

// The margins the window manager's frame adds around a window: its own once the window manager has
// framed it, before that (also while it is being shown) those of the window it belongs to or of the
// active window (the frames of one program look alike), else none.
QMargins FrameMargins(const QWidget& window);

// The usable area (without panels and task bars) of the screen a window belongs to: the screen of
// the window it belongs to, else the screen under its middle, else the primary screen.
QRect AvailableArea(const QWidget& window);

// Moves the window, and shrinks it down to its least size where it must, so that it lies whole in
// its screen's usable area, frame included. Once the window system has made the window and knows its
// frame, the whole frame must lie in the area; before, the window's position may name the frame's
// corner or the inside's, so a window whose inside lies in the area and whose frame is not larger
// than the area keeps the place its code gave it. Maximized and full-screen windows are left alone.
void FitOnScreen(QWidget& window);

// A dialog laid out for a larger screen, whose least size with its frame does not fit its screen's
// usable area, gets its content into a scroll area: it can then shrink to the screen and every field
// and button is reached by scrolling. A dialog that fits is left as it is; a main window, which
// arranges its own parts, and a window without a layout are too.
void ScrollWhenTooLarge(QWidget& window);

} // namespace forms
