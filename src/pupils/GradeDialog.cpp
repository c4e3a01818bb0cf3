/*
 * Carries the shared behaviour of a dialog that edits the grades of one class, m_kla, and settles
 * what becomes of its unstored edits. Ok stores them through the pupils' SyncWithZgnData; any
 * other close passes through done, which asks and then resets them. StoreAtEnd asks nothing: it
 * stores, or returns the edits as text. These paths share m_isCanceled and m_nothingUnstored, so
 * that edits already dealt with are neither asked about nor stored again.
 */
#include "pupils/GradeDialog.h"

#include "app/TypedKept.h"
#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/SchueNote.h"

#include <QPushButton>
#include <cstdio>

GradeDialog::GradeDialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), m_module(name)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

GradeDialog::~GradeDialog()
{
    // The children are deleted only in QWidget's destructor, when the GradeDialog part is already
    // gone, so their signals must not reach its slots by then.
    forms::DisconnectChildren(this);
}

void GradeDialog::createButtons(QWidget* parent)
{
    cmdOk = new QPushButton(QStringLiteral("&Ok"), parent);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), parent);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("?"), parent);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setFixedWidth(forms::TwipsToPixelsX(360));
    // Push buttons in a QDialog are auto-default, so Enter in a field could otherwise press one of
    // them.
    for (QPushButton* b : {cmdOk, cmdCancel, cmdHelp})
        b->setAutoDefault(false);

    connect(cmdOk, &QPushButton::clicked, this, &GradeDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("23")); });
}

void GradeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Show events come again after each hide; the flag is set before the call, so Form_Activate
    // runs once even if it causes another show.
    m_activated = true;
    Form_Activate();
}

QString GradeDialog::SchueName(const clsSchue& s) const
{
    // With Anna Berg, sort type 2 gives "Anna,  Berg" and any other type "Berg,  Anna".
    return m_kla->GetSchueSortType() == 2 ? s.Vorname() + QStringLiteral(",  ") + s.Name()
                                          : s.Name() + QStringLiteral(",  ") + s.Vorname();
}

void GradeDialog::cmdOk_Click()
{
    forms::WaitCursor wait;
    try {
        // All pupils or none: a failed store keeps the dialog open for another try or a discard.
        if (!m_kla->Schues()->SyncWithZgnData())
            return;
        // Makes a later StoreAtEnd return at once.
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_module, QStringLiteral("cmdOk_Click"));
    }
}

// Returns an empty list when there is nothing to store or the store succeeds; a false result and
// an exception both lead on to collecting the edits.
QList<forms::TypedPart> GradeDialog::StoreAtEnd()
{
    if (!m_isCanceled || m_nothingUnstored || !MayHoldChanges())
        return {};
    try {
        if (m_kla->Schues()->SyncWithZgnData()) {
            m_isCanceled = false;
            return {};
        }
    } catch (...) {
        // Nobody is there to read a report: the session's log gets it, and what she typed is kept.
        std::fprintf(stderr, "%s\n", qPrintable(KalmoError::FromCurrentException().Description()));
    }
    // Must be read before dropChanges, which resets the pupils' unstored data.
    QList<forms::TypedPart> parts;
    const auto schues = m_kla->Schues();
    const QList<SchueNote::FaCol> fas = SchueNote::FaOrder(*m_kla);
    for (qint32 i = 1; i <= schues->Count(); ++i) {
        const auto s = schues->Item(i);
        if (!s || s->UnstoredZgnData().isEmpty())
            continue;
        forms::TypedPart part{{TypedKept::KlaText(*m_kla), TypedKept::SchueText(*s)}, {}};
        // The grades given, by their subjects as the window heads them; one she cleared is kept empty.
        for (const SchueNote::FaCol& fa : fas) {
            const qint32 note = SchueNote::Get(*s, m_kla->DataType(), fa.Pos);
            if (note == 0) {
                // A note of 0 counts as cleared only if a grade is held: held 3 and now 0 gives an
                // empty field, held 0 and now 0 gives none.
                if (SchueNote::Held(*s, m_kla->DataType(), fa.Pos) != 0)
                    part.fields.append({fa.Bez, QString()});
                continue;
            }
            const QString text = m_kla->GetNotenTextFormated(note, m_kla->NoBezArt());
            part.fields.append({fa.Bez, text.isEmpty() ? QString::number(note) : text});
        }
        if (!part.fields.isEmpty())
            parts.append(part);
    }
    // Kept in the file: the card shows the grades as stored, and names none of these a second time.
    dropChanges();
    // From here done closes without its question, and a second call returns nothing.
    m_nothingUnstored = true;
    return parts;
}

void GradeDialog::dropChanges()
{
    forms::WaitCursor wait;
    const auto schues = m_kla->Schues();
    for (qint32 i = 1; i <= schues->Count(); ++i)
        schues->Item(i)->ResetZgnData();
}

void GradeDialog::done(int r)
{
    // Cancel, Escape and the window's close button all end here through reject.
    if (r != QDialog::Accepted && m_isCanceled && !m_nothingUnstored && MayHoldChanges()) {
        try {
            const forms::Answer a = forms::MsgBox(
                QStringLiteral(
                    "Wollen Sie diesen Dialog wirklich ohne Übernahme Ihrer Änderungen verlassen ?"),
                forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1, forms::Answer::No);
            if (a != forms::Answer::Yes) {
                activateWindow();
                DiscardRefused();
                // Leaving without QDialog::done keeps the dialog open with its edits.
                return;
            }
            dropChanges();
        } catch (...) {
            CritErrorHandler::ShowCritError(m_module, QStringLiteral("Form_QueryUnload"));
        }
    }
    QDialog::done(r);
}
