// A shortcut sent whole: its keys down in order and up in reverse in one call of the system's
// input, so that none of them is down once the call has returned, whatever happens next.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <span>

// The extra information of every key event the bar sends, so that its window tells its own keys
// from the user's.
inline constexpr ULONG_PTR SynthesisedKeyMark = 0x4D6F7276;

// Hands key events to the system's input and gives how many it took in, as SendInput does.
using TInputSender = std::function<UINT(std::span<INPUT> Events)>;

// SendInput itself.
UINT SendSystemInput(std::span<INPUT> Events) noexcept;

// True when the system took in every event. When it took in fewer, the keys that went down
// and did not come up are sent up, in reverse, and the result is false.
bool SendWholeShortcut(std::initializer_list<BYTE> Keys, const TInputSender& Send);
