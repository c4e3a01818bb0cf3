// The portrait A4 year reports of class levels 3 and 4, filled and blank, on one geometry.
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/level34/print/BlankCard3_A4.h"
#include "reportforms/level34/print/BlankCard4_A4.h"
#include "reportforms/level34/print/Card34Portrait.h"
#include "reportforms/level34/print/ZgnCard3_A4.h"
#include "reportforms/level34/print/ZgnCard4_A4.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"

#include <QSignalSpy>
#include <memory>

using print::PrintOp;

namespace {

using Ints = QList<int>;

QList<PrintOp> ops(const PrintEngine& vpe, int page, PrintOp::Kind kind)
{
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == kind)
            found << op;
    return found;
}

// The text operation of a page that reads as the text (rows joined by line feeds); none: kind Line.
PrintOp text(const PrintEngine& vpe, int page, const QString& joined)
{
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (op.Joined() == joined || op.Joined().simplified() == joined.simplified())
            return op;
    PrintOp none;
    none.kind = PrintOp::Line;
    return none;
}

bool hasText(const PrintEngine& vpe, int page, const QString& joined)
{
    return text(vpe, page, joined).kind == PrintOp::Text;
}

// The horizontal lines of a page that start at x, top to bottom.
QList<PrintOp> linesFrom(const PrintEngine& vpe, int page, int x)
{
    QList<PrintOp> found;
    for (const PrintOp& op : ops(vpe, page, PrintOp::Line))
        if (op.x == x && op.y == op.y2)
            found << op;
    return found;
}

bool hasLine(const PrintEngine& vpe, int page, int x, int y, int x2)
{
    for (const PrintOp& op : ops(vpe, page, PrintOp::Line))
        if (op.x == x && op.y == y && op.x2 == x2 && op.y2 == y)
            return true;
    return false;
}

QStringList rowsOf(int n)
{
    QStringList rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringLiteral("Zeile %1").arg(i);
    return rows;
}

// A stored class of level 3 or 4, opened through the application object, with its pupils and the
// subjects given.
struct Class34 {
    Class34(int klaSt, int rand = 15, int fasDist = 60, int pupils = 2)
    {
        klaID = StoreKla(app.Db(), QStringLiteral("%1a").arg(klaSt), klaSt, 20102011, 2,
                         QStringLiteral(" Frau Gül "), 2);
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbKlas SET Rand_Aussen = ?, FasDist = ?, Notenbezeichnungsart = 4 "
                           "WHERE Klassen_ID = ?"),
            {rand, fasDist, klaID});
        for (int i = 1; i <= pupils; ++i)
            app.Db().AddSchue(klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i), true,
                              i == 1 ? QStringLiteral("rk.") : QString());
        const auto klas = app.ZgnData()->KlasOpen();
        klas->AddNewFromDB(klaID);
        kla = klas->Item(klaID);
        kla->KlaFas()->DeleteAll();
        fa(1, QStringLiteral("Religionslehre"));
        fa(2, QStringLiteral("Deutsch"));
        fa(3, QStringLiteral("Mathematik"));
    }
    ~Class34()
    {
        if (const auto klas = app.ZgnData()->KlasOpen(); klas && klas->IsHeld(klaID))
            klas->CloseKla(klaID);
    }
    void fa(int pos, const QString& bez, bool isLong = false)
    {
        auto f = kla->KlaFas()->Item(pos);
        f->setFachID(1000 + pos);
        f->setBez(bez);
        f->setIsLong(isLong);
    }
    void all20()
    {
        for (int p = 4; p <= 20; ++p)
            fa(p, QStringLiteral("Fach %1").arg(p));
    }
    std::shared_ptr<clsSchue> pupil(int i) { return kla->Schues()->Item(i); }

    AppFixture app;
    int klaID = 0;
    std::shared_ptr<clsKla> kla;
};

BlankCard12Options unnamed(qint32 count, qint32 dist = 0)
{
    BlankCard12Options o;
    o.ForAllSchues = false;
    o.CountZgns = count;
    o.TextLinesDist = dist;
    return o;
}

BlankCard12Options named(qint32 dist = 0)
{
    BlankCard12Options o;
    o.ForAllSchues = true;
    o.TextLinesDist = dist;
    return o;
}

} // namespace

class tst_Card34Portrait : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintEngine> m_vpe;

