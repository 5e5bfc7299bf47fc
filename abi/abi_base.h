// What both plug-in kinds share at the binary boundary with the emulator:
// the two calling conventions, the size rules and the stereo mix frame
// (abi/stereo_frame.h).
//
// The boundary is that of 32-bit Windows (i686): pointers are 4 bytes, bool
// is 1 byte (returned in AL), every other argument and result is 32 bits,
// all little-endian. Nothing here may change without breaking modules that
// are already built.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/stereo_frame.h"

// Operations of an interface table: the COM convention of 32-bit Windows.
// The interface pointer is the first argument, arguments go right to left on
// the stack and the callee pops them.
#define Q17_INTERFACE_CALL __stdcall

// Plain functions: the exports, port handlers, event callbacks and the
// callbacks of a device record. The caller pops the arguments.
#define Q17_PLAIN_CALL __cdecl

static_assert(sizeof(void*) == 4, "the plug-in boundary is 32-bit Windows");
static_assert(sizeof(bool) == 1, "bool crosses the boundary as one byte");
