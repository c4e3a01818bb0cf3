/*
 * Builds and runs the block of 20 grade fields with their subject labels and the denomination box
 * on a form's paper. The constructor creates and places the widgets once; ShowFas then fits
 * positions 2 to 20 to the class's subjects, and ShowNotes fills in the grades. The grades
 * themselves live outside and are reached through the two functions given to SetNoteAccess.
 * Keystrokes come in as signals from the fields, change the stored grade and its text together,
 * and Enter and focus changes are passed on as signals of the block.
 */
#include "reportforms/level34/GradeBlock.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "platform/forms/Twips.h"
#include "platform/print/TextFit.h"
#include "reportforms/common/KonfessComboBox.h"
#include "reportforms/level34/GradeField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

QFont boldSmall(const QFont& base)
{
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(8.25);
    return f;
}

// A subject label as the card prints it, by the one fitting rule: too long for its row it breaks
// between words onto the next one (a card's words stay whole), and its rows shrink together in
// half-point steps (down to 6 pt) until they fit the label's box. The label shows the fitted rows
// as they are, so the toolkit's own word wrap never decides a row.
void fitCaption(QLabel* label, const QString& caption, const QFont& base)
{
    QFont f = base;
    // Without hinting, letter widths scale evenly with the font size, so the measured rows also
    // hold on the screen.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Qt reports -1 here for a font whose size was set in pixels; there is no point size to shrink
    // then, so the caption is shown unfitted.
    if (f.pointSizeF() <= 0) {
        label->setFont(f);
        label->setText(caption);
        return;
    }
    // The label's box in 0.1 mm, as the print measures, less a pixel that the screen's rounding of
    // letters and rows may take.
    const QRect box = label->contentsRect();
    // At 96 dpi a box 101 pixels wide gives 100 * 254 / 96, about 264.6. The height is cut to a
    // whole number, so 33 pixels give 84, not 84.7, and the rounding never grants more room than
    // there is.
    print::FitBox room;
    room.width = (box.width() - 1) * 254.0 / label->logicalDpiX();
    room.height = int((box.height() - 1) * 254.0 / label->logicalDpiY());
    const print::TextFit fit = print::TextFit::Fit(caption, print::TextLayout::FontOf(f), room);
    f.setPointSizeF(fit.Size());
    label->setFont(f);
    label->setText(fit.Rows().join(QLatin1Char('\n')));
}

} // namespace

