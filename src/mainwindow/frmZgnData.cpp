/*
 * Shows a stored school report for comparison in a small tool window and hands text selected there
 * to whoever listens for it. Init only keeps the report form and the two ids, and the first show
 * event runs LoadZgnData, which fetches class and pupil, fills the head and makes the tabs that
 * fit the form kind visible. A search replaces the two ids and runs the same loading again. The
 * insert button follows selection and focus, so several methods set it, and the inserted text
 * leaves only as a signal. Closing drops the form pointer, announces the end once and then lets Qt
 * delete the window.
 */
#include "mainwindow/frmZgnData.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "mainwindow/dlg_ZgnSearch.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/CommandIcon.h"
#include "platform/forms/HeadingWidths.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString FormName = QStringLiteral("frmZgnData");

// The text as the window shows it: the running text of a stored report text without the line feed
// that ends its last paragraph, so the text as typed (and nothing more) is handed over.
QString ShownText(const QString& stored)
{
    QString text = stored.isEmpty() ? QString() : mod_Main::ConvertRTFUngebrochen(stored);
    // Just one line feed goes: "A\n\n" becomes "A\n", so an empty last line that was typed stays
    // visible.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Holds a class read only for the window and lets it go again, also when loading fails.
class BorrowedKla {
public:
    // Whether the class is already held must be noted before anything is loaded, since afterwards
    // the answer would be yes in both cases.
    BorrowedKla(clsKlas& klas, qint32 klaID) : m_klas(klas), m_id(klaID), m_read(!klas.IsHeld(klaID))
    {
        if (m_read)
            klas.AddNewFromDB(klaID);
    }
    ~BorrowedKla()
    {
        // A class that was held before belongs to another user of the collection and stays open.
        // The second test covers a class that has left the collection in the meantime.
        if (m_read && m_klas.IsHeld(m_id))
            m_klas.CloseKla(m_id);
    }
    // Gives null when the class is not held, so the caller has to test the result.
    std::shared_ptr<clsKla> Kla() const { return m_klas.IsHeld(m_id) ? m_klas.Item(m_id) : nullptr; }

private:
    clsKlas& m_klas;
    qint32 m_id;
    // True when this object had to load the class itself and so also has to close it.
    bool m_read;
};

} // namespace

