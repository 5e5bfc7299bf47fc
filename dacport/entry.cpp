// The DLL's exports Connect and Disconnect, and the callbacks they enter into
// the emulator's device record: a thin shell over the portable device.
#include <cstring>
#include <memory>
#include <new>

#include "abi/device_abi.h"
#include "core/dacport/device.h"
#include "dacport/capture_file.h"
#include "dacport/profile_settings.h"

namespace q17::dacport {

namespace {

// The emulator's SyncSound, called with the context that Connect received.
class HostSync final : public SoundSync {
  public:
    HostSync(abi::HostContext context, const abi::HostFunctions* functions)
        : context_(context), functions_(functions) {}
    void SyncSound() override { functions_->SyncSound(context_); }

  private:
    abi::HostContext context_;
    const abi::HostFunctions* functions_;
};

// What Connect hands the emulator as the device.
struct Device {
    Device(abi::HostContext context, const abi::HostFunctions* functions)
        : host(context, functions) {}
    HostSync host;
    DacportDevice state;
};

constexpr int32_t kWritePorts[] = {kDataPort, kStrobePort, abi::kPortListEnd};
constexpr int32_t kReadPorts[] = {kStrobePort, abi::kPortListEnd};

// The process's one capture file, finished at the latest when the DLL unloads.
CaptureSlot& ProcessCaptures() {
    static Win32CaptureFiles files;
    static Win32TickClock clock;
    static CaptureSlot slot(files, clock);
    return slot;
}

DacportDevice& StateOf(abi::DeviceHandle device) {
    return static_cast<Device*>(device)->state;
}

void Q17_PLAIN_CALL MixCallback(abi::DeviceHandle device, abi::StereoFrame* frames, int32_t count) {
    Mix(StateOf(device), frames, count);
}

bool Q17_PLAIN_CALL SetRateCallback(abi::DeviceHandle device, uint32_t rate) {
    return SetRate(StateOf(device), rate);
}

void Q17_PLAIN_CALL WritePortCallback(abi::DeviceHandle device, uint32_t port, uint32_t value) {
    WritePort(StateOf(device), port, value);
}

uint32_t Q17_PLAIN_CALL ReadPortCallback(abi::DeviceHandle device, uint32_t) {
    return ReadPort(StateOf(device));
}

bool Acceptable(const abi::DeviceRecord* record) {
    return record != nullptr && record->size == abi::kDeviceRecordSize &&
           record->version == abi::kDeviceRecordVersion;
}

void FillRecord(abi::DeviceRecord& record) {
    record.connected = 1;
    record.writePorts = kWritePorts;
    record.readPorts = kReadPorts;
    record.Mix = MixCallback;
    record.SetRate = SetRateCallback;
    record.WritePort = WritePortCallback;
    record.ReadPort = ReadPortCallback;
}

abi::DeviceHandle ConnectDevice(abi::HostContext context, const abi::HostFunctions* functions,
                                abi::DeviceRecord* record) {
    if (!Acceptable(record) || functions == nullptr) {
        return nullptr;
    }
    try {
        ProfileSettings source(SettingsPath());
        const DeviceSettings settings = ReadSettings(source);
        auto device = std::make_unique<Device>(context, functions);
        Attach(device->state, device->host, settings, ProcessCaptures());
        FillRecord(*record);
        return device.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool DisconnectDevice(abi::DeviceHandle handle) {
    if (handle == nullptr) {
        return false;
    }
    auto* device = static_cast<Device*>(handle);
    Detach(device->state, ProcessCaptures());
    delete device;
    return true;
}

} // namespace

} // namespace q17::dacport

extern "C" q17::abi::DeviceHandle Q17_PLAIN_CALL Connect(q17::abi::HostContext context,
                                                         const q17::abi::HostFunctions* functions,
                                                         q17::abi::DeviceRecord* record) {
    return q17::dacport::ConnectDevice(context, functions, record);
}

extern "C" bool Q17_PLAIN_CALL Disconnect(q17::abi::DeviceHandle device) {
    return q17::dacport::DisconnectDevice(device);
}
