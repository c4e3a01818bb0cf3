#pragma once

#include "app/clsApp.h"
#include "classes/frmKlaImp.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "importassistant/OVXKalmoImpKlas.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/OldExchangeFile.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

// The class import assistant under a host that records its events, with a program folder, a data
// folder and a stick folder of its own:
//   AssistantDesk desk;
//   desk.Start();
//   desk.CheckFolder(desk.Stick());     // page 2 with that folder, then page 3
//   QCOMPARE(desk.steps.last(), (QList<bool>{true, false, true}));
class AssistantDesk {
public:
    // The folders go below the system's temporary folder, or below the given one.
    explicit AssistantDesk(const QString& below = QString())
        : m_dir((below.isEmpty() ? QDir::tempPath() : below) + QStringLiteral("/AssistantDesk-XXXXXX"))
    {
        QDir().mkpath(Data());
        QDir().mkpath(Stick());
        QDir().mkpath(Work());
        QObject::connect(&ctrl, &ImpKlasAssistant::TitleChanged, [this](const QString& t) { titles << t; });
        QObject::connect(&ctrl, &ImpKlasAssistant::StepChanged, [this](bool p, bool n, bool s) {
            steps << QList<bool>{p, n, s};
        });
    }

    QString Data() const { return m_dir.path() + QStringLiteral("/Daten/"); }
    QString Stick() const { return m_dir.path() + QStringLiteral("/Stick/"); }
    // The host's work folder (in the program, one of the account's own), holding the converted file
    // and the assistant's copy of the exchange file.
    QString Work() const { return m_dir.path() + QStringLiteral("/Arbeit/"); }
    QString Target() const { return Work() + frmKlaImp::ImpDBTempName(); }
    QString Copy() const { return Work() + OVXKalmoImpKlas::ImpDBCopyName(); }
    QString ExchangeFile() const { return Stick() + QStringLiteral("Kalmora-Klassendaten.qmd"); }

    void Start() { ctrl.Init(m_dir.path() + QStringLiteral("/Programm"), Data(), Stick(), Target()); }

    template <class T> T* Find(const QString& name) { return ctrl.findChild<T*>(name); }
    QString Tag(int page)
    {
        return Find<QWidget>(QStringLiteral("picStep_%1").arg(page))->property("Tag").toString();
    }
    QTreeWidget* List() { return Find<QTreeWidget>(QStringLiteral("lvwKlas")); }

    // From page 1: page 2 with the folder option and the folder in its field (as the folder picker
    // leaves it), then page 3.
    void CheckFolder(const QString& folder)
    {
        if (titles.value(titles.size() - 1) == QStringLiteral("Einführung"))
            ctrl.ShowNextStep();
        Find<QRadioButton>(QStringLiteral("optSource_2"))->setChecked(true);
        Find<QLineEdit>(QStringLiteral("txtSourcePath"))->setText(folder);
        ctrl.ShowNextStep();
    }

    OVXKalmoImpKlas ctrl{TestDrives()};
    QStringList titles;
    QList<QList<bool>> steps;

private:
    QTemporaryDir m_dir;
};

