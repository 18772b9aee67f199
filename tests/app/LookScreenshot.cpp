// The bar in its high-contrast look, for docs/take-screenshots.sh. Wine cannot turn high
// contrast on, so this copy is told it is on through the bar's seam, and its process takes a
// high-contrast theme's button colours. It ends by itself after a while and puts the colours
// back, as Wine keeps them for the programs started afterwards.
#include "app/MorvaneSession.h"
#include "app/Texts.h"
#include "helpers/Ovix.h"
#include "resources/ResourceNames.h"
#include "tests/support/SystemColors.h"
#include "ui/Application.h"

namespace {

constexpr UINT ShownMs = 10000;

TLookFacts HighContrastOn() { return {.HighContrast = true}; }

void CALLBACK EndShowing(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A black theme's button colours and its selection, which marks the current desktop's button.
  const TestSupport::TSystemColorsChange Theme({COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
                                               {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0)});
  Ui::TApplication Application(MorvaneTexts::Title, LoadIconW(GetModuleHandleW(nullptr), MorvaneResources::MainIcon));
  // The settings file where the bar keeps it, which the script clears.
  if (!Ovix::ForceDataFolder(MorvaneTexts::DataFolderName, false)) return 1;
  TMorvaneSession Session(Application, HighContrastOn);
  Session.Start();
  SetTimer(nullptr, 0, ShownMs, EndShowing);
  Application.Run();
  return 0;
}
