/*
 * Keeps one shared factory behind the static methods: SetFactory replaces it, IsAvailable tests
 * it, and Create calls it or returns null.
 */
#include "platform/controls/ImpKlasAssistant.h"

namespace {
ImpKlasAssistant::Factory& factory()
{
    static ImpKlasAssistant::Factory f;
    return f;
}
} // namespace

void ImpKlasAssistant::SetFactory(Factory f)
{
    factory() = std::move(f);
}

bool ImpKlasAssistant::IsAvailable()
{
    return bool(factory());
}

ImpKlasAssistant* ImpKlasAssistant::Create(QWidget* parent)
{
    return factory() ? factory()(parent) : nullptr;
}
