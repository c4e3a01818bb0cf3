/*
 * Bundles the settings of one set of class standards as typed values, each behind a getter and a
 * setter. One macro writes out all properties, so they share one pattern: the getter returns a
 * copy, the setter stores what it is given without checking it or touching another property. The
 * setters can therefore be called in any order, and a range check is up to the caller. The object
 * owns its values, so copying it gives an independent set.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One row of class standards (the defaults of a class level and half-year), a plain value with no
// link to the database. Every property starts at 0, false or the empty text.
class clsKlaDef {
public:
// Expands to a getter, a setter and the private member behind them. KLADEF_PROP(qint32, HJahr,
// m_hJahr, 0) gives HJahr(), setHJahr(const qint32&) and the member m_hJahr = 0. The expansion
// ends with its own semicolon, so a use has none. It opens with "public:" and closes in
// "private:", so a declaration put after a use is private unless it brings its own access label.
#define KLADEF_PROP(Type, Name, member, init)                                                                \
public:                                                                                                      \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return member;                                                                                       \
    }                                                                                                        \
    void set##Name(const Type& v)                                                                            \
    {                                                                                                        \
        member = v;                                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type member = init;

    // A new property needs one more line here. Its type may not contain a bare comma, as in a map
    // of two types, because the preprocessor would split it into two arguments.
    KLADEF_PROP(bool, ULDate, m_ulDate, false)
    KLADEF_PROP(bool, ULNoDaten, m_ulNoDaten, false)
    KLADEF_PROP(bool, ULSchueDaten, m_ulSchueDaten, false)
    KLADEF_PROP(bool, ULKlaDaten, m_ulKlaDaten, false)
    KLADEF_PROP(bool, ZgnTitleFontBold, m_zgnTitleFontBold, false)
    KLADEF_PROP(bool, SNameFontBold, m_sNameFontBold, false)
    KLADEF_PROP(qint32, ZgnTitleFontSize, m_zgnTitleFontSize, 0)
    KLADEF_PROP(qint32, SNameFontSize, m_sNameFontSize, 0)
    KLADEF_PROP(qint32, FasDist, m_fasDist, 0)
    KLADEF_PROP(qint32, RandAussen, m_randAussen, 0)
    KLADEF_PROP(qint32, LochungTyp, m_lochungTyp, 0)
    KLADEF_PROP(qint32, PapierFormat, m_papierFormat, 0)
    KLADEF_PROP(qint32, ZgnLablesFontSize, m_zgnLablesFontSize, 0)
    KLADEF_PROP(qint32, NoBezArt, m_noBezArt, 0)
    KLADEF_PROP(bool, NameFontBold, m_nameFontBold, false)
    KLADEF_PROP(qint32, NameFontSize, m_nameFontSize, 0)
    KLADEF_PROP(qint32, FasNosAlign, m_fasNosAlign, 0)
    KLADEF_PROP(bool, FasNosFontBold, m_fasNosFontBold, false)
    KLADEF_PROP(qint32, FasNosFontSize, m_fasNosFontSize, 0)
    KLADEF_PROP(bool, KlaBezFontBold, m_klaBezFontBold, false)
    KLADEF_PROP(qint32, KlaBezFontSize, m_klaBezFontSize, 0)
    KLADEF_PROP(QString, ZgnTexteFont, m_zgnTexteFont, {})
    KLADEF_PROP(QString, ZgnTitleNv2, m_zgnTitleNv2, {})
    KLADEF_PROP(QString, ZgnTitleNv1, m_zgnTitleNv1, {})
    KLADEF_PROP(QString, ZgnTitle2, m_zgnTitle2, {})
    KLADEF_PROP(QString, ZgnTitle1, m_zgnTitle1, {})
    KLADEF_PROP(qint32, HJahr, m_hJahr, 0)
    KLADEF_PROP(qint32, KlaSt, m_klaSt, 0)
#undef KLADEF_PROP
};
