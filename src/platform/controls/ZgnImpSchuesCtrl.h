#pragma once

#include "platform/controls/ExtSchueItem.h"
#include "platform/controls/ImpAssistCtrl.h"

#include <QList>
#include <QString>

// The assistant of the pupil take-over from the grade book: what the wizard window feeds it and
// asks it. No reader of the grade book's files is built (tests hand in scripted assistants).
class ZgnImpSchuesCtrl : public ImpAssistCtrl {
    Q_OBJECT

public:
    using ImpAssistCtrl::ImpAssistCtrl;

    virtual void Init(const QString& vKlaBez, const QString& vAppDataPath,
                      const QString& vFolderDataExch) = 0;
    virtual void AddKlaSchue(const QString& vName, const QString& vVorname) = 0;
    // The chosen pupils; a sex code of 1 is a boy, any other a girl.
    virtual QList<ExtSchueItem> Schues() const = 0;
};
