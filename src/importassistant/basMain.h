#pragma once

#include "platform/base/KalmoError.h"

#include <QString>
#include <QStringList>

// The conventions of the class import assistant: how its failures reach the host, and the few file
// steps its checks share.
namespace basMain {

// The assistant's component name at the front of every source it adds.
inline constexpr const char* ComponentName = "OVXKalmoImpKlasAss72";

// The failure being handled, with the assistant's place put in front of its source:
// "OVXKalmoImpKlasAss72.ocx::" module "::" operation, then ":" and the previous source when there
// was one. Number, description and the engine's detail for the service report stay. Call it only inside a
// catch block.
KalmoError CtrlError(const QString& module, const QString& operation);
// Raises CtrlError. Call it only inside a catch block.
[[noreturn]] void ReRaiseCtrlError(const QString& module, const QString& operation);

// The failure with the teacher's exchange file named wherever its description names one of the
// assistant's copies of it in its work folder (given by file name): the teacher knows only the
// file they chose.
KalmoError ForTeacher(const KalmoError& e, const QStringList& copies);

// Deletes one of the assistant's copies of the exchange file, and the journal beside it, when they
// are there; one that stays is a failure.
void RemoveFile(const QString& path);

} // namespace basMain
