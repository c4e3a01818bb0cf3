#pragma once

#include <QtGlobal>
#include <span>

// The main window's three toolbars as data: their buttons, separators and boxes in the order shown.
// Buttons and boxes are named after their bar and position ("tlbToolbar_7"; separators count), and a
// button runs the command slot it names, mostly a menu item's, so it is offered as that item is.
namespace MainToolbarTable {

enum class Kind : quint8 {
    Button,
    Separator,
    Box, // a widget the window makes itself, by the name in Command
};

struct Entry {
    Kind Type = Kind::Button;
    // The command slot: a menu item's objectName or a button's own name ("tlbToolbar_7").
    const char* Command = "";
    // UTF-8; the button's text and tool tip.
    const char* ToolTip = "";
    // The freedesktop name of the command's picture (forms::CommandIcon).
    const char* Icon = "";
};

struct Bar {
    const char* Name;
    // UTF-8; the bar's title.
    const char* Title;
    std::span<const Entry> Entries;
};

// The standard bar (class, report, pupil moves), the text-proposal bar and the edit bar.
extern const Bar Standard;
extern const Bar Texte;
extern const Bar Edit;

} // namespace MainToolbarTable
