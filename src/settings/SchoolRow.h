#pragma once

#include <functional>

namespace ado {
class Recordset;
}

namespace SchoolRow {

// Writes the one row of tbSchule in one update: set changes fields of the row, which is then stored.
// A database without the row is a failure (nothing is inserted); failures reach the caller, and a
// failure before the update leaves the row as it was.
void Update(const std::function<void(ado::Recordset& row)>& set);

} // namespace SchoolRow
