/*
 * Shows a failure as a short message that unfolds into a technical report with a memo field, and
 * lets the user save or print it all. Init fills the label and the report box, and LogText and
 * PrintReport later read the text back from these widgets, so both carry what is on screen
 * together with the memo as typed. Opening the details first settles the height of the report box,
 * then the size of the dialog, then its place on the screen. One flag pairs the arrow cursor set
 * on showing with its removal on hiding or destruction.
 */
#include "core/frm_CritError.h"

#include "core/CritErrorPrint.h"
#include "core/Version.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Becomes part of the text in the report box, so saved and printed reports contain it too. Its
// second line is repeated in the constructor to measure the width of the box; a change here
// belongs there as well.
const QString ReportIntro =
    QStringLiteral("Es folgt eine technische Detailbeschreibung des Programmzustands.\n"
                   "Sie wird von der Firma Orvandis benötigt, um Ihnen möglichst umgehend zu helfen.\n\n");
const QString FrameCaption = QStringLiteral("Service Report");
const QString MemoCaption = QStringLiteral("Memo an den Orvandis-Anwenderservice:");

// Takes the text by value, so the replacement leaves the caller's string as it was: "a\r\nb" comes
// back as "a\nb".
QString plainLines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The first characters of a text, never half a character.
QString leftChars(const QString& text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // QString counts UTF-16 units, and a character outside the basic plane takes two. With "ab"
    // and an emoji (4 units) and n = 3, unit 2 is the first half of the emoji, so n drops to 2 and
    // "ab" remains. The test n > 0 keeps at() from being asked for index -1.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// Width and height are converted separately because the two axes have their own scale.
QSize twips(double w, double h)
{
    return QSize(forms::TwipsToPixelsX(w), forms::TwipsToPixelsY(h));
}

} // namespace

