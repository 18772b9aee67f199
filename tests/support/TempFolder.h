// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace TestSupport {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::wstring& Path() const noexcept { return FPath; }  // with a trailing backslash
  std::wstring File(const std::wstring& Name) const { return FPath + Name; }

 private:
  std::wstring FPath;
};

// Removes a file or a folder tree; true when nothing is left at Path.
bool RemoveTree(const std::wstring& Path);
bool WriteFileBytes(const std::wstring& Path, const std::string& Bytes);
// The whole file, or nothing when it cannot be read.
bool ReadFileBytes(const std::wstring& Path, std::string& Bytes);
bool PathExists(const std::wstring& Path);
bool IsDirectory(const std::wstring& Path);

// The roaming application-data folder of the running user, without a trailing backslash.
std::wstring RoamingAppDataPath();
// Removes the maker's folder under roaming application data, so a program starts on a clean profile.
bool ResetMakerDataFolder();

}  // namespace TestSupport
