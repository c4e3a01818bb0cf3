#pragma once

class ZgnPrintFrame;

// The foot of a card's subject rows: nothing of a subject row is printed below it. A row whose first
// line in the font selected would reach past the foot is left out; a filled card that lost a row is
// listed once in the frame's error list (a blank form has no list).
class SubjectFoot {
public:
    SubjectFoot(ZgnPrintFrame& frame, int footY);

    // Whether a line of the font selected at y ends above the foot.
    bool Holds(int y) const;
    // The same for a subject row, remembering a row that is left out.
    bool Fits(int y);
    bool Cut() const { return m_cut; }
    // Lists the card when a row was left out.
    void ListCut();

private:
    ZgnPrintFrame& m_frame;
    int m_footY;
    bool m_cut = false;
};
