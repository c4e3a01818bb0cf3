/*
 * Edits the class standards one tbDefKlas row at a time. A level reported by the picker leads to
 * half-year 2 being selected, and that click handler calls ShowStandard, which fills the titles
 * and the font, layout and margin panels from the row. Edits from those controls meet in one
 * handler that marks the standard as changed, and SaveStandard finds the row again by level and
 * half-year and writes back what the controls show. Two flags steer this: m_shown is false while
 * controls are being filled, so signals count as no edit and a half-loaded row is not written, and
 * m_changed decides whether a half-year switch, closing or program end has to store. Whether the
 * margin tab is visible is part of the state too, because it decides which punching and margin are
 * stored.
 */
#include "settings/dlg_EKlaStnd.h"

#include "app/ZgnFacade.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "platform/base/Vb.h"
#include "platform/controls/KlaStAusw.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShownFields.h"
#include "platform/forms/Ui.h"
#include "settings/MarginPanel.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"
#include "settings/ReportFontRows.h"
#include "settings/ZgnLayoutPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString Module = QStringLiteral("dlg_EKlaStnd");
// Must match the position at which the constructor adds the margins tab: tabs are hidden, shown
// and queried by this index, so a tab inserted before it shifts the number.
constexpr int MarginTab = 3;

qint32 whole(const QVariant& v)
{
    return qint32(Vb::RoundHalfEven(v.toDouble()));
}

// Any non-zero number counts as set, so -1 and 1 both tick a box; text that is no number reads as
// 0 and leaves it clear.
bool truth(const QVariant& v)
{
    return v.toInt() != 0;
}

// A stored number that reads as no number at all (text such as "x"); an empty value is no damage.
bool notANumber(const QVariant& v)
{
    // Values that already arrive as a number type pass without a test; text is the one form that
    // can be damaged here.
    if (v.isNull() || v.typeId() != QMetaType::QString || v.toString().trimmed().isEmpty())
        return false;
    bool ok = false;
    v.toString().trimmed().toDouble(&ok);
    return !ok;
}

// The columns that the dialog reads as numbers.
const char* const NumberColumns[] = {"Notenbezeichnungsart",
                                     "SNameFontSize",
                                     "SNameFontBold",
                                     "ZgnTitleFontSize",
                                     "ZgnTitleFontBold",
                                     "FormularLabels_Fontsize",
                                     "Klassenkennung_Schriftgröße",
                                     "Klassenkennung_Fettschrift",
                                     "Namen_Schriftgröße",
                                     "Namen_Fettschrift",
                                     "Fächernoten_Schriftgröße",
                                     "Fächernoten_Fettschrift",
                                     "Fächernoten_Align",
                                     "PapierFormat",
                                     "FasDist",
                                     "ULKlaDaten",
                                     "ULSchueDaten",
                                     "ULNoDaten",
                                     "ULDate",
                                     "Lochung_Typ",
                                     "Rand_Aussen"};

// The 100 character limit also applies to text set by the program, as QLineEdit cuts a longer
// setText. The minimum width shows about 60 average characters; longer titles scroll.
QLineEdit* titleLine(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(100);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 60);
    return e;
}

} // namespace

