#pragma once

#include "platform/print/PrintDocument.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PrintPreview;

// The print engine of the program (the main window's `vpe_ZDruck`): it holds one document of pages in
// 0.1 mm, measures and writes texts with the one layout function, previews the document in a modeless
// window and prints it to a printer or a PDF file.
//
// Positions (x, y, x2, y2) are 0.1 mm from the sheet's top left. A negative x2 or y2 is a width or a
// height instead of an edge; -1 means as much as the text needs. Font, bold, italic, colour,
// alignment, rotation and pen stay set across pages until set again.
class PrintEngine : public QObject {
    Q_OBJECT

public:
    explicit PrintEngine(QObject* parent = nullptr);
    ~PrintEngine() override;

    // Document.
    void OpenDocument();
    // Discards the document and closes its preview.
    void CloseDocument();
    bool IsDocumentOpen() const { return m_open; }
    // Appends a page and sends the next output there.
    void NewPage();
    int CurrentPage() const { return m_current + 1; }
    // Sends the next output to an existing page (1-based; clamped to the pages there are).
    void setCurrentPage(int page);
    int PageCount() const { return int(m_pages.size()); }
    const QList<print::PrintPage>& Pages() const { return m_pages; }
    // Whether anything was drawn on any page.
    bool HasOutput() const;

    // Printer. The job name belongs to the open document: OpenDocument clears it, so a print that
    // names no job never takes the name of the one before.
    QString JobName() const { return m_jobName; }
    void setJobName(const QString& name) { m_jobName = name; }
    QString PrinterName() const { return m_printerName; }
    // Mode 0 loads the set-up from the file (1 when the file is missing or names a printer that is
    // gone); without a file it takes the default printer, or "PDF-Datei" when there is none, in
    // portrait. Mode 2 lets the user choose an installed printer and its orientation and writes the
    // choice to the file (1 when cancelled, the file then stays as it was). Returns 0 when done.
    int PrinterSetup(const QString& file, int mode);
    int PrinterPageFormat() const;
    // The orientation of the set-up: 1 portrait, 2 landscape. Lists print in it; report cards set
    // their own.
    int PrinterOrientation() const;
    int PrinterPaperWidth() const;
    int PrinterPaperHeight() const;

    // Page.
    int PageFormatFlag() const { return m_pageFormatFlag; }
    void setPageFormatFlag(int flag) { m_pageFormatFlag = flag; }
    // 1 portrait, 2 landscape: the current page and the pages to come.
    int PageOrientation() const { return m_pageWidth > m_pageHeight ? 2 : 1; }
    void setPageOrientation(int orientation);
    int PageWidth() const { return m_pageWidth; }
    void setPageWidth(int width);
    int PageHeight() const { return m_pageHeight; }
    void setPageHeight(int height);
    // 0: a text running past the output rectangle's bottom goes on at the rectangle's top on the next
    // page; 1 and 2: no automatic page break.
    int PageBreakMode() const { return m_pageBreakMode; }
    void setPageBreakMode(int mode) { m_pageBreakMode = mode; }
    void SetOutputRect(int x, int y, int x2, int y2);
    void SetPageMargins(int left, int top, int right, int bottom);

