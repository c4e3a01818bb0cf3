#pragma once

#include "platform/base/Collection.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// The class import assistant as its host window sees it: three pages (introduction, medium and
// folder, choice of classes) that the host pages through with its own buttons. On its last page the
// assistant has left the exchange file, converted to the current format, at the path the host gave
// it (in a work folder of the host's own, where the assistant's copy of the file lies beside it),
// and lists its classes. The assistant lives in a library of its own,
// which registers a factory here; without one there is no assistant and the import is not offered.
class ImpKlasAssistant : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    using Factory = std::function<ImpKlasAssistant*(QWidget* parent)>;

    // Called once by the host: program folder, data folder, the folder its folder choice starts in,
    // and the path of the converted exchange file, in a folder that only this account may use (the
    // data folder may be written by colleagues). Shows the first page.
    virtual void Init(const QString& sAppPath, const QString& sAppDataPath, const QString& sFolderDataExch,
                      const QString& sImpDBTemp) = 0;
    virtual void ShowNextStep() = 0;
    virtual void ShowPrevStep() = 0;
    // The IDs (in the converted file) of the chosen classes; none when no class is chosen.
    virtual std::optional<Collection<qint32>> ImpKlasIDs() const = 0;
    // The folder chosen in the folder picker as the source; empty for a stick or none chosen.
    virtual QString ChosenFolder() const { return QString(); }

    // The assistant's library sets its factory; an empty one removes it.
    static void SetFactory(Factory factory);
    static bool IsAvailable();
    // A new assistant, or none when no library has set a factory.
    static ImpKlasAssistant* Create(QWidget* parent);

Q_SIGNALS:
    // The title of the page now shown.
    void TitleChanged(const QString& vNewTitle);
    // After every page change, once the page's own work is done.
    void StepChanged(bool vPrevEnabled, bool vNextEnabled, bool vStartEnabled);
};
