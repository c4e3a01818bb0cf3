#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsSettings;

// "Wappen / Landeskennung": the state coat of arms of leaving report cards (none, the state arms in
// black and white or in colour, or a picture of the teacher's) and the state line of the report
// header (none, "Baden-Württemberg" or a text of the teacher's), for all classes at once. The four
// options are written on OK; the cards read them at every print. A chosen picture is kept as its
// full path, not copied; a picture that is missing or cannot be read is named beside the choice.
// Options the settings file refuses are said once and keep the dialog open. At the end of the program
// what she changed is written as OK writes it, or, where that is refused, given back with the labels
// she sees.
class frmFormWappen : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmFormWappen(QWidget* parent = nullptr);
    ~frmFormWappen() override;

    // The application's settings; the options are read at once.
    void Init(clsSettings* rAppSets);
    bool IsCanceled() const { return m_isCanceled; }

    static QString Caption() { return QStringLiteral("Wappen / Landeskennung"); }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void Form_Load();
    void optWappen_Toggled(int index, bool checked);
    void optCountryText_Toggled(int index, bool checked);
    void cmdWappenFile_Click();
    void cmdOk_Click();
    // Writes the four options; false where one was refused (said once) or writing failed (reported).
    bool store();
    // The picture file of the arms option selected, named when it is missing or cannot be read.
    void showWappenHinweis();
    void setWappenFile(const QString& path);

    clsSettings* m_settings = nullptr;
    bool m_isCanceled = true;
    forms::ShownFields m_shown;

    QButtonGroup* grpWappen;
    QRadioButton* optWappen[4];
    QLineEdit* txtWappenFile;
    QPushButton* cmdWappenFile;
    QLabel* lblWappenHinweis;
    QButtonGroup* grpCountry;
    QRadioButton* optCountryText[3];
    QLineEdit* txtCountryName;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
