#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

// The modal error dialog of the central error handler: the message, and behind "Details" the
// service report with a memo to the maker's support, to print or save as a log file.
class frm_CritError : public QDialog {
    Q_OBJECT
public:
    explicit frm_CritError(QWidget* parent = nullptr);
    ~frm_CritError() override;

    // The texts of one report; call before showing the dialog.
    void Init(const QString& vMldTitel, const QString& vMldKennung, const QString& vMldText,
              const QString& vMldHandlung, const QString& vSrvRepText);

    // The most of the service report that the dialog shows.
    static constexpr int MaxReportChars = 60000;

    // The first line of a saved or printed report: "OVX Kalmora 7.2.0".
    static QString HeaderLine();
    // The last line: date, time and the user's login name.
    static QString FooterText();

    // The saved log as it is written to the file.
    QString LogText() const;
    // Writes the log file: a new file that replaces the old one only when fully written. Tells the
    // user when it fails and returns false then.
    bool SaveLog(const QString& path);
    // Prints the report on a printer that is set up already.
    bool PrintReport(QPrinter& printer);

private Q_SLOTS:
    void cmdDetails_Click();
    void cmdDrucken_Click();
    void cmdSpeichern_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The report closes only by "OK": a stray Escape or the window's close button must not
    // dismiss a failure unread.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setDetailsShown(bool shown);
    void fitReportToScreen();

    QString m_title;
    QString m_kennung;
    QString m_text;
    QString m_handlung;
    QString m_srvRepText;
    bool m_detailsShown = false;
    bool m_cursorSet = false;
    int m_reportHeight = 0; // the report box's height where the screen has room for it
    int m_reportLeast = 0;  // and the least it gives up lines to on a small screen

    QPushButton* cmdOK;
    QPushButton* cmdDetails;
    QLabel* PicSymbol;
    QLabel* lblMldText;
    QGroupBox* fraServiceRep;
    QPlainTextEdit* txtServRep;
    QLabel* lblMemo;
    QPlainTextEdit* txtMemo;
    QPushButton* cmdDrucken;
    QPushButton* cmdSpeichern;
};