// Builds the controls, then the layouts, then the connections. No standard is read here: the first
// row is loaded after the dialog has been shown and the picker has reported a level.
dlg_EKlaStnd::dlg_EKlaStnd(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Klassenstandards"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Left: the level picker and the half-year panel.
    m_picker = new KlaStAusw(this);
    m_picker->setObjectName(QStringLiteral("ctrlKlaStAusw"));
    auto* picHj = new QFrame(this);
    picHj->setObjectName(QStringLiteral("picHj"));
    picHj->setAutoFillBackground(true);
    {
        QPalette pal = picHj->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        picHj->setPalette(pal);
    }
    auto* cmdHj = new QPushButton(QStringLiteral("Halbjahr"), picHj);
    cmdHj->setObjectName(QStringLiteral("cmdHj"));
    // The button has no click handler and takes no focus; it serves as the caption above the two
    // half-year buttons.
    cmdHj->setFocusPolicy(Qt::NoFocus);
    cmdHj->setAutoDefault(false);
    m_grpHj = new QButtonGroup(this);
    // The array index, the id in the button group and the half-year are the same number, so entry
    // 0 of m_optHj stays null and must not be used.
    for (int h = 1; h <= 2; ++h) {
        auto* b = new QPushButton(QStringLiteral("%1.").arg(h), picHj);
        b->setObjectName(QStringLiteral("opt_Hj_%1").arg(h));
        b->setToolTip(QStringLiteral("Einstellungen für  %1.  Halbjahr anzeigen").arg(h));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        m_grpHj->addButton(b, h);
        m_optHj[h] = b;
        connect(b, &QPushButton::clicked, this, [this, h] { opt_Hj_Click(h); });
    }
    auto* hjButtons = new QHBoxLayout;
    hjButtons->addStretch();
    hjButtons->addWidget(m_optHj[1]);
    hjButtons->addStretch();
    hjButtons->addWidget(m_optHj[2]);
    hjButtons->addStretch();
    auto* hjLayout = new QVBoxLayout(picHj);
    hjLayout->setContentsMargins(2, 2, 2, 8);
    hjLayout->addWidget(cmdHj);
    hjLayout->addSpacing(cmdHj->sizeHint().height() / 2);
    hjLayout->addLayout(hjButtons);
    auto* left = new QVBoxLayout;
    left->addWidget(m_picker, 1);
    left->addWidget(picHj);

    // Top right: the banner.
    la_ActiveKlaSt = new QLabel(QStringLiteral(" Klassenstandard"), this);
    la_ActiveKlaSt->setObjectName(QStringLiteral("la_ActiveKlaSt"));
    {
        QFont f = la_ActiveKlaSt->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        la_ActiveKlaSt->setFont(f);
        la_ActiveKlaSt->setAutoFillBackground(true);
        QPalette pal = la_ActiveKlaSt->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
        la_ActiveKlaSt->setPalette(pal);
        la_ActiveKlaSt->setMinimumHeight(24);
    }

    tabKlaProps = new QTabWidget(this);
    tabKlaProps->setObjectName(QStringLiteral("tabKlaProps"));
    tabKlaProps->setToolTip(QStringLiteral(
        "Standardeinstellungen für alle Klassen, die neu angelegt oder fortgeschrieben werden"));

    // Tab 0: the report titles.
    auto* tabTitle = new QWidget;
    lblZgnStndDef = new QLabel(tabTitle);
    lblZgnStndDef->setObjectName(QStringLiteral("lblZgnStndDef"));
    txtUeberschrift[1] = titleLine(tabTitle, QStringLiteral("txtUeberschrift_1"));
    txtUeberschrift[2] = titleLine(tabTitle, QStringLiteral("txtUeberschrift_2"));
    // The second pair of titles and its caption sit in a container of their own, so that one call
    // hides or shows all three.
    picDataTitleNv = new QWidget(tabTitle);
    picDataTitleNv->setObjectName(QStringLiteral("picDataTitleNv"));
    txtUeberschrift_NV[1] = titleLine(picDataTitleNv, QStringLiteral("txtUeberschrift_NV_1"));
    txtUeberschrift_NV[2] = titleLine(picDataTitleNv, QStringLiteral("txtUeberschrift_NV_2"));
    auto* nv = new QVBoxLayout(picDataTitleNv);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->addWidget(new QLabel(QStringLiteral("Jahreszeugnis :"), picDataTitleNv));
    nv->addWidget(txtUeberschrift_NV[1]);
    nv->addWidget(txtUeberschrift_NV[2]);
    auto* title = new QVBoxLayout(tabTitle);
    title->addWidget(lblZgnStndDef);
    title->addWidget(txtUeberschrift[1]);
    title->addWidget(txtUeberschrift[2]);
    title->addSpacing(12);
    title->addWidget(picDataTitleNv);
    title->addStretch();
    tabKlaProps->addTab(tabTitle, QStringLiteral(" Zeugnisüberschrift "));

    // Tab 1: the report fonts.
    auto* tabFonts = new QWidget;
    m_fonts = new ReportFontRows(tabFonts);
    auto* fonts = new QVBoxLayout(tabFonts);
    fonts->addWidget(m_fonts);
    tabKlaProps->addTab(tabFonts, QStringLiteral(" Zeugnisschriften "));

    // Tab 2: paper format, notation, alignment, subject line distance, underlines.
    auto* tabLayout = new QWidget;
    m_layout = new ZgnLayoutPanel(tabLayout);
    auto* layoutTab = new QVBoxLayout(tabLayout);
    layoutTab->addWidget(m_layout);
    tabKlaProps->addTab(tabLayout, QStringLiteral(" Zeugnislayout "));

    // Tab 3: margins, punching, test page and preview.
    auto* tabMargins = new QWidget;
    MarginPanel::Settings ms;
    ms.module = Module;
    m_margins = new MarginPanel(ms, tabMargins);
    cmdPrTestPage = new QPushButton(QStringLiteral("Testseite drucken"), tabMargins);
    cmdPrTestPage->setObjectName(QStringLiteral("cmdPrTestPage"));
    cmdPrTestPage->setAutoDefault(false);
    auto* fraPreview = new QGroupBox(QStringLiteral("Vorschau"), tabMargins);
    fraPreview->setObjectName(QStringLiteral("fraVorschau"));
    m_preview = new PagePreview(PagePreview::Member::Standards, fraPreview);
    m_preview->setModule(Module);
    auto* previewLayout = new QVBoxLayout(fraPreview);
    previewLayout->addWidget(m_preview);
    auto* marginLeft = new QVBoxLayout;
    marginLeft->addWidget(m_margins);
    marginLeft->addWidget(cmdPrTestPage);
    marginLeft->addStretch();
    auto* marginTab = new QHBoxLayout(tabMargins);
    marginTab->addLayout(marginLeft);
    marginTab->addWidget(fraPreview, 0, Qt::AlignTop);
    tabKlaProps->addTab(tabMargins, QStringLiteral(" Ränder  /  Lochung "));

    // Bottom: the buttons.
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdUebern = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdUebern->setObjectName(QStringLiteral("cmdUebern"));
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setFixedWidth(32);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a title
    // line would then click one of them. The half-year and test page buttons switch it off for the
    // same reason.
    for (QPushButton* b : {cmdClose, cmdUebern, cmdHelp})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdUebern);
    buttons->addWidget(cmdClose);

    auto* right = new QVBoxLayout;
    right->addWidget(la_ActiveKlaSt);
    right->addWidget(tabKlaProps, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    setTabOrder(tabKlaProps, txtUeberschrift[1]);
    setTabOrder(txtUeberschrift[1], txtUeberschrift[2]);
    setTabOrder(txtUeberschrift[2], txtUeberschrift_NV[1]);
    setTabOrder(txtUeberschrift_NV[1], txtUeberschrift_NV[2]);
    setTabOrder(cmdPrTestPage, cmdUebern);
    setTabOrder(cmdUebern, cmdClose);
    setTabOrder(cmdClose, cmdHelp);

    // The slot answers through the bool pointer, so it has to run before the picker's emit
    // returns; a queued call would write the answer too late.
    connect(m_picker, &KlaStAusw::KlaStChanging, this, &dlg_EKlaStnd::KlaStChanging, Qt::DirectConnection);
    connect(m_picker, &KlaStAusw::KlaStChanged, this, &dlg_EKlaStnd::KlaStChanged);
    // textChanged also fires for setText while a standard is being loaded. That is harmless to the
    // changed state because edited() ignores signals until m_shown is true.
    for (QLineEdit* e :
         {txtUeberschrift[1], txtUeberschrift[2], txtUeberschrift_NV[1], txtUeberschrift_NV[2]})
        connect(e, &QLineEdit::textChanged, this, &dlg_EKlaStnd::edited);
    connect(m_fonts, &ReportFontRows::Edited, this, &dlg_EKlaStnd::edited);
    connect(m_layout, &ZgnLayoutPanel::Edited, this, &dlg_EKlaStnd::edited);
    connect(m_layout, &ZgnLayoutPanel::PapierFormatClicked, this, &dlg_EKlaStnd::SetRandByPapierFormat);
    connect(m_margins, &MarginPanel::PunchingChosen, this, &dlg_EKlaStnd::edited);
    connect(m_margins, &MarginPanel::RandAussenSet, this, [this] {
        edited();
        refreshPreview();
    });
    connect(cmdPrTestPage, &QPushButton::clicked, this, &dlg_EKlaStnd::cmdPrTestPage_Click);
    connect(cmdUebern, &QPushButton::clicked, this, &dlg_EKlaStnd::cmdUebern_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("40")); });

    // The fields must be registered before fLoad, whose SetDataChanged(false) takes the first
    // snapshot of them.
    noteFields();
    fLoad();
}

