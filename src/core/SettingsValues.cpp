/*
 * Turns setting values into text and reads them back through clsRegistry. The typed reads hand
 * their default over as text too, so it passes through the same conversion as a stored value. Text
 * that cannot be used is logged and the default returned, while ReadText passes text on unchecked.
 */
#include "core/SettingsValues.h"

#include "core/clsRegistry.h"
#include "platform/base/Vb.h"

#include <QDebug>
#include <charconv>
#include <cmath>

namespace SettingsValues {

namespace {

void warnDamaged(const QString& section, const QString& name, const QString& text)
{
    qWarning().noquote() << "Setting" << section + QLatin1Char('\\') + name << "holds" << text
                         << "- its default is used";
}

} // namespace

QString BoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString LngText(qint32 value)
{
    return QString::number(value);
}

QString SingleText(float value)
{
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars ignores the locale and writes no terminating zero, so the length comes from
    // result.ptr: 0.1f gives 3 characters, "0.1".
    return QString::fromLatin1(buf, int(result.ptr - buf));
}

QString WithSignBlank(const QString& number)
{
    return number.startsWith(QLatin1Char('-')) ? number : QLatin1Char(' ') + number;
}

qint32 ReadLng(const clsRegistry& reg, const QString& section, const QString& name, qint32 def, qint32 min,
               qint32 max)
{
    const QString text = reg.ReadStrEntry(section, name, LngText(def));
    try {
        const qint32 value = Vb::CLng(text);
        // A number out of range leaves the try block and meets the same warning as a failed
        // conversion: with min 1 and max 10, "12" gives def.
        if (value >= min && value <= max)
            return value;
    } catch (...) {
    }
    warnDamaged(section, name, text);
    return def;
}

bool ReadBool(const clsRegistry& reg, const QString& section, const QString& name, bool def)
{
    const QString text = reg.ReadStrEntry(section, name, BoolText(def));
    try {
        return Vb::CLng(text) != 0;
    } catch (...) {
    }
    warnDamaged(section, name, text);
    return def;
}

float ReadSingle(const clsRegistry& reg, const QString& section, const QString& name, float def)
{
    const QString text = reg.ReadStrEntry(section, name, SingleText(def));
    try {
        const double value = Vb::CDbl(text);
        // Checked while still a double, as narrowing a value beyond float's range is undefined:
        // "1e39" gives def.
        if (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max()))
            return float(value);
    } catch (...) {
    }
    warnDamaged(section, name, text);
    return def;
}

QString ReadText(const clsRegistry& reg, const QString& section, const QString& name, const QString& def)
{
    return reg.ReadStrEntry(section, name, def);
}

} // namespace SettingsValues
