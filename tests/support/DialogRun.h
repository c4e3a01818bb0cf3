#pragma once

#include "platform/forms/MsgBox.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Shows a modal dialog through the forms seam and drives it once it is up, keeping what the run met.
// Message boxes are answered "OK"; another dialog goes to the `others` of the run when given, else a
// file dialog chooses File when that is set, else it is rejected:
//   DialogRun run;
//   dlg_PrNamen dlg;
//   dlg.Init(...);
//   run.Exec(dlg, [&] { Child<QPushButton>(dlg, "cmdPreview")->click(); });
//   QVERIFY(!run.Closed);
class DialogRun {
public:
    QList<forms::MsgBoxRequest> Boxes;
    // The object names of the other dialogs met.
    QStringList Others;
    // Whether the dialog had closed when the drive returned.
    bool Closed = false;
    // The file a file dialog chooses; empty: file dialogs are rejected.
    QString File;

    void Exec(QDialog& dlg, const std::function<void()>& drive,
              const std::function<void(QDialog&)>& others = {});
    // Forgets what the runs met (the file stays).
    void Clear();
};
