// The module host for plug-ins of the Connect/Disconnect kind.
#include "standin/modhost/device_host.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace q17::modhost {
namespace {

// A port list longer than this has lost its end mark.
constexpr size_t kMostPorts = 256;

// The device host of the process (there is one at a time). The function
// table's entries find it here rather than through their arguments, so that
// a device passing a wrong context is logged instead of followed.
DeviceHost* g_host = nullptr;

void Q17_PLAIN_CALL SyncSoundEntry(abi::HostContext context) {
    if (g_host != nullptr) {
        g_host->SyncSound(context);
    }
}

template <int Index> void Q17_PLAIN_CALL ReservedEntry() {
    if (g_host != nullptr) {
        g_host->ReservedCalled(Index);
    }
}

template <int... Index>
void FillReserved(abi::HostFunctions& functions, std::integer_sequence<int, Index...>) {
    ((functions.reserved[Index] = &ReservedEntry<Index>), ...);
}

std::vector<int32_t> ReadPortList(const int32_t* list, bool& ended) {
    std::vector<int32_t> ports;
    ended = list == nullptr;
    for (size_t i = 0; list != nullptr && i < kMostPorts; ++i) {
        if (list[i] == abi::kPortListEnd) {
            ended = true;
            break;
        }
        ports.push_back(list[i]);
    }
    return ports;
}

bool Listed(const std::vector<int32_t>& ports, uint32_t port) {
    return std::find(ports.begin(), ports.end(), static_cast<int32_t>(port)) != ports.end();
}

} // namespace

DeviceHost::DeviceHost(const std::wstring& path, const DeviceHostOptions& options, Mixdown& mixdown,
                       CallLog& log)
    : options_(options), mixdown_(mixdown), log_(log), library_(path), names_(library_) {
    names_.Set(this, "context");
    names_.Set(&functions_, "functions");
    names_.Set(&record_, "record");
    functions_.SyncSound = &SyncSoundEntry;
    if (options_.reservedTraps) {
        FillReserved(functions_, std::make_integer_sequence<int, 8>());
    }
    g_host = this;
}

DeviceHost::~DeviceHost() {
    Unload();
    if (g_host == this) {
        g_host = nullptr;
    }
}

bool DeviceHost::Load() {
    if (!library_.loaded()) {
        log_.Note("cannot load the device: " + library_.error());
        return false;
    }
    auto connect = reinterpret_cast<abi::ConnectFunction>(
        reinterpret_cast<void*>(library_.Export(abi::kConnectExport)));
    disconnect_ = reinterpret_cast<abi::DisconnectFunction>(
        reinterpret_cast<void*>(library_.Export(abi::kDisconnectExport)));
    if (connect == nullptr || disconnect_ == nullptr) {
        log_.Note("the device lacks the export Connect or Disconnect");
        return false;
    }
    record_ = {};
    record_.size = options_.recordSize;
    record_.version = options_.recordVersion;
    record_.slot = 1;
    abi::DeviceRecord before = record_;
    log_.HostCall("Connect(context, functions, record) with check words " +
                  std::to_string(record_.size) + ", " + std::to_string(record_.version));
    device_ = connect(this, &functions_, &record_);
    log_.HostResult("Connect", names_.Named(device_, "device"));
    bool untouched = std::memcmp(&before, &record_, sizeof record_) == 0;
    if (device_ == nullptr) {
        log_.Note(untouched ? "record untouched" : "record changed by a refusing device");
        return false;
    }
    if (record_.slot != before.slot || record_.emulatorReserved[0] != 0 ||
        record_.emulatorReserved[1] != 0) {
        log_.Note("the device changed the host's words of the record");
    }
    TakePortLists();
    log_.Note("record: connected " + std::to_string(record_.connected) + ", write ports " +
              Ports(writePorts_) + ", read ports " + Ports(readPorts_) + ", Mix " +
              names_.Code(reinterpret_cast<const void*>(record_.Mix)) + ", SetRate " +
              names_.Code(reinterpret_cast<const void*>(record_.SetRate)) + ", WritePort " +
              names_.Code(reinterpret_cast<const void*>(record_.WritePort)) + ", ReadPort " +
              names_.Code(reinterpret_cast<const void*>(record_.ReadPort)));
    return true;
}

