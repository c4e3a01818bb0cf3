/*
 * Reads the proposals that fit the current settings from the text database into a grid and answers
 * later questions about its rows. FillGrid rebuilds the grid together with two parallel lists, the
 * numbers and the text IDs, and the row lookups read those lists instead of the grid. They
 * therefore describe the last fill, and sorting or removing grid rows elsewhere would break the
 * match. Errors are caught in the public lookups and in FillGrid, reported, and turned into 0,
 * null or an empty string.
 */
#include "textbank/clsTexte.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QTableWidget>

namespace {
const QString Module = QStringLiteral("ctexte");
}

// The database facade is not owned and must outlive this object. Null is allowed: textData then
// asks the application object on each call.
clsTexte::clsTexte(clsDBTextData* txtData, QObject* parent) : QObject(parent), m_txtData(txtData) {}

clsTexte::~clsTexte() = default;

clsDBTextData* clsTexte::textData() const
{
    if (m_txtData)
        return m_txtData;
    return mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
}

// Separates "no row" from a wrong row: a negative row or an empty list gives no value, which
// callers answer with 0 or null, while a row past the end throws and is reported by the caller's
// catch.
std::optional<int> clsTexte::rowIndex(qint32 row) const
{
    if (row < 0 || !m_nrs || m_nrs->isEmpty())
        return std::nullopt;
    if (row >= m_nrs->size())
        throw KalmoError(KalmoError::SubscriptOutOfRange,
                         QStringLiteral("Die Liste hat keine Zeile %1.").arg(row));
    return int(row);
}

