#pragma once

// The program's version, shown in the main window's caption and in the service report.
namespace Version {
inline constexpr int Major = 7;
inline constexpr int Minor = 2;
inline constexpr int Revision = 0;
// The maker's web site ("Orvandis im Internet" in the help menu).
inline constexpr char MakerWebSite[] = "https://www.orvandis.de/";
} // namespace Version
