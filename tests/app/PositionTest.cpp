// The bar reopens where it was closed: the settings file as the real program reads and writes it.
#include "BarProcess.h"

#include "settings/XMLIniFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <string>

using namespace BarTest;
using namespace TestSupport;

namespace {

// The settings live in this folder under roaming AppData, in a file named after the program.
std::wstring DataFolder() { return RoamingAppDataPath() + L"\\Ovix Project\\Morvane"; }
std::wstring SettingsFile() { return DataFolder() + L"\\Morvane.xml"; }

// A one-line file holding only the position. PositionFile(300, 400) gives a Window section with
// Left 300 and Top 400, both of Type 9.
std::string PositionFile(int Left, int Top) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Window><Left Type=\"9\">" + std::to_string(Left) +
         "</Left><Top Type=\"9\">" + std::to_string(Top) + "</Top></Window></root>\n";
}

// A profile whose settings file holds these bytes.
void PrepareSettings(const std::string& Bytes) {
  // The reset comes first because CreateDirectoryW fails on a folder that already exists. A failed
  // ASSERT returns only from this helper, not from the calling test.
  ResetMakerDataFolder();
  ASSERT_TRUE(CreateDirectoryW((RoamingAppDataPath() + L"\\Ovix Project").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(DataFolder().c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(SettingsFile(), Bytes));
}

// Count copies in a row; zero or a negative count gives an empty string.
std::string Repeat(const std::string& Piece, int Count) {
  std::string Text;
  for (int I = 0; I < Count; ++I) Text += Piece;
  return Text;
}

RECT BarRect(HWND Bar) { return ReadWindowFacts(Bar).Rect; }

struct TStored {
  int Left;
  int Top;
};

// What the settings file holds now, read with the store itself.
TStored StoredPosition() {
  // The node is opened without being created, and INT32_MIN is returned for a missing key. Any
  // missing value therefore fails the comparisons with real coordinates.
  TXMLIniFile Ini(SettingsFile());
  EXPECT_TRUE(Ini.OpenNode(L"/Window", false)) << "no Window section";
  return {Ini.ReadInteger(L"Left", INT32_MIN), Ini.ReadInteger(L"Top", INT32_MIN)};
}

class PositionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BarTest::CloseBar(Bar);
    ResetMakerDataFolder();
  }
  void Start(bool CleanProfile, std::optional<POINT> FirstWindowAt = std::nullopt) {
    // A clean profile starts with no settings; otherwise the bar reads whatever PrepareSettings
    // wrote.
    Bar = CleanProfile ? StartBar(FirstWindowAt) : StartBarOnCurrentProfile(FirstWindowAt);
    ASSERT_NE(Bar.Window, nullptr);
  }
  // Closes as another program would and waits for the end.
  void CloseBar() {
    PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
    Bar = {};
  }
  TBar Bar;
  std::optional<TestProcess> Other;
};

