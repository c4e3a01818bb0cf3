#pragma once

#include "support/AppFixture.h"

#include <QStringList>
#include <memory>

class clsKla;

// A stored class of levels 1-2 from 2010/11 with pupils ("Name1", "Vor1", ...), held open through
// the application object, with the print sizes a card needs and an outer margin of 20 mm:
//   Zgn12Fixture f(2, 2);          // level 2, second half-year, three pupils
//   frm_Zgn12_2010 form; form.Init(f.Kla(), nullptr, f.App().App()->Settings());
class Zgn12Fixture {
public:
    Zgn12Fixture(int klaSt, int hj, int pupils = 3, const QString& bez = QStringLiteral("1a"));
    ~Zgn12Fixture();

    AppFixture& App() { return m_app; }
    std::shared_ptr<clsKla> Kla() const { return m_kla; }
    int KlaID() const { return m_klaID; }
    const QStringList& SchueIDs() const { return m_schueIDs; }

    // The columns "klaSt" and "hj" of a _data function with the three kinds of card: level 1 and
    // level 2 in either half-year.
    static void AddCardKinds();

private:
    AppFixture m_app;
    int m_klaID = 0;
    QStringList m_schueIDs;
    std::shared_ptr<clsKla> m_kla;
};
