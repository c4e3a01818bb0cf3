/*
 * Drives one report form over a fixture's class and reads back what it drew. The constructor
 * builds, initialises and shows the form, then writes a printer file and opens a first engine that
 * uses it. Preview and both print methods hand that engine to the form's PrintZgn, and the page
 * readers then look at the operations it collected. All runs share one engine until NewJob
 * replaces it.
 */
#include "support/Zgn12Form.h"

#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Zgn12Fixture.h"

#include <QFileDialog>
#include <QSettings>

std::unique_ptr<Zgn12Sheet> Zgn12Form::Make(int kind)
{
    // Portrait2010 is reached through default, as is a number outside the enum, so the result is
    // never null.
    switch (kind) {
    case Landscape:
        return std::make_unique<frm_Zgn12>();
    case Portrait:
        return std::make_unique<frm_Zgn12_A4>();
    case Landscape2010:
        return std::make_unique<frm_Zgn12_2010>();
    default:
        return std::make_unique<frm_Zgn12_A4_2010>();
    }
}

Zgn12Form::Zgn12Form(Zgn12Fixture& f, int kind, QSize size) : m_f(f), m_form(Make(kind))
{
    m_form->Init(f.Kla(), nullptr, f.App().App()->Settings());
    m_form->resize(size);
    m_form->Show();
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so printer.ini exists before NewJob passes its path to the engine.
    QSettings(m_dir.filePath(QStringLiteral("printer.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
    NewJob();
}

// Defined here because the header only forward-declares Zgn12Sheet and PrintEngine, and unique_ptr
// needs the complete types to delete them.
Zgn12Form::~Zgn12Form() = default;

std::shared_ptr<clsSchue> Zgn12Form::ShowFirst()
{
    // Moves the current pupil of the fixture's own class, so other users of that class see the
    // change too.
    m_f.Kla()->Schues()->MoveFirst();
    auto schue = m_f.Kla()->Schues()->GetCurrentSchue();
    m_form->ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
    return schue;
}

double Zgn12Form::Top(const char* name) const
{
    return m_form->Geo(QString::fromLatin1(name)).Top();
}

double Zgn12Form::Height(const char* name) const
{
    return m_form->Geo(QString::fromLatin1(name)).Height();
}

double Zgn12Form::Width(const char* name) const
{
    return m_form->Geo(QString::fromLatin1(name)).Width();
}

void Zgn12Form::Preview()
{
    m_form->PrintZgn(*m_vpe, 1, 1, true, false);
}

QList<forms::MsgBoxRequest> Zgn12Form::PrintCancelled()
{
    // The catcher must live across PrintZgn: its handler rejects the dialogs it is given while the
    // call is still running.
    ErrorCatcher errors(nullptr, [](QDialog& d) { d.reject(); });
    m_form->PrintZgn(*m_vpe, 1, 1, false, false);
    return errors.Boxes();
}

int Zgn12Form::PrintPdf(qint32 start, qint32 end, bool vorab)
{
    const QString path = PdfPath();
    // Only a file dialog is answered here, with the path selected before it is accepted; the
    // handler leaves other dialogs alone.
    ErrorCatcher errors(nullptr, [path](QDialog& d) {
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            files->selectFile(path);
            d.accept();
        }
    });
    m_form->PrintZgn(*m_vpe, start, end, false, vorab);
    return errors.Count();
}

QString Zgn12Form::PdfPath() const
{
    return m_dir.filePath(QStringLiteral("zeugnis.pdf"));
}

void Zgn12Form::NewJob()
{
    // Destroys the previous engine, so results of Ops() or Text() from the earlier run must not be
    // used afterwards.
    m_vpe = std::make_unique<PrintEngine>();
    m_vpe->PrinterSetup(m_dir.filePath(QStringLiteral("printer.ini")), 0);
    m_vpe->OpenDocument();
}

const QList<print::PrintOp>& Zgn12Form::Ops() const
{
    // Needs at least one page, so a run must have drawn something first; later pages are not
    // looked at.
    return m_vpe->Pages().at(0).ops;
}

QList<QList<int>> Zgn12Form::Shapes(print::PrintOp::Kind kind) const
{
    return PageOps::Shapes(Ops(), kind);
}

const print::PrintOp* Zgn12Form::Text(const QString& text) const
{
    return PageOps::Text(Ops(), text);
}

int Zgn12Form::RowHeight(const QString& font, int size)
{
    PrintEngine probe;
    probe.OpenDocument();
    probe.SetFont(font, size);
    // Nine line breaks make ten rows, so a tenth of the measured height is one row's pitch. The
    // cast cuts the fraction off: a height of 425 gives 42.
    probe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
    return int(probe.MeasuredHeight() / 10.0);
}

QString Zgn12Form::Stored(RichTextField& field, const QString& text)
{
    field.setText(text);
    return mod_Main::GetTextByField(field);
}

int Zgn12Form::PdfPageObjects(const QByteArray& pdf)
{
    // The character after "/Page" is part of the match, so the "/Type /Pages" tree node is not
    // counted.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}