private Q_SLOTS:
    void init()
    {
        m_vpe = std::make_unique<PrintEngine>();
        m_vpe->OpenDocument();
        mod_Main::gSchulname1 = QStringLiteral("Grundschule am Park");
        mod_Main::gSchulname2.clear();
        mod_Main::gSchulname3.clear();
        mod_Main::gSchulleiter = QStringLiteral(" Herr Berg ");
        mod_Main::gSchulleiterGeschlecht = 1;
        mod_Main::gSJahrFormat = 1;
    }
    void cleanup() { m_vpe.reset(); }

    // --- Geometry

    void signatureThirds_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<Ints>("places"); // R, head line end, seal, class line start
        QTest::newRow("margin 15") << 15 << Ints{1950, 817, 1035, 1383};
        QTest::newRow("margin 30") << 30 << Ints{1800, 767, 960, 1283};
        QTest::newRow("margin 20") << 20 << Ints{1900, 800, 1010, 1350};
        QTest::newRow("margin 0") << 0 << Ints{2100, 867, 1110, 1483};
    }
    void signatureThirds()
    {
        QFETCH(int, rand);
        QFETCH(Ints, places);
        const Card34Portrait g(rand, Card34Portrait::Year3);
        QCOMPARE((Ints{g.R, g.HeadSignatureX2(), g.SealX(), g.ClassSignatureX()}), places);
    }

    void remarks_data()
    {
        QTest::addColumn<float>("H");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("room");
        QTest::newRow("new report") << 10.0f << 2250 << 120.0;
        QTest::newRow("half to even") << 12.25f << 2228 << 142.5;
        QTest::newRow("12.5") << 12.5f << 2225 << 145.0;
        QTest::newRow("15") << 15.0f << 2200 << 170.0;
    }
    void remarks()
    {
        QFETCH(float, H);
        QFETCH(int, top);
        QFETCH(double, room);
        QCOMPARE(Card34Portrait::RemarksTop(H), top);
        QCOMPARE(Card34Portrait::RemarksRoom(H), room);
    }

    void rowsAndHeading()
    {
        const Card34Portrait y3(15, Card34Portrait::Year3);
        const Card34Portrait leaving(15, Card34Portrait::Leaving);
        const Card34Portrait other(15, Card34Portrait::NotPromoted);
        QCOMPARE(y3.SubjectRowY(1, 60), 800);
        QCOMPARE(y3.SubjectRowY(2, 60), 800);
        QCOMPARE(y3.SubjectRowY(20, 60), 800 + 9 * 60);
        QCOMPARE((Ints{y3.SubjectX(3), y3.SubjectX(4)}), (Ints{250, 1300}));
        // FasDist 60: the heading at 1400 after position 19 or 20, at 860 after 1 or 2.
        QCOMPARE(y3.AssessmentHeadingY(20, 60), 1400);
        QCOMPARE(y3.AssessmentHeadingY(19, 60), 1400);
        QCOMPARE(y3.AssessmentHeadingY(2, 60), 860);
        // No position drawn: one row pitch below the subject heading, (0 − 1) halved being 0.
        QCOMPARE(y3.AssessmentHeadingY(0, 60), 860);
        QCOMPARE(leaving.SubjectRowY(1, 60), 1070);
        QCOMPARE(leaving.AssessmentHeadingY(9, 60), 980 + 5 * 60 + 50);
        QCOMPARE(other.AssessmentHeadingY(9, 60), 700 + 5 * 60 + 100);
        QCOMPARE((Ints{y3.DateY(), y3.SignatureY(), y3.LegendY()}), (Ints{2400, 2550, 2750}));
        QCOMPARE((Ints{leaving.DateY(), leaving.SignatureY(), other.LegendY()}), (Ints{2420, 2570, 2770}));
    }

    void legends_data()
    {
        QTest::addColumn<bool>("shortForms");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("legend");
        QTest::newRow("promoted, combined")
            << false << true
            << "  sehr gut (1),  gut (2),\nbefriedigend (3),  ausreichend (4),  "
               "mangelhaft (5),  ungenügend (6)";
        QTest::newRow("promoted") << false << false
                                  << "  sehr gut (1),  gut (2),  befriedigend (3),  ausreichend (4),  "
                                     "mangelhaft (5),  ungenügend (6)";
        QTest::newRow("short forms, combined")
            << true << true
            << "  sehr gut (1) = sgt,  gut (2) = gut,\nbefriedigend (3) = bfr,  ausreichend (4) = ausr,  "
               "mangelhaft (5) = mgh,  ungenügend (6) = ung";
        QTest::newRow("short forms")
            << true << false
            << "  sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
               "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung";
    }
    void legends()
    {
        QFETCH(bool, shortForms);
        QFETCH(bool, combined);
        QFETCH(QString, legend);
        QCOMPARE(Card34Portrait::Legend(shortForms, combined), legend);
    }
};

KALMORA_TEST_MAIN(tst_Card34Portrait)
#include "tst_Card34Portrait.moc"
