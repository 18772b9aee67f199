// Held keys come up in reverse order, also when an error passes.
#include "desktops/HeldKeys.h"

#include "tests/support/KeyRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Recorded waits for up to Count events with a limit of 3000, then copies every event recorded so
// far as a (key, down) pair. If too few arrived, the comparison shows a shorter vector rather than
// waiting on.
std::vector<std::pair<DWORD, bool>> Recorded(const TestSupport::KeyRecorder& Recorder, size_t Count) {
  Recorder.WaitForEvents(Count, 3000);
  std::vector<std::pair<DWORD, bool>> Keys;
  for (const auto& E : Recorder.Events()) Keys.emplace_back(E.VirtualKey, E.Down);
  return Keys;
}

// ThreeKeys holds the downs in press order and then the ups in the reverse order, which each guard
// test expects.
const std::vector<std::pair<DWORD, bool>> ThreeKeys = {{VK_F13, true},  {VK_F14, true},  {VK_F15, true},
                                                       {VK_F15, false}, {VK_F14, false}, {VK_F13, false}};

TEST(HeldKeysTest, KeysComeUpInReverseOrderWhenTheGuardGoes) {
  TestSupport::KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  {
    // The keys are released only when Keys is destroyed at the closing brace, so the recording
    // taken after the block must already hold all six events.
    THeldKeys Keys;
    Keys.Press(VK_F13);
    Keys.Press(VK_F14);
    Keys.Press(VK_F15);
  }
  EXPECT_EQ(Recorded(Recorder, 6), ThreeKeys);
}

TEST(HeldKeysTest, AnErrorBetweenTheKeysStillReleasesThem) {
  TestSupport::KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  // The throw destroys Keys while the stack unwinds. The recording must still match a normal end
  // of scope, with every key up in reverse order.
  EXPECT_THROW(
      {
        THeldKeys Keys;
        Keys.Press(VK_F13);
        Keys.Press(VK_F14);
        Keys.Press(VK_F15);
        throw std::runtime_error("between the keys");
      },
      std::runtime_error);
  EXPECT_EQ(Recorded(Recorder, 6), ThreeKeys);
}

TEST(HeldKeysTest, AKeyBeyondTheGuardsRoomIsRefusedBeforeItGoesDown) {
  TestSupport::KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  // The fifth press must throw length_error before its key goes down, so the guard holds at most
  // four keys.
  EXPECT_THROW(
      {
        THeldKeys Keys;
        for (BYTE Key : {VK_F13, VK_F14, VK_F15, VK_F16, VK_F17}) Keys.Press(Key);
      },
      std::length_error);
  // Of the eight events, the last must be the up of F13, the first key pressed, which shows the
  // release went in reverse order.
  const auto Keys = Recorded(Recorder, 8);
  ASSERT_EQ(Keys.size(), 8u) << "four downs and four ups, nothing of the fifth key";
  EXPECT_EQ(Keys.back(), (std::pair<DWORD, bool>{VK_F13, false}));
}

// The next tick of the message clock.
DWORD NextTick() {
  // NextTick spins until GetTickCount changes and returns the first value of the new tick. Any
  // tick read later is then strictly after every tick read earlier.
  const DWORD Now = GetTickCount();
  DWORD Next = Now;
  while (Next == Now) Next = GetTickCount();
  return Next;
}

// A hotkey the system posted while the keys were down is taken by the thread after they are up.
TEST(HeldKeysTest, AMessageTimeCountsAsHeldFromTheFirstKeyDownToTheLastKeyUp) {
  // Past any hold of the tests before, and before this one's.
  const DWORD Before = NextTick();
  // A second tick boundary puts Before strictly ahead of this hold's first key-down, even if an
  // earlier hold ended on Before's tick.
  NextTick();
  DWORD During = 0;
  {
    // A guard that has pressed nothing must not open a hold, which the next line checks.
    THeldKeys Unused;
    EXPECT_FALSE(OwnKeysHeldAt(GetTickCount())) << "a guard with no key down holds nothing";
    THeldKeys Keys;
    Keys.Press(VK_F13);
    During = GetTickCount();
    EXPECT_TRUE(OwnKeysHeldAt(During));
    // While a key is still down the hold has no end, so a time a minute later also counts as held.
    EXPECT_TRUE(OwnKeysHeldAt(During + 60000)) << "open while the key is down";
    Keys.Press(VK_F14);
  }
  // After is read on a tick later than the destruction of both guards, so it lies past the last
  // key-up.
  const DWORD After = NextTick();
  EXPECT_TRUE(OwnKeysHeldAt(During)) << "a message of the hold, taken after it";
  EXPECT_FALSE(OwnKeysHeldAt(After));
  EXPECT_FALSE(OwnKeysHeldAt(Before));
}

}  // namespace
