/*
 * Edits the type and the two names of a subject. The type governs the additional name: only a
 * multi-column subject may have one, and applyTypeRule() enforces this whenever an option button
 * changes or SetMulti() is called. Code that fills the panel therefore has to set the type before
 * the additional name. Edits of the subject name are passed on through NameChanged.
 */
#include "subjects/FachBezPanel.h"

#include "platform/forms/ShownFields.h"
#include "platform/forms/TypingLimit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return l;
}

} // namespace

FachBezPanel::FachBezPanel(QWidget* parent) : QWidget(parent)
{
    m_opt0 = new QRadioButton(
        QStringLiteral("Einspaltiges Fach    --> Fachbezeichnung wird einspaltig gedruckt"), this);
    m_opt0->setObjectName(QStringLiteral("optFaTyp_0"));
    m_opt1 = new QRadioButton(
        QStringLiteral(
            "Mehrspaltiges Fach    --> Fachbezeichnung und Zusatztext werden mehrspaltig gedruckt"),
        this);
    m_opt1->setObjectName(QStringLiteral("optFaTyp_1"));
    m_txtFaBez = new QLineEdit(this);
    m_txtFaBez->setObjectName(QStringLiteral("txtFaBez"));
    forms::LimitTyping(m_txtFaBez, 100);
    m_txtFaBezZusatz = new QLineEdit(this);
    m_txtFaBezZusatz->setObjectName(QStringLiteral("txtFaBezZusatz"));
    forms::LimitTyping(m_txtFaBezZusatz, 100);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sectionLabel(QStringLiteral("Fachtyp"), this));
    layout->addWidget(m_opt0);
    layout->addWidget(m_opt1);
    layout->addSpacing(8);
    layout->addWidget(sectionLabel(QStringLiteral("Bezeichnung"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fachbezeichnung:"), m_txtFaBez);
    form->addRow(QStringLiteral("Zusatzbezeichnung:"), m_txtFaBezZusatz);
    layout->addLayout(form);
    auto* hintHead = new QLabel(QStringLiteral("Formatierungszeichen:"), this);
    hintHead->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* hint =
        new QLabel(QStringLiteral("#   Erzwingt an der verwendeten Stelle in der Fachbezeichnung oder "
                                  "Zusatzbezeichnung einen Zeilenumbruch"),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hintHead);
    layout->addWidget(hint);

    // The two buttons share a parent and so exclude each other. One switch toggles both and runs
    // the rule twice, which does no harm, since the second run finds the same state.
    connect(m_opt0, &QRadioButton::toggled, this, [this]() { applyTypeRule(); });
    connect(m_opt1, &QRadioButton::toggled, this, [this]() { applyTypeRule(); });
    connect(m_txtFaBez, &QLineEdit::textChanged, this, &FachBezPanel::NameChanged);
}

bool FachBezPanel::IsMulti() const
{
    return m_opt1->isChecked();
}

void FachBezPanel::SetMulti(bool multi)
{
    (multi ? m_opt1 : m_opt0)->setChecked(true);
    // Checking a button that is already checked sends no signal, so the rule is applied here in
    // any case.
    applyTypeRule();
}

void FachBezPanel::applyTypeRule()
{
    if (m_opt1->isChecked()) {
        m_txtFaBezZusatz->setEnabled(true);
    } else {
        // The text is dropped and not just locked: switching to single-column and back leaves the
        // additional name empty.
        m_txtFaBezZusatz->clear();
        m_txtFaBezZusatz->setEnabled(false);
    }
}

void FachBezPanel::AddShown(forms::ShownFields& fields) const
{
    // The option's caption up to its explanation.
    fields.Add(QStringLiteral("Fachtyp"), [this] {
        // Everything before the arrow is kept and the spaces around it are trimmed, which leaves
        // "Einspaltiges Fach" or "Mehrspaltiges Fach". The function holds a pointer to this panel,
        // so the panel must still exist when the fields are read.
        return (IsMulti() ? m_opt1 : m_opt0)->text().section(QStringLiteral("-->"), 0, 0).simplified();
    });
    fields.Add(QStringLiteral("Fachbezeichnung:"), m_txtFaBez);
    fields.Add(QStringLiteral("Zusatzbezeichnung:"), m_txtFaBezZusatz);
}
