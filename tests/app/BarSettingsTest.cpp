// The bar's settings file: the position and the options read at the start, each saved on its
// own, and what happens to a file that is damaged or cannot be written.
#include "app/BarSettings.h"

#include "settings/XMLIniFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Every file the tests write starts with this declaration; fresh and replaced files are expected
// to begin with it too.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string OptionsFile(const std::string& Values) {
  return Declaration + "<root><Options>" + Values + "</Options></root>\n";
}

// These are the exact bytes a position save writes, with Left 10 and Top 20 under Window and tab
// indentation.
const std::string PositionFile = Declaration +
                                 "<root>\n\t<Window>\n\t\t<Left Type=\"9\">10</Left>\n\t\t<Top Type=\"9\">20</Top>\n"
                                 "\t</Window>\n</root>\n";

class BarSettingsTest : public ::testing::Test {
 protected:
  // EXPECT is used rather than ASSERT because this helper returns a value. A missing file records
  // a failure and yields an empty string.
  std::string Bytes(const std::wstring& Name = L"Morvane.xml") const {
    std::string Result;
    EXPECT_TRUE(ReadFileBytes(Folder.File(Name), Result)) << "no file";
    return Result;
  }
  TestSupport::TempFolder Folder;
  const std::wstring File = Folder.File(L"Morvane.xml");
  const std::wstring Backup = Folder.File(L"Morvane.xml.bak");
  // Members are initialised in declaration order: Folder must come before the paths built from it,
  // and File before Settings, which is built from File.
  const TBarSettings Settings{File};
};

// A missing position half stays empty rather than taking a default. "4294967296" is 2^32 and does
// not fit in int32, so it gives no Left. Top "9" is read even without a Type attribute. Truncation
// or a DOCTYPE makes the whole file unreadable, so the Left 5 in those cases is lost too.
TEST_F(BarSettingsTest, WhatIsMissingOrUnreadableKeepsItsDefaultAndTheFileStaysAsItWas) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::optional<std::int32_t> Left;
    std::optional<std::int32_t> Top;
    bool MouseWheel;
    bool HideOverFullScreen;
  } Cases[] = {
      {"the position alone", PositionFile, 10, 20, false, true},
      {"half a position",
       Declaration + "<root><Window><Left Type=\"9\">3</Left></Window></root>\n",
       3,
       {},
       false,
       true},
      {"a position that is not a number",
       Declaration + "<root><Window><Left>x</Left><Top>9</Top></Window></root>\n",
       {},
       9,
       false,
       true},
      {"a position too large",
       Declaration + "<root><Window><Left>4294967296</Left></Window></root>\n",
       {},
       {},
       false,
       true},
      {"both options stored",
       OptionsFile("<MouseWheel Type=\"2\">-1</MouseWheel><HideOverFullScreen Type=\"2\">0</HideOverFullScreen>"),
       {},
       {},
       true,
       false},
      {"only the wheel", OptionsFile("<MouseWheel Type=\"2\">-1</MouseWheel>"), {}, {}, true, true},
      {"words",
       OptionsFile("<MouseWheel>True</MouseWheel><HideOverFullScreen>False</HideOverFullScreen>"),
       {},
       {},
       true,
       false},
      {"the wheel not a Boolean",
       OptionsFile("<MouseWheel>abc</MouseWheel><HideOverFullScreen>0</HideOverFullScreen>"),
       {},
       {},
       false,
       false},
      {"empty values", OptionsFile("<MouseWheel/><HideOverFullScreen/>"), {}, {}, false, true},
      {"a section of text", Declaration + "<root><Options>-1</Options></root>\n", {}, {}, false, true},
      {"truncated", Declaration + "<root><Window><Left>5</Left></Window><Options><MouseWheel>-1", {}, {}, false, true},
      {"a document type",
       Declaration + "<!DOCTYPE root><root><Window><Left>5</Left></Window></root>",
       {},
       {},
       false,
       true},
      {"not XML", "\x89PNG\r\n\x1a\n", {}, {}, false, true},
      {"empty file", "", {}, {}, false, true},
  };
  for (const TCase& Case : Cases) {
    // SCOPED_TRACE tags every failure in this iteration with the case name, including failures
    // inside Bytes().
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(WriteFileBytes(File, Case.Bytes));
    const TStoredSettings Stored = Settings.Load();
    EXPECT_EQ(Stored.Position.Left, Case.Left);
    EXPECT_EQ(Stored.Position.Top, Case.Top);
    EXPECT_EQ(Stored.Options[boMouseWheel], Case.MouseWheel);
    EXPECT_EQ(Stored.Options[boHideOverFullScreen], Case.HideOverFullScreen);
    EXPECT_EQ(Bytes(), Case.Bytes) << "reading leaves the file as it was";
    // Load never writes a backup, even when the file is damaged.
    EXPECT_FALSE(TestSupport::PathExists(Backup));
  }
}

