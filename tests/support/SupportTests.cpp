// The test support works: processes, window facts, key recording, real pointer input, folders.
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// FIXTURE_WINDOW_EXE is a build path; ToWindowsPath turns it into one the started process can be
// run from.
const std::wstring FixtureExe = ToWindowsPath(FIXTURE_WINDOW_EXE);

TEST(TestProcessTest, StartsWaitsForItsWindowAndReadsTheExitCode) {
  // The fixture gets its window title and, as this test expects, the exit code 7 from its command
  // line.
  auto Process = TestProcess::Start(FixtureExe, L"\"Support fixture\" 7");
  ASSERT_TRUE(Process);
  HWND Wnd = Process->WaitForWindow(L"Support fixture");
  ASSERT_NE(Wnd, nullptr);
  // A title that never shows waits out its 300 ms and yields null while the process keeps running.
  EXPECT_EQ(Process->WaitForWindow(L"No such title", 300), nullptr);
  EXPECT_FALSE(Process->WaitForExit(100)) << "the fixture must still run";
  // Closing the fixture's window is expected to end it, so the following wait reads the exit code
  // 7.
  PostMessageW(Wnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(Process->WaitForExit(), std::optional<DWORD>(7));
}

// Otherwise a crash waits, with the system's debugger open, for the test's time-out.
TEST(TestProcessTest, AProgramThatCrashesEndsAtOnceWithItsExceptionCode) {
  auto Process = TestProcess::Start(ToWindowsPath(CRASHER_EXE));
  ASSERT_TRUE(Process);
  // A process ended by an unhandled exception exits with that exception's code, here an access
  // violation; 10 s is far above what a prompt end needs.
  EXPECT_EQ(Process->WaitForExit(10000), std::optional<DWORD>(EXCEPTION_ACCESS_VIOLATION));
}

// CreateProcessW fails for a missing file, so Start returns nothing.
TEST(TestProcessTest, AMissingProgramDoesNotStart) { EXPECT_FALSE(TestProcess::Start(L"C:\\no\\such\\program.exe")); }

// A window of our own whose messages the tests can see.
class OwnWindow {
 public:
  // The class is registered on each construction; after the first, registration fails because the
  // class exists, and creation uses the class already there.
  OwnWindow(DWORD Style, DWORD ExStyle, HWND Owner = nullptr) {
    WNDCLASSW Class{};
    Class.lpfnWndProc = Proc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.lpszClassName = L"MorvaneSupportWindow";
    RegisterClassW(&Class);
    FWnd.Reset(CreateWindowExW(ExStyle, Class.lpszClassName, L"Own", Style, 200, 150, 300, 200, Owner, nullptr,
                               Class.hInstance, nullptr));
    // Messages sent during creation come before this pointer is stored and are not recorded.
    SetWindowLongPtrW(FWnd.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  HWND Get() const { return FWnd.Get(); }
  std::vector<std::pair<UINT, POINT>> Clicks;

 private:
  static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
    auto* Self = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
    if (Self && (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP))
      Self->Clicks.push_back({Msg, {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))}});
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  Win::WindowHandle FWnd;
};

TEST(WindowProbeTest, ReadsStylesOwnerSizeBandAndAlpha) {
  OwnWindow Owner(WS_OVERLAPPED, WS_EX_TOOLWINDOW);
  OwnWindow Wnd(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, Owner.Get());
  // Alpha 128 on a layered window is the value ReadWindowFacts must report back.
  SetLayeredWindowAttributes(Wnd.Get(), 0, 128, LWA_ALPHA);
  ShowWindow(Wnd.Get(), SW_SHOWNORMAL);
  PumpMessages(50);
  const WindowFacts Facts = ReadWindowFacts(Wnd.Get());
  EXPECT_EQ(Facts.Style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE(Facts.ExStyle & WS_EX_TOOLWINDOW);
  EXPECT_EQ(Facts.Owner, Owner.Get());
  EXPECT_EQ(Facts.Rect.right - Facts.Rect.left, 300);
  EXPECT_LT(Facts.ClientHeight, 200) << "the caption takes part of the height";
  EXPECT_TRUE(Facts.Visible);
  EXPECT_TRUE(Facts.TopMost);
  EXPECT_EQ(Facts.Alpha, std::optional<BYTE>(128));

  // Replacing the extended style drops WS_EX_LAYERED, after which Alpha must read as nothing.
  SetWindowLongPtrW(Wnd.Get(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ReadWindowFacts(Wnd.Get()).Alpha);
}

TEST(KeyRecorderTest, SeesEveryInjectedKeyInOrder) {
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  // F13 and F14 are keys that other input seldom sends, so the recorded sequence should hold just
  // these four events.
  keybd_event(VK_F13, 0, 0, 0);
  keybd_event(VK_F14, 0, 0, 0);
  keybd_event(VK_F14, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_F13, 0, KEYEVENTF_KEYUP, 0);
  // The hook sees the injected keys only as the system delivers them, so the test waits for all
  // four before reading.
  ASSERT_TRUE(Recorder.WaitForEvents(4, 3000));
  const auto Events = Recorder.Events();
  const std::vector<std::pair<DWORD, bool>> Expected = {
      {VK_F13, true}, {VK_F14, true}, {VK_F14, false}, {VK_F13, false}};
  ASSERT_EQ(Events.size(), Expected.size());
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(Events[I].VirtualKey, Expected[I].first) << "event " << I;
    EXPECT_EQ(Events[I].Down, Expected[I].second) << "event " << I;
  }
  EXPECT_LE(Events.front().Time, Events.back().Time);
}

TEST(PointerTest, AClickArrivesAsRealMouseMessagesAtTheClientPoint) {
  OwnWindow Wnd(WS_OVERLAPPEDWINDOW, 0);
  ShowWindow(Wnd.Get(), SW_SHOWNORMAL);
  SetForegroundWindow(Wnd.Get());
  // Pumping lets the window show and come to the front before the pointer moves.
  PumpMessages(100);
  POINT Target{40, 30};
  ClientToScreen(Wnd.Get(), &Target);
  // ClickAt goes through SendInput, so the window receives the button messages from the system's
  // input path, not as posted messages.
  ClickAt(Target);
  PumpMessages(100);
  POINT Cursor{};
  GetCursorPos(&Cursor);
  EXPECT_EQ(Cursor.x, Target.x);
  EXPECT_EQ(Cursor.y, Target.y);
  ASSERT_EQ(Wnd.Clicks.size(), 2u);
  EXPECT_EQ(Wnd.Clicks[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(Wnd.Clicks[1].first, static_cast<UINT>(WM_LBUTTONUP));
  // The recorded point is in client coordinates and must equal the 40, 30 that was turned into
  // screen coordinates above.
  EXPECT_EQ(Wnd.Clicks[0].second.x, 40);
  EXPECT_EQ(Wnd.Clicks[0].second.y, 30);
}

TEST(TempFolderTest, IsFreshAndGoesAwayWithItsContents) {
  std::wstring Path;
  {
    TempFolder Folder;
    Path = Folder.Path();
    ASSERT_TRUE(IsDirectory(Path));
    // A nested folder and file check that removal goes down the tree, not only the top folder.
    ASSERT_TRUE(CreateDirectoryW(Folder.File(L"sub").c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(Folder.File(L"sub\\a.txt"), "abc"));
    std::string Bytes;
    ASSERT_TRUE(ReadFileBytes(Folder.File(L"sub\\a.txt"), Bytes));
    EXPECT_EQ(Bytes, "abc");
  }
  EXPECT_FALSE(PathExists(Path));
}

TEST(TempFolderTest, MakerDataFolderResets) {
  // The test works on the real roaming folder of the user running it: it makes the folder if
  // missing, puts a file there and expects the reset to remove it all.
  const std::wstring Maker = RoamingAppDataPath() + L"\\Ovix Project";
  CreateDirectoryW(Maker.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(Maker + L"\\leftover.xml", "x"));
  EXPECT_TRUE(ResetMakerDataFolder());
  EXPECT_FALSE(PathExists(Maker));
}

}  // namespace
