#pragma once

#include <QString>
#include <sys/types.h>

// The accounts of this computer as the program names and judges them: a colleague's entry is said
// with her account's name, and a folder of a group is shared with this account when the group is one
// of its own.
namespace Accounts {

// The name of an account; where the computer knows no name for it (an account of a share's server, a
// container's account without an entry of its own), its number.
QString NameOf(uid_t uid);

// Whether this account belongs to the group: its own or one of its supplementary groups.
bool IsOwnGroup(gid_t group);

} // namespace Accounts
