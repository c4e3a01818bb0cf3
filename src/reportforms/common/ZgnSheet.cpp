/*
 * Builds and runs the window in which one pupil's report is edited: a head with name, sex and, on
 * request, promotion, a grey desk with the white sheet behind two scroll bars, and a panel that
 * replaces the sheet for a class without pupils. The constructor makes these shared parts; text
 * areas are then made with MakeArea and handed over with TakeAreas, and Init supplies the class
 * before Show. A pupil appears through BeginShow, the loading of head and texts, and EndShow. The
 * flag mblnIsZgnShown stays false in between, which keeps SaveZgn from storing a half-filled
 * sheet. Focus and key events of the fields pass through eventFilter, which tracks the current
 * area and the last control.
 */
#include "reportforms/common/ZgnSheet.h"

#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TypingLimit.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/HEdDivider.h"
#include "reportforms/common/RichTextAreas.h"
#include "reportforms/common/ZgnSpellCheck.h"
#include "reportforms/common/mod_MainRichText.h"
#include "textbank/mod_MainTexte.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

namespace {

const QColor kLabelBlue(0, 0, 255);
const QColor kDarkGrey(128, 128, 128);

// Checks one of an exclusive pair without a click; neither stays checked in between.
void checkOnly(QRadioButton* const (&pair)[2], int index)
{
    // An auto-exclusive pair refuses to uncheck its checked button, so the exclusivity is off
    // while both are cleared. Because both are cleared first, checking the chosen one is a real
    // change and emits toggled even if it was checked before; clicked is not emitted.
    for (QRadioButton* r : pair)
        r->setAutoExclusive(false);
    pair[0]->setChecked(false);
    pair[1]->setChecked(false);
    pair[index]->setChecked(true);
    for (QRadioButton* r : pair)
        r->setAutoExclusive(true);
}

} // namespace

QFont ZgnSheet::FieldFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// Sets both roles, so the colour shows whichever of the two the widget paints its background with.
// Without autoFillBackground a child widget would let its parent show through. Child widgets that
// set no colours of their own inherit this palette.
void ZgnSheet::SetBackground(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// The label is placed through a temporary TwipsGeometry, so its place in twips is not kept. A
// label that the layout has to move later is made with PlaceLabel.
QLabel* ZgnSheet::MakeLabel(QWidget* parent, const QString& name, const QString& text, double l, double t,
                            double w, double h, Qt::Alignment align)
{
    auto* la = new QLabel(text, parent);
    la->setObjectName(name);
    QPalette p = la->palette();
    p.setColor(QPalette::WindowText, kLabelBlue);
    la->setPalette(p);
    la->setFont(FieldFont());
    la->setAlignment(align);
    TwipsGeometry(la).Move(l, t, w, h);
    return la;
}

// MakeLabel has already placed the label; the second Move gives the caller's geometry the same
// place, so that later changes through g start from it.
QLabel* ZgnSheet::PlaceLabel(TwipsGeometry& g, QWidget* parent, const QString& name, const QString& text,
                             double l, double t, double w, double h, Qt::Alignment align)
{
    QLabel* la = MakeLabel(parent, name, text, l, t, w, h, align);
    g.setWidget(la);
    g.Move(l, t, w, h);
    return la;
}

ZgnSheet::ZgnSheet(const QString& formName, const QString& promotionFrame, QWidget* parent)
    : ZgnFormWindow(parent)
{
    setObjectName(formName);
    // Closing merely hides the window; the object lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The smallest window the form accepts in normal state: 5000 x 2500 twips.
    setMinimumSize(TwipsGeometry::PixelsX(5000), TwipsGeometry::PixelsY(2500));
    // The order matters: buildPanel puts its box on the desk that buildDesk makes, and the tab
    // order below needs the fields of the head.
    buildHead(promotionFrame);
    buildDesk();
    buildPanel();
    QWidget::setTabOrder(ed_ZUNAME, ed_VORNAME);
    QWidget::setTabOrder(ed_VORNAME, rd_geschl[0]);
    QWidget::setTabOrder(rd_geschl[0], rd_geschl[1]);
    // fra_KlaZiel is null on a form made with an empty promotion frame name, and the two promotion
    // buttons do not exist then.
    if (fra_KlaZiel) {
        QWidget::setTabOrder(rd_geschl[1], rd_StatusVers[0]);
        QWidget::setTabOrder(rd_StatusVers[0], rd_StatusVers[1]);
    }
}

ZgnSheet::~ZgnSheet() = default;

void ZgnSheet::DisconnectControls()
{
    forms::DisconnectChildren(this);
}

void ZgnSheet::buildHead(const QString& promotionFrame)
{
    const QFont font = FieldFont();
    pan_Kopf = new QFrame(this);
    pan_Kopf->setObjectName(QStringLiteral("pan_Kopf"));
    pan_Kopf->setFrameShape(QFrame::StyledPanel);
    TwipsGeometry(pan_Kopf).Move(60, 0, 5412, 600);
    MakeLabel(pan_Kopf, QStringLiteral("la_Name"), QStringLiteral("Name:"), 120, 255, 660, 252);
    ed_ZUNAME = new QLineEdit(pan_Kopf);
    ed_ZUNAME->setObjectName(QStringLiteral("ed_ZUNAME"));
    ed_ZUNAME->setToolTip(QStringLiteral("Name des Schülers"));
    TwipsGeometry(ed_ZUNAME).Move(780, 195, 1770, 315);
    MakeLabel(pan_Kopf, QStringLiteral("la_Vorname"), QStringLiteral("Vorname:"), 2736 - 160, 255, 960, 252);
    ed_VORNAME = new QLineEdit(pan_Kopf);
    ed_VORNAME->setObjectName(QStringLiteral("ed_VORNAME"));
    ed_VORNAME->setToolTip(QStringLiteral("Vorname des Schülers"));
    TwipsGeometry(ed_VORNAME).Move(3540, 195, 1740, 315);
    forms::LimitTyping(ed_ZUNAME, 40);
    forms::LimitTyping(ed_VORNAME, 30);

    Frame1 = buildHeadFrame(QStringLiteral("Frame1"), 5640, 1932, QStringLiteral("Label7"),
                            QStringLiteral("Geschl.:"), 720);
    buildOptions(Frame1, rd_geschl, QStringLiteral("rd_geschl"), {{"m", 840, 600}, {"w", 1380, 480}}, 225);
    // The sex starts as male, so the pair has a checked button before the first pupil is shown.
    rd_geschl[0]->setChecked(true);
    QList<QWidget*> head{ed_ZUNAME, ed_VORNAME, rd_geschl[0], rd_geschl[1]};

    if (!promotionFrame.isEmpty()) {
        fra_KlaZiel = buildHeadFrame(promotionFrame, 7740, 3852, QStringLiteral("Label8"),
                                     QStringLiteral("Klassenziel:"), 1080);
        buildOptions(fra_KlaZiel, rd_StatusVers, QStringLiteral("rd_StatusVers"),
                     {{"Versetzt", 1200, 1092}, {"Nicht versetzt", 2280, 1515}}, 240);
        for (int i = 0; i < 2; ++i) {
            rd_StatusVers[i]->setAutoFillBackground(true);
            // The colours follow every change, by code or by the user; the remarks only the user's.
            connect(rd_StatusVers[i], &QRadioButton::toggled, this, [this, i](bool on) {
                // A change emits toggled from the button going off as well as from the one going
                // on; the latter is enough, since the click routine colours both buttons.
                if (on)
                    rd_StatusVers_Click(i, false);
            });
            connect(rd_StatusVers[i], &QRadioButton::clicked, this,
                    [this, i] { rd_StatusVers_Click(i, true); });
            head << rd_StatusVers[i];
        }
        // Checked after the signals are connected, so the toggled handler paints the first
        // colours. PromotionClicked does not run, because clicked is not emitted.
        rd_StatusVers[0]->setChecked(true);
    }
    // The filter goes on the fields of the head here; without it eventFilter would see neither
    // their focus changes nor the Return key.
    for (QWidget* w : head) {
        w->setFont(font);
        w->installEventFilter(this);
    }
}

QFrame* ZgnSheet::buildHeadFrame(const QString& name, double left, double width, const QString& captionName,
                                 const QString& caption, double captionWidth)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    TwipsGeometry(frame).Move(left, 0, width, 600);
    MakeLabel(frame, captionName, caption, 120, 255, captionWidth, 252);
    return frame;
}

