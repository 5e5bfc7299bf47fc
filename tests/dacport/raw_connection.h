// Dacport.q17's Connect called straight, with a record and a function table
// of the caller's own whose SyncSound does nothing: no module host between,
// for a host that behaves unlike the module host and for timing.
#pragma once

#include "abi/device_abi.h"
#include "standin/modhost/loaded_library.h"

namespace q17::dacport::testing {

class RawConnection {
  public:
    // Connects a device of the loaded DLL; check connected().
    explicit RawConnection(const modhost::LoadedLibrary& library);
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    // Never disconnects by itself: a test may unload the DLL without
    // disconnecting, as a careless host does.
    ~RawConnection() = default;

    bool connected() const { return device_ != nullptr; }
    void Write(uint32_t port, uint32_t value) { record_.WritePort(device_, port, value); }
    void Disconnect();

  private:
    abi::DisconnectFunction disconnect_;
    abi::HostFunctions functions_{};
    abi::DeviceRecord record_{};
    abi::DeviceHandle device_ = nullptr;
};

} // namespace q17::dacport::testing