frmZgnData::frmZgnData(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmZgnData"));
    setWindowTitle(QStringLiteral("Vergleichszeugnis"));
    // Closing deletes the object, so a holder of a pointer to it must let go at ZgnDataUnloaded,
    // which closeEvent sends before the deletion.
    setAttribute(Qt::WA_DeleteOnClose);

    m_tlb = new QToolBar(this);
    m_tlb->setObjectName(QStringLiteral("tlbToolbar"));
    m_tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_btn[0] =
        m_tlb->addAction(forms::CommandIcon(QStringLiteral("edit-find")), QStringLiteral("Zeugnis suchen"));
    m_btn[1] = m_tlb->addSeparator();
    m_btn[2] = m_tlb->addAction(forms::CommandIcon(QStringLiteral("edit-select-all")),
                                QStringLiteral("Alles markieren"));
    m_btn[3] = m_tlb->addAction(forms::CommandIcon(QStringLiteral("insert-text")),
                                QStringLiteral("Markierten Text in Zeugnis einfügen"));
    for (int i = 0; i < 4; ++i)
        m_btn[i]->setObjectName(QStringLiteral("tlbToolbar_%1").arg(i + 1));
    // The button shows the short caption, while the full wording stays as its tooltip.
    m_btn[3]->setText(QStringLiteral("Einfügen"));
    m_btn[3]->setToolTip(QStringLiteral("Markierten Text in Zeugnis einfügen"));
    connect(m_btn[0], &QAction::triggered, this, [this] {
        forms::WaitCursor wait;
        SearchZgn();
    });
    connect(m_btn[2], &QAction::triggered, this, [this] {
        forms::WaitCursor wait;
        SelectAll();
    });
    connect(m_btn[3], &QAction::triggered, this, [this] {
        forms::WaitCursor wait;
        InsertSelected();
    });

    m_picHead = new QWidget(this);
    m_picHead->setObjectName(QStringLiteral("picHead"));
    // A plain widget takes no focus by itself. With this policy a click on the head sends the
    // FocusIn that eventFilter uses to switch the insert button off.
    m_picHead->setFocusPolicy(Qt::ClickFocus);
    m_picHead->installEventFilter(this);
    auto* head = new QGridLayout(m_picHead);
    head->setContentsMargins(4, 2, 4, 2);
    // Puts a caption at the given column and its bold value label one column to the right.
    // Captions thus stand in columns 0, 2 and 4, and the values in 1, 3 and 5, the columns that
    // are stretched below.
    const auto headValue = [&](int row, int col, const QString& caption, const char* name) {
        auto* label = new QLabel(caption, m_picHead);
        auto* value = new QLabel(m_picHead);
        value->setObjectName(QString::fromLatin1(name));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        head->addWidget(label, row, col);
        head->addWidget(value, row, col + 1);
        return value;
    };
    m_lblSJahr = headValue(0, 0, QStringLiteral("Schuljahr :"), "lblSJahr");
    m_lblHJahr = headValue(0, 2, QStringLiteral("Halbjahr :"), "lblHJahr");
    m_lblKlasse = headValue(0, 4, QStringLiteral("Klasse :"), "lblKlasse");
    m_lblName = headValue(1, 0, QStringLiteral("Name :"), "lblName");
    m_lblVorname = headValue(1, 2, QStringLiteral("Vorname :"), "lblVorname");
    m_picHead->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabData"));
    m_tab->installEventFilter(this);
    // Both tables are read with the tab index, so their order must match the Tab enum. A new tab
    // needs an entry in each at the same place.
    const char* names[TabCount] = {"txtVerh",  "txtArb",  "txtLern", "txtAllgBeurt",
                                   "lvwFaNos", "txtHinw", "txtBem"};
    const char* captions[TabCount] = {"Verhalten ",   "Arbeiten ", "Lernen ",     "Allg. Beurteilung ",
                                      "Fächernoten ", "Hinweise ", "Bemerkungen "};
    for (int i = 0; i < TabCount; ++i) {
        QWidget* page = nullptr;
        // The grades tab holds a list instead of a text box, so m_txt[TabFaNos] stays null and
        // code that walks or indexes m_txt has to allow for that.
        if (i == TabFaNos) {
            m_lvwFaNos = new QTreeWidget(m_tab);
            m_lvwFaNos->setRootIsDecorated(false);
            m_lvwFaNos->setHeaderLabels({QStringLiteral("Fachbezeichnung"), QStringLiteral("Note")});
            forms::WidenToHeadings(*m_lvwFaNos->header());
            m_lvwFaNos->installEventFilter(this);
            page = m_lvwFaNos;
        } else {
            m_txt[i] = new QPlainTextEdit(m_tab);
            m_txt[i]->setReadOnly(true);
            m_txt[i]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            m_txt[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            connect(m_txt[i], &QPlainTextEdit::selectionChanged, this, &frmZgnData::RefreshInsertButton);
            page = m_txt[i];
        }
        page->setObjectName(QString::fromLatin1(names[i]));
        m_tab->addTab(page, QString::fromUtf8(captions[i]));
    }
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int index) {
        m_btn[2]->setEnabled(index != TabFaNos);
        RefreshInsertButton();
    });
    // The tabs stay hidden until LoadZgnData has filled them. If the first load finds no class or
    // pupil, only the toolbar and the empty head are seen.
    m_tab->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_tlb);
    layout->addWidget(m_picHead);
    layout->addWidget(m_tab, 1);
    // Wide enough that every tab caption shows whole without scrolling the tab row.
    const int tabsWidth = m_tab->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + 8;
    setFixedSize(std::max(forms::TwipsToPixelsX(6864), tabsWidth), forms::TwipsToPixelsY(4872));
    m_btn[3]->setEnabled(false);
}

frmZgnData::~frmZgnData()
{
    // The base class destroys the child widgets after the members of this class are gone. A signal
    // sent by a child at that point, such as currentChanged, must not reach the handlers connected
    // above.
    forms::DisconnectChildren(this);
}

QAction* frmZgnData::Button(int pos) const
{
    // Positions count from 1 and the array from 0: Button(3) gives m_btn[2], "Alles markieren".
    // Positions 0 and 5 give null.
    return pos >= 1 && pos <= 4 ? m_btn[pos - 1] : nullptr;
}

