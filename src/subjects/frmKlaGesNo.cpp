/*
 * Edits one grade average of a class: a list of subjects with a weight each, and two groups of
 * which the best grade counts with a weight for the group. Init fetches or creates the average as
 * m_gesNo and shows it. The buttons change the subjects in m_gesNo at once and rebuild the list
 * from it, so row order and item order stay the same. Name, description and the group weights set
 * in the fields reach m_gesNo in store(), which then calls Sync. Throughout, the number 0 stands
 * for the weighted list and 1 and 2 for the groups.
 */
#include "subjects/frmKlaGesNo.h"

#include "app/TypedKept.h"
#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"
#include "model/clsKlaGesNos.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TypingLimit.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"
#include "subjects/frmKlaGesNoFaAusw.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int BezMax = 50;
// Measured by BeschrLength, which counts a line break as two characters.
constexpr int BeschrMax = 255;

QLabel* blue(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return l;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a QDialog a push button is auto-default unless told otherwise and could take the Enter
    // key from OK.
    b->setAutoDefault(false);
    return b;
}

QTreeWidget* list(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    // The group lists pass no headers but still need one column for the subject name.
    l->setColumnCount(qMax<int>(1, int(headers.size())));
    if (headers.isEmpty())
        l->setHeaderHidden(true);
    else
        l->setHeaderLabels(headers);
    l->setMinimumHeight(70);
    l->setMaximumHeight(130);
    return l;
}

