#pragma once

#include <QCoreApplication>
#include <QString>

namespace forms {

// Puts an application-wide rule (an event filter of type Rules) on the running application once;
// the rule is found again by its name, so a second call does nothing.
template <class Rules> void InstallAppRules(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString objectName = QString::fromLatin1(name);
    if (!app || app->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly))
        return;
    auto* rules = new Rules(app);
    rules->setObjectName(objectName);
    app->installEventFilter(rules);
}

} // namespace forms