void ZgnSheet::buildOptions(QFrame* frame, QRadioButton* (&pair)[2], const QString& name,
                            const Option (&options)[2], double top)
{
    for (int i = 0; i < 2; ++i) {
        pair[i] = new QRadioButton(QString::fromUtf8(options[i].text), frame);
        // The names end in an underscore and the index, for example rd_geschl_1. rememberLastCtrl
        // splits them there and SetFocusToLastCtrl joins them again, so the pattern has to stay.
        pair[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
        TwipsGeometry(pair[i]).Move(options[i].left, top, options[i].width, 252);
    }
}

// Ties the new box to a geometry owned by the caller and registers that geometry under the box's
// name. The map keeps a bare pointer, so g has to live as long as Geo may be asked for it.
QWidget* ZgnSheet::MakeBox(QWidget* parent, const QString& name, const QColor& colour, TwipsGeometry& g)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    SetBackground(box, colour);
    g.setWidget(box);
    RegisterGeo(name, &g);
    return box;
}

void ZgnSheet::buildDesk()
{
    pb_Fenster = MakeBox(this, QStringLiteral("pb_Fenster"), kDarkGrey, gFenster);
    gFenster.Move(60, 660, 15492, 9432);
    // The desk's own Resize event is what drives pb_Fenster_Resize, so the scroll bars follow the
    // desk whatever changed its size.
    pb_Fenster->installEventFilter(this);

    pb_Paper = MakeBox(pb_Fenster, QStringLiteral("pb_Paper"), Qt::white, gPaper);
    gPaper.Move(60, 60, 15084, 8532);

    hscr_FensterScrollBar = new QScrollBar(Qt::Horizontal, pb_Fenster);
    hscr_FensterScrollBar->setObjectName(QStringLiteral("hscr_FensterScrollBar"));
    vscr_FensterScrollBar = new QScrollBar(Qt::Vertical, pb_Fenster);
    vscr_FensterScrollBar->setObjectName(QStringLiteral("vscr_FensterScrollBar"));
    pb_ScrollFillBox =
        MakeBox(pb_Fenster, QStringLiteral("pb_ScrollFillBox"), palette().color(QPalette::Window), gFill);
    gHscr.setWidget(hscr_FensterScrollBar);
    gVscr.setWidget(vscr_FensterScrollBar);
    hscr_FensterScrollBar->hide();
    vscr_FensterScrollBar->hide();
    pb_ScrollFillBox->hide();
    // The sheet moves only by the bars: 45 twips from the desk's corner when unscrolled.
    connect(hscr_FensterScrollBar, &QScrollBar::valueChanged, this,
            [this](int v) { gPaper.setLeft(45 - v); });
    connect(vscr_FensterScrollBar, &QScrollBar::valueChanged, this, [this](int v) { gPaper.setTop(45 - v); });
    // None of the desk's parts takes the focus, so scrolling or clicking beside the sheet leaves
    // the caret in the field being edited.
    for (QWidget* w : {pb_Fenster, pb_Paper, pb_ScrollFillBox, static_cast<QWidget*>(hscr_FensterScrollBar),
                       static_cast<QWidget*>(vscr_FensterScrollBar)})
        w->setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < 4; ++i)
        MakeBox(pb_Paper, QStringLiteral("shpShadowBox_%1").arg(i),
                (i == 0 || i == 2) ? kDarkGrey : QColor(Qt::black), gShadow[i]);
    gShadow[0].Move(0, 0, 60, 48);
    gShadow[1].Move(60, 0, 0, 48);
    gShadow[2].Move(0, 0, 48, 60);
    gShadow[3].Move(0, 60, 48, 0);
    RegisterGeo(QStringLiteral("hscr_FensterScrollBar"), &gHscr);
    RegisterGeo(QStringLiteral("vscr_FensterScrollBar"), &gVscr);
}