// Builds every widget once, with the details folded away; the texts come later through Init. The
// window flags ask for a title bar without a close button and keep the dialog above other windows.
frm_CritError::frm_CritError(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frm_CritError"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdDetails = new QPushButton(QStringLiteral("De&tails >>"), this);
    cmdDetails->setObjectName(QStringLiteral("cmdDetails"));
    // Push buttons in a dialog are auto-default from the start and would take over the Enter key
    // when focused. Switching that off here, and for the print and save buttons below, leaves
    // Enter with OK.
    cmdDetails->setAutoDefault(false);
    for (QPushButton* b : {cmdOK, cmdDetails})
        b->setMinimumSize(twips(1200, 345));

    PicSymbol = new QLabel(this);
    PicSymbol->setObjectName(QStringLiteral("PicSymbol"));
    const int iconSize = forms::TwipsToPixelsX(555);
    PicSymbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSize, iconSize));
    PicSymbol->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblMldText = new QLabel(this);
    lblMldText->setObjectName(QStringLiteral("lblMldText"));
    // Messages can contain characters that look like markup; as plain text they appear exactly as
    // given.
    lblMldText->setTextFormat(Qt::PlainText);
    lblMldText->setWordWrap(true);
    lblMldText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMldText->setMinimumWidth(forms::TwipsToPixelsX(4275));

    fraServiceRep = new QGroupBox(FrameCaption, this);
    fraServiceRep->setObjectName(QStringLiteral("fraServiceRep"));

    txtServRep = new QPlainTextEdit(fraServiceRep);
    txtServRep->setObjectName(QStringLiteral("txtServRep"));
    txtServRep->setReadOnly(true);
    // Long sources and descriptions wrap, so the whole report reads without sideways scrolling.
    txtServRep->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The read-only box takes the window's background colour, which sets it apart from the memo,
    // where typing is possible.
    QPalette pal = txtServRep->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    txtServRep->setPalette(pal);

    lblMemo = new QLabel(MemoCaption, fraServiceRep);
    lblMemo->setObjectName(QStringLiteral("lblMemo"));
    lblMemo->setTextFormat(Qt::PlainText);

    txtMemo = new QPlainTextEdit(fraServiceRep);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    // Tab moves on to the next control instead of putting a tab character into the memo.
    txtMemo->setTabChangesFocus(true);

    // Sized by the text they hold: the report box takes its introduction's longer line and a dozen
    // lines, the memo four.
    {
        const QFontMetrics fm(txtServRep->font());
        // The pixels a text box needs beyond its text: frame and document margin on both sides, a
        // scroll bar and 4 to spare. The same sum serves for width and height.
        const int chrome = 2 * txtServRep->frameWidth() + 2 * int(txtServRep->document()->documentMargin()) +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        const QString widest = QStringLiteral(
            "Sie wird von der Firma Orvandis benötigt, um Ihnen möglichst umgehend zu helfen.");
        const int width = qMax(forms::TwipsToPixelsX(6525), fm.horizontalAdvance(widest) + chrome);
        // The larger of the fixed measure and the font's need wins, so a big font still gets its
        // dozen lines. With a line spacing of 16 and a chrome of 30, twelve lines need 12 * 16 +
        // 30 = 222 pixels, and the least height below is 4 * 16 + 30 = 94.
        m_reportHeight = qMax(forms::TwipsToPixelsY(1905), 12 * fm.lineSpacing() + chrome);
        m_reportLeast = 4 * fm.lineSpacing() + chrome;
        txtServRep->setMinimumSize(width, m_reportHeight);
        txtMemo->setMinimumWidth(width);
        txtMemo->setFixedHeight(qMax(forms::TwipsToPixelsY(885), 4 * fm.lineSpacing() + chrome));
    }

    cmdDrucken = new QPushButton(QStringLiteral("&Drucken..."), fraServiceRep);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    cmdSpeichern = new QPushButton(QStringLiteral("&Speichern..."), fraServiceRep);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    for (QPushButton* b : {cmdDrucken, cmdSpeichern}) {
        b->setMinimumSize(twips(1200, 345));
        b->setAutoDefault(false);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch(1);
    buttons->addWidget(cmdDetails);

    auto* top = new QHBoxLayout;
    top->addWidget(PicSymbol, 0, Qt::AlignTop);
    top->addSpacing(forms::TwipsToPixelsX(195));
    top->addWidget(lblMldText, 1);
    top->addSpacing(forms::TwipsToPixelsX(300));
    top->addLayout(buttons);

    auto* frameButtons = new QHBoxLayout;
    frameButtons->addWidget(cmdDrucken);
    frameButtons->addWidget(cmdSpeichern);
    frameButtons->addStretch(1);

    auto* frame = new QVBoxLayout(fraServiceRep);
    frame->addWidget(txtServRep);
    frame->addSpacing(forms::TwipsToPixelsY(100));
    frame->addWidget(lblMemo);
    frame->addWidget(txtMemo);
    frame->addLayout(frameButtons);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(fraServiceRep);
    // A fixed border: the dialog takes the size its contents need, with or without the details.
    main->setSizeConstraint(QLayout::SetFixedSize);
    // The same width either way, so that only the height changes with the details.
    main->addStrut(fraServiceRep->sizeHint().width());

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdDetails, &QPushButton::clicked, this, &frm_CritError::cmdDetails_Click);
    connect(cmdDrucken, &QPushButton::clicked, this, &frm_CritError::cmdDrucken_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frm_CritError::cmdSpeichern_Click);

    // Comes last because it uses the group box and the details button. The dialog is not visible
    // yet, so nothing is fitted to the screen here.
    setDetailsShown(false);
}

frm_CritError::~frm_CritError()
{
    forms::DisconnectChildren(this);
    // A dialog destroyed while still showing no longer reaches hideEvent of this class, since the
    // base destructor runs after this one. The flag keeps the cursor from being restored twice.
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
}

