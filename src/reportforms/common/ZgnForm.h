#pragma once

#include <QtGlobal>
#include <optional>

class clsKla;
class clsSchues;
class PrintEngine;

// The report-form protocol: what the main window calls on the active report form, whichever of the
// ten forms it is. This part holds what the print driver needs.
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
};
