/*
 * Lets the user tick which columns of a table are visible. The caller sets the captions and the
 * ticks before showing the dialog; the first show event copies them into the list widget, which
 * holds the state from then on. OK, or StoreAtEnd() when the ticks have changed, writes it back to
 * m_checks, while Cancel leaves m_checks alone. Captions and ticks are matched by index, so both
 * lists need the same order.
 */
#include "pupils/frmNotenListeCols.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmNotenListeCols");
}

frmNotenListeCols::frmNotenListeCols(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNotenListeCols"));
    setWindowTitle(QStringLiteral("Spalten ein-/ausblenden"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto blue = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        return l;
    };
    lb_Faecher = new QListWidget(this);
    lb_Faecher->setObjectName(QStringLiteral("lb_Faecher"));
    cmdSelAll = new QPushButton(this);
    cmdSelAll->setObjectName(QStringLiteral("cmdSelAll"));
    cmdSelAll->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdSelAll->setToolTip(QStringLiteral("Alle Datenspalten auswählen"));
    cmdSelNotAll = new QPushButton(this);
    cmdSelNotAll->setObjectName(QStringLiteral("cmdSelNotAll"));
    cmdSelNotAll->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    cmdSelNotAll->setToolTip(QStringLiteral("Auswahl für alle Datenspalten aufheben"));
    bu_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    bu_Ok->setObjectName(QStringLiteral("bu_Ok"));
    bu_Ok->setDefault(true);
    bu_Cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bu_Cancel->setObjectName(QStringLiteral("bu_Cancel"));
    // Leaves OK as the button that Enter triggers, even after one of the others had the focus.
    for (QPushButton* b : {cmdSelAll, cmdSelNotAll, bu_Cancel})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(blue(QStringLiteral("Spalte sichtbar")), 0, 0);
    grid->addWidget(blue(QStringLiteral("Spaltenbezeichnung")), 0, 1);
    grid->addWidget(lb_Faecher, 1, 0, 3, 2);
    grid->addWidget(cmdSelAll, 1, 2);
    grid->addWidget(cmdSelNotAll, 2, 2);
    // The empty row 3 takes up the spare height, which keeps the two selection buttons at the top
    // beside the list.
    grid->setRowStretch(3, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bu_Ok);
    buttons->addWidget(bu_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(forms::TwipsToPixelsX(5196), forms::TwipsToPixelsY(4596));

    connect(cmdSelAll, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(cmdSelNotAll, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(bu_Ok, &QPushButton::clicked, this, &frmNotenListeCols::bu_Ok_Click);
    connect(bu_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmNotenListeCols::~frmNotenListeCols()
{
    // The list and buttons are deleted later by the QWidget base, when this class's part is
    // already gone, so their signals are cut first.
    forms::DisconnectChildren(this);
}

void frmNotenListeCols::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive more than one show event. Filling again would replace the user's ticks
    // with those in m_checks.
    if (m_activated)
        return;
    m_activated = true;
    fill();
    if (lb_Faecher->count() > 0)
        lb_Faecher->setCurrentRow(0);
    lb_Faecher->setFocus();
}

void frmNotenListeCols::fill()
{
    try {
        lb_Faecher->clear();
        for (int i = 0; i < m_captions.size(); ++i) {
            // Passing the list as parent already appends the item, so no separate call is needed.
            auto* item = new QListWidgetItem(m_captions[i], lb_Faecher);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // value() answers false past the end, so a caption without a matching tick starts
            // unticked. Setting a state is also what makes Qt draw the check box.
            item->setCheckState(m_checks.value(i) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

void frmNotenListeCols::setAll(bool on)
{
    for (int i = 0; i < lb_Faecher->count(); ++i)
        lb_Faecher->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<bool> frmNotenListeCols::ticked() const
{
    QList<bool> checks;
    for (int i = 0; i < lb_Faecher->count(); ++i)
        checks.append(lb_Faecher->item(i)->checkState() == Qt::Checked);
    return checks;
}

void frmNotenListeCols::bu_Ok_Click()
{
    // Result and ticks are set before accept() ends the dialog, because the caller reads them
    // right afterwards.
    m_isCanceled = false;
    m_checks = ticked();
    accept();
}

// Takes over changed ticks as OK does, but without closing the dialog, and returns an empty list.
// After OK the ticks equal m_checks, so nothing happens.
QList<forms::TypedPart> frmNotenListeCols::StoreAtEnd()
{
    // Before the first show the list widget is still empty; without the m_activated test that
    // empty result would replace the ticks the caller had set.
    if (m_activated && ticked() != m_checks) {
        m_isCanceled = false;
        m_checks = ticked();
    }
    return {};
}
