/*
 * Runs a modal dialog under a scoped answerer that knows the tested dialog by its address and
 * calls the drive from inside its Exec; what is met gathers over several runs until Clear.
 */
#include "support/DialogRun.h"

#include <QFileDialog>

void DialogRun::Exec(QDialog& dlg, const std::function<void()>& drive,
                     const std::function<void(QDialog&)>& others)
{
    forms::ScopedAnswerer answer(
        [this](const forms::MsgBoxRequest& r) {
            Boxes << r;
            return forms::Answer::OK;
        },
        [&](QDialog& d) {
            if (&d == &dlg) {
                drive();
                Closed = !dlg.isVisible();
                return;
            }
            Others << d.objectName();
            if (others)
                return others(d);
            if (auto* files = qobject_cast<QFileDialog*>(&d); files && !File.isEmpty()) {
                files->selectFile(File);
                // Called through QDialog, because QFileDialog declares its accept protected.
                return static_cast<QDialog*>(files)->accept();
            }
            d.reject();
        });
    forms::Exec(dlg);
}

void DialogRun::Clear()
{
    Boxes.clear();
    Others.clear();
    Closed = false;
}
