#pragma once

#include "dblib/ExchangeFileCheck.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <optional>

// What the assistant checks of a source folder and of the exchange file found there before it
// takes the file.
namespace ImpFileCheck {

// The exchange file's name, and the short name an old medium may show it under.
inline const QString FileName = QStringLiteral("Kalmora-Klassendaten.qmd");
inline const QString ShortName = QStringLiteral("KALMOR~1.QMD");

// Kinds of exchange file: today's, versions 7.0 and 7.1, versions 5.0 and 6.0.
enum ImpDBType : qint32 { Type72 = 0, Type7071 = 1, Type5060 = 2 };

// False when the folder is there but cannot be listed (no permission, a file) or when the path
// runs through a file. A folder that is not there passes: the file is then not found in it.
bool CanReadFolder(const QString& folder);

// The exchange file in the folder: its name exactly, then with letter case ignored, then the short
// name the same way; empty when none is there. An empty folder looks nowhere. Where the way to the
// folder does not lead on (a link on it that is not followed, a folder on it changed while it was
// opened), refused gets the message that says so, naming the place.
QString FindExchangeFile(const QString& folder, QString* refused = nullptr);

// Whether the file is a database of the Jet or ACE engine, as earlier versions wrote exchange
// files: their page header names the engine at byte 4.
bool IsJetFile(const QString& file);

// The kind of exchange file by the version rows read from it: the first row's MajorVer, ".",
// MinorVer, compared exactly ("7.20" is no 7.2). None for another version or without a row.
std::optional<ImpDBType> ImpDBTypeOf(const QDomDocument& verRecs);

// The tables of an exchange file that the import reads, in the order in which they are filled.
QStringList ImpTables();

// The sentences with which the check refuses a file, each with its hint below. They name the
// teacher's file, never its copy in the data folder, and no value read from it. A column the
// program does not know is named as the file names it, unless that name cannot be shown (bytes that
// are no text, a line break, a mark of the writing direction, a long name).
QString Unrecognised();
QString MissingTable(const QString& table);
QString MissingColumn(const QString& table, const QString& column);
QString UnknownColumn(const QString& table, const QString& column);
// A column (or, when the engine refused a row, the table) holding a value of a kind the program
// cannot read.
QString WrongValues(const QString& table, const QString& column = {});

// The sentence that refuses an import database whose rows break a rule of ExchangeFileCheck:
// naming the table, the column and how many rows (another program's mark without them, a column
// the program does not know and a column of a kind it cannot read without the rows).
QString BrokenReferences(const ExchangeFileCheck::Finding& finding);

// Whether SQLite finds the database file sound (DBFileCheck::IsIntact); a file it cannot read is not.
bool IsIntact(const QString& file);

// The sentence that refuses an import database that breaks a rule of ExchangeFileCheck: another
// program's mark, a column it does not know, a value its column does not take
// (of another kind, with a character, of a length or out of a range the program's dialogs would not
// store), a row that does not find what it points to, a key missing or doubled, a name empty; empty
// when it breaks none of these rules.
QString RefusedReferences(const QString& impDB);

} // namespace ImpFileCheck
