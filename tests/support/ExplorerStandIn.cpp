#include "tests/support/ExplorerStandIn.h"

#include <algorithm>
#include <vector>

namespace TestSupport {

namespace {

// Posted by the hook to its own thread: the registry is written after the hook has returned,
// as the system allows a hook only a short time.
constexpr UINT MoveMessage = WM_APP + 1;
constexpr UINT MakeMessage = WM_APP + 2;
constexpr UINT CloseMessage = WM_APP + 3;
// Posted by AnswerOne: the oldest answer waiting for the test's word is made.
constexpr UINT AnswerMessage = WM_APP + 4;

}  // namespace

TExplorerStandIn::TExplorerStandIn(TDesktopLayout Layout, UINT AnswerAfterMs)
    : FLayout(Layout),
      FAnswerAfterMs(AnswerAfterMs),
      FHook([this](const KBDLLHOOKSTRUCT& Key, bool Down) { See(Key.vkCode, Down); },
            [this](const MSG& Message) { Answer(Message); }) {}

void TExplorerStandIn::AnswerOne() const noexcept { FHook.Post(AnswerMessage, 0); }

void TExplorerStandIn::Answer(const MSG& Message) {
  if (Message.message == MakeMessage) return MakeDesktop();
  if (Message.message == CloseMessage) return CloseDesktop();
  const int Direction = Message.wParam == VK_RIGHT ? 1 : -1;
  if (Message.message == MoveMessage && FAnswerAfterMs == 0) {
    Move(Direction);
  } else if (Message.message == MoveMessage && FAnswerAfterMs == AnswerWhenTold) {
    FToldMoves.push_back(Direction);
    ++FWaiting;
  } else if (Message.message == MoveMessage) {
    if (const UINT_PTR Timer = SetTimer(nullptr, 0, FAnswerAfterMs, nullptr)) FLateMoves[Timer] = Direction;
  } else if (Message.message == AnswerMessage && !FToldMoves.empty()) {
    Move(FToldMoves.front());
    FToldMoves.pop_front();
    --FWaiting;
  } else if (Message.message == WM_TIMER && FLateMoves.contains(Message.wParam)) {
    KillTimer(nullptr, Message.wParam);
    const int Late = FLateMoves[Message.wParam];
    FLateMoves.erase(Message.wParam);
    Move(Late);
  }
}

void TExplorerStandIn::See(DWORD VirtualKey, bool Down) {
  switch (VirtualKey) {
    case VK_LWIN:
    case VK_RWIN:
      FWinDown = Down;
      break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      FCtrlDown = Down;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Down && FWinDown && FCtrlDown) FHook.Post(MoveMessage, VirtualKey);
      break;
    case 'D':
      if (Down && FWinDown && FCtrlDown) FHook.Post(MakeMessage, VirtualKey);
      break;
    case VK_F4:
      if (Down && FWinDown && FCtrlDown) FHook.Post(CloseMessage, VirtualKey);
      break;
  }
}

void TExplorerStandIn::Move(int Direction) {
  const std::vector<GUID> List = ReadDesktopList();
  const int Current = ReadCurrentDesktop(FLayout).value_or(0);
  const int Next = Current + Direction;
  if (!List.empty() && Next >= 0 && Next < static_cast<int>(List.size())) {
    const GUID& Id = List[static_cast<std::size_t>(Next)];
    if (RegSetKeyValueW(HKEY_CURRENT_USER, CurrentDesktopKeyPath(FLayout).c_str(), L"CurrentVirtualDesktop", REG_BINARY,
                        &Id, sizeof(Id)) == ERROR_SUCCESS)
      ++FSwitches;
  }
  ++FShortcuts;
}

// The new desktop's GUID is the test's first one the list does not hold.
void TExplorerStandIn::MakeDesktop() {
  std::vector<GUID> List = ReadDesktopList();
  int Index = 0;
  while (std::any_of(List.begin(), List.end(), [&](const GUID& Id) { return IsEqualGUID(Id, TestDesktopId(Index)); }))
    ++Index;
  List.push_back(TestDesktopId(Index));
  if (WriteDesktopList(List) && WriteCurrentDesktopId(FLayout, List.back())) ++FSwitches;
  ++FShortcuts;
}

// The neighbour is current before the list loses the closed one, so the two never disagree.
void TExplorerStandIn::CloseDesktop() {
  std::vector<GUID> List = ReadDesktopList();
  const int Current = ReadCurrentDesktop(FLayout).value_or(0);
  if (List.size() >= 2 && Current < static_cast<int>(List.size())) {
    const int Neighbour = Current == 0 ? 1 : Current - 1;
    if (WriteCurrentDesktopId(FLayout, List[static_cast<std::size_t>(Neighbour)])) {
      List.erase(List.begin() + Current);
      if (WriteDesktopList(List)) ++FSwitches;
    }
  }
  ++FShortcuts;
}

}  // namespace TestSupport
