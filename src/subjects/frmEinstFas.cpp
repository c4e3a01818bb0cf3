/*
 * Edits the default subject combination of a class level and deletes subjects from the catalogue.
 * The picker drives the dialog: before a switch KlaStChanging may veto it, afterwards KlaStChanged
 * loads the level into the grid. The grid holds the edited positions, and m_changed records
 * whether they differ from what was loaded or last stored. The button, the level switch, closing
 * and StoreAtEnd all store through SaveFaecherStandard, which clears the flag only on success.
 * Deleting a subject takes effect at once and does not wait for the button.
 */
#include "subjects/frmEinstFas.h"

#include "app/ZgnFacade.h"
#include "core/CritErrorHandler.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlaFaDefs.h"
#include "platform/controls/KlaStAusw.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "subjects/FachGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmEinstFas");

FachGrid::Settings gridSettings()
{
    FachGrid::Settings s;
    s.module = Module;
    s.boxHeightTwips = 480;
    s.listHeading = QStringLiteral(" Verfügbare Fächer");
    s.listHeadingBlue = false;
    s.neighbourOnlyWhenUsed = true;
    s.removeAllAlwaysChanges = false;
    s.withDelete = true;
    return s;
}

// The facade's default positions of a level, as the model keeps them.
clsKlaFaDefs defsOf(qint32 klaSt)
{
    clsKlaFaDefs defs;
    defs.setZgnDB(ZgnFacade().ZgnDB());
    defs.Init(klaSt);
    return defs;
}

const QString SaveQuestion = QStringLiteral("Wollen Sie die aktuelle Einstellung speichern ?");

} // namespace

frmEinstFas::frmEinstFas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEinstFas"));
    setWindowTitle(QStringLiteral("Fächerstandards"));
    m_picker = new KlaStAusw(this);
    m_picker->setObjectName(QStringLiteral("ctrlKlaStAusw"));
    m_laActiveKlaSt = new QLabel(QStringLiteral(" Fächerstandard"), this);
    m_laActiveKlaSt->setObjectName(QStringLiteral("la_ActiveKlaSt"));
    {
        QFont f = m_laActiveKlaSt->font();
        f.setBold(true);
        m_laActiveKlaSt->setFont(f);
        m_laActiveKlaSt->setAutoFillBackground(true);
        QPalette pal = m_laActiveKlaSt->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
        m_laActiveKlaSt->setPalette(pal);
        m_laActiveKlaSt->setMinimumHeight(24);
    }
    m_grid = new FachGrid(gridSettings(), this);
    m_cmdUebern = new QPushButton(QStringLiteral("Übernehmen"), this);
    m_cmdUebern->setObjectName(QStringLiteral("cmdUebern"));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setFixedWidth(32);
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in another field could
    // press one of them.
    for (QPushButton* b : {m_cmdUebern, close, help})
        b->setAutoDefault(false);

    // The boxes' menu also stores the combination.
    QMenu* boxMenu = m_grid->BoxMenu();
    boxMenu->addSeparator();
    QAction* take = boxMenu->addAction(QStringLiteral("Fächerkombination übernehmen"));
    // The entry's state is set each time the menu opens, so it follows m_changed just as the
    // button does.
    connect(boxMenu, &QMenu::aboutToShow, this, [this, take]() { take->setEnabled(m_changed); });
    // The entry clicks the button instead of storing itself, which leaves cmdUebern_Click as the
    // one path for both.
    connect(take, &QAction::triggered, this, [this]() {
        m_cmdUebern->setFocus();
        forms::PostClick(m_cmdUebern);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdUebern);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addWidget(m_laActiveKlaSt);
    right->addWidget(m_grid, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(right, 1);

    resize(1060, sizeHint().height());

    connect(m_grid, &FachGrid::FaChanged, this, [this]() { setChanged(true); });
    // The slot answers through the bool pointer, so it has to run before the picker's emit
    // returns; a queued call would come too late to veto the switch.
    connect(m_picker, &KlaStAusw::KlaStChanging, this, &frmEinstFas::KlaStChanging, Qt::DirectConnection);
    connect(m_picker, &KlaStAusw::KlaStChanged, this, &frmEinstFas::KlaStChanged);
    connect(m_cmdUebern, &QPushButton::clicked, this, &frmEinstFas::cmdUebern_Click);
    connect(m_grid->DeleteButton(), &QPushButton::clicked, this, &frmEinstFas::cmdFasDel_Click);
    connect(close, &QPushButton::clicked, this, &frmEinstFas::reject);
    connect(help, &QPushButton::clicked, this, []() { forms::ShowHelp(QStringLiteral("41")); });

    // A new button is enabled; this brings it in line with the unchanged state.
    setChanged(false);
    m_grid->HookBoxes();
}

frmEinstFas::~frmEinstFas()
{
    // Signals are cut and the box hooks removed while the dialog is still whole; the children
    // themselves are destroyed only afterwards, by the QWidget destructor.
    forms::DisconnectChildren(this);
    m_grid->UnhookBoxes();
}

// The flag and the button change only together here, so the button is enabled exactly while
// something is unsaved.
void frmEinstFas::setChanged(bool changed)
{
    m_changed = changed;
    m_cmdUebern->setEnabled(changed);
}

void frmEinstFas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it becomes visible again. Without the guard a second
    // one would set up the picker anew. The flag is set before Init, so a failed start is reported
    // once and not repeated.
    if (m_activated)
        return;
    m_activated = true;
    try {
        m_picker->Init(1, -1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fActivate"));
    }
}

void frmEinstFas::KlaStChanged(qint32 klaSt)
{
    try {
        forms::WaitCursor wait;
        m_laActiveKlaSt->setText(QStringLiteral(" Klassenstufe ") + QString::number(klaSt));
        m_klaSt = klaSt;
        // The grid must know the level before it is reset and filled, because PlaceStandard and
        // FillFasList are not given one.
        m_grid->setKlaSt(klaSt);
        m_grid->ResetGrid();
        ShowFaecher();
        m_grid->SetFaSelection(2);
        m_grid->UpdateListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("KlaStChanged"));
    }
}

