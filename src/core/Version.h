#pragma once

#include <QString>

// The program's version, shown in the main window's caption and in the service report.
namespace Version {
inline constexpr int Major = 7;
inline constexpr int Minor = 2;
inline constexpr int Revision = 0;
// The maker's web site ("Orvandis im Internet" in the help menu).
inline constexpr char MakerWebSite[] = "https://www.orvandis.de/";
// "OVX Kalmora 7.2": the program with its major and minor version, as print jobs name it.
QString ProductName();
} // namespace Version