TEST_F(PositionTest, FirstStartMakesAnEmptyFileAndTheFirstCloseWritesTheSevenLines) {
  // Well away from every edge, so no snapping shifts it.
  const POINT SystemPlace = {345, 267};
  // The place is far from every edge, so the only thing tested is where the bar opens and what the
  // close writes.
  Start(true, SystemPlace);
  std::string Bytes;
  ASSERT_TRUE(ReadFileBytes(SettingsFile(), Bytes));
  // The file must exist right after the start yet hold only the declaration and an empty root.
  EXPECT_EQ(Bytes, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>\n") << "nothing is saved at start";

  const RECT Rect = BarRect(Bar.Window);
  EXPECT_EQ(Rect.left, SystemPlace.x) << "the bar opens where the system places new windows";
  EXPECT_EQ(Rect.top, SystemPlace.y);
  CloseBar();
  ASSERT_TRUE(ReadFileBytes(SettingsFile(), Bytes));
  EXPECT_EQ(Bytes,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<root>\n"
            "\t<Window>\n"
            "\t\t<Left Type=\"9\">" +
                std::to_string(Rect.left) +
                "</Left>\n"
                "\t\t<Top Type=\"9\">" +
                std::to_string(Rect.top) +
                "</Top>\n"
                "\t</Window>\n"
                "</root>\n");
}

// The bar's width comes from a clean start, so the right-edge case can put its right side exactly
// 9 pixels from the work area's edge.
TEST_F(PositionTest, OpensAtTheStoredPlaceWithItsEdgesSnapped) {
  Start(true);
  const RECT Sample = BarRect(Bar.Window);
  const int Width = Sample.right - Sample.left;
  CloseBar();
  RECT WorkArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &WorkArea, 0);

  struct TCase {
    const char* Name;
    TStored Stored;
    TStored Expected;
  } Cases[] = {
      {"plain", {300, 400}, {300, 400}},
      {"9 from the left edge", {WorkArea.left + 9, 400}, {WorkArea.left, 400}},
      {"10 from the left edge", {WorkArea.left + 10, 400}, {WorkArea.left + 10, 400}},
      {"7 from the top edge", {300, WorkArea.top + 7}, {300, WorkArea.top}},
      {"9 from the right edge", {WorkArea.right - Width - 9, 400}, {WorkArea.right - Width, 400}},
      // Only the bottom-left corner lies on the screen: used as it is.
      {"one corner on screen", {WorkArea.right - 20, -50}, {WorkArea.right - 20, -50}},
  };
  // The cases show the snap distance: 9 or 7 pixels from an edge snaps onto it, while 10 is kept.
  // Each case writes a fresh file and starts on it. It then checks that the close saves the
  // snapped place, not the stored one.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    PrepareSettings(PositionFile(Case.Stored.Left, Case.Stored.Top));
    Start(false);
    const RECT Rect = BarRect(Bar.Window);
    EXPECT_EQ(Rect.left, Case.Expected.Left);
    EXPECT_EQ(Rect.top, Case.Expected.Top);
    CloseBar();
    const TStored Saved = StoredPosition();
    EXPECT_EQ(Saved.Left, Case.Expected.Left);
    EXPECT_EQ(Saved.Top, Case.Expected.Top);
  }
}

