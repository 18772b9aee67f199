// Move-only owners for Win32 handles, GDI objects, DC selections and COM pointers.
#pragma once

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <utility>

namespace Win {

// Owns one handle of pointer type H; Close runs once, when the owner lets go of a
// handle that is not the "none" value (given as a number: null or INVALID_HANDLE_VALUE).
template <typename H, std::intptr_t None, auto Close>
class Owned {
 public:
  static H NoHandle() noexcept { return reinterpret_cast<H>(None); }

  Owned() noexcept = default;
  explicit Owned(H Handle) noexcept : FHandle(Handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& Other) noexcept : FHandle(Other.Release()) {}
  Owned& operator=(Owned&& Other) noexcept {
    if (this != &Other) Reset(Other.Release());
    return *this;
  }
  ~Owned() { Reset(); }

  H Get() const noexcept { return FHandle; }
  explicit operator bool() const noexcept { return FHandle != NoHandle(); }
  H Release() noexcept { return std::exchange(FHandle, NoHandle()); }
  void Reset(H Handle = NoHandle()) noexcept {
    H Old = std::exchange(FHandle, Handle);
    if (Old != NoHandle()) Close(Old);
  }

 private:
  H FHandle = NoHandle();
};

inline void CloseKernelHandle(HANDLE H) noexcept { ::CloseHandle(H); }
inline void DestroyWindowHandle(HWND H) noexcept { ::DestroyWindow(H); }
inline void DestroyIconHandle(HICON H) noexcept { ::DestroyIcon(H); }
inline void DeleteGdiObject(HGDIOBJ H) noexcept { ::DeleteObject(H); }
inline void DeleteDCHandle(HDC H) noexcept { ::DeleteDC(H); }
inline void UnhookHook(HHOOK H) noexcept { ::UnhookWindowsHookEx(H); }
inline void CloseRegistryKey(HKEY H) noexcept { ::RegCloseKey(H); }
inline void FreeModuleHandle(HMODULE H) noexcept { ::FreeLibrary(H); }
inline void DestroyMenuHandle(HMENU H) noexcept { ::DestroyMenu(H); }
inline void UnhookWinEventHook(HWINEVENTHOOK H) noexcept { ::UnhookWinEvent(H); }

using KernelHandle = Owned<HANDLE, 0, CloseKernelHandle>;
using FileHandle = Owned<HANDLE, -1, CloseKernelHandle>;
using FindHandle = Owned<HANDLE, -1, ::FindClose>;
using WindowHandle = Owned<HWND, 0, DestroyWindowHandle>;
using IconHandle = Owned<HICON, 0, DestroyIconHandle>;
using BitmapHandle = Owned<HBITMAP, 0, DeleteGdiObject>;
using FontHandle = Owned<HFONT, 0, DeleteGdiObject>;
using MemoryDC = Owned<HDC, 0, DeleteDCHandle>;
using HookHandle = Owned<HHOOK, 0, UnhookHook>;
using RegistryKey = Owned<HKEY, 0, CloseRegistryKey>;
using ModuleHandle = Owned<HMODULE, 0, FreeModuleHandle>;

// A DC borrowed from a window (the screen for null) with GetDC; given back on destruction.
class WindowDC {
 public:
  explicit WindowDC(HWND Wnd) noexcept : FWnd(Wnd), FDC(::GetDC(Wnd)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (FDC) ::ReleaseDC(FWnd, FDC);
  }
  HDC Get() const noexcept { return FDC; }

 private:
  HWND FWnd;
  HDC FDC;
};
using MenuHandle = Owned<HMENU, 0, DestroyMenuHandle>;
using WinEventHook = Owned<HWINEVENTHOOK, 0, UnhookWinEventHook>;

// Selects an object into a DC and puts the old one back on destruction.
class DCSelection {
 public:
  DCSelection(HDC DC, HGDIOBJ Object) noexcept : FDC(DC), FOld(::SelectObject(DC, Object)) {}
  DCSelection(const DCSelection&) = delete;
  DCSelection& operator=(const DCSelection&) = delete;
  ~DCSelection() {
    if (FOld && FOld != HGDI_ERROR) ::SelectObject(FDC, FOld);
  }

 private:
  HDC FDC;
  HGDIOBJ FOld;
};

// BeginPaint on construction, EndPaint on destruction.
class PaintScope {
 public:
  explicit PaintScope(HWND Wnd) noexcept : FWnd(Wnd) { FDC = ::BeginPaint(Wnd, &FPaint); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { ::EndPaint(FWnd, &FPaint); }
  HDC DC() const noexcept { return FDC; }
  const RECT& Area() const noexcept { return FPaint.rcPaint; }

 private:
  HWND FWnd;
  PAINTSTRUCT FPaint{};
  HDC FDC = nullptr;
};

// COM initialisation for the calling thread, undone when it succeeded.
class ComInit {
 public:
  explicit ComInit(DWORD Model = COINIT_APARTMENTTHREADED) noexcept : FResult(::CoInitializeEx(nullptr, Model)) {}
  ComInit(const ComInit&) = delete;
  ComInit& operator=(const ComInit&) = delete;
  ~ComInit() {
    if (SUCCEEDED(FResult)) ::CoUninitialize();
  }
  HRESULT Result() const noexcept { return FResult; }

 private:
  HRESULT FResult;
};

// A counted COM pointer; Put() hands out the slot for an out parameter.
template <typename T>
class com_ptr {
 public:
  com_ptr() noexcept = default;
  com_ptr(const com_ptr& Other) noexcept : FPtr(Other.FPtr) {
    if (FPtr) FPtr->AddRef();
  }
  com_ptr(com_ptr&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
  com_ptr& operator=(com_ptr Other) noexcept {
    std::swap(FPtr, Other.FPtr);
    return *this;
  }
  ~com_ptr() { Reset(); }

  T* Get() const noexcept { return FPtr; }
  T* operator->() const noexcept { return FPtr; }
  explicit operator bool() const noexcept { return FPtr != nullptr; }
  T** Put() noexcept {
    Reset();
    return &FPtr;
  }
  void Reset() noexcept {
    if (T* Old = std::exchange(FPtr, nullptr)) Old->Release();
  }

 private:
  T* FPtr = nullptr;
};

}  // namespace Win
