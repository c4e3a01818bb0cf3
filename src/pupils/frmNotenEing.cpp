/*
 * Shows one subject's grades for the whole class in a grid beside a block of grade buttons. Init
 * stores its arguments and sizes the window, and the rows are filled only in Form_Activate. A
 * button click goes to the grid, and the grid's NoteChanged signal is the one path here by which a
 * grade reaches the pupil's report data. That signal also sets m_changed, which decides whether
 * closing without OK asks.
 */
#include "pupils/frmNotenEing.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/OVXGridNoten.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Twips.h"
#include "pupils/SchueNote.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmNotenEing");

// Grades are coded in hundredths, in steps of 25 from 100 to 600. Index 4 is code 200 and reads
// "2", 5 is 225 and reads "2-", 6 is 250 and reads "2-3", and 7 is 275, which counts towards the
// next grade and reads "3+".
QString buttonCaption(int i)
{
    const int code = 100 + 25 * i;
    const int g = code / 100;
    switch (code % 100) {
    case 0:
        return QString::number(g);
    case 25:
        return QStringLiteral("%1-").arg(g);
    case 50:
        return QStringLiteral("%1-%2").arg(g).arg(g + 1);
    default:
        return QStringLiteral("%1+").arg(g + 1);
    }
}

QLabel* blueLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

QLabel* boxField(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setWordWrap(true);
    return l;
}
} // namespace

frmNotenEing::frmNotenEing(QWidget* parent) : GradeDialog(Module, QStringLiteral("Noten eingeben"), parent)
{
    rgrNoten = new OVXGridNoten(this);
    rgrNoten->setObjectName(QStringLiteral("rgrNoten"));
    rgrNoten->setMinimumWidth(forms::TwipsToPixelsX(4692));
    lblKla = boxField(QStringLiteral("lblKla"), this);
    lblKla->setMinimumWidth(forms::TwipsToPixelsX(1572));
    lblFa = boxField(QStringLiteral("lblFa"), this);
    lblFa->setMinimumHeight(forms::TwipsToPixelsY(552));

    auto* notes = new QGridLayout;
    notes->setSpacing(4);
    // Whole grades stand in the second column, their minus and between grades right of them, the
    // plus grade left of the next whole grade.
    for (int i = 0; i <= 20; ++i) {
        auto* b = new QPushButton(buttonCaption(i), this);
        b->setObjectName(QStringLiteral("cmdNote_%1").arg(i));
        b->setAutoDefault(false);
        // Clicking a grade button leaves the keyboard focus in the grid, so typing can go on
        // there.
        b->setFocusPolicy(Qt::NoFocus);
        const int code = 100 + 25 * i;
        const int g = code / 100;
        // Code 175 ("2+") lands in row 1, column 0, and 200 ("2") in row 1, column 1, so a plus
        // grade shares the row of the whole grade it belongs to. The last code, 600, stands in row
        // 5.
        const int row = (code % 100 == 75) ? g : g - 1;
        const int col = code % 100 == 0 ? 1 : code % 100 == 25 ? 2 : code % 100 == 50 ? 3 : 0;
        notes->addWidget(b, row, col);
        connect(b, &QPushButton::clicked, this, [this, code] { rgrNoten->SetNote(code); });
        cmdNote.append(b);
    }
    createButtons(this);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* right = new QVBoxLayout;
    right->addWidget(blueLabel(QStringLiteral("Klasse :"), this));
    right->addWidget(lblKla, 0, Qt::AlignLeft);
    right->addSpacing(8);
    right->addWidget(blueLabel(QStringLiteral("Fach :"), this));
    right->addWidget(lblFa);
    right->addSpacing(12);
    right->addLayout(notes);
    right->addStretch(1);
    right->addWidget(line);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rgrNoten, 1);
    layout->addLayout(right);

    setTabOrder(rgrNoten, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    connect(rgrNoten, &OVXGridNoten::NoteChanged, this, &frmNotenEing::rgrNoten_NoteChanged);
}

frmNotenEing::~frmNotenEing()
{
    // The grid and the buttons outlive this destructor body, as the base class deletes them; a
    // late signal must not run a handler on a window that is partly gone.
    forms::DisconnectChildren(this);
}

