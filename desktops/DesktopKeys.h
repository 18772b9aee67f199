// The system-wide hotkeys Ctrl+Win+Alt+1 ... 9 (the top row's digits and the numeric keypad's)
// and Ctrl+Win+Alt+Backspace, or the same keys with Win+Alt+Shift, held on the bar's window while
// the bar wants them. Windows' own shortcuts take Win alone and with Shift, Ctrl, Alt and
// Ctrl+Shift over the digits, Ctrl+Alt+Shift+Win is the Office key, and without Win every mix
// either belongs to the programs or is AltGr (Ctrl+Alt), which types characters with the digits,
// also with Shift. These two sets are left.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>

// One hotkey: its key, and the desktop it goes to counted from 0, or BackToLastDesktop.
struct TDesktopKey {
  UINT VirtualKey;
  int Desktop;
};
inline constexpr int BackToLastDesktop = -1;
inline constexpr std::size_t DesktopKeyCount = 19;
// The keys in their order: the top row's digits, then the keypad's, then Backspace.
constexpr TDesktopKey DesktopKeyAt(std::size_t Index) noexcept {
  if (Index < 9) return {static_cast<UINT>('1' + Index), static_cast<int>(Index)};
  if (Index < 18) return {static_cast<UINT>(VK_NUMPAD1 + Index - 9), static_cast<int>(Index - 9)};
  return {VK_BACK, BackToLastDesktop};
}
// The sets of modifiers the keys can have, as RegisterHotKey takes them.
inline constexpr UINT CtrlWinAlt = MOD_CONTROL | MOD_WIN | MOD_ALT;
inline constexpr UINT WinAltShift = MOD_WIN | MOD_ALT | MOD_SHIFT;
// The set a stored value stands for: any value but a set's own counts as Ctrl+Win+Alt.
constexpr UINT DesktopKeyModifiersOf(int Stored) noexcept {
  return Stored == static_cast<int>(WinAltShift) ? WinAltShift : CtrlWinAlt;
}
// For each key of the table, whether another program holds it.
using TTakenKeys = std::array<bool, DesktopKeyCount>;

class TDesktopKeys {
 public:
  explicit TDesktopKeys(HWND Bar) noexcept : FBar(Bar) {}
  TDesktopKeys(const TDesktopKeys&) = delete;
  TDesktopKeys& operator=(const TDesktopKeys&) = delete;
  ~TDesktopKeys() { LetGo(); }

  // On, asks for every key not held yet with these modifiers, after letting go of any held with
  // others: a key another program holds is left to it and counts as taken until the next call.
  // Off, lets go of them all.
  void Hold(bool On, UINT Modifiers) noexcept;
  // The keys refused when they were last asked for; none while off.
  const TTakenKeys& Taken() const noexcept { return FTaken; }
  // The first hotkey id, then one for each key in its order.
  static constexpr WPARAM FirstHotKeyId = 0x4D10;

  // The key a WM_HOTKEY stands for; none for a hotkey of anyone else.
  std::optional<TDesktopKey> KeyOf(WPARAM HotKeyId) const noexcept {
    const WPARAM Index = HotKeyId - FirstHotKeyId;
    if (HotKeyId < FirstHotKeyId || Index >= DesktopKeyCount || !FHeld[Index]) return std::nullopt;
    return DesktopKeyAt(Index);
  }

 private:
  void LetGo() noexcept;

  HWND FBar;
  UINT FModifiers = CtrlWinAlt;
  std::array<bool, DesktopKeyCount> FHeld{};
  TTakenKeys FTaken{};
};
