#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QString>
#include <QtGlobal>

class PrintEngine;

// The half-year card of the landscape form is one A5 card (0 to 1485 wide, 0 to 2100 high) laid out
// once in its own coordinates and placed by these writers into the left half of the sheet, the right
// half, or the right half turned upside down for cutting. They also step the copy mode after each
// card: whether the next card is the same pupil again, where it goes, and when a new sheet starts.
//
// The portrait card uses the same writers and never leaves the left half, so they write at the plain
// position there. As the frame's output, they also place what the frame draws for a card (header,
// report texts, draft mark).
class HjHalves : public ZgnPrintFrame::Output {
public:
    // A mode outside 1 to 4 prints one card a sheet, as 0 does.
    explicit HjHalves(PrintEngine& vpe, qint32 prnMode = 0);

    // The copy mode as it acts: 0 to 4.
    qint32 Mode() const { return m_mode; }
    static qint32 ActingMode(qint32 prnMode);
    // 0 "1 Hj-Info pro Blatt", 1 "… mit Kopie", 2 "… mit Kopie gedreht", 3 "2 Hj-Infos pro Blatt", 4 "…
    // gedreht": whether a pupil is printed twice in a row.
    bool Copies() const { return m_mode == 1 || m_mode == 2; }

    // The position of the card being drawn: right half, and upside down (only ever in the right half).
    bool Right() const { return m_right; }
    bool Upside() const { return m_right && m_upside; }
    // Left half, upright: the start of every run.
    void Reset();

    // Writes the text (line feeds start rows) into the box from x to x2 (a negative x2 is a width) at
    // y, as high as it needs, and returns its bottom in card coordinates. An upside-down text is
    // measured upright, turned by 180° into the mirrored box, and the rotation set back to 0.
    int WriteTextInHalf(int x, int y, int x2, const QString& text);
    // A horizontal line from x to x2 (a negative x2 is a length) at y.
    void DrawLineInHalf(int x, int y, int x2);
    // A square with its top left corner at (x, y).
    void DrawSquareInHalf(int x, int y, int side);

    // The frame's output: a text as high as it needs (y2 -1) or of a fixed height; a horizontal line.
    int WriteText(int x, int y, int x2, int y2, const QString& text) override;
    void DrawLine(int x, int y, int x2, int y2) override;
    int LastBottom() const override { return m_lastBottom; }

    // After the card of a run: moves to the next place and says whether the next card is the same
    // pupil (or copy) again. A new sheet starts after a full sheet, never after the last card.
    bool Step(bool last);

private:
    PrintEngine& m_vpe;
    qint32 m_mode;
    bool m_right = false;
    bool m_upside = false;
    int m_lastBottom = 0;
};