// Answers a position counted from 1, so that 0 can mean "not found"; the row lookups count from 0.
// With the numbers 101, 0, 103, asking for 103 gives 3, which is grid row 2. Of equal numbers the
// first is found. Before a fill with rows there is no list, and the call reports an error.
qint32 clsTexte::GetPosOfTextNr(qint32 lTextNr)
{
    try {
        if (!m_nrs)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Liste ist leer."));
        // A row without number (0) is never found by one.
        if (lTextNr == 0)
            return 0;
        const qsizetype i = m_nrs->indexOf(lTextNr);
        return i < 0 ? 0 : qint32(i + 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetPosOfTextNr"));
        return 0;
    }
}

qint32 clsTexte::GetTextNrByRowID(qint32 vlngGridRowID)
{
    try {
        const auto i = rowIndex(vlngGridRowID);
        return i ? m_nrs->at(*i) : 0;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextNrByRowID"));
        return 0;
    }
}

qint32 clsTexte::GetTextID(qint32 vlngGridRowID)
{
    try {
        const auto i = rowIndex(vlngGridRowID);
        return i ? m_textIDs.at(*i) : 0;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextID"));
        return 0;
    }
}

std::shared_ptr<clsText> clsTexte::GetTextMuWByRowId(qint32 vlngRowID)
{
    try {
        const auto i = rowIndex(vlngRowID);
        if (!i)
            return nullptr;
        clsDBTextData* db = textData();
        if (!db)
            return nullptr;
        return db->GetTextMuWByID(m_TextArt, m_textIDs.at(*i));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextMuWByRowId"));
        return nullptr;
    }
}

// Works without the grid: the number is turned into a text ID and the wording read from the
// database, so the text need not be among the listed rows.
QString clsTexte::GetTextByNr(qint32 vlngTextNr)
{
    try {
        if (m_TextArt == 0)
            return QString();
        clsDBTextData* db = textData();
        if (!db)
            return QString();
        const QString wording = db->GetTextByID(m_TextArt, ProposalText::TextIDOfNr(vlngTextNr), m_IsGeschlM);
        if (wording.isEmpty())
            return QString();
        return ProposalText::PutName(wording, ProposalText::InsertName(m_Vorname, m_IsGeschlM));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextByNr"));
        return QString();
    }
}

bool clsTexte::IsBankOpen() const
{
    const clsDBTextData* db = textData();
    return db && db->IsDBOpen();
}

bool clsTexte::IsTextNrOK(const QString& sNr)
{
    return ProposalText::IsTextNr(sNr);
}

void clsTexte::FillGrid(QTableWidget* oGrid, QLabel* oLabel)
{
    try {
        if (!oGrid || !oLabel)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Liste oder Messfeld fehlt."));
        // Without an open text database (its opening failed and was reported) or when the reading
        // failed (reported too), the list keeps what it shows: no fill with 0 rows is raised.
        clsDBTextData* db = textData();
        if (!db || !db->IsDBOpen())
            return;
        ado::Recordset rs =
            db->GetTexteRSet(m_TextArt, m_TextBer, m_KritID, m_Note, m_IsGeschlM, m_IsSortAsc);
        if (rs.IsNull())
            return;
        m_IsExist = !rs.Eof();
        // Grid and both lists are emptied together, so no lookup can meet entries of the previous
        // fill. If no record follows, m_nrs stays without a value.
        oGrid->setRowCount(0);
        m_nrs.reset();
        m_textIDs.clear();
        qint32 sum = 0;
        if (m_IsExist) {
            m_nrs.emplace();
            const QString name = ProposalText::ListName(m_Vorname, m_IsGeschlM);
            const double twpsY = m_PixelTwpsY > 0 ? double(m_PixelTwpsY) : forms::TwipsPerPixelY();
            const int labelPx =
                std::max(1, int(Vb::RoundHalfEven(m_SizeLabelWidth / forms::TwipsPerPixelX())));
            // The text moves to column 0 when numbers are off. Columns are only added here, never
            // removed.
            const int textCol = m_IsTextNrOn ? 1 : 0;
            if (oGrid->columnCount() < textCol + 1)
                oGrid->setColumnCount(textCol + 1);
            // Wordings and the shown name may contain angle brackets, which automatic format
            // detection could take for markup.
            oLabel->setTextFormat(Qt::PlainText);
            // heightForWidth gives a usable height only for a label that wraps.
            oLabel->setWordWrap(true);
            oLabel->setFixedWidth(labelPx);
            // For kind 4 the TextNote field is not read, and the number is formed with note 0.
            const bool withNote = m_TextArt != 4;
            for (int r = 0; !rs.Eof(); rs.MoveNext(), ++r) {
                const qint32 textID = rs.Value(QStringLiteral("TextID")).toInt();
                const qint32 note = withNote ? rs.Value(QStringLiteral("TextNote")).toInt() : 0;
                const qint32 nr = ProposalText::TextNr(m_TextArt, note, textID);
                const QString shown =
                    ProposalText::PutName(rs.Value(QStringLiteral("TextMW")).toString(), name);
                oGrid->insertRow(r);
                if (m_IsTextNrOn) {
                    // A proposal without a number shows an empty cell, but its 0 still goes into
                    // m_nrs to keep the lists in step with the rows.
                    auto* nrItem = new QTableWidgetItem(nr ? QString::number(nr) : QString());
                    nrItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                    oGrid->setItem(r, 0, nrItem);
                }
                auto* textItem = new QTableWidgetItem(shown);
                textItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                oGrid->setItem(r, textCol, textItem);
                m_nrs->append(nr);
                m_textIDs.append(textID);
                oLabel->setText(shown);
                const double labelTwips = oLabel->heightForWidth(labelPx) * twpsY;
                // Five pixels are added to the measured height. At 15 twips per pixel, a label 26
                // pixels high gives 390 + 75 = 465 twips, so the row becomes 31 pixels high and
                // sum grows by 465.
                const qint32 rowTwips = Vb::CLng(labelTwips + 5 * twpsY);
                oGrid->setRowHeight(r, std::max(1, int(Vb::RoundHalfEven(rowTwips / twpsY))));
                sum += rowTwips;
            }
            // Selected only after both lists are complete, so a slot reacting to the new current
            // cell can already look up its row.
            oGrid->setCurrentCell(0, textCol);
        }
        rs.Close();
        // Raised for an empty result too, with 0; the sum is in twips, not pixels. An exception
        // earlier in the fill skips it.
        Q_EMIT GridFilled(sum);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillGrid"));
    }
}