void ZgnSheet::buildPanel()
{
    // The panel is a child of the desk and not of the sheet, so it can be seen while pb_Paper is
    // hidden.
    picNoSchues = MakeBox(pb_Fenster, QStringLiteral("picNoSchues"), kDarkGrey, gNoSchues);
    gNoSchues.Move(1500, 6300, 7452, 3012);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    const struct {
        const char* name;
        const char* text;
        double l, t, w, h;
    } rows[] = {{"lblNoSchues", "Die Klasse enthält keine Schüler.", 480, 0, 6132, 372},
                {"Label3", "Sie können", 2520, 660, 2112, 312},
                {"Label1", "Schüler neu anlegen", 2160, 1020, 2832, 312},
                {"Label2", "oder", 3060, 1380, 1032, 312},
                {"Label4", "Zeugnisse neu anlegen", 2100, 1740, 2952, 312},
                {"Label5", "oder", 3060, 2100, 1032, 312},
                {"Label6", "Schüler und Noten aus unserem Gradorix importieren.", 480, 2460, 6192, 312}};
    for (const auto& r : rows) {
        auto* la = new QLabel(QString::fromUtf8(r.text), picNoSchues);
        la->setObjectName(QString::fromLatin1(r.name));
        la->setFont(f);
        la->setAlignment(Qt::AlignCenter);
        QPalette p = la->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        la->setPalette(p);
        TwipsGeometry(la).Move(r.l, r.t, r.w, r.h);
        // The second "oder" and the import line belong together: SetGradeBookImportOffered shows
        // or hides both, so that no "oder" is left standing without its alternative.
        if (qstrcmp(r.name, "Label5") == 0 || qstrcmp(r.name, "Label6") == 0)
            m_gradeBookLines.append(la);
    }
    SetGradeBookImportOffered(false);
    picNoSchues->hide();
}

// A second registration under the same name replaces the first, so Geo finds the latest one. The
// geometry is not owned by the map.
void ZgnSheet::RegisterGeo(const QString& name, TwipsGeometry* geo)
{
    m_geo.insert(name, geo);
}

void ZgnSheet::MakeFrameLines(QWidget* parent, TwipsGeometry* lines, int count)
{
    for (int i = 0; i < count; ++i) {
        const int k = i % 6;
        MakeBox(parent, QStringLiteral("Line3D_%1").arg(i),
                k < 2 ? kDarkGrey : (k < 4 ? QColor(Qt::black) : QColor(Qt::white)), lines[i]);
    }
}

RichTextField* ZgnSheet::MakeArea(QWidget* parent, const QString& name, TwipsGeometry& g)
{
    auto* h = new RichTextField(parent);
    h->setObjectName(name);
    h->setFrameShape(QFrame::NoFrame);
    h->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setWidget(h);
    RegisterGeo(name, &g);
    h->installEventFilter(this);
    // Tab is handled in areaKeyDown, which needs to know the area the key came from; hence the
    // captured pointer.
    connect(h, &RichTextField::KeyDown, this,
            [this, h](bool* cancel, int keyCode, int shift) { areaKeyDown(h, cancel, keyCode, shift); });
    connect(h, &RichTextField::KeyPress, this, [this, h](bool* cancel, int keyCode, int shift) {
        // Ctrl+Space turns the text number before the caret into its proposal.
        if (keyCode != 32 || shift != 2)
            return;
        *cancel = true;
        // Name and sex come from the head as it stands now and not from the stored pupil, so a
        // correction typed there but not yet saved already counts in the proposal.
        mod_Main::ReplaceTextNrInText(RoleOf(h).textArt, *h, ed_VORNAME->text(), IsActiveSchueGeschlM());
        h->setFocus(Qt::OtherFocusReason);
    });
    return h;
}

// Has to run before the first pupil is shown: BeginShow, EndShow and AreaTextsForSave use m_areas
// without testing it. The order of the list is the order in which AreaTextsForSave returns the
// texts.
void ZgnSheet::TakeAreas(const QList<RichTextField*>& areas)
{
    m_areas = new RichTextAreas(areas, rd_geschl[0], this);
    connect(m_areas, &RichTextAreas::HedRightClicked, this, &ZgnFormWindow::HedRightClicked);
}

