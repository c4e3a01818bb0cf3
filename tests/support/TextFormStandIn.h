#pragma once

#include "model/clsKla.h"
#include "platform/richtext/RichTextField.h"
#include "textbank/TextWndHost.h"

#include <QLineEdit>
#include <QWidget>

// A report form as the text windows see it, until the report forms host them: a viewing area
// holding the sheet, a rich-text area on
// the sheet and a name field, with the focus values the form would report.
struct TextFormStandIn {
    QWidget main;
    QWidget* window = new QWidget(&main);
    QWidget* fenster = new QWidget(window);
    QWidget* paper = new QWidget(fenster);
    RichTextField* hed = new RichTextField(paper);
    QLineEdit* name = new QLineEdit(paper);
    qint32 focusPos = 2;
    qint32 art = 1;
    qint32 ber = 1;
    QString vorname = QStringLiteral("Tim");
    bool male = true;
    bool hasSchues = true;
    bool textDB = true;
    int cmdsChanged = 0;
    clsKla kla;

    TextFormStandIn()
    {
        main.setGeometry(0, 0, 1200, 800);
        window->setGeometry(0, 60, 1200, 700);
        fenster->setObjectName(QStringLiteral("pb_Fenster"));
        fenster->setGeometry(10, 10, 1180, 680);
        paper->setObjectName(QStringLiteral("pb_Paper"));
        paper->setGeometry(3, 3, 1000, 1400);
        hed->setGeometry(60, 200, 500, 200);
        name->setGeometry(60, 40, 200, 24);
        main.show();
        hed->setFocus();
        kla.setCurrentNote(2);
    }

    TextWndHost::Frame frame()
    {
        TextWndHost::Frame f;
        f.MainWindow = &main;
        f.ActiveForm = [this] { return window; };
        f.ActFocusPos = [this] { return focusPos; };
        f.ActTextArt = [this] { return art; };
        f.ActTextBer = [this] { return ber; };
        f.SchueVorname = [this] { return vorname; };
        f.IsActiveSchueGeschlM = [this] { return male; };
        f.Kla = [this] { return &kla; };
        f.HasSchues = [this] { return hasSchues; };
        f.IsTextDBExist = [this] { return textDB; };
        f.TextCmdsChanged = [this] { ++cmdsChanged; };
        return f;
    }

    // The field's text with "|" at the caret.
    QString shown() const
    {
        QString text = hed->Text();
        return text.insert(hed->GetCaretOffset(), QLatin1Char('|'));
    }
};
