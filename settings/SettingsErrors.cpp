/*
 * Each message is kept in UTF-16 and converted for what() leniently, so a lone surrogate becomes
 * U+FFFD rather than failing.
 */
#include "settings/SettingsErrors.h"

#include "settings/TextCodec.h"

TSettingsError::TSettingsError(const std::wstring& Message)
    : std::runtime_error(XMLIniFiles::WideToUtf8Lenient(Message)), FMessage(Message) {}

std::wstring QuotedMessage(std::wstring_view Before, std::wstring_view Name, std::wstring_view After) {
  std::wstring Message(Before);
  Message += L'"';
  Message += Name;
  Message += L'"';
  Message += After;
  return Message;
}