void frmEinstFas::ShowFaecher()
{
    try {
        m_grid->PlaceStandard();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ShowFaecher"));
    }
    // The list is filled even if placing the defaults failed, so the subjects of the level can
    // still be chosen.
    m_grid->FillFasList();
    // Comes last, because filling the grid is no edit: a FaChanged raised on the way would
    // otherwise leave the dialog marked as changed.
    setChanged(false);
}

void frmEinstFas::KlaStChanging(bool* cancel)
{
    if (!m_changed)
        return;
    const forms::Answer a = forms::MsgBox(SaveQuestion, forms::Buttons::YesNoCancel, forms::Icon::Question,
                                          windowTitle(), 1, forms::Answer::Yes);
    // With No the cancel flag stays untouched and the switch goes on; the edits are lost when the
    // new level is loaded into the grid.
    if (a == forms::Answer::Yes) {
        // A combination that could not be stored keeps the level and the edits.
        if (!SaveFaecherStandard())
            *cancel = true;
    } else if (a == forms::Answer::Cancel) {
        *cancel = true;
    }
}

bool frmEinstFas::SaveFaecherStandard()
{
    // The model may report a failure without throwing. Comparing the count before and after
    // catches both cases, as the catch below reports too.
    const long before = CritErrorHandler::ReportedCount();
    try {
        clsKlaFaDefs defs = defsOf(m_klaSt);
        // The new set is collected first and written by SaveNewFaecher at the end. Each subject
        // goes in with its own position, so gaps remain: subjects at 2, 3 and 7 are added as 2, 3
        // and 7. Position 1 is not part of the set.
        defs.SetNewFaecher();
        for (qint32 p = 2; p <= 20; ++p)
            if (m_grid->Fa(p).FachID() > 0)
                defs.AddNewFach(p, m_grid->Fa(p).FachID());
        defs.SaveNewFaecher();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveFaecherStandard"));
    }
    if (CritErrorHandler::ReportedCount() != before)
        return false;
    setChanged(false);
    return true;
}

void frmEinstFas::cmdUebern_Click()
{
    SaveFaecherStandard();
}

