#pragma once

#include "platform/base/KalmoError.h"

#include <QString>
#include <array>

// A table of fixed texts with the index range the program has always used (First to Last);
// an index outside the range raises "Index außerhalb des gültigen Bereichs.".
template <int First, int Last> class TextTable {
public:
    const QString& operator()(int i) const { return m_items[slot(i)]; }
    void Set(int i, const QString& text) { m_items[slot(i)] = text; }

private:
    static std::size_t slot(int i)
    {
        if (i < First || i > Last)
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Index außerhalb des gültigen Bereichs."));
        return std::size_t(i - First);
    }
    std::array<QString, Last - First + 1> m_items;
};

// The same with two indexes.
template <int First1, int Last1, int First2, int Last2> class TextTable2 {
public:
    const QString& operator()(int i, int j) const { return m_rows[slot(i)](j); }
    void Set(int i, int j, const QString& text) { m_rows[slot(i)].Set(j, text); }

private:
    static std::size_t slot(int i)
    {
        if (i < First1 || i > Last1)
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Index außerhalb des gültigen Bereichs."));
        return std::size_t(i - First1);
    }
    std::array<TextTable<First2, Last2>, Last1 - First1 + 1> m_rows;
};

// The program-wide words for grades, special grade marks, text areas and text kinds. They are
// empty until InitGlobalTexts fills them, at the start of the database set-up.
namespace mod_Main {

// Marks of the special grade codes 10 to 60, by code / 10: "-" … "***)".
extern TextTable<1, 6> gNoteSonderBez;
// Grade words by (1 long word, 2 short word) and grade 1 to 6: (1, 3) "befriedigend", (2, 3) "bfr".
extern TextTable2<1, 2, 1, 6> gNotenBez;
// Names of the text areas 1 to 6.
extern TextTable<1, 6> gTextBerBez;
// Titles of the text kinds 1 to 4.
extern TextTable<1, 4> gTextArtBez;

// Fills the four tables; calling it again fills them with the same texts.
void InitGlobalTexts();

} // namespace mod_Main
