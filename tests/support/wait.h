// Waiting for a condition by polling, while the calling thread's own
// windows keep getting their messages.
#pragma once

#include <windows.h>

#include <functional>

namespace q17::test {

// A generous limit for anything a cold Wine may take long to do.
constexpr DWORD kLongWaitMs = 20000;

// The poll for a benchmark's waits: reading the stand-in's log every few
// milliseconds loads the one wineserver that carries the measured keys.
constexpr DWORD kQuietPollMs = 100;

// Polls condition every pollMs (dispatching the calling thread's messages
// in between) until it holds or timeoutMs pass; returns its last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kLongWaitMs,
               DWORD pollMs = 2);

// A quiet period long enough for the tools' paced keys (tens of ms apart).
constexpr DWORD kQuietMs = 500;

// Polls count (dispatching messages) until its value has stayed the same
// for quietMs, and returns that value (the last one after limitMs): for the
// places where "nothing more arrives" is the point.
size_t CountWhenQuiet(const std::function<size_t()>& count, DWORD quietMs = kQuietMs,
                      DWORD limitMs = kLongWaitMs);

// Dispatches every message waiting in the calling thread's queue.
void DrainMessages();

// Returns once window's thread (of any process) has handled what was sent to
// it before, or after kLongWaitMs.
void SyncWith(HWND window);

} // namespace q17::test
