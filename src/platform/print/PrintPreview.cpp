/*
 * Shows the print engine's document one page at a time, with buttons to turn pages and change the
 * zoom. The window holds the page number and the zoom; the view inside it reads both by reference
 * and takes the page straight from the engine. ShowPage and setZoom clamp the new value and then
 * call update, which brings labels, buttons and the view in line. Painting on screen and PageImage
 * share one render method.
 */
#include "platform/print/PrintPreview.h"

#include "platform/forms/ChildSignals.h"
#include "platform/forms/ScreenFit.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintEngine.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The sheet as a widget: white paper at the zoom, the page drawn by the shared renderer.
class PageView : public QWidget {
public:
    PageView(const PrintEngine& engine, const int& page, const double& zoom)
        : m_engine(engine), m_page(page), m_zoom(zoom)
    {
        setObjectName(QStringLiteral("picPage"));
    }

    // Page numbers start at 1, list indexes at 0. Null for a document without pages, where
    // ShowPage still leaves the number at 1. The pointer leads into the engine's own list, so it
    // must not be kept: adding a page can move the others.
    const print::PrintPage* page() const
    {
        const auto& pages = m_engine.Pages();
        return m_page >= 1 && m_page <= pages.size() ? &pages.at(m_page - 1) : nullptr;
    }

    QSize sizeHint() const override
    {
        const print::PrintPage* p = page();
        if (!p)
            return QSize(1, 1);
        // An inch is 254 units of 0.1 mm: at 96 dpi and zoom 1, a sheet of 2100 by 2970 becomes
        // 794 by 1123 pixels.
        return QSize(qRound(p->width * logicalDpiX() / 254.0 * m_zoom),
                     qRound(p->height * logicalDpiY() / 254.0 * m_zoom));
    }

    void render(QPainter& painter) const
    {
        // The paper is filled before the painter is scaled, because sizeHint is already in pixels.
        painter.fillRect(QRect(QPoint(0, 0), sizeHint()), Qt::white);
        const print::PrintPage* p = page();
        if (!p)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(logicalDpiX() / 254.0 * m_zoom, logicalDpiY() / 254.0 * m_zoom);
        print::PageRenderer::Draw(*p, painter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        render(painter);
    }

private:
    const PrintEngine& m_engine;
    const int& m_page;
    const double& m_zoom;
};

} // namespace

PrintPreview::PrintPreview(const PrintEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), m_engine(engine)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Seitenansicht"));
    // Closing destroys the window; the engine's QPointer then turns null, so its next ShowPreview
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    m_prev = new QPushButton(QStringLiteral("< &Zurück"), this);
    m_prev->setObjectName(QStringLiteral("cmdPrevPage"));
    m_next = new QPushButton(QStringLiteral("&Weiter >"), this);
    m_next->setObjectName(QStringLiteral("cmdNextPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    auto* zoomOut = new QPushButton(QStringLiteral("Verkleinern"), this);
    zoomOut->setObjectName(QStringLiteral("cmdZoomOut"));
    auto* zoomIn = new QPushButton(QStringLiteral("Vergrößern"), this);
    zoomIn->setObjectName(QStringLiteral("cmdZoomIn"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdClose"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_prev);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addSpacing(16);
    bar->addWidget(zoomOut);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(zoomIn);
    bar->addStretch();
    bar->addWidget(close);

    m_view = new PageView(engine, m_page, m_zoom);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the view but leaves its size to update().
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_prev, &QPushButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowPage(m_page + 1); });
    // From 100 % the steps lead to 80 % and 64 %, or to 125 % and 156 %. The engine's own zoom is
    // not changed, and its ShowPreview sets that one again.
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape leaves the preview as "Schließen" does, wherever the focus is in it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Shrunk to a smaller screen as it opens.
    resize(1000, 760);
    // This class's own update, not QWidget's; it uses the labels, buttons and view, so they must
    // exist by now.
    update();
}

PrintPreview::~PrintPreview()
{
    // Must happen here: QWidget's destructor deletes the children only after this class's members
    // are gone.
    forms::DisconnectChildren(this);
}

void PrintPreview::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the user's size is then kept.
    if (!event->spontaneous())
        forms::FitOnScreen(*this);
    QWidget::showEvent(event);
}

void PrintPreview::ShowPage(int page)
{
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. Of 3
    // pages, 0 gives 1 and 7 gives 3.
    m_page = std::clamp(page, 1, std::max(1, m_engine.PageCount()));
    update();
}

void PrintPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    update();
}

QImage PrintPreview::PageImage() const
{
    // The image starts uninitialised; render covers it with white first.
    QImage image(m_view->sizeHint(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(m_view->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(m_view->logicalDpiY() / 0.0254));
    QPainter painter(&image);
    static_cast<const PageView*>(m_view)->render(painter);
    return image;
}

void PrintPreview::update()
{
    const int count = m_engine.PageCount();
    m_pageLabel->setText(QStringLiteral("Seite %1 von %2").arg(m_page).arg(count));
    m_prev->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)));
    m_view->resize(m_view->sizeHint());
    // Pages of equal size leave the resize without effect, so the repaint is asked for explicitly.
    m_view->QWidget::update();
}

void PrintPreview::JoinDialog(QWidget* dialog)
{
    // A widget has no window handle until its native window is created.
    if (!dialog || !isVisible() || !windowHandle() || !dialog->windowHandle())
        return;
    // Changes only the window system's relation; the widget parent, and with it the ownership,
    // stays.
    windowHandle()->setTransientParent(dialog->windowHandle());
}

void PrintPreview::LeaveDialog()
{
    if (!windowHandle())
        return;
    // The parent may be a widget inside a window, so its top-level window is taken; without a
    // parent the relation is cleared.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}
