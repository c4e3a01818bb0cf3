#pragma once

#include <QDialog>

// The base of the exchange dialogs: while their sequence runs inside a handler, "Abbrechen",
// Escape and the close box do nothing, so the run is never cut off by closing its window. A dialog
// prepares itself (drives, lists) once, at its first show.
class ExchangeDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    bool IsRunning() const { return m_running > 0; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // At the first show, once.
    virtual void Form_Activate() {}

    // Marks the run for its lifetime; a run whose end comes later (a helper program it waits for)
    // holds a second mark until then.
    class Running {
    public:
        explicit Running(ExchangeDialog* d) : m_d(d) { ++m_d->m_running; }
        ~Running() { --m_d->m_running; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        ExchangeDialog* m_d;
    };

private:
    int m_running = 0;
    bool m_activated = false;
};
