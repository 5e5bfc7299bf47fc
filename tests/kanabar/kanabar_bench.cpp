// Benchmark of Kanabar's key pacing: sends a 40-character text to the
// stand-in at each Timing given (default 70 and 10) and prints, from the
// stand-in's timestamps, how far each key-down -> key-up and key-up -> next
// key-down gap lies from Timing, and the text's total time against
// 2 x n x Timing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "kanabar/form_main.h"
#include "tests/kanabar/kanabar_rig.h"
#include "tests/support/wait.h"

namespace {

using namespace q17::test;
using namespace q17::kanabar;

// 40 kana without voiced marks: 40 bytes, 40 key presses, then Return.
const wchar_t kText[] =
    L"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
constexpr int kTextLength = 40;
constexpr int kSends = 3;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

// The keys of one send: the text's presses and Return's.
std::vector<KeyMessage> SendOnce(KanabarUnderTest& bar, const StandinEmulator& host) {
    size_t before = KeysBeforeFence(host).size();
    size_t logged = host.Keys().size();
    bar.SetText(IDC_EDT2B, kText);
    bar.Press(IDC_BTNSEND); // returns when the text has gone: nothing of ours runs meanwhile
    const size_t keys = 2 * (kTextLength + 1);
    WaitUntil([&] { return host.Keys().size() >= logged + keys; }, 120000, kQuietPollMs);
    WaitUntil([&] { return GetForegroundWindow() == bar.bar(); });
    std::vector<KeyMessage> all = KeysBeforeFence(host);
    return std::vector<KeyMessage>(all.begin() + static_cast<long>(before), all.end());
}

bool Measure(int timing) {
    const std::string ini = "[Env]\r\nTiming=" + std::to_string(timing) + "\r\n";
    StandinEmulator host(L"Q17", {}, kDockHost);
    KanabarUnderTest bar(&ini);
    if (!host.ready() || !bar.ready()) {
        std::printf("Timing %d ms: the stand-in or Kanabar did not start\n", timing);
        return false;
    }
    std::vector<double> errors, totals;
    for (int send = 0; send < kSends; ++send) {
        std::vector<KeyMessage> keys = SendOnce(bar, host);
        if (keys.size() != 2 * (kTextLength + 1)) {
            std::printf("Timing %d ms: %zu key messages instead of %d\n", timing, keys.size(),
                        2 * (kTextLength + 1));
            return false;
        }
        for (size_t i = 1; i < keys.size(); ++i) {
            double gapMs = static_cast<double>(keys[i].usec - keys[i - 1].usec) / 1000.0;
            errors.push_back(std::fabs(gapMs - timing));
        }
        // First text key-down to Return's key-down: the text's 2 x n waits.
        totals.push_back(static_cast<double>(keys[2 * kTextLength].usec - keys[0].usec) / 1000.0);
    }
    const double expected = 2.0 * kTextLength * timing;
    double worst = 0;
    for (double total : totals) {
        worst = std::max(worst, std::fabs(total - expected));
    }
    std::printf("Timing %d ms: %d sends of %d characters, %zu gaps\n", timing, kSends, kTextLength,
                errors.size());
    std::printf("  |gap - Timing|: median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                Percentile(errors, 0.5), Percentile(errors, 0.99), Percentile(errors, 1.0));
    std::printf("  text total: median %.1f ms against 2 x %d x %d = %.0f ms (%+.3f %%), "
                "worst off by %.1f ms (%.3f %%)\n",
                Percentile(totals, 0.5), kTextLength, timing, expected,
                100.0 * (Percentile(totals, 0.5) - expected) / expected, worst,
                100.0 * worst / expected);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<int> timings;
    for (int i = 1; i < argc; ++i) {
        timings.push_back(static_cast<int>(std::wcstol(argv[i], nullptr, 10)));
    }
    if (timings.empty()) {
        timings = {70, 10};
    }
    bool ok = true;
    for (int timing : timings) {
        ok = Measure(timing) && ok;
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}