void frm_CritError::Init(const QString& vMldTitel, const QString& vMldKennung, const QString& vMldText,
                         const QString& vMldHandlung, const QString& vSrvRepText)
{
    m_title = vMldTitel;
    m_kennung = vMldKennung;
    m_text = vMldText;
    m_handlung = vMldHandlung;
    m_srvRepText = vSrvRepText;

    // Without a title of its own the report shows the program's, as a message does.
    setWindowTitle(m_title.isEmpty() ? forms::DefaultTitle() : m_title);
    // Identifier, text and advice stand apart by blank lines, the advice led by "» ". The saved
    // and printed reports take the message from this label.
    lblMldText->setText(m_kennung + QStringLiteral("\n\n") + m_text + QStringLiteral("\n\n» ") + m_handlung);
    // The limit counts the report as passed in, before line ends are shortened; the introduction
    // comes on top of it.
    txtServRep->setPlainText(ReportIntro + plainLines(leftChars(m_srvRepText, MaxReportChars)));
}

QString frm_CritError::HeaderLine()
{
    return QStringLiteral("OVX Kalmora %1.%2.%3")
        .arg(Version::Major)
        .arg(Version::Minor)
        .arg(Version::Revision);
}

QString frm_CritError::FooterText()
{
    // USERNAME is asked only where USER is unset or empty. With neither, the footer ends after the
    // slash.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QDateTime::currentDateTime().toString(QStringLiteral("d.MM.yyyy  hh:mm:ss")) +
           QStringLiteral(" / ") + user.left(20);
}

QString frm_CritError::LogText() const
{
    // The title given, as the saved and printed reports have always carried it.
    const QStringList lines{HeaderLine(),
                            QString(),
                            m_title,
                            QString(),
                            lblMldText->text(),
                            QString(),
                            QString(),
                            FrameCaption + QStringLiteral(":"),
                            QString(),
                            txtServRep->toPlainText(),
                            QString(),
                            QString(),
                            MemoCaption,
                            QString(),
                            txtMemo->toPlainText(),
                            QString(),
                            FooterText()};
    // join() puts line breaks only between the entries, so the last line gets its own here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool frm_CritError::SaveLog(const QString& path)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text);
    // A failed write skips commit(), and the temporary file is then dropped with the object,
    // leaving an existing log untouched.
    if (ok)
        ok = file.write(LogText().toUtf8()) >= 0 && file.commit();
    if (!ok) {
        // Both places are filled in one arg() call, so a "%2" that happens to occur in the path
        // stays as it is.
        forms::MsgBox(
            QStringLiteral("Der Service Report konnte nicht in der Datei\n%1\ngespeichert werden (%2).\n\n"
                           "» Wählen Sie einen anderen Ordner oder Dateinamen.")
                .arg(QDir::toNativeSeparators(path), file.errorString()),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Service Report speichern"));
    }
    return ok;
}

// Follows the same order as LogText, and the two need changing together to stay alike. The footer
// is not among the lines but goes to Print separately.
bool frm_CritError::PrintReport(QPrinter& printer)
{
    using CritErrorPrint::Line;
    using CritErrorPrint::TextLines;
    QList<Line> lines{{HeaderLine(), true}, {}, {m_title}, {}};
    lines += TextLines(lblMldText->text());
    lines += {{}, {}, {FrameCaption + QStringLiteral(":"), true}, {}};
    lines += TextLines(txtServRep->toPlainText());
    lines += {{}, {}, {MemoCaption, true}, {}};
    lines += TextLines(txtMemo->toPlainText());
    return CritErrorPrint::Print(printer, lines, FooterText());
}

void frm_CritError::cmdDetails_Click()
{
    setDetailsShown(!m_detailsShown);
}

void frm_CritError::setDetailsShown(bool shown)
{
    m_detailsShown = shown;
    fraServiceRep->setVisible(shown);
    cmdDetails->setText(shown ? QStringLiteral("De&tails <<") : QStringLiteral("De&tails >>"));
    // The box grows downwards as the details open, from where it stood centred in its smaller size:
    // it takes its new size at once and is moved back onto the screen, frame included.
    if (isVisible()) {
        // The order matters: the height limits decide the size that activate() applies, and only
        // with that size can the dialog be placed on the screen.
        fitReportToScreen();
        layout()->activate();
        forms::FitOnScreen(*this);
    }
}

// A long message takes the height of many lines: on a small screen the report box gives up lines,
// down to a few, so that the box with its details lies whole on the screen, frame included. The
// report scrolls in its box; the message stays whole.
void frm_CritError::fitReportToScreen()
{
    // Equal limits pin the box to one height; a maximum of QWIDGETSIZE_MAX lets it grow freely
    // again.
    const auto setReportHeight = [this](int least, int most) {
        txtServRep->setMinimumHeight(least);
        txtServRep->setMaximumHeight(most);
        // The frame's layout tells the dialog's of its new size only with its next event: at once here.
        fraServiceRep->layout()->activate();
        fraServiceRep->updateGeometry();
    };
    // Undoes an earlier shrinking first, so that the measuring below starts from the full height
    // and a folded dialog keeps no old limit.
    setReportHeight(m_reportHeight, QWIDGETSIZE_MAX);
    if (!m_detailsShown)
        return;
    layout()->activate();
    const QMargins frame = forms::FrameMargins(*this);
    const int room = forms::AvailableArea(*this).height() - frame.top() - frame.bottom();
    // The layout holds the box at the size its contents need.
    const int excess = minimumHeight() - room;
    if (excess <= 0)
        return;
    // Takes the excess off the height the box has now, the larger of its minimum and its size
    // hint. With 222 and 192, an excess of 100 leaves 122; an excess of 200 would leave 22, so the
    // least height of 94 applies.
    const int height = qMax(m_reportLeast, qMax(m_reportHeight, txtServRep->sizeHint().height()) - excess);
    setReportHeight(height, height);
}

void frm_CritError::cmdDrucken_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // PrintReport prints the whole report, so the dialog offers neither a selection nor a page
    // range.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (forms::Exec(dialog) != QDialog::Accepted)
        return;
    PrintReport(printer);
}

