#pragma once

#include <QtGlobal>
#include <span>

// The main window's menu bar as data: every top menu, sub-menu, item and separator in the order the
// teacher sees them, from which the window creates its menus. An item's objectName is also the name
// of its command slot; when it is offered is decided by MainMenuRules and by that slot.
namespace MainMenuTable {

enum class Kind : quint8 {
    Menu,      // a top menu (level 0) or a sub-menu (level 1)
    Item,      // a plain command
    Check,     // a command with a check mark
    Separator, // named only where the window shows or hides it
};

struct Entry {
    // 0 on the menu bar, 1 in the last top menu, 2 in the last sub-menu.
    quint8 Level = 0;
    Kind Type = Kind::Item;
    const char* Name = "";
    // UTF-8, "&" before the mnemonic letter.
    const char* Caption = "";
    // A combined key (modifiers and key), 0 without a shortcut.
    int Shortcut = 0;
};

// All entries, top menu after top menu.
std::span<const Entry> Entries();

// The caption of the text-database item while the text folder holds no database.
inline constexpr char NoTextDB[] = "( Keine vorhanden )";

} // namespace MainMenuTable
