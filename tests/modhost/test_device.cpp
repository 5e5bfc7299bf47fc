// A small plug-in of the Connect/Disconnect kind for the module host's
// tests. What it does, so that the log and the output show it:
//   port 0x10 written: SyncSound, then the sample becomes the value; Mix adds
//                      (sample - 128) * 256 to both channels
//   port 0x40 written: the value 0x99 calls HostFunctions entry 3 (one a
//                      device must not call), to show how the host answers
//   port 0x40 read:    0xFE
#include <new>

#include "abi/device_abi.h"

namespace {

using namespace q17::abi;

struct TestDevice {
    HostContext context;
    const HostFunctions* functions;
    int32_t sample = 128;
};

constexpr int32_t kWritePorts[] = {0x10, 0x40, kPortListEnd};
constexpr int32_t kReadPorts[] = {0x40, kPortListEnd};

void Q17_PLAIN_CALL Mix(DeviceHandle handle, StereoFrame* frames, int32_t count) {
    int32_t value = (static_cast<TestDevice*>(handle)->sample - 128) * 256;
    for (int32_t i = 0; i < count; ++i) {
        frames[i].left += value;
        frames[i].right += value;
    }
}

bool Q17_PLAIN_CALL SetRate(DeviceHandle, uint32_t) {
    return true;
}

void Q17_PLAIN_CALL WritePort(DeviceHandle handle, uint32_t port, uint32_t value) {
    auto* device = static_cast<TestDevice*>(handle);
    if (port == 0x10) {
        device->functions->SyncSound(device->context);
        device->sample = static_cast<int32_t>(value & 0xFF);
    } else if (port == 0x40 && value == 0x99 && device->functions->reserved[3] != nullptr) {
        device->functions->reserved[3]();
    }
}

uint32_t Q17_PLAIN_CALL ReadPort(DeviceHandle, uint32_t) {
    return 0xFE;
}

} // namespace

extern "C" DeviceHandle Q17_PLAIN_CALL Connect(HostContext context, const HostFunctions* functions,
                                               DeviceRecord* record) {
    if (record->size != kDeviceRecordSize || record->version != kDeviceRecordVersion) {
        return nullptr;
    }
    auto* device = new (std::nothrow) TestDevice{context, functions};
    if (device == nullptr) {
        return nullptr;
    }
    record->connected = 1;
    record->writePorts = kWritePorts;
    record->readPorts = kReadPorts;
    record->Mix = &Mix;
    record->SetRate = &SetRate;
    record->WritePort = &WritePort;
    record->ReadPort = &ReadPort;
    return device;
}

extern "C" bool Q17_PLAIN_CALL Disconnect(DeviceHandle handle) {
    if (handle == nullptr) {
        return false;
    }
    delete static_cast<TestDevice*>(handle);
    return true;
}
