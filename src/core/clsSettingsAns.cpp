/*
 * Loads the view settings from one registry section into members and writes a changed setting
 * straight back. Init has to run before any setter, because it supplies the registry object and
 * the section the setters write through; until then the getters answer the plain false and 0 of
 * the member initialisers, not the defaults named in Init. A setter changes its member first and
 * writes second, without passing on whether the write worked, so the new value holds for this run
 * either way.
 */
#include "core/clsSettingsAns.h"

#include "core/CritErrorHandler.h"
#include "core/SettingsValues.h"

using namespace SettingsValues;

void clsSettingsAns::Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection)
{
    try {
        m_reg = robjRegAccess;
        m_section = vstrRegKeySection;
        // Each value falls back to its own default when its stored text is damaged.
        m_IsTextNrOn = ReadBool(m_reg, m_section, QStringLiteral("IsTextNrOn"), true);
        // With nothing stored, the three toolbars and the status bar are shown and neither band
        // starts a new row.
        m_IsToolbarStndOn = ReadBool(m_reg, m_section, QStringLiteral("IsToolbarStndOn"), true);
        m_IsToolbarTexteOn = ReadBool(m_reg, m_section, QStringLiteral("IsToolbarTexteOn"), true);
        m_IsToolbarEditOn = ReadBool(m_reg, m_section, QStringLiteral("IsToolbarEditOn"), true);
        m_IsTlbTexteNewRow = ReadBool(m_reg, m_section, QStringLiteral("IsTlbTexteNewRow"), false);
        m_IsTlbEditNewRow = ReadBool(m_reg, m_section, QStringLiteral("IsTlbEditNewRow"), false);
        m_IsStatusBarOn = ReadBool(m_reg, m_section, QStringLiteral("IsStatusBarOn"), true);
        m_TlbStndWidth = ReadSingle(m_reg, m_section, QStringLiteral("TlbStndWidth"), 0.0f);
        m_TlbTexteWidth = ReadSingle(m_reg, m_section, QStringLiteral("TlbTexteWidth"), 0.0f);
        m_TlbEditWidth = ReadSingle(m_reg, m_section, QStringLiteral("TlbEditWidth"), 0.0f);
        m_IsCharRetVis = ReadBool(m_reg, m_section, QStringLiteral("IsCharRetVis"), true);
        m_IsCharSpaceVis = ReadBool(m_reg, m_section, QStringLiteral("IsCharSpaceVis"), true);
    } catch (...) {
        // The exception ends here and does not reach the caller. Values read before it are kept;
        // those after it stay as they were, which on a first call means false or 0.
        CritErrorHandler::ShowCritError(QStringLiteral("cSettingsAns"), QStringLiteral("Init"));
    }
}

void clsSettingsAns::setIsCharSpaceVis(bool v)
{
    m_IsCharSpaceVis = v;
    // The name has to match the one Init reads, or the setting would be back at its default on the
    // next start.
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsCharSpaceVis"), BoolText(v));
}

void clsSettingsAns::setIsCharRetVis(bool v)
{
    m_IsCharRetVis = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsCharRetVis"), BoolText(v));
}

void clsSettingsAns::setTlbEditWidth(float v)
{
    m_TlbEditWidth = v;
    // Widths go out through SingleText and come back through ReadSingle in Init, so both have to
    // agree on the text form.
    m_reg.WriteStrEntry(m_section, QStringLiteral("TlbEditWidth"), SingleText(v));
}

void clsSettingsAns::setTlbTexteWidth(float v)
{
    m_TlbTexteWidth = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("TlbTexteWidth"), SingleText(v));
}

void clsSettingsAns::setTlbStndWidth(float v)
{
    m_TlbStndWidth = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("TlbStndWidth"), SingleText(v));
}

void clsSettingsAns::setIsTextNrOn(bool v)
{
    m_IsTextNrOn = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsTextNrOn"), BoolText(v));
}

void clsSettingsAns::setIsToolbarStndOn(bool v)
{
    m_IsToolbarStndOn = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsToolbarStndOn"), BoolText(v));
}

void clsSettingsAns::setIsToolbarTexteOn(bool v)
{
    m_IsToolbarTexteOn = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsToolbarTexteOn"), BoolText(v));
}

void clsSettingsAns::setIsTlbTexteNewRow(bool v)
{
    m_IsTlbTexteNewRow = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsTlbTexteNewRow"), BoolText(v));
}

void clsSettingsAns::setIsToolbarEditOn(bool v)
{
    m_IsToolbarEditOn = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsToolbarEditOn"), BoolText(v));
}

void clsSettingsAns::setIsTlbEditNewRow(bool v)
{
    m_IsTlbEditNewRow = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsTlbEditNewRow"), BoolText(v));
}

void clsSettingsAns::setIsStatusBarOn(bool v)
{
    m_IsStatusBarOn = v;
    m_reg.WriteStrEntry(m_section, QStringLiteral("IsStatusBarOn"), BoolText(v));
}
