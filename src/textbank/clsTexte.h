#pragma once

#include "model/clsText.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QTableWidget;
class clsDBTextData;

// The list model of the text windows: fills a grid with the proposals of one criterion (or all of an
// area), kind, grade and sex, with the first name put in and, when asked, each row's text number in a
// first column; measures each row's wrapped height on a hidden label; and keeps each row's text
// number and TextID, so a row, a number and a proposal can be told from one another.
//
// Failures are reported ("ctexte" and the member) and give 0, the empty text, false or no object.
class clsTexte : public QObject {
    Q_OBJECT

public:
    // txtData: the text-database facade to use (not owned); none means the program's (clsApp.TxtData,
    // which opens the chosen text database when none is open) at each use.
    explicit clsTexte(clsDBTextData* txtData = nullptr, QObject* parent = nullptr);
    ~clsTexte() override;

    bool IsExist() const { return m_IsExist; }
    void setTextArt(qint32 v) { m_TextArt = v; }
    void setTextBer(qint32 v) { m_TextBer = v; }
    void setNote(qint32 v) { m_Note = v; }
    void setKritID(qint32 v) { m_KritID = v; }
    void setIsGeschlM(bool v) { m_IsGeschlM = v; }
    QString Vorname() const { return m_Vorname; }
    void setVorname(const QString& v) { m_Vorname = v; }
    // Twips per screen pixel, vertically; 0 takes the screen's.
    void setPixelTwpsY(float v) { m_PixelTwpsY = v; }
    // The width in twips at which a row's text wraps (the text column less 5 pixels).
    void setSizeLabelWidth(qint32 v) { m_SizeLabelWidth = v; }
    void setIsTextNrOn(bool v) { m_IsTextNrOn = v; }
    void setIsSortAsc(bool v) { m_IsSortAsc = v; }

    // 1-based position of the number among the rows of the last fill; 0 when no row has it.
    qint32 GetPosOfTextNr(qint32 lTextNr);
    // The text number of a 0-based grid row of the last fill; 0 for a row without number, for row -1
    // (no current row) and when the last fill found nothing.
    qint32 GetTextNrByRowID(qint32 vlngGridRowID);
    // Fills the grid (one column, or two with the number first): empties it, adds a row per proposal
    // with its height measured on the hidden label, makes row 0 current and raises GridFilled with
    // the sum of the rows' heights in twips (0 when there are none). Without an open text database,
    // or when the reading fails (reported), the grid keeps what it shows and nothing is raised.
    void FillGrid(QTableWidget* oGrid, QLabel* oLabel);
    // Both wordings of the row's proposal; TextID stays 0. No object for a row that is not there.
    std::shared_ptr<clsText> GetTextMuWByRowId(qint32 vlngRowID);
    // Whether the text database can be read: asking for the program's opens it where it is closed, and
    // an opening that fails says why itself, so a caller that finds it closed says nothing more.
    bool IsBankOpen() const;
    // The wording of the number's proposal for insertion, in the kind set, with the first name (or
    // "<Tim>" / "<Tina>") put in; the empty text when the kind is 0 or there is no such proposal.
    QString GetTextByNr(qint32 vlngTextNr);
    // The TextID of a 0-based grid row of the last fill; 0 when there is none.
    qint32 GetTextID(qint32 vlngGridRowID);
    // Whether the text is a text number (10001 to 79999, digits only).
    bool IsTextNrOK(const QString& sNr);

Q_SIGNALS:
    void GridFilled(qint32 lRowsHeight);

private:
    clsDBTextData* textData() const;
    // The row's entry, or none for row -1 and an empty list; a row beyond the list is a failure.
    std::optional<int> rowIndex(qint32 row) const;

    clsDBTextData* m_txtData = nullptr;
    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    qint32 m_Note = 0;
    qint32 m_KritID = 0;
    bool m_IsGeschlM = false;
    QString m_Vorname;
    float m_PixelTwpsY = 0;
    qint32 m_SizeLabelWidth = 0;
    bool m_IsTextNrOn = false;
    bool m_IsSortAsc = true;
    bool m_IsExist = false;
    // Per grid row of the last fill with rows: its text number and its TextID.
    std::optional<QList<qint32>> m_nrs;
    QList<qint32> m_textIDs;
};
