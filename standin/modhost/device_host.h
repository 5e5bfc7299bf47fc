// The module host for plug-ins of the Connect/Disconnect kind: it hands the
// device a record to fill and a function table whose ninth entry is
// SyncSound, routes the record's write and read port lists, and calls the
// record's SetRate and Mix. Every call in either direction goes to the log.
#pragma once

#include <string>
#include <vector>

#include "abi/device_abi.h"
#include "standin/modhost/call_log.h"
#include "standin/modhost/loaded_library.h"
#include "standin/modhost/plugin_host.h"

namespace q17::modhost {

struct DeviceHostOptions {
    uint32_t recordSize = abi::kDeviceRecordSize;       // check word at offset 0
    uint32_t recordVersion = abi::kDeviceRecordVersion; // check word at offset 4
    bool reservedTraps = true; // the other HostFunctions entries log a call; else null
};

class DeviceHost final : public PluginHost {
  public:
    DeviceHost(const std::wstring& path, const DeviceHostOptions& options, Mixdown& mixdown,
               CallLog& log);
    ~DeviceHost() override;
    DeviceHost(const DeviceHost&) = delete;
    DeviceHost& operator=(const DeviceHost&) = delete;

    bool Load() override;
    void WritePort(uint32_t port, uint32_t value) override;
    void ReadPort(uint32_t port) override;
    std::optional<uint64_t> NextEventTime() const override { return std::nullopt; }
    void RunNextEvent() override {}
    void Unload() override;
    void MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) override;

    // Calls from the device, reached through the function table.
    void SyncSound(abi::HostContext context);
    void ReservedCalled(int index);

  private:
    // Reads the device's port lists out of the filled record.
    void TakePortLists();
    std::string Ports(const std::vector<int32_t>& ports) const;

    DeviceHostOptions options_;
    Mixdown& mixdown_;
    CallLog& log_;
    LoadedLibrary library_;
    PointerNames names_;
    abi::HostFunctions functions_{};
    abi::DeviceRecord record_{};
    abi::DisconnectFunction disconnect_ = nullptr;
    abi::DeviceHandle device_ = nullptr;
    bool rateSent_ = false;
    std::vector<int32_t> writePorts_;
    std::vector<int32_t> readPorts_;
};

} // namespace q17::modhost
