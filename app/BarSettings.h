// The bar's settings file: where the bar was and its options, read once at the start and saved
// a piece at a time. Nothing the user saved is lost: a file that cannot be read or saved is left
// as it is, and only a damaged file is replaced, once a copy of it is kept beside it.
#pragma once

#include "app/BarOptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TXMLIniFile;

struct TBarPosition {
  std::optional<std::int32_t> Left;  // none when missing or not an integer
  std::optional<std::int32_t> Top;
};

struct TStoredSettings {
  TBarPosition Position;
  TBarOptions Options;
};

class TBarSettings {
 public:
  explicit TBarSettings(std::wstring FileName) : FFileName(std::move(FileName)) {}

  const std::wstring& FileName() const noexcept { return FFileName; }
  // Where the damaged file's bytes are kept when a fresh file replaces it.
  std::wstring BackupFileName() const;

  // At the start. A missing file is created, holding an empty root; a file that cannot be read,
  // damaged or held by another program, gives no position and the options' defaults, and is
  // left as it is.
  TStoredSettings Load() const;
  // Where the bar of another monitor was left, from its section.
  TBarPosition LoadPosition(const std::wstring& Section) const;
  // Each saves at once and returns whether it could. The position is that of the full look, in
  // Window or in another bar's section.
  bool SavePosition(std::int32_t Left, std::int32_t Top) const;
  bool SavePosition(const std::wstring& Section, std::int32_t Left, std::int32_t Top) const;
  bool SaveOption(TBarOption Option, int Value) const;

 private:
  // Runs Write on the file's store and saves it. A damaged file is first copied beside itself,
  // then replaced by a fresh one that holds what Write puts in; on any other failure nothing is
  // written.
  bool Save(const std::function<void(TXMLIniFile&)>& Write) const;
  void KeepDamagedFile() const;

  std::wstring FFileName;
};
