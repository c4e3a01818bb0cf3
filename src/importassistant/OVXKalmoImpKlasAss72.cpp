#include "importassistant/OVXKalmoImpKlasAss72.h"

#include "importassistant/OVXKalmoImpKlas.h"

namespace OVXKalmoImpKlasAss72 {

void SetAssistantFactory()
{
    ImpKlasAssistant::SetFactory([](QWidget* parent) { return new OVXKalmoImpKlas(parent); });
}

} // namespace OVXKalmoImpKlasAss72
