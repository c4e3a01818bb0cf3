#include "classes/dlg_Path.h"

#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "platform/base/EntryWay.h"
#include "platform/base/WayListing.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/forms/WayFolderModel.h"
#include "platform/shell/Drives.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString withSlash(const QString& path)
{
    return ExchangeFolders::WithSlash(path);
}

} // namespace

dlg_Path::dlg_Path(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_Path"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The chosen volume is the one top item of the tree, its folders listed as the way reaches them.
    m_model = new forms::WayFolderModel(forms::WayFolderModel::Shows::Folders, this);

    Label3 = new QLabel(QStringLiteral("Laufwerk"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ExchangeFolders::MakeBlue(Label3);
    dlbDrive = new QComboBox(this);
    dlbDrive->setObjectName(QStringLiteral("dlbDrive"));
    Label3->setBuddy(dlbDrive);
    lblFolder = new QLabel(QStringLiteral("Ordner"), this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    ExchangeFolders::MakeBlue(lblFolder);
    ftvFolder = new QTreeView(this);
    ftvFolder->setObjectName(QStringLiteral("ftvFolder"));
    ftvFolder->setModel(m_model);
    ftvFolder->setIndentation(20);
    ftvFolder->setHeaderHidden(true);
    ftvFolder->setUniformRowHeights(true);
    ftvFolder->setSelectionMode(QAbstractItemView::SingleSelection);

    // Her own data folder lies in a hidden folder of her home („~/.local/share/…“): shown on request.
    chkHidden = new QCheckBox(QStringLiteral("Versteckte Ordner anzeigen"), this);
    chkHidden->setObjectName(QStringLiteral("chkHidden"));

    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this, QStringLiteral("Ok"));
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(dlbDrive);
    layout->addSpacing(6);
    layout->addWidget(lblFolder);
    layout->addWidget(ftvFolder, 1);
    layout->addWidget(chkHidden);
    layout->addLayout(buttons.Row);
    resize(360, 420);
    setTabOrder(dlbDrive, ftvFolder);
    setTabOrder(ftvFolder, chkHidden);
    setTabOrder(chkHidden, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    for (const shell::Volume& v : mod_Main::Drives().Mounted())
        if (QFileInfo(v.rootPath).isDir() && dlbDrive->findData(v.rootPath) < 0)
            dlbDrive->addItem(v.rootPath, v.rootPath);

    connect(dlbDrive, &QComboBox::currentIndexChanged, this, [this] { dlbDrive_Change(); });
    connect(ftvFolder->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ftvFolder_Select(current); });
    // A double click (or Return) on a link that is not followed says it, with whose it is: the tree
    // opens nothing there, and its tool tip alone is easily missed.
    connect(ftvFolder, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (m_model->IsRefused(index))
            forms::MsgBox(m_model->RefusedSentence(index) +
                              QStringLiteral("\n\n» Wählen Sie einen anderen Ordner."),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation);
    });
    connect(chkHidden, &QCheckBox::toggled, this, [this] { chkHidden_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &dlg_Path::reject);
}

dlg_Path::~dlg_Path()
{
    forms::DisconnectChildren(this);
}

bool dlg_Path::IsPathAvailable(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    QDir dir(path);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System);
    // Listing a folder that cannot be read gives nothing even where the folder is not empty.
    return dir.isReadable();
}

QString dlg_Path::VolumeOf(const QString& path, const QStringList& mountPoints)
{
    const QString p = withSlash(QDir::cleanPath(path));
    QString best;
    for (const QString& mp : mountPoints)
        if (p.startsWith(withSlash(mp)) && withSlash(mp).size() > withSlash(best).size())
            best = mp;
    if (best.isEmpty() && mountPoints.contains(QStringLiteral("/")))
        best = QStringLiteral("/");
    return best;
}

QString dlg_Path::Choose(QWidget* parent, const QString& start)
{
    dlg_Path picker(parent);
    picker.setSelPath(start);
    forms::Exec(picker);
    return picker.SelPath();
}

void dlg_Path::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    fActivate();
    m_shownFirst = m_selPath;
}