void DeviceHost::TakePortLists() {
    bool writeEnded = false;
    bool readEnded = false;
    writePorts_ = ReadPortList(record_.writePorts, writeEnded);
    readPorts_ = ReadPortList(record_.readPorts, readEnded);
    if (!writeEnded || !readEnded) {
        log_.Note("a port list without its end mark: cut at " + std::to_string(kMostPorts));
    }
}

void DeviceHost::Unload() {
    if (device_ == nullptr) {
        return;
    }
    std::string call = "Disconnect(" + names_.Name(device_) + ")";
    log_.HostCall(call);
    abi::DeviceHandle device = device_;
    device_ = nullptr;
    log_.HostResult(call, disconnect_(device) ? "true" : "false");
}

void DeviceHost::SyncSound(abi::HostContext context) {
    log_.Module("SyncSound(" + names_.Name(context) + ") at frame " +
                std::to_string(mixdown_.PresentFrame()));
    if (context != this) {
        log_.Note("SyncSound with a context that is not the host's: ignored");
    } else if (!mixdown_.MixUpToNow()) {
        log_.Note("SyncSound from within Mix: ignored");
    }
}

void DeviceHost::ReservedCalled(int index) {
    log_.Module("HostFunctions entry " + std::to_string(index) + " (at offset " +
                std::to_string(index * 4) + "): not for devices");
}

void DeviceHost::WritePort(uint32_t port, uint32_t value) {
    log_.Script("write " + Hex(port, 2) + " = " + Hex(value, 2));
    if (device_ == nullptr || record_.WritePort == nullptr || !Listed(writePorts_, port)) {
        log_.Note("no device writes port " + Hex(port, 2));
        return;
    }
    log_.HostCall("WritePort(" + names_.Name(device_) + ", " + Hex(port, 2) + ", " + Hex(value, 2) +
                  ")");
    record_.WritePort(device_, port, value);
}

void DeviceHost::ReadPort(uint32_t port) {
    log_.Script("read " + Hex(port, 2));
    if (device_ == nullptr || record_.ReadPort == nullptr || !Listed(readPorts_, port)) {
        log_.Note("no device reads port " + Hex(port, 2) + ": 0xFF");
        return;
    }
    std::string call = "ReadPort(" + names_.Name(device_) + ", " + Hex(port, 2) + ")";
    log_.HostCall(call);
    log_.HostResult(call, Hex(record_.ReadPort(device_, port) & 0xFF, 2));
}

void DeviceHost::MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) {
    if (device_ == nullptr) {
        return;
    }
    if (!rateSent_ && record_.SetRate != nullptr) {
        rateSent_ = true;
        std::string call =
            "SetRate(" + names_.Name(device_) + ", " + std::to_string(mixdown_.rate()) + ")";
        log_.HostCall(call);
        log_.HostResult(call, record_.SetRate(device_, mixdown_.rate()) ? "true" : "false");
    }
    if (record_.Mix != nullptr) {
        log_.HostCall("Mix(" + names_.Name(device_) + ", frame " + std::to_string(first) + ", " +
                      std::to_string(count) + ")");
        record_.Mix(device_, frames, count);
    }
}

std::string DeviceHost::Ports(const std::vector<int32_t>& ports) const {
    std::string text = "[";
    for (int32_t port : ports) {
        if (text.size() > 1) {
            text += ' ';
        }
        text += Hex(static_cast<uint32_t>(port), 2);
    }
    return text + "]";
}

} // namespace q17::modhost