// The child widgets are deleted later, in the QWidget base destructor, when m_fields, m_damaged
// and the other members are already gone. A signal sent by a dying child must not reach the slots
// of this class by then.
dlg_EKlaStnd::~dlg_EKlaStnd()
{
    forms::DisconnectChildren(this);
}

// Sets the state before any standard is shown. m_shown is cleared before the font lists are
// filled, so signals from filling them do not enable "Übernehmen".
void dlg_EKlaStnd::fLoad()
{
    try {
        m_activated = false;
        m_shown = false;
        SetDataChanged(false);
        m_fonts->Fill();
        picDataTitleNv->hide();
        refreshPreview();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

void dlg_EKlaStnd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog becomes visible again, not just the first time.
    // The flag keeps a later one from initialising the picker again and losing the level chosen
    // meanwhile.
    if (m_activated)
        return;
    m_activated = true;
    try {
        // The picker reports its level after Init has returned; the half-year and tab asked for are
        // applied once that level's standard is shown.
        m_initPending = true;
        m_picker->Init(0, m_initKlaSt);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fActivate"));
    }
}

// Keeps the flag, the "Übernehmen" button and the snapshot in step. Passing false makes the
// present contents of the fields the new base for m_fields.Changed(), so anything that needs the
// list of edits has to read it before this call.
void dlg_EKlaStnd::SetDataChanged(bool changed)
{
    m_changed = changed;
    cmdUebern->setEnabled(changed);
    // Loaded or stored: what the fields show now is what she has not changed.
    if (!changed)
        m_fields.Take();
}

// Common target for the edit signals of the title lines and the panels. The m_shown test separates
// the user's edits from the signals that ShowStandard causes while it fills the same controls.
void dlg_EKlaStnd::edited()
{
    if (m_shown)
        SetDataChanged(true);
}

void dlg_EKlaStnd::KlaStChanged(qint32 klaSt)
{
    try {
        m_klaSt = klaSt;
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted while both buttons are cleared and restored before one is selected again.
        m_grpHj->setExclusive(false);
        for (int h = 1; h <= 2; ++h) {
            m_optHj[h]->setEnabled(true);
            m_optHj[h]->setChecked(false);
        }
        m_grpHj->setExclusive(true);
        // A class of level 1 has no first half-year.
        if (klaSt == 1)
            m_optHj[1]->setEnabled(false);
        // m_klaSt already names the new level while the controls still show the old one. 0 says
        // that no half-year is on display, so opt_Hj_Click has no button to go back to. Half-year
        // 2 is then chosen because its button is enabled for every level, level 1 included.
        m_hj = 0;
        selectHj(2);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ctrlKlaStAusw_KlaStChanged"));
    }
    if (!m_initPending)
        return;
    // Cleared first, so the requested half-year and tab apply to the first level shown and not to
    // levels picked later. A request for half-year 1 at level 1 is dropped, since that button is
    // disabled, and half-year 2 stays.
    m_initPending = false;
    if (m_initHj > 0 && m_initHj <= 2 && m_optHj[m_initHj]->isEnabled())
        forms::PostClick(m_optHj[m_initHj]);
    // ShowStandard may just have hidden the margins tab; a request for a hidden tab leaves the
    // current one in front.
    if (tabKlaProps->isTabVisible(m_initTab))
        tabKlaProps->setCurrentIndex(m_initTab);
}

// The title check stands first, so an empty first line stops the change before SaveStandard is
// reached. The flag is left untouched when the change may go on.
void dlg_EKlaStnd::KlaStChanging(bool* cancel)
{
    // The shown standard is stored before another level is shown, changed or not; a refused title
    // or a failed store keeps the level.
    if (!IsUeberschriftOk() || !SaveStandard())
        *cancel = true;
}

// setChecked does not emit clicked, so the handler has to be called by hand for the row to be
// loaded.
void dlg_EKlaStnd::selectHj(int hj)
{
    m_optHj[hj]->setChecked(true);
    opt_Hj_Click(hj);
}

void dlg_EKlaStnd::opt_Hj_Click(int hj)
{
    try {
        // m_hj still names the old half-year here, which directs the store to the row the controls
        // belong to; it may change only afterwards. Qt has already checked the clicked button by
        // now, so after a failed store the old one is checked again and the exclusive group
        // releases the other.
        if (m_shown && m_changed && !SaveStandard()) {
            // Not stored: the shown half-year and its edits stay.
            if (m_hj >= 1 && m_hj <= 2)
                m_optHj[m_hj]->setChecked(true);
            return;
        }
        m_hj = hj;
        la_ActiveKlaSt->setText(
            QStringLiteral(" Standardeinstellungen für:   Klassenstufe %1   -   %2. Halbjahr")
                .arg(m_klaSt)
                .arg(hj));
        ShowStandard();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("opt_Hj_Click"));
    }
}

