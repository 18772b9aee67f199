// What Morvane does while someone works in another program: its wake-ups over focus moves
// between two fields and caret moves inside one, in another program in front, with "Hide while
// a full-screen program is in front" on, after that program's foreground event (which Windows
// raises at every change of the front and Wine never: the other program raises it here), against
// the bar with the option off.
// Usage: bench_front_moves MORVANE_EXE FIELDS_WINDOW_EXE [MOVES] [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "bench/UnixProcess.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/FieldsProgram.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>

namespace {

using namespace Bench;
using TestSupport::TFieldsProgram;

// Start-up work and the bar's answer to the new front are over by then.
constexpr DWORD SettleMs = 1000;

struct TRun {
  std::wstring Name;
  std::string Options;
};

// The bar's context switches over Moves focus moves and, unless FocusOnly, as many caret moves.
std::uint64_t CountSwitches(unsigned long UnixPid, TFieldsProgram& Fields, int Moves, bool FocusOnly) {
  const auto Before = ReadThreadActivity(UnixPid);
  for (int Move = 0; Move < Moves; ++Move) {
    if (!Fields.Command(TestSupport::fcMoveFocus) || (!FocusOnly && !Fields.Command(TestSupport::fcMoveCaret)))
      throw std::runtime_error("the other program did not move its focus or caret");
  }
  // The bar's last wake-ups come after the moves.
  Sleep(SettleMs);
  const auto After = ReadThreadActivity(UnixPid);
  if (!Before || !After) throw std::runtime_error("the bar's threads could not be read");
  return After->Switches - Before->Switches;
}

// The switches after the other program's foreground event; before it, in the log only.
std::uint64_t MeasureOnce(const std::wstring& MorvaneExe, const std::wstring& FieldsExe, const TRun& Run, int Moves) {
  PrepareOptions(Run.Options);
  ParkPointer();
  auto Bar = StartVisible(MorvaneExe, L"Morvane");
  if (!Bar) throw std::runtime_error("Morvane did not show its bar");
  Sleep(SettleMs);
  const auto UnixPid = FindUnixProcess(MorvaneExe);
  if (!UnixPid) throw std::runtime_error("the bar's Linux process was not found");
  auto Fields = TFieldsProgram::Start(FieldsExe, L"Editor");
  if (!Fields) throw std::runtime_error("the other program did not come in front");
  Sleep(SettleMs);
  const std::uint64_t Unraised = CountSwitches(*UnixPid, *Fields, Moves, true);
  if (!Fields->Command(TestSupport::fcRaiseForeground))
    throw std::runtime_error("the other program did not raise its foreground event");
  Sleep(SettleMs);
  const std::uint64_t Switches = CountSwitches(*UnixPid, *Fields, Moves, false);
  PrintNote(Run.Name + L": switches +" + FormatCount(Unraised) + L" over " + std::to_wstring(Moves) +
            L" focus moves before the foreground event, +" + FormatCount(Switches) + L" over " +
            std::to_wstring(Moves) + L" focus and caret moves after it");
  Fields.reset();
  CloseProgram(*Bar);
  return Switches;
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 3) {
    PrintNote(L"usage: bench_front_moves MORVANE_EXE FIELDS_WINDOW_EXE [MOVES] [REPETITIONS]");
    return 2;
  }
  const int Moves = ArgCount > 3 ? std::max(1, _wtoi(Args[3])) : 400;
  const int Repetitions = ArgCount > 4 ? std::max(1, _wtoi(Args[4])) : 3;
  const TRun On{L"option on", ""};
  const TRun Off{L"option off", "<HideOverFullScreen Type=\"2\">0</HideOverFullScreen>"};
  int Status = 0;
  try {
    if (!TestSupport::SetUpDesktops({3, TestSupport::dlWindows11, 1}))
      throw std::runtime_error("the desktops could not be written");
    std::uint64_t Own = 0, Reference = 0;
    for (int Round = 0; Round < Repetitions; ++Round) {
      Own = std::max(Own, MeasureOnce(Args[1], Args[2], On, Moves));
      Reference = std::max(Reference, MeasureOnce(Args[1], Args[2], Off, Moves));
    }
    const std::wstring Count = std::to_wstring(Moves);
    PrintRow({L"front moves",
              L"wake-ups: context switches over " + Count + L" focus and " + Count +
                  L" caret moves in another program in front, after its foreground event, against the option off "
                  L"(most in " +
                  std::to_wstring(Repetitions) + L" runs)",
              FormatCount(Own), FormatCount(Reference), L"—", L"0", FormatMet(Own == 0)});
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_front_moves", Error);
    Status = 1;
  }
  TestSupport::ClearDesktops();
  TestSupport::ResetMakerDataFolder();
  return Status;
}
