// One run of the module host over a plug-in and a script.
#include "standin/modhost/session.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace q17::modhost {

PluginKind DetectKind(const std::wstring& path) {
    LoadedLibrary library(path);
    if (library.Export(abi::kCreateModuleExport) != nullptr) {
        return PluginKind::kModule;
    }
    if (library.Export(abi::kConnectExport) != nullptr &&
        library.Export(abi::kDisconnectExport) != nullptr) {
        return PluginKind::kDevice;
    }
    return PluginKind::kUnknown;
}

uint64_t SessionLength(const SessionOptions& options, const std::vector<ScriptOp>& script) {
    if (options.duration) {
        return *options.duration;
    }
    return (script.empty() ? 0 : script.back().time) + 1000000;
}

std::unique_ptr<PluginHost> MakeHost(const SessionOptions& options, Mixdown& mixdown,
                                     CallLog& log) {
    switch (DetectKind(options.plugin)) {
    case PluginKind::kModule:
        return std::make_unique<ModuleHost>(options.plugin, options.module, mixdown, log);
    case PluginKind::kDevice:
        return std::make_unique<DeviceHost>(options.plugin, options.device, mixdown, log);
    case PluginKind::kUnknown:
        break;
    }
    log.Note("not a plug-in (no Q17CreateModule, nor Connect and Disconnect), or cannot load it");
    return nullptr;
}

void PlayScript(PluginHost& host, Mixdown& mixdown, CallLog& log,
                const std::vector<ScriptOp>& script, uint64_t length) {
    constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
    size_t next = 0;
    while (true) {
        uint64_t blockEnd = mixdown.NextBlockTime();
        uint64_t event = host.NextEventTime().value_or(kNever);
        uint64_t operation = next < script.size() ? script[next].time : kNever;
        uint64_t moment = std::min({blockEnd, event, operation});
        if (moment > length) {
            break;
        }
        mixdown.AdvanceTo(moment);
        if (moment == blockEnd) {
            mixdown.MixUpToNow();
        } else if (moment == event) {
            host.RunNextEvent();
        } else {
            const ScriptOp& op = script[next++];
            switch (op.action) {
            case ScriptAction::kWrite:
                host.WritePort(op.port, op.value);
                break;
            case ScriptAction::kRead:
                host.ReadPort(op.port);
                break;
            case ScriptAction::kWait:
                log.Script("wait " + std::to_string(op.value) + " ms");
                Sleep(op.value);
                break;
            }
        }
    }
    mixdown.AdvanceTo(length);
    mixdown.Finish();
}

bool RunSession(const SessionOptions& options, const std::vector<ScriptOp>& script,
                Mixdown& mixdown, CallLog& log) {
    std::unique_ptr<PluginHost> host = MakeHost(options, mixdown, log);
    if (host == nullptr || !host->Load()) {
        return false;
    }
    mixdown.SetSource(host.get());
    PlayScript(*host, mixdown, log, script, SessionLength(options, script));
    host->Unload();
    mixdown.SetSource(nullptr);
    return true;
}

} // namespace q17::modhost
