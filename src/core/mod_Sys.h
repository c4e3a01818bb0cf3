#pragma once

#include "platform/base/Collection.h"
#include "platform/base/Guid.h"

#include <QList>
#include <QString>

class QWidget;
namespace shell {
class Drives;
}

// Small system services of the program.
namespace mod_Sys {

// Clicks the widget later, from the event loop (a button by a queued click()).
void PostClick(QWidget* hwnd);

// A new identifier: 38 characters, braces around upper-case hexadecimal digits. The same function
// as the database library's, so both make identifiers alike.
using ::CreateGUIDString;

// Free space in KB on the volume of a folder or mount point (on Windows also a drive letter);
// 0 when it cannot be read.
double GetDiskFreeKB(const QString& vDrive);

// The mount points of the removable drives (USB sticks, card readers) among the given drives, in
// their order.
Collection<QString> GetRemovableDrives(const shell::Drives& drives);

// The subject boxes of the subject windows "frmKlaFas" and "frmEinstFas": a right click on a box
// opens that window's menu "mnuFaecherKomb" (a QMenu child of the window with that object name)
// at the mouse instead of the box's own context menu. The windows hook their boxes when they open
// and unhook them when they close; a box that is destroyed unhooks itself.
void HookFachTextboxes(const QList<QWidget*>& boxes);
void UnhookFachTextboxes(const QList<QWidget*>& boxes);

} // namespace mod_Sys
