// What both plug-in kinds share at the binary boundary with the emulator:
// the two calling conventions, the size rules and the stereo mix frame.
//
// The boundary is that of 32-bit Windows (i686): pointers are 4 bytes, bool
// is 1 byte (returned in AL), every other argument and result is 32 bits,
// all little-endian. Nothing here may change without breaking modules that
// are already built.
#pragma once

#include <cstddef>
#include <cstdint>

// Operations of an interface table: the COM convention of 32-bit Windows.
// The interface pointer is the first argument, arguments go right to left on
// the stack and the callee pops them.
#define Q17_INTERFACE_CALL __stdcall

// Plain functions: the exports, port handlers, event callbacks and the
// callbacks of a device record. The caller pops the arguments.
#define Q17_PLAIN_CALL __cdecl

static_assert(sizeof(void*) == 4, "the plug-in boundary is 32-bit Windows");
static_assert(sizeof(bool) == 1, "bool crosses the boundary as one byte");

namespace q17::abi {

// One element of the emulator's sound buffer. Modules add their samples
// into frames and never clip; the emulator clips once, at its output.
struct StereoFrame {
    int32_t left;  // 0
    int32_t right; // 4
};
static_assert(sizeof(StereoFrame) == 8);
static_assert(offsetof(StereoFrame, right) == 4);

} // namespace q17::abi
