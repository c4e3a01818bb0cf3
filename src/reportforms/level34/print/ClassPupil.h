#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class clsKla;
class clsSchue;

// The pupil at a 1-based position of the class's order, as the cards of a run draw them. A position
// outside the class, or one without a pupil, fails the run with one report (under source).
std::shared_ptr<clsSchue> ClassPupil(clsKla& kla, qint32 position, const QString& source);
