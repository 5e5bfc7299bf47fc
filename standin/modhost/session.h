// One run of the module host: load the plug-in (of either kind, told apart
// by its exports), play the script against it in emulated time while mixing
// its output block by block, then release it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "standin/modhost/call_log.h"
#include "standin/modhost/device_host.h"
#include "standin/modhost/mixdown.h"
#include "standin/modhost/module_host.h"
#include "standin/modhost/script.h"

namespace q17::modhost {

enum class PluginKind { kUnknown, kModule, kDevice };

// The kind by the DLL's exports: Q17CreateModule, else Connect and
// Disconnect. kUnknown when it cannot be loaded or has neither.
PluginKind DetectKind(const std::wstring& path);

struct SessionOptions {
    std::wstring plugin; // path of the DLL
    uint32_t rate = 44100;
    uint32_t blockFrames = 512;
    std::optional<uint64_t> duration; // microseconds; default: last operation + 1 s
    ModuleHostOptions module;
    DeviceHostOptions device;
};

// The length of the output: the chosen one, or one second past the script's
// last operation.
uint64_t SessionLength(const SessionOptions& options, const std::vector<ScriptOp>& script);

// A host of the plug-in's kind, or null (logged) when the kind is unknown.
std::unique_ptr<PluginHost> MakeHost(const SessionOptions& options, Mixdown& mixdown, CallLog& log);

// Plays the script against a loaded plug-in until the given moment: block
// ends, due events and script operations in time order (at one moment in
// that order), then the last partial block. A wait is logged before it
// stalls, so that whoever reads the log knows the host is waiting.
void PlayScript(PluginHost& host, Mixdown& mixdown, CallLog& log,
                const std::vector<ScriptOp>& script, uint64_t length);

// The whole run; false (logged) when the plug-in did not load or attach.
bool RunSession(const SessionOptions& options, const std::vector<ScriptOp>& script,
                Mixdown& mixdown, CallLog& log);

} // namespace q17::modhost
