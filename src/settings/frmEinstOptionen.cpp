#include "settings/frmEinstOptionen.h"

#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/base/Accounts.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/base/PrintableName.h"
#include "platform/controls/GridTable.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"
#include "settings/NotationList.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Form = QStringLiteral("frmEinstOptionen");

const int FontSizes[] = {7, 8, 10, 12, 14, 18, 24};
// The grades from "3 +" to "6 +" that can mark a critical pupil, with their grade values.
const struct {
    const char* text;
    qint32 value;
} CritNos[] = {{"3 +", 275}, {"3", 300},     {"3 -", 325},   {"3 - 4", 350}, {"4 +", 375},
               {"4", 400},   {"4 -", 425},   {"4 - 5", 450}, {"5 +", 475},   {"5", 500},
               {"5 -", 525}, {"5 - 6", 550}, {"6 +", 575}};

// The defaults of the options object, which a list falls back on for a stored value it lacks.
constexpr qint32 DefNosListFontSize = 8;
constexpr qint32 DefNosEingFontSize = 10;
constexpr qint32 DefZgnTexteFontSize = 11;
constexpr qint32 DefNosListNosFormat = 4;
constexpr qint32 DefNosListCritNo = 500;

const QString RowZgnDB = QStringLiteral("FolderZgnDB");
const QString RowTextDB = QStringLiteral("FolderTextDB");
const QString RowAutoBackup = QStringLiteral("FolderAutoBackup");
const QString RowBackup = QStringLiteral("FolderBackup");
const QString RowDataExch = QStringLiteral("FolderDataExch");

QComboBox* list(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QCheckBox* check(const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// A read-only number field with its arrows beside it.
UpDown* arrows(const QString& name, QLineEdit*& field, const QString& fieldName, qint32 min, qint32 max,
               QWidget* parent)
{
    field = new QLineEdit(parent);
    field->setObjectName(fieldName);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    auto* ud = new UpDown(parent);
    ud->setObjectName(name);
    ud->setRange(min, max);
    ud->setBuddy(field);
    return ud;
}

QHBoxLayout* pair(QWidget* a, QWidget* b)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch(1);
    return row;
}

void fillSizes(QComboBox* c, int from, int to)
{
    for (int s = from; s <= to; ++s)
        c->addItem(QString::number(s));
}

// Selects the entry that shows the number, else the one of the option's default.
void selectNumber(QComboBox* c, qint32 value, qint32 fallback)
{
    int i = c->findText(QString::number(value));
    if (i < 0)
        i = c->findText(QString::number(fallback));
    c->setCurrentIndex(i);
}

// Selects the entry at the index, else the one at the default's index.
void selectIndex(QComboBox* c, qint32 index, qint32 fallback)
{
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : fallback);
}

