/*
 * Tests subject rows against the foot and keeps one flag for refused rows, so a single ListCut
 * call adds one entry however many were dropped.
 */
#include "reportforms/level34/print/SubjectFoot.h"

#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/ZgnPrintFrame.h"

SubjectFoot::SubjectFoot(ZgnPrintFrame& frame, int footY) : m_frame(frame), m_footY(footY) {}

bool SubjectFoot::Holds(int y) const
{
    // A line ending exactly on the foot still fits.
    return y + print::TextLayout::RowPitch(m_frame.VPE().Font()) <= m_footY;
}

bool SubjectFoot::Fits(int y)
{
    if (Holds(y))
        return true;
    m_cut = true;
    return false;
}

void SubjectFoot::ListCut()
{
    if (m_cut)
        m_frame.AddSubjectsOverflow();
}