// The widgets are children of paper, not of this object, so paper must live as long as the block
// is used. Index 0 of the arrays stays unused because positions count from 1.
GradeBlock::GradeBlock(const QString& formName, const GradeBlockLayout& layout, QWidget* paper,
                       QObject* parent)
    : QObject(parent), m_formName(formName), m_layout(layout), m_paper(paper)
{
    const auto& g = m_layout;
    m_heading = new QLabel(QStringLiteral("Leistungen..."), paper);
    m_heading->setObjectName(QStringLiteral("lblLeistungen"));
    m_heading->setStyleSheet(QStringLiteral("color: #0000FF;"));
    place(m_heading, g.Leistungen.Left, g.Leistungen.Top, g.Leistungen.Width, g.Leistungen.Height);

    m_konfess = new KonfessComboBox(paper);
    m_konfess->setObjectName(QStringLiteral("cb_Konfess"));
    m_konfess->setFont(boldSmall(m_konfess->font()));
    m_konfessBox = m_konfess;
    // The line edit is used at once, so KonfessComboBox must already be editable when constructed;
    // QComboBox returns null for it otherwise.
    m_konfessEdit = m_konfess->lineEdit();
    m_konfessEdit->installEventFilter(this);
    m_konfessBox->installEventFilter(this);
    place(m_konfess, g.Konfess.Left, g.Konfess.Top, g.Konfess.Width, g.Konfess.Height);
    QFont paren = m_konfess->font();
    paren.setBold(false);
    paren.setPointSizeF(9.75);
    m_konfessL = new QLabel(QStringLiteral("("), paper);
    m_konfessL->setObjectName(QStringLiteral("la_KonfessL"));
    m_konfessL->setFont(paren);
    place(m_konfessL, g.KonfessL.Left, g.KonfessL.Top, 120, 252);
    m_konfessR = new QLabel(QStringLiteral(")"), paper);
    m_konfessR->setObjectName(QStringLiteral("la_KonfessR"));
    m_konfessR->setFont(paren);
    place(m_konfessR, g.KonfessR.Left, g.KonfessR.Top, 120, 252);

    for (int p = 1; p <= 20; ++p) {
        auto* label = new QLabel(p == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("."), paper);
        label->setObjectName(QStringLiteral("la_Fach_%1").arg(p));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(false);
        m_labels[p] = label;
        auto* field = new GradeField(p, paper);
        m_fields[p] = field;
        connect(field, &GradeField::CharTyped, this, &GradeBlock::charTyped);
        connect(field, &GradeField::DeletePressed, this, &GradeBlock::deletePressed);
        connect(field, &GradeField::EnterPressed, this, [this, field] { Q_EMIT EnterPressed(field); });
        connect(field, &GradeField::FocusArrived, this, &GradeBlock::FocusArrived);
        connect(field, &GradeField::FocusLeft, this,
                [this](int pos) { Q_EMIT FocusLeft(QStringLiteral("ed_FACH"), pos); });
        m_fieldLeft[p] = g.Field[p].Left;
        if (p == 1) {
            // "Religionslehre" whole, up to 50 twips before the religion grade.
            const double need = label->sizeHint().width() * forms::TwipsPerPixelX();
            // The label grows to its text but stops 50 twips before the field. With a layout width
            // of 1200, a need of 1500, the label at 100 and the field at 1640, the limit is 1490
            // and wins over 1500.
            m_labelWidth[p] =
                std::min(std::max(g.Religion.Width, need), g.Field[1].Left - 50 - g.Religion.Left);
            place(label, g.Religion.Left, g.Religion.Top, m_labelWidth[p], g.Religion.Height);
        } else {
            m_labelWidth[p] = GradeBlockLayout::LabelWidth;
            place(label, g.Label[p].Left, g.Label[p].Top, GradeBlockLayout::LabelWidth,
                  GradeBlockLayout::LabelHeight);
        }
        place(field, g.Field[p].Left, g.Field[p].Top, GradeBlockLayout::FieldWidth,
              GradeBlockLayout::FieldHeight);
    }
}

// Until both functions are set, typing and deleting do nothing; without the getter ShowNotes fills
// enabled fields with blanks.
void GradeBlock::SetNoteAccess(NoteGet get, NoteSet set)
{
    m_get = std::move(get);
    m_set = std::move(set);
}

// Layout values are in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so a bracket
// label 120 wide gets 8 pixels.
void GradeBlock::place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(forms::TwipsToPixelsX(left), forms::TwipsToPixelsY(top), forms::TwipsToPixelsX(width),
                   forms::TwipsToPixelsY(height));
}

double GradeBlock::LabelBottom(int pos) const
{
    if (pos == 1)
        return m_layout.Religion.Top + m_layout.Religion.Height;
    return m_layout.Label[pos].Top + GradeBlockLayout::LabelHeight;
}

