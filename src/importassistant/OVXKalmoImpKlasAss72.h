#pragma once

// The library of the class import assistant. The program's class import window creates its
// assistant through the factory of ImpKlasAssistant; this library sets it. The program's main()
// calls it, and so do tests; kalmora_core, which this library links, never can.
namespace OVXKalmoImpKlasAss72 {

// Makes ImpKlasAssistant::Create build this library's assistant.
void SetAssistantFactory();

} // namespace OVXKalmoImpKlasAss72
