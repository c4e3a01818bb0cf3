/*
 * Reads the page settings of one list kind from its registry section, keeps them in memory and
 * writes them all back on destruction. Init fills the members, the setters change only memory, and
 * the destructor hands over to writeAll. Changes are therefore lost if the program ends without
 * destroying the object.
 */
#include "core/clsSettingsDruStnd.h"

#include "core/CritErrorHandler.h"
#include "core/SettingsValues.h"

using namespace SettingsValues;

void clsSettingsDruStnd::Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection)
{
    try {
        m_reg = robjRegAccess;
        m_section = vstrRegKeySection;
        // Set once the registry object and the section are in place, since writeAll needs both.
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
        // The defaults nest: header texts at 5 mm and the headline at 12 mm fit inside the top
        // margin of 20 mm, and the footer at 5 mm fits inside the bottom margin of 10 mm.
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
    // Without Init there is no section to write to, and the members hold only zeros and empty
    // texts.
    if (!m_isInit)
        return;
    // A destructor must not let an exception out: it would end the program through std::terminate.
    try {
        writeAll();
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSettingsDruStnd"),
                                        QStringLiteral("Class_Terminate"));
    }
}

bool clsSettingsDruStnd::writeAll() const
{
    // All values are turned into text before the first write, so a failing conversion leaves the
    // stored section untouched. The names have to match those in Init.
    const std::pair<const char*, QString> values[] = {
        {"IsHochF", BoolText(m_IsHochF)},
        {"ListeFontName", m_ListeFontName},
        {"ListeFontSize", WithSignBlank(SingleText(m_ListeFontSize))},
        {"ListeFontBold", BoolText(m_ListeFontBold)},
        {"ListeFontItalic", BoolText(m_ListeFontItalic)},
        {"Headline", m_Headline},
        {"HeaderL", m_HeaderL},
        {"HeaderM", m_HeaderM},
        {"HeaderR", m_HeaderR},
        {"FooterR", m_FooterR},
        {"MarginHeader", WithSignBlank(LngText(m_MarginHeader))},
        {"MarginTitle", WithSignBlank(LngText(m_MarginTitle))},
        {"MarginT", WithSignBlank(LngText(m_MarginT))},
        {"MarginL", WithSignBlank(LngText(m_MarginL))},
        {"MarginR", WithSignBlank(LngText(m_MarginR))},
        {"MarginB", WithSignBlank(LngText(m_MarginB))},
        {"MarginFooter", WithSignBlank(LngText(m_MarginFooter))},
    };
    // The first value that cannot be written is told; the rest would only tell it again.
    for (const auto& [name, text] : values)
        if (!m_reg.WriteStrEntry(m_section, QString::fromLatin1(name), text))
            return false;
    // After an early false, the values written before the failing one stay written.
    return true;
}