    // Text and pen.
    // The size in points, also in half points.
    void SetFont(const QString& name, double size);
    bool Bold() const { return m_font.bold; }
    void setBold(bool on) { m_font.bold = on; }
    bool Italic() const { return m_font.italic; }
    void setItalic(bool on) { m_font.italic = on; }
    // 0 left, 1 right, 2 centred.
    int TextAlign() const { return m_align; }
    void setTextAlign(int align) { m_align = align; }
    // Alignment and the style flags bold, italic, underline and strike-out at once.
    void SetTextStyle(int align, bool bold, bool italic, bool underline, bool strikeOut);
    // A Windows colour 0x00BBGGRR: 255 is red, 0 black.
    long TextColor() const { return m_color; }
    void setTextColor(long color) { m_color = color; }
    // 0.1 degree counter-clockwise; 900, 1800 and 2700 turn the text inside its box.
    int TextRotation() const { return m_rotation; }
    void setTextRotation(int rotation) { m_rotation = rotation; }
    // 0.1 mm. 0 leaves boxes and box texts unframed; lines still draw.
    int PenWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width < 0 ? 0 : width; }
    void PenOff() { m_penWidth = 0; }
    // The room (0.1 mm) a text keeps free at both ends of its rows inside its box, so that it stands
    // off the frame lines: the rows break at the box's width less twice this. 0 when a document
    // opens.
    int TextPadding() const { return m_padding; }
    void setTextPadding(int padding) { m_padding = padding < 0 ? 0 : padding; }
    const print::TextFont& Font() const { return m_font; }

    // Output. Each sets LastRight and LastBottom; texts return LastBottom.
    int WriteText(int x, int y, int x2, int y2, const QString& text);
    int WriteBoxText(int x, int y, int x2, int y2, const QString& text);
    void DrawLine(int x, int y, int x2, int y2);
    void DrawLineB(int x, int y, int x2, int y2) { DrawLine(x, y, x2, y2); }
    void DrawBox(int x, int y, int x2, int y2);
    void DrawEllipse(int x, int y, int x2, int y2);
    // A picture file; -1 for x2 and y2 takes the picture's own size. A missing file draws nothing.
    void DrawPicture(int x, int y, int x2, int y2, const QString& file, int flags);

    // Measuring: lays the text out as WriteText would, draws nothing and leaves LastBottom and
    // LastRight as they were.
    void MeasureText(int x, int y, int x2, int y2, const QString& text);
    void MeasureTextBox(int x, int y, int x2, int y2, const QString& text)
    {
        MeasureText(x, y, x2, y2, text);
    }
    int MeasuredHeight() const { return m_measuredHeight; }
    int MeasuredWidth() const { return m_measuredWidth; }
    int LastBottom() const { return m_lastBottom; }
    int LastRight() const { return m_lastRight; }

    // Preview and print.
    double PreviewZoom() const { return m_previewZoom; }
    void setPreviewZoom(double zoom) { m_previewZoom = zoom; }
    double Zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Shows the modeless preview "Seitenansicht" at the current page; it stays open until the
    // document closes.
    void ShowPreview();
    PrintPreview* Preview() const;
    // Prints the document on the set-up printer (to a file the user chooses for "PDF-Datei"). A
    // document without output prints nothing. Raises JobStatusChanged before it returns: 0 done,
    // 2 cancelled, failed or empty. Returns whether the job was done. A PDF file is written whole
    // beside the chosen one and replaces it only then: a write that fails anywhere (a full disk)
    // leaves an existing file as it was, is told in one message (naming a full disk or a missing
    // right to write as the cause) and counts as not done. A symbolic link chosen as the file stays
    // a link: the file it leads to is replaced, keeping its permissions.
    bool PrintDocument(bool withDialog);

    // Writes the document as PDF to a device; false when the device failed.
    bool WritePdf(QIODevice& device) const;

Q_SIGNALS:
    void JobStatusChanged(int status);
    void AutoPageBreakDone();

private:
    struct Box {
        int x, y, x2, y2;
    };
    print::PrintPage& page();
    void requireOpen() const;
    std::shared_ptr<const print::TextLayout> layOut(int x, int y, int x2, int y2, const QString& text,
                                                    Box& box) const;
    int writeText(int x, int y, int x2, int y2, const QString& text, bool framed);
    void addShape(print::PrintOp::Kind kind, int x, int y, int x2, int y2, bool framed);
    bool printToPdf();
    bool printToPrinter(bool withDialog);
    bool finish(bool done);

    bool m_open = false;
    QList<print::PrintPage> m_pages;
    int m_current = 0;
    QString m_jobName;
    QString m_printerName;
    int m_printerOrientation = 1;
    int m_pageFormatFlag = 0;
    int m_pageWidth = 2100;
    int m_pageHeight = 2970;
    int m_pageBreakMode = 2;
    Box m_output{0, 0, 2100, 2970};
    int m_margins[4] = {0, 0, 0, 0};
    print::TextFont m_font;
    int m_align = 0;
    long m_color = 0;
    int m_rotation = 0;
    int m_penWidth = 1;
    int m_padding = 0;
    int m_measuredHeight = 0;
    int m_measuredWidth = 0;
    int m_lastBottom = 0;
    int m_lastRight = 0;
    double m_previewZoom = 1;
    double m_zoom = 1;
    QPointer<PrintPreview> m_preview;
};
