// The application object: the error box, the start of the loop, the objects it waits on,
// activation events.
#include "DebugOutput.h"
#include "TestForm.h"

#include "tests/support/Pointer.h"
#include "tests/support/TestProcess.h"

#include "ui/ApplicationEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace UiTest;
using TestSupport::PumpMessages;

namespace {

// The first click throws once; the box must carry the application's title and the exception's
// UTF-8 bytes shown as the wide character, and a second click at another point must still be
// recorded, giving clicks 1 then 2.
TEST(ApplicationTest, AnErrorInAHandlerIsShownInTheErrorBoxAndTheLoopGoesOn) {
  Ui::TApplication Application(ApplicationTitle);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  Form.ShowInFront();
  bool Thrown = false;
  Form.ClickAction = [&Thrown](int) {
    if (!Thrown) {
      Thrown = true;
      // Thrown makes only the first click fail, so the second click shows that the loop survived.
      throw std::runtime_error("The handler broke: \xC3\xA4");
    }
  };
  TMessageBoxCloser Closer;
  TestSupport::ClickAt(Form.ScreenPoint(30, 20));
  PumpMessages(100);
  EXPECT_EQ(Closer.Title(), ApplicationTitle);
  EXPECT_NE(Closer.Text().find(L"The handler broke: \u00E4"), std::wstring::npos) << "the error's own text, from UTF-8";
  TestSupport::ClickAt(Form.ScreenPoint(90, 20));
  PumpMessages(100);
  EXPECT_EQ(Form.Clicks, (std::vector<int>{1, 2})) << "the form still answers after the error";
}

// Phase becomes 1 only after Show returns; the closer notes the phase when the box appears, so 1
// proves the error was held back until the loop pumped and was not shown inside the sent message.
TEST(ApplicationTest, AnErrorInsideAMessageIsShownOnlyOnceThatMessageIsOver) {
  Ui::TApplication Application(ApplicationTitle);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  // OnShow runs inside WM_WINDOWPOSCHANGED, which ShowWindow sends.
  Form.OnShow = [] { throw std::runtime_error("Not shown"); };
  std::atomic<int> Phase{0};
  TMessageBoxCloser Closer(&Phase);
  Form.Show();
  Phase = 1;
  PumpMessages(200);
  EXPECT_EQ(Closer.Title(), ApplicationTitle);
  EXPECT_NE(Closer.Text().find(L"Not shown"), std::wstring::npos);
  EXPECT_EQ(Closer.PhaseAtBox(), 1) << "the box opened from the message loop, after ShowWindow had returned";
}

// The listener must be mapped before any error is raised; the expected line is the title, a colon,
// the error text and a newline, written once for each error.
TEST(ApplicationTest, AnErrorIsReportedToADebuggerUnderTheApplicationsTitle) {
  TDebugOutputListener Listener;
  ASSERT_TRUE(Listener.Listening());
  Ui::TApplication Application(ApplicationTitle);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  Form.ShowInFront();
  Form.ClickAction = [](int) { throw std::runtime_error("Click failed"); };
  TMessageBoxCloser Closer;
  TestSupport::ClickAt(Form.ScreenPoint(30, 20));
  PumpMessages(100);
  EXPECT_EQ(Closer.Title(), ApplicationTitle);
  EXPECT_THAT(Listener.Lines(), testing::Contains(std::string("Form layer test: Click failed\n")));
}

// OnCreate throws inside CreateForm, so the box has appeared by the time CreateForm returns and
// the form is still hidden; Run then shows it, OnShow posts WM_CLOSE, and the single close query
// ends Run.
TEST(ApplicationTest, AnErrorInOnCreateIsShownAndTheMainFormStillAppears) {
  Ui::TApplication Application(ApplicationTitle);
  TMessageBoxCloser Closer;
  TTestForm& Form = Application.CreateForm<TTestForm>([] { throw std::runtime_error("No settings"); });
  EXPECT_EQ(Closer.Title(), ApplicationTitle);
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  bool VisibleInLoop = false;
  Form.OnShow = [&] {
    VisibleInLoop = true;
    PostMessageW(Form.Handle(), WM_CLOSE, 0, 0);
  };
  Application.Run();
  EXPECT_TRUE(VisibleInLoop) << "Run shows a main form that is still hidden";
  EXPECT_EQ(Form.CloseQueries, 1) << "the close ended the loop";
}

// The auto-reset event's handler sets the manual-reset one, whose handler stops waiting on it,
// because that event stays signalled and would otherwise run again at every turn, and then sets
// Done.
TEST(ApplicationTest, TheLoopRunsTheHandlerOfASignalledObjectOnItsThreadUntilItStopsWaiting) {
  Ui::TApplication Application(ApplicationTitle);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  const Win::KernelHandle AutoReset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  const Win::KernelHandle StaysSet(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const Win::KernelHandle Done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(AutoReset && StaysSet && Done);
  std::vector<std::pair<char, DWORD>> Runs;
  Application.WaitFor(AutoReset.Get(), [&] {
    Runs.emplace_back('A', GetCurrentThreadId());
    SetEvent(StaysSet.Get());
  });
  Application.WaitFor(StaysSet.Get(), [&] {
    Runs.emplace_back('S', GetCurrentThreadId());
    Application.StopWaitingFor(StaysSet.Get());
    SetEvent(Done.Get());
  });
  // Waits on Done for at most 5000 so that Run ends even if no handler runs; the 200 after Done
  // gives extra turns in which a wait left on StaysSet would run its handler a second time.
  std::thread Setter([&] {
    Sleep(100);
    SetEvent(AutoReset.Get());
    // The loop goes on a while after the handlers, and ends also when they never run.
    WaitForSingleObject(Done.Get(), 5000);
    Sleep(200);
    PostMessageW(Form.Handle(), WM_CLOSE, 0, 0);
  });
  Application.Run();
  Setter.join();
  // Run executes on this thread, so both handlers must report this id.
  const DWORD LoopThread = GetCurrentThreadId();
  EXPECT_EQ(Runs, (std::vector<std::pair<char, DWORD>>{{'A', LoopThread}, {'S', LoopThread}}))
      << "each once, the one left set too";
}

// The loop of a form that closes after TimeoutMs at the latest, also when no handler ever runs.
class TWaitingLoop {
 public:
  // Application is declared before Form and is built first, so CreateForm can be called in the
  // initializer.
  TWaitingLoop() : Form(Application.CreateForm<TTestForm>()) {}
  void Run(DWORD TimeoutMs = 3000) {
    std::thread Closer([this, TimeoutMs] {
      WaitForSingleObject(Done.Get(), TimeoutMs);
      PostMessageW(Form.Handle(), WM_CLOSE, 0, 0);
    });
    Application.Run();
    Closer.join();
  }
  void Finish() { SetEvent(Done.Get()); }
  // A manual-reset event stays signalled until ResetEvent; an auto-reset one clears at the wait
  // that it releases.
  static Win::KernelHandle Event(bool ManualReset) {
    return Win::KernelHandle(CreateEventW(nullptr, ManualReset ? TRUE : FALSE, FALSE, nullptr));
  }
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form;
  Win::KernelHandle Done = Event(true);
};

// Busy is manual-reset and registered first, so it is signalled at every wait; a result of 1 means
// Quiet ran in the same turn as Busy's first run and did not wait behind it.
TEST(ApplicationTest, AnObjectSignalledAgainAndAgainLeavesTheOthersTheirTurn) {
  TWaitingLoop Loop;
  const Win::KernelHandle Busy = TWaitingLoop::Event(true);
  const Win::KernelHandle Quiet = TWaitingLoop::Event(true);
  int BusyRuns = 0;
  int BusyRunsBeforeQuiet = -1;
  // The first in the list, so the system names it first at every wait; after a hundred turns it
  // gives up, so the loop ends also where the other never gets its turn.
  Loop.Application.WaitFor(Busy.Get(), [&] {
    // Stopping after 100 runs bounds the loop if Quiet never got its turn.
    if (++BusyRuns == 100) Loop.Application.StopWaitingFor(Busy.Get());
  });
  Loop.Application.WaitFor(Quiet.Get(), [&] {
    BusyRunsBeforeQuiet = BusyRuns;
    // Quiet clears itself so that its handler runs only once.
    ResetEvent(Quiet.Get());
    Loop.Finish();
  });
  SetEvent(Busy.Get());
  SetEvent(Quiet.Get());
  Loop.Run();
  EXPECT_EQ(BusyRunsBeforeQuiet, 1) << "both ran in the first turn";
}

// In the first case the handle is closed after WaitFor but before Run; in the second case null is
// registered. Either way the good auto-reset event, set from another thread, must still run its
// handler, and the bad object's handler must never run.
TEST(ApplicationTest, AWaitThatCannotBeMadeDropsTheBadObjectAndWaitsOnTheOthers) {
  const struct {
    const char* Name;
    bool ClosedUnderTheWait;  // else a null object is handed in
  } Cases[] = {{"a handle closed while waited on", true}, {"a null object", false}};
  for (const auto& Case : Cases) {
    TWaitingLoop Loop;
    Win::KernelHandle Bad = TWaitingLoop::Event(true);
    const Win::KernelHandle Good = TWaitingLoop::Event(false);
    bool BadRan = false;
    bool GoodRan = false;
    Loop.Application.WaitFor(Case.ClosedUnderTheWait ? Bad.Get() : nullptr, [&] { BadRan = true; });
    Loop.Application.WaitFor(Good.Get(), [&] {
      GoodRan = true;
      Loop.Finish();
    });
    // Closes Bad's handle after it was registered, so the loop's first wait meets a closed handle.
    if (Case.ClosedUnderTheWait) Bad.Reset();
    std::thread Setter([&] {
      Sleep(100);
      SetEvent(Good.Get());
    });
    Loop.Run();
    Setter.join();
    EXPECT_TRUE(GoodRan) << Case.Name;
    EXPECT_FALSE(BadRan) << Case.Name;
  }
}

// Runs once the last copy of the handler that holds it is gone: the loop has let go of it.
class TOnGone {
 public:
  explicit TOnGone(std::function<void()> Action) : FAction(std::move(Action)) {}
  TOnGone(const TOnGone&) = delete;
  TOnGone& operator=(const TOnGone&) = delete;
  ~TOnGone() { FAction(); }

 private:
  std::function<void()> FAction;
};

// No other thread runs while the handle is closed and the loop waits: a handle made meanwhile
// could take its number and stand in for it. The other object, first in the list, is signalled
// only once the closed one's handler is gone, so it is not signalled at the failed wait.
TEST(ApplicationTest, AHandleClosedUnderTheWaitLeavesTheOthersWaitedOnUntilTheyAreSignalled) {
  const Win::KernelHandle Good = TWaitingLoop::Event(false);
  const Win::KernelHandle Close = TWaitingLoop::Event(false);
  Win::KernelHandle Bad = TWaitingLoop::Event(true);
  bool GoodRan = false;
  bool BadRan = false;
  bool BadGone = false;
  Ui::TApplication Application(ApplicationTitle);
  Application.CreateForm<TTestForm>();
  Application.WaitFor(Good.Get(), [&] {
    GoodRan = true;
    Application.Terminate();
  });
  // The shared_ptr is captured by value, so its only owner is this handler and its copies.
  Application.WaitFor(Bad.Get(), [&BadRan, Gone = std::make_shared<TOnGone>([&] {
                                             BadGone = true;
                                             SetEvent(Good.Get());
                                           })] { BadRan = true; });
  Application.WaitFor(Close.Get(), [&] {
    Application.StopWaitingFor(Close.Get());
    Bad.Reset();
  });
  // Ends the loop also where the other object's handler never runs.
  const UINT_PTR Bound = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
  SetEvent(Close.Get());
  Application.Run();
  KillTimer(nullptr, Bound);
  EXPECT_TRUE(BadGone) << "the closed handle's handler is gone";
  EXPECT_FALSE(BadRan);
  EXPECT_TRUE(GoodRan) << "the other object still waited on";
}

// First is removed before Run starts, and its handler with it, so only Second's 'S' may appear.
TEST(ApplicationTest, AnObjectNoLongerWaitedOnTakesItsHandlerWithIt) {
  TWaitingLoop Loop;
  const Win::KernelHandle First = TWaitingLoop::Event(true);
  const Win::KernelHandle Second = TWaitingLoop::Event(false);
  std::vector<char> Runs;
  Loop.Application.WaitFor(First.Get(), [&] { Runs.push_back('F'); });
  Loop.Application.WaitFor(Second.Get(), [&] {
    Runs.push_back('S');
    Loop.Finish();
  });
  Loop.Application.StopWaitingFor(First.Get());
  SetEvent(Second.Get());
  Loop.Run();
  EXPECT_EQ(Runs, std::vector<char>{'S'});
}

// Two objects signalled in the same turn: a handler that ends the other's wait, or hands it a
// new handler, decides what runs for it in that turn too.
TEST(ApplicationTest, AHandlerThatChangesAnotherWaitInTheSameTurnIsHeard) {
  const struct {
    const char* Name;
    bool NewHandler;  // else the wait ends
    std::vector<char> Runs;
  } Cases[] = {{"the other's wait ended", false, {'F'}}, {"the other given a new handler", true, {'F', 'N'}}};
  for (const auto& Case : Cases) {
    TWaitingLoop Loop;
    const Win::KernelHandle First = TWaitingLoop::Event(true);
    const Win::KernelHandle Second = TWaitingLoop::Event(true);
    std::vector<char> Runs;
    // Each handler stops its own wait, since a manual-reset event would otherwise call it again at
    // every turn.
    Loop.Application.WaitFor(First.Get(), [&] {
      Runs.push_back('F');
      Loop.Application.StopWaitingFor(First.Get());
      if (!Case.NewHandler) {
        Loop.Application.StopWaitingFor(Second.Get());
        Loop.Finish();
        return;
      }
      Loop.Application.WaitFor(Second.Get(), [&] {
        Runs.push_back('N');
        Loop.Application.StopWaitingFor(Second.Get());
        Loop.Finish();
      });
    });
    Loop.Application.WaitFor(Second.Get(), [&] { Runs.push_back('S'); });
    SetEvent(First.Get());
    SetEvent(Second.Get());
    Loop.Run();
    EXPECT_EQ(Runs, Case.Runs) << Case.Name;
  }
}

// Another process's window takes the foreground after the form was shown, so exactly one
// activation and then one deactivation are logged; neither runs inside a sent message, and the
// foreground window has already changed when each runs.
TEST(ApplicationTest, ActivationEventsRunAfterTheActivationChange) {
  auto Other = TestSupport::TestProcess::Start(TestSupport::ToWindowsPath(FIXTURE_WINDOW_EXE), L"\"Other program\"");
  ASSERT_TRUE(Other);
  HWND OtherWindow = Other->WaitForWindow(L"Other program");
  ASSERT_NE(OtherWindow, nullptr);

  Ui::TApplication Application(ApplicationTitle);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  Ui::TApplicationEvents Events(Application);
  struct Seen {
    bool Active;
    bool InsideSentMessage;
    HWND Foreground;
  };
  std::vector<Seen> Log;
  Events.OnActivate = [&] { Log.push_back({true, InSendMessage() != FALSE, GetForegroundWindow()}); };
  Events.OnDeactivate = [&] { Log.push_back({false, InSendMessage() != FALSE, GetForegroundWindow()}); };

  Form.ShowInFront();
  SetForegroundWindow(OtherWindow);
  PumpMessages(300);
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_TRUE(Log[0].Active);
  EXPECT_FALSE(Log[1].Active);
  for (const Seen& S : Log) EXPECT_FALSE(S.InsideSentMessage) << "delivered through the queue";
  EXPECT_EQ(Log[0].Foreground, Form.Handle());
  EXPECT_NE(Log[1].Foreground, Form.Handle()) << "the change has happened when the handler runs";
  // Closes the other process's window so that it does not outlive the test.
  PostMessageW(OtherWindow, WM_CLOSE, 0, 0);
}

// A WM_SETTINGCHANGE whose lParam holds a string passes that string as the area; one with a null
// lParam passes an empty string.
TEST(ApplicationTest, SettingChangesNameTheirArea) {
  Ui::TApplication Application(ApplicationTitle);
  Ui::TApplicationEvents Events(Application);
  std::vector<std::wstring> Areas;
  Events.OnSettingChange = [&](const std::wstring& Area) { Areas.push_back(Area); };
  SendMessageW(Application.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  SendMessageW(Application.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(Areas, (std::vector<std::wstring>{L"intl", L""}));
}

}  // namespace
