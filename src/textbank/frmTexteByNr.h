#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class clsTexte;

// The small tool window in which a proposal is put into the report by its five-digit number: type,
// Enter, type, Enter. It stays open for the next number and belongs to one report field.
class frmTexteByNr : public QWidget {
    Q_OBJECT

public:
    // owner: the main window, above which the tool window floats.
    explicit frmTexteByNr(QWidget* owner = nullptr);
    ~frmTexteByNr() override;

    // Each takes effect for the next lookup.
    void setIsGeschlM(bool v);
    void setVorname(const QString& v);
    void setTextArt(qint32 v);

    // Looks the box's number up and hands its wording out, or tells why not; the box then has the
    // focus with its text selected.
    void cmd_Insert_Click();

Q_SIGNALS:
    void TextNrsUnloaded();
    void TextInsertClick(const QString& vText);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    clsTexte* m_texte;
    bool m_unloaded = false;
    QLabel* Label1;
    QLineEdit* ed_TextNr;
    QPushButton* cmd_Insert;
};
