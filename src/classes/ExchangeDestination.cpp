/*
 * Lets the user choose a removable drive or a folder and turns that choice into one path ending in
 * "/". The checked option decides which control counts, and optDestination_Click brings the folder
 * field and the enabled states in line with it. Init must run before use, since the constructor
 * checks no option and leaves the drive controls disabled. Changes of the choice, the drive or the
 * folder text all end in the Changed signal, after which Destination gives the current answer.
 */
#include "classes/ExchangeDestination.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/mod_Sys.h"
#include "platform/forms/PathComboBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The folder an export or import goes through when the teacher chooses none: the one used last, else
// the data-exchange folder of the options.
QString offeredFolder()
{
    // Without the application object or its settings only the folder used last can be offered; if
    // that is gone too, the result is empty, as WithSlash adds no "/" to an empty text.
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    return ExchangeFolders::WithSlash(settings ? ExchangeFolders::Offered(*settings)
                                               : ExchangeFolders::LastUsed());
}

} // namespace

ExchangeDestination::ExchangeDestination(const QString& form, const QString& fieldName,
                                         const QString& labelName, const QString& pathCaption,
                                         QWidget* parent)
    : QWidget(parent), m_form(form)
{
    m_optDisk = new QRadioButton(QStringLiteral("Diskette  ( A: )"), this);
    m_optDisk->setObjectName(QStringLiteral("optDestination_0"));
    m_optDisk->setEnabled(false);
    m_optRem = new QRadioButton(QStringLiteral("Wechseldatenträger  (USB-Stick,...) :"), this);
    m_optRem->setObjectName(QStringLiteral("optDestination_1"));
    m_optRem->setEnabled(false);
    // A stick's mount point shows its end, where the stick's name is, where the whole does not fit.
    m_drives = new forms::PathComboBox(this);
    m_drives->setObjectName(QStringLiteral("cboRemDrives"));
    m_drives->setEnabled(false);
    m_drives->setMinimumContentsLength(12);
    m_drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_optFolder = new QRadioButton(QStringLiteral("Festplatte"), this);
    m_optFolder->setObjectName(QStringLiteral("optDestination_2"));
    m_label = new QLabel(QStringLiteral("Ordner:"), this);
    m_label->setObjectName(labelName);
    m_path = new QLineEdit(this);
    m_path->setObjectName(fieldName);
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(220);
    m_label->setBuddy(m_path);
    m_cmdPath = ExchangeFolders::PathButton(this, QStringLiteral("cmdPath"), pathCaption);

    // The group lets only one option be checked at a time, so checking one in code unchecks the
    // others; its numbers match the endings of the object names.
    auto* group = new QButtonGroup(this);
    group->addButton(m_optDisk, 0);
    group->addButton(m_optRem, 1);
    group->addButton(m_optFolder, 2);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_optDisk, 0, 0, 1, 3);
    grid->addWidget(m_optRem, 1, 0, 1, 3);
    // A stick's mount point gets the whole width below its option, as the folder does.
    auto* stick = new QHBoxLayout;
    stick->setContentsMargins(20, 0, 0, 0);
    stick->addWidget(m_drives, 1);
    grid->addLayout(stick, 2, 0, 1, 3);
    grid->addWidget(m_optFolder, 3, 0, 1, 3);
    auto* folder = new QHBoxLayout;
    folder->setContentsMargins(20, 0, 0, 0);
    folder->addWidget(m_label);
    folder->addWidget(m_path, 1);
    folder->addWidget(m_cmdPath);
    grid->addLayout(folder, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_optRem, m_drives);
    setTabOrder(m_drives, m_optFolder);
    setTabOrder(m_optFolder, m_path);
    setTabOrder(m_path, m_cmdPath);

    // Only the user's own click on the folder option opens the picker, never a choice made here.
    connect(m_optFolder, &QRadioButton::clicked, this, [this] {
        // The order matters: the first call enables the field and fills it with the offered
        // folder, from which the picker then starts. If the picker brings no folder, the offered
        // one stays as the choice.
        optDestination_Click();
        cmdPath_Click();
    });
    connect(m_optRem, &QRadioButton::clicked, this, &ExchangeDestination::optDestination_Click);
    // Clearing and filling the list in Init can fire this as well, so a receiver of Changed must
    // cope with a choice that is still being set up.
    connect(m_drives, &QComboBox::currentIndexChanged, this, &ExchangeDestination::Changed);
    connect(m_path, &QLineEdit::textChanged, this, &ExchangeDestination::Changed);
    connect(m_cmdPath, &QPushButton::clicked, this, &ExchangeDestination::cmdPath_Click);
}

