#pragma once

// The program's version, shown in the main window's caption and in the service report.
namespace Version {
inline constexpr int Major = 7;
inline constexpr int Minor = 2;
inline constexpr int Revision = 0;
} // namespace Version
