#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>

class clsRegistry;

// The stored forms of setting values and their reading with defaults, shared by the settings
// classes. Truth values are stored "1" and "0", numbers as decimal text with "." as separator.
namespace SettingsValues {

QString BoolText(bool value);
QString LngText(qint32 value);
// The shortest decimal text that reads back to the same single-precision number.
QString SingleText(float value);
// A number in the form the print settings keep: one leading blank unless it is negative (" 20", "-5").
QString WithSignBlank(const QString& number);

// Reading a value of a section with its default. A stored text that is not a number of the
// value's kind, or lies outside [min, max], gives the default: one damaged value must not cost the
// others.
qint32 ReadLng(const clsRegistry& reg, const QString& section, const QString& name, qint32 def,
               qint32 min = std::numeric_limits<qint32>::min(),
               qint32 max = std::numeric_limits<qint32>::max());
// True when the stored whole number is not 0.
bool ReadBool(const clsRegistry& reg, const QString& section, const QString& name, bool def);
float ReadSingle(const clsRegistry& reg, const QString& section, const QString& name, float def);
QString ReadText(const clsRegistry& reg, const QString& section, const QString& name, const QString& def);

} // namespace SettingsValues
