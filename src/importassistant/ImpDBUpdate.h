#pragma once

#include <QString>

// Converts the copy of a class exchange file of an earlier version into the current layout: the
// destination is a new, empty class-data template, which takes the copy's rows table by table with
// every ID unchanged. The copy is attached to the destination's one connection. Before a row is
// copied, every table and column that the conversion reads is looked up in the copy; then the
// whole conversion is one transaction.
//
// A copy that lacks one of them, has a column this version does not know, or holds a row that the
// destination refuses is refused: the answer is false, rRefusal holds the sentence that says why
// (for the check's message) and the destination holds no row of the copy. Any other failure goes
// to the caller (module label "cZgnImpKlas"), which deletes the destination.
namespace ImpDBUpdate {

// Today's version: the file is taken as it is, so only the check of its layout runs. The copy must
// hold every table that the import reads with today's columns; its rows are checked once the copy
// is the import database (ImpFileCheck::RefusedReferences), as those of a converted
// file are. vstrLayoutDB is a new, empty class-data template to compare with; it stays empty.
bool CheckImpDB72(const QString& vstrSrcDB, const QString& vstrLayoutDB, const QString& vstrSysDB,
                  QString& rRefusal);

// Versions 5.0 and 6.0: their class table and the report data of both level groups had fewer
// columns, and they kept no grade averages.
bool UpdateImpDB5060To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB,
                         QString& rRefusal);
// Versions 7.0 and 7.1: their class table had no grade alignment.
bool UpdateImpDB7071To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB,
                         QString& rRefusal);

} // namespace ImpDBUpdate
