/*
 * Builds the assistant's widgets with their texts, layouts, tab order and size; it connects no
 * signals and loads no data. Small helpers make the wrapped labels, the page widgets and the
 * painted picture, and buildPages puts them together page by page. The size is worked out only
 * after that, because it is read from the finished layouts of pages 1 and 2.
 */
#include "classes/ExchangeFolders.h"
#include "core/KlaAuswahl.h"
#include "importassistant/OVXKalmoImpKlas.h"
#include "platform/forms/PathComboBox.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The three pages and their controls. The pages share one place; the assistant is as large as the
// introduction page, or larger where the German texts of a page need more room.

namespace {

// The labels wrap, so their height depends on the width they are given; buildPages therefore
// settles the width before the height.
QLabel* label(QWidget* parent, const QString& name, const QString& text, bool blue = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    if (blue)
        ExchangeFolders::MakeBlue(l);
    return l;
}

// The picture of the introduction: a report card that leaves a colleague's folder.
QPixmap introPicture(const QSize& size)
{
    // All positions are fractions of the size, so the picture scales with it. Later shapes cover
    // earlier ones: the card reaches down to 0.72 of the height and hides part of the folder,
    // which starts at 0.50, and the arrow from 0.74 to 0.91 lies over the folder's front.
    QPixmap pm(size);
    // A new QPixmap has undefined content. The transparent fill lets the teal of Picture2 show
    // around the shapes.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    // The folder behind.
    p.setPen(QPen(QColor(0x80, 0x60, 0x20), 1.5));
    p.setBrush(QColor(0xF0, 0xC8, 0x60));
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.50, w * 0.84, h * 0.40), 4, 4);
    // The card, its corner folded.
    const QRectF card(w * 0.22, h * 0.10, w * 0.56, h * 0.62);
    // Both cuts at the top right corner use 0.12 of the width, so the slanted edge runs at 45
    // degrees whatever the proportions.
    QPainterPath sheet;
    sheet.moveTo(card.topLeft());
    sheet.lineTo(card.right() - w * 0.12, card.top());
    sheet.lineTo(card.right(), card.top() + w * 0.12);
    sheet.lineTo(card.bottomRight());
    sheet.lineTo(card.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(Qt::darkGray, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(0x40, 0x40, 0xA0), 1.5));
    // The first line lies at 0.20 of the height and the last at 0.20 + 5 * 0.07 = 0.55, above the
    // card's lower edge at 0.72. Lines with an odd index end earlier on the right.
    for (int i = 0; i < 6; ++i) {
        const qreal y = card.top() + h * 0.10 + i * h * 0.07;
        p.drawLine(QPointF(card.left() + w * 0.06, y), QPointF(card.right() - w * (i % 2 ? 0.14 : 0.06), y));
    }
    // The arrow into the program.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0xFF));
    QPainterPath arrow;
    const qreal cx = w * 0.5;
    const qreal top = h * 0.74;
    arrow.moveTo(cx - w * 0.08, top);
    arrow.lineTo(cx + w * 0.08, top);
    arrow.lineTo(cx + w * 0.08, top + h * 0.07);
    arrow.lineTo(cx + w * 0.18, top + h * 0.07);
    arrow.lineTo(cx, top + h * 0.17);
    arrow.lineTo(cx - w * 0.18, top + h * 0.07);
    arrow.lineTo(cx - w * 0.08, top + h * 0.07);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pm;
}

QWidget* page(QWidget* parent, int n)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("picStep_%1").arg(n));
    return w;
}

} // namespace