// Starts at position 2, since religion keeps the place and caption it got in the constructor.
// Without a class or its subjects the block is left as it stands.
void GradeBlock::ShowFas()
{
    try {
        if (!m_kla)
            return;
        const auto fas = m_kla->KlaFas();
        if (!fas)
            return;
        const double normal = m_layout.NormalLabelWidth();
        const double longWidth = m_layout.LongLabelWidth();
        for (int p = 2; p <= 20; ++p) {
            const auto fa = fas->Item(p);
            QLabel* label = m_labels[p];
            GradeField* field = m_fields[p];
            if (!fa || fa->FachID() == 0) {
                // The stored grade of an empty position stays; only its field goes.
                label->setText(QString());
                label->hide();
                field->hide();
                // Both states are needed: ShowNotes goes by isEnabled, ClearNotes and
                // LastVisibleField by isHidden.
                field->setEnabled(false);
                continue;
            }
            field->show();
            field->setEnabled(true);
            label->show();
            m_labelWidth[p] = fa->IsLong() ? longWidth : normal;
            m_fieldLeft[p] = m_layout.FieldLeft(p, fa->IsLong());
            place(label, m_layout.Label[p].Left, m_layout.Label[p].Top, m_labelWidth[p],
                  GradeBlockLayout::LabelHeight);
            place(field, m_fieldLeft[p], m_layout.Field[p].Top, GradeBlockLayout::FieldWidth,
                  GradeBlockLayout::FieldHeight);
            QString caption = fa->BezForMLine();
            caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Has to come after place, because the fitting reads the label's current box. It
            // starts from the paper's font, not the label's own, so a size shrunk for an earlier
            // subject is not carried over.
            fitCaption(label, caption, m_paper->font());
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(m_formName, QStringLiteral("ShowFas"));
    }
}

void GradeBlock::SetKlaProps()
{
    if (m_kla)
        m_heading->setText(m_kla->GetKlaFaHeader());
}

// Only the display changes here, never the stored grades. Without data all 20 fields are emptied;
// with data a disabled field is passed over.
void GradeBlock::ShowNotes(bool withData)
{
    for (int p = 1; p <= 20; ++p) {
        if (!withData)
            m_fields[p]->clear();
        else if (m_fields[p]->isEnabled())
            m_fields[p]->setText(m_kla && m_get ? m_kla->GetNotenText(m_get(p)) : QString());
    }
}

// Stores 0 for all 20 positions, also for those without a subject, whose grade ShowFas would have
// kept.
void GradeBlock::ClearNotes()
{
    for (int p = 1; p <= 20; ++p) {
        if (m_set)
            m_set(p, 0);
        if (!m_fields[p]->isHidden())
            m_fields[p]->clear();
    }
}

// The order is 1, the denomination box, 3 to 19 in odd steps, then 2 to 20 in even steps. Hidden
// fields are included, so the chain has 21 entries whatever the class's subjects.
QVector<QWidget*> GradeBlock::TabChain() const
{
    QVector<QWidget*> chain{m_fields[1], m_konfess};
    for (int p = 3; p <= 19; p += 2)
        chain << m_fields[p];
    for (int p = 2; p <= 20; p += 2)
        chain << m_fields[p];
    return chain;
}

// isHidden tells whether a field was hidden itself, so the answer also holds while the form is not
// yet on screen. Field 1 is the fallback because ShowFas never hides it.
GradeField* GradeBlock::LastVisibleField() const
{
    for (int p = 20; p > 1; --p)
        if (!m_fields[p]->isHidden())
            return m_fields[p];
    return m_fields[1];
}

void GradeBlock::charTyped(int pos, qint16 code)
{
    try {
        if (!m_kla || !m_get || !m_set)
            return;
        const qint32 old = m_get(pos);
        const qint32 note = m_kla->GetNewNote(old, code);
        // GetNewNote works from the stored grade, not from the field's text. If it returns the old
        // grade, the key changes neither the field nor the store.
        if (note != old) {
            m_fields[pos]->setText(m_kla->GetNotenText(note));
            m_set(pos, note);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(m_formName, QStringLiteral("ed_FACH_KeyPress"));
    }
}

void GradeBlock::deletePressed(int pos)
{
    try {
        if (!m_get || !m_set || m_get(pos) == 0)
            return;
        m_fields[pos]->clear();
        m_set(pos, 0);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_formName, QStringLiteral("ed_Fach_KeyDown"));
    }
}

bool GradeBlock::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the pointers kept at set-up only: the box's line edit still sends events while
    // the box around it is being destroyed, and the box must not be asked anything then.
    const bool konfess = watched == m_konfessBox || watched == m_konfessEdit;
    if (konfess) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Q_EMIT EnterPressed(m_konfess);
                // Returning true consumes Enter, so neither the line edit nor the box around it
                // handles the key and the signal goes out once.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && watched == m_konfessEdit) {
            // Focus is taken from the line edit alone, as the filter also sits on the box and
            // would report twice. Position 0 cannot clash with a grade field, whose positions
            // start at 1.
            Q_EMIT FocusArrived(0);
        } else if (event->type() == QEvent::FocusOut && watched == m_konfessEdit) {
            Q_EMIT FocusLeft(QStringLiteral("cb_Konfess"), -1);
        }
    }
    return QObject::eventFilter(watched, event);
}
