#include "desktops/WholeShortcut.h"

#include <algorithm>
#include <vector>

namespace {

INPUT KeyEvent(BYTE VirtualKey, bool Down) {
  INPUT Event{};
  Event.type = INPUT_KEYBOARD;
  Event.ki.wVk = VirtualKey;
  Event.ki.dwFlags = Down ? 0 : KEYEVENTF_KEYUP;
  Event.ki.dwExtraInfo = SynthesisedKeyMark;
  return Event;
}

}  // namespace

UINT SendSystemInput(std::span<INPUT> Events) noexcept {
  return SendInput(static_cast<UINT>(Events.size()), Events.data(), sizeof(INPUT));
}

bool SendWholeShortcut(std::initializer_list<BYTE> Keys, const TInputSender& Send) {
  std::vector<INPUT> Events;
  for (BYTE Key : Keys) Events.push_back(KeyEvent(Key, true));
  for (auto Key = Keys.end(); Key != Keys.begin();) Events.push_back(KeyEvent(*--Key, false));
  const std::size_t Taken = Send(Events);
  if (Taken >= Events.size()) return true;
  // Key I went down as event I and comes up as event 2N-1-I: it is down when the first went in
  // and the second did not.
  std::vector<INPUT> Ups;
  const std::size_t Count = Keys.size();
  for (std::size_t I = Count; I-- > 0;)
    if (I < Taken && 2 * Count - 1 - I >= Taken) Ups.push_back(KeyEvent(Keys.begin()[I], false));
  // What the system takes in part is sent again from where it stopped, while it takes any.
  for (std::span<INPUT> Rest(Ups); !Rest.empty();) {
    const std::size_t Sent = Send(Rest);
    if (Sent == 0) break;
    Rest = Rest.subspan(std::min(Sent, Rest.size()));
  }
  return false;
}
