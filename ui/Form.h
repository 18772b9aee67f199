// A form: one top-level window with its frame, caption, background, translucency, edge
// snapping and per-monitor DPI scaling, hosting windowless controls.
#pragma once

#include "ui/Colors.h"
#include "ui/Window.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace Ui {

class TApplication;
class TControl;

struct TFormParams {
  std::wstring Caption;
  std::wstring ClassName = L"TFormWindow";
  int ClientWidth = 320;  // at 96 DPI
  int ClientHeight = 240;
  DWORD Style = WS_OVERLAPPEDWINDOW;
  DWORD ExStyle = 0;
  TFormColors Colors = {};     // the button face, and no shapes
  BYTE AlphaBlendValue = 255;  // the opacity while translucent
  bool ScreenSnap = false;
  int SnapBuffer = 10;  // device pixels
};

class TForm : public TWindow {
 public:
  // Creates the window, hidden, at the system's default position and owned by the
  // application window; its class carries the application's icon.
  TForm(TApplication& Application, const TFormParams& Params);
  ~TForm() override;

  TApplication& Application() const noexcept { return FApplication; }

  // The window rectangle in screen coordinates. Each setter makes one SetWindowPos with the
  // whole new rectangle, and only when the rectangle changes.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // The client area's width as designed at 96 DPI, and the window's width for another one.
  int ClientWidth() const noexcept { return FClientWidth; }
  int WindowWidthFor(int DesignedClientWidth) const;
  // Another designed client width, with the window's left edge where it goes, in one move.
  void SetClientWidth(int Designed, int NewLeft);

  // Translucency: the layered style with the form's alpha while on, none while off.
  bool AlphaBlend() const noexcept { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  BYTE AlphaBlendValue() const noexcept { return FAlphaBlendValue; }
  // Shows at once while translucent.
  void SetAlphaBlendValue(BYTE Value);

  UINT Dpi() const noexcept { return FDpi; }
  int Scale(int Designed) const noexcept;
  // The background as it is now.
  COLORREF Color() const noexcept { return FColors.Face.Value(); }
  const TFormColors& Colors() const noexcept { return FColors; }
  // Repaints the whole form when they change.
  void SetColors(const TFormColors& Value);

  void Show();
  // Asks the form to close, as the close box does.
  void Close();

  std::function<void()> OnCreate;  // once, when the form is built, before it is first shown
  std::function<void()> OnShow;    // each time the window becomes visible
  std::function<void(bool& CanClose)> OnCloseQuery;
  // Once each time the pointer, having been over the window, is over it no longer; a move
  // between the client area and the frame stays on the form.
  std::function<void()> OnMouseLeave;

  void InsertControl(TControl& Control);
  void RemoveControl(TControl& Control);
  TControl* ControlAt(POINT ClientPoint) const;

 protected:
  // A derived form handles the messages it needs and hands every other one to this.
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  LRESULT HandleError(UINT Msg, std::exception_ptr Error) noexcept override;

 private:
  friend class TApplication;
  void DoCreate();
  bool CloseQuery();
  // Sizes the window so that its client area is the designed one at the current DPI.
  void FitClientArea();
  void ArrangeControls();
  void Paint();
  void SnapMove(WINDOWPOS& Pos) const;
  // The window size for the designed client area at NewDpi, asked before a move to a monitor of
  // that DPI, so that the move is one resize; false where the system cannot work it out.
  bool ScaledSizeForDpi(UINT NewDpi, SIZE& Size) const;
  void ChangeDpi(UINT NewDpi, const RECT& Suggested);
  void MouseMove(POINT ClientPoint, UINT Shift);
  void MousePress(POINT ClientPoint, bool ArmsClick);
  void MouseRelease(POINT ClientPoint);
  // The pointer over the client area or the frame: the system is to tell when it leaves that part.
  void MouseEnter(bool Frame);
  void MouseLeft();

  TApplication& FApplication;
  int FClientWidth;
  int FClientHeight;
  TFormColors FColors;
  BYTE FAlphaBlendValue;
  bool FScreenSnap;
  int FSnapBuffer;
  bool FAlphaBlend = false;
  bool FShown = false;
  bool FCloseAccepted = false;
  UINT FDpi = 96;
  std::vector<TControl*> FControls;
  TControl* FPressed = nullptr;  // the control under a left press, while the mouse is captured
  bool FClickArmed = false;      // the press was a single press, so its release may click
  POINT FLastMouse{LONG_MIN, LONG_MIN};
  bool FMouseOver = false;  // since the pointer came onto the window, until OnMouseLeave
};

}  // namespace Ui
