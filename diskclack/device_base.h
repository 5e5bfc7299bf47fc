// A port device with the defaults: identifier 0, no handlers, no state.
#pragma once

#include "diskclack/module_interfaces.h"

namespace q17::diskclack {

class DeviceBase : public PortDevice {
  public:
    const uint32_t* Q17_INTERFACE_CALL GetId() override { return &id_; }
    const abi::DeviceDescriptor* Q17_INTERFACE_CALL GetDescriptor() override { return nullptr; }
    uint32_t Q17_INTERFACE_CALL GetStateSize() override { return 0; }
    bool Q17_INTERFACE_CALL LoadState(const void*) override { return false; }
    bool Q17_INTERFACE_CALL SaveState(void*) override { return false; }

  private:
    uint32_t id_ = 0;
};

} // namespace q17::diskclack
