#include "textbank/frmTexteByNr.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "textbank/ToolIcons.h"
#include "textbank/clsTexte.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString FormName = QStringLiteral("frmTexteByNr");
}

frmTexteByNr::frmTexteByNr(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_texte(new clsTexte(nullptr, this))
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Text einfügen"));
    Label1 = new QLabel(QStringLiteral("Nr."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ed_TextNr = new QLineEdit(this);
    ed_TextNr->setObjectName(QStringLiteral("ed_TextNr"));
    ed_TextNr->setMaxLength(5);
    ed_TextNr->setFixedWidth(ed_TextNr->fontMetrics().horizontalAdvance(QStringLiteral("888888")) + 12);
    Label1->setBuddy(ed_TextNr);
    cmd_Insert = new QPushButton(ToolIcons::Insert(), QStringLiteral("Einfügen"), this);
    cmd_Insert->setObjectName(QStringLiteral("cmd_Insert"));
    cmd_Insert->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(Label1);
    row->addWidget(ed_TextNr);
    row->addWidget(cmd_Insert);
    row->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(ed_TextNr, cmd_Insert);

    // Enter presses the insert button, as a default button would in a dialog.
    connect(ed_TextNr, &QLineEdit::returnPressed, cmd_Insert, &QPushButton::click);
    connect(cmd_Insert, &QPushButton::clicked, this, &frmTexteByNr::cmd_Insert_Click);
}

frmTexteByNr::~frmTexteByNr()
{
    forms::DisconnectChildren(this);
}

void frmTexteByNr::setIsGeschlM(bool v)
{
    m_texte->setIsGeschlM(v);
}

void frmTexteByNr::setVorname(const QString& v)
{
    m_texte->setVorname(v);
}

void frmTexteByNr::setTextArt(qint32 v)
{
    m_texte->setTextArt(v);
}

void frmTexteByNr::cmd_Insert_Click()
{
    try {
        const QString typed = ed_TextNr->text();
        const QString title = QStringLiteral("Textvorschlag einfügen");
        if (m_texte->IsTextNrOK(typed)) {
            // A bank that cannot be opened says why as it is asked for, and no number is looked up in
            // it; with no bank to open (none chosen) the number has no proposal, said as any number
            // without one.
            const long reported = CritErrorHandler::ReportedCount();
            const bool open = m_texte->IsBankOpen();
            const QString text = open ? m_texte->GetTextByNr(typed.trimmed().toInt()) : QString();
            if (!text.isEmpty())
                Q_EMIT TextInsertClick(text);
            else if (open || CritErrorHandler::ReportedCount() == reported)
                forms::MsgBox(QStringLiteral("Für diese Text-Nr. wurde kein Textvorschlag gefunden."),
                              forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        } else {
            forms::MsgBox(QStringLiteral("Diese Text-Nr. ist ungültig."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, title);
        }
        // The insertion gave the focus to the report; the next number belongs here, not there.
        if (isVisible())
            activateWindow();
        ed_TextNr->setFocus();
        ed_TextNr->selectAll();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("cmd_Insert_Click"));
    }
}

void frmTexteByNr::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (m_unloaded)
        return;
    m_unloaded = true;
    Q_EMIT TextNrsUnloaded();
}
