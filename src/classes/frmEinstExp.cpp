/*
 * Exports the standard settings to a given folder, with a status line and a bar as progress
 * display. ExportStandards hands its steps to an ExportSequence as callbacks: one shows the
 * progress, one has the database object write the file, one hides the progress again.
 */
#include "classes/frmEinstExp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeDestination.h"
#include "classes/ExportSequence.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/ProgressPump.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString Form = QStringLiteral("frmEinstExp");
}

frmEinstExp::frmEinstExp(QWidget* parent)
    : StandardsDialog({.form = Form,
                       .title = QStringLiteral("Standardeinstellungen exportieren"),
                       .heading = QStringLiteral("exportieren nach :"),
                       .field = QStringLiteral("txtDestPath"),
                       .fieldLabel = QStringLiteral("Label7"),
                       .pathCaption = QStringLiteral("Ändern..."),
                       .status = QStringLiteral("lblExp"),
                       .statusText = QStringLiteral("Einstellungen werden exportiert :"),
                       .bar = QStringLiteral("aniExp"),
                       .helpTopic = QStringLiteral("81")},
                      parent)
{
    // Label and bar keep their place while hidden, so the window does not jump when a run starts.
    for (QWidget* w : {static_cast<QWidget*>(m_status), static_cast<QWidget*>(m_bar)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    m_status->setVisible(false);
    // Called here since the base constructor cannot reach this class's override: during it, a
    // virtual call ends at the base's own play, and the bar would stay visible.
    play(false);
}

void frmEinstExp::play(bool on)
{
    StandardsDialog::play(on);
    m_bar->setVisible(on);
}

bool frmEinstExp::ExportStandards(const QString& vDest)
{
    Running running(this);
    cmdOk->setEnabled(false);
    forms::ProgressPump pump;
    ExportSequence sequence(ExportSequence::Kind::Standards, windowTitle(), Form);
    sequence.Facade = mod_Main::gobjApp->ZgnData();
    // The callbacks hold the local pump by reference, so the sequence must not outlive this call;
    // pump is declared first and thus destroyed after it.
    sequence.Started = [&] {
        m_status->setVisible(true);
        play(true);
        pump.Show(this);
    };
    sequence.Export = [](const QString& file) {
        return mod_Main::gobjApp->ZgnData()->ExportStndsToDB(file, QString());
    };
    sequence.Stopped = [&] {
        m_status->setVisible(false);
        play(false);
    };
    const bool done = sequence.Run(vDest);
    // Not simply switched on again: without a complete destination the button stays disabled,
    // whatever the run returned.
    cmdOk->setEnabled(m_dest->IsComplete());
    return done;
}
