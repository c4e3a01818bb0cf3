#pragma once

#include <QString>
#include <QtGlobal>

// Makes the databases that the program ships none of: a new, empty report-card database with the
// rows every installation starts with, the two empty exchange templates and an empty text-proposal
// database. Each is written to a temporary file first and renamed into place; an existing file is
// never replaced. Each carries the program's mark (ApplicationId).
namespace basDBSchema {

inline constexpr int MajorVer = 7;
inline constexpr int MinorVer = 2;

// The mark of the program's own files (SQLite's application id, "Kalm"), set on every file made
// here. A file of an earlier version of the program has none (0); one with another mark is another
// program's. The user version is no mark: it is the stamp of the file's state (ado::Connection).
inline constexpr qint32 ApplicationId = 0x4B616C6D;

// A report-card database: the layout, version 7/2, the school-data row, the eight class-standard
// rows and the users "Standard" (no password) and "orvandis" (a random password of this database,
// stored only as its hash).
void CreateZgnDB(const QString& fileName);
// The template of class-data exchange files ("KalmoKla7.qmd"): the layout and the version row.
void CreateKlaTemplate(const QString& fileName);
// The template of standards exchange files ("KalmoStnd7.qmd"): the layout and the version row.
void CreateStndTemplate(const QString& fileName);
// An empty text-proposal database ("*.qmt"): the criteria and proposal tables of the four text kinds.
void CreateTxtDB(const QString& fileName);

} // namespace basDBSchema
