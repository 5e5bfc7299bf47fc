// Timing benchmark of Rapidkey.exe against the stand-in emulator: rapid
// fire at interval 100 for 10 s and single holds of 251 and 1000 ms. Prints
// the median and 99th percentile of each event's error against the ideal
// timeline, taken from the stand-in's microsecond stamps; the offset is the
// median of the signed errors (positive: late), the other figures are of
// their sizes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tests/rapidkey/rapidkey_program.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"
#include "win/list_box.h"

namespace {

using namespace q17::rapidkey;
using namespace q17::rapidkey::test;
using q17::test::KeyMessage;

constexpr std::uint32_t kFlagsMask = 0xC000FFFF; // repeat count and bits 30-31: kDown, kRepeat, kUp

// Errors in microseconds per event kind.
using Errors = std::map<std::string, std::vector<double>>;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
    return values[std::min(index, values.size() - 1)];
}

void Print(const char* scenario, const Errors& errors) {
    for (const auto& [event, values] : errors) {
        std::vector<double> absolute;
        for (double v : values) {
            absolute.push_back(std::fabs(v));
        }
        std::printf("%-22s %-10s %5zu  offset %7.3f ms  median %7.3f ms  p99 %7.3f ms  max %7.3f "
                    "ms\n",
                    scenario, event.c_str(), values.size(), Percentile(values, 0.5) / 1000,
                    Percentile(absolute, 0.5) / 1000, Percentile(absolute, 0.99) / 1000,
                    *std::max_element(absolute.begin(), absolute.end()) / 1000);
    }
}

std::vector<KeyMessage> KeysAfter(const q17::test::StandinEmulator& host, std::size_t skip) {
    std::vector<KeyMessage> keys = host.Keys();
    keys.erase(keys.begin(),
               keys.begin() + static_cast<std::ptrdiff_t>(std::min(skip, keys.size())));
    return keys;
}

void RapidFire(const q17::test::StandinEmulator& host, RapidkeyProgram& rapidkey) {
    std::size_t before = host.Keys().size();
    rapidkey.SetRapidMode(true);
    rapidkey.SetTime(L"100");
    rapidkey.Command(IdSendKeys);
    WaitUntil([] { return false; }, 10000, q17::test::kQuietPollMs);
    rapidkey.Command(IdSendKeys);
    WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdRapidMode)) != FALSE; });
    WaitUntil([] { return false; }, 300);
    rapidkey.SetRapidMode(false);

    std::vector<KeyMessage> keys = KeysAfter(host, before);
    const double period = (75 + 50) * 1000.0;
    Errors errors;
    double start = -1;
    int press = -1;
    double lastStartError = 0;
    for (const KeyMessage& key : keys) {
        std::uint32_t flags = key.lParam & kFlagsMask;
        if (flags == kDown) {
            ++press;
            if (start < 0) {
                start = static_cast<double>(key.usec);
            }
            lastStartError = key.usec - (start + press * period);
            errors["start"].push_back(lastStartError);
        } else if (flags == kUp && press >= 0) {
            errors["release"].push_back(key.usec - (start + press * period + 75000));
        }
    }
    errors["start"].erase(errors["start"].begin()); // the first start is the origin
    Print("rapid 100 (10 s)", errors);
    std::printf("%-22s %d presses; drift of the last start %.3f ms\n", "rapid 100 (10 s)",
                press + 1, lastStartError / 1000);
}

