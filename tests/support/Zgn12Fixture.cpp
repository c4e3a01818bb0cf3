/*
 * Stores a class with its pupils through the AppFixture's database, opens it from there and keeps
 * it open for the life of the object. Rows are written first, the class is opened last, and the
 * destructor closes it again.
 */
#include "support/Zgn12Fixture.h"

#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"

#include <QTest>

Zgn12Fixture::Zgn12Fixture(int klaSt, int hj, int pupils, const QString& bez)
{
    // A class as the program stores one: the class standards of its level and half-year.
    m_klaID = StoreKla(m_app.Db(), bez, klaSt, 20102011, hj, QStringLiteral("Frau Lind"), 2);
    m_app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Rand_Aussen = 20 WHERE Klassen_ID = ?"),
                              {m_klaID});
    // Odd numbers pass true as the last argument: with three pupils, 1 and 3 get true and 2 gets
    // false. With pupils = 0 the list of IDs stays empty.
    for (int i = 1; i <= pupils; ++i)
        m_schueIDs << m_app.Db().AddSchue(m_klaID, QStringLiteral("Name%1").arg(i),
                                          QStringLiteral("Vor%1").arg(i), i % 2 == 1);
    const auto klas = m_app.ZgnData()->KlasOpen();
    klas->AddNewFromDB(m_klaID);
    m_kla = klas->Item(m_klaID);
}

Zgn12Fixture::~Zgn12Fixture()
{
    // A test may already have closed the class, so it is closed only while the list still holds
    // it.
    if (const auto klas = m_app.ZgnData()->KlasOpen(); klas && klas->IsHeld(m_klaID))
        klas->CloseKla(m_klaID);
}

void Zgn12Fixture::AddCardKinds()
{
    QTest::addColumn<int>("klaSt");
    QTest::addColumn<int>("hj");
    QTest::newRow("level 1") << 1 << 2;
    QTest::newRow("level 2, half-year 1") << 2 << 1;
    QTest::newRow("level 2, half-year 2") << 2 << 2;
}
