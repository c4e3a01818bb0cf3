#include "core/clsSettingsDruStnd.h"

#include "core/CritErrorHandler.h"
#include "core/SettingsValues.h"

using namespace SettingsValues;

void clsSettingsDruStnd::Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection)
{
    try {
        m_reg = robjRegAccess;
        m_section = vstrRegKeySection;
        m_isInit = true;
        // Each value falls back to its own default when its stored text is damaged.
        m_IsHochF = ReadBool(m_reg, m_section, QStringLiteral("IsHochF"), true);
        m_ListeFontName =
            ReadText(m_reg, m_section, QStringLiteral("ListeFontName"), QStringLiteral("Arial"));
        m_ListeFontSize = ReadSingle(m_reg, m_section, QStringLiteral("ListeFontSize"), 10.0f);
        m_ListeFontBold = ReadBool(m_reg, m_section, QStringLiteral("ListeFontBold"), false);
        m_ListeFontItalic = ReadBool(m_reg, m_section, QStringLiteral("ListeFontItalic"), false);
        m_Headline = ReadText(m_reg, m_section, QStringLiteral("Headline"), QString());
        m_HeaderL = ReadText(m_reg, m_section, QStringLiteral("HeaderL"), QString());
        m_HeaderM = ReadText(m_reg, m_section, QStringLiteral("HeaderM"), QString());
        m_HeaderR = ReadText(m_reg, m_section, QStringLiteral("HeaderR"), QStringLiteral("%datum%"));
        m_FooterR = ReadText(m_reg, m_section, QStringLiteral("FooterR"), QStringLiteral("%seite%"));
        m_MarginHeader = ReadLng(m_reg, m_section, QStringLiteral("MarginHeader"), 5);
        m_MarginTitle = ReadLng(m_reg, m_section, QStringLiteral("MarginTitle"), 12);
        m_MarginT = ReadLng(m_reg, m_section, QStringLiteral("MarginT"), 20);
        m_MarginL = ReadLng(m_reg, m_section, QStringLiteral("MarginL"), 20);
        m_MarginR = ReadLng(m_reg, m_section, QStringLiteral("MarginR"), 15);
        m_MarginB = ReadLng(m_reg, m_section, QStringLiteral("MarginB"), 10);
        m_MarginFooter = ReadLng(m_reg, m_section, QStringLiteral("MarginFooter"), 5);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSettingsDruStnd"), QStringLiteral("Init"));
    }
}

clsSettingsDruStnd::~clsSettingsDruStnd()
{
    if (!m_isInit)
        return;
    try {
        writeAll();
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSettingsDruStnd"),
                                        QStringLiteral("Class_Terminate"));
    }
}

void clsSettingsDruStnd::writeAll() const
{
    const auto put = [this](const char* name, const QString& text) {
        m_reg.WriteStrEntry(m_section, QString::fromLatin1(name), text);
    };
    put("IsHochF", BoolText(m_IsHochF));
    put("ListeFontName", m_ListeFontName);
    put("ListeFontSize", WithSignBlank(SingleText(m_ListeFontSize)));
    put("ListeFontBold", BoolText(m_ListeFontBold));
    put("ListeFontItalic", BoolText(m_ListeFontItalic));
    put("Headline", m_Headline);
    put("HeaderL", m_HeaderL);
    put("HeaderM", m_HeaderM);
    put("HeaderR", m_HeaderR);
    put("FooterR", m_FooterR);
    put("MarginHeader", WithSignBlank(LngText(m_MarginHeader)));
    put("MarginTitle", WithSignBlank(LngText(m_MarginTitle)));
    put("MarginT", WithSignBlank(LngText(m_MarginT)));
    put("MarginL", WithSignBlank(LngText(m_MarginL)));
    put("MarginR", WithSignBlank(LngText(m_MarginR)));
    put("MarginB", WithSignBlank(LngText(m_MarginB)));
    put("MarginFooter", WithSignBlank(LngText(m_MarginFooter)));
}