// No monitor contains 5000, 5000, so the bar must be centred.
TEST_F(PositionTest, APlaceOffEveryMonitorIsCentredOnThePrimaryAndSavedSo) {
  PrepareSettings(PositionFile(5000, 5000));
  Start(false);
  const RECT Rect = BarRect(Bar.Window);
  // Integer halving can be off by one for an odd size, hence the 1-pixel tolerance. For example, a
  // left of 860 and a right of 1061 give a centre of 960.
  const int CentreX = (Rect.left + Rect.right) / 2, CentreY = (Rect.top + Rect.bottom) / 2;
  // The primary screen's area, widened over the taskbar, is where the bar is centred.
  EXPECT_NEAR(CentreX, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(CentreY, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  CloseBar();
  const TStored Saved = StoredPosition();
  EXPECT_EQ(Saved.Left, Rect.left);
  EXPECT_EQ(Saved.Top, Rect.top);
}

TEST_F(PositionTest, ClosingInTheCompactLookStoresTheTopOfTheFullLook) {
  PrepareSettings(PositionFile(300, 400));
  Start(false);
  // Taken in the full look, before the other program makes the bar compact.
  POINT ClientOrigin = BarPoint(Bar.Window, 0, 0);
  ASSERT_NE(StartOtherProgram(Other, L"Other program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  // In the compact look the window top sits one caption height lower, yet the stored top must stay
  // 400.
  EXPECT_EQ(BarRect(Bar.Window).top, 400 + CaptionHeight(Bar.Window));
  CloseBar();
  EXPECT_EQ(StoredPosition().Top, 400);

  Start(false);
  POINT Reopened = BarPoint(Bar.Window, 0, 0);
  EXPECT_EQ(Reopened.x, ClientOrigin.x);
  EXPECT_EQ(Reopened.y, ClientOrigin.y) << "the client area is where it was in the full look";
}

// Another program holds up the log-off: the bar got the query, saved, and then runs on.
TEST_F(PositionTest, ASessionEndCalledOffLeavesTheBarWhereItWas) {
  PrepareSettings(PositionFile(300, 400));
  Start(false);
  const RECT Full = BarRect(Bar.Window);
  const int Cap = CaptionHeight(Bar.Window);
  ASSERT_NE(StartOtherProgram(Other, L"Other program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  const RECT Compact = BarRect(Bar.Window);

  // Two rounds show that a second called-off session end changes nothing either. A FALSE wParam in
  // WM_ENDSESSION tells the bar the session goes on.
  for (int Round = 1; Round <= 2; ++Round) {
    SCOPED_TRACE(Round);
    DWORD_PTR Answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer));
    EXPECT_EQ(Answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer));
    TestSupport::PumpMessages(200);
    EXPECT_TRUE(Bar.Process->IsRunning());
    EXPECT_TRUE(IsCompact(Bar.Window));
    const RECT Now = BarRect(Bar.Window);
    EXPECT_EQ(Now.top, Compact.top) << "the compact bar has not moved";
    EXPECT_EQ(Now.bottom, Compact.bottom);
    // The query saves the full look's top, not the compact top.
    EXPECT_EQ(StoredPosition().Top, Full.top) << "the query stored the top of the full look";
  }

  ASSERT_TRUE(BringToFront(Bar.Window));
  ASSERT_TRUE(WaitUntil([&] { return IsFull(Bar.Window); }));
  const RECT Again = BarRect(Bar.Window);
  // The bar came back up by exactly the caption height it had dropped, no more.
  EXPECT_EQ(Again.top, Full.top) << "the caption comes back where it was, not " << Cap << " higher";
  EXPECT_EQ(Again.bottom, Full.bottom);
  CloseBar();
  EXPECT_EQ(StoredPosition().Top, Full.top);
}

TEST_F(PositionTest, DamagedFilesStillShowTheBarWithoutAnErrorAndTheCloseRepairsThem) {
  const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  struct TCase {
    const char* Name;
    std::string Bytes;
    // Only where a value stays readable must the bar use it. For example, "top too large" exceeds
    // a 32-bit int, so only Left 300 is checked.
    std::optional<int> ReadableLeft, ReadableTop;  // stored values the bar must still use
  } Cases[] = {
      {"empty", "", {}, {}},
      {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe garbage", {}, {}},
      {"truncated", Declaration + "<root><Window><Left Type=\"9\">3", {}, {}},
      {"left not a number", Declaration + "<root><Window><Left>abc</Left><Top>400</Top></Window></root>", {}, 400},
      {"top too large", Declaration + "<root><Window><Left>300</Left><Top>99999999999</Top></Window></root>", 300, {}},
      {"entities",
       Declaration + "<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                     "<root><Window><Left>&b;</Left></Window></root>",
       {},
       {}},
      {"deep nesting", Declaration + Repeat("<a>", 20000), {}, {}},
  };

  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    PrepareSettings(Case.Bytes);
    Start(false);
    EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 1) << "no error box";
    const RECT Rect = BarRect(Bar.Window);
    if (Case.ReadableLeft) {
      EXPECT_EQ(Rect.left, *Case.ReadableLeft);
    }
    if (Case.ReadableTop) {
      EXPECT_EQ(Rect.top, *Case.ReadableTop);
    }
    CloseBar();
    const TStored Saved = StoredPosition();
    // Whatever place the bar chose, the close writes it back readably, so the next start reads a
    // good file.
    EXPECT_EQ(Saved.Left, Rect.left);
    EXPECT_EQ(Saved.Top, Rect.top);
  }
}

TEST_F(PositionTest, TheEndOfTheSessionSavesThePosition) {
  Start(true);
  SetWindowPos(Bar.Window, nullptr, 500, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Waits for the move to show before the session-end messages.
  ASSERT_TRUE(WaitUntil([&] { return BarRect(Bar.Window).left == 500; }));
  DWORD_PTR Answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer));
  EXPECT_EQ(Answer, static_cast<DWORD_PTR>(TRUE)) << "the bar never holds up the end of the session";
  // A TRUE wParam means the session really ends, so the bar must exit with code 0 after saving.
  SendMessageTimeoutW(Bar.Window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer);
  EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
  Bar = {};
  const TStored Saved = StoredPosition();
  EXPECT_EQ(Saved.Left, 500);
  EXPECT_EQ(Saved.Top, 600);
}

}  // namespace