void frmZgnData::Init(ZgnForm* rActiveZeugnis, qint32 vSelKlaID, const QString& vSelSchueID)
{
    // The form is only pointed to, not owned. Nothing is read here, so after the first show a new
    // Init needs its own call of LoadZgnData.
    m_active = rActiveZeugnis;
    m_klaID = vSelKlaID;
    m_schueID = vSelSchueID;
}

void frmZgnData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    // Set before loading, so a further show event that arrives during the load does not start a
    // second one.
    m_activated = true;
    LoadZgnData();
}

void frmZgnData::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A refused close leaves everything as it is, and a repeated close event does not send the
    // signal again.
    if (!event->isAccepted() || m_unloaded)
        return;
    m_unloaded = true;
    // Cleared before the signal goes out, so a search or load started from a receiver no longer
    // reaches the form.
    m_active = nullptr;
    Q_EMIT ZgnDataUnloaded();
}

// Works in two stages: first class and pupil are looked up, and only when both are found is the
// display changed. A load that ends early therefore leaves the previous report on screen, although
// the kept ids may already name the new one.
void frmZgnData::LoadZgnData()
{
    try {
        forms::WaitCursor wait;
        clsKla* activeKla = m_active ? m_active->Kla() : nullptr;
        clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
        // The order of these two matters: locals are destroyed in reverse, so readKla gives up its
        // reference before borrowed closes the class. Both must live until the last read through
        // kla.
        std::optional<BorrowedKla> borrowed;
        std::shared_ptr<clsKla> readKla;
        clsKla* kla = activeKla;
        // When the wanted report belongs to the class of the open form, that class object is used
        // directly and nothing is borrowed.
        if (!kla || kla->KlaID() != m_klaID) {
            if (!zgn)
                return;
            borrowed.emplace(*zgn->KlasOpen(), m_klaID);
            readKla = borrowed->Kla();
            kla = readKla.get();
        }
        if (!kla)
            return;
        const auto schue = kla->Schues()->ItemByID(m_schueID);
        if (!schue)
            return;
        m_lblSJahr->setText(mod_Main::GetSchuljahrText(kla->SJahr(), 1) + QLatin1Char(' '));
        m_lblHJahr->setText(QString::number(kla->HJahr()) + QLatin1Char('.'));
        m_lblKlasse->setText(kla->KlaBez() + QLatin1Char(' '));
        m_lblName->setText(schue->Name() + QLatin1Char(' '));
        m_lblVorname->setText(schue->Vorname() + QLatin1Char(' '));

        // Hiding keeps the indexes fixed, so the Tab values stay valid. Each form kind then shows
        // its own tabs again, and none is left over from a report of another kind.
        for (int i = 0; i < TabCount; ++i)
            m_tab->setTabVisible(i, false);
        m_lvwFaNos->clear();
        for (QPlainTextEdit* t : m_txt)
            if (t)
                t->clear();
        // The tab is shown for an empty text too, so the visible tabs depend on the form kind and
        // not on what was written.
        const auto showText = [this](int tab, const QString& stored) {
            m_txt[tab]->setPlainText(ShownText(stored));
            m_tab->setTabVisible(tab, true);
        };
        const auto addGrade = [this, kla](const QString& bez, qint32 note) {
            // The comparison always shows the grade with its tendency, whatever the class prints.
            new QTreeWidgetItem(m_lvwFaNos, QStringList{bez, kla->GetNotenTextFormated(note, 4)});
        };
        const qint32 kind = kla->InputMaskType();
        // Kind 1 has separate texts for each area, and grades only when KlaSt and HJahr are both
        // 2. With KlaSt 2 and HJahr 1 the grades tab stays hidden.
        if (kind == 1) {
            const auto texte = schue->Zgn12Texte();
            showText(TabVerh, texte->BeurtVerhalten());
            showText(TabArb, texte->BeurtArbeiten());
            showText(TabLern, texte->BeurtLernen());
            showText(TabHinw, texte->Hinw());
            showText(TabBem, texte->Bem());
            if (kla->KlaSt() == 2 && kla->HJahr() == 2) {
                const auto data = schue->Zgn12Data();
                addGrade(QStringLiteral("Deutsch"), data->NoDe());
                addGrade(QStringLiteral("Mathematik"), data->NoMa());
                m_tab->setTabVisible(TabFaNos, true);
            }
        } else {
            if (kind == 2 || kind == 3) {
                showText(TabAllgBeurt, schue->Zgn36Texte()->Beurt());
                showText(TabBem, schue->Zgn36Texte()->Bem());
            } else {
                showText(TabBem, schue->ZgnHj311Texte()->Bem());
            }
            const auto fas = kla->KlaFas();
            fas->OpenFromDB();
            for (const auto& fa : fas->NewEnum()) {
                // A subject without a name gets no row. The grades are looked up by the subject's
                // Pos and not by row, so skipping one does not shift the others.
                if (fa->Bez().isEmpty())
                    continue;
                const qint32 note =
                    kind == 0 ? schue->ZgnHj311Data()->Note(fa->Pos()) : schue->Zgn36Data()->Note(fa->Pos());
                addGrade(fa->BezForSLine(), note);
            }
            m_tab->setTabVisible(TabFaNos, true);
        }
        m_tab->setCurrentIndex(kind == 1 ? TabVerh : TabFaNos);
        // Set here as well because currentChanged is not sent when the index stays the same, for
        // instance when one report with grades in front follows another.
        m_btn[2]->setEnabled(m_tab->currentIndex() != TabFaNos);
        m_tab->show();
        layout()->activate();
        m_tab->setFocus();
        // A freshly loaded report has no selection. The button is switched off directly, whether
        // or not a focus event arrives.
        m_btn[3]->setEnabled(false);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("LoadZgnData"));
    }
}

