#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class clsDBTxtData;

// A criterion: the heading under which the proposals of one kind and area are grouped. The setters
// store the value only; Sync writes the criterion back.
class clsTextKrit {
public:
    void Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, qint32 vTextArt);

    QString KritText() const { return m_KritText; }
    void setKritText(const QString& v) { m_KritText = v; }
    qint32 KritID() const { return m_KritID; }
    void setKritID(qint32 v) { m_KritID = v; }
    qint32 TextBereich() const { return m_TextBereich; }
    void setTextBereich(qint32 v) { m_TextBereich = v; }
    qint32 TextArt() const { return m_TextArt; }

    // Writes area and wording back to the criterion's row. Answers whether it was stored; a failure is
    // reported, so a dialog keeps its input on false.
    bool Sync();

private:
    std::shared_ptr<clsDBTxtData> m_db;
    qint32 m_TextArt = 0;
    QString m_KritText;
    qint32 m_KritID = 0;
    qint32 m_TextBereich = 0;
};