void frm_CritError::cmdSpeichern_Click()
{
    QFileDialog dialog(this, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets this one: "fehler" becomes "fehler.log".
    dialog.setDefaultSuffix(QStringLiteral("log"));
    dialog.setNameFilters({QStringLiteral("Logbuch (*.log)"), QStringLiteral("Alle Dateien (*)")});
    dialog.selectNameFilter(dialog.nameFilters().constFirst());
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("OVX Kalmora.log"));
    if (forms::Exec(dialog) != QDialog::Accepted)
        return;
    // value(0) gives an empty string for an empty list, so the one test below covers both cases.
    // SaveLog tells the user of a failure itself.
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        SaveLog(path);
}

void frm_CritError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The arrow, whatever the failing operation had set (an hourglass), until the dialog closes.
    if (!m_cursorSet) {
        // Override cursors form a stack, so each one set needs exactly one restore. The flag
        // records that this dialog's own is on it.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_cursorSet = true;
    }
    // Subtracting the middle of the dialog from the middle of the usable area gives its top left
    // corner: an area of 1920 x 1040 at 0,0 and a dialog of 500 x 200 give 959 - 249 = 710 and 519
    // - 99 = 420.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    activateWindow();
    cmdOK->setFocus();
}

void frm_CritError::hideEvent(QHideEvent* event)
{
    // Brings back the cursor that was set before the dialog opened; clearing the flag lets the
    // next showing set the arrow again.
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    QDialog::hideEvent(event);
}

void frm_CritError::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer this key with reject(). Accepting the event also keeps it from
    // travelling on to a parent widget.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_CritError::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open. OK does not depend on it, since accept()
    // hides the dialog.
    event->ignore();
}
