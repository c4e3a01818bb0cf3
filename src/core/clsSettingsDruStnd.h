#pragma once

#include "core/clsRegistry.h"

#include <QString>
#include <QtGlobal>

// The page settings of one printed list kind (grade overview, pupil list, verbal assessments, text
// proposals), each kind in its own section. Read once by Init; changes live in memory and every
// value is written when the object is released, at the end of the run.
class clsSettingsDruStnd {
public:
    clsSettingsDruStnd() = default;
    clsSettingsDruStnd(const clsSettingsDruStnd&) = delete;
    clsSettingsDruStnd& operator=(const clsSettingsDruStnd&) = delete;
    // Writes all values to the section.
    ~clsSettingsDruStnd();

    // Distance of the footer texts from the bottom edge, mm.
    qint32 MarginFooter() const { return m_MarginFooter; }
    void setMarginFooter(qint32 v) { m_MarginFooter = v; }
    // Bottom margin, mm.
    qint32 MarginB() const { return m_MarginB; }
    void setMarginB(qint32 v) { m_MarginB = v; }
    // Right margin, mm.
    qint32 MarginR() const { return m_MarginR; }
    void setMarginR(qint32 v) { m_MarginR = v; }
    // Left margin, mm.
    qint32 MarginL() const { return m_MarginL; }
    void setMarginL(qint32 v) { m_MarginL = v; }
    // Top margin, mm.
    qint32 MarginT() const { return m_MarginT; }
    void setMarginT(qint32 v) { m_MarginT = v; }
    // Distance of the headline from the top edge, mm.
    qint32 MarginTitle() const { return m_MarginTitle; }
    void setMarginTitle(qint32 v) { m_MarginTitle = v; }
    // Distance of the header texts from the top edge, mm.
    qint32 MarginHeader() const { return m_MarginHeader; }
    void setMarginHeader(qint32 v) { m_MarginHeader = v; }
    // Right footer text; "%seite%" stands for the page number.
    QString FooterR() const { return m_FooterR; }
    void setFooterR(const QString& v) { m_FooterR = v; }
    // Right header text; "%datum%" stands for the date.
    QString HeaderR() const { return m_HeaderR; }
    void setHeaderR(const QString& v) { m_HeaderR = v; }
    // Middle header text.
    QString HeaderM() const { return m_HeaderM; }
    void setHeaderM(const QString& v) { m_HeaderM = v; }
    // Left header text.
    QString HeaderL() const { return m_HeaderL; }
    void setHeaderL(const QString& v) { m_HeaderL = v; }
    // Headline of the list.
    QString Headline() const { return m_Headline; }
    void setHeadline(const QString& v) { m_Headline = v; }
    // List font italic.
    bool ListeFontItalic() const { return m_ListeFontItalic; }
    void setListeFontItalic(bool v) { m_ListeFontItalic = v; }
    // List font bold.
    bool ListeFontBold() const { return m_ListeFontBold; }
    void setListeFontBold(bool v) { m_ListeFontBold = v; }
    // Font size of the list.
    float ListeFontSize() const { return m_ListeFontSize; }
    void setListeFontSize(float v) { m_ListeFontSize = v; }
    // Font of the list.
    QString ListeFontName() const { return m_ListeFontName; }
    void setListeFontName(const QString& v) { m_ListeFontName = v; }
    // Portrait orientation.
    bool IsHochF() const { return m_IsHochF; }
    void setIsHochF(bool v) { m_IsHochF = v; }

    // Keeps the registry object and the section and reads every value.
    void Init(const clsRegistry& robjRegAccess, const QString& vstrRegKeySection);

private:
    // Writes every value back; false at the first that could not be written (told to the teacher).
    bool writeAll() const;

    clsRegistry m_reg;
    QString m_section;
    bool m_isInit = false;

    bool m_IsHochF = false;
    QString m_ListeFontName;
    float m_ListeFontSize = 0.0f;
    bool m_ListeFontBold = false;
    bool m_ListeFontItalic = false;
    QString m_Headline;
    QString m_HeaderL;
    QString m_HeaderM;
    QString m_HeaderR;
    QString m_FooterR;
    qint32 m_MarginHeader = 0;
    qint32 m_MarginTitle = 0;
    qint32 m_MarginT = 0;
    qint32 m_MarginL = 0;
    qint32 m_MarginR = 0;
    qint32 m_MarginB = 0;
    qint32 m_MarginFooter = 0;
};
