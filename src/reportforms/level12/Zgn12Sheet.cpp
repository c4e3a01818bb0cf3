#include "reportforms/level12/Zgn12Sheet.h"

#include "app/CritErrorHandler.h"
#include "app/clsSettings.h"
#include "app/clsSettingsAns.h"
#include "app/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/RichTextAreas.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/HEdDivider.h"
#include "textbank/mod_MainTexte.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

namespace {

const char* const kHedNames[5] = {"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN", "hed_HINWEISE",
                                  "hed_BEMERKUNGEN"};
const char* const kFieldNames[5] = {"Verhalten", "Arbeiten", "Lernen", "Hinweise", "Bemerkungen"};
// The text-area numbers of the text-proposal bank for the five areas.
const qint32 kTextBer[5] = {1, 2, 3, 5, 6};

const QColor kLabelBlue(0, 0, 255);
const QColor kDarkGrey(128, 128, 128);

QFont fieldFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

void setBackground(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, double l, double t, double w,
              double h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* la = new QLabel(text, parent);
    la->setObjectName(name);
    QPalette p = la->palette();
    p.setColor(QPalette::WindowText, kLabelBlue);
    la->setPalette(p);
    la->setFont(fieldFont());
    la->setAlignment(align);
    TwipsGeometry(la).Move(l, t, w, h);
    return la;
}

} // namespace

