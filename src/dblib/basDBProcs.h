#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QDomDocument>
#include <QString>
#include <optional>

// The conventions that every operation of the database library follows: how rows leave it (the
// read document), how a record enters it (the write document), how failures leave it.
namespace basDBProcs {

// The long texts of one pupil's report, keyed by column name (letter case ignored).
using TextCollection = Collection<QString>;

// The library's component name at the front of every source it adds.
inline constexpr const char* ComponentName = "OVXKalmoDB72";

// A detached, read-only copy of the statement's rows; stays readable after the connection closes.
ado::Recordset OpenRsForwardReadOnly(const ado::Connection& conn, const QString& sql,
                                     const QVariantList& params = {});

// Doubles every apostrophe. Every value reaches SQLite as a bound parameter; this stays for callers
// that still build a literal themselves.
QString EscapeSQLStr(const QString& text);

// A new read document: <Recs> with one <Rec> per row from the current one to the last, one element
// per column holding the value's text (empty for Null). The recordset is not moved back or closed.
QDomDocument ConvertRsToXMLDoc(ado::Recordset& rs);

// The text of a value in a read document: decimal digits for whole numbers, the shortest form with
// the user's decimal separator for fractions, texts unchanged, the empty text for Null.
QString ValueText(const QVariant& value);

// Raises the failure being handled again, with the library's place put in front of its source:
// "OVXKalmoDB72.Dll::" module "::" operation, then " : " and the previous source when there was
// one. Call it only inside a catch block.
[[noreturn]] void ReRaiseError(const QString& module, const QString& operation);

// Values of a write document (<Rec> with one child per column). A missing child, or a text that is
// not a valid value for its use, is a failure.
QString RecText(const QDomDocument& rec, const QString& column);
qint32 RecLng(const QDomDocument& rec, const QString& column);
// A truth value as the databases store it, 255 or 0.
int RecBool(const QDomDocument& rec, const QString& column);
double RecDbl(const QDomDocument& rec, const QString& column);
// A GUID in its stored form (braces, upper case).
QString RecGuid(const QDomDocument& rec, const QString& column);
// A GUID given by a caller, in its stored form; a text that is no GUID is a failure.
QString CheckedGuid(const QString& text);

} // namespace basDBProcs
