#pragma once

#include <QDialog>

class QFrame;
class QLayout;
class QLabel;

// The base of the report-card print dialogs (filled and blank cards): a fixed-size dialog with
// title and close box that loads its choices once, at its first show, and puts the focus on its
// first control each time it shows. Offers the dialogs' common parts: blue captions and lines.
class ZgnPrintDialog : public QDialog {
    Q_OBJECT

protected:
    ZgnPrintDialog(QWidget* parent, const QString& name, const QString& title);

    void showEvent(QShowEvent* event) override;
    // Fills the controls from what Init handed in; runs once, at the first show.
    virtual void Form_Load() = 0;
    // The control that has the focus whenever the dialog shows.
    virtual QWidget* firstFocus() const = 0;

    QLabel* blueLabel(const QString& name, const QString& text);
    QFrame* separator(const QString& name);
    // The dialog's layout: its choices, below them a line and the row of buttons; the size follows
    // the contents.
    void layOut(QLayout* choices, QLayout* buttons);

private:
    bool m_loaded = false;
};
