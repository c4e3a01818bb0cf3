#pragma once

#include <QString>

// Converts the copy of a class exchange file of an earlier version into the current layout: the
// destination is a new, empty class-data template, which takes the copy's rows table by table with
// every ID unchanged. The copy is attached to the destination's one connection and the whole
// conversion is one transaction: a failure leaves the destination without a row of the copy and
// goes to the caller (module label "cZgnImpKlas"), which deletes the destination.
namespace ImpDBUpdate {

// Versions 5.0 and 6.0: their class table and the report data of both level groups had fewer
// columns, and they kept no grade averages.
bool UpdateImpDB5060To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB);
// Versions 7.0 and 7.1: their class table had no grade alignment.
bool UpdateImpDB7071To72(const QString& vstrSrcDB, const QString& vstrDestDB, const QString& vstrSysDB);

} // namespace ImpDBUpdate
