// A small form like the bar, for driving the form layer in process.
#pragma once

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ImageCollection.h"
#include "ui/VirtualImage.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace UiTest {

extern const wchar_t ApplicationTitle[];
extern const wchar_t FormCaption[];

struct TMoveReport {
  int Image;
  int X;
  int Y;
};

class TTestForm : public Ui::TForm {
 public:
  explicit TTestForm(Ui::TApplication& Application, std::function<void()> CreateAction = {});

  Ui::TImageCollection Images;
  Ui::TVirtualImage Image1;
  Ui::TVirtualImage Image2;
  Ui::TVirtualImage Image3;

  std::vector<int> Clicks;  // the number of each image clicked, in order
  std::vector<TMoveReport> Moves;
  std::function<void(int Image)> ClickAction;  // runs after a click is recorded
  int Created = 0;
  int Shown = 0;
  int CloseQueries = 0;
  int Leaves = 0;  // the pointer leaving the form
  bool AllowClose = true;
  bool VisibleAtEveryQuery = true;

  // A client point of the form as a screen point.
  POINT ScreenPoint(int X, int Y) const;
  // Puts the form at a known place, shows it and makes it the foreground window.
  void ShowInFront(int ALeft = 400, int ATop = 300);
};

// Waits on its own thread for this process's message box, reads it and presses its OK button.
// With a Phase, it also notes the value the test had set when the box was found.
class TMessageBoxCloser {
 public:
  explicit TMessageBoxCloser(const std::atomic<int>* Phase = nullptr);
  TMessageBoxCloser(const TMessageBoxCloser&) = delete;
  TMessageBoxCloser& operator=(const TMessageBoxCloser&) = delete;
  ~TMessageBoxCloser();
  // Empty when no box came within the time-out.
  std::wstring Title();
  std::wstring Text();
  int PhaseAtBox();

 private:
  void Run();
  const std::atomic<int>* FPhase;
  std::wstring FTitle;
  std::wstring FText;
  int FPhaseAtBox = -1;
  std::thread FThread;
};

}  // namespace UiTest
