// Parses the module host's command line.
#include "standin/modhost/command_line.h"

#include <cwchar>
#include <optional>

#include "core/text/number.h"

namespace q17::modhost {
namespace {

constexpr uint32_t kHighestRate = 384000;
constexpr uint32_t kLargestBlock = 65536;
constexpr uint64_t kLongestMs = 3600 * 1000;

// A decimal number from low to high.
std::optional<uint64_t> Number(const std::wstring& text, uint64_t low, uint64_t high) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::optional<uint64_t> value = text::WholeNumber(text, 10, high);
    if (!value || *value < low) {
        return std::nullopt;
    }
    return value;
}

bool TakeCheckWords(const std::wstring& text, DeviceHostOptions& device) {
    size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        return false;
    }
    auto size = Number(text.substr(0, comma), 0, 0xFFFFFFFF);
    auto version = Number(text.substr(comma + 1), 0, 0xFFFFFFFF);
    if (!size || !version) {
        return false;
    }
    device.recordSize = static_cast<uint32_t>(*size);
    device.recordVersion = static_cast<uint32_t>(*version);
    return true;
}

bool TakeWithout(const std::wstring& name, ModuleHostOptions& module) {
    if (name == L"PortBus") {
        module.offerBus = false;
    } else if (name == L"SoundMixer") {
        module.offerMixer = false;
    } else if (name == L"EventScheduler") {
        module.offerScheduler = false;
    } else {
        return false;
    }
    return true;
}

// Takes one option with its value; false when it is unknown or its value bad.
bool TakeOption(const std::wstring& option, const std::wstring& value, CommandLine& line) {
    SessionOptions& session = line.session;
    if (option == L"--script") {
        line.script = value;
    } else if (option == L"--log") {
        line.log = value;
    } else if (option == L"--wav") {
        line.wav = value;
    } else if (option == L"--rate") {
        auto rate = Number(value, 1, kHighestRate);
        session.rate = static_cast<uint32_t>(rate.value_or(0));
        return rate.has_value();
    } else if (option == L"--block") {
        auto block = Number(value, 1, kLargestBlock);
        session.blockFrames = static_cast<uint32_t>(block.value_or(0));
        return block.has_value();
    } else if (option == L"--duration") {
        auto ms = Number(value, 0, kLongestMs);
        if (ms) {
            session.duration = *ms * 1000;
        }
        return ms.has_value();
    } else if (option == L"--without") {
        return TakeWithout(value, session.module);
    } else if (option == L"--check-words") {
        return TakeCheckWords(value, session.device);
    } else {
        return false;
    }
    return !value.empty();
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::wstring>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg == L"--refuse-attach") {
            line.session.module.refuseAttach = true;
        } else if (arg == L"--null-reserved") {
            line.session.device.reservedTraps = false;
        } else if (arg.starts_with(L"--")) {
            if (i + 1 == args.size()) {
                line.error = arg + L" needs a value";
                return line;
            }
            if (!TakeOption(arg, args[i + 1], line)) {
                line.error = L"bad option " + arg + L" " + args[i + 1];
                return line;
            }
            ++i;
        } else if (line.session.plugin.empty()) {
            line.session.plugin = arg;
        } else {
            line.error = L"more than one plug-in: " + arg;
            return line;
        }
    }
    if (line.session.plugin.empty()) {
        line.error = L"no plug-in given";
    }
    return line;
}

} // namespace q17::modhost
