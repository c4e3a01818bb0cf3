#pragma once

#include "platform/forms/MsgBox.h"
#include "platform/print/PrintDocument.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PrintEngine;
class RichTextField;
class Zgn12Fixture;
class Zgn12Sheet;
class clsSchue;

// One of the four report forms of levels 1-2 on a fixture's class, shown, with an engine that
// previews or prints to "PDF-Datei" (its printer file in a folder of the form's own):
//   Zgn12Fixture f(2, 2, 1);
//   Zgn12Form s(f, Zgn12Form::Portrait2010);
//   s.ShowFirst();
//   s.Preview();
//   QVERIFY(s.Text("Vor1 Name1"));
class Zgn12Form {
public:
    // Before 2010/11 landscape and portrait, from 2010/11 landscape and portrait: kind % 2 says
    // portrait, so a bool chooses between the two older forms.
    enum Kind { Landscape = 0, Portrait = 1, Landscape2010 = 2, Portrait2010 = 3 };
    static std::unique_ptr<Zgn12Sheet> Make(int kind);

    Zgn12Form(Zgn12Fixture& f, int kind, QSize size = QSize(1100, 800));
    ~Zgn12Form();
    Zgn12Form(const Zgn12Form&) = delete;
    Zgn12Form& operator=(const Zgn12Form&) = delete;

    Zgn12Sheet& Form() const { return *m_form; }
    PrintEngine& Vpe() const { return *m_vpe; }
    QString Dir() const { return m_dir.path(); }

    // Shows the stored report of the class's first pupil, who becomes current; answers the pupil.
    std::shared_ptr<clsSchue> ShowFirst();
    // The twips geometry of a named area of the sheet.
    double Top(const char* name) const;
    double Height(const char* name) const;
    double Width(const char* name) const;

    // The first pupil's card into the preview.
    void Preview();
    // Prints the first pupil's card with the file dialog cancelled, so no file is written; answers
    // the message boxes the run showed (each answered "OK").
    QList<forms::MsgBoxRequest> PrintCancelled();
    // Prints the cards of pupils start to end into the file PdfPath(); answers how many failures
    // were reported.
    int PrintPdf(qint32 start, qint32 end, bool vorab);
    QString PdfPath() const;
    // A fresh engine for the next run, as a new print job gets.
    void NewJob();

    // The first page's operations, the corners of those of one kind, the first text reading so.
    const QList<print::PrintOp>& Ops() const;
    QList<QList<int>> Shapes(print::PrintOp::Kind kind) const;
    const print::PrintOp* Text(const QString& text) const;

    // The row pitch of a font in the engine's units (0.1 mm).
    static int RowHeight(const QString& font, int size);
    // A text as the report field stores it, laid out at the field's width.
    static QString Stored(RichTextField& field, const QString& text);
    // The page objects of a PDF file's bytes.
    static int PdfPageObjects(const QByteArray& pdf);

private:
    Zgn12Fixture& m_f;
    QTemporaryDir m_dir;
    std::unique_ptr<Zgn12Sheet> m_form;
    std::unique_ptr<PrintEngine> m_vpe;
};
