#pragma once

#include <QString>

// A name that another program or account wrote (the computer and account in a colleague's lock file), as
// a box shows it: such a name may hold anything its writer chose, control characters, the marks that turn
// the writing direction around (a name that reads „anna“ and is another), thousands of characters. Each
// character that is no printable one (control and format characters, the direction embeddings, overrides
// and isolates, line and paragraph separators) shows as „�“, and a name longer than most characters is
// cut, its last shown character an „…“. A name of printable characters, umlauts and all, stays as it is.
namespace PrintableName {

QString Of(const QString& name, int most = 64);

} // namespace PrintableName
