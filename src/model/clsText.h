#pragma once

#include <QString>
#include <QtGlobal>

// One text proposal: its number within its kind and the wordings for a boy and a girl, each with
// "£" standing for the first name. Kind, criterion and grade travel beside it. A new proposal has
// TextID 0 and empty wordings.
class clsText {
public:
    qint32 TextID() const { return m_TextID; }
    void setTextID(qint32 v) { m_TextID = v; }
    QString TextW() const { return m_TextW; }
    void setTextW(const QString& v) { m_TextW = v; }
    QString TextM() const { return m_TextM; }
    void setTextM(const QString& v) { m_TextM = v; }

private:
    qint32 m_TextID = 0;
    QString m_TextW;
    QString m_TextM;
};
