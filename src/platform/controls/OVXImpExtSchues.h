#pragma once

#include "platform/controls/ExtSchueItem.h"
#include "platform/controls/ImpAssistCtrl.h"

#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The assistant of the pupil import from files, in two steps: the file (a text file of pupils, see
// ExtSchuesFile), then its pupils to tick. A file that cannot be read is refused with its reason in
// a message, and the assistant stays on the first step.
class OVXImpExtSchues : public ImpAssistCtrl {
    Q_OBJECT

public:
    explicit OVXImpExtSchues(QWidget* parent = nullptr);

    // The class designation (for the titles), a flag kept for the host, and the folder the file
    // choice starts in. Shows the first step.
    virtual void Init(const QString& vKlaBez, bool vFlag, const QString& vFolder);
    // Option 1: pupils whose surname and first name the class has already start unticked.
    bool Option1() const { return m_option1; }
    virtual void setOption1(bool v) { m_option1 = v; }
    // Option 2: a first line "Name;Vorname;Geschlecht…" is a heading.
    bool Option2() const { return m_option2; }
    virtual void setOption2(bool v) { m_option2 = v; }
    virtual void AddKlaSchue(const QString& vName, const QString& vVorname);

    void ShowNextStep() override;
    void ShowPrevStep() override;
    // The ticked pupils, in the order of the file.
    virtual QList<ExtSchueItem> Schues() const;

    // The file field of the first step.
    QLineEdit* FileField() const { return txtFile; }

private:
    void showStep(int step);
    void emitState();
    void cmdBrowse_Click();
    bool readFile();

    QString m_folder;
    bool m_option1 = false;
    bool m_option2 = false;
    int m_step = 0;
    QList<QPair<QString, QString>> m_klaSchues;
    QList<ExtSchueItem> m_items;
    QStackedWidget* m_pages;
    QLineEdit* txtFile;
    QPushButton* cmdBrowse;
    QTreeWidget* lvwSchues;
};
