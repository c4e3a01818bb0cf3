#pragma once

#include <QtGlobal>

// What a blank-form run is asked for: one form per pupil with the pupil's data, or a number of
// unnamed copies; class data, date and guide lines (distance in mm, 0 or less: none).
struct ZgnBlankOptions {
    bool ForAllSchues = true;
    qint32 CountZgns = 1;
    bool DoPrnKlaDaten = true;
    bool DoPrnDate = true;
    qint32 TextLinesDist = 0;
};