void dlg_Path::fActivate()
{
    QString start = m_startPath.trimmed();
    if (start.isEmpty())
        start = QDir::homePath();
    start = QDir::cleanPath(QDir(start).absolutePath());
    // A start behind a link the way does not pass opens at that link, shown and not entered: nothing
    // behind it is listed or looked at to find the folder. A start folder that is gone opens at the
    // nearest folder above it that is still there.
    if (const EntryWay::Reached way = EntryWay::ToFolder(start, EntryWay::Rule::Shared); way.Refused())
        start = way.refusedLink;
    else if (!way.folder)
        start = EntryWay::NearestShown(start);

    QStringList mounts;
    for (int i = 0; i < dlbDrive->count(); ++i)
        mounts << dlbDrive->itemData(i).toString();
    const QString volume = VolumeOf(start, mounts);
    const int index = dlbDrive->findData(volume);
    if (index < 0)
        return;
    if (dlbDrive->currentIndex() != index) {
        const QSignalBlocker block(dlbDrive);
        dlbDrive->setCurrentIndex(index);
    }
    dlbDrive_Change();
    if (withSlash(start) != withSlash(volume) && m_lastGoodDrive == volume)
        selectFolder(start);
}

QList<forms::TypedPart> dlg_Path::StoreAtEnd()
{
    if (!m_activated || m_selPath.isEmpty() || m_selPath == m_shownFirst)
        return {};
    return {
        {{QStringLiteral("Der Ordner wurde nicht übernommen.")}, {{QStringLiteral("Ordner"), m_selPath}}}};
}

void dlg_Path::dlbDrive_Change()
{
    const QString root = dlbDrive->currentData().toString();
    if (!IsPathAvailable(root)) {
        forms::MsgBox(root + QStringLiteral(" ist nicht verfügbar."), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation);
        const QSignalBlocker block(dlbDrive);
        dlbDrive->setCurrentIndex(dlbDrive->findData(m_lastGoodDrive));
        return;
    }
    m_lastGoodDrive = root;
    m_model->setTop(root);
    lblFolder->setText(QStringLiteral("Ordner auf Laufwerk '") + root + QStringLiteral("'"));
    selectFolder(root);
}

void dlg_Path::chkHidden_Click()
{
    // The tree is listed anew from the volume down, the folder chosen chosen again.
    const QString chosen = m_selPath;
    m_model->setShowHidden(chkHidden->isChecked());
    if (m_lastGoodDrive.isEmpty())
        return;
    m_model->setTop(m_lastGoodDrive);
    selectFolder(chosen.isEmpty() ? m_lastGoodDrive : chosen);
}

void dlg_Path::selectFolder(const QString& path)
{
    // The folders above it are listed on the way down, each as the way reaches it.
    const QModelIndex index = m_model->IndexOf(path);
    if (!index.isValid())
        return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ftvFolder->expand(up);
    ftvFolder->setCurrentIndex(index);
    ftvFolder->expand(index);
    ftvFolder->scrollTo(index);
}

void dlg_Path::ftvFolder_Select(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    const QString path = m_model->PathOf(current);
    if (!path.isEmpty())
        m_selPath = withSlash(path);
}

void dlg_Path::setGoal(EntryWay::Goal goal)
{
    m_goal = goal;
    m_model->setGoal(goal);
}

bool dlg_Path::choiceRefused() const
{
    if (m_selPath.isEmpty())
        return false;
    const EntryWay::Reached way = EntryWay::ToFolder(m_selPath, EntryWay::Rule::Shared);
    if (!way.Refused())
        return false;
    forms::MsgBox(QStringLiteral("Auf dem Weg zum Ordner  '%1'  liegt %2, und der Ordner wird nicht "
                                 "gewählt.\n\n» Wählen Sie einen anderen Ordner.")
                      .arg(m_selPath, EntryWay::RefusedLinkClause(way, m_goal)),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation);
    return true;
}

void dlg_Path::accept()
{
    // A folder behind a link that is not followed is not taken: the picker stays open for another.
    if (choiceRefused())
        return;
    QDialog::accept();
}

void dlg_Path::reject()
{
    m_selPath.clear();
    QDialog::reject();
}

void dlg_Path::closeEvent(QCloseEvent* event)
{
    // The close box ends the dialog as "Ok" does: the folder chosen last is the answer.
    if (isVisible()) {
        accept();
        if (isVisible()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
