// Where Morvane's start-up time goes: the steps its start takes, each timed in a fresh process
// that carries Morvane's own manifest and pictures, in the order Morvane takes them. The
// figures go to the log, as the median of several starts with the fastest and slowest.
// Usage: bench_startup_phases [REPETITIONS]
#include "app/MorvaneSession.h"
#include "app/Texts.h"
#include "app/main.h"
#include "bench/BenchReport.h"
#include "bench/Stopwatch.h"
#include "common/WinHandle.h"
#include "helpers/Ovix.h"
#include "resources/ResourceNames.h"
#include "settings/XMLIniFiles.h"
#include "ui/Application.h"
#include "ui/ImageCollection.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Bench;

// Marks a child start: wmain runs RunOnce only when this is the first argument and a second
// argument, the parent's counter value, follows it.
const wchar_t OnceSwitch[] = L"--once";

// One fixed path shared by both sides: each measured child writes it and the parent reads it once
// that child has ended, so every start overwrites the last one's figures. Throws when GetTempPathW
// fails or the folder would not fit in MAX_PATH.
std::wstring TextFileName() {
  wchar_t Folder[MAX_PATH];
  const DWORD Length = GetTempPathW(MAX_PATH, Folder);
  if (Length == 0 || Length >= MAX_PATH) throw std::runtime_error("no temporary folder");
  return std::wstring(Folder, Length) + L"morvane-startup-phases.txt";
}

// Raw ticks rather than milliseconds, so that the parent can pass one reading to the child on its
// command line; the performance counter is system-wide, so the two processes' readings compare.
LONGLONG Counter() {
  LARGE_INTEGER Now;
  QueryPerformanceCounter(&Now);
  return Now.QuadPart;
}

// For example, 30,000 ticks at a frequency of 10,000,000 per second give 30000 × 1000 / 10000000 =
// 3 ms.
double MsBetween(LONGLONG From, LONGLONG To) {
  LARGE_INTEGER Frequency;
  QueryPerformanceFrequency(&Frequency);
  return static_cast<double>(To - From) * 1000.0 / static_cast<double>(Frequency.QuadPart);
}