// As the first start always made it, so the first close writes the same file as ever.
TEST_F(BarSettingsTest, AMissingFileGivesTheDefaultsAndIsCreatedWithAnEmptyRoot) {
  // Unlike a read that finds nothing, Load creates the file here, and the exact bytes are checked
  // below.
  const TStoredSettings Stored = Settings.Load();
  EXPECT_FALSE(Stored.Position.Left);
  EXPECT_FALSE(Stored.Position.Top);
  EXPECT_FALSE(Stored.Options[boMouseWheel]);
  EXPECT_TRUE(Stored.Options[boHideOverFullScreen]);
  EXPECT_EQ(Bytes(), Declaration + "<root/>\n");
}

TEST_F(BarSettingsTest, EachPieceIsSavedAtOnceBesideTheOthers) {
  ASSERT_TRUE(WriteFileBytes(File, PositionFile));
  ASSERT_TRUE(Settings.SaveOption(boMouseWheel, true));
  const std::string Saved = Bytes();
  EXPECT_NE(Saved.find("<Options>\n\t\t<MouseWheel Type=\"2\">-1</MouseWheel>\n\t</Options>\n</root>\n"),
            std::string::npos)
      << Saved;
  EXPECT_EQ(Saved.find("HideOverFullScreen"), std::string::npos) << "only the option that changed";

  ASSERT_TRUE(Settings.SaveOption(boHideOverFullScreen, false));
  // A negative Left of -30 must round-trip, so the position is signed.
  ASSERT_TRUE(Settings.SavePosition(-30, 40));
  const TStoredSettings Stored = Settings.Load();
  EXPECT_EQ(Stored.Position.Left, -30);
  EXPECT_EQ(Stored.Position.Top, 40);
  EXPECT_TRUE(Stored.Options[boMouseWheel]);
  EXPECT_FALSE(Stored.Options[boHideOverFullScreen]);
  EXPECT_FALSE(TestSupport::PathExists(Backup));
}

// Only a file that was read and is not well-formed gives way, and its bytes stay beside it.
TEST_F(BarSettingsTest, ADamagedFileIsKeptBesideTheFreshOneThatReplacesIt) {
  const struct {
    const char* Name;
    std::string Bytes;
  } Damaged[] = {
      {"truncated", Declaration + "<root><Options><MouseWheel Type=\"2\">-1"},
      {"a document type", Declaration + "<!DOCTYPE root [<!ENTITY a \"b\">]><root/>\n"},
      {"not XML", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
  };
  for (const auto& Case : Damaged) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(WriteFileBytes(File, Case.Bytes));
    // A save over a damaged file succeeds and writes a fresh document holding only the new
    // position.
    ASSERT_TRUE(Settings.SavePosition(7, 8));
    EXPECT_EQ(Bytes(), Declaration +
                           "<root>\n\t<Window>\n\t\t<Left Type=\"9\">7</Left>\n\t\t<Top Type=\"9\">8</Top>\n"
                           "\t</Window>\n</root>\n");
    // Each case overwrites the same .bak, so after the second case the copy holds that case's
    // bytes, not the first case's.
    EXPECT_EQ(Bytes(L"Morvane.xml.bak"), Case.Bytes) << "a later damage replaces the copy";
  }
  ASSERT_TRUE(WriteFileBytes(File, "garbage"));
  // SaveOption takes the same path: the file is replaced, and the .bak now holds "garbage".
  ASSERT_TRUE(Settings.SaveOption(boHideOverFullScreen, false));
  EXPECT_EQ(Bytes(),
            Declaration +
                "<root>\n\t<Options>\n\t\t<HideOverFullScreen Type=\"2\">0</HideOverFullScreen>\n\t</Options>\n"
                "</root>\n");
  EXPECT_EQ(Bytes(L"Morvane.xml.bak"), "garbage");
}

// A damaged file gives way only once its copy is written; here a folder holds the copy's name.
TEST_F(BarSettingsTest, ADamagedFileWhoseCopyCannotBeWrittenStaysAsItIs) {
  const std::string Damaged = Declaration + "<root><Options><MouseWheel Type=\"2\">-1";
  ASSERT_TRUE(WriteFileBytes(File, Damaged));
  // A folder with the backup's name makes writing the copy fail. The save then reports false and
  // the damaged bytes stay in place.
  ASSERT_TRUE(CreateDirectoryW(Backup.c_str(), nullptr));
  EXPECT_FALSE(Settings.SavePosition(7, 8));
  EXPECT_EQ(Bytes(), Damaged);
}

