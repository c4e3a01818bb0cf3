#include "platform/print/PrintEngine.h"

#include "platform/base/FailureCause.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/PrinterChooser.h"
#include "platform/print/PrinterList.h"
#include "platform/shell/FileReplace.h"

#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <optional>

using print::PrintOp;
using print::PrintPage;
using print::TextLayout;

namespace {

const QString kIniKey = QStringLiteral("Printer/Name");
const QString kIniOrientation = QStringLiteral("Printer/Orientation");

// A given edge or length, or nothing when the text decides (-1).
std::optional<int> lengthOf(int from, int to)
{
    if (to == -1)
        return std::nullopt;
    if (to < 0)
        return -to;
    return to - from;
}

bool isQuarterTurn(int rotation)
{
    const int r = (rotation % 3600 + 3600) % 3600;
    return r == 900 || r == 2700;
}

QPageLayout pageLayoutOf(const PrintPage& page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait(std::min(page.width, page.height) / 10.0, std::max(page.width, page.height) / 10.0);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

template <typename Device> bool paintPages(Device& device, const QList<PrintPage>& pages)
{
    QPainter painter;
    for (int i = 0; i < pages.size(); ++i) {
        if (i == 0) {
            device.setPageLayout(pageLayoutOf(pages.at(i)));
            if (!painter.begin(&device))
                return false;
        } else {
            device.setPageLayout(pageLayoutOf(pages.at(i)));
            if (!device.newPage())
                return false;
        }
        painter.save();
        print::PageRenderer::ScaleToTenthMillimetres(painter);
        print::PageRenderer::Draw(pages.at(i), painter);
        painter.restore();
    }
    return painter.end();
}

// The folder of the last PDF file written in this run.
QString& lastPdfFolder()
{
    static QString folder;
    return folder;
}

// Where the PDF file dialog opens: the folder of the last PDF written, else the documents folder,
// else the home folder; never the working folder, which a dialog falls back to for a missing one.
QString pdfStartFolder()
{
    if (!lastPdfFolder().isEmpty() && QFileInfo(lastPdfFolder()).isDir())
        return lastPdfFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

PrintEngine::PrintEngine(QObject* parent) : QObject(parent), m_printerName(PrinterList::DefaultPrinterName())
{
    m_font.name = QStringLiteral("Arial");
    m_font.size = 10;
}

PrintEngine::~PrintEngine()
{
    delete m_preview;
}

void PrintEngine::OpenDocument()
{
    CloseDocument();
    m_open = true;
    m_pages = {PrintPage{m_pageWidth, m_pageHeight, {}}};
    m_current = 0;
    m_lastBottom = m_lastRight = 0;
    // A new document is a new job: nothing of the last one's name or cell margins carries over.
    m_jobName.clear();
    m_padding = 0;
}

void PrintEngine::CloseDocument()
{
    delete m_preview;
    m_open = false;
    m_pages.clear();
    m_current = 0;
}

void PrintEngine::NewPage()
{
    requireOpen();
    m_pages.append(PrintPage{m_pageWidth, m_pageHeight, {}});
    m_current = int(m_pages.size()) - 1;
}

void PrintEngine::setCurrentPage(int page)
{
    requireOpen();
    m_current = std::clamp(page, 1, int(m_pages.size())) - 1;
    if (m_preview)
        m_preview->ShowPage(CurrentPage());
}

bool PrintEngine::HasOutput() const
{
    for (const PrintPage& p : m_pages)
        if (!p.ops.isEmpty())
            return true;
    return false;
}

int PrintEngine::PrinterSetup(const QString& file, int mode)
{
    if (mode == 2) {
        PrinterChooser chooser(PrinterList::InstalledPrinters(), m_printerName, m_printerOrientation);
        if (forms::Exec(chooser) != QDialog::Accepted || chooser.ChosenPrinter().isEmpty())
            return 1;
        m_printerName = chooser.ChosenPrinter();
        m_printerOrientation = chooser.ChosenOrientation();
        if (!file.isEmpty()) {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue(kIniKey, m_printerName);
            ini.setValue(kIniOrientation, m_printerOrientation);
            ini.sync();
            // The file lies in the data folder, which the accounts of a group may share.
            FolderShare::Adopt(file);
        }
        return 0;
    }
    if (file.isEmpty()) {
        m_printerName = PrinterList::DefaultPrinterName();
        m_printerOrientation = 1;
        return 0;
    }
    if (!QFileInfo::exists(file))
        return 1;
    const QSettings ini(file, QSettings::IniFormat);
    const QString name = ini.value(kIniKey).toString();
    if (name.isEmpty() || !PrinterList::InstalledPrinters().contains(name))
        return 1;
    m_printerName = name;
    // A file written before the orientation was chosen prints portrait.
    m_printerOrientation = ini.value(kIniOrientation).toInt() == 2 ? 2 : 1;
    return 0;
}

int PrintEngine::PrinterPageFormat() const
{
    // The Windows paper code: 9 is A4, 0 a size of its own.
    return PrinterPaperWidth() == 2100 && PrinterPaperHeight() == 2970 ? 9 : 0;
}

int PrintEngine::PrinterOrientation() const
{
    return m_printerOrientation;
}

int PrintEngine::PrinterPaperWidth() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printerName);
    if (info.isNull())
        return 2100;
    return qRound(info.defaultPageSize().size(QPageSize::Millimeter).width() * 10);
}

int PrintEngine::PrinterPaperHeight() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printerName);
    if (info.isNull())
        return 2970;
    return qRound(info.defaultPageSize().size(QPageSize::Millimeter).height() * 10);
}

