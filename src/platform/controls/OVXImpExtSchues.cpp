/*
 * Leads the user from a text file of pupils to a ticked selection of them. showStep switches
 * between the two pages and reports title and button states to the host; ShowNextStep leaves the
 * first page only if readFile succeeds. readFile fills m_items and the visible list in the same
 * order, and Schues relies on that when it picks out the ticked pupils by index. Options and known
 * pupils have to be set before the file is read, since only readFile looks at them.
 */
#include "platform/controls/OVXImpExtSchues.h"

#include "platform/controls/ExtSchuesFile.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OpenFileDialog.h"
#include "platform/forms/Ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

OVXImpExtSchues::OVXImpExtSchues(QWidget* parent) : ImpAssistCtrl(parent)
{
    m_pages = new QStackedWidget(this);

    auto* page1 = new QWidget(m_pages);
    auto* info =
        new QLabel(QStringLiteral("Wählen Sie die Textdatei mit den Schülerdaten. Jede Zeile enthält\n"
                                  "    Name;Vorname;Geschlecht[;Konfession;Geburtsdatum;\n"
                                  "    Geburtsort 1;Geburtsort 2]\n"
                                  "getrennt durch Semikolon oder Tabulator; Geschlecht: m oder w."),
                   page1);
    txtFile = new QLineEdit(page1);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    auto* lblFile = new QLabel(QStringLiteral("&Datei :"), page1);
    lblFile->setBuddy(txtFile);
    cmdBrowse = new QPushButton(QStringLiteral("Durchsuchen..."), page1);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // In a dialog an auto-default button can be pressed by Enter; switched off, Enter in the file
    // field does not open the file choice.
    cmdBrowse->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(txtFile, 1);
    row->addWidget(cmdBrowse);
    auto* l1 = new QVBoxLayout(page1);
    l1->addWidget(info);
    l1->addSpacing(8);
    l1->addWidget(lblFile);
    l1->addLayout(row);
    l1->addStretch(1);

    auto* page2 = new QWidget(m_pages);
    lvwSchues = new QTreeWidget(page2);
    lvwSchues->setObjectName(QStringLiteral("lvwSchues"));
    lvwSchues->setRootIsDecorated(false);
    lvwSchues->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Geschl."),
                                QStringLiteral("Konf."), QStringLiteral("Geb.-Datum")});
    lvwSchues->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* l2 = new QVBoxLayout(page2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(new QLabel(QStringLiteral("Importiert werden die markierten Schüler:"), page2));
    l2->addWidget(lvwSchues, 1);

    m_pages->addWidget(page1);
    m_pages->addWidget(page2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // Fires for typing as well as for the setText in cmdBrowse_Click, so the host's next button
    // follows both.
    connect(txtFile, &QLineEdit::textChanged, this, [this] { emitState(); });
    connect(cmdBrowse, &QPushButton::clicked, this, &OVXImpExtSchues::cmdBrowse_Click);
}

// Emits TitleChanged and StepChanged through showStep, so the host connects to them before it
// calls this.
void OVXImpExtSchues::Init(const QString&, bool, const QString& vFolder)
{
    m_folder = vFolder;
    showStep(0);
}

void OVXImpExtSchues::AddKlaSchue(const QString& vName, const QString& vVorname)
{
    m_klaSchues.append({vName, vVorname});
}

void OVXImpExtSchues::cmdBrowse_Click()
{
    // The folder may be one others write: a colleague's link there is shown, never entered.
    forms::OpenFileDialog dlg(this, QStringLiteral("Datei mit Schülerdaten öffnen"),
                              txtFile->text().isEmpty() ? m_folder : txtFile->text(),
                              QStringLiteral("Textdateien (*.csv *.txt);;Alle Dateien (*)"));
    // On cancel the field keeps its text, and so the step state stays as it was.
    if (forms::Exec(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        txtFile->setText(dlg.selectedFiles().first());
}

bool OVXImpExtSchues::readFile()
{
    // An error returns before m_items and the list are touched, so both keep the content of the
    // last successful read.
    const ExtSchuesFile::Result r = ExtSchuesFile::ReadFile(txtFile->text(), m_option2);
    if (!r.Error.isEmpty()) {
        forms::MsgBox(r.Error, forms::Buttons::OKOnly, forms::Icon::Exclamation, window()->windowTitle());
        return false;
    }
    m_items = r.Items;
    lvwSchues->clear();
    for (const ExtSchueItem& it : m_items) {
        auto* row = new QTreeWidgetItem(lvwSchues);
        row->setText(0, it.Name);
        row->setText(1, it.Vorname);
        row->setText(2, it.Geschl == 1   ? QStringLiteral("m.")
                        : it.Geschl == 2 ? QStringLiteral("w.")
                                         : QString());
        row->setText(3, it.Konf);
        row->setText(4, it.GebDatum);
        bool known = false;
        // Both names must match exactly, including case: with "Berg", "Anna" in the class, "Berg",
        // "Anna" starts unticked but "berg", "Anna" ticked. Without option 1 every pupil starts
        // ticked.
        if (m_option1) {
            for (const auto& [name, vorname] : m_klaSchues)
                known = known || (name == it.Name && vorname == it.Vorname);
        }
        // Setting a check state is also what gives the row its tick box.
        row->setCheckState(0, known ? Qt::Unchecked : Qt::Checked);
        // Room above capitals for umlauts ("Özdemir").
        row->setSizeHint(0, QSize(lvwSchues->fontMetrics().horizontalAdvance(it.Name) + 36,
                                  lvwSchues->fontMetrics().height() + 6));
    }
    return true;
}

// The step is tested first, so the file is read only when leaving the first page. Each such move
// reads it again and rebuilds the list, which resets ticks the user had changed.
void OVXImpExtSchues::ShowNextStep()
{
    if (m_step == 0 && readFile())
        showStep(1);
}

void OVXImpExtSchues::ShowPrevStep()
{
    if (m_step == 1)
        showStep(0);
}

void OVXImpExtSchues::showStep(int step)
{
    m_step = step;
    m_pages->setCurrentIndex(step);
    Q_EMIT TitleChanged(step == 0 ? QStringLiteral("Schritt  1 von 2   -   Datei auswählen")
                                  : QStringLiteral("Schritt  2 von 2   -   Schüler auswählen"));
    emitState();
    if (step == 0)
        txtFile->setFocus();
    else
        lvwSchues->setFocus();
}

// The flags are previous, next and start. A file name of blanks alone counts as empty and keeps
// next disabled; whether the file can be read shows only in readFile.
void OVXImpExtSchues::emitState()
{
    if (m_step == 0)
        Q_EMIT StepChanged(false, !txtFile->text().trimmed().isEmpty(), false);
    else
        Q_EMIT StepChanged(true, false, true);
}

// Row i of the list stands for m_items[i], so the rows must not be sorted or removed on their own.
// Before a successful read the result is empty.
QList<ExtSchueItem> OVXImpExtSchues::Schues() const
{
    QList<ExtSchueItem> out;
    for (int i = 0; i < lvwSchues->topLevelItemCount() && i < m_items.size(); ++i) {
        if (lvwSchues->topLevelItem(i)->checkState(0) == Qt::Checked)
            out.append(m_items[i]);
    }
    return out;
}