void frmEinstFas::cmdFasDel_Click()
{
    try {
        forms::WaitCursor wait;
        QList<QTreeWidgetItem*> sel = m_grid->List()->selectedItems();
        if (sel.isEmpty())
            return;
        const QString bez = sel.first()->text(0);
        // The entry's data is one leading character followed by the ID; mid(1) drops that
        // character, so a text like "x17" gives 17.
        const qint32 id = sel.first()->data(0, Qt::UserRole).toString().mid(1).toInt();
        const QString head = QStringLiteral("Sie wollen das Fach  '") + bez + QStringLiteral("'  löschen.");
        const QString title = QStringLiteral("Fach löschen");
        const long before = CritErrorHandler::ReportedCount();
        const auto klas = ZgnFacade().GetAllKlasWithFach(m_klaSt, id);
        if (CritErrorHandler::ReportedCount() != before)
            return; // without knowing which classes hold the subject nothing is deleted
        // A subject still used by a class is not deleted, and the user gets no choice; the message
        // lists the classes concerned.
        if (klas && klas->Count() > 0) {
            QString list;
            for (const QString& k : *klas)
                list += QStringLiteral("  -  Klasse  '") + k + QStringLiteral("'");
            forms::MsgBox(
                head +
                    QStringLiteral("\n\nDieser Löschvorgang ist nicht möglich, da die folgenden Klassen "
                                   "dieses Fach enthalten :\n") +
                    list +
                    QStringLiteral("\r\r»  Löschen Sie gegebenenfalls diese Klassen, falls diese nicht mehr "
                                   "benötigt werden."),
                forms::Buttons::OKOnly, forms::Icon::Critical, title);
            return;
        }
        clsKlaFaDefs defs = defsOf(m_klaSt);
        bool deleted = false;
        // The standard is read from the database, not from the grid, so unsaved edits do not
        // influence which question is asked.
        if (defs.ExistFachInStandard(id)) {
            if (forms::MsgBox(head +
                                  QStringLiteral(
                                      "\n\nDas Fach wurde aus der Standard-Fächerkombination entfernt. Durch "
                                      "den Löschvorgang ändern Sie somit diese Standard-Einstellung.\n\n\n"
                                      "Wollen Sie das Fach wirklich löschen ?"),
                              forms::Buttons::YesNo, forms::Icon::Question, title, 1,
                              forms::Answer::No) != forms::Answer::Yes)
                return;
            // The default position and the catalogue row go together or not at all.
            auto db = ZgnFacade().ZgnDB();
            db->BeginTrans();
            try {
                defs.DeleteFach(id);
                ZgnFacade().DeleteFach(id);
                // Either deletion may have reported its failure without throwing; then the count
                // has risen and both are taken back.
                if (CritErrorHandler::ReportedCount() != before)
                    db->RollbackTrans();
                else
                    db->CommitTrans();
            } catch (...) {
                db->RollbackTrans();
                // The outer handler reports it; the list is then not refilled.
                throw;
            }
            deleted = true;
        } else {
            if (forms::MsgBox(
                    QStringLiteral("Wollen Sie das Fach  '") + bez +
                        QStringLiteral("'  wirklich aus der Liste der verfügbaren Fächer löschen ?"),
                    forms::Buttons::YesNo, forms::Icon::Question, title, 1,
                    forms::Answer::No) != forms::Answer::Yes)
                return;
            // Only the catalogue row is affected here, so no transaction is opened.
            ZgnFacade().DeleteFach(id);
            deleted = true;
        }
        if (deleted) {
            // The list is filled again from scratch, after which a selection and the state of the
            // list buttons have to be set anew.
            m_grid->FillFasList();
            m_grid->SelectListEntry();
            m_grid->UpdateListButtons();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdFasDel_Click"));
    }
}

// Stores pending edits without asking the user first. If that fails, the combination is returned
// as readable text, one field per occupied position, such as "Position 4" with the subject's name,
// so that the caller still has the input. An empty list means there was nothing to store or it was
// stored.
QList<forms::TypedPart> frmEinstFas::StoreAtEnd()
{
    if (!m_changed || SaveFaecherStandard())
        return {};
    forms::TypedPart part{{QStringLiteral("Fächerstandard der Klassenstufe %1").arg(m_klaSt)}, {}};
    for (qint32 p = 2; p <= 20; ++p)
        if (m_grid->Fa(p).FachID() > 0)
            part.fields.append({QStringLiteral("Position %1").arg(p), m_grid->Fa(p).Bez()});
    // The edits now live in the returned part, so a following reject closes without the save
    // question.
    setChanged(false);
    return {part};
}

// The close button, Escape and the window's close box all end up here, since QDialog routes them
// to reject. Returning before the base call keeps the dialog open; answering No skips storing and
// closes.
void frmEinstFas::reject()
{
    try {
        if (m_changed) {
            const forms::Answer a =
                forms::MsgBox(SaveQuestion, forms::Buttons::YesNoCancel, forms::Icon::Question, windowTitle(),
                              1, forms::Answer::Yes);
            if (a == forms::Answer::Cancel)
                return;
            if (a == forms::Answer::Yes && !SaveFaecherStandard())
                return; // reported; the edits stay for another try
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Form_QueryUnload"));
        return;
    }
    QDialog::reject();
}
