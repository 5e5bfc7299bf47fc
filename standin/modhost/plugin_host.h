// What the module host's run needs from either kind of plug-in host: load
// and attach the plug-in, route the script's port operations, mix, run due
// events, and unload.
#pragma once

#include <cstdint>
#include <optional>

#include "standin/modhost/mixdown.h"

namespace q17::modhost {

class PluginHost : public MixSource {
  public:
    // Loads the DLL and attaches the plug-in; false (logged) when it could
    // not be loaded or refused to attach.
    virtual bool Load() = 0;
    // A write or read of the script, routed to the plug-in's handlers.
    virtual void WritePort(uint32_t port, uint32_t value) = 0;
    virtual void ReadPort(uint32_t port) = 0;
    // When the earliest pending event is due, if any.
    virtual std::optional<uint64_t> NextEventTime() const = 0;
    // Runs the earliest pending event.
    virtual void RunNextEvent() = 0;
    // Releases or disconnects the plug-in.
    virtual void Unload() = 0;
};

} // namespace q17::modhost
