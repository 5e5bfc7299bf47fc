// Command-line parsing of the stand-in emulator.
#include "standin/emulator/options.h"

#include <cwchar>

#include "core/host/emulator_window.h"

namespace q17::standin {

namespace {

struct KindEntry {
    EmulatorKind kind;
    const wchar_t* option;
    const char* name;
    const wchar_t* windowClass;
};

constexpr KindEntry kKinds[] = {
    {EmulatorKind::Q17, L"Q17", "Q17", host::kQ17Class.wide},
    {EmulatorKind::P8W, L"P8W", "P8W", host::kP8wClass.wide},
    {EmulatorKind::NP2, L"NP2", "NP2", host::kNp2Class.wide},
    {EmulatorKind::Xmill, L"Xmill", "Xmill", host::kXmillClass.wide},
};

const KindEntry& EntryOf(EmulatorKind kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    return kKinds[0];
}

// A whole decimal integer, optionally negative, within int range.
std::optional<int> ParseInt(const std::wstring& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    if (*end != L'\0' || end == text.c_str()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// "x,y,w,h" with a positive width and height.
bool ParseRect(const std::wstring& text, StandinOptions& options) {
    int values[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(L',', start);
        bool last = i == 3;
        if (last != (comma == std::wstring::npos)) {
            return false;
        }
        std::optional<int> value = ParseInt(text.substr(start, comma - start));
        if (!value) {
            return false;
        }
        values[i] = *value;
        start = comma + 1;
    }
    if (values[2] <= 0 || values[3] <= 0) {
        return false;
    }
    options.x = values[0];
    options.y = values[1];
    options.width = values[2];
    options.height = values[3];
    return true;
}

bool ParseKind(const std::wstring& text, StandinOptions& options) {
    for (const KindEntry& entry : kKinds) {
        if (text == entry.option) {
            options.kind = entry.kind;
            return true;
        }
    }
    return false;
}

// Applies one option that takes a value; false when the value is wrong.
bool ApplyValue(const std::wstring& name, const std::wstring& value, StandinOptions& options) {
    if (name == L"--class") {
        return ParseKind(value, options);
    }
    if (name == L"--pos") {
        return ParseRect(value, options);
    }
    if (name == L"--log") {
        options.logPath = value;
        return !value.empty();
    }
    if (name == L"--dialog-tab") {
        std::optional<int> tab = ParseInt(value);
        options.dialogTab = tab.value_or(-1);
        return tab && *tab >= 0;
    }
    if (name == L"--dialog") {
        options.dialogNever = true;
        return value == L"never";
    }
    if (name == L"--hang-after" || name == L"--hang-for") {
        std::optional<int> ms = ParseInt(value);
        (name == L"--hang-after" ? options.hangAfterMs : options.hangForMs) = ms.value_or(-1);
        return ms && *ms >= 0;
    }
    if (name == L"--nowait") {
        options.noWait = value == L"1";
        return value == L"0" || value == L"1";
    }
    return false;
}

bool TakesValue(const std::wstring& name) {
    for (const wchar_t* option : {L"--class", L"--pos", L"--log", L"--dialog-tab", L"--dialog",
                                  L"--nowait", L"--hang-after", L"--hang-for"}) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

} // namespace

const wchar_t* WindowClassOf(EmulatorKind kind) {
    return EntryOf(kind).windowClass;
}

const char* KindName(EmulatorKind kind) {
    return EntryOf(kind).name;
}

std::optional<StandinOptions> ParseOptions(std::span<const std::wstring> args,
                                           std::wstring& error) {
    StandinOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& name = args[i];
        if (name == L"--command-ffff") {
            options.commandFfff = true;
        } else if (name == L"--tab-stuck") {
            options.tabStuck = true;
        } else if (name == L"--noactivate") {
            options.noActivate = true;
        } else if (name == L"--maximized" || name == L"--minimized") {
            if (options.state != WindowState::Normal) {
                error = L"--maximized and --minimized exclude each other";
                return std::nullopt;
            }
            options.state =
                name == L"--maximized" ? WindowState::Maximized : WindowState::Minimized;
        } else if (!TakesValue(name)) {
            error = L"unknown option " + name;
            return std::nullopt;
        } else if (i + 1 == args.size()) {
            error = name + L" needs a value";
            return std::nullopt;
        } else if (!ApplyValue(name, args[++i], options)) {
            error = L"bad value for " + name + L": " + args[i];
            return std::nullopt;
        }
    }
    if (options.hangForMs >= 0 && options.hangAfterMs < 0) {
        error = L"--hang-for needs --hang-after";
        return std::nullopt;
    }
    return options;
}

} // namespace q17::standin