// msngDividerY holds where the divider was pressed, with 0 for no press. It is not advanced during
// the drag, so moved receives the distance from the press point and not from the last move:
// pressed at 30 and now at 75 gives 45.
HEdDivider* ZgnSheet::MakeDivider(QWidget* parent, const QString& name, TwipsGeometry& g,
                                  std::function<void(double)> moved)
{
    auto* d = new HEdDivider(parent);
    d->setObjectName(name);
    g.setWidget(d);
    RegisterGeo(name, &g);
    connect(d, &HEdDivider::MouseDown, this, [this](double y) { msngDividerY = y; });
    connect(d, &HEdDivider::MouseMove, this, [this, moved = std::move(moved)](double y) {
        if (msngDividerY != 0)
            moved(y - msngDividerY);
    });
    // Ends the drag and puts the caret back into the field that had it before.
    connect(d, &HEdDivider::MouseUp, this, [this](double) {
        msngDividerY = 0;
        SetFocusToLastCtrl();
    });
    return d;
}

// An unknown name yields one shared geometry without a widget, so callers get a usable reference
// without testing for null. Values set on it are shared by whoever asks for another unknown name.
TwipsGeometry& ZgnSheet::Geo(const QString& name)
{
    if (TwipsGeometry* g = m_geo.value(name))
        return *g;
    static TwipsGeometry none;
    return none;
}

// --- protocol --------------------------------------------------------------------------------------

void ZgnSheet::Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets)
{
    // The class has to exist, since activation and showing use it without a test. The spell
    // checker and the settings are kept as plain pointers and stay the caller's; the settings may
    // be null, and the places here that read them then use a default or skip the step.
    mobjKla = std::move(rKla);
    mobjSpellCtrl = rSpellCtrl;
    mobjAppSets = rAppSets;
    connect(mobjKla.get(), &clsKla::KlaBezChanged, this,
            [this] { setWindowTitle(QStringLiteral("Klasse ") + mobjKla->KlaBez()); });
}

void ZgnSheet::Show()
{
    // The window is made visible first, so KlasseOpened reaches its listeners with the form
    // already on screen. Later calls just show the window again.
    show();
    if (!mblnIsActivated)
        Form_Activate();
}

void ZgnSheet::Form_Activate()
{
    // Set before anything can fail: a failed activation is reported once, raises no KlasseOpened
    // and is not tried again by the next Show.
    mblnIsActivated = true;
    try {
        setWindowTitle(QStringLiteral("Klasse ") + mobjKla->KlaBez());
    } catch (...) {
        ReportFailure(QStringLiteral("fActivate"));
        return;
    }
    Q_EMIT KlasseOpened();
}