void frmNotenEing::Init(std::shared_ptr<clsKla> oKla, qint32 lFaPos, const QString& sSelSchuelerKey,
                        double vHeightMain)
{
    m_kla = std::move(oKla);
    m_faPos = lFaPos;
    m_selSchue = sSelSchuelerKey;
    m_heightMain = vHeightMain;
    // Comes after the assignments because it reads the class, the position and the height.
    Form_Load();
}

void frmNotenEing::Form_Load()
{
    try {
        // Resets the state so that the dialog starts as unchanged and cancelled, and is filled
        // anew at its next show.
        m_isCanceled = true;
        m_activated = false;
        m_changed = false;
        lblKla->setText(m_kla->KlaBez());
        // Kind 1 names its subject without asking the class's subject list; any position other
        // than 2 reads "Deutsch".
        if (m_kla->DataType() == 1)
            lblFa->setText(m_faPos == 2 ? QStringLiteral("Mathematik") : QStringLiteral("Deutsch"));
        else
            lblFa->setText(m_kla->KlaFas()->Item(m_faPos)->BezForSLine());
        const bool whole = m_kla->NoBezArt() <= 2;
        // For whole grades only indexes 0, 4, 8, 12, 16 and 20 stay visible, that is "1" to "6".
        // This has to happen before the sizes are taken below, because a layout leaves hidden
        // buttons out of its size hints.
        for (int i = 0; i <= 20; ++i)
            cmdNote[i]->setVisible(!whole || i % 4 == 0);
        clsSettingsOpt* opt = mod_Main::gobjApp->Settings()->Optionen();
        rgrNoten->Init(whole ? 2 : 1, opt->NosEingBackColorActCell(), opt->NosEingFontSize());

        // As high as the rows need, at most 95 % of the caller, never cutting off the buttons.
        const int minimum = minimumSizeHint().height();
        int maximum = forms::TwipsToPixelsY(0.95 * m_heightMain);
        // qBound needs a lower limit that is not above the upper one. With a minimum of 400 pixels
        // and a small caller that allows 300, the maximum is raised to 400 and the window becomes
        // 400 high.
        maximum = qMax(maximum, minimum);
        const int margins = layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
        // GetGridHeight answers in twips and is converted, while the layout margins are already in
        // pixels.
        const int wanted = forms::TwipsToPixelsY(rgrNoten->GetGridHeight(m_kla->Schues()->Count())) + margins;
        resize(sizeHint().width(), qBound(minimum, wanted, maximum));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

void frmNotenEing::Form_Activate()
{
    try {
        rgrNoten->hide();
        // FillList catches its own failures, so the grid is shown again even when filling breaks
        // off, with the rows added until then.
        FillList();
        rgrNoten->show();
        // Has to follow show(), since a hidden widget does not get the focus.
        rgrNoten->setFocus();
        const auto schues = m_kla->Schues();
        QString sel = m_selSchue;
        // Without a requested pupil the first one is selected; in a class without pupils the ID
        // stays empty.
        if (sel.isEmpty() && schues->Count() > 0)
            sel = schues->Item(1)->SchueID();
        rgrNoten->SelSchue(sel);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fActivate"));
    }
}

void frmNotenEing::FillList()
{
    try {
        const auto schues = m_kla->Schues();
        const qint32 kind = m_kla->DataType();
        for (qint32 i = 1; i <= schues->Count(); ++i) {
            const auto s = schues->Item(i);
            // Each row carries the pupil's ID, and rgrNoten_NoteChanged finds the pupil by ID
            // rather than by row number.
            rgrNoten->AddSchue(s->SchueID(), SchueName(*s), SchueNote::Get(*s, kind, m_faPos));
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillList"));
    }
}

void frmNotenEing::rgrNoten_NoteChanged(const QString& vSchueID, qint32 vNote)
{
    // Set before the grade is passed on, so closing asks even if that fails. It is not cleared
    // when the old grade is typed again; only Form_Load resets it.
    m_changed = true;
    try {
        const auto s = m_kla->Schues()->ItemByID(vSchueID);
        // An ID that the class does not know is passed over without a message.
        if (s)
            SchueNote::Set(*s, m_kla->DataType(), m_faPos, vNote);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("rgrNoten_NoteChanged"));
    }
}

void frmNotenEing::DiscardRefused()
{
    // The focus may be on a button after the question, so it goes back to the grid for more
    // typing.
    rgrNoten->setFocus();
}
