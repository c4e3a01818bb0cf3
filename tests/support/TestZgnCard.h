#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QList>
#include <QStringList>

class PrintEngine;

// A small landscape report card that drives the print frame as each form's card does: the header
// block, the class label with its value, four report texts in the right half, and the frame's draft
// mark and page breaks.
class TestZgnCard {
public:
    struct Pupil {
        QString Vorname;
        QString Name;
        int TextSize = 10;
        QStringList Texts;     // the stored texts of the four fields
        QList<int> BoxHeights; // their box heights in 0.1 mm
    };

    static const QStringList& FieldNames();
    // The left and right edges of the four text boxes and their tops.
    static constexpr int FieldX = 1760;
    static constexpr int FieldX2 = 2670;
    static constexpr int FieldY[4] = {250, 700, 1150, 1600};

    QList<Pupil> Pupils;
    QString KlaBez = QStringLiteral("4a");

    // The run's values with the test school; the margin is 20 mm (H 500, R 1310).
    ZgnPrintFrame::Run MakeRun() const;
    void Draw(ZgnPrintFrame& frame, qint32 position) const;
    // PrintZgn of a form with this card.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    void PrintZgn(PrintEngine& vpe, const ZgnPrintFrame::Run& run, qint32 start, qint32 end, bool preview,
                  bool vorab) const;

    // A stored text of the given rows.
    static QString Stored(const QStringList& rows);
    // A running text laid out at a field's width in a font, as the report form stores it.
    static QString StoredLaidOut(const QString& text, const QString& font, int size);
};