// A list's rows as she reads them: "Deutsch (2 - fach), Sport".
QString rowsText(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // The group lists have one column, so text(1) is empty there and the brackets are left
        // out. Passing both texts in one arg call keeps a percent sign in a subject name from
        // being taken for a placeholder.
        texts << (item->text(1).isEmpty() ? item->text(0)
                                          : QStringLiteral("%1 (%2)").arg(item->text(0), item->text(1)));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

frmKlaGesNo::frmKlaGesNo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKlaGesNo"));
    m_txtBez = new QLineEdit(this);
    m_txtBez->setObjectName(QStringLiteral("txtBez"));
    m_txtBeschr = new QPlainTextEdit(this);
    m_txtBeschr->setObjectName(QStringLiteral("txtBeschr"));
    m_txtBeschr->setTabChangesFocus(true);
    m_txtBeschr->setFixedHeight(60);
    m_lvwFas = list(QStringLiteral("lvwFas"),
                    {QStringLiteral("Fachbezeichnung"), QStringLiteral("Gewichtung")}, this);
    m_lvwFas->header()->resizeSection(0, 200);
    auto* cmdFasAdd = button(QStringLiteral("cmdFasAdd"), QStringLiteral("Fächer hinzufügen..."), this);
    m_cmdFasDel = button(QStringLiteral("cmdFasDel"), QStringLiteral("Fach löschen"), this);
    m_cmdFasGewDown = button(QStringLiteral("cmdFasGewDown"), QStringLiteral("Gew.  -1"), this);
    m_cmdFasGewUp = button(QStringLiteral("cmdFasGewUp"), QStringLiteral("Gew.  +1"), this);
    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    auto* cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Abbrechen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(blue(QStringLiteral("Bezeichnung"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kurzbezeichnung"), m_txtBez);
    form->addRow(QStringLiteral("Beschreibung"), m_txtBeschr);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(blue(QStringLiteral("Durchschnitt aus"), this));
    layout->addWidget(new QLabel(QStringLiteral("Noten der Fächer"), this));
    auto* fasRow = new QHBoxLayout;
    fasRow->addWidget(m_lvwFas, 1);
    auto* fasButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdFasAdd, m_cmdFasDel, m_cmdFasGewDown, m_cmdFasGewUp})
        fasButtons->addWidget(b);
    fasButtons->addStretch();
    fasRow->addLayout(fasButtons);
    layout->addLayout(fasRow);
    connect(cmdFasAdd, &QPushButton::clicked, this, [this]() { addFas(0); });
    connect(m_cmdFasDel, &QPushButton::clicked, this, [this]() { delFa(0); });
    connect(m_cmdFasGewDown, &QPushButton::clicked, this, [this]() { changeGew(-1); });
    connect(m_cmdFasGewUp, &QPushButton::clicked, this, [this]() { changeGew(+1); });

    // g is used directly as index into the widget arrays, so their element 0 stays unused. The
    // click handlers capture it by value, since they run long after the loop.
    for (int g = 1; g <= 2; ++g) {
        layout->addWidget(new QLabel(QStringLiteral("und"), this));
        layout->addWidget(new QLabel(QStringLiteral("beste Note aus den Fächern"), this));
        m_lvwBer[g] = list(QStringLiteral("lvwBer%1").arg(g), {}, this);
        auto* add =
            button(QStringLiteral("cmdBer%1Add").arg(g), QStringLiteral("Fächer hinzufügen..."), this);
        m_cmdBerDel[g] = button(QStringLiteral("cmdBer%1Del").arg(g), QStringLiteral("Fach löschen"), this);
        m_txtBerGew[g] = new QLineEdit(this);
        m_txtBerGew[g]->setObjectName(QStringLiteral("txtBer%1Gew").arg(g));
        // The weight cannot be typed; it changes through the up-down control and so keeps to its
        // range.
        m_txtBerGew[g]->setReadOnly(true);
        m_txtBerGew[g]->setAlignment(Qt::AlignRight);
        m_txtBerGew[g]->setFixedWidth(40);
        m_udBerGew[g] = new UpDown(this);
        m_udBerGew[g]->setObjectName(QStringLiteral("udBer%1Gew").arg(g));
        m_udBerGew[g]->setRange(1, 100);
        m_udBerGew[g]->setBuddy(m_txtBerGew[g]);
        auto* row = new QHBoxLayout;
        row->addWidget(m_lvwBer[g], 1);
        auto* side = new QVBoxLayout;
        side->addWidget(add);
        side->addWidget(m_cmdBerDel[g]);
        auto* gew = new QHBoxLayout;
        gew->addWidget(new QLabel(QStringLiteral("Gewichtung:"), this));
        gew->addWidget(m_txtBerGew[g]);
        gew->addWidget(m_udBerGew[g]);
        gew->addWidget(new QLabel(QStringLiteral("- fach"), this));
        side->addLayout(gew);
        side->addStretch();
        row->addLayout(side);
        layout->addLayout(row);
        connect(add, &QPushButton::clicked, this, [this, g]() { addFas(g); });
        connect(m_cmdBerDel[g], &QPushButton::clicked, this, [this, g]() { delFa(g); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    resize(580, sizeHint().height());

    connect(m_cmdOk, &QPushButton::clicked, this, &frmKlaGesNo::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    forms::LimitTyping(m_txtBez, BezMax);

    m_shown.Add(QStringLiteral("Kurzbezeichnung"), m_txtBez);
    m_shown.Add(QStringLiteral("Beschreibung"), m_txtBeschr);
    m_shown.Add(QStringLiteral("Noten der Fächer"), [this] { return rowsText(m_lvwFas); });
    for (int g = 1; g <= 2; ++g)
        m_shown.Add(QStringLiteral("beste Note aus den Fächern"), [this, g] {
            QString best = rowsText(m_lvwBer[g]);
            // The weight is added only for a group with subjects, so that an empty group reads as
            // empty text.
            if (m_lvwBer[g]->topLevelItemCount() > 0)
                best += QStringLiteral(" (Gewichtung: %1 - fach)").arg(m_txtBerGew[g]->text());
            return best;
        });
    connect(m_txtBeschr, &QPlainTextEdit::textChanged, this, &frmKlaGesNo::limitBeschr);
}

frmKlaGesNo::~frmKlaGesNo()
{
    // The children are deleted by the base class after this class's members are gone; no signal of
    // theirs may reach a handler by then.
    forms::DisconnectChildren(this);
}

int frmKlaGesNo::BeschrLength(const QString& text)
{
    // Each line break counts twice, as carriage return plus line feed would: two lines of two
    // letters have size 5 and give 6.
    return int(text.size() + text.count(QLatin1Char('\n')));
}

void frmKlaGesNo::limitBeschr()
{
    // setPlainText below emits textChanged again and would re-enter this method.
    if (m_limiting)
        return;
    const QString text = m_txtBeschr->toPlainText();
    // A change is undone only if it makes the text longer than the limit and also longer than the
    // last accepted text.
    if (BeschrLength(text) <= BeschrMax || BeschrLength(text) <= BeschrLength(m_lastBeschr)) {
        m_lastBeschr = text;
        return;
    }
    QTextCursor cursor = m_txtBeschr->textCursor();
    // Takes the growth of the text off the cursor position, to land where the user was before the
    // insertion. Pasting 10 characters at 100 into 250 gives cursor 110 and size 260, so 110 - 10
    // = 100. Plain sizes are used here, not BeschrLength, because a cursor position counts a line
    // break once.
    const int pos = cursor.position() - int(text.size() - m_lastBeschr.size());
    m_limiting = true;
    m_txtBeschr->setPlainText(m_lastBeschr);
    // setPlainText has reset the cursor, so it is fetched anew; the bounds keep the position
    // inside the restored text.
    cursor = m_txtBeschr->textCursor();
    cursor.setPosition(qBound(0, pos, int(m_lastBeschr.size())));
    m_txtBeschr->setTextCursor(cursor);
    m_limiting = false;
}

void frmKlaGesNo::Init(std::shared_ptr<clsKla> oKla, const QString& sGesNoID)
{
    m_kla = std::move(oKla);
    auto gesNos = m_kla ? m_kla->KlaGesNos() : nullptr;
    // m_gesNo is not assigned on this path; store() and StoreAtEnd check it for null before they
    // do anything.
    if (!gesNos)
        return;
    if (!sGesNoID.isEmpty()) {
        m_gesNo = gesNos->ItemByID(sGesNoID);
        setWindowTitle(QStringLiteral("Notendurchschnitt ändern"));
    } else {
        m_gesNo = gesNos->AddNew();
        setWindowTitle(QStringLiteral("Notendurchschnitt neu anlegen"));
    }
    showGesNo();
    // Taken after the fields are filled, so that the loaded values count as the starting point and
    // not as typed input.
    m_shown.Take();
    // Kept apart from the field, because StoreAtEnd names the average as it was first shown, even
    // if the name was edited since.
    m_shownBez = m_txtBez->text();
}

void frmKlaGesNo::showGesNo()
{
    if (!m_gesNo)
        return;
    m_txtBez->setText(m_gesNo->Bez());
    m_txtBeschr->setPlainText(m_gesNo->Beschr()); // line feeds are the field's line breaks
    refreshFas();
    refreshBer(1);
    showBerGew(1);
    refreshBer(2);
    showBerGew(2);
}

void frmKlaGesNo::refreshFas()
{
    // Clearing and refilling loses the selection; callers that want another row than the first
    // must select it afterwards.
    m_lvwFas->clear();
    auto fas = m_kla->KlaFas();
    auto items = m_gesNo->FaItems();
    const bool any = items->Count() > 0;
    for (const auto& it : items->NewEnum()) {
        auto* entry = new QTreeWidgetItem(m_lvwFas);
        auto fa = fas ? fas->Item(it->FaPos()) : nullptr;
        // A position without a subject object still gets a row, with empty text. Leaving it out
        // would shift the rows against the items, and delFa and changeGew would hit the wrong one.
        entry->setText(0, fa ? fa->BezForSLine() : QString());
        entry->setText(1, QString::number(it->Gew()) + QStringLiteral(" - fach"));
        entry->setData(0, Qt::UserRole, it->FaPos());
    }
    if (any)
        m_lvwFas->setCurrentItem(m_lvwFas->topLevelItem(0));
    m_lvwFas->setEnabled(any);
    m_cmdFasDel->setEnabled(any);
    m_cmdFasGewDown->setEnabled(any);
    m_cmdFasGewUp->setEnabled(any);
    updateOk();
}

void frmKlaGesNo::refreshBer(int g)
{
    QTreeWidget* l = m_lvwBer[g];
    l->clear();
    auto fas = m_kla->KlaFas();
    auto items = g == 1 ? m_gesNo->BerItems1() : m_gesNo->BerItems2();
    // Items count from 1 and rows from 0: item 1 becomes row 0.
    for (qint32 i = 1; i <= items->Count(); ++i) {
        const qint32 pos = items->ItemFaPos(i);
        auto* entry = new QTreeWidgetItem(l);
        auto fa = fas ? fas->Item(pos) : nullptr;
        entry->setText(0, fa ? fa->BezForSLine() : QString());
        entry->setData(0, Qt::UserRole, pos);
    }
    const bool any = items->Count() > 0;
    if (any)
        l->setCurrentItem(l->topLevelItem(0));
    l->setEnabled(any);
    m_cmdBerDel[g]->setEnabled(any);
    updateOk();
}

void frmKlaGesNo::showBerGew(int g)
{
    // Weight 0 marks a group that is not in use: its control is disabled and the field is blank.
    // addFas relies on that disabled state to recognise a group that gets its first subjects.
    const qint32 gew = g == 1 ? m_gesNo->BestOfGew1() : m_gesNo->BestOfGew2();
    if (gew != 0) {
        m_udBerGew[g]->setEnabled(true);
        m_udBerGew[g]->setValue(gew);
    } else {
        m_udBerGew[g]->setEnabled(false);
        m_txtBerGew[g]->clear();
    }
}

void frmKlaGesNo::updateOk()
{
    // An average needs at least one subject in one of the three lists. Both refresh methods call
    // this, so the button follows each addition and deletion; StoreAtEnd reads its state too.
    m_cmdOk->setEnabled(m_lvwFas->topLevelItemCount() > 0 || m_lvwBer[1]->topLevelItemCount() > 0 ||
                        m_lvwBer[2]->topLevelItemCount() > 0);
}

QList<qint32> frmKlaGesNo::usedPositions() const
{
    QList<qint32> used;
    // The rows can stand in for the items here because each change to the items is followed by a
    // refresh.
    for (QTreeWidget* l : {m_lvwFas, m_lvwBer[1], m_lvwBer[2]})
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            used.append(l->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return used;
}

void frmKlaGesNo::addFas(int target)
{
    forms::WaitCursor wait;
    frmKlaGesNoFaAusw chooser(this);
    chooser.Init(m_kla, usedPositions());
    forms::Exec(chooser);
    const QList<qint32> chosen = chooser.FaPosSelected();
    // Past this point at least one subject was chosen.
    if (chooser.IsCanceled() || chosen.isEmpty())
        return;
    QTreeWidget* l = target == 0 ? m_lvwFas : m_lvwBer[target];
    if (target == 0) {
        for (qint32 pos : chosen)
            m_gesNo->FaItems()->AddNew(pos, 1);
        refreshFas();
    } else {
        auto items = target == 1 ? m_gesNo->BerItems1() : m_gesNo->BerItems2();
        for (qint32 pos : chosen)
            items->AddNew(pos);
        refreshBer(target);
        // Only a group that was not in use starts with weight 1. For a group in use, showBerGew
        // would put back the weight held in m_gesNo and lose one changed in the field since, as
        // the field is written in store().
        if (!m_udBerGew[target]->isEnabled()) {
            (target == 1) ? m_gesNo->setBestOfGew1(1) : m_gesNo->setBestOfGew2(1);
            showBerGew(target);
        }
    }
    // The refresh selected the first row; the selection moves to the end of the list instead.
    QTreeWidgetItem* last = l->topLevelItem(l->topLevelItemCount() - 1);
    l->setCurrentItem(last);
    l->scrollToItem(last);
}

void frmKlaGesNo::delFa(int target)
{
    forms::WaitCursor wait;
    QTreeWidget* l = target == 0 ? m_lvwFas : m_lvwBer[target];
    QTreeWidgetItem* cur = l->currentItem();
    if (!cur)
        return;
    // Row 0 is item 1, hence the added one.
    const qint32 index = l->indexOfTopLevelItem(cur) + 1;
    if (target == 0) {
        m_gesNo->FaItems()->Delete(index);
        refreshFas();
        return;
    }
    auto items = target == 1 ? m_gesNo->BerItems1() : m_gesNo->BerItems2();
    items->Delete(index);
    refreshBer(target);
    // The last subject is gone, so the weight returns to 0 and the control is disabled. The next
    // addFas then starts at 1 again.
    if (items->Count() == 0) {
        (target == 1) ? m_gesNo->setBestOfGew1(0) : m_gesNo->setBestOfGew2(0);
        showBerGew(target);
    }
}

void frmKlaGesNo::changeGew(int delta)
{
    forms::WaitCursor wait;
    QTreeWidgetItem* cur = m_lvwFas->currentItem();
    if (!cur)
        return;
    // The row number is kept because refreshFas deletes the entry that cur points to.
    const int row = m_lvwFas->indexOfTopLevelItem(cur);
    auto item = m_gesNo->FaItems()->Item(row + 1);
    if (!item)
        return;
    const qint32 gew = item->Gew() + delta;
    // Weights run from 1 to 100. At 1 the down button gives 0, so it beeps and the weight stays 1.
    if (gew < 1 || gew > 100)
        forms::Beep();
    else
        item->setGew(gew);
    refreshFas();
    // Selecting the same row again lets repeated clicks keep changing the same subject.
    if (QTreeWidgetItem* again = m_lvwFas->topLevelItem(row)) {
        m_lvwFas->setCurrentItem(again);
        m_lvwFas->scrollToItem(again);
    }
}

void frmKlaGesNo::cmdOk_Click()
{
    if (!store())
        return;
    m_isCanceled = false;
    accept();
}

bool frmKlaGesNo::store()
{
    if (!m_gesNo)
        return false;
    // A name of nothing but spaces counts as missing; other names are stored as typed, spaces at
    // the ends included.
    if (m_txtBez->text().trimmed().isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Sie haben keine Bezeichnung für den Notendurchschnitt angegeben.\r\r»  Bitte "
                           "geben Sie in das Feld   'Kurzbezeichnung'  eine Bezeichnung ein, die im "
                           "Spaltenkopf der Notenübersicht angezeigt werden soll."),
            forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        activateWindow();
        return false;
    }
    forms::WaitCursor wait;
    m_gesNo->setBez(m_txtBez->text());
    QString beschr = m_txtBeschr->toPlainText();
    beschr.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_gesNo->setBeschr(beschr);
    // The rows decide whether a group counts: without any, 0 is written whatever the control
    // holds, which keeps to the rule that 0 means not in use.
    m_gesNo->setBestOfGew1(m_lvwBer[1]->topLevelItemCount() > 0 ? m_udBerGew[1]->Value() : 0);
    m_gesNo->setBestOfGew2(m_lvwBer[2]->topLevelItemCount() > 0 ? m_udBerGew[2]->Value() : 0);
    // No result of Sync is used; a failure is recognised by the number of reported errors. If it
    // goes from 3 to 4 during the call, store() returns false. The count must be read right before
    // Sync, so that earlier reports are not taken for this one.
    const long before = CritErrorHandler::ReportedCount();
    m_gesNo->Sync();
    // A store that failed was reported: the editor stays open with what was entered.
    return CritErrorHandler::ReportedCount() == before;
}

QList<forms::TypedPart> frmKlaGesNo::StoreAtEnd()
{
    if (!m_gesNo)
        return {};
    // Tells whose input it is: the class and, if it had a name when opened, the average.
    QStringList whose;
    if (m_kla)
        whose << TypedKept::KlaText(*m_kla);
    if (!m_shownBez.isEmpty())
        whose << QStringLiteral("Notendurchschnitt: ") + m_shownBez;
    return m_shown.StoreOrKeep(
        [this] {
            try {
                // The same condition as for a click on OK. Without any subject store() is not
                // called, so its message about a missing name does not appear.
                if (!m_cmdOk->isEnabled() || !store())
                    return false;
                m_isCanceled = false;
                return true;
            } catch (...) {
                CritErrorHandler::ShowCritError(objectName(), QStringLiteral("StoreAtEnd"));
                return false;
            }
        },
        whose);
}