// One start: the steps in Morvane's order, each line "milliseconds<TAB>step" in the text file.
class TPhaseLog {
 public:
  // CREATE_ALWAYS empties the file an earlier start left, and share mode 0 keeps it closed to
  // others until RunOnce returns. A failed CreateFileW yields INVALID_HANDLE_VALUE, which
  // FileHandle treats as none, so the check below throws.
  explicit TPhaseLog(const std::wstring& FileName)
      : FFile(CreateFileW(FileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (!FFile) throw std::runtime_error("cannot write the phases");
  }
  void Add(double Ms, const std::wstring& Step) {
    wchar_t Figure[32];
    // The figure leads the line, so ReadPhases can read it with strtod from the line's start and
    // find the step after the first tab; for example, 12.3456 becomes "12.346\t".
    swprintf(Figure, 32, L"%.3f\t", Ms);
    const std::wstring Line = Figure + Step + L"\n";
    // Each wide character becomes one byte, and ReadPhases widens each byte back the same way, so
    // a step name comes back unchanged only when all of its characters are below 256.
    const std::string Bytes(Line.begin(), Line.end());
    DWORD Written = 0;
    WriteFile(FFile.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr);
  }
  // The clock covers Action alone; Add and its file write run after ElapsedMs has been read, so
  // they count toward no step.
  template <typename F>
  void Time(const std::wstring& Step, F&& Action) {
    const TStopwatch Clock;
    Action();
    Add(Clock.ElapsedMs(), Step);
  }

 private:
  Win::FileHandle FFile;
};

// Runs in the child. Every object a step creates lives until RunOnce returns, so each step runs in
// the state the earlier steps left, just as in Morvane, and the teardown at the end is timed by no
// step.
void RunOnce(LONGLONG StartedAt) {
  const LONGLONG Entered = Counter();
  TPhaseLog Log(TextFileName());
  // This first figure starts at the parent's counter reading, taken just before CreateProcessW, so
  // it covers process creation and loading as well as the runtime start-up.
  Log.Add(MsBetween(StartedAt, Entered), L"process start, DLLs and runtime (this program's, same DLLs as Morvane)");
  // Under Wine a thread's first window, and so the window an apartment's COM start makes, pays
  // for the connection to the desktop; the minimal window pays it too, so it is timed apart.
  Log.Time(L"first window of the process (the minimal window pays this too)", [] {
    // WindowHandle destroys the window when the lambda ends, so this step holds the window's
    // creation and destruction and leaves no window behind.
    const Win::WindowHandle First(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  });
  // Declared outside the lambda so that COM stays initialised for the later steps, such as the
  // CoCreateInstance of the imaging factory.
  std::unique_ptr<Win::ComInit> Com;
  Log.Time(L"COM initialisation", [&] { Com = std::make_unique<Win::ComInit>(); });
  std::unique_ptr<Ui::TApplication> Application;
  Log.Time(L"application window, with the program's icon", [&] {
    Application = std::make_unique<Ui::TApplication>(MorvaneTexts::Title,
                                                     LoadIconW(GetModuleHandleW(nullptr), MorvaneResources::MainIcon));
  });
  Log.Time(L"data folder", [&] { Ovix::ForceDataFolder(MorvaneTexts::DataFolderName, false); });
  Win::com_ptr<IWICImagingFactory> Factory;
  Log.Time(L"imaging factory (first, loads the codecs)", [&] {
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(Factory.Put()));
  });
  {
    // The braces end the collection before the session is built. Each picture gets a step of its
    // own, numbered from 1: index 0 is logged as "picture 1".
    Ui::TImageCollection Pictures(GetModuleHandleW(nullptr), {{L"left", MorvaneResources::BlueArrowLeft32},
                                                              {L"right", MorvaneResources::BlueArrowRight32},
                                                              {L"window", MorvaneResources::WindowAppBlank32}});
    for (int Index = 0; Index < Pictures.Count(); ++Index)
      Log.Time(L"decode and scale picture " + std::to_wstring(Index + 1) + L" (first time)",
               [&] { Pictures.Bitmap(Index, 47); });
  }
  // The session needs the application and the bar needs both, so these three steps can only run in
  // this order.
  std::unique_ptr<TMorvaneSession> Session;
  Log.Time(L"session: its hidden window, the pictures, the desktops' watch",
           [&] { Session = std::make_unique<TMorvaneSession>(*Application); });
  std::unique_ptr<Tmainform> Form;
  Log.Time(L"bar window: class, window, fitting the client area, pictures, controls",
           [&] { Form = std::make_unique<Tmainform>(*Application, *Session); });
  // The timed resize makes the bar one pixel wider and taller, say 300×40 to 301×41, and the
  // untimed call below sets it back, so later steps see the bar at its size after construction.
  RECT Bounds{};
  GetWindowRect(Form->Handle(), &Bounds);
  Log.Time(L"one more resize of the hidden bar, as fitting its client area makes", [&] {
    SetWindowPos(Form->Handle(), nullptr, 0, 0, Bounds.right - Bounds.left + 1, Bounds.bottom - Bounds.top + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  SetWindowPos(Form->Handle(), nullptr, 0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The values read are thrown away; only opening the file and the node and reading the two keys
  // are timed.
  Log.Time(L"settings load: Morvane.xml, Top and Left", [&] {
    TXMLIniFile Ini(Ovix::UserDataPath + MorvaneTexts::SettingsFileName);
    Ini.OpenNode(MorvaneTexts::WindowSection, true);
    Ini.ReadInteger(MorvaneTexts::TopKey, 0);
    Ini.ReadInteger(MorvaneTexts::LeftKey, 0);
  });
  Log.Time(L"placement on the screen and showing", [&] {
    Ovix::EnsureWindowOnScreen(Form->Handle());
    Ovix::SetWindowTopMost(Form->Handle(), true);
  });
  // UpdateWindow paints at once when the window has something to paint, so that paint's cost lands
  // in this step.
  Log.Time(L"first paint of the bar (its pictures decoded and scaled again)", [&] { UpdateWindow(Form->Handle()); });
}

// Reads at most the first 65,536 bytes of the file. Order collects step names in the order they
// are first seen, over every call, and the map gathers each step's figures by name.
std::map<std::wstring, std::vector<double>> ReadPhases(std::vector<std::wstring>& Order) {
  Win::FileHandle File(CreateFileW(TextFileName().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!File) throw std::runtime_error("a start wrote no phases");
  std::string Bytes(65536, '\0');
  DWORD Read = 0;
  ReadFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr);
  Bytes.resize(Read);
  std::map<std::wstring, std::vector<double>> Phases;
  for (size_t At = 0; At < Bytes.size();) {
    // A last line without a newline still counts: find gives npos and min turns it into the end.
    // For "1.5\tA\n2\tB" the lines are "1.5\tA", then "2\tB", and At becomes 11, past the end.
    const size_t End = std::min(Bytes.find('\n', At), Bytes.size());
    const std::string Line = Bytes.substr(At, End - At);
    At = End + 1;
    const size_t Tab = Line.find('\t');
    // Lines without a tab, such as the empty part after a final newline, are skipped.
    if (Tab == std::string::npos) continue;
    const std::wstring Step(Line.begin() + static_cast<ptrdiff_t>(Tab) + 1, Line.end());
    if (std::find(Order.begin(), Order.end(), Step) == Order.end()) Order.push_back(Step);
    // strtod stops at the tab, so for "1.5\tA" it reads 1.5.
    Phases[Step].push_back(std::strtod(Line.c_str(), nullptr));
  }
  return Phases;
}

void StartOnce(const std::wstring& Self) {
  // For example, "\"C:\\b\\bench.exe\" --once 123456789". The counter is read here, as late as
  // possible before CreateProcessW.
  std::wstring CommandLine =
      L"\"" + Self + L"\" " + OnceSwitch + L" " + std::to_wstring(static_cast<long long>(Counter()));
  STARTUPINFOW Startup{};
  Startup.cb = sizeof(Startup);
  PROCESS_INFORMATION Info{};
  // CreateProcessW may write into its command-line argument, so it gets the string's writable
  // buffer.
  if (!CreateProcessW(Self.c_str(), CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info))
    throw std::runtime_error("cannot start a measured start");
  Win::KernelHandle Thread(Info.hThread);
  Win::KernelHandle Process(Info.hProcess);
  // Waits at most 30 s; a child still running then is ended and the whole measurement fails.
  if (WaitForSingleObject(Process.Get(), 30000) != WAIT_OBJECT_0) {
    TerminateProcess(Process.Get(), 1);
    throw std::runtime_error("a measured start did not end");
  }
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  try {
    if (ArgCount > 2 && std::wcscmp(Args[1], OnceSwitch) == 0) {
      RunOnce(std::wcstoll(Args[2], nullptr, 10));
      return 0;
    }
    // With no argument there are 11 rounds; _wtoi gives 0 for text it cannot read and a negative
    // number for "-5", and max raises both to 1.
    const int Repetitions = ArgCount > 1 ? std::max(1, _wtoi(Args[1])) : 11;
    wchar_t Self[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, Self, MAX_PATH)) throw std::runtime_error("no own file name");
    std::vector<std::wstring> Order;
    std::map<std::wstring, std::vector<double>> All;
    // The parent never reads this start's figures; the next start's file replaces them.
    StartOnce(Self);  // the first start pays for reading the files from disk
    for (int Round = 0; Round < Repetitions; ++Round) {
      StartOnce(Self);
      // Each round's figures are appended under their step, so a step holds one figure per round
      // in which it was logged.
      for (auto& [Step, Figures] : ReadPhases(Order)) All[Step].insert(All[Step].end(), Figures.begin(), Figures.end());
    }
    PrintNote(L"Start-up steps, median of " + std::to_wstring(Repetitions) + L" starts (fastest–slowest):");
    double Sum = 0;
    for (const auto& Step : Order) {
      // The total is the sum of each step's median, not the median of whole starts: medians of 2
      // and 3 ms give 5 ms.
      Sum += Median(All[Step]);
      PrintNote(L"  " + FormatMsSpread(All[Step]) + L"  " + Step);
    }
    PrintNote(L"  " + FormatMs(Sum) + L"  all steps");
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_startup_phases", Error);
    return 1;
  }
  return 0;
}
