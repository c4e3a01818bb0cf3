#pragma once

#include "model/KlaRows.h"

#include "core/GlobalTexts.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "support/AppFixture.h"

#include <QStringList>
#include <memory>

// The application over a fresh database with one stored class, opened as the main window opens
// it, for the pupil and grade dialogs:
//   PupilsFixture p(3, {"Ober", "Unter"});   // level 3: pupils in surname order
//   p.Open()->Schues()->Count();
struct PupilsFixture {
    AppFixture app;
    clsKlas klas;
    int kla = 0;
    QStringList ids;

    explicit PupilsFixture(int klaSt = 3, const QStringList& names = {}, int hj = 2)
    {
        mod_Main::InitGlobalTexts();
        kla = StoreKla(app.Db(), QStringLiteral("3a"), klaSt, 20102011, hj);
        for (const QString& n : names)
            ids.append(app.Db().AddSchue(kla, n, QStringLiteral("V") + n, true));
    }
    // Adds a catalogue subject of the class's level at a position.
    void AddFa(int klaSt, int pos, const QString& bez)
    {
        app.Db().AddKlaFa(kla, pos, app.Db().AddFa(klaSt, bez));
    }
    std::shared_ptr<clsKla> Open(int sortType = 1)
    {
        klas.Init(app.Db().ZgnDataPtr(), sortType);
        klas.AddNewFromDB(kla);
        return klas.Item(kla);
    }
};