void frmZgnData::SearchZgn()
{
    // Without a form there is no class or pupil name to start the search from, so the button does
    // nothing.
    if (!m_active)
        return;
    dlg_ZgnSearch dlg(this);
    dlg.Init(m_active->Kla(), m_active->SchueName(), m_active->SchueVorname());
    forms::Exec(dlg);
    if (!dlg.DoShowZgnData())
        return;
    // The ids are replaced only after the dialog confirmed a choice; cancelling keeps the shown
    // report and its ids.
    m_klaID = dlg.SelKlaID();
    m_schueID = dlg.SelSchueID();
    LoadZgnData();
}

QPlainTextEdit* frmZgnData::CurrentTextBox() const
{
    const int i = m_tab->currentIndex();
    // Null means there is no text to select: either no tab is current (index -1) or the grades tab
    // is in front.
    return i >= 0 && i < TabCount ? m_txt[i] : nullptr;
}

void frmZgnData::SelectAll()
{
    QPlainTextEdit* box = CurrentTextBox();
    if (!box)
        return;
    // The box takes the focus first, because InsertSelected looks at the focused widget before it
    // falls back to the current tab.
    box->setFocus();
    box->selectAll();
    m_btn[3]->setEnabled(!box->toPlainText().isEmpty());
}

void frmZgnData::RefreshInsertButton()
{
    QPlainTextEdit* box = CurrentTextBox();
    m_btn[3]->setEnabled(box && box->textCursor().hasSelection());
}

void frmZgnData::InsertSelected()
{
    // The text box with the window's focus comes first. If the focus lies elsewhere, such as on
    // the tab row, the box of the current tab is used.
    auto* box = qobject_cast<QPlainTextEdit*>(focusWidget());
    if (!box)
        box = CurrentTextBox();
    // Qt returns paragraph breaks in a selection as U+2029 and not as line feeds, hence the
    // replacement below: two selected paragraphs "A" and "B" leave as "A\r\nB".
    QString text = box ? box->textCursor().selectedText() : QString();
    if (text.isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Sie haben keinen Text markiert.\r\r»  Markieren Sie in einem der Textfelder "
                           "den Textteil, der ins aktuelle Zeugnis eingefügt werden soll."),
            forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Text einfügen"));
        return;
    }
    // A selection over paragraphs is handed over with the line ends a report text takes.
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    Q_EMIT TextInsertClick(text);
}

bool frmZgnData::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the head or the grades list switches the button off even if a text box still has a
    // selection. The selection itself is not touched.
    if (event->type() == QEvent::FocusIn &&
        (watched == m_lvwFaNos || watched == m_picHead || watched == m_tab))
        m_btn[3]->setEnabled(false);
    // The filter only watches: the event still reaches its widget.
    return QWidget::eventFilter(watched, event);
}
