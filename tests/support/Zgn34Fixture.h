#pragma once

#include "support/AppFixture.h"

#include <QString>
#include <memory>

class clsKla;
class clsSchue;

// A stored class of level 3 or 4 held open through the application object, with pupils ("Name1",
// "Vor1", ...), the given row distance, outer margin and grade notation, and no subjects until the
// test sets them:
//   Zgn34Fixture f(4, 2, 90, 15);
//   f.Fa(1, "Religionslehre");
class Zgn34Fixture {
public:
    Zgn34Fixture(int klaSt, int hj, int fasDist = 60, int rand = 20, int notation = 4, int pupils = 2);
    ~Zgn34Fixture();

    AppFixture& App() { return m_app; }
    std::shared_ptr<clsKla> Kla() const { return m_kla; }
    int KlaID() const { return m_klaID; }
    // The pupil at a 1-based position of the class's order.
    std::shared_ptr<clsSchue> Schue(int position) const;

    // A subject at a position; "#" in the name breaks the label.
    void Fa(int pos, const QString& bez, bool isLong = false, const QString& zusatz = QString());
    // "Religionslehre" at 1 and "Fach 2" … "Fach 20".
    void All20();

private:
    AppFixture m_app;
    int m_klaID = 0;
    std::shared_ptr<clsKla> m_kla;
};
