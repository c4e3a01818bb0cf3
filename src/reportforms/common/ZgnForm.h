#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class clsKla;
class clsSchues;
class clsSettings;
class PrintEngine;
class SpellChecker;

// The report-form protocol: what the main window calls on the active report form, whichever of the
// ten forms it is, in the order every form declares its members. A form's events are the signals of
// ZgnFormWindow. Members a form does not have answer neutrally.
class ZgnForm {
public:
    virtual ~ZgnForm() = default;

    // The class whose reports the form edits.
    virtual clsKla* Kla() const = 0;
    // The class's pupils in their navigation order, with the shown pupil as the current one.
    virtual clsSchues* Schues() const = 0;

    // Lays out the report cards of the pupils at the positions start..end (1-based, in navigation
    // order) on the engine's open document and previews them, or prints them unless a text overflows
    // its box. The half-year information takes the copy mode; the other forms are given none.
    virtual void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                          bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) = 0;

    // Focus position: 0 another field, 1 a name field, 2 a rich-text area.
    virtual qint32 ActFocusPos() const { return 0; }
    // Text kind of the focused area: 1 level 1, 2 level 2 (behaviour, working, learning), 3 general
    // assessment, 4 notes and remarks; 0 none.
    virtual qint32 ActTextArt() const { return 0; }
    // The focused area: 1 behaviour, 2 working, 3 learning, 4 general assessment, 5 notes, 6 remarks;
    // 0 none.
    virtual qint32 ActTextBer() const { return 0; }
    virtual void SetFocusToName() {}
    virtual void BlattRandSetzen() {}
    virtual void ShowNewZgn() {}
    virtual void ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
    {
        Q_UNUSED(vblnIsZgnDataExist);
        Q_UNUSED(vblnIsZgnTexteExist);
    }
    virtual void ShowEmptyKla() {}
    // Whether the empty class offers the import of pupils and grades from the grade-book program;
    // not offered until the host says the import is there.
    virtual void SetGradeBookImportOffered(bool on) { Q_UNUSED(on); }
    // Writes the shown report into the pupil it was shown for (no database access); false when that
    // failed (reported), so the caller stores nothing and stays.
    virtual bool SaveZgn() { return true; }
    virtual void SetZgnTexteFont(qint32 Fsize) { Q_UNUSED(Fsize); }
    virtual bool IsNameExistInActZgn() const { return false; }
    virtual QString SchueName() const { return QString(); }
    virtual QString SchueVorname() const { return QString(); }
    // Keeps the class, the spell checker and the settings.
    virtual void Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets)
    {
        Q_UNUSED(rKla);
        Q_UNUSED(rSpellCtrl);
        Q_UNUSED(rAppSets);
    }
    virtual void CheckSpellText() {}
    virtual void CheckSpellZgn() {}
    virtual void CheckSpellWord() {}
    virtual bool IsActiveSchueGeschlM() const { return true; }
    virtual void SetHECharsRet(bool vIsOn) { Q_UNUSED(vIsOn); }
    virtual void SetHECharsSpace(bool vIsOn) { Q_UNUSED(vIsOn); }
    // Lays out blank forms of the class on the engine's open document and previews or prints them:
    // one per pupil with the name, or vCountZgns unnamed copies; class data, date and guide lines
    // (distance in mm, 0 or less: none) as asked. The half-year information takes the copy mode.
    virtual void PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                               bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                               std::optional<qint32> lPrnMode = std::nullopt)
    {
        Q_UNUSED(rVPE);
        Q_UNUSED(vIsPreview);
        Q_UNUSED(vForAllSchues);
        Q_UNUSED(vCountZgns);
        Q_UNUSED(vDoPrnKlaDaten);
        Q_UNUSED(vDoPrnDate);
        Q_UNUSED(vTextLinesDist);
        Q_UNUSED(lPrnMode);
    }
    // Classes of levels 3 and 4: the subject rows from the class's positions, and the heading of the
    // grade block.
    virtual void ShowFas() {}
    virtual void SetKlaProps() {}
};