// Call it once per assistant: it installs a layout on the assistant, and a widget takes only one.
// It neither chooses the visible page nor checks a medium.
void OVXKalmoImpKlas::buildPages()
{
    using forms::TwipsToPixelsX;
    using forms::TwipsToPixelsY;

    // Page 1: the introduction.
    QWidget* p1 = m_pages[0] = page(this, 1);
    Picture2 = new QWidget(p1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedSize(TwipsToPixelsX(1692), TwipsToPixelsY(2832));
    // A child widget paints no background of its own by default; without this the teal set below
    // would not show.
    Picture2->setAutoFillBackground(true);
    QPalette teal = Picture2->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0xC0, 0xC0));
    Picture2->setPalette(teal);
    Image2 = new QLabel(Picture2);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The size is already final here, since setFixedSize also resizes the widget. Image2 is placed
    // by hand because Picture2 has no layout.
    Image2->setPixmap(introPicture(Picture2->size()));
    Image2->setGeometry(QRect(QPoint(0, 0), Picture2->size()));
    auto* intro = new QVBoxLayout;
    intro->setSpacing(0);
    intro->addWidget(label(p1, QStringLiteral("Label9"),
                           QStringLiteral("Der Zeugnis-Import-Assistent hilft Ihnen beim Importieren von "
                                          "Zeugnisdaten aus folgenden Programmen :")));
    intro->addSpacing(8);
    auto* versions = new QVBoxLayout;
    versions->setContentsMargins(TwipsToPixelsX(300), 0, 0, 0);
    versions->setSpacing(2);
    // Each pair is a label's object name and a version: the first gives Label2 with the text "-
    // OVX Kalmora  7.2". Another pair is enough to add a line.
    const QList<std::pair<QString, QString>> programs{{QStringLiteral("Label2"), QStringLiteral("7.2")},
                                                      {QStringLiteral("Label6"), QStringLiteral("7.1")},
                                                      {QStringLiteral("Label7"), QStringLiteral("7.0")},
                                                      {QStringLiteral("Label10"), QStringLiteral("6.0")},
                                                      {QStringLiteral("Label11"), QStringLiteral("5.0")}};
    for (const auto& [name, ver] : programs)
        versions->addWidget(label(p1, name, QStringLiteral("-  OVX Kalmora  ") + ver));
    intro->addLayout(versions);
    intro->addStretch(1);
    intro->addWidget(
        label(p1, QStringLiteral("Label8"), QStringLiteral("Klicken Sie auf  'Weiter' ,  um zu beginnen.")));
    auto* l1 = new QHBoxLayout(p1);
    l1->setContentsMargins(0, TwipsToPixelsY(60), 0, 0);
    l1->setSpacing(TwipsToPixelsX(528));
    l1->addWidget(Picture2, 0, Qt::AlignTop);
    l1->addLayout(intro, 1);

    // Page 2: the medium.
    QWidget* p2 = m_pages[1] = page(this, 2);
    // The three buttons exclude each other because they share the parent p2, which is Qt's default
    // for radio buttons. Giving one of them another parent would break that.
    optSource[0] = new QRadioButton(QStringLiteral("Diskette  ( A: )"), p2);
    optSource[1] = new QRadioButton(QStringLiteral("Wechseldatenträger"), p2);
    optSource[2] = new QRadioButton(QStringLiteral("Ordner:"), p2);
    for (int i = 0; i < 3; ++i)
        optSource[i]->setObjectName(QStringLiteral("optSource_%1").arg(i));
    // This system has no diskette drive.
    optSource[0]->setEnabled(false);
    // A stick's mount point shows its end, where the stick's name is, where the whole does not fit.
    cboRemDrives = new forms::PathComboBox(p2);
    cboRemDrives->setObjectName(QStringLiteral("cboRemDrives"));
    cboRemDrives->setMinimumContentsLength(12);
    // The width hint comes from the 12 characters above and not from the longest entry, so a long
    // mount path does not widen the page.
    cboRemDrives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtSourcePath = new QLineEdit(p2);
    txtSourcePath->setObjectName(QStringLiteral("txtSourcePath"));
    txtSourcePath->setReadOnly(true);
    cmdPath = new QPushButton(QStringLiteral("Ändern..."), p2);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    cmdPath->setToolTip(QStringLiteral("Verzeichnis ändern"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and could take the Enter
    // key from the dialog's own button.
    cmdPath->setAutoDefault(false);
    auto* choice = new QGridLayout;
    choice->setContentsMargins(TwipsToPixelsX(180), 0, 0, 0);
    choice->setVerticalSpacing(4);
    choice->addWidget(optSource[0], 0, 0, 1, 3);
    choice->addWidget(optSource[1], 1, 0, 1, 3);
    // A stick's mount point gets the whole width below its option, as the folder does.
    auto* stick = new QHBoxLayout;
    stick->setContentsMargins(TwipsToPixelsX(240), 0, 0, 0);
    stick->addWidget(cboRemDrives, 1);
    choice->addLayout(stick, 2, 0, 1, 3);
    choice->addWidget(optSource[2], 3, 0, 1, 3);
    auto* folder = new QHBoxLayout;
    folder->setContentsMargins(TwipsToPixelsX(240), 0, 0, 0);
    folder->addWidget(txtSourcePath, 1);
    folder->addWidget(cmdPath);
    choice->addLayout(folder, 4, 0, 1, 3);
    auto* hint = label(p2, QStringLiteral("Label1"),
                       QStringLiteral("Der Ordner muss eine Datenaustauschdatei  'Kalmora-Klassendaten.qmd'  "
                                      "enthalten."));
    hint->setContentsMargins(TwipsToPixelsX(240), 0, 0, 0);
    choice->addWidget(hint, 5, 0, 1, 3);
    choice->setColumnStretch(2, 1);
    auto* l2 = new QVBoxLayout(p2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->setSpacing(4);
    l2->addWidget(label(p2, QStringLiteral("Label12"),
                        QStringLiteral("Wählen Sie den Datenträger bzw. Ordner aus, auf dem die Zeugnisdaten "
                                       "gespeichert sind."),
                        true));
    l2->addSpacing(6);
    auto* from = label(p2, QStringLiteral("Label4"), QStringLiteral("Daten importieren von:"));
    from->setContentsMargins(TwipsToPixelsX(120), 0, 0, 0);
    l2->addWidget(from);
    l2->addLayout(choice);
    l2->addStretch(1);

    // Page 3: the check of the file, then the choice of its classes.
    QWidget* p3 = m_pages[2] = page(this, 3);
    picCheckData = new QWidget(p3);
    picCheckData->setObjectName(QStringLiteral("picCheckData"));
    aniCheckData = new QProgressBar(picCheckData);
    aniCheckData->setObjectName(QStringLiteral("aniCheckData"));
    aniCheckData->setTextVisible(false);
    // A range of 0 to 0 would show Qt's moving busy bar; 0 to 1 keeps the bar at rest.
    aniCheckData->setRange(0, 1);
    auto* check = new QVBoxLayout(picCheckData);
    check->setContentsMargins(0, TwipsToPixelsY(960), 0, 0);
    check->addWidget(label(picCheckData, QStringLiteral("Label5"),
                           QStringLiteral("Zeugnisdaten werden analysiert . . ."), true));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(TwipsToPixelsX(180), 0, TwipsToPixelsX(120), 0);
    bar->addWidget(aniCheckData);
    check->addLayout(bar);
    check->addStretch(1);
    picKlasSel = new QWidget(p3);
    picKlasSel->setObjectName(QStringLiteral("picKlasSel"));
    ctrlKlaAusw = new KlaAuswahl(picKlasSel);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    ctrlKlaAusw->setIsMultiSelect(true);
    ctrlKlaAusw->SetInfoText(QStringLiteral(
        "Liste aller Klassen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) möglich."));
    ctrlKlaAusw->setMinimumHeight(TwipsToPixelsY(1200));
    auto* sel = new QVBoxLayout(picKlasSel);
    sel->setContentsMargins(0, 0, 0, 0);
    sel->addWidget(
        label(picKlasSel, QStringLiteral("Label13"),
              QStringLiteral("Wählen Sie alle Klassen aus, die Sie importieren wollen, und starten "
                             "Sie den Importvorgang mit 'Fertig stellen'."),
              true));
    sel->addWidget(ctrlKlaAusw, 1);
    auto* l3 = new QGridLayout(p3);
    l3->setContentsMargins(0, 0, 0, 0);
    // Both panels lie in the same cell and take turns. The check panel is hidden below, so page 3
    // starts with the class list; code that shows one must hide the other, or they overlap.
    l3->addWidget(picCheckData, 0, 0);
    l3->addWidget(picKlasSel, 0, 0);
    picCheckData->hide();

    auto* all = new QGridLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    for (QWidget* p : m_pages)
        all->addWidget(p, 0, 0);

    // The introduction's size, or more where a page's texts need it in this font.
    int w = TwipsToPixelsX(6492);
    int h = TwipsToPixelsY(3012);
    for (QWidget* p : {p1, p2})
        w = std::max(w, p->layout()->totalMinimumSize().width());
    for (QWidget* p : {p1, p2}) {
        QLayout* l = p->layout();
        // The width is final by now, as a narrower one would wrap the texts into more lines. If a
        // page needs 230 pixels at that width, h rises from 201 to 230; a page that needs less
        // changes nothing.
        h = std::max(h, l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height());
    }
    setFixedSize(w, h);

    // By default Qt tabs in the order of creation, which would put the drive list after all three
    // options. Each call places its second widget right behind its first, so the calls must keep
    // this order.
    setTabOrder(optSource[1], cboRemDrives);
    setTabOrder(cboRemDrives, optSource[2]);
    setTabOrder(optSource[2], txtSourcePath);
    setTabOrder(txtSourcePath, cmdPath);
}
