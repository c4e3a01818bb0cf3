#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace forms {
class ShownFields;
}
class PrintEngine;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class UpDown;

// The page set-up of a printed list (the list dialogs' `ppsPrPageSetup`): the list font, the margins
// and distances in whole millimetres, the headline and the header and footer texts, on pages of their
// own. Its first page, "Daten", is the host's: the host lays its own options panel into DataPage();
// DataPageShown and DataPageHidden tell when that page becomes and stops being the current one.
//
// Header and footer texts understand the fields "%seite%" and "%datum%" and those the host adds with
// AddTextField; the button "Feld einfügen" puts a field in at the caret of the text field last used.
//
// Every value can be set before the control is shown. Margins are whole millimetres from 0 to 100;
// the font size steps by 0.5 from 6 to 72. The font names come from the host (the printer fonts); a
// set name missing from them is offered too, so a stored choice is never replaced.
class PrPageSetup : public QWidget {
    Q_OBJECT

public:
    explicit PrPageSetup(QWidget* parent = nullptr);

    // The font names offered, in the order given.
    void SetFontNames(const QStringList& names);
    QStringList FontNames() const;

    QString ListeFontName() const;
    void setListeFontName(const QString& name);
    float ListeFontSize() const;
    void setListeFontSize(float size);
    bool ListeFontBold() const;
    void setListeFontBold(bool on);
    bool ListeFontItalic() const;
    void setListeFontItalic(bool on);

    QString Headline() const;
    void setHeadline(const QString& text);
    // The headline on the first page only (ticked when the control is made).
    bool HeadlineFirstPageOnly() const;
    void setHeadlineFirstPageOnly(bool on);
    QString HeaderL() const;
    void setHeaderL(const QString& text);
    QString HeaderM() const;
    void setHeaderM(const QString& text);
    QString HeaderR() const;
    void setHeaderR(const QString& text);
    QString FooterL() const;
    void setFooterL(const QString& text);
    QString FooterM() const;
    void setFooterM(const QString& text);
    QString FooterR() const;
    void setFooterR(const QString& text);

    // Whole millimetres, 0 to 100.
    qint32 MarginL() const;
    void setMarginL(qint32 mm);
    qint32 MarginT() const;
    void setMarginT(qint32 mm);
    qint32 MarginR() const;
    void setMarginR(qint32 mm);
    qint32 MarginB() const;
    void setMarginB(qint32 mm);
    qint32 MarginTitle() const;
    void setMarginTitle(qint32 mm);
    qint32 MarginHeader() const;
    void setMarginHeader(qint32 mm);
    qint32 MarginFooter() const;
    void setMarginFooter(qint32 mm);

    // Offers a field of the host in the field menu: ("Klasse", "%klasse%").
    void AddTextField(const QString& caption, const QString& field);
    // The host's print engine and data folder. True when an engine was given; opens no document and
    // shows no dialog.
    bool Connect(PrintEngine* engine, const QString& dataFolder);
    PrintEngine* Engine() const { return m_engine; }
    QString DataFolder() const { return m_dataFolder; }

    // Adds every value of the pages "Schrift", "Ränder" and "Kopf- und Fußzeilen" to those she sees.
    void AddShown(forms::ShownFields& fields) const;

    // The page "Daten", for the host's own options.
    QWidget* DataPage() const { return m_dataPage; }
    bool IsDataPageShown() const;
    // Makes a page current by its caption ("Daten", "Schrift", "Ränder", "Kopf- und Fußzeilen").
    void ShowPage(const QString& caption);

Q_SIGNALS:
    void DataPageShown();
    void DataPageHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Margin {
        QLineEdit* field = nullptr;
        UpDown* spin = nullptr;
    };
    Margin addMargin(const QString& name);
    qint32 marginOf(const Margin& m) const;
    void setMargin(const Margin& m, qint32 mm);
    void showMargin(const Margin& m);
    void showFontSize();
    void pageChanged(int index);
    void insertField(const QString& field);
    QLineEdit* textField(const QString& name);

    QTabWidget* m_tabs = nullptr;
    QWidget* m_dataPage = nullptr;
    int m_lastPage = 0;
    QComboBox* m_fontName = nullptr;
    QLineEdit* m_fontSizeField = nullptr;
    UpDown* m_fontSize = nullptr; // half points
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QLineEdit* m_headline = nullptr;
    QCheckBox* m_firstPageOnly = nullptr;
    QLineEdit* m_headerL = nullptr;
    QLineEdit* m_headerM = nullptr;
    QLineEdit* m_headerR = nullptr;
    QLineEdit* m_footerL = nullptr;
    QLineEdit* m_footerM = nullptr;
    QLineEdit* m_footerR = nullptr;
    QPointer<QLineEdit> m_lastText;
    QPushButton* m_insertField = nullptr;
    QMenu* m_fieldMenu = nullptr;
    Margin m_marginT, m_marginB, m_marginL, m_marginR, m_marginHeader, m_marginTitle, m_marginFooter;
    QPointer<PrintEngine> m_engine;
    QString m_dataFolder;
};