// A file the store reads but cannot change as asked is the user's, not damaged: it stays.
TEST_F(BarSettingsTest, AWellFormedFileThatCannotTakeTheValueIsLeftAsItIs) {
  // Left holds a child element, so the file is well-formed but Left cannot take a number. The save
  // returns false, the file is unchanged, and no .bak is made.
  const std::string Odd = Declaration + "<root><Window><Left><Deeper/></Left></Window></root>\n";
  ASSERT_TRUE(WriteFileBytes(File, Odd));
  EXPECT_FALSE(Settings.SavePosition(1, 2));
  EXPECT_EQ(Bytes(), Odd);
  EXPECT_FALSE(TestSupport::PathExists(Backup));
}

TEST_F(BarSettingsTest, AFolderThatIsGoneReportsTheFailure) {
  // The folder "gone" does not exist; both kinds of save return false, and neither creates the
  // folder.
  const TBarSettings Gone(Folder.File(L"gone\\Morvane.xml"));
  EXPECT_FALSE(Gone.SaveOption(boMouseWheel, true));
  EXPECT_FALSE(Gone.SavePosition(1, 2));
  EXPECT_FALSE(TestSupport::PathExists(Folder.File(L"gone")));
}

}  // namespace

namespace {

// A choice holds one of its values; anything else counts as the default, and the file keeps it.
TEST_F(BarSettingsTest, TheCompactAlphaIsOneOfItsValuesOrHalf) {
  const struct {
    const char* Name;
    std::string Value;
    int Alpha;
  } Cases[] = {{"none", "<CompactAlpha Type=\"9\">255</CompactAlpha>", 255},
               {"light", "<CompactAlpha Type=\"9\">192</CompactAlpha>", 192},
               {"half", "<CompactAlpha Type=\"9\">128</CompactAlpha>", 128},
               {"strong", "<CompactAlpha Type=\"9\">64</CompactAlpha>", 64},
               {"missing", "", 128},
               {"another value", "<CompactAlpha Type=\"9\">77</CompactAlpha>", 128},
               {"not a number", "<CompactAlpha>x</CompactAlpha>", 128}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(WriteFileBytes(File, OptionsFile(Case.Value)));
    const TStoredSettings Stored = Settings.Load();
    EXPECT_EQ(Stored.Options.Value(boCompactAlpha), Case.Alpha);
    // DesktopButtons is not in any of these files, so this checks its default of off.
    EXPECT_FALSE(Stored.Options[boDesktopButtons]) << "off at first";
    EXPECT_EQ(Bytes(), OptionsFile(Case.Value));
  }
  // The saved choice is written with Type="9", and Load reads it back as 64.
  ASSERT_TRUE(Settings.SaveOption(boCompactAlpha, 64));
  EXPECT_NE(Bytes().find("<CompactAlpha Type=\"9\">64</CompactAlpha>"), std::string::npos) << Bytes();
  EXPECT_EQ(Settings.Load().Options.Value(boCompactAlpha), 64);
}

// The bits of the set chosen; anything else, as an unreadable value, is Ctrl+Win+Alt.
TEST_F(BarSettingsTest, TheKeysModifiersAreOneOfTheSetsOrCtrlWinAlt) {
  const struct {
    const char* Name;
    std::string Value;
    int Modifiers;
  } Cases[] = {{"Ctrl+Win+Alt", "<DesktopKeyModifiers Type=\"9\">11</DesktopKeyModifiers>", 11},
               {"Win+Alt+Shift", "<DesktopKeyModifiers Type=\"9\">13</DesktopKeyModifiers>", 13},
               {"missing", "", 11},
               {"the Office key", "<DesktopKeyModifiers Type=\"9\">15</DesktopKeyModifiers>", 11},
               {"Ctrl+Alt+Shift", "<DesktopKeyModifiers Type=\"9\">7</DesktopKeyModifiers>", 11},
               {"not a number", "<DesktopKeyModifiers>x</DesktopKeyModifiers>", 11}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(WriteFileBytes(File, OptionsFile(Case.Value)));
    EXPECT_EQ(Settings.Load().Options.Value(boDesktopKeyModifiers), Case.Modifiers);
  }
  ASSERT_TRUE(Settings.SaveOption(boDesktopKeyModifiers, 13));
  // The saved set is written with Type="9", so a later Load takes it as one of the accepted
  // values.
  EXPECT_NE(Bytes().find("<DesktopKeyModifiers Type=\"9\">13</DesktopKeyModifiers>"), std::string::npos) << Bytes();
}

}  // namespace
