// Typing speed of Quillpost.exe: a 40-kana text typed into each stand-in
// class at two waits; from the stand-in's timestamps, the span of the key
// messages against the planned waits, and each gap's error.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"

namespace {

using q17::test::KeyMessage;

// 40 kana, each one unshifted key.
const wchar_t kText[] =
    L"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
constexpr int kBytes = 40;

struct Target {
    const wchar_t* kind;
    const char* name;
    std::size_t messages; // key messages the stand-in gets
    int formulaWaits;     // the whole send in waits, unobservable lead and trail included
};

// Q17 (3n + 4)w; P8W with Scroll Lock off (3n + 3 + 6)w; NP2 and Xmill
// (3n + 3 + 3 + 1)w.
const Target kTargets[] = {
    {L"Q17", "Q17", 2 * kBytes + 2, 3 * kBytes + 4},
    {L"P8W", "P8W", 2 * kBytes + 6, 3 * kBytes + 9},
    {L"NP2", "NP2", 2 * kBytes + 5, 3 * kBytes + 7},
    {L"Xmill", "Xmill", 2 * kBytes + 5, 3 * kBytes + 7},
};

// The planned wait after a message: two waits after a first key-down, one
// after anything else.
double PlannedGapMs(const KeyMessage& key, int wait) {
    bool firstDown = key.message == WM_KEYDOWN && (key.lParam & 0x40000000u) == 0;
    return firstDown ? 2.0 * wait : wait;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    std::size_t index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

void Measure(const Target& target, int wait) {
    q17::test::StandinEmulator host(target.kind);
    q17::test::QuillpostDriver quillpost;
    if (!host.ready() || !quillpost.ready()) {
        std::printf("%-6s %4d  could not start\n", target.name, wait);
        return;
    }
    quillpost.SetWait(std::to_wstring(wait));
    quillpost.TypeLine(kText);
    q17::test::WaitUntil([&] { return host.Keys().size() >= target.messages; },
                         q17::test::kLongWaitMs, q17::test::kQuietPollMs);
    std::vector<KeyMessage> keys = host.Keys();
    if (keys.size() != target.messages) {
        std::printf("%-6s %4d  got %zu of %zu key messages\n", target.name, wait, keys.size(),
                    target.messages);
        return;
    }
    double planned = 0;
    std::vector<double> errors;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        double gap = (keys[i + 1].usec - keys[i].usec) / 1000.0;
        double plan = PlannedGapMs(keys[i], wait);
        planned += plan;
        errors.push_back(std::fabs(gap - plan));
    }
    double span = (keys.back().usec - keys.front().usec) / 1000.0;
    double formula = static_cast<double>(target.formulaWaits) * wait;
    double total = span + (formula - planned); // the lead and trail as planned
    std::printf("%-6s %4d %9.1f %9.1f %+7.2f%% %9.2f %9.2f\n", target.name, wait, total, formula,
                100.0 * (total - formula) / formula, Percentile(errors, 0.5),
                Percentile(errors, 0.99));
}

} // namespace

int wmain() {
    std::printf("%-6s %4s %9s %9s %8s %9s %9s\n", "target", "wait", "total_ms", "formula", "error",
                "gap_p50", "gap_p99");
    for (int wait : {10, 50}) {
        for (const Target& target : kTargets) {
            Measure(target, wait);
            std::fflush(stdout);
        }
    }
    return 0;
}
