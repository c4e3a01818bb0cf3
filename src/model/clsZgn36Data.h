#pragma once

#include "model/clsZgnDataRecord.h"
#include "model/clsZgnGrades.h"

// Report data of the year report of class levels 3-4: twenty subject grades, the heights of the
// assessment area of both layouts, promotion and the font size of the texts.
class clsZgn36Data : public clsZgnDataRecord {
public:
    qint32 ZgnTexteFontSize() const { return m_fontSize; }
    void setZgnTexteFontSize(qint32 v) { SetField(m_fontSize, v); }
    bool IsVersetzt() const { return m_isVersetzt; }
    void setIsVersetzt(bool v) { SetField(m_isVersetzt, v); }
    float TextBeurtHeight() const { return m_beurt; }
    void setTextBeurtHeight(float v) { SetField(m_beurt, v); }
    float TextBeurtHeightA4() const { return m_beurtA4; }
    void setTextBeurtHeightA4(float v) { SetField(m_beurtA4, v); }
    // The grade of subject position vIndex (1-20; 0 is kept in memory only).
    qint32 Note(qint32 vIndex) const { return m_notes.Get(vIndex); }
    void setNote(qint32 vIndex, qint32 v) { SetField(m_notes.At(vIndex), v); }

    QDomDocument GetXMLData() const override;

protected:
    QString Module() const override { return QStringLiteral("cZgn36Data"); }
    qint32 DataType() const override { return 2; }
    void SetDefaults() override;
    void FromRec(const QDomElement& rec) override;

private:
    clsZgnGrades m_notes;
    float m_beurt = 111;
    float m_beurtA4 = 10;
    bool m_isVersetzt = true;
    qint32 m_fontSize = 11;
};
