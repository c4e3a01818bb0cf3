/*
 * Shows a printing hint with a preview of the sheet and leaves the caller two answers, whether to
 * hide the hint in future and whether to go on to the margins. The button for the margins sets its
 * flag and accepts, while closing rejects and leaves the flag alone. Both ways run through done(),
 * which notes the check box before the dialog finishes. Init() supplies the print engine, without
 * which the test page button does nothing.
 */
#include "settings/frmKlaSt12HinwMarg.h"

#include "platform/forms/ChildSignals.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaSt12HinwMarg");

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

frmKlaSt12HinwMarg::frmKlaSt12HinwMarg(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Hinweis zum Drucken"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The hint in blue on the info colour, in a box with a grey shadow.
    auto* Label2 = new QFrame(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAutoFillBackground(true);
    QPalette shadow = Label2->palette();
    shadow.setColor(QPalette::Window, QColor(128, 128, 128));
    Label2->setPalette(shadow);
    auto* Label1 = new QFrame(Label2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setAutoFillBackground(true);
    QPalette info = Label1->palette();
    // The window colour fills the box, and WindowText colours both its plain frame line and the
    // text. The label gets the same palette further down.
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(info);
    lblInfo = new QLabel(Label1);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setPalette(info);
    auto* image = new QLabel(Label1);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    image->setAlignment(Qt::AlignTop);
    auto* infoLayout = new QHBoxLayout(Label1);
    infoLayout->addWidget(image);
    infoLayout->addWidget(lblInfo, 1);
    auto* shadowLayout = new QVBoxLayout(Label2);
    // The inner box leaves 3 pixels free on the right and at the bottom. There the grey of the
    // outer frame shows through as the shadow.
    shadowLayout->setContentsMargins(0, 0, 3, 3);
    shadowLayout->addWidget(Label1);

    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pb_Rand_Preview = new PagePreview(PagePreview::Member::Hint, Frame1);
    pb_Rand_Preview->setModule(Form);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(pb_Rand_Preview, 0, Qt::AlignCenter);

    chkHide = new QCheckBox(QStringLiteral("Diesen Hinweis zukünftig nicht mehr anzeigen."), this);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    cmdRandPrTest = button(QStringLiteral("cmdRandPrTest"), QStringLiteral("Testseite drucken"), this);
    cmdGotoMarg = button(QStringLiteral("cmdGotoMarg"), QStringLiteral("Ränder einstellen..."), this);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Schließen"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRandPrTest);
    buttons->addStretch(1);
    buttons->addWidget(cmdGotoMarg);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Frame1, 0, Qt::AlignHCenter);
    layout->addWidget(chkHide);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A word-wrapped label has no natural width. Tied to the width of the preview, its height
    // follows from the text, and the fixed dialog size can be worked out from that.
    lblInfo->setFixedWidth(pb_Rand_Preview->width());
    showHint();

    setTabOrder(chkHide, cmdRandPrTest);
    setTabOrder(cmdRandPrTest, cmdGotoMarg);
    setTabOrder(cmdGotoMarg, cmdClose);

    connect(cmdGotoMarg, &QPushButton::clicked, this, &frmKlaSt12HinwMarg::cmdGotoMarg_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdRandPrTest, &QPushButton::clicked, this, &frmKlaSt12HinwMarg::cmdRandPrTest_Click);
}

frmKlaSt12HinwMarg::~frmKlaSt12HinwMarg()
{
    // The children outlive this class's part of the object and are deleted by the base class;
    // their signals must not call handlers here by then.
    forms::DisconnectChildren(this);
}

void frmKlaSt12HinwMarg::Init(PrintEngine* rVPEng)
{
    m_vpe = rVPEng;
}

QString frmKlaSt12HinwMarg::HintText()
{
    return QStringLiteral(
        "Bitte prüfen Sie, ob der Drucker, auf dem die Zeugnisse final gedruckt werden sollen, "
        "die aktuellen Randeinstellungen (6mm) unterstützt.\r\n\r\nSie können die "
        "Randeinstellungen auch nachträglich anpassen\r\n(siehe Menü Format -> Ränder/Lochung), "
        "allerdings können sich dann die Zeilenumbrüche in Ihren Texten eventuell nochmals "
        "ändern.");
}

void frmKlaSt12HinwMarg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The picture is the same fixed sheet every time; it is laid out for the box as shown.
    pb_Rand_Preview->setInput(PagePreview::Input{});
    showHint();
}

void frmKlaSt12HinwMarg::showHint()
{
    // A copy, because replace() changes the string in place. HintText() keeps its carriage
    // returns, and only the label gets plain line feeds.
    QString text = HintText();
    lblInfo->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmKlaSt12HinwMarg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape. The click takes the same path as the mouse and so sets the
    // flag for the margins, and the return keeps the base class from closing the dialog a second
    // time.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdGotoMarg->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmKlaSt12HinwMarg::cmdGotoMarg_Click()
{
    // Set before accept(), so the answer is ready when the dialog reports that it has finished.
    m_gotoDlgMarg = true;
    accept();
}

void frmKlaSt12HinwMarg::cmdRandPrTest_Click()
{
    if (m_vpe)
        MarginTestPage::Print(*m_vpe, MarginTestPage::Input{}, MarginTestPage::Member::Hint, Form);
}

void frmKlaSt12HinwMarg::done(int r)
{
    // accept() and reject() both end here, and the close box arrives by way of reject(). The box
    // is read first because QDialog::done() sends the closing signals, whose receivers may already
    // ask for HideInFuture().
    m_hideInFuture = chkHide->isChecked();
    QDialog::done(r);
}
