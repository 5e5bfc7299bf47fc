// A device of Dacport.q17 connected without the module host.
#include "tests/dacport/raw_connection.h"

namespace q17::dacport::testing {

namespace {

void Q17_PLAIN_CALL IgnoreSync(abi::HostContext) {}

template <typename Function>
Function ExportOf(const modhost::LoadedLibrary& library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(library.Export(name)));
}

} // namespace

RawConnection::RawConnection(const modhost::LoadedLibrary& library)
    : disconnect_(ExportOf<abi::DisconnectFunction>(library, abi::kDisconnectExport)) {
    const auto connect = ExportOf<abi::ConnectFunction>(library, abi::kConnectExport);
    functions_.SyncSound = &IgnoreSync;
    record_.size = abi::kDeviceRecordSize;
    record_.version = abi::kDeviceRecordVersion;
    if (connect != nullptr && disconnect_ != nullptr) {
        device_ = connect(nullptr, &functions_, &record_);
    }
}

void RawConnection::Disconnect() {
    if (device_ != nullptr) {
        disconnect_(device_);
        device_ = nullptr;
    }
}

} // namespace q17::dacport::testing