// Can be called again with another list: the old drives go first, and the choice is made anew.
// With no drives, a folder already in the field stays, because only an empty field is filled with
// the offered one.
void ExchangeDestination::Init(const QStringList& removableDrives)
{
    m_drives->clear();
    for (const QString& d : removableDrives)
        m_drives->addItem(d, d);
    m_optRem->setEnabled(!removableDrives.isEmpty());
    if (!removableDrives.isEmpty()) {
        m_drives->setCurrentIndex(0);
        m_optRem->setChecked(true);
    } else {
        m_optFolder->setChecked(true);
    }
    // Checking an option in code emits toggled but not clicked, so the connected handlers do not
    // run and the controls are brought in line here. This also keeps the picker shut.
    optDestination_Click();
}

void ExchangeDestination::Remember()
{
    // A run through a stick leaves the remembered folder as it was.
    if (m_optFolder->isChecked())
        ExchangeFolders::Remember(m_path->text());
}

void ExchangeDestination::showFolder(const QString& folder)
{
    m_path->setText(folder);
    // The end of a long path, with the folder's own name, stays in sight; the tool tip shows the
    // whole.
    m_path->setCursorPosition(int(folder.size()));
    m_path->setToolTip(folder);
}

void ExchangeDestination::InitRemovableDrives()
{
    QStringList drives;
    for (const QString& d : mod_Sys::GetRemovableDrives(mod_Main::Drives()))
        drives << d;
    Init(drives);
}

QString ExchangeDestination::Destination() const
{
    // The path comes from the item's data, as the box may show it shortened: "/media/stick" gives
    // "/media/stick/". With no current item the data is an invalid variant, whose text is empty,
    // and so the result is empty too.
    if (m_optRem->isChecked())
        return ExchangeFolders::WithSlash(m_drives->currentData().toString());
    if (m_optFolder->isChecked())
        return ExchangeFolders::WithSlash(m_path->text());
    return QString();
}

void ExchangeDestination::optDestination_Click()
{
    try {
        const bool folder = m_optFolder->isChecked();
        m_drives->setEnabled(m_optRem->isChecked());
        // Leaving the folder option drops the folder shown, even one chosen in the picker; coming
        // back starts again from the offered folder.
        if (!folder) {
            m_path->clear();
            m_path->setToolTip(QString());
        } else if (m_path->text().isEmpty()) {
            // The field shows the folder the run will use, before any choice in the picker.
            showFolder(offeredFolder());
        }
        m_path->setEnabled(folder);
        m_label->setEnabled(folder);
        m_cmdPath->setEnabled(folder);
        // Changing the field's text above has already emitted Changed once, so one click can
        // signal twice. This one covers a switch that leaves the text alone, and comes when the
        // enabled states are final.
        Q_EMIT Changed();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("optDestination_Click"));
    }
}

void ExchangeDestination::cmdPath_Click()
{
    try {
        const QString start = m_path->text().isEmpty() ? offeredFolder() : m_path->text();
        const QString chosen = dlg_Path::Choose(window(), start);
        // An empty answer keeps the field, and with it the destination, as it was.
        if (chosen.isEmpty())
            return;
        showFolder(chosen);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("cmdPath_Click"));
    }
}
