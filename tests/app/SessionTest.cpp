// One user's whole session with the bar, through the real pointer, from start to the next start.
#include "BarProcess.h"

#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

TEST(SessionTest, DragSwitchHoverClickCloseAndStartAgainAtTheDraggedPlace) {
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  TBar Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  const RECT Start = ReadWindowFacts(Bar.Window).Rect;

  // Drag by the caption, well away from every screen edge.
  const POINT Grip = {Start.left + 60, BarPoint(Bar.Window, 0, 0).y - CaptionHeight(Bar.Window) / 2};
  const POINT Target = {Grip.x + 200, Grip.y + 150};
  DragPointer(Grip, Target);
  ASSERT_TRUE(WaitUntil([&] { return ReadWindowFacts(Bar.Window).Rect.left == Start.left + 200; }));
  const RECT Dragged = ReadWindowFacts(Bar.Window).Rect;
  EXPECT_EQ(Dragged.top, Start.top + 150);

  // Another program takes over; the pointer on a button brings the bar back in its full look.
  MovePointerTo({1000, 900});
  std::optional<TestProcess> Other;
  ASSERT_NE(StartOtherProgram(Other, L"Other program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  // A glide across the button, as a hand makes: each step is one mouse move over it.
  for (int X = 90; X <= 110; X += 4) MovePointerTo(BarPoint(Bar.Window, X, 20));
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Bar.Window && IsFull(Bar.Window); }));
  ASSERT_EQ(ReadWindowFacts(Bar.Window).Rect.top, Dragged.top) << "the full look is back where it was";

  const struct {
    const char* Name;
    int ClientX;
    const std::vector<TKey>& Keys;
  } Buttons[] = {
      {"previous desktop", 32, PreviousDesktop}, {"next desktop", 96, NextDesktop}, {"task view", 162, TaskView}};
  for (const auto& Button : Buttons) {
    Recorder.Clear();
    ClickAt(BarPoint(Bar.Window, Button.ClientX, 23));
    ASSERT_TRUE(Recorder.WaitForEvents(Button.Keys.size(), 8000)) << Button.Name;
    ExpectKeys(Recorder.Events(), Button.Keys, Button.Name);
    PumpMessages(200);
  }

  PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
  ASSERT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));

  TBar Again = StartBarOnCurrentProfile();
  ASSERT_NE(Again.Window, nullptr);
  const RECT Reopened = ReadWindowFacts(Again.Window).Rect;
  EXPECT_EQ(Reopened.left, Dragged.left);
  EXPECT_EQ(Reopened.top, Dragged.top);
  PostMessageW(Again.Window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Again.Process->WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
