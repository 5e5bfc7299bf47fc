// The module host's clock and output: emulated time in microseconds, and the
// output frames mixed block by block (or up to the present moment when a
// module asks) and handed on to a sink.
#pragma once

#include <cstdint>
#include <vector>

#include "abi/abi_base.h"

namespace q17::modhost {

// Where finished output goes: 32-bit frames, not yet clipped.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void Write(const abi::StereoFrame* frames, size_t count) = 0;
};

// What fills the output: the loaded plug-in.
class MixSource {
  public:
    virtual ~MixSource() = default;
    // Fills count frames (zero on entry) that start at output frame first.
    virtual void MixInto(abi::StereoFrame* frames, int32_t count, uint64_t first) = 0;
};

class Mixdown {
  public:
    // rate in Hz (1 to 384000), blockFrames at least 1.
    Mixdown(uint32_t rate, uint32_t blockFrames, FrameSink& sink);

    void SetSource(MixSource* source) { source_ = source; }

    uint32_t rate() const { return rate_; }
    uint64_t now() const { return now_; }
    // Moves the clock forward (never back) to the given microsecond.
    void AdvanceTo(uint64_t micros);

    // The moment at which the current block is complete.
    uint64_t NextBlockTime() const;

    // Mixes the output up to the present moment, in pieces that never cross
    // a block boundary, and passes on every completed block. Does nothing
    // (and returns false) when called from within a source's mixing.
    bool MixUpToNow();

    // Mixes up to the present moment and passes on the last, partial block.
    void Finish();

    // The output frame that the present moment falls in.
    uint64_t PresentFrame() const;

  private:
    uint32_t rate_;
    uint32_t blockFrames_;
    FrameSink& sink_;
    MixSource* source_ = nullptr;
    uint64_t now_ = 0;
    uint64_t blockStart_ = 0; // output frame where the current block starts
    uint32_t mixed_ = 0;      // frames of the current block mixed so far
    bool mixing_ = false;
    std::vector<abi::StereoFrame> block_;
};

} // namespace q17::modhost
