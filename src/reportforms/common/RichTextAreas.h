#pragma once

#include <QList>
#include <QObject>

class QRadioButton;
class RichTextField;

// The rich-text areas of a report form as one group, in the form's order, with the form's male
// option rd_geschl(0): formatting marks for all areas, the pupil's sex as the form shows it, and the
// mouse handling that lets a right click keep the selection it was made on before the form opens
// the main window's edit menu (HedRightClicked).
//
// The object feeds itself from the areas' events: MouseDown and MouseUp call HEdMouseDown and
// HEdMouseUp, MouseMove sets the moved flag, SelChange keeps the area's SelActive.
class RichTextAreas : public QObject {
    Q_OBJECT

public:
    RichTextAreas(QList<RichTextField*> areas, QRadioButton* rd_geschl0, QObject* parent = nullptr);

    const QList<RichTextField*>& Areas() const { return m_areas; }

    // True when the male option is set on the screen (not yet saved into the pupil).
    bool IsActiveSchueGeschlM() const;
    // Paragraph marks and space marks in every area; the texts do not change.
    void SetHECharsRet(bool vIsOn);
    void SetHECharsSpace(bool vIsOn);

    // A button went down in an area: a right press over a selection keeps it.
    void HEdMouseDown(RichTextField& area, int button);
    // The button came up: the area takes the focus; a plain left click leaves no selection; a right
    // click inside the kept selection selects it again, and every right click raises HedRightClicked.
    void HEdMouseUp(RichTextField& area, int button);

Q_SIGNALS:
    void HedRightClicked();

private:
    bool caretInKeptSelection(RichTextField& area) const;

    QList<RichTextField*> m_areas;
    QRadioButton* m_male;
    bool m_moved = false;     // the pointer moved over an area since the last press
    bool m_selKept = false;   // the last right press kept a selection
    bool m_selActive = false; // SelActive at the last SelChange of an area
    qint32 m_selLines[4] = {0, 0, 0, 0};
    int m_selColumns[4] = {0, 0, 0, 0};
};
