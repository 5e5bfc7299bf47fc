// Typing speed of a whole listing: 200 mixed lines of letters, signs, digits
// and kana pasted into Quillpost.exe and typed into each stand-in class.
// Checks the keys against the typer's own plan, and prints the total time
// against the plan the listing window shows and each gap's error.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/quillpost/listing_typer.h"
#include "quillpost/listing_window.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/clipboard.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"

namespace {

using namespace q17::quillpost;
using q17::test::KeyMessage;

constexpr int kLines = 200;
constexpr ListingWaits kWaits{10, 30};

std::u16string Listing() {
    std::u16string text;
    for (int i = 1; i <= kLines; ++i) {
        std::string number = std::to_string(i * 10);
        text += std::u16string(number.begin(), number.end()) + u" ?\"ｶﾅ\":A=1\r\n";
    }
    return text;
}

struct PlannedKey {
    TypingStep step;
    double gapMs; // the waits until the next key message
};

std::vector<PlannedKey> Plan(const std::u16string& text, TargetKind target) {
    ScanCodes scan{};
    for (int vk = 0; vk < 256; ++vk) {
        scan[vk] = static_cast<std::uint8_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    }
    ListingTyper typer(text, target, 0, scan);
    std::vector<PlannedKey> keys;
    for (TypingStep step = typer.Next(); step.kind != StepKind::Done; step = typer.Next()) {
        if (step.kind == StepKind::Key) {
            keys.push_back({step, 0});
        }
        if (!keys.empty()) {
            keys.back().gapMs += static_cast<double>(step.WaitMs(kWaits));
        }
    }
    return keys;
}

void PasteAndStart(q17::test::QuillpostDriver& quillpost, const std::u16string& text) {
    q17::test::SetClipboardText(std::wstring(text.begin(), text.end()));
    SendMessageW(quillpost.TextEdit(), WM_PASTE, 0, 0);
    HWND window = FindWindowW(kListingClass, nullptr);
    SetDlgItemTextW(window, kListingReturnWaitEditId, std::to_wstring(kWaits.returnMs).c_str());
    HWND start = GetDlgItem(window, kListingStartButtonId);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(kListingStartButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(start));
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

void Measure(const wchar_t* kind, TargetKind target) {
    q17::test::StandinEmulator host(kind);
    q17::test::QuillpostDriver quillpost;
    if (!host.ready() || !quillpost.ready()) {
        std::printf("%-6ls could not start\n", kind);
        return;
    }
    quillpost.SetWait(std::to_wstring(kWaits.keyMs));
    std::u16string text = Listing();
    std::vector<PlannedKey> plan = Plan(text, target);
    double planMs = static_cast<double>(CheckListing(text, target, 0).TimeMs(kWaits));
    PasteAndStart(quillpost, text);
    q17::test::WaitUntil([&] { return host.Keys().size() >= plan.size(); },
                         static_cast<DWORD>(planMs * 2 + 20000), q17::test::kQuietPollMs);
    std::vector<KeyMessage> keys = host.KeysWhenQuiet();
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < std::min(keys.size(), plan.size()); ++i) {
        const TypingStep& step = plan[i].step;
        wrong += keys[i].message != step.message || keys[i].wParam != step.vk ||
                 keys[i].lParam != step.lParam;
    }
    if (keys.size() != plan.size() || wrong != 0) {
        std::printf("%-6ls keys differ: %zu of %zu, %zu wrong\n", kind, keys.size(), plan.size(),
                    wrong);
        return;
    }
    double plannedSpan = 0;
    std::vector<double> errors;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        double gap = (keys[i + 1].usec - keys[i].usec) / 1000.0;
        plannedSpan += plan[i].gapMs;
        errors.push_back(std::fabs(gap - plan[i].gapMs));
    }
    double span = (keys.back().usec - keys.front().usec) / 1000.0;
    double total = span + (planMs - plannedSpan); // the lead and trail as planned
    std::printf("%-6ls %6zu %10.1f %10.1f %+7.3f%% %9.3f %9.3f\n", kind, keys.size(), total, planMs,
                100.0 * (total - planMs) / planMs, Percentile(errors, 0.5),
                Percentile(errors, 0.99));
}

// A 10 MB listing file of 100,000 lines and more, named on Quillpost's
// command line: the time until its listing window shows, check made.
void MeasureLargeFile() {
    std::string line =
        "10 PRINT \"\xEF\xBD\xBA\xEF\xBE\x9D\":GOTO 10 ' abc 123 DATA 1,2,3,4,5,6,7\r\n";
    std::string bytes;
    while (bytes.size() < 10'000'000) {
        bytes += line;
    }
    const wchar_t* path = L"listing-10mb.txt";
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    std::int64_t start = q17::test::NowMicroseconds();
    q17::test::ChildProcess quillpost(q17::test::QuillpostExe(), q17::test::QuoteArgument(path));
    HWND window = nullptr;
    q17::test::WaitUntil(
        [&] {
            window = FindWindowW(kListingClass, nullptr);
            return window != nullptr && IsWindowVisible(window);
        },
        30000, 1);
    double ms = (q17::test::NowMicroseconds() - start) / 1000.0;
    std::printf("%zu bytes, %zu lines: start to listing window %.0f ms%s\n", bytes.size(),
                bytes.size() / line.size(), ms, window != nullptr ? "" : " (no window)");
    quillpost.Close();
    DeleteFileW(path);
}

} // namespace

// Arguments, when given, name the targets to measure (Q17 P8W NP2 Xmill).
int wmain(int argc, wchar_t** argv) {
    MeasureLargeFile();
    std::printf("%d lines, wait %d ms, %d ms after each Return; keys exact against the plan\n",
                kLines, kWaits.keyMs, kWaits.returnMs);
    std::printf("%-6s %6s %10s %10s %8s %9s %9s\n", "target", "keys", "total_ms", "plan_ms",
                "error", "gap_p50", "gap_p99");
    const std::pair<const wchar_t*, TargetKind> targets[] = {{L"Q17", TargetKind::Q17},
                                                             {L"P8W", TargetKind::P8W},
                                                             {L"NP2", TargetKind::NP2},
                                                             {L"Xmill", TargetKind::Xmill}};
    for (auto [kind, target] : targets) {
        bool named = argc == 1;
        for (int i = 1; i < argc; ++i) {
            named = named || std::wstring(argv[i]) == kind;
        }
        if (!named) {
            continue;
        }
        Measure(kind, target);
        std::fflush(stdout);
    }
    return 0;
}