void PrintEngine::setPageOrientation(int orientation)
{
    const int shortSide = std::min(m_pageWidth, m_pageHeight);
    const int longSide = std::max(m_pageWidth, m_pageHeight);
    if (orientation == 2) {
        m_pageWidth = longSide;
        m_pageHeight = shortSide;
    } else {
        m_pageWidth = shortSide;
        m_pageHeight = longSide;
    }
    if (m_open) {
        page().width = m_pageWidth;
        page().height = m_pageHeight;
    }
}

void PrintEngine::setPageWidth(int width)
{
    m_pageWidth = width;
    if (m_open)
        page().width = width;
}

void PrintEngine::setPageHeight(int height)
{
    m_pageHeight = height;
    if (m_open)
        page().height = height;
}

void PrintEngine::SetOutputRect(int x, int y, int x2, int y2)
{
    m_output = {x, y, x2 < 0 ? x - x2 : x2, y2 < 0 ? y - y2 : y2};
}

void PrintEngine::SetPageMargins(int left, int top, int right, int bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

void PrintEngine::SetFont(const QString& name, double size)
{
    m_font.name = name;
    m_font.size = size;
}

void PrintEngine::SetTextStyle(int align, bool bold, bool italic, bool underline, bool strikeOut)
{
    m_align = align;
    m_font.bold = bold;
    m_font.italic = italic;
    m_font.underline = underline;
    m_font.strikeOut = strikeOut;
}

std::shared_ptr<const TextLayout> PrintEngine::layOut(int x, int y, int x2, int y2, const QString& text,
                                                      Box& box) const
{
    const bool quarter = isQuarterTurn(m_rotation);
    const std::optional<int> width = lengthOf(x, x2);
    const std::optional<int> height = lengthOf(y, y2);
    const std::optional<int> along = quarter ? height : width;
    const std::optional<int> across = quarter ? width : height;
    // A text of free width is as wide as it needs and its padding; a given width keeps the padding
    // free inside it, down to a width of one dot.
    auto layout =
        std::make_shared<const TextLayout>(text, m_font, along ? std::max(1, *along - 2 * m_padding) : 0);
    const int alongLength = along ? *along : layout->MeasuredWidth() + 2 * m_padding;
    const int acrossLength = across ? *across : layout->Height();
    box = {x, y, x + (quarter ? acrossLength : alongLength), y + (quarter ? alongLength : acrossLength)};
    return layout;
}

int PrintEngine::WriteText(int x, int y, int x2, int y2, const QString& text)
{
    return writeText(x, y, x2, y2, text, false);
}

int PrintEngine::WriteBoxText(int x, int y, int x2, int y2, const QString& text)
{
    return writeText(x, y, x2, y2, text, true);
}

int PrintEngine::writeText(int x, int y, int x2, int y2, const QString& text, bool framed)
{
    requireOpen();
    Box box{};
    const auto layout = layOut(x, y, x2, y2, text, box);
    m_measuredHeight = layout->Height();
    m_measuredWidth = layout->MeasuredWidth();

    PrintOp op;
    op.kind = PrintOp::Text;
    op.layout = layout;
    op.color = m_color;
    op.align = m_align;
    op.rotation = m_rotation;
    op.penWidth = m_penWidth;
    op.framed = framed;
    op.clip = isQuarterTurn(m_rotation) ? x2 != -1 : y2 != -1;
    op.padding = m_padding;

    int first = 0;
    bool carried = false;
    const int pitch = std::max(1, layout->RowHeight());
    // Automatic page breaks carry a text of free height on to the next pages.
    const bool breaks = m_pageBreakMode == 0 && y2 == -1 && m_rotation == 0;
    while (breaks && first < layout->RowCount() &&
           box.y + (layout->RowCount() - first) * pitch > m_output.y2) {
        int fit = std::max(0, (m_output.y2 - box.y) / pitch);
        if (fit == 0 && box.y <= m_output.y)
            fit = 1; // a page lower than one row still takes a row, so the text ends
        if (fit > 0) {
            op.x = box.x;
            op.y = box.y;
            op.x2 = box.x2;
            op.y2 = box.y + fit * pitch;
            op.firstRow = first;
            op.rowCount = fit;
            page().ops.append(op);
            first += fit;
        }
        if (m_current + 1 < m_pages.size())
            ++m_current;
        else
            NewPage();
        box.y = m_output.y;
        carried = true;
        m_lastBottom = box.y;
        m_lastRight = box.x2;
        // The handler may draw on the new page (a frame, a header); the text goes on in its own state.
        const print::TextFont font = m_font;
        const int align = m_align, rotation = m_rotation, pen = m_penWidth, padding = m_padding;
        const long color = m_color;
        Q_EMIT AutoPageBreakDone();
        m_font = font;
        m_align = align;
        m_rotation = rotation;
        m_penWidth = pen;
        m_padding = padding;
        m_color = color;
    }
    op.x = box.x;
    op.y = box.y;
    op.x2 = box.x2;
    // A carried text ends where its rows end on the new page, also when none of them fitted above
    // the bottom of the page it started on.
    op.y2 = carried ? box.y + (layout->RowCount() - first) * pitch : box.y2;
    op.firstRow = first;
    op.rowCount = layout->RowCount() - first;
    page().ops.append(op);
    m_lastBottom = op.y2;
    m_lastRight = op.x2;
    return m_lastBottom;
}

void PrintEngine::addShape(PrintOp::Kind kind, int x, int y, int x2, int y2, bool framed)
{
    requireOpen();
    PrintOp op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.x2 = x2 < 0 ? x - x2 : x2;
    op.y2 = y2 < 0 ? y - y2 : y2;
    op.penWidth = m_penWidth;
    op.framed = framed;
    page().ops.append(op);
    m_lastBottom = op.y2;
    m_lastRight = op.x2;
}

void PrintEngine::DrawLine(int x, int y, int x2, int y2)
{
    addShape(PrintOp::Line, x, y, x2, y2, true);
}

void PrintEngine::DrawBox(int x, int y, int x2, int y2)
{
    addShape(PrintOp::Box, x, y, x2, y2, m_penWidth > 0);
}

void PrintEngine::DrawEllipse(int x, int y, int x2, int y2)
{
    addShape(PrintOp::Ellipse, x, y, x2, y2, m_penWidth > 0);
}

void PrintEngine::DrawPicture(int x, int y, int x2, int y2, const QString& file, int flags)
{
    requireOpen();
    const QImage image = file.isEmpty() ? QImage() : QImage(file);
    if (image.isNull())
        return;
    // A picture's own size follows its resolution (96 dpi when it names none).
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    const int ownWidth = qRound(image.width() / dpmX * 10000);
    const int ownHeight = qRound(image.height() / dpmY * 10000);
    addShape(PrintOp::Picture, x, y, x2 == -1 ? x + ownWidth : x2, y2 == -1 ? y + ownHeight : y2, false);
    page().ops.last().file = file;
    page().ops.last().flags = flags;
}

void PrintEngine::MeasureText(int x, int y, int x2, int y2, const QString& text)
{
    Box box{};
    const auto layout = layOut(x, y, x2, y2, text, box);
    m_measuredHeight = layout->Height();
    m_measuredWidth = layout->MeasuredWidth();
}

void PrintEngine::setZoom(double zoom)
{
    m_zoom = zoom;
    if (m_preview)
        m_preview->setZoom(zoom);
}

void PrintEngine::ShowPreview()
{
    requireOpen();
    // The preview belongs to the window that holds the engine, and closes with it.
    if (!m_preview)
        m_preview = new PrintPreview(*this, qobject_cast<QWidget*>(parent()));
    m_preview->setZoom(m_zoom);
    m_preview->ShowPage(CurrentPage());
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

bool PrintEngine::PrintDocument(bool withDialog)
{
    if (!m_open || !HasOutput())
        return finish(false);
    // Its dialogs and messages show the normal pointer, also under a command's hourglass.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    if (m_printerName == PrinterList::PdfPrinterName())
        return finish(printToPdf());
    return finish(printToPrinter(withDialog));
}

bool PrintEngine::finish(bool done)
{
    Q_EMIT JobStatusChanged(done ? 0 : 2);
    return done;
}

bool PrintEngine::WritePdf(QIODevice& device) const
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("OVX Kalmora"));
    writer.setTitle(m_jobName);
    return paintPages(writer, m_pages);
}

