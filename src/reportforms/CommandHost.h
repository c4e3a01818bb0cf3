#pragma once

#include <QString>
#include <functional>

class QLabel;
class QWidget;
class ZgnForm;
class ZgnFormHost;
class clsKla;

// The main window as the subsystem commands (classes, pupils, subjects, exchange) see it: they
// register their commands under the menu items' names and reach the open report form through it,
// without knowing the window itself. The main window implements it.
class CommandHost {
public:
    using Command = std::function<void()>;

    virtual ~CommandHost() = default;

    // Connects the command of a menu item or toolbar button by its objectName.
    virtual void SetCommand(const QString& name, Command command) = 0;
    // The window that the commands' dialogs open over.
    virtual QWidget* Window() = 0;
    // The report form of the open class, none while no class is open.
    virtual ZgnForm* ActiveZgnForm() const = 0;
    // The report forms' side of the window: form choice, pupils shown, moves and the save prompt.
    virtual ZgnFormHost* ZgnHost() = 0;
    // Closes the open class's form and opens the class again in the form that fits it now; false
    // when the close was cancelled.
    virtual bool ReopenKla() = 0;
    // Sets the class menu's items by the state of this moment.
    virtual void SetMnuKlasse() = 0;
    virtual void SetStbForKlaOpen(clsKla& kla) = 0;
    // The status bar's panel of the report font.
    virtual QLabel* lblZgnTextFont() const = 0;
    // Sets every item and button by the state of this moment.
    virtual void RefreshStates() = 0;
    // Gives the focus back to the report form after a command.
    virtual bool FocusActiveForm() = 0;
};
