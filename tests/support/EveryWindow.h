#pragma once

#include "listprint/clsPrNosFas.h"
#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/ZgnForm.h"
#include "support/TextAppFixture.h"

#include <QMetaType>
#include <QWidget>
#include <functional>
#include <memory>

class clsDBZgnData;
class clsSettings;

// Every dialog and window of the program, made as the program makes it, over one small world of data.
// A data-driven test adds them as rows and opens each one:
//   void tst_X::each_data() { QTest::addColumn<EveryWindow::Factory>("make"); EveryWindow::AddRows(); }
//   void tst_X::each() { QFETCH(EveryWindow::Factory, make); EveryWindow::World world; auto w = make(world);
//   w->show(); }
// The class import's assistant comes from its library: a test that uses these rows links it and sets its
// factory (OVXKalmoImpKlasAss72::SetAssistantFactory) first.
namespace EveryWindow {

// The shown report as the print and comparison dialogs see it.
class ShownReport : public ZgnForm {
public:
    clsKla* Kla() const override { return kla.get(); }
    clsSchues* Schues() const override { return kla->Schues().get(); }
    void PrintZgn(PrintEngine&, qint32, qint32, bool, bool, std::optional<qint32>) override {}
    QString SchueName() const override { return QStringLiteral("Ober"); }
    QString SchueVorname() const override { return QStringLiteral("Anna"); }

    std::shared_ptr<clsKla> kla;
};

// What the windows work on: the application over a database with a class of level 3 (pupils,
// subjects, a combined grade) and one of level 2, open as the main window opens them, a text bank with a
// criterion and a proposal, the shown report, a print engine and a report text field for the search dialog.
struct World {
    TextAppFixture text;
    int klaID = 0;
    int kla12ID = 0;
    QString schueID;
    QString gesNoID;
    int faID = 0;
    int kritID = 0;
    std::shared_ptr<clsKla> kla;
    std::shared_ptr<clsKla> kla12;
    ShownReport report;
    PrintEngine vpe;
    RichTextField field;
    clsPrNosFas cols;

    World();

    clsSettings* Settings() const;
    clsDBZgnData* Zgn() const;
};

using Factory = std::function<std::unique_ptr<QWidget>(World&)>;

// One row named after the window for every dialog and window, into the column "make" of the
// running data function.
void AddRows();

} // namespace EveryWindow

Q_DECLARE_METATYPE(EveryWindow::Factory)
