#include "settings/SettingsErrors.h"

#include "settings/TextCodec.h"

TSettingsError::TSettingsError(const std::wstring& Message)
    : std::runtime_error(XMLIniFiles::WideToUtf8Lenient(Message)), FMessage(Message) {}
