// Events of the application as a whole, delivered through the message loop.
#pragma once

#include <functional>
#include <string>

namespace Ui {

class TApplication;

class TApplicationEvents {
 public:
  explicit TApplicationEvents(TApplication& Application);
  TApplicationEvents(const TApplicationEvents&) = delete;
  TApplicationEvents& operator=(const TApplicationEvents&) = delete;
  ~TApplicationEvents();

  // The program became, or stopped being, the active application; they run after the
  // activation change has finished, not inside it.
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  // A system setting changed; Area is the section named by the change ("intl" for the
  // regional formats), empty when none was named.
  std::function<void(const std::wstring& Area)> OnSettingChange;

 private:
  TApplication& FApplication;
};

}  // namespace Ui