bool PrintEngine::printToPdf()
{
    QString suggested = m_jobName;
    suggested.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral(" "));
    suggested = suggested.simplified();
    if (suggested.isEmpty())
        suggested = QStringLiteral("Dokument");
    QFileDialog dialog(nullptr, QStringLiteral("PDF-Datei speichern"),
                       QDir(pdfStartFolder()).filePath(suggested + QStringLiteral(".pdf")),
                       QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgPdfFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Replacing a file is asked through the program's own message box.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (forms::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return false;
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().value(0));
    // What is not replaced (a PDF that nobody may write, a link, something that is no file, another
    // account's file) is said at once, before she is asked whether to replace it.
    if (const QString notice = shell::RefusalNotice(path); !notice.isEmpty()) {
        const bool writeProtected = !shell::WriteProtectedNotice(path).isEmpty();
        forms::MsgBox(
            writeProtected ? notice + QStringLiteral("\n\n") + WordingOf(FailureCause::WriteProtected).action
                           : notice,
            forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("PDF-Datei speichern"));
        return false;
    }
    if (QFileInfo::exists(path) &&
        forms::MsgBox(
            QStringLiteral("Die Datei \"%1\" ist schon vorhanden.\n\nSoll sie ersetzt werden?").arg(path),
            forms::Buttons::YesNo, forms::Icon::Question, QStringLiteral("PDF-Datei speichern"), 2,
            forms::Answer::No) != forms::Answer::Yes)
        return false;

    // The PDF is made whole in memory, since the PDF writer does not tell a failed write; the file
    // beside the old one is written with every write, the flush and the close checked, and replaces
    // the old one only when whole.
    bool written = false;
    FailureCause cause = FailureCause::Other;
    QBuffer pdf;
    if (pdf.open(QIODevice::WriteOnly) && WritePdf(pdf)) {
        pdf.close();
        try {
            shell::ReplaceFileWithData(path, pdf.data());
            written = true;
        } catch (const KalmoError& e) {
            cause = CauseOfFileError(e);
        }
    }
    if (written) {
        lastPdfFolder() = QFileInfo(path).absolutePath();
        return true;
    }
    // A cause the teacher can remedy is named as the error dialog names it.
    const CauseWording wording = WordingOf(cause);
    const QString hint =
        wording.text.isEmpty()
            ? QStringLiteral("Bitte prüfen Sie, ob der Ordner vorhanden und beschreibbar ist "
                             "und genug freier Speicherplatz bleibt.")
            : QString(wording.text + QLatin1Char('\n') + wording.action);
    forms::MsgBox(QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.\n\n").arg(path) +
                      hint,
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Drucken"));
    return false;
}

bool PrintEngine::printToPrinter(bool withDialog)
{
    if (PrinterList::IsFixed()) {
        // A fixed printer list stands for the printers: the job is kept, nothing is sent.
        PrinterList::Record({m_printerName, m_jobName, PageCount()});
        return true;
    }
    QPrinter printer(QPrinterInfo::printerInfo(m_printerName), QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(m_jobName);
    if (withDialog) {
        QPrintDialog dialog(&printer);
        if (forms::Exec(dialog) != QDialog::Accepted)
            return false;
    }
    if (!paintPages(printer, m_pages)) {
        forms::MsgBox(QStringLiteral("Der Druck auf \"%1\" ist fehlgeschlagen.").arg(m_printerName),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Drucken"));
        return false;
    }
    return true;
}

PrintPage& PrintEngine::page()
{
    return m_pages[m_current];
}

void PrintEngine::requireOpen() const
{
    if (!m_open)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Es ist kein Druckdokument geöffnet."),
                         QStringLiteral("PrintEngine"));
}

PrintPreview* PrintEngine::Preview() const
{
    return m_preview;
}