// Showing the tab is more than display: shownValues stores the punching and margin of the panel
// just while the tab is visible.
void dlg_EKlaStnd::showMarginTab(bool a4)
{
    tabKlaProps->setTabVisible(MarginTab, true);
    m_margins->setPage(a4, m_klaSt);
}

// Reads the controls and not the row, so it has to follow the changes to paper format, punching
// and margin that the picture should show.
void dlg_EKlaStnd::refreshPreview()
{
    PagePreview::Input in;
    in.a4 = m_layout->optPapierFormat_1->isChecked();
    in.klaSt = m_klaSt;
    in.outerMm = m_margins->RandAussen();
    in.innerMm = MarginRules::A4InnerMargin;
    in.innerHoles = m_margins->IsInnerSelected();
    m_preview->setInput(in);
}

void dlg_EKlaStnd::ShowStandard()
{
    // Stays false if anything below throws. SaveStandard then skips the controls, which may hold a
    // mix of two standards.
    m_shown = false;
    try {
        const qint32 L = m_klaSt;
        const qint32 H = m_hj;
        m_damaged.clear();
        ado::Recordset rs = ZgnFacade().GetKlaDefaultData(L, H);
        if (!rs.IsNull() && !rs.Eof()) {
            // Some column names contain umlauts, such as "Fächernoten_Align", and are UTF-8
            // literals, hence fromUtf8. The lambda refers to rs, so it must not be used after
            // rs.Close().
            const auto v = [&rs](const char* column) { return rs.Value(QString::fromUtf8(column)); };
            QStringList damaged;
            for (const char* column : NumberColumns)
                if (notANumber(v(column)))
                    damaged << QString::fromUtf8(column);
            // The order of the tests matters: level 2 gives "Schulbericht" in both half-years,
            // level 4 gives "Halbjahresinformation" in the first and "Abschlusszeugnis" in the
            // second, level 3 in the second "Jahreszeugnis". The text also goes into the field
            // names built in noteFields.
            lblZgnStndDef->setText(L <= 2   ? QStringLiteral("Schulbericht :")
                                   : H == 1 ? QStringLiteral("Halbjahresinformation :")
                                   : L == 4 ? QStringLiteral("Abschlusszeugnis :")
                                            : QStringLiteral("Jahreszeugnis :"));
            txtUeberschrift[1]->setText(v("ZgnTitle1").toString());
            txtUeberschrift[2]->setText(v("ZgnTitle2").toString());
            // Only level 4 in half-year 2 has the second pair of titles. For the rest both lines
            // are emptied, otherwise the texts of the standard shown before would be written into
            // this row.
            const bool nv = L == 4 && H == 2;
            picDataTitleNv->setVisible(nv);
            txtUeberschrift_NV[1]->setText(nv ? v("ZgnTitleNv1").toString() : QString());
            txtUeberschrift_NV[2]->setText(nv ? v("ZgnTitleNv2").toString() : QString());

            // Read ahead of the fonts and the layout, since the grade font row, the notation list
            // and the alignment all depend on whether there is a notation.
            const qint32 notation = whole(v("Notenbezeichnungsart"));
            ReportFonts f;
            f.ZgnTexteFont = v("ZgnTexteFont").toString();
            f.SNameFontSize = whole(v("SNameFontSize"));
            f.SNameFontBold = truth(v("SNameFontBold"));
            f.ZgnTitleFontSize = whole(v("ZgnTitleFontSize"));
            f.ZgnTitleFontBold = truth(v("ZgnTitleFontBold"));
            f.ZgnLablesFontSize = whole(v("FormularLabels_Fontsize"));
            f.KlaBezFontSize = whole(v("Klassenkennung_Schriftgröße"));
            f.KlaBezFontBold = truth(v("Klassenkennung_Fettschrift"));
            f.NameFontSize = whole(v("Namen_Schriftgröße"));
            f.NameFontBold = truth(v("Namen_Fettschrift"));
            f.FasNosFontSize = whole(v("Fächernoten_Schriftgröße"));
            f.FasNosFontBold = truth(v("Fächernoten_Fettschrift"));
            m_fonts->Show(f, notation != 0);

            const qint32 papierFormat = whole(v("PapierFormat"));
            m_layout->SelectPapierFormat(papierFormat);
            m_layout->ShowNotation(notation, L, H);
            if (notation != 0)
                m_layout->SetNosAlign(whole(v("Fächernoten_Align")));
            // An empty optional, unlike 0, tells the panel that the level has no distance at all.
            // Values count tenths of a millimetre: 60 is 6,0 mm.
            m_layout->ShowFasDist(L <= 2 ? std::nullopt : std::optional<qint32>(whole(v("FasDist"))));
            m_layout->ShowUnderlines(truth(v("ULKlaDaten")), truth(v("ULSchueDaten")), truth(v("ULNoDaten")),
                                     truth(v("ULDate")));

            // A4 takes precedence over the punching type. On A5, a row without punching hides the
            // tab; otherwise an upper level gets SelectPunching(true) unless the row says inner
            // punching, and a lower level gets false for every type.
            const qint32 lochung = whole(v("Lochung_Typ"));
            if (papierFormat == 1) {
                showMarginTab(true);
                m_margins->ResetPunching(false);
                m_margins->SelectPunching(false);
            } else if (lochung == MarginRules::NoPunching) {
                tabKlaProps->setTabVisible(MarginTab, false);
            } else {
                showMarginTab(false);
                const bool upper = MarginRules::IsUpperLevel(L);
                m_margins->ResetPunching(upper);
                m_margins->SelectPunching(upper && lochung != MarginRules::InnerPunching);
            }
            // The stored margin, not the one the punching rule presets.
            if (tabKlaProps->isTabVisible(MarginTab))
                m_margins->SetRandAussen(whole(v("Rand_Aussen")));
            refreshPreview();
            // Must come after all controls and the tab visibility are set, because it records what
            // they show in place of the damaged numbers.
            noteDamagedNumbers(damaged, notation);
        }
        if (!rs.IsNull())
            rs.Close();
        m_shown = true;
        // Takes the snapshot once every field is filled, so that later comparisons start from the
        // stored standard.
        SetDataChanged(false);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ShowStandard"));
    }
}

