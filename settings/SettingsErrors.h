// The errors the settings store raises. what() carries the message in UTF-8; Message() in UTF-16.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class TSettingsError : public std::runtime_error {
 public:
  explicit TSettingsError(const std::wstring& Message);
  const std::wstring& Message() const noexcept { return FMessage; }

 private:
  std::wstring FMessage;
};

// A value text that does not parse as the type asked for, or a value that cannot be written.
class TConversionError : public TSettingsError {
 public:
  using TSettingsError::TSettingsError;
};

// A value that parses but does not fit its type: a text that does not convert either, so code
// written against the conversion error catches it too.
class TRangeError : public TConversionError {
 public:
  using TConversionError::TConversionError;
};

// The document cannot be parsed, saved or changed as asked (bad names, missing nodes, bad indexes).
class TDocumentError : public TSettingsError {
 public:
  using TSettingsError::TSettingsError;
};

// The file was read whole and is not a well-formed settings document (or holds a document type
// declaration). Only this error says the file itself is damaged; a file that cannot be read, or
// memory that runs out, raises a plain TDocumentError.
class TMalformedDocumentError : public TDocumentError {
 public:
  using TDocumentError::TDocumentError;
};

// Before, then Name in quotes, then After: the shape of most of the store's messages, built in
// one place so that no caller carries the joining of texts itself.
std::wstring QuotedMessage(std::wstring_view Before, std::wstring_view Name, std::wstring_view After = {});
