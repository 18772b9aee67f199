#include "tests/support/FileHolding.h"

namespace TestSupport {

std::optional<TestProcess> HoldFile(const std::wstring& FileName, DWORD HoldMs, THoldSharing Sharing) {
  static int Counter = 0;
  const std::wstring EventName =
      L"MorvaneTestHolder-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(Counter++);
  const Win::KernelHandle Ready(CreateEventW(nullptr, TRUE, FALSE, EventName.c_str()));
  auto Holder = TestProcess::Start(ToWindowsPath(FILE_HOLDER_EXE), L"\"" + FileName + L"\" " + EventName + L" " +
                                                                       std::to_wstring(HoldMs) +
                                                                       (Sharing == hsNothing ? L" exclusive" : L""));
  if (!Holder || WaitForSingleObject(Ready.Get(), 10000) != WAIT_OBJECT_0) return std::nullopt;
  return Holder;
}

}  // namespace TestSupport
