#pragma once

#include "model/clsZgnDataRecord.h"
#include "model/clsZgnGrades.h"

// Report data of the half-year information of class levels 3-4: twenty subject grades, the wish
// for a talk with the parents and the font size of the remarks.
class clsZgnHj311Data : public clsZgnDataRecord {
public:
    qint32 ZgnTexteFontSize() const { return m_fontSize; }
    void setZgnTexteFontSize(qint32 v) { SetField(m_fontSize, v); }
    bool IsGesprErw() const { return m_isGesprErw; }
    void setIsGesprErw(bool v) { SetField(m_isGesprErw, v); }
    // The grade of subject position vIndex (1-20; 0 is kept in memory only).
    qint32 Note(qint32 vIndex) const { return m_notes.Get(vIndex); }
    void setNote(qint32 vIndex, qint32 v) { SetField(m_notes.At(vIndex), v); }

    QDomDocument GetXMLData() const override;

protected:
    QString Module() const override { return QStringLiteral("cZgnHj311Data"); }
    qint32 DataType() const override { return 3; }
    void SetDefaults() override;
    void FromRec(const QDomElement& rec) override;

private:
    clsZgnGrades m_notes;
    bool m_isGesprErw = false;
    qint32 m_fontSize = 11;
};
