// A test's own run of the real Dacport.q17 through the module host: a fresh
// current directory with its settings file, the host's mixer collecting the
// frames, and the device's capture file read back.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "standin/modhost/call_log.h"
#include "standin/modhost/device_host.h"
#include "standin/modhost/mixdown.h"

namespace q17::dacport::testing {

// Keeps every finished output frame.
class FrameRecorder final : public modhost::FrameSink {
  public:
    void Write(const abi::StereoFrame* frames, size_t count) override {
        this->frames.insert(this->frames.end(), frames, frames + count);
    }
    std::vector<abi::StereoFrame> frames;
};

// The folder of the test program, where the build puts Dacport.q17 too.
std::filesystem::path ProgramFolder();
std::filesystem::path ModulePath();

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset);

// Leaves "written.txt" for read_capture.py beside a capture: the rate, the
// fewest frames the file may hold, and every sample written to the device.
void WriteExpectedCapture(const std::filesystem::path& folder, uint32_t frequency,
                          uint32_t fewestFrames, const std::vector<uint32_t>& samples);

// Makes an empty folder of that name under the program's "runs" folder and
// makes it the current directory for the test's life.
class RunFolder {
  public:
    explicit RunFolder(const std::wstring& name);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void WriteSettings(const std::string& lines) const;
    std::filesystem::path CaptureFile() const { return path_ / L"Dacport.wav"; }

  private:
    std::filesystem::path path_;
};

// One device attached through the module host.
class DeviceSession {
  public:
    explicit DeviceSession(uint32_t rate = 4000, modhost::DeviceHostOptions options = {});
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Connects the device; false when it refused.
    bool Connect();
    void Write(uint64_t micros, uint32_t port, uint32_t value);
    // The value read at a port, as the host saw it (the low 8 bits).
    uint32_t Read(uint32_t port);
    // Mixes up to the moment and disconnects.
    void Finish(uint64_t micros);

    modhost::DeviceHost& host() { return *host_; }
    const std::vector<abi::StereoFrame>& frames() const { return recorder_.frames; }
    const std::vector<std::string>& log() const { return log_.lines(); }
    // Log lines containing the text.
    int LinesWith(const std::string& text) const;

  private:
    FrameRecorder recorder_;
    modhost::Mixdown mixdown_;
    modhost::CallLog log_;
    std::unique_ptr<modhost::DeviceHost> host_;
};

} // namespace q17::dacport::testing
