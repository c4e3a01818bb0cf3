/*
 * Registers a function that builds this library's assistant; the drives are looked up whenever one
 * is created.
 */
#include "importassistant/OVXKalmoImpKlasAss72.h"

#include "app/mod_Main.h"
#include "importassistant/OVXKalmoImpKlas.h"

namespace OVXKalmoImpKlasAss72 {

void SetAssistantFactory()
{
    ImpKlasAssistant::SetFactory(
        [](QWidget* parent) { return new OVXKalmoImpKlas(mod_Main::Drives(), parent); });
}

} // namespace OVXKalmoImpKlasAss72
