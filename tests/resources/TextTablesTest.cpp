// The string tables, one per language, read block by block as the resource loader stores them:
// every language has the texts English has and no other, each filled in, with the same
// placeholders, and menus whose access keys work in every language.
#include "resources/TextIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace {

struct TLanguage {
  const char* Name;
  LANGID Id;
  bool BracketedKeys;  // Chinese, Japanese and Korean menus put the key after the text: "…(&G)"
};
const TLanguage English{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), false};
const TLanguage Languages[] = {
    English,
    {"Simplified Chinese", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), true},
    {"Russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_NEUTRAL), false},
    {"Spanish", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL), false},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), false},
    {"French", MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL), false},
    {"Brazilian Portuguese", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), false},
    {"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL), true},
    {"Korean", MAKELANGID(LANG_KOREAN, SUBLANG_NEUTRAL), true}};

// The menus, each with the texts of its entries; the entries of "Go to desktop" are numbered and
// the same in every language.
const std::vector<UINT> BarMenu = {
    IDS_GO_TO_DESKTOP_ITEM,         IDS_BACK_TO_DESKTOP_ITEM, IDS_NEW_DESKTOP_ITEM,
    IDS_CLOSE_DESKTOP_ITEM,         IDS_MOUSE_WHEEL_ITEM,     IDS_HIDE_OVER_FULL_SCREEN_ITEM,
    IDS_SHOW_DESKTOP_NUMBER_ITEM,   IDS_WRAP_AROUND_ITEM,     IDS_DESKTOP_KEYS_ITEM,
    IDS_DESKTOP_KEY_MODIFIERS_ITEM, IDS_DESKTOP_BUTTONS_ITEM, IDS_COMPACT_ALPHA_ITEM,
    IDS_TRAY_NUMBER_ITEM,           IDS_SHOW_BAR_ITEM,        IDS_BAR_ON_EVERY_MONITOR_ITEM,
    IDS_START_AT_SIGN_IN_ITEM,      IDS_ABOUT_ITEM,           IDS_CLOSE_ITEM};
const std::vector<UINT> ModifiersMenu = {IDS_CTRL_WIN_ALT_ITEM, IDS_WIN_ALT_SHIFT_ITEM};
const std::vector<UINT> TransparencyMenu = {IDS_ALPHA_NONE_ITEM, IDS_ALPHA_LIGHT_ITEM, IDS_ALPHA_HALF_ITEM,
                                            IDS_ALPHA_STRONG_ITEM};

// A language's texts by number, as its blocks of sixteen hold them, each with the null it ends with.
std::map<UINT, std::wstring> Table(LANGID Language) {
  std::map<UINT, std::wstring> Texts;
  for (UINT Block = 1; Block <= 4096; ++Block) {
    HRSRC Found = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(Block), Language);
    if (!Found) continue;
    const auto* Data = static_cast<const WCHAR*>(LockResource(LoadResource(nullptr, Found)));
    const WCHAR* End = Data + SizeofResource(nullptr, Found) / sizeof(WCHAR);
    for (UINT Slot = 0; Slot < 16 && Data < End; ++Slot) {
      const UINT Length = *Data++;
      if (Length) Texts[(Block - 1) * 16 + Slot] = std::wstring(Data, Length);
      Data += Length;
    }
  }
  return Texts;
}

// The placeholders of a text, in the order of their numbers.
std::vector<wchar_t> Placeholders(const std::wstring& Text) {
  std::vector<wchar_t> Found;
  for (std::size_t I = 0; I + 1 < Text.size(); ++I)
    if (Text[I] == L'%') Found.push_back(Text[++I]);
  std::sort(Found.begin(), Found.end());
  return Found;
}

// The access key of a menu text (the character after its one "&"), or 0 when it has not exactly one.
wchar_t AccessKey(const std::wstring& Text) {
  wchar_t Key = 0;
  int Count = 0;
  for (std::size_t I = 0; I + 1 < Text.size(); ++I)
    if (Text[I] == L'&') {
      if (Text[I + 1] == L'&') {
        ++I;
        continue;
      }
      Key = static_cast<wchar_t>(std::towupper(Text[I + 1]));
      ++Count;
    }
  return Count == 1 ? Key : 0;
}

std::string Narrow(const std::wstring& Text) {
  std::string Result(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, Result.data(), static_cast<int>(Result.size()), nullptr, nullptr);
  Result.pop_back();
  return Result;
}

TEST(TextTablesTest, EveryLanguageHasEachEnglishTextFilledInWithItsPlaceholdersAndNoOther) {
  const auto Reference = Table(English.Id);
  ASSERT_FALSE(Reference.empty());
  // The texts are numbered from 1 without gaps, so a number left out of English is missing there.
  EXPECT_EQ(Reference.begin()->first, 1u);
  EXPECT_EQ(Reference.rbegin()->first, Reference.size());
  for (const TLanguage& Language : Languages) {
    SCOPED_TRACE(Language.Name);
    const auto Texts = Table(Language.Id);
    for (const auto& [Id, Text] : Texts) EXPECT_TRUE(Reference.count(Id)) << "text " << Id << " is not English's";
    for (const auto& [Id, Original] : Reference) {
      const auto Found = Texts.find(Id);
      ASSERT_NE(Found, Texts.end()) << "text " << Id << " is missing";
      const std::wstring& Text = Found->second;
      ASSERT_GE(Text.size(), 2u) << "text " << Id << " is empty";
      EXPECT_EQ(Text.back(), L'\0') << "text " << Id << " ends with its null";
      EXPECT_EQ(Text.find(L'\0'), Text.size() - 1) << "text " << Id << " holds a null inside";
      EXPECT_EQ(Placeholders(Text), Placeholders(Original)) << "text " << Id << ": " << Narrow(Text);
    }
  }
}

TEST(TextTablesTest, EachMenuEntryHasAnAccessKeyOfItsOwnInItsMenuAndCjkKeysStandBracketedAtTheEnd) {
  for (const TLanguage& Language : Languages) {
    SCOPED_TRACE(Language.Name);
    const auto Texts = Table(Language.Id);
    for (const auto* Menu : {&BarMenu, &ModifiersMenu, &TransparencyMenu}) {
      std::map<wchar_t, UINT> Keys;
      for (const UINT Id : *Menu) {
        const auto Found = Texts.find(Id);
        ASSERT_NE(Found, Texts.end()) << "text " << Id;
        const std::wstring Text = Found->second.substr(0, Found->second.size() - 1);
        const wchar_t Key = AccessKey(Text);
        ASSERT_NE(Key, 0) << "one access key in " << Narrow(Text);
        const auto [Other, New] = Keys.emplace(Key, Id);
        EXPECT_TRUE(New) << Narrow(Text) << " shares its key with text " << Other->second;
        if (Language.BracketedKeys) {
          ASSERT_GE(Text.size(), 4u);
          EXPECT_EQ(Text.substr(Text.size() - 4, 2), L"(&") << Narrow(Text);
          EXPECT_EQ(Text.back(), L')') << Narrow(Text);
          EXPECT_TRUE(std::iswalnum(Text[Text.size() - 2]) && Text[Text.size() - 2] < 0x80) << Narrow(Text);
        }
      }
    }
  }
}

}  // namespace
