#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>

class PagePreview;
class PrintEngine;
class QCheckBox;
class QLabel;
class QPushButton;

// "Hinweis zum Drucken": shown when an empty class of levels 1-2 opens on the folded A5 sheet with
// inner punching and only 6 mm outer margin, which not every printer can print. It shows the sheet,
// prints the margin test page (it stays open meanwhile), leads into the margins dialog ("Ränder
// einstellen...", also Escape) and can be switched off for the future. The main window reads
// HideInFuture and GotoDlgMarg after it closed, whichever way: so also at the end of the program, where
// the box is stored by the close and nothing else is to be kept.
class frmKlaSt12HinwMarg : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmKlaSt12HinwMarg(QWidget* parent = nullptr);
    ~frmKlaSt12HinwMarg() override;

    // The main window's print engine, for the test page.
    void Init(PrintEngine* rVPEng);
    // Whether "Diesen Hinweis zukünftig nicht mehr anzeigen." was ticked when the window closed.
    bool HideInFuture() const { return m_hideInFuture; }
    // Whether the teacher chose "Ränder einstellen...".
    bool GotoDlgMarg() const { return m_gotoDlgMarg; }

    // The hint, its paragraphs as the program has always written them.
    static QString HintText();

    QList<forms::TypedPart> StoreAtEnd() override { return {}; }

public Q_SLOTS:
    // Every way of closing passes here and notes the box.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape counts as "Ränder einstellen...", the close box as "Schließen".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showHint();
    void cmdGotoMarg_Click();
    void cmdRandPrTest_Click();

    PrintEngine* m_vpe = nullptr;
    bool m_hideInFuture = false;
    bool m_gotoDlgMarg = false;

    QLabel* lblInfo;
    PagePreview* pb_Rand_Preview;
    QCheckBox* chkHide;
    QPushButton* cmdRandPrTest;
    QPushButton* cmdGotoMarg;
    QPushButton* cmdClose;
};