// Serves both SaveStandard and noteDamagedNumbers, so the value remembered for a damaged column
// and the value about to be stored come from the same source and can be compared directly.
QList<std::pair<QString, QVariant>> dlg_EKlaStnd::shownValues(qint32 stored) const
{
    QList<std::pair<QString, QVariant>> values;
    const auto set = [&values](const char* column, const QVariant& value) {
        values.append({QString::fromUtf8(column), value});
    };
    const ReportFonts f = m_fonts->Read();
    set("ZgnTitle1", txtUeberschrift[1]->text());
    set("ZgnTitle2", txtUeberschrift[2]->text());
    set("ZgnTitleNv1", txtUeberschrift_NV[1]->text());
    set("ZgnTitleNv2", txtUeberschrift_NV[2]->text());
    set("ZgnTexteFont", f.ZgnTexteFont);
    set("SNameFontSize", f.SNameFontSize);
    set("SNameFontBold", f.SNameFontBold);
    set("ZgnTitleFontSize", f.ZgnTitleFontSize);
    set("ZgnTitleFontBold", f.ZgnTitleFontBold);
    set("FormularLabels_Fontsize", f.ZgnLablesFontSize);
    set("Klassenkennung_Schriftgröße", f.KlaBezFontSize);
    set("Klassenkennung_Fettschrift", f.KlaBezFontBold);
    set("Namen_Schriftgröße", f.NameFontSize);
    set("Namen_Fettschrift", f.NameFontBold);
    // Without a notation ShowStandard does not set the alignment, so the control may still hold
    // that of another standard. Leaving the three grade columns out keeps what the row has.
    if (stored > 0) {
        set("Fächernoten_Schriftgröße", f.FasNosFontSize);
        set("Fächernoten_Fettschrift", f.FasNosFontBold);
        set("Fächernoten_Align", m_layout->GetNosAlign());
    }
    set("PapierFormat", m_layout->PapierFormat());
    set("Notenbezeichnungsart", m_layout->Notation(stored));
    set("FasDist", m_klaSt <= 2 ? 0 : m_layout->FasDist());
    set("ULKlaDaten", m_layout->chkULKlaDaten->isChecked());
    set("ULSchueDaten", m_layout->chkULSchueDaten->isChecked());
    set("ULNoDaten", m_layout->chkULNoDaten->isChecked());
    set("ULDate", m_layout->chkULDate->isChecked());
    // A hidden tab stores no punching and margin 0. On the next load, A5 without punching hides
    // the tab again, so the state survives the round trip.
    const bool margins = tabKlaProps->isTabVisible(MarginTab);
    set("Lochung_Typ", margins ? m_margins->LochungTyp() : MarginRules::NoPunching);
    set("Rand_Aussen", margins ? m_margins->RandAussen() : 0);
    return values;
}

