/*
 * Stores a level 3 or 4 class with its pupils, opens it through the application object and clears
 * its subjects, so that a test sees only those it sets with Fa or All20. The destructor closes the
 * class if it is still held.
 */
#include "support/Zgn34Fixture.h"

#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"

Zgn34Fixture::Zgn34Fixture(int klaSt, int hj, int fasDist, int rand, int notation, int pupils)
{
    m_klaID = StoreKla(m_app.Db(), QStringLiteral("%1a").arg(klaSt), klaSt, 20102011, hj,
                       QStringLiteral("Frau Lind"), 2);
    // The values follow the order of the question marks, which differs from the constructor's:
    // rand comes before fasDist.
    m_app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Rand_Aussen = ?, FasDist = ?, "
                                             "Notenbezeichnungsart = ? WHERE Klassen_ID = ?"),
                              {rand, fasDist, notation, m_klaID});
    for (int i = 1; i <= pupils; ++i)
        m_app.Db().AddSchue(m_klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i),
                            i % 2 == 1);
    const auto klas = m_app.ZgnData()->KlasOpen();
    klas->AddNewFromDB(m_klaID);
    m_kla = klas->Item(m_klaID);
    m_kla->KlaFas()->DeleteAll();
}

Zgn34Fixture::~Zgn34Fixture()
{
    if (const auto klas = m_app.ZgnData()->KlasOpen(); klas && klas->IsHeld(m_klaID))
        klas->CloseKla(m_klaID);
}

std::shared_ptr<clsSchue> Zgn34Fixture::Schue(int position) const
{
    return m_kla->Schues()->Item(position);
}

void Zgn34Fixture::Fa(int pos, const QString& bez, bool isLong, const QString& zusatz)
{
    const auto f = m_kla->KlaFas()->Item(pos);
    // The ID is derived from the position, so position 3 gets 1003 and no two positions share one.
    // Setting a position again overwrites all four values, including those left at their defaults.
    f->setFachID(1000 + pos);
    f->setBez(bez);
    f->setIsLong(isLong);
    f->setBezZusatz(zusatz);
}

void Zgn34Fixture::All20()
{
    Fa(1, QStringLiteral("Religionslehre"));
    for (int p = 2; p <= 20; ++p)
        Fa(p, QStringLiteral("Fach %1").arg(p));
}
