#pragma once

#include <QDomDocument>
#include <QString>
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
// name the same way; empty when none is there. An empty folder looks nowhere.
QString FindExchangeFile(const QString& folder);

// Whether the file is a database of the Jet or ACE engine, as earlier versions wrote exchange
// files: their page header names the engine at byte 4.
bool IsJetFile(const QString& file);

// The kind of exchange file by the version rows read from it: the first row's MajorVer, ".",
// MinorVer, compared exactly ("7.20" is no 7.2). None for another version or without a row.
std::optional<ImpDBType> ImpDBTypeOf(const QDomDocument& verRecs);

} // namespace ImpFileCheck
