#pragma once

#include "reportforms/level12/print/Card12Geometry.h"

#include <QString>
#include <optional>

class ZgnPrintFrame;
class clsKla;

// The foot of the class level 1-2 cards and their blank forms: the date row ("Datum" with the date and
// its line) and the signature block (the head teacher's line from the block's left edge, the class
// teacher's line to its right edge, each with its caption in small print below, the seal note
// between them).
struct Card12Foot {
    static Card12Foot Of(const Card12Geometry::Landscape& g);
    static Card12Foot Of(const Card12Geometry::Portrait& g);

    // "Schulleiter" / "Klassenlehrer" with the ending of the gender code and the trimmed name below.
    static QString HeadCaption(const QString& schulleiter, int geschlecht);
    static QString ClassTeacherCaption(const clsKla& kla);

    // The date (none: left to write in; an empty one is one blank) in the data font at size, on the
    // label's baseline, with its line when underline.
    void DateRow(ZgnPrintFrame& frame, const std::optional<QString>& date, int size, bool underline) const;
    void Signatures(ZgnPrintFrame& frame, const QString& headCaption, const QString& classCaption) const;

    int DateX = 0;
    int DateY = 0;
    int DateValueX = 0;
    int Left = 0;
    int Right = 0;
    int LineY = 0;
    int CaptionY = 0;
    int HeadLineX2 = 0;
    int HeadCaptionWidth = 0;
    int ClassLineX = 0;
    int SealX = 0;
    int SealX2 = 0;
    int SealY = 0;
};
