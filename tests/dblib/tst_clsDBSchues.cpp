/*
 * Checks how pupils and their report rows are stored, listed, copied and deleted. Documents from
 * schueDoc and hjDataDoc and collections from texte are written through clsDBSchues and read back
 * by its getters, while row counts show what the getters cannot. A report kind from 1 to 3 runs
 * through the tests and picks both the methods to call and the table behind them. A report row can
 * be added only once its pupil exists, so a class and a pupil are set up first. Failing calls are
 * followed by a check that nothing was half written.
 */
#include "dblib/clsDBSchues.h"
#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

using basDBProcs::TextCollection;

class TestClsDBSchues : public QObject {
    Q_OBJECT

    static QDomDocument schueDoc(const QString& id, int klaId, const QString& name, const QString& vorname)
    {
        // KlaID places a new pupil in a class, but Update ignores it. Geschl is a flag written as
        // 255 or 0, where 255 marks a boy. GebOrt2 is present although empty, so the document is
        // complete.
        return RecDoc({{QStringLiteral("SchueID"), id},
                       {QStringLiteral("KlaID"), QString::number(klaId)},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Vorname"), vorname},
                       {QStringLiteral("Geschl"), QStringLiteral("255")},
                       {QStringLiteral("Konf"), QStringLiteral("rk")},
                       {QStringLiteral("GebDatum"), QStringLiteral("01.02.2003")},
                       {QStringLiteral("GebOrt1"), QStringLiteral("Sankt Peter-Ording")},
                       {QStringLiteral("GebOrt2"), QStringLiteral("")}});
    }

    // Looks at the first Rec only, so it suits results with a single row. A missing record or
    // column gives an empty text, just as an empty column does.
    static QString value(const QDomDocument& doc, const QString& column)
    {
        return doc.documentElement()
            .firstChildElement(QStringLiteral("Rec"))
            .firstChildElement(column)
            .text();
    }

    // Each text ends in its own key, for example "neu Bem" under the key Bem. If two columns were
    // swapped on the way to the table or back, the ending would no longer match the key.
    static TextCollection texte(const QStringList& keys, const QString& text)
    {
        TextCollection c;
        for (const QString& k : keys)
            c.Add(text + QLatin1Char(' ') + k, k);
        return c;
    }

