/*
 * Registers each events object in its application's listener list for as long as the object lives,
 * so the application's messages reach its handlers.
 */
#include "ui/ApplicationEvents.h"

#include "ui/Application.h"

#include <algorithm>

namespace Ui {

TApplicationEvents::TApplicationEvents(TApplication& Application) : FApplication(Application) {
  FApplication.FEvents.push_back(this);
}

TApplicationEvents::~TApplicationEvents() { std::erase(FApplication.FEvents, this); }

}  // namespace Ui