void ZgnSheet::closeEvent(QCloseEvent* event)
{
    // Listeners answer through the pointer to this local variable, so they have to be connected
    // directly and answer before the signal returns. Without an objection the window closes.
    bool cancel = false;
    Q_EMIT KlasseClosed(&cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void ZgnSheet::resizeEvent(QResizeEvent* event)
{
    ZgnFormWindow::resizeEvent(event);
    if (isVisible())
        fitDesk();
}

void ZgnSheet::showEvent(QShowEvent* event)
{
    ZgnFormWindow::showEvent(event);
    // A size set before the form became visible reaches the desk now.
    fitDesk();
}

void ZgnSheet::fitDesk()
{
    // Window sizes are pixels while the desk is measured in twips, hence the factors. A changed
    // desk size comes back as a Resize event and refits the scroll bars.
    try {
        mod_Main::ResizeFenster(gFenster, width() * forms::TwipsPerPixelX(),
                                height() * forms::TwipsPerPixelY());
    } catch (...) {
        ReportFailure(QStringLiteral("fResize"));
    }
}

void ZgnSheet::pb_Fenster_Resize()
{
    // Without pupils the panel stands in place of the sheet, and fitting the bars could bring them
    // back over it.
    if (!mblnIsSchuesExist)
        return;
    try {
        mudtFensterSize = {float(gFenster.Width()), float(gFenster.Height())};
        // The extent is the sheet plus the 45 twips of desk on both sides: a width of 15084 gives
        // 15174. When it does not follow the sheet, the extent last stored by TakePaperExtent
        // stays in force.
        if (m_extentFollowsSheet)
            mudtPaperSize = {float(gPaper.Width() + 90), float(gPaper.Height() + 90)};
        mod_Main::ResizeFensterCtrls(mudtFensterSize, mudtPaperSize, gHscr, gVscr, gFill);
        // isHidden is asked rather than isVisible, because isVisible is also false for a bar that
        // was not hidden while the window itself is not yet on screen.
        mblnIsHScrollVis = !hscr_FensterScrollBar->isHidden();
        // A bar that has gone can no longer bring the sheet back, so a sheet left scrolled is
        // returned to its 45 twips here.
        if (!mblnIsHScrollVis)
            gPaper.setLeft(45);
        mblnIsVScrollVis = !vscr_FensterScrollBar->isHidden();
        if (!mblnIsVScrollVis)
            gPaper.setTop(45);
    } catch (...) {
        ReportFailure(QStringLiteral("pb_Fenster_Resize"));
    }
}

void ZgnSheet::SetFocusToName()
{
    try {
        ed_ZUNAME->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ReportFailure(QStringLiteral("SetFocusToName"));
    }
}

void ZgnSheet::ShowEmptyKla()
{
    // The pupil is forgotten first, because the next step empties the name fields, which must not
    // be taken for that pupil's names.
    m_shownSchue.reset();
    SetZgnLayout(false);
}

void ZgnSheet::SetGradeBookImportOffered(bool on)
{
    for (QWidget* w : m_gradeBookLines)
        w->setVisible(on);
}

// Returns true as well when there is nothing to store, so the caller can go on to the next pupil.
// An exception is reported and gives false.
bool ZgnSheet::SaveZgn()
{
    try {
        // After a failed show the sheet may hold part of another pupil's report.
        const std::shared_ptr<clsSchue> schue = ShownSchue();
        if (!schue || !mblnIsZgnShown)
            return true;
        return SaveShown(*schue);
    } catch (...) {
        ReportFailure(QStringLiteral("SaveZgn"));
        return false;
    }
}

// One of the two names is enough, and blanks alone do not count as a name.
bool ZgnSheet::IsNameExistInActZgn() const
{
    return !ed_ZUNAME->text().trimmed().isEmpty() || !ed_VORNAME->text().trimmed().isEmpty();
}

QString ZgnSheet::SchueName() const
{
    return ed_ZUNAME->text();
}

QString ZgnSheet::SchueVorname() const
{
    return ed_VORNAME->text();
}

bool ZgnSheet::IsActiveSchueGeschlM() const
{
    return rd_geschl[0]->isChecked();
}

void ZgnSheet::SetHECharsRet(bool vIsOn)
{
    if (m_areas)
        m_areas->SetHECharsRet(vIsOn);
}

void ZgnSheet::SetHECharsSpace(bool vIsOn)
{
    if (m_areas)
        m_areas->SetHECharsSpace(vIsOn);
}

ZgnSpellCheck* ZgnSheet::spellCheck()
{
    // Made at the first use with the areas known by then, so TakeAreas has to come before the
    // first spell check.
    if (!m_spell) {
        ZgnSpellCheck::Hooks hooks;
        hooks.FocusedArea = [this]() -> RichTextField* {
            // m_actTextBer is 0 while the head has the focus. focusWidget still names the window's
            // last focused field when a menu or dialog has taken the keyboard focus, so the area
            // is found from there too.
            if (m_actTextBer == 0 || !m_areas)
                return nullptr;
            for (RichTextField* area : m_areas->Areas())
                if (area == focusWidget())
                    return area;
            return nullptr;
        };
        // The form's own focus handling for the control, as a focus event would run it.
        hooks.Enter = [this](QWidget* w) {
            // The event goes straight to this form's filter and not to the control. The current
            // area and the scroll position are thus brought up to date even where Qt would send no
            // focus event.
            QFocusEvent entered(QEvent::FocusIn, Qt::OtherFocusReason);
            eventFilter(w, &entered);
        };
        m_spell = new ZgnSpellCheck(*this, m_areas ? m_areas->Areas() : QList<RichTextField*>(), ed_VORNAME,
                                    std::move(hooks));
    }
    // Passed on at each call, since the object made once would otherwise keep a checker that a
    // later Init has replaced.
    m_spell->setSpellCtrl(mobjSpellCtrl);
    return m_spell;
}

void ZgnSheet::CheckSpellText()
{
    spellCheck()->CheckSpellText();
}

void ZgnSheet::CheckSpellZgn()
{
    spellCheck()->CheckSpellZgn();
}

void ZgnSheet::CheckSpellWord()
{
    spellCheck()->CheckSpellWord();
}

// --- shared steps ----------------------------------------------------------------------------------

qint32 ZgnSheet::OptionsTextSize() const
{
    return mobjAppSets ? mobjAppSets->Optionen()->ZgnTexteFontSize() : 11;
}

clsSchues* ZgnSheet::Schues() const
{
    return mobjKla ? mobjKla->Schues().get() : nullptr;
}

// Throws instead of returning null, so callers can use the result untested and a class without a
// current pupil ends in their error handling. Schues by contrast answers null when there is no
// class.
std::shared_ptr<clsSchue> ZgnSheet::CurrentSchue() const
{
    std::shared_ptr<clsSchue> schue = mobjKla->Schues()->GetCurrentSchue();
    if (!schue)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Kein aktueller Schüler."), objectName());
    return schue;
}

void ZgnSheet::ReportFailure(const QString& proc) const
{
    CritErrorHandler::ShowCritError(objectName(), proc);
}

std::shared_ptr<clsSchue> ZgnSheet::BeginShow()
{
    // The flag drops before anything can throw. Whatever fails from here until EndShow has
    // finished leaves the sheet marked as not shown, and SaveZgn then stores nothing.
    mblnIsZgnShown = false;
    m_shownSchue.reset();
    // The empty panel gives way to the sheet when the class gets its first pupil.
    if (!mblnIsSchuesExist)
        SetZgnLayout(true);
    std::shared_ptr<clsSchue> schue = CurrentSchue();
    // LoadStoredTexts skips empty texts, so without this an area would go on showing the previous
    // pupil's words.
    for (RichTextField* h : m_areas->Areas())
        h->setText(QString());
    return schue;
}

// The counterpart of BeginShow, called once the texts are loaded. The areas are first reset
// together, then take the font size, and are updated and framed after that.
void ZgnSheet::EndShow(const std::shared_ptr<clsSchue>& schue, qint32 fontSize)
{
    for (RichTextField* h : m_areas->Areas())
        h->PostLoadReset(0);
    RaiseTextFontSizeChanged(fontSize);
    for (RichTextField* h : m_areas->Areas())
        h->PostLoadUpdate();
    FrameAreas();
    // Set last, after the steps that may throw: from here on saving and the user's promotion
    // clicks are accepted, and fields locked by an earlier failed show open again.
    m_shownSchue = schue;
    mblnIsZgnShown = true;
    setTypingLocked(false);
}

void ZgnSheet::ReportShowFailure(const QString& proc)
{
    // Nothing typed on a report that does not stand whole on the sheet could be stored: the fields
    // stay read-only until the next show, rather than taking text that a move to the next pupil
    // drops.
    if (!mblnIsZgnShown)
        setTypingLocked(true);
    ReportFailure(proc);
}

void ZgnSheet::setTypingLocked(bool locked)
{
    if (!locked) {
        // The list holds guarded pointers: a field deleted since it was locked reads as null,
        // fails both casts and is skipped. Locking twice adds no field twice, as those already
        // locked are read-only by then.
        for (const QPointer<QWidget>& w : std::as_const(m_lockedFields)) {
            if (auto* e = qobject_cast<QLineEdit*>(w.data()))
                e->setReadOnly(false);
            else if (auto* t = qobject_cast<QTextEdit*>(w.data()))
                t->setReadOnly(false);
        }
        m_lockedFields.clear();
        return;
    }
    // Fields that are read-only by design stay so; only those locked here are opened again.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!e->isReadOnly()) {
            e->setReadOnly(true);
            m_lockedFields.append(e);
        }
    for (QTextEdit* t : findChildren<QTextEdit*>())
        if (!t->isReadOnly()) {
            t->setReadOnly(true);
            m_lockedFields.append(t);
        }
}

void ZgnSheet::ShowHead(const clsSchue& schue)
{
    // A name longer than its field shows its start, as she reads it, not the end the caret of a text
    // set is put at.
    ed_VORNAME->setText(schue.Vorname());
    ed_VORNAME->setCursorPosition(0);
    ed_ZUNAME->setText(schue.Name());
    ed_ZUNAME->setCursorPosition(0);
    SetSex(schue.IsGeschlM());
}

// A new pupil takes the sex the buttons show, which is that of the pupil shown before, so entering
// several girls in a row needs one click. Male is the fallback when neither button is checked.
void ZgnSheet::ShowNewHead(clsSchue& schue)
{
    ed_ZUNAME->clear();
    ed_VORNAME->clear();
    if (!rd_geschl[0]->isChecked() && !rd_geschl[1]->isChecked()) {
        SetSex(true);
        schue.setIsGeschlM(true);
    } else {
        schue.setIsGeschlM(rd_geschl[0]->isChecked());
    }
}

void ZgnSheet::SaveHead(clsSchue& schue) const
{
    schue.setVorname(ed_VORNAME->text());
    schue.setName(ed_ZUNAME->text());
    schue.setIsGeschlM(rd_geschl[0]->isChecked());
}

// Goes on loading after a damaged text and names the damaged fields in one message; the joining
// string closes and reopens the quotes around the placeholder, giving 'A', 'B'. Entries without an
// area or a text are passed over. False means that at least one text was damaged, not that nothing
// was loaded.
bool ZgnSheet::LoadStoredTexts(const QList<StoredText>& texts)
{
    QStringList damaged;
    for (const StoredText& t : texts)
        if (t.area && !t.text.isEmpty() && !t.area->LoadRTF(t.text))
            damaged << t.field;
    if (damaged.isEmpty())
        return true;
    forms::MsgBox(
        QStringLiteral("Der gespeicherte Text im Feld '%1' ist beschädigt.\r\r"
                       "Er wird angezeigt, soweit er lesbar ist, und beim Speichern neu geschrieben.")
            .arg(damaged.join(QStringLiteral("', '"))),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    return false;
}

std::optional<QStringList> ZgnSheet::AreaTextsForSave() const
{
    QStringList texts;
    for (RichTextField* h : m_areas->Areas()) {
        // A failed read shows itself by a higher count of reported errors, so the count is
        // compared around each one. One failure drops the whole list, as a partial one could
        // overwrite a good stored text.
        const long before = CritErrorHandler::ReportedCount();
        texts << mod_Main::GetTextByField(*h);
        if (CritErrorHandler::ReportedCount() != before)
            return std::nullopt; // the text could not be read: keep the stored one
    }
    return texts;
}

void ZgnSheet::SetupScrollBars()
{
    mblnIsHScrollVis = false;
    mblnIsVScrollVis = false;
    gPaper.setLeft(45);
    gPaper.setTop(45);
    const double hsh = mod_Main::HScrollBarHeight();
    const double vsw = mod_Main::VScrollBarWidth();
    gHscr.setLeft(0);
    gHscr.setHeight(hsh);
    hscr_FensterScrollBar->setMinimum(0);
    // The bars count in twips, because their value is subtracted from the sheet's position
    // directly. One step is the thickness of the bar itself, rounded to a whole number.
    hscr_FensterScrollBar->setSingleStep(int(Vb::RoundHalfEven(hsh)));
    gVscr.setTop(0);
    gVscr.setWidth(vsw);
    vscr_FensterScrollBar->setMinimum(0);
    vscr_FensterScrollBar->setSingleStep(int(Vb::RoundHalfEven(vsw)));
    gFill.setWidth(vsw);
    gFill.setHeight(hsh);
}

void ZgnSheet::DrawShadow()
{
    mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
}

// Leaves 120 twips of paper to the right of the given edge, so an edge at 14000 makes the sheet
// 14120 wide. Shadow and frames depend on the sheet's size and follow after it.
void ZgnSheet::SetPaperWidth(double rightEdge)
{
    gPaper.setWidth(rightEdge + 120);
    DrawShadow();
    FrameAreas();
}

// The box width and the line length are separate: the box is converted from mm to twips (180 mm
// gives about 10205), while the margins alone fix where lines break. With the left margin at 1 cm,
// the right one takes what is left of the page: for a page width of 21000 and a line of 175 mm, 21
// - 1 - 17.5 = 2.5 cm.
void ZgnSheet::SetAreaWidth(TwipsGeometry& g, RichTextField& area, double widthMm, double lineMm)
{
    qint32 pageWidth = 0;
    qint32 unused = 0;
    area.GetPageExtent(pageWidth, unused);
    g.setWidth(widthMm * 1440.0 / 25.4);
    area.setMarginOption(false);
    area.setLeftMargin(1.0f);
    area.setRightMargin(float(pageWidth) / 1000 - 1 - float(lineMm) / 10);
}

void ZgnSheet::ScrollSheetTo(bool right, bool bottom)
{
    // Just the bars in use are moved, to one end or the other; their valueChanged handlers then
    // shift the sheet.
    if (mblnIsHScrollVis)
        hscr_FensterScrollBar->setValue(right ? hscr_FensterScrollBar->maximum() : 0);
    if (mblnIsVScrollVis)
        vscr_FensterScrollBar->setValue(bottom ? vscr_FensterScrollBar->maximum() : 0);
}

void ZgnSheet::TakePaperExtent()
{
    // Stores the extent itself, since pb_Fenster_Resize refreshes it only when it follows the
    // sheet.
    mudtPaperSize = {float(gPaper.Width() + 90), float(gPaper.Height() + 90)};
    pb_Fenster_Resize();
}

void ZgnSheet::ShowEmptyPanel()
{
    pb_Paper->hide();
    hscr_FensterScrollBar->hide();
    vscr_FensterScrollBar->hide();
    pb_ScrollFillBox->hide();
    // Centres the panel on the desk, cut to whole twips: a desk 15492 wide and a panel of 7452
    // give 4020. The lower bound of 0 keeps the start of the panel visible on a desk smaller than
    // the panel.
    const double x = std::max(0.0, Vb::Int(Vb::RoundHalfEven(gFenster.Width() - gNoSchues.Width()) / 2));
    const double y = std::max(0.0, Vb::Int(Vb::RoundHalfEven(gFenster.Height() - gNoSchues.Height()) / 2));
    picNoSchues->show();
    gNoSchues.Move(x, y, gNoSchues.Width(), gNoSchues.Height());
}

void ZgnSheet::SetZgnLayout(bool bShow)
{
    // Set before the layout, because pb_Fenster_Resize returns at once while the flag is false and
    // the bars would not be fitted to the new sheet.
    mblnIsSchuesExist = bShow;
    try {
        EnableHead(bShow);
        if (bShow) {
            picNoSchues->hide();
            pb_Paper->show();
            LayoutSheet();
            // The marks for line ends and blanks are applied anew from the view settings whenever
            // the sheet comes up.
            if (mobjAppSets) {
                SetHECharsRet(mobjAppSets->Ansicht()->IsCharRetVis());
                SetHECharsSpace(mobjAppSets->Ansicht()->IsCharSpaceVis());
            }
        } else {
            ShowEmptyPanel();
        }
    } catch (...) {
        // After a failure the change is not announced, so listeners do not act on a layout that
        // was left half done.
        ReportFailure(QStringLiteral("SetZgnLayout"));
        return;
    }
    RaiseKlasseEmptyChanged();
}

void ZgnSheet::EnableHead(bool on)
{
    ed_ZUNAME->setEnabled(on);
    ed_VORNAME->setEnabled(on);
    // Emptying the names makes IsNameExistInActZgn false for a class without pupils.
    if (!on) {
        ed_ZUNAME->clear();
        ed_VORNAME->clear();
    }
    rd_geschl[0]->setEnabled(on);
    rd_geschl[1]->setEnabled(on);
    if (fra_KlaZiel) {
        // The promotion stands in the head only where the card carries it.
        const bool promotion = PromotionInHead();
        fra_KlaZiel->setVisible(promotion);
        if (promotion) {
            rd_StatusVers[0]->setEnabled(on);
            rd_StatusVers[1]->setEnabled(on);
        }
    }
}

void ZgnSheet::SetSex(bool male)
{
    checkOnly(rd_geschl, male ? 0 : 1);
}

// Goes through checkOnly, so the colours change but PromotionClicked does not run: showing a
// stored promotion is not taken for a user's choice.
void ZgnSheet::SetPromotion(bool versetzt)
{
    if (fra_KlaZiel)
        checkOnly(rd_StatusVers, versetzt ? 0 : 1);
}

// A click that changes the choice arrives twice: first through toggled, which colours the pair,
// then through clicked, which passes it on. A click on the button already checked brings just the
// second call.
void ZgnSheet::rd_StatusVers_Click(int index, bool byUser)
{
    try {
        if (!rd_StatusVers[index]->isChecked())
            return;
        if (!byUser) {
            const QColor face = palette().color(QPalette::Button);
            // Index 1, "Nicht versetzt", turns red and index 0 green; the other button, 1 - index,
            // goes back to the normal face colour.
            const QColor chosen = index == 1 ? QColor(255, 0, 0) : QColor(0, 255, 0);
            SetBackground(rd_StatusVers[index], chosen);
            SetBackground(rd_StatusVers[1 - index], face);
            return;
        }
        // Clicks while no report stands whole on the sheet change the button but are not passed
        // on.
        if (mblnIsZgnShown)
            PromotionClicked(index);
    } catch (...) {
        ReportFailure(QStringLiteral("rd_StatusVers_Click"));
    }
}

// --- keys, focus and mouse -------------------------------------------------------------------------

void ZgnSheet::setFocusPos(qint32 pos)
{
    // Leaving the text areas clears the current one. FocusedArea then finds none, and coming back
    // to the same area counts as entering it again.
    m_actTextBer = 0;
    m_actTextArt = 0;
    m_actFocusPos = pos;
    Q_EMIT FocusPosChanged(pos);
}

void ZgnSheet::areaEntered(RichTextField* area)
{
    for (RichTextField* h : m_areas->Areas())
        if (h != area)
            h->MoveCaret(0, 0);
    const AreaRole role = RoleOf(area);
    // An area that gets the focus back, for instance after a dialog, is neither scrolled to nor
    // announced again. As 0 stands for no area, RoleOf has to give the areas a textBer other than
    // 0, and a different one for each.
    if (m_actTextBer == role.textBer)
        return;
    ScrollSheetTo(role.right, role.bottom);
    m_actTextBer = role.textBer;
    m_actTextArt = role.textArt;
    m_actFocusPos = 2;
    Q_EMIT FocusPosChanged(2);
}

void ZgnSheet::areaKeyDown(RichTextField* area, bool* cancel, int keyCode, int shift)
{
    // The areas take no tab character: Tab and Shift+Tab move on in the form's order.
    if (keyCode != 9)
        return;
    *cancel = true;
    // The key is already cancelled here, so Tab together with Ctrl or Alt does nothing at all in
    // an area.
    if (shift != 0 && shift != 1)
        return;
    QWidget* target = AreaTabTarget(area, shift == 1);
    // A hidden or disabled target leaves the focus where it is; no further field is looked for.
    if (target && !target->isHidden() && target->isEnabled())
        target->setFocus(shift == 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ZgnSheet::rememberLastCtrl(QObject* ctrl)
{
    QString name = ctrl->objectName();
    mintLastCtrlIndex = -1;
    // A control of an array is remembered by its array name and index.
    const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
    bool isIndex = false;
    // For rd_geschl_1 the part after the last underscore is a number, giving rd_geschl and index
    // 1. For ed_ZUNAME it is not, so the whole name is kept with index -1.
    const int index = cut > 0 ? name.mid(cut + 1).toInt(&isIndex) : 0;
    if (isIndex) {
        mintLastCtrlIndex = index;
        name.truncate(cut);
    }
    mstrLastCtrlName = name;
}

void ZgnSheet::SetFocusToLastCtrl()
{
    try {
        if (mstrLastCtrlName.isEmpty())
            return;
        const QString name = mintLastCtrlIndex >= 0
                                 ? mstrLastCtrlName + QStringLiteral("_%1").arg(mintLastCtrlIndex)
                                 : mstrLastCtrlName;
        // The control is looked up by name and not held by pointer, so one that has been deleted
        // meanwhile is simply not found.
        auto* w = findChild<QWidget*>(name);
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ReportFailure(QStringLiteral("SetFocusToLastCtrl"));
    }
}

// Returns true just for the Return keys it handles itself; otherwise the controls still process
// their own events. The order of the tests counts: the desk comes first, so it is not remembered
// as a last control.
bool ZgnSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pb_Fenster) {
        if (event->type() == QEvent::Resize)
            pb_Fenster_Resize();
        return false;
    }
    const QEvent::Type type = event->type();
    // Tested before the kinds of control are told apart, so areas, name fields and option buttons
    // alike are remembered when they lose the focus.
    if (type == QEvent::FocusOut) {
        rememberLastCtrl(watched);
        return false;
    }
    // The areas get their filter in MakeArea, before TakeAreas has made m_areas, so events may
    // arrive while it is still null.
    if (m_areas) {
        for (RichTextField* area : m_areas->Areas()) {
            if (watched != area)
                continue;
            if (type == QEvent::FocusIn)
                areaEntered(area);
            return false;
        }
    }
    if (watched == ed_ZUNAME || watched == ed_VORNAME) {
        if (type == QEvent::FocusIn) {
            setFocusPos(1);
        } else if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Return walks through the head: from name to first name, then to the checked sex
                // button, and from there on in the tab order.
                if (watched == ed_ZUNAME)
                    ed_VORNAME->setFocus(Qt::OtherFocusReason);
                else
                    (rd_geschl[0]->isChecked() ? rd_geschl[0] : rd_geschl[1])->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return false;
    }
    for (QRadioButton* r : {rd_geschl[0], rd_geschl[1], rd_StatusVers[0], rd_StatusVers[1]}) {
        // Without a promotion frame the last two entries are null and are passed over.
        if (!r || watched != r)
            continue;
        if (type == QEvent::FocusIn) {
            setFocusPos(0);
        } else if (type == QEvent::KeyPress && (r == rd_geschl[0] || r == rd_geschl[1])) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
        return false;
    }
    return ZgnFormWindow::eventFilter(watched, event);
}