    // Builds a complete half-year document with No1 to No20. Only No3 differs from 0, so values
    // shifted by one column would show up when No3 is read back. The flag IsGesprErw is a
    // parameter because the round trip changes it between adding and updating.
    static QDomDocument hjDataDoc(const QString& id, const QString& gespr)
    {
        QList<std::pair<QString, QString>> fields = {{QStringLiteral("SchueID"), id}};
        for (int p = 1; p <= 20; ++p)
            fields.append({QStringLiteral("No%1").arg(p), QString::number(p == 3 ? 225 : 0)});
        fields.append({QStringLiteral("IsGesprErw"), gespr});
        fields.append({QStringLiteral("ZgnTexteFontSize"), QStringLiteral("11")});
        return RecDoc(fields);
    }

private Q_SLOTS:
    // The expected lists fix the collation as well as the sort column. Ö sorts like O and letter
    // case does not count, so Özdemir follows Ober and pauli stands before Zander; a comparison by
    // character code would put both after Zander. Pupils equal in the main column follow by
    // surname and then first name: under type 4 ev comes first, then the two Özdemir with islam,
    // Ali before Ece, then Ober and Zander with rk.
    void sortTypes_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<QString>("extraColumn");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("1 surname") << 1 << QString()
                                   << QStringList{"Ober Zora", "Özdemir Ali", "Özdemir Ece", "pauli Bea",
                                                  "Zander Max"};
        QTest::newRow("2 first name")
            << 2 << QString()
            << QStringList{"Özdemir Ali", "pauli Bea", "Özdemir Ece", "Zander Max", "Ober Zora"};
        QTest::newRow("3 boys first")
            << 3 << QStringLiteral("Geschl")
            << QStringList{"Ober Zora", "Özdemir Ali", "Zander Max", "Özdemir Ece", "pauli Bea"};
        QTest::newRow("4 denomination")
            << 4 << QStringLiteral("Konf")
            << QStringList{"pauli Bea", "Özdemir Ali", "Özdemir Ece", "Ober Zora", "Zander Max"};
    }
    // Runs one sort type through both list methods, which must agree on the order. They differ in
    // columns: the full list gives the whole pupil, the ID list only what is needed to pick one,
    // plus the column it sorts by for types 3 and 4.
    void sortTypes()
    {
        QFETCH(int, sortType);
        QFETCH(QString, extraColumn);
        QFETCH(QStringList, order);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        // The pupils are added in an order that matches none of the four expected lists, so a list
        // that came back unsorted would fail for each type.
        f.AddSchue(kla, QStringLiteral("pauli"), QStringLiteral("Bea"), false, QStringLiteral("ev"));
        f.AddSchue(kla, QStringLiteral("Özdemir"), QStringLiteral("Ece"), false, QStringLiteral("islam"));
        f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Zora"), true, QStringLiteral("rk"));
        f.AddSchue(kla, QStringLiteral("Özdemir"), QStringLiteral("Ali"), true, QStringLiteral("islam"));
        f.AddSchue(kla, QStringLiteral("Zander"), QStringLiteral("Max"), true, QStringLiteral("rk"));
        // Anders would lead the list by surname and stand among the first names as well, so a
        // missing restriction to the class shows at once.
        f.AddSchue(other, QStringLiteral("Anders"), QStringLiteral("Anton"));

        // Joins surname and first name by position. This works because both columns are read from
        // the same records in the same order; the first name is needed to tell the two Özdemir
        // apart.
        const auto names = [](const QDomDocument& doc) {
            QStringList out;
            const QStringList n = RecsColumn(doc, QStringLiteral("Name"));
            const QStringList v = RecsColumn(doc, QStringLiteral("Vorname"));
            for (int i = 0; i < n.size(); ++i)
                out << n[i] + QLatin1Char(' ') + v[i];
            return out;
        };
        const QDomDocument all = f.ZgnData().Schues()->GetAllInKla(kla, sortType);
        QCOMPARE(names(all), order);
        // Nine columns, as many as schueDoc writes. A column added to the list or dropped from it
        // changes this count.
        QCOMPARE(all.documentElement().firstChildElement().childNodes().count(), 9);

        const QDomDocument ids = f.ZgnData().Schues()->GetAllSchueIDsInKla(kla, sortType);
        QCOMPARE(names(ids), order);
        QStringList columns;
        // Collects the element names in document order, since the position of the columns is
        // checked too and not only their presence.
        for (QDomElement e = ids.documentElement().firstChildElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            columns << e.tagName();
        QStringList expected{QStringLiteral("SchueID"), QStringLiteral("Name"), QStringLiteral("Vorname")};
        // The sort column stands directly after SchueID. For type 3 this gives SchueID, Geschl,
        // Name, Vorname; types 1 and 2 sort by names that are in the list anyway and add nothing.
        if (!extraColumn.isEmpty())
            expected.insert(1, extraColumn);
        QCOMPARE(columns, expected);
        // Equal names could still belong to different records, so the IDs are compared row by row
        // as well.
        QCOMPARE(RecsColumn(ids, QStringLiteral("SchueID")), RecsColumn(all, QStringLiteral("SchueID")));
    }

    // The valid sort types are 1 to 4; the test takes the first number beyond each end, 5 and 0.
    // An unknown type must raise an error instead of falling back to some default order. For the
    // ID list the error source must match exactly, with no text after the method name.
    void unknownSortTypeFails()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        try {
            f.ZgnData().Schues()->GetAllSchueIDsInKla(kla, 5);
            QFAIL("sort type 5 gave a list");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBSchues::GetAllSchueIDsInKla"));
        }
        QVERIFY_THROWS_EXCEPTION(KalmoError, f.ZgnData().Schues()->GetAllInKla(kla, 0));
    }

    // The texts contain apostrophes, quotation marks, a semicolon and a pipe, and must come back
    // character for character. Update is also given the other class in KlaID, yet the pupil stays
    // where it was: moving a pupil is not something Update does.
    void addNewAndUpdateKeepTextsAndClass()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        // The caller's GUID may come in any letter case; it is stored in the one form.
        const QString id = CreateGUIDString();
        QVERIFY(f.ZgnData().Schues()->AddNew(
            schueDoc(id.toLower(), kla, QStringLiteral("O'Brien"), QStringLiteral("Seán"))));
        QDomDocument doc =
            schueDoc(id, other, QStringLiteral("D'Amico"), QStringLiteral("Luca; DROP TABLE tbSchues"));
        SetRecText(doc, QStringLiteral("Geschl"), QStringLiteral("0"));
        SetRecText(doc, QStringLiteral("GebOrt2"), QStringLiteral("Kreis \"Nord|friesland\""));
        QVERIFY(f.ZgnData().Schues()->Update(doc));

        const QDomDocument all = f.ZgnData().Schues()->GetAllInKla(kla, 1);
        // The ID went in as lower case and comes back in the form that CreateGUIDString gives.
        // Update found the row by that form, so the stored spelling and the lookup agree.
        QCOMPARE(value(all, QStringLiteral("SchueID")), id);
        QCOMPARE(value(all, QStringLiteral("Name")), QStringLiteral("D'Amico"));
        QCOMPARE(value(all, QStringLiteral("Vorname")), QStringLiteral("Luca; DROP TABLE tbSchues"));
        QCOMPARE(value(all, QStringLiteral("Geschl")), QStringLiteral("0"));
        QCOMPARE(value(all, QStringLiteral("GebOrt2")), QStringLiteral("Kreis \"Nord|friesland\""));
        // A count of 0 in the other class confirms that the KlaID in the Update document had no
        // effect.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {other}), 0);
    }

    // The text begins like a GUID in braces but is none. AddNew must refuse it before a row
    // exists, because IDs have to be in the one normalized form for later lookups to match.
    void addNewRejectsAnIdThatIsNoGuid()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        QVERIFY_THROWS_EXCEPTION(
            KalmoError, f.ZgnData().Schues()->AddNew(schueDoc(QStringLiteral("{1} OR 1=1"), kla,
                                                              QStringLiteral("A"), QStringLiteral("B"))));
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 0);
    }

    // Both pupils get reports of all three kinds in the same class, so the counts below can show
    // that rows are chosen by pupil and not by class or table.
    void deleteRemovesThePupilWithItsReportRows()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString gone = f.AddSchue(kla, QStringLiteral("Weg"), QStringLiteral("Anna"));
        const QString stays = f.AddSchue(kla, QStringLiteral("Da"), QStringLiteral("Ben"));
        for (int kind = 1; kind <= 3; ++kind) {
            f.AddZgn(gone, kind);
            f.AddZgn(stays, kind);
        }
        // The result tells whether a pupil was really removed. A fresh GUID belongs to nobody and
        // gives false, a known one gives true even in lower case, and a second call for the same
        // pupil gives false again.
        QVERIFY(!f.ZgnData().Schues()->Delete(CreateGUIDString()));
        QVERIFY(f.ZgnData().Schues()->Delete(gone.toLower()));
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 1);
        for (const char* t :
             {"tbZgn12Data", "tbZgn12Texte", "tbZgn34Data", "tbZgn34Texte", "tbZgnHjData", "tbZgnHjTexte"}) {
            QCOMPARE(f.Count(QString::fromLatin1(t), QStringLiteral("SchueID = ?"), {gone}), 0);
            QCOMPARE(f.Count(QString::fromLatin1(t), QStringLiteral("SchueID = ?"), {stays}), 1);
        }
        QVERIFY(!f.ZgnData().Schues()->Delete(gone));
    }

    // Update answers true although no row matched, so its result cannot be used to find out
    // whether a pupil exists. The empty table shows that it does not insert the pupil instead.
    void updateOfAnUnknownPupilAnswersTrue()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        QVERIFY(f.ZgnData().Schues()->Update(
            schueDoc(CreateGUIDString(), kla, QStringLiteral("A"), QStringLiteral("B"))));
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 0);
    }

    // Lists the keys in the order in which the collection must hold them. Kind 2 goes through the
    // Zgn36 methods but lives in tbZgn34Texte. Bem belongs to each kind and stands last, which the
    // tests of missing and empty texts make use of.
    void textCollectionsHoldTheKeysOfTheirKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("1") << 1
                           << QStringList{"BeurtVerhalten", "BeurtArbeiten", "BeurtLernen", "Hinw", "Bem"};
        QTest::newRow("2") << 2 << QStringList{"Beurt", "Bem"};
        QTest::newRow("3") << 3 << QStringList{"Bem"};
    }
    // Reads the texts of two pupils, one with a report row and one without. No row gives an empty
    // optional, whereas a row with a Null column still gives a collection with the full set of
    // keys. Callers can thus tell "no report yet" from "report without remark".
    void textCollectionsHoldTheKeysOfTheirKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, keys);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString with = f.AddSchue(kla, QStringLiteral("Mit"), QStringLiteral("Anna"));
        const QString without = f.AddSchue(kla, QStringLiteral("Ohne"), QStringLiteral("Ben"));
        f.AddZgn(with, kind, QStringLiteral("Gut gemacht"));
        // A Null column reads as the empty text, never as a missing key.
        f.Conn().Execute(QStringLiteral("UPDATE %1 SET Bem = NULL")
                             .arg(kind == 1   ? "tbZgn12Texte"
                                  : kind == 2 ? "tbZgn34Texte"
                                              : "tbZgnHjTexte"));
        clsDBSchues& s = *f.ZgnData().Schues();
        const auto get = [&](const QString& id) {
            return kind == 1 ? s.GetZgn12Texte(id) : kind == 2 ? s.GetZgn36Texte(id) : s.GetZgnHjTexte(id);
        };
        const std::optional<TextCollection> c = get(with);
        QVERIFY(c.has_value());
        QCOMPARE(c->Count(), keys.size());
        // TextCollection counts from 1, hence i + 1 against the list that counts from 0. Only Bem
        // was set to Null, so the other keys must still give the stored text.
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(c->Key(i + 1), keys[i]);
            QCOMPARE(c->Item(i + 1),
                     keys[i] == QLatin1String("Bem") ? QString() : QStringLiteral("Gut gemacht"));
        }
        QVERIFY(c->Item(QStringLiteral("bem")).isEmpty());
        QVERIFY(!get(without).has_value());
    }

    void textsAreWrittenThroughBoundValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    // Takes one pupil through a fixed sequence: update without a row, add, update with a key
    // missing, update with changed letter case. The steps build on each other, since each later
    // check compares with the text left by the step before.
    void textsAreWrittenThroughBoundValues()
    {
        QFETCH(int, kind);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("A"), QStringLiteral("B"));
        clsDBSchues& s = *f.ZgnData().Schues();
        const QStringList keys =
            kind == 1   ? QStringList{"BeurtVerhalten", "BeurtArbeiten", "BeurtLernen", "Hinw", "Bem"}
            : kind == 2 ? QStringList{"Beurt", "Bem"}
                        : QStringList{"Bem"};
        const auto add = [&](const TextCollection& c) {
            return kind == 1   ? s.AddNewZgn12Texte(id, c)
                   : kind == 2 ? s.AddNewZgn36Texte(id, c)
                               : s.AddNewZgnHjTexte(id, c);
        };
        const auto update = [&](const TextCollection& c) {
            return kind == 1   ? s.UpdateZgn12Texte(id, c)
                   : kind == 2 ? s.UpdateZgn36Texte(id, c)
                               : s.UpdateZgnHjTexte(id, c);
        };
        const auto get = [&]() {
            return kind == 1 ? s.GetZgn12Texte(id) : kind == 2 ? s.GetZgn36Texte(id) : s.GetZgnHjTexte(id);
        };

        // Updating texts that were never stored fails and stores nothing.
        QVERIFY_THROWS_EXCEPTION(KalmoError, update(texte(keys, QStringLiteral("x"))));
        QVERIFY(!get().has_value());

        // Mixes braces, backslashes, both quotation marks, a pipe, a percent sign, an umlaut-like
        // ß and a line break, then adds 100000 characters. Any escaping, placeholder replacement
        // or length limit along the way would change the text that is read back.
        const QString rtf = QStringLiteral("{\\rtf1 {\\cf1 O'Brien sagt: \"Fleiß\" | 100%}{\\par}\r\n}") +
                            QString(100000, QLatin1Char('x'));
        QVERIFY(add(texte(keys, rtf)));
        QCOMPARE(get()->Item(QStringLiteral("Bem")), rtf + QStringLiteral(" Bem"));

        // A collection without one of the keys is a failure; the stored texts stay.
        TextCollection partial = texte(keys, QStringLiteral("neu"));
        // Bem is the last key of each kind, so for kinds 1 and 2 the other texts are present and
        // could have been written before the gap is noticed. For kind 3 it is the only key, and
        // the collection is then empty.
        partial.Remove(QStringLiteral("Bem"));
        QVERIFY_THROWS_EXCEPTION(KalmoError, update(partial));
        // The first key was part of the rejected collection for kinds 1 and 2. That it still has
        // the long text and not the one starting with "neu" shows that no column was written
        // singly.
        QCOMPARE(get()->Item(keys.first()), rtf + QLatin1Char(' ') + keys.first());

        // Keys are found whatever their letter case.
        TextCollection upper;
        for (const QString& k : keys)
            upper.Add(QStringLiteral("neu ") + k, k.toUpper());
        QVERIFY(update(upper));
        QCOMPARE(get()->Item(keys.first()), QStringLiteral("neu ") + keys.first());
        // One row after all the calls means that the last update changed the existing row and did
        // not add a second one for the pupil.
        QCOMPARE(f.Count(texteTableOf(kind)), 1);
    }

    // Follows the three report kinds for the same pupil through add, read, update and read. Update
    // takes the full document again, so the tests alter single elements in the document already
    // used, and build the half-year one anew with another flag.
    void reportDataRoundTrip()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("A"), QStringLiteral("B"));
        clsDBSchues& s = *f.ZgnData().Schues();
        // Without a report row the data getter gives a root with no children, while the text
        // getters answer with an empty optional.
        QCOMPARE(s.GetZgn12Data(id).documentElement().childNodes().count(), 0);

        QDomDocument d12 = RecDoc({{QStringLiteral("SchueID"), id},
                                   {QStringLiteral("NoDe"), QStringLiteral("200")},
                                   {QStringLiteral("NoMa"), QStringLiteral("325")},
                                   {QStringLiteral("TextVerhHeight"), QStringLiteral("35")},
                                   {QStringLiteral("TextVerhHeightA4"), QStringLiteral("26")},
                                   {QStringLiteral("TextLernHeight"), QStringLiteral("75")},
                                   {QStringLiteral("TextLernHeightA4"), QStringLiteral("48")},
                                   {QStringLiteral("IsVersetzt"), QStringLiteral("255")},
                                   {QStringLiteral("ZgnTexteFontSize"), QStringLiteral("11")}});
        QVERIFY(s.AddNewZgn12Data(d12));
        QCOMPARE(value(s.GetZgn12Data(id), QStringLiteral("IsVersetzt")), QStringLiteral("255"));
        QCOMPARE(value(s.GetZgn12Data(id), QStringLiteral("NoMa")), QStringLiteral("325"));
        // The flag goes from 255 to 0 and the mark from 200 to 150, so both kinds of column are
        // seen to change and the flag is seen to be cleared, not only set.
        SetRecText(d12, QStringLiteral("IsVersetzt"), QStringLiteral("0"));
        SetRecText(d12, QStringLiteral("NoDe"), QStringLiteral("150"));
        QVERIFY(s.UpdateZgn12Data(d12));
        QCOMPARE(value(s.GetZgn12Data(id), QStringLiteral("IsVersetzt")), QStringLiteral("0"));
        QCOMPARE(value(s.GetZgn12Data(id), QStringLiteral("NoDe")), QStringLiteral("150"));

        // Heights come with a point and a leading blank; a read document gives the German form.
        QList<std::pair<QString, QString>> f36 = {{QStringLiteral("SchueID"), id}};
        // Gives each number column its own value, from 10 for No1 up to 200 for No20. A column
        // bound at the wrong place would therefore return a different number.
        for (int p = 1; p <= 20; ++p)
            f36.append({QStringLiteral("No%1").arg(p), QString::number(p * 10)});
        f36.append({QStringLiteral("TextBeurtHeight"), QStringLiteral(" 109.5")});
        f36.append({QStringLiteral("TextBeurtHeightA4"), QStringLiteral(" 10")});
        f36.append({QStringLiteral("IsVersetzt"), QStringLiteral("255")});
        f36.append({QStringLiteral("ZgnTexteFontSize"), QStringLiteral("12")});
        QDomDocument d36 = RecDoc(f36);
        QVERIFY(s.AddNewZgn36Data(d36));
        QCOMPARE(value(s.GetZgn36Data(id), QStringLiteral("TextBeurtHeight")), QStringLiteral("109,5"));
        QCOMPARE(value(s.GetZgn36Data(id), QStringLiteral("No20")), QStringLiteral("200"));
        SetRecText(d36, QStringLiteral("No7"), QStringLiteral("425"));
        SetRecText(d36, QStringLiteral("TextBeurtHeight"), QStringLiteral(" 111"));
        QVERIFY(s.UpdateZgn36Data(d36));
        QCOMPARE(value(s.GetZgn36Data(id), QStringLiteral("No7")), QStringLiteral("425"));
        // A whole number comes back without a decimal part: " 111" gives 111, while " 109.5" gave
        // 109,5. The leading blank is gone in both cases.
        QCOMPARE(value(s.GetZgn36Data(id), QStringLiteral("TextBeurtHeight")), QStringLiteral("111"));

        QVERIFY(s.AddNewZgnHjData(hjDataDoc(id, QStringLiteral("255"))));
        QCOMPARE(value(s.GetZgnHjData(id), QStringLiteral("No3")), QStringLiteral("225"));
        QVERIFY(s.UpdateZgnHjData(hjDataDoc(id, QStringLiteral("0"))));
        QCOMPARE(value(s.GetZgnHjData(id), QStringLiteral("IsGesprErw")), QStringLiteral("0"));
    }

    // Tries three ways in which a half-year row must be refused: No20 missing, No20 empty, and an
    // ID that belongs to no pupil. Taking the last of the twenty numbers makes sure that the check
    // reaches the end of the list.
    void reportDataFailures()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("A"), QStringLiteral("B"));
        clsDBSchues& s = *f.ZgnData().Schues();
        QDomDocument doc = hjDataDoc(id, QStringLiteral("0"));
        RemoveRecChild(doc, QStringLiteral("No20"));
        try {
            s.AddNewZgnHjData(doc);
            QFAIL("a document without No20 was stored");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBSchues::AddNewZgnHjData"));
        }
        SetRecText(doc, QStringLiteral("No20"), QString());
        QVERIFY_THROWS_EXCEPTION(KalmoError, s.AddNewZgnHjData(doc));
        // A report row needs its pupil.
        QVERIFY_THROWS_EXCEPTION(KalmoError,
                                 s.AddNewZgnHjData(hjDataDoc(CreateGUIDString(), QStringLiteral("0"))));
        // Counts only after the three failures, so a row left by any of them would be found here.
        QCOMPARE(f.Count(QStringLiteral("tbZgnHjData")), 0);
    }

    // Copies a class into the next half-year, the case in which two classes share designation,
    // level and year. The copies are new pupils with IDs of their own and start without reports;
    // the source class keeps its pupils and their reports.
    void copyFromKlaToKlaMakesNewPupilsWithoutReports()
    {
        DbFixture f;
        const int from = f.AddKla(QStringLiteral("3a"), 3, 20102011, 1);
        const int to = f.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
        const int empty = f.AddKla(QStringLiteral("3c"), 3);
        const QString a =
            f.AddSchue(from, QStringLiteral("O'Brien"), QStringLiteral("Anna"), false, QStringLiteral("rk"));
        const QString b = f.AddSchue(from, QStringLiteral("Ober"), QStringLiteral("Ben"), true);
        f.AddZgn(a, 3);
        f.AddZgn(b, 3);
        // Clears two columns of the second pupil to Null, to see what the copy makes of them.
        f.Conn().Execute(
            QStringLiteral("UPDATE tbSchues SET Vorname = NULL, GebOrt2 = NULL WHERE SchueID = ?"), {b});

        QVERIFY(f.ZgnData().Schues()->CopyFromKlaToKla(from, to));

        const QDomDocument copies = f.ZgnData().Schues()->GetAllInKla(to, 1);
        // The apostrophe counts when sorting and stands before the letters. If it were skipped,
        // Ober would come before O'Brien.
        QCOMPARE(RecsColumn(copies, QStringLiteral("Name")), QStringList({"O'Brien", "Ober"}));
        QCOMPARE(RecsColumn(copies, QStringLiteral("Vorname")), QStringList({"Anna", ""}));
        QCOMPARE(RecsColumn(copies, QStringLiteral("Geschl")), QStringList({"0", "255"}));
        QCOMPARE(RecsColumn(copies, QStringLiteral("Konf")), QStringList({"rk", ""}));
        // The copy stores an empty text where the source had Null. The document alone could not
        // show this, as a Null first name and an empty one would read the same there.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ? AND GebOrt2 IS NULL"), {to}),
                 0);
        // Each copy needs a new ID that is already in normalized form, since later lookups compare
        // with that form. Searching the report tables by the new ID then shows that no report came
        // along.
        for (const QString& id : RecsColumn(copies, QStringLiteral("SchueID"))) {
            QVERIFY(id != a && id != b);
            QCOMPARE(NormalizeGUIDString(id), id);
            QCOMPARE(f.Count(QStringLiteral("tbZgnHjData"), QStringLiteral("SchueID = ?"), {id}), 0);
            QCOMPARE(f.Count(QStringLiteral("tbZgnHjTexte"), QStringLiteral("SchueID = ?"), {id}), 0);
        }
        // The source class is untouched.
        QCOMPARE(RecsColumn(f.ZgnData().Schues()->GetAllInKla(from, 1), QStringLiteral("SchueID")),
                 QStringList({a, b}));
        // Two rows are the ones of the source pupils, so the copying neither added nor took away
        // any report text.
        QCOMPARE(f.Count(QStringLiteral("tbZgnHjTexte")), 2);

        // An empty source class is no error: the answer is true and the target keeps the two
        // pupils from the first copy.
        QVERIFY(f.ZgnData().Schues()->CopyFromKlaToKla(empty, to));
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {to}), 2);
    }

    // The copying must take effect as a whole or not at all. Otherwise a class would be left with
    // part of its pupils, and a second attempt would add those again under new IDs.
    void copyFailingHalfWayCopiesNothing()
    {
        DbFixture f;
        const int from = f.AddKla(QStringLiteral("3a"), 3);
        const int to = f.AddKla(QStringLiteral("3b"), 3);
        f.AddSchue(from, QStringLiteral("A"), QStringLiteral("B"));
        f.AddSchue(from, QStringLiteral("C"), QStringLiteral("D"));
        // The second copy fails (as a full disk would); the first must not stay behind.
        f.Conn().ExecuteScript(QStringLiteral("CREATE TRIGGER stopCopy BEFORE INSERT ON tbSchues "
                                              "WHEN NEW.Name = 'C' AND NEW.KlaID = %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END")
                                   .arg(to));
        try {
            f.ZgnData().Schues()->CopyFromKlaToKla(from, to);
            QFAIL("the copy reported success");
        } catch (const KalmoError& e) {
            // Keeps the part of the source before the first " : ", so the method path is compared
            // while anything appended after it is left open.
            QCOMPARE(e.Source().section(QStringLiteral(" : "), 0, 0),
                     QStringLiteral("OVXKalmoDB72.Dll::cDBSchues::CopyFromKlaToKla"));
        }
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {to}), 0);
        // Into a class that does not exist nothing is copied either.
        QVERIFY_THROWS_EXCEPTION(KalmoError, f.ZgnData().Schues()->CopyFromKlaToKla(from, 4711));
        // The two pupils are those of the source class, so neither the stopped copy nor the one
        // into class 4711 has left a row.
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 2);
    }

private:
    // Stands outside the private slots, because Qt Test would otherwise take it for a test. Kind 2
    // leads to tbZgn34Texte although its methods carry 36 in their names; any other number than 1
    // or 2 falls through to the half-year table.
    static QString texteTableOf(int kind)
    {
        return kind == 1   ? QStringLiteral("tbZgn12Texte")
               : kind == 2 ? QStringLiteral("tbZgn34Texte")
                           : QStringLiteral("tbZgnHjTexte");
    }
};

// As the Q_OBJECT class is defined in this source file, its generated meta-object code has to be
// included right here, after the class is complete.
KALMORA_TEST_MAIN(TestClsDBSchues)
#include "tst_clsDBSchues.moc"
