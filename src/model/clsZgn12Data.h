/*
 * Adds the fields of one kind of report record to the base clsZgnDataRecord. The setters change
 * their field through the base's SetField and do not assign it directly; a new setter should do
 * the same. The protected overrides supply the base with the module name, the data type, the start
 * values and the reading of a record, while GetXMLData gives the content back as a document.
 */
#pragma once

#include "model/clsZgnDataRecord.h"

// Report data of class levels 1-2: the German and mathematics grades, promotion, the heights of
// the behaviour and learning areas of both layouts and the font size of the texts.
class clsZgn12Data : public clsZgnDataRecord {
public:
    qint32 ZgnTexteFontSize() const { return m_fontSize; }
    void setZgnTexteFontSize(qint32 v) { SetField(m_fontSize, v); }
    bool IsVersetzt() const { return m_isVersetzt; }
    void setIsVersetzt(bool v) { SetField(m_isVersetzt, v); }
    qint32 TextVerhHeight() const { return m_verh; }
    void setTextVerhHeight(qint32 v) { SetField(m_verh, v); }
    qint32 TextVerhHeightA4() const { return m_verhA4; }
    void setTextVerhHeightA4(qint32 v) { SetField(m_verhA4, v); }
    qint32 TextLernHeight() const { return m_lern; }
    void setTextLernHeight(qint32 v) { SetField(m_lern, v); }
    qint32 TextLernHeightA4() const { return m_lernA4; }
    void setTextLernHeightA4(qint32 v) { SetField(m_lernA4, v); }
    qint32 NoMa() const { return m_noMa; }
    void setNoMa(qint32 v) { SetField(m_noMa, v); }
    qint32 NoDe() const { return m_noDe; }
    void setNoDe(qint32 v) { SetField(m_noDe, v); }

    QDomDocument GetXMLData() const override;

protected:
    QString Module() const override { return QStringLiteral("cZgn12Data"); }
    // The same number that clsZgn12Texte passes to its base for the texts of these class levels.
    qint32 DataType() const override { return 1; }
    void SetDefaults() override;
    void FromRec(const QDomElement& rec) override;

private:
    // These start values repeat those in SetDefaults, so an object has them from construction on;
    // change both places together.
    qint32 m_noDe = 0;
    qint32 m_noMa = 0;
    qint32 m_verh = 35;
    qint32 m_verhA4 = 26;
    qint32 m_lern = 75;
    qint32 m_lernA4 = 48;
    bool m_isVersetzt = true;
    qint32 m_fontSize = 11;
};