// The chosen folder without its last separator, a root folder as it is.
QString folderWithoutSeparator(const QString& folder)
{
    if (QDir(folder).isRoot() || !(folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        return folder;
    return folder.left(folder.size() - 1);
}

} // namespace

frmEinstOptionen::frmEinstOptionen(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(Caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // " Notenübersicht  "
    auto* tabList = new QWidget(SSTab1);
    cboNosListFontSize = list(QStringLiteral("cboNosListFontSize"), tabList);
    udNosListFasColWidth = arrows(QStringLiteral("udNosListFasColWidth"), txtNosListFasColWidth,
                                  QStringLiteral("txtNosListFasColWidth"), 1, 500, tabList);
    cboNosFormat = list(QStringLiteral("cboNosFormat"), tabList);
    QFont mono = cboNosFormat->font();
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamily(QStringLiteral("Courier New"));
    cboNosFormat->setFont(mono);
    cboNosFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < 2; ++i) {
        shpBackColor[i] = new QFrame(this);
        shpBackColor[i]->setObjectName(QStringLiteral("shpBackColor_%1").arg(i));
        shpBackColor[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        shpBackColor[i]->setAutoFillBackground(true);
        shpBackColor[i]->setFixedSize(60, 20);
        cmdPalette[i] = new QPushButton(QStringLiteral("..."), this);
        cmdPalette[i]->setObjectName(QStringLiteral("cmdPalette_%1").arg(i));
        cmdPalette[i]->setToolTip(QStringLiteral("Hintergrundfarbe ändern"));
        cmdPalette[i]->setAutoDefault(false);
        cmdPalette[i]->setFixedWidth(cmdPalette[i]->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                                     16);
        connect(cmdPalette[i], &QPushButton::clicked, this, [this, i] { cmdPalette_Click(i); });
    }
    auto* fraEdit = new QGroupBox(QStringLiteral("Bearbeiten"), tabList);
    chkNosListMoveActCell =
        check(QStringLiteral("chkNosListMoveActCell"),
              QStringLiteral("Markierung nach dem Drücken der Eingabetaste verschieben"), fraEdit);
    cboNosListMoveDir = list(QStringLiteral("cboNosListMoveDir"), fraEdit);
    auto* editLayout = new QHBoxLayout(fraEdit);
    editLayout->addWidget(chkNosListMoveActCell);
    editLayout->addWidget(cboNosListMoveDir);
    editLayout->addStretch(1);
    auto* fraCrit = new QGroupBox(QStringLiteral("Kritische Schüler"), tabList);
    chkCritNosMarked = check(QStringLiteral("chkCritNosMarked"),
                             QStringLiteral("Fachnote hervorheben wenn schlechter als Note"), fraCrit);
    cboCritNo = list(QStringLiteral("cboCritNo"), fraCrit);
    auto* critLayout = new QHBoxLayout(fraCrit);
    critLayout->addWidget(chkCritNosMarked);
    critLayout->addWidget(cboCritNo);
    critLayout->addStretch(1);

    auto* listGrid = new QGridLayout(tabList);
    listGrid->addWidget(new QLabel(QStringLiteral("Schriftgröße :"), tabList), 0, 0);
    listGrid->addLayout(pair(cboNosListFontSize, new QWidget(tabList)), 0, 1);
    listGrid->addWidget(new QLabel(QStringLiteral("Spaltenbreite :"), tabList), 1, 0);
    listGrid->addLayout(pair(txtNosListFasColWidth, udNosListFasColWidth), 1, 1);
    listGrid->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe für aktive Tabellen-Zelle :"), tabList),
                        2, 0);
    listGrid->addLayout(pair(shpBackColor[0], cmdPalette[0]), 2, 1);
    // The notation examples are long: their list takes the whole row below its label.
    listGrid->addWidget(new QLabel(QStringLiteral("Notenformat :"), tabList), 3, 0);
    listGrid->addWidget(cboNosFormat, 4, 0, 1, 2);
    listGrid->addWidget(fraEdit, 5, 0, 1, 2);
    listGrid->addWidget(fraCrit, 6, 0, 1, 2);
    listGrid->setRowStretch(7, 1);
    listGrid->setColumnStretch(1, 1);
    SSTab1->addTab(tabList, QStringLiteral(" Notenübersicht  "));

    // " Noteneingabe  "
    auto* tabEntry = new QWidget(SSTab1);
    cboNosEingFontSize = list(QStringLiteral("cboNosEingFontSize"), tabEntry);
    shpBackColor[1]->setParent(tabEntry);
    cmdPalette[1]->setParent(tabEntry);
    auto* entryGrid = new QGridLayout(tabEntry);
    entryGrid->addWidget(new QLabel(QStringLiteral("Schriftgröße :"), tabEntry), 0, 0);
    entryGrid->addLayout(pair(cboNosEingFontSize, new QWidget(tabEntry)), 0, 1);
    entryGrid->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe für aktive Tabellen-Zelle :"), tabEntry),
                         1, 0);
    entryGrid->addLayout(pair(shpBackColor[1], cmdPalette[1]), 1, 1);
    entryGrid->setRowStretch(2, 1);
    entryGrid->setColumnStretch(1, 1);
    SSTab1->addTab(tabEntry, QStringLiteral(" Noteneingabe  "));

    // " Texteingabe "
    auto* tabText = new QWidget(SSTab1);
    cboFontSizeZgnTxt = list(QStringLiteral("cboFontSizeZgnTxt"), tabText);
    auto* textGrid = new QGridLayout(tabText);
    textGrid->addWidget(new QLabel(QStringLiteral("Standard-Schriftgröße für Zeugnistexte :"), tabText), 0,
                        0);
    textGrid->addLayout(pair(cboFontSizeZgnTxt, new QWidget(tabText)), 0, 1);
    textGrid->setRowStretch(1, 1);
    textGrid->setColumnStretch(1, 1);
    SSTab1->addTab(tabText, QStringLiteral(" Texteingabe "));

    // " Speicherort für Dateien "
    auto* tabFolders = new QWidget(SSTab1);
    lvwFolders = new QTreeWidget(tabFolders);
    lvwFolders->setObjectName(QStringLiteral("lvwFolders"));
    lvwFolders->setHeaderLabels({QStringLiteral("Datenart"), QStringLiteral("Speicherort")});
    lvwFolders->setRootIsDecorated(false);
    lvwFolders->setAllColumnsShowFocus(true);
    lvwFolders->header()->setStretchLastSection(true);
    lvwFolders->setColumnWidth(
        0, lvwFolders->fontMetrics().horizontalAdvance(QStringLiteral("Textvorschläge")) + 30);
    cmdChangeFolders = new QPushButton(QStringLiteral("Ändern..."), tabFolders);
    cmdChangeFolders->setObjectName(QStringLiteral("cmdChangeFolders"));
    cmdChangeFolders->setAutoDefault(false);
    cmdFolderStnd = new QPushButton(QStringLiteral("Standard wiederherstellen"), tabFolders);
    cmdFolderStnd->setObjectName(QStringLiteral("cmdFolderStnd"));
    cmdFolderStnd->setAutoDefault(false);
    auto* folderButtons = new QHBoxLayout;
    folderButtons->addStretch(1);
    folderButtons->addWidget(cmdChangeFolders);
    folderButtons->addWidget(cmdFolderStnd);
    auto* folderLayout = new QVBoxLayout(tabFolders);
    folderLayout->addWidget(lvwFolders, 1);
    folderLayout->addLayout(folderButtons);
    SSTab1->addTab(tabFolders, QStringLiteral(" Speicherort für Dateien "));

    // " Datensicherheit "
    auto* tabSafety = new QWidget(SSTab1);
    chkAutoCheckDB = check(QStringLiteral("chkAutoCheckDB"),
                           QStringLiteral("Datenbank bei Programmstart prüfen und komprimieren"), tabSafety);
    chkAutoBackupDB = check(QStringLiteral("chkAutoBackupDB"),
                            QStringLiteral("Automatische Datensicherung bei Programmstart"), tabSafety);
    updCountAutoBackups = arrows(QStringLiteral("updCountAutoBackups"), txtCountAutoBackups,
                                 QStringLiteral("txtCountAutoBackups"), 1, 30, tabSafety);
    auto* safetyGrid = new QGridLayout(tabSafety);
    safetyGrid->addWidget(chkAutoCheckDB, 0, 0, 1, 2);
    safetyGrid->addWidget(chkAutoBackupDB, 1, 0, 1, 2);
    safetyGrid->addWidget(new QLabel(QStringLiteral("Max. Anzahl Sicherungskopien :"), tabSafety), 2, 0);
    safetyGrid->addLayout(pair(txtCountAutoBackups, updCountAutoBackups), 2, 1);
    safetyGrid->setColumnMinimumWidth(0, 220);
    safetyGrid->setRowStretch(3, 1);
    safetyGrid->setColumnStretch(1, 1);
    SSTab1->addTab(tabSafety, QStringLiteral(" Datensicherheit "));

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    // Wide enough for the five tabs side by side.
    setMinimumSize(std::max(600, SSTab1->tabBar()->sizeHint().width() + 40), 400);

    const auto labelAt = [](QGridLayout* grid, int row) {
        const QLayoutItem* item = grid->itemAtPosition(row, 0);
        const auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    };
    const auto colour = [this](int index) {
        return [this, index] {
            const QColor c = GridTable::FromWindowsColor(m_color[index]);
            return QStringLiteral("Rot %1, Grün %2, Blau %3").arg(c.red()).arg(c.green()).arg(c.blue());
        };
    };
    // The list beside a box says what the box switches on: it is named by the box's text.
    forms::ShownFields& overview = m_shown[SSTab1->indexOf(tabList)];
    overview.Add(labelAt(listGrid, 0), cboNosListFontSize);
    overview.Add(labelAt(listGrid, 1), txtNosListFasColWidth);
    overview.Add(labelAt(listGrid, 2), colour(0));
    overview.Add(labelAt(listGrid, 3), cboNosFormat);
    overview.Add(chkNosListMoveActCell->text(), chkNosListMoveActCell);
    overview.Add(chkNosListMoveActCell->text(), cboNosListMoveDir);
    overview.Add(chkCritNosMarked->text(), chkCritNosMarked);
    overview.Add(chkCritNosMarked->text(), cboCritNo);
    forms::ShownFields& entry = m_shown[SSTab1->indexOf(tabEntry)];
    entry.Add(labelAt(entryGrid, 0), cboNosEingFontSize);
    entry.Add(labelAt(entryGrid, 1), colour(1));
    m_shown[SSTab1->indexOf(tabText)].Add(labelAt(textGrid, 0), cboFontSizeZgnTxt);
    forms::ShownFields& safety = m_shown[SSTab1->indexOf(tabSafety)];
    safety.Add(chkAutoCheckDB->text(), chkAutoCheckDB);
    safety.Add(chkAutoBackupDB->text(), chkAutoBackupDB);
    safety.Add(labelAt(safetyGrid, 2), txtCountAutoBackups);

    connect(chkNosListMoveActCell, &QCheckBox::clicked, this, &frmEinstOptionen::chkNosListMoveActCell_Click);
    connect(chkCritNosMarked, &QCheckBox::clicked, this, &frmEinstOptionen::chkCritNosMarked_Click);
    connect(chkAutoBackupDB, &QCheckBox::clicked, this, &frmEinstOptionen::chkAutoBackupDB_Click);
    connect(cmdChangeFolders, &QPushButton::clicked, this, &frmEinstOptionen::cmdChangeFolders_Click);
    connect(cmdFolderStnd, &QPushButton::clicked, this, &frmEinstOptionen::cmdFolderStnd_Click);
    // A double click on a row changes its folder, as "Ändern..." does.
    connect(lvwFolders, &QTreeWidget::itemDoubleClicked, this,
            [this] { forms::PostClick(cmdChangeFolders); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_isCanceled = false;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmEinstOptionen::~frmEinstOptionen()
{
    forms::DisconnectChildren(this);
}

void frmEinstOptionen::Init(clsSettings* rAppSettings)
{
    m_settings = rAppSettings;
    Form_Load();
    for (forms::ShownFields& tab : m_shown)
        tab.Take();
}

void frmEinstOptionen::fillLists()
{
    for (QComboBox* c : {cboNosListFontSize, cboNosEingFontSize})
        for (int s : FontSizes)
            c->addItem(QString::number(s));
    fillSizes(cboFontSizeZgnTxt, 8, 16);
    cboNosFormat->addItems(NotationList::Entries().mid(0, 6));
    cboNosListMoveDir->addItems({QStringLiteral("nach unten"), QStringLiteral("nach rechts")});
    for (const auto& c : CritNos)
        cboCritNo->addItem(QString::fromUtf8(c.text), c.value);
}

void frmEinstOptionen::Form_Load()
{
    m_isCanceled = true;
    m_loaded.clear();
    try {
        fillLists();
        m_opt = m_settings ? m_settings->Optionen() : nullptr;
        if (!m_opt)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Programmoptionen fehlen."), Form);
        clsSettingsOpt& o = *m_opt;
        // A stored value a list lacks shows the option's default, arrows the nearest limit; OK then
        // stores what is shown.
        selectNumber(cboNosListFontSize, o.NosListFontSize(), DefNosListFontSize);
        loaded("NosListFontSize");
        udNosListFasColWidth->setValue(o.NosListFasColWidth());
        loaded("NosListFasColWidth");
        showColor(0, o.NosListBackColorActCell());
        loaded("NosListBackColorActCell");
        selectIndex(cboNosFormat, o.NosListNosFormat() - 3, DefNosListNosFormat - 3);
        loaded("NosListNosFormat");
        chkNosListMoveActCell->setChecked(o.IsNosListMoveActCellOn());
        loaded("IsNosListMoveActCellOn");
        selectIndex(cboNosListMoveDir, o.NosListMoveDirActCell(), 0);
        loaded("NosListMoveDirActCell");
        chkNosListMoveActCell_Click();
        chkCritNosMarked->setChecked(o.IsNosListCritNosMarked());
        loaded("IsNosListCritNosMarked");
        int crit = cboCritNo->findData(o.NosListCritNo());
        cboCritNo->setCurrentIndex(crit >= 0 ? crit : cboCritNo->findData(DefNosListCritNo));
        loaded("NosListCritNo");
        chkCritNosMarked_Click();
        selectNumber(cboNosEingFontSize, o.NosEingFontSize(), DefNosEingFontSize);
        loaded("NosEingFontSize");
        showColor(1, o.NosEingBackColorActCell());
        loaded("NosEingBackColorActCell");
        selectNumber(cboFontSizeZgnTxt, o.ZgnTexteFontSize(), DefZgnTexteFontSize);
        loaded("ZgnTexteFontSize");

        lvwFolders->setCurrentItem(
            addFolderRow(RowZgnDB, QStringLiteral("Zeugnisdaten"), m_settings->GetNewAppDataPath()));
        addFolderRow(RowTextDB, QStringLiteral("Textvorschläge"), o.FolderTextDB());
        addFolderRow(RowAutoBackup, QStringLiteral("Auto-Backup"), o.FolderAutoBackup());
        addFolderRow(RowBackup, QStringLiteral("Backup"), o.FolderBackup());
        // No folder of its own means the documents folder, and the row says which that is.
        addFolderRow(RowDataExch, QStringLiteral("Datenaustausch"), m_settings->StndFolderDataExch());

        updCountAutoBackups->setEnabled(false);
        chkAutoCheckDB->setChecked(o.IsAutoCheckDbOn());
        loaded("IsAutoCheckDbOn");
        chkAutoBackupDB->setChecked(o.IsAutoBackupDbOn());
        loaded("IsAutoBackupDbOn");
        chkAutoBackupDB_Click();
        updCountAutoBackups->setValue(o.CountAutoBackups());
        // The field shows the number also while the arrows are off.
        txtCountAutoBackups->setText(QString::number(updCountAutoBackups->Value()));
        loaded("CountAutoBackups");
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

QTreeWidgetItem* frmEinstOptionen::addFolderRow(const QString& key, const QString& caption,
                                                const QString& folder)
{
    auto* row = new QTreeWidgetItem(lvwFolders, {caption, folder});
    row->setData(0, Qt::UserRole, key);
    return row;
}

void frmEinstOptionen::showColor(int index, qint32 windowsColor)
{
    m_color[index] = windowsColor;
    QPalette pal = shpBackColor[index]->palette();
    pal.setColor(QPalette::Window, GridTable::FromWindowsColor(windowsColor));
    shpBackColor[index]->setPalette(pal);
}

void frmEinstOptionen::chkNosListMoveActCell_Click()
{
    cboNosListMoveDir->setEnabled(chkNosListMoveActCell->checkState() != Qt::Unchecked);
}

void frmEinstOptionen::chkCritNosMarked_Click()
{
    cboCritNo->setEnabled(chkCritNosMarked->checkState() != Qt::Unchecked);
}

void frmEinstOptionen::chkAutoBackupDB_Click()
{
    updCountAutoBackups->setEnabled(chkAutoBackupDB->checkState() != Qt::Unchecked);
}

void frmEinstOptionen::cmdPalette_Click(int index)
{
    QColorDialog dlg(GridTable::FromWindowsColor(m_color[index]), this);
    dlg.setObjectName(QStringLiteral("cdlgColor"));
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    if (forms::Exec(dlg) != QDialog::Accepted || !dlg.selectedColor().isValid())
        return;
    showColor(index, GridTable::ToWindowsColor(dlg.selectedColor()));
}

namespace {

// The message for a chosen folder that holds a report-card database: whose it is and when it was last
// changed, that the next start works with it as it lies where she may change it (else that she may only
// read it, or not even that, and whom to ask), that her data stay in oldFolder, and that a copy of hers
// would replace it.
QString folderWithDatabaseText(const QString& newFolder, const QString& oldFolder)
{
    const QString name = AppFolders::ZgnDBFileName();
    QString text =
        QStringLiteral("Im Ordner '%1' liegt schon eine Zeugnisdatenbank „%2“.").arg(newFolder, name);
    // Whose it is and when it was last changed tell her whether it is the class's database she means;
    // only a file's own owner, rights and time are said, never those of whatever a link leads to.
    struct stat st {};
    const bool file =
        ::lstat(QFile::encodeName(AppFolders::WithTrailingSeparator(newFolder) + name).constData(), &st) ==
            0 &&
        S_ISREG(st.st_mode);
    const bool own = file && st.st_uid == ::geteuid();
    // Another account's file is hers to change only where its mode shares it with her, as the start
    // judges it; her own where she left herself the right.
    const bool mayChange = !file || (own ? (st.st_mode & S_IWUSR) != 0 : Accounts::ModeGrants(st, true));
    const bool mayRead = !file || (own ? (st.st_mode & S_IRUSR) != 0 : Accounts::ModeGrants(st, false));
    const QString owner = file ? PrintableName::Of(Accounts::NameOf(st.st_uid)) : QString();
    if (mayChange)
        text +=
            QStringLiteral(" Ab dem nächsten Start arbeitet das Programm mit ihr, so wie sie dort liegt.");
    if (file) {
        const QDateTime changed = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtim.tv_sec));
        text += QStringLiteral(" Sie gehört %1 „%2“ und wurde zuletzt am %3 um %4 Uhr geändert.")
                    .arg(own ? QStringLiteral("Ihrem Benutzerkonto") : QStringLiteral("dem Benutzerkonto"),
                         owner, changed.toString(QStringLiteral("dd.MM.yyyy")),
                         changed.toString(QStringLiteral("HH:mm")));
    }
    // What she may not change, no start of hers works with: she is told so, and whom to ask.
    if (!mayChange)
        text +=
            QStringLiteral(" Ihr Benutzerkonto darf sie %1; mit ihr arbeiten können Sie erst, wenn sie für "
                           "Sie zum Ändern freigegeben ist.")
                .arg(mayRead ? QStringLiteral("nur lesen, nicht ändern") : QStringLiteral("nicht öffnen"));
    text +=
        QStringLiteral("\n\nIhre bisherigen Zeugnisdaten, Textvorschläge und Sicherungen bleiben im Ordner "
                       "'%1'; wählen Sie ihn wieder als Datenordner, um mit ihnen weiterzuarbeiten. "
                       "Kopieren Sie Ihre Datei „%2“ nicht in den neuen Ordner: Sie würde die "
                       "Zeugnisdatenbank ersetzen, die dort liegt.")
            .arg(oldFolder, name);
    if (!mayChange)
        text += own ? QStringLiteral(
                          "\n\n» Geben Sie Ihrem Benutzerkonto in den Eigenschaften der Datei „%1“ das "
                          "Recht, sie zu ändern, oder bitten Sie Ihren Administrator darum.")
                          .arg(name)
                    : QStringLiteral("\n\n» Bitten Sie die Person mit dem Benutzerkonto „%1“ oder Ihren "
                                     "Administrator, sie für Sie zum Ändern freizugeben.")
                          .arg(owner);
    return text;
}

// The folders of the data folder that go along with the database, as far as oldFolder holds them: „den
// Ordner „Texte““, „die Ordner „Texte“ und „Backup““, …; empty where it holds none.
QString foldersThatGoAlong(const QString& oldFolder)
{
    QStringList there;
    for (const QString& folder :
         {QStringLiteral("Texte"), QStringLiteral("Backup"), QStringLiteral("AutoBackup")})
        if (QFileInfo(AppFolders::WithTrailingSeparator(oldFolder) + folder).isDir())
            there << QStringLiteral("„%1“").arg(folder);
    if (there.isEmpty())
        return QString();
    if (there.size() == 1)
        return QStringLiteral("den Ordner ") + there.first();
    const QString last = there.takeLast();
    return QStringLiteral("die Ordner ") + there.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

} // namespace

QString frmEinstOptionen::NewDataFolderText(const QString& newFolder, const QString& oldFolder)
{
    // What the next start does (clsApp): a folder the teacher chose is asked about before anything
    // goes there, the standard folder is filled unasked. Nothing of the folder in use is taken along.
    const QString missing = AppFolders::IsStandardDataFolder(newFolder)
                                ? QStringLiteral("legt es dort eine neue, leere an")
                                : QStringLiteral("fragt es, ob es dort eine neue, leere anlegen soll");
    const QString next =
        QStringLiteral("Ab dem nächsten Start arbeitet das Programm mit der Zeugnisdatenbank "
                       "„%1“ im Ordner '%2'; gibt es sie dann nicht, %3.")
            .arg(AppFolders::ZgnDBFileName(), newFolder, missing);
    if (AppFolders::IsInside(newFolder, oldFolder) && AppFolders::IsInside(oldFolder, newFolder))
        return next;
    // A folder that holds a database already (a colleague's class folder) is worked in as it lies: a
    // copy of hers would replace the one all its members work with.
    const QString database = AppFolders::WithTrailingSeparator(newFolder) + AppFolders::ZgnDBFileName();
    if (!NothingAt(database))
        return folderWithDatabaseText(newFolder, oldFolder);
    // What belongs to the data folder goes along, or the next start begins with the delivered
    // proposals and without her backups.
    // Only what lies there is named: a folder the old one lacks cannot be copied.
    const QString folders = foldersThatGoAlong(oldFolder);
    const QString what =
        folders.isEmpty() ? QStringLiteral("die Datei „%1“").arg(AppFolders::ZgnDBFileName())
                          : QStringLiteral("die Datei „%1“ und %2").arg(AppFolders::ZgnDBFileName(), folders);
    QString text =
        next + QStringLiteral("\n\nIhre bisherigen Zeugnisdaten, Textvorschläge und Sicherungen "
                              "bleiben im Ordner '%1': Um mit ihnen weiterzuarbeiten, kopieren "
                              "Sie nach dem Beenden des Programms %2 von dort in den neuen Ordner.")
                   .arg(oldFolder, what);
    // A copy keeps the rights of her files, which are hers alone outside a group folder: in the
    // group's folder the colleagues could not open them. A file the program did not make is not the
    // program's to open up to others.
    if (FolderShare::IsShared(newFolder) && !FolderShare::IsShared(oldFolder))
        text += QStringLiteral("\n\nDer neue Ordner ist ein Gruppenordner: Geben Sie den kopierten Dateien "
                               "und Ordnern dort das Lese- und Schreibrecht der Gruppe (etwa mit "
                               "„chmod -R g+rwX“), sonst können die anderen Mitglieder der Gruppe nicht "
                               "mit ihnen arbeiten.");
    return text;
}

void frmEinstOptionen::cmdChangeFolders_Click()
{
    try {
        QTreeWidgetItem* row = lvwFolders->currentItem();
        if (!row || !m_opt)
            return;
        const QString key = row->data(0, Qt::UserRole).toString();
        QString folder;
        {
            dlg_Path picker(this);
            picker.setSelPath(row->text(1));
            // A link refused on the way is said with what the folder is for.
            if (key == RowZgnDB)
                picker.setGoal(EntryWay::Goal::DataFolder);
            else if (key == RowTextDB)
                picker.setGoal(EntryWay::Goal::TextFolder);
            else if (key == RowAutoBackup || key == RowBackup)
                picker.setGoal(EntryWay::Goal::BackupFolder);
            forms::Exec(picker);
            folder = picker.SelPath();
        }
        if (folder.isEmpty())
            return;
        folder = folderWithoutSeparator(folder);
        if (key == RowZgnDB)
            m_settings->SetNewAppDataPath(folder);
        else if (key == RowTextDB)
            m_opt->setFolderTextDB(folder);
        else if (key == RowAutoBackup)
            m_opt->setFolderAutoBackup(folder);
        else if (key == RowBackup)
            m_opt->setFolderBackup(folder);
        else if (key == RowDataExch)
            setFolderDataExch(folder);
        row->setText(1, folder);
        if (key == RowZgnDB)
            forms::MsgBox(NewDataFolderText(folder, folderWithoutSeparator(m_settings->AppDataPath())),
                          forms::Buttons::OKOnly, forms::Icon::Information, Caption());
        // From now on every way of closing stores the options.
        cmdCancel->setText(QStringLiteral("Schließen"));
        m_isCanceled = false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdChangeFolders_Click"));
    }
}

void frmEinstOptionen::cmdFolderStnd_Click()
{
    try {
        QTreeWidgetItem* row = lvwFolders->currentItem();
        if (!row || !m_opt)
            return;
        const QString key = row->data(0, Qt::UserRole).toString();
        QString folder;
        if (key == RowZgnDB) {
            // Written as a folder chosen in the picker is: without its last separator.
            folder = folderWithoutSeparator(m_settings->StndFolderZgnDB());
            m_settings->SetNewAppDataPath(folder);
        } else if (key == RowTextDB) {
            folder = m_settings->StndFolderTextDB();
            m_opt->setFolderTextDB(folder);
        } else if (key == RowAutoBackup) {
            folder = m_settings->StndFolderAutoBackup();
            m_opt->setFolderAutoBackup(folder);
        } else if (key == RowBackup) {
            folder = m_settings->StndFolderBackup();
            m_opt->setFolderBackup(folder);
        } else if (key == RowDataExch) {
            setFolderDataExch(QString());
            folder = m_settings->StndFolderDataExch();
        }
        row->setText(1, folder);
        if (key == RowZgnDB)
            forms::MsgBox(NewDataFolderText(folder, folderWithoutSeparator(m_settings->AppDataPath())),
                          forms::Buttons::OKOnly, forms::Icon::Information, Caption());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdFolderStnd_Click"));
    }
}

void frmEinstOptionen::setFolderDataExch(const QString& folder)
{
    m_opt->setFolderDataExch(folder);
    // The folder chosen here is the one the next export or import offers.
    ExchangeFolders::Forget();
}

void frmEinstOptionen::done(int r)
{
    if (!m_isCanceled) {
        // Options that did not reach the settings file were told about once; the dialog stays open
        // with them, so the teacher can try again or cancel.
        if (!SaveOptions()) {
            m_isCanceled = true;
            return;
        }
    }
    QDialog::done(r);
}

QList<forms::TypedPart> frmEinstOptionen::StoreAtEnd()
{
    QList<forms::TypedPart> parts;
    for (int i = 0; i < TabCount; ++i)
        if (const QList<forms::TypedField> changed = m_shown[i].Changed(); !changed.isEmpty())
            parts.append({{SSTab1->tabText(i).trimmed()}, changed});
    // After a folder was changed every way of closing stores, and so does the end.
    if (parts.isEmpty() && m_isCanceled)
        return {};
    const bool stored = SaveOptions();
    // The close that follows stores nothing more, so a refusal cannot keep the window open.
    m_isCanceled = true;
    if (!stored)
        return parts;
    for (forms::ShownFields& tab : m_shown)
        tab.Take();
    return {};
}

bool frmEinstOptionen::SaveOptions()
{
    try {
        if (!m_opt)
            return true;
        clsSettingsOpt& o = *m_opt;
        // Every option is set; a settings file that takes none of them is told once.
        const clsRegistry::OneMessage oneMessage;
        bool stored = true;
        if (isLoaded("NosListFontSize"))
            stored = o.setNosListFontSize(cboNosListFontSize->currentText().toInt()) && stored;
        if (isLoaded("NosListFasColWidth"))
            stored = o.setNosListFasColWidth(udNosListFasColWidth->Value()) && stored;
        if (isLoaded("NosListBackColorActCell"))
            stored = o.setNosListBackColorActCell(m_color[0]) && stored;
        if (isLoaded("NosListNosFormat"))
            stored = o.setNosListNosFormat(cboNosFormat->currentIndex() + 3) && stored;
        if (isLoaded("IsNosListMoveActCellOn"))
            stored =
                o.setIsNosListMoveActCellOn(chkNosListMoveActCell->checkState() != Qt::Unchecked) && stored;
        if (isLoaded("NosListMoveDirActCell"))
            stored = o.setNosListMoveDirActCell(cboNosListMoveDir->currentIndex()) && stored;
        if (isLoaded("IsNosListCritNosMarked"))
            stored = o.setIsNosListCritNosMarked(chkCritNosMarked->checkState() != Qt::Unchecked) && stored;
        if (isLoaded("NosListCritNo"))
            stored = o.setNosListCritNo(cboCritNo->currentData().toInt()) && stored;
        if (isLoaded("NosEingFontSize"))
            stored = o.setNosEingFontSize(cboNosEingFontSize->currentText().toInt()) && stored;
        if (isLoaded("NosEingBackColorActCell"))
            stored = o.setNosEingBackColorActCell(m_color[1]) && stored;
        if (isLoaded("ZgnTexteFontSize"))
            stored = o.setZgnTexteFontSize(cboFontSizeZgnTxt->currentText().toInt()) && stored;
        if (isLoaded("CountAutoBackups"))
            stored = o.setCountAutoBackups(updCountAutoBackups->Value()) && stored;
        if (isLoaded("IsAutoCheckDbOn"))
            stored = o.setIsAutoCheckDbOn(chkAutoCheckDB->checkState() != Qt::Unchecked) && stored;
        if (isLoaded("IsAutoBackupDbOn"))
            stored = o.setIsAutoBackupDbOn(chkAutoBackupDB->checkState() != Qt::Unchecked) && stored;
        return stored;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("Form_Unload"));
        return false;
    }
}
