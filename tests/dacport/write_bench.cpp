// WritePort timing under Wine: the real Dacport.q17 with capture on, writing
// to a real "Dacport.wav", beside the same writes with capture off. Prints the
// median nanoseconds per data-port write of each.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "standin/modhost/loaded_library.h"
#include "tests/dacport/raw_connection.h"
#include "win/clock.h"

namespace {

using namespace q17;

constexpr uint32_t kWrites = 4'000'000; // 1000 s of a 4000 Hz stream
constexpr int kRepeats = 7;

std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Nanoseconds per write of one connection with these settings.
double NanosecondsPerWrite(const modhost::LoadedLibrary& library, const char* settings) {
    std::ofstream("dacport.ini") << "[Dacport module for Q17]\r\n" << settings;
    dacport::testing::RawConnection device(library);
    if (!device.connected()) {
        std::fprintf(stderr, "the device refused to connect\n");
        std::exit(1);
    }
    const std::int64_t start = win::NowMicroseconds();
    for (uint32_t i = 0; i < kWrites; ++i) {
        device.Write(0x10, i & 0xFF);
    }
    const auto elapsedUs = static_cast<double>(win::NowMicroseconds() - start);
    device.Disconnect();
    return elapsedUs * 1e3 / kWrites;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    modhost::LoadedLibrary library((ProgramFolder() / L"Dacport.q17").wstring());
    if (!library.loaded()) {
        std::fprintf(stderr, "%s\n", library.error().c_str());
        return 1;
    }
    const std::filesystem::path folder = ProgramFolder() / L"runs" / L"write_timing";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // Alternating runs, medians of each: steadier on a busy machine.
    std::vector<double> plain, capturing;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        plain.push_back(NanosecondsPerWrite(library, "save=0\r\n"));
        capturing.push_back(NanosecondsPerWrite(library, "save=1\r\n"));
    }
    std::printf("WritePort, capture off %.2f ns/write\n", Median(plain));
    std::printf("WritePort, capture on  %.2f ns/write (a file of %u frames)\n", Median(capturing),
                kWrites);
    std::filesystem::current_path(ProgramFolder());
    std::filesystem::remove_all(folder);
    return 0;
}