void Holds(const q17::test::StandinEmulator& host, RapidkeyProgram& rapidkey, int holdMs,
           int runs) {
    rapidkey.SetTime(std::to_wstring(holdMs).c_str());
    Errors errors;
    for (int run = 0; run < runs; ++run) {
        std::size_t before = host.Keys().size();
        std::int64_t clicked = q17::test::NowMicroseconds();
        rapidkey.Command(IdSendKeys);
        std::vector<KeyMessage> keys;
        WaitUntil(
            [&] {
                keys = KeysAfter(host, before);
                return !keys.empty() && (keys.back().lParam & kFlagsMask) == kUp;
            },
            q17::test::kLongWaitMs, q17::test::kQuietPollMs);
        WaitUntil([&] { return IsWindowEnabled(rapidkey.Control(IdSendKeys)) != FALSE; });
        if (keys.empty()) {
            continue;
        }
        double down = static_cast<double>(keys.front().usec);
        errors["start"].push_back(down - clicked);
        int repeat = 0;
        for (const KeyMessage& key : keys) {
            std::uint32_t flags = key.lParam & kFlagsMask;
            if (flags == kRepeat) {
                ++repeat;
                errors["repeat"].push_back(key.usec - (down + 200000.0 * repeat));
            } else if (flags == kUp) {
                errors["release"].push_back(key.usec - (down + holdMs * 1000.0));
            }
        }
        WaitUntil([] { return false; }, 100);
    }
    char scenario[32];
    std::snprintf(scenario, sizeof scenario, "hold %d (x%d)", holdMs, runs);
    Print(scenario, errors);
}

// The capture dialog opened and closed with a settings file of many sets:
// from the command to the list shown whole and the dialog answering, and
// from OK to the dialog gone (with the file written when a set was deleted).
void ManyStoredSets(RapidkeyProgram& rapidkey, int sets, int runs) {
    std::string file = "[Options]\r\nWait=40\r\n\r\n";
    for (int i = 1; i <= sets; ++i) {
        file += "[Item" + std::to_string(i) + "]\r\nName=set " + std::to_string(i) +
                "\r\nVKey=041 111\r\nMSec=200\r\nBurst=0\r\nOrder=0\r\n\r\n";
    }
    std::map<std::string, std::vector<double>> times; // ms
    for (int run = 0; run < runs; ++run) {
        for (bool change : {false, true}) {
            WriteFileBytes(rapidkey.ini(), file);
            std::int64_t start = q17::test::NowMicroseconds();
            HWND dialog = rapidkey.OpenCapture();
            q17::win::ListBox list(GetDlgItem(rapidkey.Window(L"Q17RapidkeyKeySetList"), IdItems));
            WaitUntil([&] { return list.Count() == sets; });
            q17::test::SyncWith(dialog);
            times["open"].push_back((q17::test::NowMicroseconds() - start) / 1000.0);
            if (change) {
                list.Select(0);
                SendMessageW(list.handle(), WM_KEYDOWN, VK_DELETE, 0);
            }
            start = q17::test::NowMicroseconds();
            rapidkey.ConfirmCapture(dialog);
            times[change ? "close, written" : "close, unchanged"].push_back(
                (q17::test::NowMicroseconds() - start) / 1000.0);
        }
    }
    for (const auto& [what, values] : times) {
        std::printf("%-22s %-16s %5zu  median %9.1f ms  max %9.1f ms\n",
                    ("key settings, " + std::to_string(sets)).c_str(), what.c_str(), values.size(),
                    Percentile(values, 0.5), *std::max_element(values.begin(), values.end()));
    }
}

} // namespace

int main(int argc, char** argv) {
    q17::test::StandinEmulator host(L"Q17");
    if (!host.ready()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    RapidkeyProgram rapidkey;
    if (rapidkey.Start() == nullptr || !rapidkey.CaptureKeys({{'A', false}})) {
        std::fprintf(stderr, "Rapidkey did not start or capture\n");
        return 1;
    }
    // "sets": only the stored-set part.
    bool setsOnly = argc > 1 && std::string(argv[1]) == "sets";
    if (!setsOnly) {
        std::printf("errors against the ideal timeline (start: press start; for holds measured "
                    "from the click command)\n");
        RapidFire(host, rapidkey);
        Holds(host, rapidkey, 251, 20);
        Holds(host, rapidkey, 1000, 10);
    }
    ManyStoredSets(rapidkey, 10000, 3);
    return 0;
}