// The classes of a colleague in an exchange file of any version: IDs with gaps, two pupils each
// ("O'Brien, Łukasz" and "Özdemir, Gül"), report rows whose texts hold "{Test}", in levels 3 and 4
// two subjects of the class's level at positions 19 and 20 with grades there and in position 1 and,
// where the version keeps them, a grade average over subjects the class has.
namespace OldClasses {

struct Kla {
    int id;
    QString bez;
    int klaSt;
    int hj;
};

inline const QList<Kla> Classes{
    {4, QStringLiteral("2a"), 2, 2}, {9, QStringLiteral("3b"), 3, 2}, {15, QStringLiteral("4c"), 4, 1}};
// The subjects of levels 3 and 4, by level.
inline const QMap<int, QList<int>> FaIDs{{3, {3, 8}}, {4, {5, 11}}};
inline const QList<int> Positions{19, 20};

inline QString Text(const QString& vorname)
{
    return QStringLiteral("{\\rtf1 {\\cf1 ") + vorname + QStringLiteral(" arbeitet \\{Test\\} mit.}{\\par}}");
}

// Fills the file and answers the pupils' IDs.
inline QStringList Add(OldExchangeFile& f)
{
    for (auto level = FaIDs.cbegin(); level != FaIDs.cend(); ++level) {
        f.Insert(QStringLiteral("tbFas"), {{QStringLiteral("FaID"), level.value().at(0)},
                                           {QStringLiteral("KlaSt"), level.key()},
                                           {QStringLiteral("FaBez"), QStringLiteral("Deutsch")},
                                           {QStringLiteral("IsLong"), 0}});
        f.Insert(QStringLiteral("tbFas"), {{QStringLiteral("FaID"), level.value().at(1)},
                                           {QStringLiteral("KlaSt"), level.key()},
                                           {QStringLiteral("FaBez"), QStringLiteral("Mathematik")},
                                           {QStringLiteral("IsLong"), 0}});
    }
    QStringList pupils;
    int n = 0;
    for (const Kla& k : Classes) {
        f.Insert(QStringLiteral("tbKlas"), {{QStringLiteral("Klassen_ID"), k.id},
                                            {QStringLiteral("Klassenbezeichnung"), k.bez},
                                            {QStringLiteral("KlaSt"), k.klaSt},
                                            {QStringLiteral("Schuljahr"), 20132014},
                                            {QStringLiteral("Halbjahr"), k.hj},
                                            {QStringLiteral("ZgnTitle1"), QStringLiteral("Zeugnis")},
                                            {QStringLiteral("ZgnTitle2"), QString()},
                                            {QStringLiteral("ZgnTitleNv1"), QString()},
                                            {QStringLiteral("ZgnTitleNv2"), QString()},
                                            {QStringLiteral("ZgnTexteFont"), QStringLiteral("Arial")},
                                            {QStringLiteral("Klassenkennung_Schriftgröße"), 12},
                                            {QStringLiteral("Klassenkennung_Fettschrift"), 255},
                                            {QStringLiteral("Fächernoten_Schriftgröße"), 11},
                                            {QStringLiteral("Fächernoten_Fettschrift"), 0},
                                            {QStringLiteral("Fächernoten_Align"), 2},
                                            {QStringLiteral("Namen_Schriftgröße"), 12},
                                            {QStringLiteral("Namen_Fettschrift"), 255},
                                            {QStringLiteral("Notenbezeichnungsart"), 3},
                                            {QStringLiteral("Datum"), QStringLiteral("31.01.2014")},
                                            {QStringLiteral("Klassenlehrer"), QStringLiteral("Frau O'Brien")},
                                            {QStringLiteral("Klassenlehrer_Geschlecht"), 2},
                                            {QStringLiteral("FormularLabels_Fontsize"), 8},
                                            {QStringLiteral("PapierFormat"), 1},
                                            {QStringLiteral("Lochung_Typ"), 1},
                                            {QStringLiteral("Rand_Aussen"), 20},
                                            {QStringLiteral("FasDist"), 70},
                                            {QStringLiteral("SNameFontSize"), 14},
                                            {QStringLiteral("SNameFontBold"), 255},
                                            {QStringLiteral("ZgnTitleFontSize"), 16},
                                            {QStringLiteral("ZgnTitleFontBold"), 255},
                                            {QStringLiteral("ULKlaDaten"), 255},
                                            {QStringLiteral("ULSchueDaten"), 0},
                                            {QStringLiteral("ULNoDaten"), 255},
                                            {QStringLiteral("ULDate"), 0},
                                            {QStringLiteral("IsFaCombExistInKlaFas"), 255}});
        // Levels 1 and 2 have German and mathematics at positions 1 and 2 and no combination.
        if (k.klaSt >= 3)
            for (int i = 0; i < Positions.size(); ++i)
                f.Insert(QStringLiteral("tbKlaFas"), {{QStringLiteral("Klassen_ID"), k.id},
                                                      {QStringLiteral("Fach_Pos"), Positions.at(i)},
                                                      {QStringLiteral("FaID"), FaIDs.value(k.klaSt).at(i)}});
        if (f.Conn().TableExists(QStringLiteral("tbKlaGesNos")))
            f.Insert(QStringLiteral("tbKlaGesNos"),
                     {{QStringLiteral("GesNoID"), QStringLiteral("{00000000-0000-0000-0000-0000000000%1}")
                                                      .arg(k.id, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("KlaID"), k.id},
                      {QStringLiteral("Bez"), QStringLiteral("Hauptfächer")},
                      {QStringLiteral("FaPosList"),
                       k.klaSt >= 3 ? QStringLiteral("19:20") : QStringLiteral("1:2")},
                      {QStringLiteral("FaGewList"), QStringLiteral("1:1")}});
        for (const auto& [name, vorname] : {std::pair{QStringLiteral("O'Brien"), QStringLiteral("Łukasz")},
                                            std::pair{QStringLiteral("Özdemir"), QStringLiteral("Gül")}}) {
            const QString id =
                QStringLiteral("{AAAAAAAA-0000-0000-0000-0000000000%1}").arg(++n, 2, 10, QLatin1Char('0'));
            pupils << id;
            f.Insert(QStringLiteral("tbSchues"),
                     {{QStringLiteral("SchueID"), id},
                      {QStringLiteral("KlaID"), k.id},
                      {QStringLiteral("Name"), name},
                      {QStringLiteral("Vorname"), vorname},
                      {QStringLiteral("Geschl"), name == QLatin1String("O'Brien") ? 255 : 0},
                      {QStringLiteral("Konf"), QStringLiteral("rk")},
                      {QStringLiteral("GebDatum"), QStringLiteral("01.02.2005")},
                      {QStringLiteral("GebOrt1"), QStringLiteral("Köln")},
                      {QStringLiteral("GebOrt2"), QString()}});
            const QString text = Text(vorname);
            if (k.klaSt <= 2) {
                f.Insert(QStringLiteral("tbZgn12Data"), {{QStringLiteral("SchueID"), id},
                                                         {QStringLiteral("NoDe"), 200},
                                                         {QStringLiteral("NoMa"), 325},
                                                         {QStringLiteral("TextVerhHeight"), 40},
                                                         {QStringLiteral("TextVerhHeightA4"), 50},
                                                         {QStringLiteral("TextLernHeight"), 60},
                                                         {QStringLiteral("TextLernHeightA4"), 70},
                                                         {QStringLiteral("IsVersetzt"), 255},
                                                         {QStringLiteral("ZgnTexteFontSize"), 11}});
                f.Insert(QStringLiteral("tbZgn12Texte"), {{QStringLiteral("SchueID"), id},
                                                          {QStringLiteral("BeurtVerhalten"), text},
                                                          {QStringLiteral("BeurtArbeiten"), text},
                                                          {QStringLiteral("BeurtLernen"), text},
                                                          {QStringLiteral("Hinw"), text},
                                                          {QStringLiteral("Bem"), text}});
                continue;
            }
            QVariantMap grades{{QStringLiteral("SchueID"), id}, {QStringLiteral("ZgnTexteFontSize"), 11}};
            // Grades where the class has a subject, 0 elsewhere as the program stores them.
            for (int i = 1; i <= 20; ++i)
                grades.insert(QStringLiteral("No%1").arg(i),
                              i == 1 || Positions.contains(i) ? 100 + 25 * (i % 20) : 0);
            if (k.hj == 2) {
                grades.insert(QStringLiteral("TextBeurtHeight"), 80);
                grades.insert(QStringLiteral("TextBeurtHeightA4"), 90);
                grades.insert(QStringLiteral("IsVersetzt"), 255);
                f.Insert(QStringLiteral("tbZgn34Data"), grades);
                f.Insert(QStringLiteral("tbZgn34Texte"), {{QStringLiteral("SchueID"), id},
                                                          {QStringLiteral("Beurt"), text},
                                                          {QStringLiteral("Bem"), text}});
            } else {
                grades.insert(QStringLiteral("IsGesprErw"), 255);
                f.Insert(QStringLiteral("tbZgnHjData"), grades);
                f.Insert(QStringLiteral("tbZgnHjTexte"),
                         {{QStringLiteral("SchueID"), id}, {QStringLiteral("Bem"), text}});
            }
        }
    }
    return pupils;
}

} // namespace OldClasses

// The import window with the assistant of its library: page 2, where the folder option's picker
// opens at the exchange folder and is answered with "Ok", then page 3, where atClasses looks at
// the window and presses its buttons. Message boxes go to the answerer (or are answered with their
// default button); everything asked is kept.
// The open import window's work folder in the account's own folder (ending in "/"), where it keeps
// the copy of the exchange file and the converted file; empty when there is none.
inline QString ImportWorkFolder()
{
    const QDir own(OwnFolder::Path());
    const QStringList found = own.entryList({OwnFolder::WorkPrefix() + QLatin1Char('*')}, QDir::Dirs);
    return found.size() == 1 ? own.filePath(found.first()) + QLatin1Char('/') : QString();
}

struct WindowRun {
    QList<forms::MsgBoxRequest> boxes;
    QStringList errors;
};

inline WindowRun RunImportWindow(AppFixture& school, const QString& exchangeFolder,
                                 const std::function<void(QDialog&)>& atClasses,
                                 forms::MsgBoxAnswerer answerer = nullptr)
{
    school.App()->Settings()->Optionen()->setFolderDataExch(exchangeFolder);
    OVXKalmoImpKlasAss72::SetAssistantFactory();
    WindowRun run;
    {
        ErrorCatcher errors(answerer, [&](QDialog& d) {
            if (d.objectName() == QLatin1String("dlg_Path")) {
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                return;
            }
            d.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
            d.findChild<QRadioButton*>(QStringLiteral("optSource_2"))->click();
            d.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
            atClasses(d);
        });
        {
            frmKlaImp imp;
            imp.Init(school.ZgnData());
            forms::Exec(imp);
        }
        run.boxes = errors.Boxes();
        run.errors = errors.Places();
    }
    ImpKlasAssistant::SetFactory(nullptr);
    return run;
}
