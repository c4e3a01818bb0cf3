#include "reportforms/ZgnUnstored.h"

#include "app/TypedKept.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "pupils/PupilsFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

namespace {

const QString Stored = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "\\f0\\fs22 {\\cf1 Anna liest gern.}{\\par}}");

} // namespace

// What a card holds that could not be stored, as the file of what she typed names it: a value she
// cleared (a text emptied, a grade set to none, a field of the pupil emptied) is kept as empty, which the
// file writes „(leer)“; a value that was never given names nothing she typed.
class tst_ZgnUnstored : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatSheClearedIsKeptEmpty()
    {
        PupilsFixture p(3, {QStringLiteral("Adler")});
        p.AddFa(3, 3, QStringLiteral("Sachunterricht"));
        p.AddFa(3, 5, QStringLiteral("Musik"));
        const QString anna = p.ids.first();
        p.app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchues SET GebOrt1 = 'Lübeck' WHERE SchueID = ?"),
                                  {anna});
        p.app.Db().Conn().Execute(
            QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No3, IsVersetzt) VALUES (?, 200, 255)"),
            {anna});
        p.app.Db().Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Texte (SchueID, Beurt) VALUES (?, ?)"),
                                  {anna, Stored});
        ErrorCatcher errors;
        const std::shared_ptr<clsKla> kla = p.Open();
        const std::shared_ptr<clsSchue> schue = kla->Schues()->Item(1);
        schue->setGebOrt1(QString());
        schue->Zgn36Data()->setNote(3, 0);
        schue->Zgn36Texte()->setBeurt(QString());

        QList<forms::TypedPart> parts = ZgnUnstored::Parts(*kla, *kla->Schues());
        QCOMPARE(parts.size(), 1);
        QList<QPair<QString, QString>> fields;
        for (const forms::TypedField& f : parts.first().fields)
            fields << qMakePair(f.label, f.value);
        for (const QString& cleared :
             {QStringLiteral("Geboren in (1. Zeile)"), QStringLiteral("Sachunterricht"),
              QStringLiteral("Allgemeine Beurteilung")})
            QVERIFY2(fields.contains(qMakePair(cleared, QString())), qPrintable(cleared));
        // Never given: nothing of hers.
        for (const QString& none : {QStringLiteral("Musik"), QStringLiteral("Bemerkungen"),
                                    QStringLiteral("Konfession"), QStringLiteral("Geboren in (2. Zeile)")})
            for (const auto& field : fields)
                QVERIFY2(field.first != none, qPrintable(none));
        const QString text =
            TypedKept::Text({{QStringLiteral("Klasse 3a"), parts}}, QDateTime::currentDateTime());
        for (const QString& line : {QStringLiteral("\nSachunterricht: (leer)\n"),
                                    QStringLiteral("\nAllgemeine Beurteilung: (leer)\n"),
                                    QStringLiteral("\nGeboren in (1. Zeile): (leer)\n")})
            QVERIFY2(text.contains(line), qPrintable(text));

        // Stored as she left it, what was cleared is what the file holds: nothing left to name.
        QVERIFY(schue->SyncWithZgn());
        QCOMPARE(ZgnUnstored::Parts(*kla, *kla->Schues()).size(), 0);
        schue->setGebOrt1(QStringLiteral("Kiel"));
        schue->setGebOrt2(QString());
        parts = ZgnUnstored::Parts(*kla, *kla->Schues());
        QCOMPARE(parts.size(), 1);
        for (const forms::TypedField& f : parts.first().fields)
            QVERIFY2(f.label != QStringLiteral("Geboren in (2. Zeile)") && !f.value.isEmpty(),
                     qPrintable(f.label));
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_ZgnUnstored)
#include "tst_ZgnUnstored.moc"
