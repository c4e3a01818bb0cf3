/*
 * Wires several rich-text areas to one shared mouse handler and passes formatting marks on to
 * them. A press records the selection and clears the movement flag, moves and selection changes
 * update flags in between, and the release uses them to drop, keep or restore the selection. One
 * set of flags serves all areas, so it describes a single press at a time.
 */
#include "reportforms/common/RichTextAreas.h"

#include "platform/richtext/RichTextField.h"

#include <QRadioButton>

RichTextAreas::RichTextAreas(QList<RichTextField*> areas, QRadioButton* rd_geschl0, QObject* parent)
    : QObject(parent), m_areas(std::move(areas)), m_male(rd_geschl0)
{
    for (RichTextField* area : m_areas) {
        connect(area, &RichTextField::MouseDown, this,
                [this, area](int, int, int button, int) { HEdMouseDown(*area, button); });
        connect(area, &RichTextField::MouseUp, this,
                [this, area](int, int, int button, int) { HEdMouseUp(*area, button); });
        connect(area, &RichTextField::MouseMove, this, [this](int, int, int, int) { m_moved = true; });
        connect(area, &RichTextField::SelChange, this, [this, area] { m_selActive = area->SelActive(); });
    }
}

bool RichTextAreas::IsActiveSchueGeschlM() const
{
    return m_male && m_male->isChecked();
}

void RichTextAreas::SetHECharsRet(bool vIsOn)
{
    for (RichTextField* area : m_areas)
        area->setShowParagraphMarks(vIsOn);
}

void RichTextAreas::SetHECharsSpace(bool vIsOn)
{
    for (RichTextField* area : m_areas)
        area->setShowSpaceMarks(vIsOn);
}

void RichTextAreas::HEdMouseDown(RichTextField& area, int button)
{
    m_moved = false;
    // A press by any button drops what an earlier right press kept.
    m_selKept = false;
    if (button == 2 && area.IsSelection()) {
        area.GetSelection(m_selLines[0], m_selColumns[0], m_selLines[1], m_selColumns[1], m_selLines[2],
                          m_selColumns[2], m_selLines[3], m_selColumns[3]);
        m_selKept = true;
    }
}

bool RichTextAreas::caretInKeptSelection(RichTextField& area) const
{
    int column = 0;
    qint32 line = 0;
    area.GetCaretPos(column, line);
    const qint32 l1 = m_selLines[0], l3 = m_selLines[2];
    const int c1 = m_selColumns[0], c3 = m_selColumns[2];
    if (l1 < l3)
        return (line == l3 && column <= c3) || (line == l1 && column >= c1) || (l1 < line && line < l3);
    if (l1 > l3)
        return (line == l3 && column >= c3) || (line == l1 && column <= c1) || (l3 < line && line < l1);
    return line == l1 && column >= std::min(c1, c3) && column <= std::max(c1, c3);
}

void RichTextAreas::HEdMouseUp(RichTextField& area, int button)
{
    area.setFocus(Qt::MouseFocusReason);
    if (button == 1) {
        // A plain click without pointer movement leaves no selection behind; the caret stays.
        if (!m_moved && !m_selActive)
            area.MoveCaret(0, 0);
    } else if (button == 2) {
        if (m_selKept) {
            if (caretInKeptSelection(area))
                area.SetSelection(m_selLines[0], m_selColumns[0], m_selLines[1], m_selColumns[1],
                                  m_selLines[2], m_selColumns[2], m_selLines[3], m_selColumns[3]);
            m_selKept = false;
        }
        // Raised after the selection is back, so a receiver that opens a menu finds it in place.
        Q_EMIT HedRightClicked();
    }
    m_moved = false;
    m_selActive = false;
}
