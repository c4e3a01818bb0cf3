#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Where the exchange dialogs write to or read from: a removable drive (a stick's mount point) or a
// folder chosen in the folder picker. The diskette option is shown for its place only and stays
// disabled: this system has no diskette drive. The controls carry the names their dialog gives
// them ("optDestination_0" to "_2", "cboRemDrives", the folder field, its label and button).
class ExchangeDestination : public QWidget {
    Q_OBJECT

public:
    // The dialog's form name (for failure reports) and the names and caption of the folder
    // controls, which differ between the dialogs.
    ExchangeDestination(const QString& form, const QString& fieldName, const QString& labelName,
                        const QString& pathCaption, QWidget* parent = nullptr);

    // Offers the removable drives: with at least one the stick option is chosen, else the folder
    // option with the folder the run will use: that of the last export or import, else the
    // data-exchange folder of the options. No picker opens for a choice made here.
    void Init(const QStringList& removableDrives);
    // The same with the removable drives this system has now.
    void InitRemovableDrives();

    // The chosen source or destination, ending in "/"; empty while the folder option has no folder.
    QString Destination() const;
    // Whether a source or destination is chosen.
    bool IsComplete() const { return !Destination().isEmpty(); }

    QLineEdit* PathField() const { return m_path; }

    // After a run that went through the chosen folder: that folder is offered next time.
    void Remember();

Q_SIGNALS:
    // The choice or the folder changed.
    void Changed();

private:
    void optDestination_Click();
    void cmdPath_Click();
    void showFolder(const QString& folder);

    QString m_form;
    QRadioButton* m_optDisk;
    QRadioButton* m_optRem;
    QRadioButton* m_optFolder;
    QComboBox* m_drives;
    QLabel* m_label;
    QLineEdit* m_path;
    QPushButton* m_cmdPath;
};