Zgn12Sheet::Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent)
    : ZgnFormWindow(parent), m_profile(profile)
{
    setObjectName(profile.formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The smallest window the form accepts in normal state: 5000 x 2500 twips.
    setMinimumSize(TwipsGeometry::PixelsX(5000), TwipsGeometry::PixelsY(2500));
    buildHead();
    buildSheet();
    buildPanel();

    // The keyboard order of the head and the sheet; the areas move on their own (Tab handling).
    QWidget::setTabOrder(ed_ZUNAME, ed_VORNAME);
    QWidget::setTabOrder(ed_VORNAME, rd_geschl[0]);
    QWidget::setTabOrder(rd_geschl[0], rd_geschl[1]);
    QWidget::setTabOrder(rd_geschl[1], rd_StatusVers[0]);
    QWidget::setTabOrder(rd_StatusVers[0], rd_StatusVers[1]);
    QWidget::setTabOrder(rd_StatusVers[1], m_hed[Verhalten]);
    QWidget::setTabOrder(m_hed[Verhalten], m_hed[Arbeiten]);
    QWidget::setTabOrder(m_hed[Arbeiten], ed_MATHEMATIK);
    QWidget::setTabOrder(ed_MATHEMATIK, ed_DEUTSCH);
    QWidget::setTabOrder(ed_DEUTSCH, m_hed[Lernen]);
    QWidget::setTabOrder(m_hed[Lernen], m_hed[Hinweise]);
    QWidget::setTabOrder(m_hed[Hinweise], m_hed[Bemerkungen]);
}

Zgn12Sheet::~Zgn12Sheet() = default;

void Zgn12Sheet::buildHead()
{
    const QFont font = fieldFont();
    pan_Kopf = new QFrame(this);
    pan_Kopf->setObjectName(QStringLiteral("pan_Kopf"));
    pan_Kopf->setFrameShape(QFrame::StyledPanel);
    TwipsGeometry(pan_Kopf).Move(60, 0, 5412, 600);
    label(pan_Kopf, QStringLiteral("la_Name"), QStringLiteral("Name:"), 120, 255, 660, 252);
    ed_ZUNAME = new QLineEdit(pan_Kopf);
    ed_ZUNAME->setObjectName(QStringLiteral("ed_ZUNAME"));
    ed_ZUNAME->setToolTip(QStringLiteral("Name des Schülers"));
    TwipsGeometry(ed_ZUNAME).Move(780, 195, 1770, 315);
    label(pan_Kopf, QStringLiteral("la_Vorname"), QStringLiteral("Vorname:"), 2736, 255, 804, 252);
    ed_VORNAME = new QLineEdit(pan_Kopf);
    ed_VORNAME->setObjectName(QStringLiteral("ed_VORNAME"));
    ed_VORNAME->setToolTip(QStringLiteral("Vorname des Schülers"));
    TwipsGeometry(ed_VORNAME).Move(3540, 195, 1740, 315);
    limitTyping(ed_ZUNAME, 40);
    limitTyping(ed_VORNAME, 30);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    TwipsGeometry(Frame1).Move(5640, 0, 1932, 600);
    label(Frame1, QStringLiteral("Label7"), QStringLiteral("Geschl.:"), 120, 255, 720, 252);
    const char* const sex[2] = {"m", "w"};
    const double sexLeft[2] = {840, 1380};
    const double sexWidth[2] = {600, 480};
    for (int i = 0; i < 2; ++i) {
        rd_geschl[i] = new QRadioButton(QString::fromLatin1(sex[i]), Frame1);
        rd_geschl[i]->setObjectName(QStringLiteral("rd_geschl_%1").arg(i));
        TwipsGeometry(rd_geschl[i]).Move(sexLeft[i], 225, sexWidth[i], 252);
    }
    rd_geschl[0]->setChecked(true);

    fra_KlaZiel = new QFrame(this);
    fra_KlaZiel->setObjectName(QStringLiteral("fra_KlaZiel"));
    fra_KlaZiel->setFrameShape(QFrame::StyledPanel);
    TwipsGeometry(fra_KlaZiel).Move(7740, 0, 3852, 600);
    label(fra_KlaZiel, QStringLiteral("Label8"), QStringLiteral("Klassenziel:"), 120, 255, 1080, 252);
    const char* const vers[2] = {"Versetzt", "Nicht versetzt"};
    const double versLeft[2] = {1200, 2280};
    const double versWidth[2] = {1092, 1515};
    for (int i = 0; i < 2; ++i) {
        rd_StatusVers[i] = new QRadioButton(QString::fromUtf8(vers[i]), fra_KlaZiel);
        rd_StatusVers[i]->setObjectName(QStringLiteral("rd_StatusVers_%1").arg(i));
        rd_StatusVers[i]->setAutoFillBackground(true);
        TwipsGeometry(rd_StatusVers[i]).Move(versLeft[i], 240, versWidth[i], 252);
        connect(rd_StatusVers[i], &QRadioButton::clicked, this, [this, i] { rd_StatusVers_Click(i); });
    }
    rd_StatusVers[0]->setChecked(true);

    for (QWidget* w : {static_cast<QWidget*>(ed_ZUNAME), static_cast<QWidget*>(ed_VORNAME),
                       static_cast<QWidget*>(rd_geschl[0]), static_cast<QWidget*>(rd_geschl[1]),
                       static_cast<QWidget*>(rd_StatusVers[0]), static_cast<QWidget*>(rd_StatusVers[1])}) {
        w->setFont(font);
        w->installEventFilter(this);
    }
}

void Zgn12Sheet::buildSheet()
{
    pb_Fenster = new QWidget(this);
    pb_Fenster->setObjectName(QStringLiteral("pb_Fenster"));
    setBackground(pb_Fenster, kDarkGrey);
    gFenster.setWidget(pb_Fenster);
    const Zgn12Profile& P = m_profile;
    const auto move = [](TwipsGeometry& g, const Zgn12Profile::Place& p) { g.Move(p.l, p.t, p.w, p.h); };
    move(gFenster, P.fenster);
    pb_Fenster->installEventFilter(this);

    pb_Paper = new QWidget(pb_Fenster);
    pb_Paper->setObjectName(QStringLiteral("pb_Paper"));
    // The sheet in the button face, as the form was designed: the areas stand white on it and the
    // light edges of their sunken frames show.
    setBackground(pb_Paper, palette().color(QPalette::Button));
    gPaper.setWidget(pb_Paper);
    move(gPaper, P.paper);

    hscr_FensterScrollBar = new QScrollBar(Qt::Horizontal, pb_Fenster);
    hscr_FensterScrollBar->setObjectName(QStringLiteral("hscr_FensterScrollBar"));
    vscr_FensterScrollBar = new QScrollBar(Qt::Vertical, pb_Fenster);
    vscr_FensterScrollBar->setObjectName(QStringLiteral("vscr_FensterScrollBar"));
    pb_ScrollFillBox = new QWidget(pb_Fenster);
    pb_ScrollFillBox->setObjectName(QStringLiteral("pb_ScrollFillBox"));
    setBackground(pb_ScrollFillBox, palette().color(QPalette::Window));
    gHscr.setWidget(hscr_FensterScrollBar);
    gVscr.setWidget(vscr_FensterScrollBar);
    gFill.setWidget(pb_ScrollFillBox);
    hscr_FensterScrollBar->hide();
    vscr_FensterScrollBar->hide();
    pb_ScrollFillBox->hide();
    // The sheet moves only by the bars: 45 twips from the desk's corner when unscrolled.
    connect(hscr_FensterScrollBar, &QScrollBar::valueChanged, this,
            [this](int v) { gPaper.setLeft(45 - v); });
    connect(vscr_FensterScrollBar, &QScrollBar::valueChanged, this, [this](int v) { gPaper.setTop(45 - v); });
    for (QWidget* w : {pb_Fenster, pb_Paper, pb_ScrollFillBox, static_cast<QWidget*>(hscr_FensterScrollBar),
                       static_cast<QWidget*>(vscr_FensterScrollBar)})
        w->setFocusPolicy(Qt::NoFocus);

    // Shadow and frame lines lie below the fields.
    for (int i = 0; i < 4; ++i) {
        auto* s = new QWidget(pb_Paper);
        s->setObjectName(QStringLiteral("shpShadowBox_%1").arg(i));
        setBackground(s, (i == 0 || i == 2) ? kDarkGrey : QColor(Qt::black));
        gShadow[i].setWidget(s);
    }
    gShadow[0].Move(0, 0, 60, 48);
    gShadow[1].Move(60, 0, 0, 48);
    gShadow[2].Move(0, 0, 48, 60);
    gShadow[3].Move(0, 60, 48, 0);
    for (int i = 0; i < 30; ++i) {
        auto* line = new QWidget(pb_Paper);
        line->setObjectName(QStringLiteral("Line3D_%1").arg(i));
        const int k = i % 6;
        QColor c = k < 2 ? kDarkGrey : (k < 4 ? QColor(Qt::black) : QColor(Qt::white));
        if (i >= 24 && k < 4)
            c = k < 2 ? QColor(Qt::black) : kDarkGrey;
        setBackground(line, c);
        gLine[i].setWidget(line);
    }

    const QFont font = fieldFont();
    const auto placed = [&](TwipsGeometry& g, const char* name, const char* text,
                            const Zgn12Profile::Place& p,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
        g.setWidget(
            label(pb_Paper, QString::fromLatin1(name), QString::fromUtf8(text), p.l, p.t, p.w, p.h, align));
        move(g, p);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    placed(gLaVerhalten, "la_Verhalten", "Verhalten :", P.laVerhalten);
    placed(gLaMitarbeit, "la_Mitarbeit", "Arbeiten :", P.laMitarbeit);
    placed(gLaLernen, "la_Lernen", "Lernen :", P.laLernen);
    placed(gLaDeutsch, "la_Deutsch", "Deutsch :", P.laDeutsch, right);
    placed(gLaMathematik, "la_Mathematik", "Mathematik :", P.laMathematik, right);
    placed(gLaHinweise, "la_Hinweise", "Hinweise :", P.laHinweise, right);
    placed(gLaBemerkungen, "la_Bemerkungen", "Bemerkungen :", P.laBemerkungen, right);
    la_Deutsch = static_cast<QLabel*>(gLaDeutsch.Widget());
    la_Mathematik = static_cast<QLabel*>(gLaMathematik.Widget());

    for (int i = 0; i < 5; ++i) {
        m_hed[i] = new RichTextField(pb_Paper);
        m_hed[i]->setObjectName(QString::fromLatin1(kHedNames[i]));
        m_hed[i]->setFrameShape(QFrame::NoFrame);
        m_hed[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gHed[i].setWidget(m_hed[i]);
        move(gHed[i], P.hed[i]);
        m_hed[i]->installEventFilter(this);
        connect(m_hed[i], &RichTextField::KeyDown, this,
                [this, i](bool* cancel, int keyCode, int shift) { areaKeyDown(i, cancel, keyCode, shift); });
        connect(m_hed[i], &RichTextField::KeyPress, this, [this, i](bool* cancel, int keyCode, int shift) {
            // Ctrl+Space turns the text number before the caret into its proposal.
            if (keyCode != 32 || shift != 2)
                return;
            *cancel = true;
            const qint32 art = i >= Hinweise ? 4 : (mobjKla && mobjKla->KlaSt() == 1 ? 1 : 2);
            mod_Main::ReplaceTextNrInText(art, *m_hed[i], ed_VORNAME->text(), IsActiveSchueGeschlM());
            m_hed[i]->setFocus(Qt::OtherFocusReason);
        });
    }

    m_areas = new RichTextAreas({m_hed[0], m_hed[1], m_hed[2], m_hed[3], m_hed[4]}, rd_geschl[0], this);
    connect(m_areas, &RichTextAreas::HedRightClicked, this, &ZgnFormWindow::HedRightClicked);

    imgHEdDivider1 = new HEdDivider(pb_Paper);
    imgHEdDivider1->setObjectName(QStringLiteral("imgHEdDivider1"));
    gDiv1.setWidget(imgHEdDivider1);
    move(gDiv1, P.div1);
    imgHEdDivider2 = new HEdDivider(pb_Paper);
    imgHEdDivider2->setObjectName(QStringLiteral("imgHEdDivider2"));
    gDiv2.setWidget(imgHEdDivider2);
    move(gDiv2, P.div2);
    for (HEdDivider* d : {imgHEdDivider1, imgHEdDivider2}) {
        connect(d, &HEdDivider::MouseDown, this, [this](double y) { msngDividerY = y; });
        connect(d, &HEdDivider::MouseUp, this, [this](double) {
            msngDividerY = 0;
            SetFocusToLastCtrl();
        });
    }
    connect(imgHEdDivider1, &HEdDivider::MouseMove, this, [this](double y) { divider1Move(y); });
    connect(imgHEdDivider2, &HEdDivider::MouseMove, this, [this](double y) {
        if (msngDividerY != 0)
            Divider2Move(y - msngDividerY);
    });

    ed_DEUTSCH = new QLineEdit(pb_Paper);
    ed_DEUTSCH->setObjectName(QStringLiteral("ed_DEUTSCH"));
    gEdDeutsch.setWidget(ed_DEUTSCH);
    move(gEdDeutsch, P.edDeutsch);
    ed_MATHEMATIK = new QLineEdit(pb_Paper);
    ed_MATHEMATIK->setObjectName(QStringLiteral("ed_MATHEMATIK"));
    gEdMathematik.setWidget(ed_MATHEMATIK);
    move(gEdMathematik, P.edMathematik);
    for (QLineEdit* e : {ed_DEUTSCH, ed_MATHEMATIK}) {
        e->setFont(font);
        e->setAlignment(Qt::AlignCenter);
        // The text always comes from the grade value: nothing typed, pasted or dropped reaches it.
        e->setReadOnly(true);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
        e->installEventFilter(this);
    }
}

void Zgn12Sheet::buildPanel()
{
    picNoSchues = new QWidget(pb_Fenster);
    picNoSchues->setObjectName(QStringLiteral("picNoSchues"));
    setBackground(picNoSchues, kDarkGrey);
    gNoSchues.setWidget(picNoSchues);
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
    }
    picNoSchues->hide();
}

void Zgn12Sheet::limitTyping(QLineEdit* field, int maxLength)
{
    // setText must show a longer stored name whole, so only typing, pasting and dropping are
    // limited: an edit that makes the name longer than allowed (and longer than before) is undone.
    connect(field, &QLineEdit::textEdited, this, [this, field, maxLength](const QString& t) {
        const QString before = m_beforeEdit.value(field);
        if (t.size() > maxLength && t.size() > before.size()) {
            const int pos = field->cursorPosition() - int(t.size() - before.size());
            field->setText(before);
            field->setCursorPosition(std::max(0, pos));
        }
        m_beforeEdit[field] = field->text();
    });
}

TwipsGeometry& Zgn12Sheet::Geo(const QString& name)
{
    for (int i = 0; i < 5; ++i)
        if (name == QLatin1String(kHedNames[i]))
            return gHed[i];
    if (name.startsWith(QLatin1String("Line3D_")))
        return gLine[name.mid(7).toInt()];
    if (name.startsWith(QLatin1String("shpShadowBox_")))
        return gShadow[name.mid(13).toInt()];
    const std::pair<const char*, TwipsGeometry*> named[] = {
        {"pb_Fenster", &gFenster},          {"pb_Paper", &gPaper},
        {"hscr_FensterScrollBar", &gHscr},  {"vscr_FensterScrollBar", &gVscr},
        {"pb_ScrollFillBox", &gFill},       {"picNoSchues", &gNoSchues},
        {"imgHEdDivider1", &gDiv1},         {"imgHEdDivider2", &gDiv2},
        {"la_Verhalten", &gLaVerhalten},    {"la_Lernen", &gLaLernen},
        {"la_Mitarbeit", &gLaMitarbeit},    {"la_Deutsch", &gLaDeutsch},
        {"ed_DEUTSCH", &gEdDeutsch},        {"la_Mathematik", &gLaMathematik},
        {"ed_MATHEMATIK", &gEdMathematik},  {"la_Hinweise", &gLaHinweise},
        {"la_Bemerkungen", &gLaBemerkungen}};
    for (const auto& [n, g] : named)
        if (name == QLatin1String(n))
            return *g;
    static TwipsGeometry none;
    return none;
}

// --- protocol --------------------------------------------------------------------------------------

void Zgn12Sheet::Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets)
{
    mobjKla = std::move(rKla);
    mobjSpellCtrl = rSpellCtrl;
    mobjAppSets = rAppSets;
    connect(mobjKla.get(), &clsKla::KlaBezChanged, this,
            [this] { setWindowTitle(QStringLiteral("Klasse ") + mobjKla->KlaBez()); });
}

void Zgn12Sheet::Show()
{
    show();
    if (!mblnIsActivated)
        Form_Activate();
}

void Zgn12Sheet::Form_Activate()
{
    mblnIsActivated = true;
    try {
        setWindowTitle(QStringLiteral("Klasse ") + mobjKla->KlaBez());
    } catch (...) {
        ReportFailure(QStringLiteral("fActivate"));
        return;
    }
    Q_EMIT KlasseOpened();
}

void Zgn12Sheet::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    Q_EMIT KlasseClosed(&cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void Zgn12Sheet::resizeEvent(QResizeEvent* event)
{
    ZgnFormWindow::resizeEvent(event);
    if (isVisible())
        fitDesk();
}

void Zgn12Sheet::showEvent(QShowEvent* event)
{
    ZgnFormWindow::showEvent(event);
    // A size set before the form became visible reaches the desk now.
    fitDesk();
}

void Zgn12Sheet::fitDesk()
{
    try {
        mod_Main::ResizeFenster(gFenster, width() * forms::TwipsPerPixelX(),
                                height() * forms::TwipsPerPixelY());
    } catch (...) {
        ReportFailure(QStringLiteral("fResize"));
    }
}

void Zgn12Sheet::pb_Fenster_Resize()
{
    if (!mblnIsSchuesExist)
        return;
    try {
        mudtFensterSize = {float(gFenster.Width()), float(gFenster.Height())};
        mudtPaperSize = {float(gPaper.Width() + 90), float(gPaper.Height() + 90)};
        mod_Main::ResizeFensterCtrls(mudtFensterSize, mudtPaperSize, gHscr, gVscr, gFill);
        mblnIsHScrollVis = !hscr_FensterScrollBar->isHidden();
        if (!mblnIsHScrollVis)
            gPaper.setLeft(45);
        mblnIsVScrollVis = !vscr_FensterScrollBar->isHidden();
        if (!mblnIsVScrollVis)
            gPaper.setTop(45);
    } catch (...) {
        ReportFailure(QStringLiteral("pb_Fenster_Resize"));
    }
}

void Zgn12Sheet::SetFocusToName()
{
    try {
        ed_ZUNAME->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ReportFailure(QStringLiteral("SetFocusToName"));
    }
}

void Zgn12Sheet::BlattRandSetzen()
{
    SetZgnMargins();
}

void Zgn12Sheet::ShowEmptyKla()
{
    m_shownSchue.reset();
    SetZgnLayout(false);
}

bool Zgn12Sheet::IsNameExistInActZgn() const
{
    return !ed_ZUNAME->text().trimmed().isEmpty() || !ed_VORNAME->text().trimmed().isEmpty();
}

QString Zgn12Sheet::SchueName() const
{
    return ed_ZUNAME->text();
}

QString Zgn12Sheet::SchueVorname() const
{
    return ed_VORNAME->text();
}

bool Zgn12Sheet::IsActiveSchueGeschlM() const
{
    return m_areas->IsActiveSchueGeschlM();
}

void Zgn12Sheet::SetHECharsRet(bool vIsOn)
{
    m_areas->SetHECharsRet(vIsOn);
}

void Zgn12Sheet::SetHECharsSpace(bool vIsOn)
{
    m_areas->SetHECharsSpace(vIsOn);
}

void Zgn12Sheet::CheckSpellText()
{
    // The spell checker comes with its own control; without one there is nothing to check.
}

void Zgn12Sheet::CheckSpellZgn() {}

void Zgn12Sheet::CheckSpellWord() {}

bool Zgn12Sheet::SaveZgn()
{
    try {
        // Only the pupil whose report stands completely on the sheet takes it back: after a failed
        // show the sheet may hold part of another pupil's report.
        const std::shared_ptr<clsSchue> schue = m_shownSchue.lock();
        if (!schue || !mblnIsZgnShown)
            return true;
        schue->setVorname(ed_VORNAME->text());
        schue->setName(ed_ZUNAME->text());
        schue->setIsGeschlM(rd_geschl[0]->isChecked());
        const auto data = schue->Zgn12Data();
        if (IsKla2Hj2())
            data->setIsVersetzt(rd_StatusVers[0]->isChecked());
        m_profile.SetStored(*data, StoredMm(gHed[Verhalten].Height()), StoredMm(gHed[Lernen].Height()));
        QString texts[5];
        for (int i = 0; i < 5; ++i) {
            const long before = CritErrorHandler::ReportedCount();
            texts[i] = mod_Main::GetTextByField(*m_hed[i]);
            if (CritErrorHandler::ReportedCount() != before)
                return false; // the text could not be read: keep the stored one
        }
        const auto t = schue->Zgn12Texte();
        t->setBeurtVerhalten(texts[Verhalten]);
        t->setBeurtArbeiten(texts[Arbeiten]);
        t->setBeurtLernen(texts[Lernen]);
        t->setHinw(texts[Hinweise]);
        t->setBem(texts[Bemerkungen]);
        return true;
    } catch (...) {
        ReportFailure(QStringLiteral("SaveZgn"));
        return false;
    }
}

void Zgn12Sheet::SetZgnTexteFont(qint32 Fsize)
{
    try {
        const QString font = mobjKla->ZgnTexteFont();
        for (RichTextField* h : m_hed) {
            // A text loaded in this font and size is laid out already; a second layout would only
            // slow the move to the next pupil.
            if (h->TextFont().name == font && h->TextFont().size == Fsize)
                continue;
            mod_Main::objHED_FontSet(*h, font, Fsize);
        }
        if (const auto schue = CurrentSchue())
            schue->Zgn12Data()->setZgnTexteFontSize(Fsize);
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnTexteFont"));
    }
}

// --- shared steps ----------------------------------------------------------------------------------

bool Zgn12Sheet::IsKla2Hj2() const
{
    return mobjKla && mobjKla->KlaSt() == 2 && mobjKla->HJahr() == 2;
}

double Zgn12Sheet::ShownTwips(double mm)
{
    return (mm + 2) / 25.4 * 1440;
}

qint32 Zgn12Sheet::StoredMm(double twips)
{
    return qint32(Vb::RoundHalfEven(twips * 25.4 / 1440 - 2));
}

qint32 Zgn12Sheet::OptionsTextSize() const
{
    return mobjAppSets ? mobjAppSets->Optionen()->ZgnTexteFontSize() : 11;
}

clsSchues* Zgn12Sheet::Schues() const
{
    return mobjKla ? mobjKla->Schues().get() : nullptr;
}

std::shared_ptr<clsSchue> Zgn12Sheet::CurrentSchue() const
{
    std::shared_ptr<clsSchue> schue = mobjKla->Schues()->GetCurrentSchue();
    if (!schue)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Kein aktueller Schüler."), objectName());
    return schue;
}

void Zgn12Sheet::ReportFailure(const QString& proc) const
{
    CritErrorHandler::ShowCritError(objectName(), proc);
}

void Zgn12Sheet::BeginShow()
{
    mblnIsZgnShown = false;
    m_shownSchue.reset();
}

void Zgn12Sheet::EndShow(const std::shared_ptr<clsSchue>& schue)
{
    m_shownSchue = schue;
    mblnIsZgnShown = true;
}

void Zgn12Sheet::SetZgnMargins()
{
    try {
        qint32 P = 0;
        qint32 unused = 0;
        m_hed[Verhalten]->GetPageExtent(P, unused);
        const double R = mobjKla->RandAussen();
        const Zgn12Profile& F = m_profile;
        const double W1 = (F.wideMm - R) * 1440 / 25.4;
        const double W2 = (F.narrowMm - R) * 1440 / 25.4;
        const float M1 = float(P) / 1000 - 1 - float(F.wideLineMm - R) / 10;
        const float M2 = float(P) / 1000 - 1 - float(F.narrowLineMm - R) / 10;
        for (int i : {int(Verhalten), int(Arbeiten), int(Lernen), int(Hinweise), int(Bemerkungen)}) {
            const bool wide = i <= Lernen;
            gHed[i].setWidth(wide ? W1 : W2);
            m_hed[i]->setMarginOption(false);
            m_hed[i]->setLeftMargin(1.0f);
            m_hed[i]->setRightMargin(wide ? M1 : M2);
        }
        gDiv1.setWidth(W1);
        gDiv2.setWidth(W1);
        imgHEdDivider1->update();
        imgHEdDivider2->update();
        const TwipsGeometry& edge = gHed[F.sheetWidthArea];
        gPaper.setWidth(edge.Left() + edge.Width() + 120);
        mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
        FrameAreas();
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnMargins"));
    }
}

void Zgn12Sheet::PlaceSheetForShow()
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
    hscr_FensterScrollBar->setSingleStep(int(Vb::RoundHalfEven(hsh)));
    gVscr.setTop(0);
    gVscr.setWidth(vsw);
    vscr_FensterScrollBar->setMinimum(0);
    vscr_FensterScrollBar->setSingleStep(int(Vb::RoundHalfEven(vsw)));
    gFill.setWidth(vsw);
    gFill.setHeight(hsh);
    mudtPaperSize = {float(gPaper.Width() + 90), float(gPaper.Height() + 90)};
    pb_Fenster_Resize();
    SetZgnMargins();
    if (mobjAppSets) {
        SetHECharsRet(mobjAppSets->Ansicht()->IsCharRetVis());
        SetHECharsSpace(mobjAppSets->Ansicht()->IsCharSpaceVis());
    }
}

void Zgn12Sheet::ShowEmptyPanel()
{
    pb_Paper->hide();
    hscr_FensterScrollBar->hide();
    vscr_FensterScrollBar->hide();
    pb_ScrollFillBox->hide();
    const double x = std::max(0.0, Vb::Int(Vb::RoundHalfEven(gFenster.Width() - gNoSchues.Width()) / 2));
    const double y = std::max(0.0, Vb::Int(Vb::RoundHalfEven(gFenster.Height() - gNoSchues.Height()) / 2));
    picNoSchues->show();
    gNoSchues.Move(x, y, gNoSchues.Width(), gNoSchues.Height());
}

void Zgn12Sheet::FrameAreas()
{
    for (int i = 0; i < 5; ++i)
        mod_Main::DrawBorder(gHed[i], gLine, 6 * i);
}

void Zgn12Sheet::SetAreaTexts()
{
    for (RichTextField* h : m_hed)
        h->setText(QString());
}

bool Zgn12Sheet::LoadAreaTexts(clsSchue& schue)
{
    const auto t = schue.Zgn12Texte();
    const QString texts[5] = {t->BeurtVerhalten(), t->BeurtArbeiten(), t->BeurtLernen(), t->Hinw(), t->Bem()};
    QStringList damaged;
    for (int i = 0; i < 5; ++i)
        if (!texts[i].isEmpty() && !m_hed[i]->LoadRTF(texts[i]))
            damaged << QString::fromLatin1(kFieldNames[i]);
    if (damaged.isEmpty())
        return true;
    forms::MsgBox(
        QStringLiteral("Der gespeicherte Text im Feld '%1' ist beschädigt.\r\r"
                       "Er wird angezeigt, soweit er lesbar ist, und beim Speichern neu geschrieben.")
            .arg(damaged.join(QStringLiteral("', '"))),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    return false;
}

void Zgn12Sheet::SetSex(bool male)
{
    for (QRadioButton* r : rd_geschl)
        r->setAutoExclusive(false);
    rd_geschl[0]->setChecked(false);
    rd_geschl[1]->setChecked(false);
    rd_geschl[male ? 0 : 1]->setChecked(true);
    for (QRadioButton* r : rd_geschl)
        r->setAutoExclusive(true);
}

void Zgn12Sheet::SetPromotion(bool versetzt)
{
    for (QRadioButton* r : rd_StatusVers)
        r->setAutoExclusive(false);
    rd_StatusVers[0]->setChecked(false);
    rd_StatusVers[1]->setChecked(false);
    const int i = versetzt ? 0 : 1;
    rd_StatusVers[i]->setChecked(true);
    for (QRadioButton* r : rd_StatusVers)
        r->setAutoExclusive(true);
    // Set by code the option colours too, as a click would.
    rd_StatusVers_Click(i);
}

void Zgn12Sheet::rd_StatusVers_Click(int index)
{
    try {
        if (!rd_StatusVers[index]->isChecked())
            return;
        const QColor face = palette().color(QPalette::Button);
        const QColor chosen = index == 1 ? QColor(255, 0, 0) : QColor(0, 255, 0);
        setBackground(rd_StatusVers[index], chosen);
        setBackground(rd_StatusVers[1 - index], face);
        if (!mblnIsZgnShown)
            return;
        const QString word = index == 1 ? QStringLiteral("Nicht versetzt") : QStringLiteral("Versetzt");
        const QString other = index == 1 ? QStringLiteral("Versetzt") : QStringLiteral("Nicht versetzt");
        const QString t = m_hed[Bemerkungen]->Text().trimmed();
        if (t.isEmpty() || t == other)
            m_hed[Bemerkungen]->setText(word);
    } catch (...) {
        ReportFailure(QStringLiteral("rd_StatusVers_Click"));
    }
}

// --- keys, focus and mouse -------------------------------------------------------------------------

void Zgn12Sheet::setFocusPos(qint32 pos)
{
    m_actTextBer = 0;
    m_actTextArt = 0;
    m_actFocusPos = pos;
    Q_EMIT FocusPosChanged(pos);
}

void Zgn12Sheet::rememberLastCtrl(QObject* ctrl)
{
    QString name = ctrl->objectName();
    mintLastCtrlIndex = -1;
    for (const char* arr : {"rd_geschl_", "rd_StatusVers_"}) {
        if (name.startsWith(QLatin1String(arr))) {
            mintLastCtrlIndex = name.mid(int(qstrlen(arr))).toInt();
            name.chop(2);
        }
    }
    mstrLastCtrlName = name;
}

void Zgn12Sheet::SetFocusToLastCtrl()
{
    try {
        if (mstrLastCtrlName.isEmpty())
            return;
        const QString name = mintLastCtrlIndex >= 0
                                 ? mstrLastCtrlName + QStringLiteral("_%1").arg(mintLastCtrlIndex)
                                 : mstrLastCtrlName;
        auto* w = findChild<QWidget*>(name);
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ReportFailure(QStringLiteral("SetFocusToLastCtrl"));
    }
}

void Zgn12Sheet::areaGotFocus(int area)
{
    for (int i = 0; i < 5; ++i)
        if (i != area)
            m_hed[i]->MoveCaret(0, 0);
    if (m_actTextBer == kTextBer[area])
        return;
    if (mblnIsHScrollVis)
        hscr_FensterScrollBar->setValue(area <= Arbeiten ? 0 : hscr_FensterScrollBar->maximum());
    if (mblnIsVScrollVis)
        vscr_FensterScrollBar->setValue(
            (area == Verhalten || area == Lernen) ? 0 : vscr_FensterScrollBar->maximum());
    m_actTextBer = kTextBer[area];
    m_actTextArt = area >= Hinweise ? 4 : (mobjKla && mobjKla->KlaSt() == 1 ? 1 : 2);
    m_actFocusPos = 2;
    Q_EMIT FocusPosChanged(2);
}

void Zgn12Sheet::areaKeyDown(int area, bool* cancel, int keyCode, int shift)
{
    if (keyCode != 9)
        return;
    *cancel = true;
    if (shift != 0 && shift != 1)
        return;
    const bool grades = IsKla2Hj2();
    QWidget* target = nullptr;
    if (shift == 0) {
        switch (area) {
        case Verhalten:
            target = m_hed[Arbeiten];
            break;
        case Arbeiten:
            target = m_hed[Lernen];
            break;
        case Lernen:
            target = grades ? static_cast<QWidget*>(ed_DEUTSCH) : m_hed[Hinweise];
            break;
        case Hinweise:
            target = m_hed[Bemerkungen];
            break;
        default:
            target = ed_ZUNAME;
            break;
        }
    } else {
        switch (area) {
        case Verhalten:
            target = rd_geschl[0]->isChecked() ? rd_geschl[0] : rd_geschl[1];
            break;
        case Arbeiten:
            target = m_hed[Verhalten];
            break;
        case Lernen:
            target = m_hed[Arbeiten];
            break;
        case Hinweise:
            target = grades ? static_cast<QWidget*>(ed_MATHEMATIK) : m_hed[Lernen];
            break;
        default:
            target = m_hed[Hinweise];
            break;
        }
    }
    target->setFocus(shift == 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void Zgn12Sheet::gradeKey(QLineEdit* field, const QString& text)
{
    const QString proc = field == ed_DEUTSCH ? QStringLiteral("ed_DEUTSCH_KeyPress")
                                             : QStringLiteral("ed_MATHEMATIK_KeyPress");
    try {
        const auto data = CurrentSchue()->Zgn12Data();
        const qint32 old = field == ed_DEUTSCH ? data->NoDe() : data->NoMa();
        qint16 ascii = qint16(text.at(0).unicode());
        const qint32 n = mobjKla->GetNewNote(old, ascii);
        if (n != old) {
            field->setText(mobjKla->GetNotenText(n));
            if (field == ed_DEUTSCH)
                data->setNoDe(n);
            else
                data->setNoMa(n);
        }
    } catch (...) {
        ReportFailure(proc);
    }
}

void Zgn12Sheet::gradeDelete(QLineEdit* field)
{
    try {
        const auto data = CurrentSchue()->Zgn12Data();
        const qint32 old = field == ed_DEUTSCH ? data->NoDe() : data->NoMa();
        if (old != 0) {
            field->setText(QString());
            if (field == ed_DEUTSCH)
                data->setNoDe(0);
            else
                data->setNoMa(0);
        }
    } catch (...) {
        ReportFailure(field == ed_DEUTSCH ? QStringLiteral("ed_DEUTSCH_KeyDown")
                                          : QStringLiteral("ed_MATHEMATIK_KeyDown"));
    }
}

void Zgn12Sheet::divider1Move(double y)
{
    if (msngDividerY == 0)
        return;
    try {
        const double d = y - msngDividerY;
        if (float(gHed[Verhalten].Height() + d) > 500 && float(gHed[Arbeiten].Height() - d) > 500) {
            gDiv1.setTop(gDiv1.Top() + d);
            gHed[Verhalten].setHeight(gHed[Verhalten].Height() + d);
            gHed[Arbeiten].Move(gHed[Arbeiten].Left(), gHed[Arbeiten].Top() + d, gHed[Arbeiten].Width(),
                                gHed[Arbeiten].Height() - d);
            gLaMitarbeit.setTop(gLaMitarbeit.Top() + d);
            mod_Main::DrawBorder(gHed[Verhalten], gLine, 0);
            mod_Main::DrawBorder(gHed[Arbeiten], gLine, 6);
        }
    } catch (...) {
        ReportFailure(QStringLiteral("imgHEdDivider1_MouseMove"));
    }
}

bool Zgn12Sheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pb_Fenster) {
        if (event->type() == QEvent::Resize)
            pb_Fenster_Resize();
        return false;
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        rememberLastCtrl(watched);
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        if (watched == m_hed[i]) {
            if (type == QEvent::FocusIn)
                areaGotFocus(i);
            return false;
        }
    }
    if (watched == ed_DEUTSCH || watched == ed_MATHEMATIK) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (type == QEvent::FocusIn) {
            if (mblnIsHScrollVis)
                hscr_FensterScrollBar->setValue(hscr_FensterScrollBar->maximum());
            if (mblnIsVScrollVis)
                vscr_FensterScrollBar->setValue(vscr_FensterScrollBar->maximum());
            setFocusPos(0);
        } else if (type == QEvent::MouseButtonRelease) {
            field->deselect();
        } else if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete) {
                gradeDelete(field);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const QString text = k->key() == Qt::Key_Backspace ? QStringLiteral("\b") : k->text();
            if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\b'))) {
                gradeKey(field, text);
                return true;
            }
        }
        return false;
    }
    if (watched == ed_ZUNAME || watched == ed_VORNAME) {
        // What the name was before an edit, for the length limit of typing and pasting.
        if (type == QEvent::KeyPress || type == QEvent::ContextMenu || type == QEvent::Drop ||
            type == QEvent::InputMethod || type == QEvent::FocusIn)
            m_beforeEdit[static_cast<QLineEdit*>(watched)] = static_cast<QLineEdit*>(watched)->text();
        if (type == QEvent::FocusIn) {
            setFocusPos(1);
        } else if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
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
        if (watched != r)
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
