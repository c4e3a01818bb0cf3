#pragma once

#include <QWidget>

class PrintEngine;
class QLabel;
class QPushButton;
class QScrollArea;

// The engine's modeless preview "Seitenansicht": one page at a time, at the engine's zoom (1 shows the
// paper at its real size on the screen). It offers no printing: what may be printed is decided by the
// program before it prints. It closes with its document.
class PrintPreview : public QWidget {
    Q_OBJECT

public:
    explicit PrintPreview(const PrintEngine& engine, QWidget* parent = nullptr);
    ~PrintPreview() override;

    int Page() const { return m_page; }
    double Zoom() const { return m_zoom; }
    void ShowPage(int page);
    void setZoom(double zoom);
    // The shown page as an image, as on the screen.
    QImage PageImage() const;

    // A modal dialog blocks input to every window outside its own family, and the preview belongs to
    // the window that holds the engine: while a print dialog that opened it stays open, the preview
    // joins that dialog's family, so the user can page and scroll it. LeaveDialog gives it back to
    // its own window (the preview outlives the dialog until its document closes).
    void JoinDialog(QWidget* dialog);
    void LeaveDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    const PrintEngine& m_engine;
    int m_page = 1;
    double m_zoom = 1;
    QWidget* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_zoomLabel = nullptr;
};