void dlg_EKlaStnd::noteDamagedNumbers(const QStringList& columns, qint32 notation)
{
    if (columns.isEmpty())
        return;
    // With "x" in PapierFormat the dialog shows A5 and 0 is remembered. While A5 stays selected,
    // SaveStandard skips the column and "x" remains; choosing A4 gives 1, which differs and is
    // written.
    for (const auto& [column, value] : shownValues(notation))
        if (columns.contains(column))
            m_damaged.insert(column, value);
    // The key is unique because the half-year is 1 or 2: level 3, half-year 2 gives 32. This
    // return comes after m_damaged is filled, so the columns are protected on every load although
    // the message appears once per standard.
    if (m_toldDamaged.contains(m_klaSt * 10 + m_hj))
        return;
    m_toldDamaged.insert(m_klaSt * 10 + m_hj);
    // The quotes around %3 and the separator work together: two columns read as 'PapierFormat',
    // 'FasDist'.
    forms::MsgBox(
        QStringLiteral("Im Klassenstandard der Klassenstufe %1 (%2. Halbjahr) ist der gespeicherte "
                       "Wert im Feld '%3' keine Zahl. Er bleibt gespeichert, bis Sie die Einstellung "
                       "hier ändern.")
            .arg(m_klaSt)
            .arg(m_hj)
            .arg(columns.join(QStringLiteral("', '"))),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
}

// True means that the caller may go on, which includes the case that there was nothing to write.
// False comes back only after an exception, which has then been reported, so callers need no
// message of their own.
bool dlg_EKlaStnd::SaveStandard()
{
    // Controls that were never loaded whole are never written.
    if (!m_shown)
        return true;
    try {
        ado::Recordset rs = ZgnFacade().GetZgnDataDynamic(
            QStringLiteral("SELECT * FROM tbDefKlas WHERE KlaSt = ? AND Halbjahr = ?"), {m_klaSt, m_hj});
        if (!rs.IsNull() && !rs.Eof()) {
            // Taken from the row and not from the list on screen, because shownValues needs the
            // stored kind to choose the notation group and to decide on the grade columns.
            const qint32 stored = whole(rs.Value(QStringLiteral("Notenbezeichnungsart")));
            for (const auto& [column, value] : shownValues(stored)) {
                // A damaged number is only replaced by what the teacher set in its place.
                const auto damaged = m_damaged.constFind(column);
                if (damaged != m_damaged.constEnd() && *damaged == value)
                    continue;
                rs.Fields(column).setValue(value);
            }
            rs.Update();
        }
        if (!rs.IsNull())
            rs.Close();
        // Reached only when nothing above has thrown. After a failure m_changed stays true, so
        // "Übernehmen" remains enabled and closing still asks.
        SetDataChanged(false);
        return true;
    } catch (...) {
        // A full disk or a write-protected medium is said in one sentence that names what was not
        // stored; the settings stay in the dialog.
        clsApp* app = mod_Main::gobjApp;
        CritErrorHandler::ShowWriteFailure(Module, QStringLiteral("SaveStandard"),
                                           QStringLiteral("Die Klassenstandards wurden nicht gespeichert"),
                                           app ? app->DataPath() : QString(), windowTitle());
        return false;
    }
}

// Shows the message itself, so callers just stop on false. The second line and the "Jahreszeugnis"
// pair may be empty.
bool dlg_EKlaStnd::IsUeberschriftOk()
{
    if (!txtUeberschrift[1]->text().isEmpty())
        return true;
    forms::MsgBox(QStringLiteral("Die erste Zeile der Zeugnisüberschrift darf nicht leer sein !"),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
    return false;
}

// Reaction to a click on a paper format. A5 at an upper level in half-year 1 hides the margins
// tab, and so stores no punching; every other combination shows it. Unlike ShowStandard it keeps
// the margin that the punching rule presets, since the stored one belonged to the previous format.
void dlg_EKlaStnd::SetRandByPapierFormat()
{
    if (!m_shown)
        return;
    try {
        const bool a4 = m_layout->PapierFormat() == 1;
        const bool upper = MarginRules::IsUpperLevel(m_klaSt);
        if (!a4 && upper && m_hj == 1) {
            tabKlaProps->setTabVisible(MarginTab, false);
        } else {
            showMarginTab(a4);
            m_margins->ResetPunching(!a4 && upper);
            // The punching rule then presets 25 mm (outer), 6 mm or 15 mm.
            m_margins->SelectPunching(!a4 && upper);
        }
        refreshPreview();
        SetDataChanged(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("optPapierFormat_Click"));
    }
}

// The result of the store needs no handling: the dialog stays open either way, and after a failure
// the edits are still there.
void dlg_EKlaStnd::cmdUebern_Click()
{
    if (IsUeberschriftOk())
        SaveStandard();
}

void dlg_EKlaStnd::cmdPrTestPage_Click()
{
    if (!m_vPrEng)
        return;
    MarginTestPage::Input in;
    // Converts millimetres to tenths, 25 becoming 250. The page is printed from what the controls
    // show, whether stored or not.
    in.m = m_margins->RandAussen() * 10;
    in.upperLevels = MarginRules::IsUpperLevel(m_klaSt);
    in.innerHoles = m_margins->IsInnerSelected();
    MarginTestPage::Print(*m_vPrEng, in, MarginTestPage::Member::Standards, Module);
}

void dlg_EKlaStnd::noteFields()
{
    // Named as the class's own fonts, layout and margins name the same fields.
    for (int line = 1; line <= 2; ++line) {
        // The heading of the card the level and half-year shown print („Halbjahresinformation“).
        m_fields.AddNamedBy(
            [this, line] {
                const QString card = forms::ShownFields::Label(lblZgnStndDef->text());
                return QStringLiteral("Zeugnisüberschrift%1, %2. Zeile")
                    .arg(card.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(card))
                    .arg(line);
            },
            txtUeberschrift[line]);
        m_fields.Add(QStringLiteral("Jahreszeugnis, %1. Zeile").arg(line), txtUeberschrift_NV[line]);
    }
    m_fonts->AddShown(m_fields);
    m_layout->AddShown(m_fields);
    m_margins->AddShown(m_fields);
}

QList<forms::TypedPart> dlg_EKlaStnd::StoreAtEnd()
{
    if (!m_changed)
        return {};
    // A standard without its first title line may not be stored (the box says why, to the log).
    if (IsUeberschriftOk() && SaveStandard())
        return {};
    // Has to be read before SetDataChanged(false), which takes a new snapshot and would leave this
    // list empty. Clearing the flag also lets done() close afterwards without a question.
    const QList<forms::TypedField> changed = m_fields.Changed();
    SetDataChanged(false);
    // m_changed can be true with no difference left, for example when a letter was typed and
    // deleted again; then there is nothing to hand back.
    if (changed.isEmpty())
        return {};
    return {{{QStringLiteral("Klassenstandard der Klassenstufe %1, %2. Halbjahr").arg(m_klaSt).arg(m_hj)},
             changed}};
}

// QDialog routes accept, reject, Escape and the close box through done, so one override covers
// them all. Returning without calling the base version keeps the dialog open.
void dlg_EKlaStnd::done(int result)
{
    if (m_changed) {
        try {
            if (IsUeberschriftOk()) {
                const forms::Answer a = forms::MsgBox(
                    QStringLiteral("Wollen Sie die aktuelle Einstellung speichern ?"),
                    forms::Buttons::YesNoCancel, forms::Icon::Question, windowTitle(), 1, forms::Answer::Yes);
                if (a == forms::Answer::Cancel)
                    return;
                if (a == forms::Answer::Yes && !SaveStandard())
                    return; // reported; the edits stay for another try
            } else {
                // With an empty first title line storing is not possible, so the question is
                // whether to leave without it; any answer but Yes keeps the dialog open.
                const forms::Answer a = forms::MsgBox(
                    QStringLiteral("Wollen Sie ohne Speicherung der aktuellen Einstellung fortfahren ?"),
                    forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 2, forms::Answer::No);
                if (a != forms::Answer::Yes)
                    return;
            }
        } catch (...) {
            CritErrorHandler::ShowCritError(Module, QStringLiteral("Form_QueryUnload"));
            return;
        }
    }
    QDialog::done(result);
}
