#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class PrPageSetup;
class PrintEngine;
class QPushButton;
class QTreeWidget;
class clsKla;
class clsSettings;
class clsSettingsDruStnd;
class clsTable;

// The frame every list print dialog shares (text proposals, pupil list, verbal assessments, grade
// overview): the page set-up control `ppsPrPageSetup` with the list font, margins, headline, header
// and footer of the list kind, the dialog's own options on `picData` (the control's page "Daten",
// shown exactly while that page is current), and the buttons print, "Vorschau...", close and "?".
//
// A dialog derives from it, names its kind in the constructor and builds its options into picData.
// Its Init hands the engine, the settings and (class lists) the class to InitFrame and then loads
// (LoadPageSetup: the list kind's print settings into the control). The first show runs Form_Activate
// once; it connects the control (ConnectPageSetup). Its print routine writes the control back where
// its kind asks (StorePageSetup), makes the table with NewTable (the page values of the control
// already set), fills the grid in ListFont* and prints.
//
// A preview opened from the dialog takes input while the dialog stays open. Its print button prints:
// the end of the program prints nothing and answers what she changed of the page and the list.
class ListPrintFrame : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~ListPrintFrame() override;

    // What differs between the list kinds.
    struct Kind {
        QString Name;           // the dialog's objectName and module label: "dlg_PrTexte"
        QString Caption;        // "Textvorschläge drucken"
        QString HelpTopic;      // empty: the help button is shown disabled
        bool ClassList = false; // registers and fills the fields "%klasse%", "%klassenlehrer%", "%sjahr%"
        QString PrintName;      // "cmdPrint" or "cmdOk"
        QString PrintCaption;   // "Drucken", "Ok", "&Ok"
        QString CloseName;      // "cmdClose" or "cmdCancel"
        QString CloseCaption;   // "Schließen", "Abbrechen"
    };

    // A class list with "&Ok" (print and close) and "Abbrechen".
    static Kind ClassListKind(const QString& name, const QString& caption, const QString& helpTopic);

    // The fixed notice of the left footer, set at every opening.
    static QString FooterNotice();
    // "OVX Kalmora 7.2 :  " followed by what the job prints.
    static QString JobName(const QString& what);

    PrPageSetup* PageSetup() const { return ppsPrPageSetup; }
    QWidget* DataPanel() const { return picData; }

    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    ListPrintFrame(const Kind& kind, QWidget* parent);

    // Keeps the engine, the list kind's print settings, the data folder of the settings and, for the
    // class lists, the class.
    void InitFrame(PrintEngine* vpe, clsSettings* settings, clsSettingsDruStnd* listSettings, clsKla* kla);
    // Loads the control from the print settings in the order the control expects: font, headline,
    // header, the notice, footer, margins; the class lists then add their three fields. The middle
    // footer and the first-page-only choice keep the control's own start values.
    void LoadPageSetup();
    // Writes the sixteen values the print settings keep from the control back into them.
    void StorePageSetup();
    // Hands the control the engine and the data folder; the print button is enabled by the answer.
    bool ConnectPageSetup();
    // A new table on the engine with the control's page values (margins × 10), headline, header,
    // footer and, for the class lists, the three fields; no table when the printer could not be set
    // up (told already).
    std::unique_ptr<clsTable> NewTable();

    // The list font of the control: name, size rounded to a whole point (a half to the even one),
    // bold, italic.
    QString ListFontName() const;
    qint32 ListFontSize() const;
    bool ListFontBold() const;
    bool ListFontItalic() const;

    // Reports the failure being handled under the dialog's name and the operation's label.
    void ReportFailure(const QString& label) const;
    // Lets the preview the engine now shows take input while the dialog is open.
    void AdoptPreview();
    // Adds the dialog's own options on "Daten" to the fields she sees, for what the end keeps.
    virtual void addOwnFields(forms::ShownFields& /*fields*/) const {}
    // The ticked rows of a column list, each with its width: "Name (genau 2,0)".
    static QString TickedRows(const QTreeWidget* list);

    // The first activation, right after the first show.
    virtual void Form_Activate() = 0;
    // The print button and "Vorschau...".
    virtual void PrintButton_Click() = 0;
    virtual void cmdPreview_Click() = 0;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    const Kind m_kind;
    PrintEngine* mobjVPEngine = nullptr;
    clsSettingsDruStnd* mobjSettings = nullptr;
    clsKla* mobjKla = nullptr;
    QString m_appDataPath;
    bool m_activated = false;

    PrPageSetup* ppsPrPageSetup = nullptr;
    QWidget* picData = nullptr;
    QPushButton* cmdPrint = nullptr; // "cmdPrint" or "cmdOk" by the kind
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdClose = nullptr; // "cmdClose" or "cmdCancel" by the kind
    QPushButton* cmdHelp = nullptr;

private:
    void cmdHelp_Click();

    // The page and the options as first shown.
    forms::ShownFields m_shown;
};
