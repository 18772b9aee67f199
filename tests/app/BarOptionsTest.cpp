// The options in the settings file: their defaults, damaged values, and saving one at a time.
#include "app/BarOptions.h"

#include "settings/XMLIniFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Every file the tests write starts with this declaration, and the exact-bytes checks below expect
// saved files to start with it too.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Wraps the given elements in root and Options with no whitespace between them, so one case
// differs from another only in its values.
std::string OptionsFile(const std::string& Values) {
  return Declaration + "<root><Options>" + Values + "</Options></root>\n";
}

class BarOptionsTest : public ::testing::Test {
 protected:
  TestSupport::TempFolder Folder;
  // Each test gets a new TempFolder, so the file does not exist until a test writes it.
  const std::wstring File = Folder.File(L"Morvane.xml");
};

// The defaults are MouseWheel false and HideOverFullScreen true. "-1" and "True" read as true, and
// "0" and "False" read as false. A value that is not a Boolean falls back on its own default, so
// "abc" with "0" gives false and false. A damaged or non-XML file gives both defaults.
TEST_F(BarOptionsTest, WhatIsMissingOrUnreadableKeepsItsDefault) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    bool MouseWheel;
    bool HideOverFullScreen;
  } Cases[] = {
      {"no options", Declaration + "<root><Window><Left Type=\"9\">3</Left></Window></root>\n", false, true},
      {"both stored",
       OptionsFile("<MouseWheel Type=\"2\">-1</MouseWheel><HideOverFullScreen Type=\"2\">0</HideOverFullScreen>"), true,
       false},
      {"only the wheel", OptionsFile("<MouseWheel Type=\"2\">-1</MouseWheel>"), true, true},
      {"words", OptionsFile("<MouseWheel>True</MouseWheel><HideOverFullScreen>False</HideOverFullScreen>"), true,
       false},
      {"the wheel not a Boolean", OptionsFile("<MouseWheel>abc</MouseWheel><HideOverFullScreen>0</HideOverFullScreen>"),
       false, false},
      {"both not Booleans", OptionsFile("<MouseWheel>yes</MouseWheel><HideOverFullScreen>~</HideOverFullScreen>"),
       false, true},
      {"empty values", OptionsFile("<MouseWheel/><HideOverFullScreen/>"), false, true},
      {"a section of text", Declaration + "<root><Options>-1</Options></root>\n", false, true},
      {"truncated", Declaration + "<root><Options><MouseWheel>-1", false, true},
      {"not XML", "\x89PNG\r\n\x1a\n", false, true},
      {"empty file", "", false, true},
  };
  // The same file is overwritten for each case, so no case depends on the one before it.
  for (const TCase& Case : Cases) {
    ASSERT_TRUE(WriteFileBytes(File, Case.Bytes)) << Case.Name;
    const TBarOptions Options = ReadBarOptions(File);
    EXPECT_EQ(Options.MouseWheel, Case.MouseWheel) << Case.Name;
    EXPECT_EQ(Options.HideOverFullScreen, Case.HideOverFullScreen) << Case.Name;
    std::string After;
    ASSERT_TRUE(ReadFileBytes(File, After)) << Case.Name;
    // The file is compared byte for byte, so reading must not rewrite even a damaged or truncated
    // file.
    EXPECT_EQ(After, Case.Bytes) << Case.Name << ": reading leaves the file as it was";
  }
}

// The file was never written here, so this is the path on which nothing exists.
TEST_F(BarOptionsTest, AMissingFileGivesTheDefaultsAndIsNotCreated) {
  const TBarOptions Options = ReadBarOptions(File);
  EXPECT_FALSE(Options.MouseWheel);
  EXPECT_TRUE(Options.HideOverFullScreen);
  EXPECT_FALSE(TestSupport::PathExists(File));
}

TEST_F(BarOptionsTest, SavingOneOptionWritesItBesideThePositionAtOnce) {
  // The file starts with only the Window section, indented with tabs, as a saved file is.
  ASSERT_TRUE(WriteFileBytes(
      File, Declaration + "<root>\n\t<Window>\n\t\t<Left Type=\"9\">10</Left>\n\t\t<Top Type=\"9\">20</Top>\n"
                          "\t</Window>\n</root>\n"));
  ASSERT_TRUE(SaveBarOption(File, boMouseWheel, true));
  std::string Bytes;
  ASSERT_TRUE(ReadFileBytes(File, Bytes));
  // The Options section is appended after Window, at the same tab depth, and true is written as
  // -1.
  EXPECT_NE(Bytes.find("<Options>\n\t\t<MouseWheel Type=\"2\">-1</MouseWheel>\n\t</Options>\n</root>\n"),
            std::string::npos)
      << Bytes;
  EXPECT_EQ(Bytes.find("HideOverFullScreen"), std::string::npos) << "only the option that changed";
  // The file is read back through the INI layer rather than by string search, to prove that
  // Window's values survive the save.
  TXMLIniFile Ini(File);
  ASSERT_TRUE(Ini.OpenNode(L"/Window", false));
  EXPECT_EQ(Ini.ReadInteger(L"Left", 0), 10) << "the position stays";
  EXPECT_EQ(Ini.ReadInteger(L"Top", 0), 20);
  EXPECT_TRUE(ReadBarOptions(File).MouseWheel);

  // Two saves in a row: the second must keep the first, so the last file holds HideOverFullScreen
  // false as well as MouseWheel false.
  ASSERT_TRUE(SaveBarOption(File, boHideOverFullScreen, false));
  ASSERT_TRUE(SaveBarOption(File, boMouseWheel, false));
  const TBarOptions Options = ReadBarOptions(File);
  EXPECT_FALSE(Options.MouseWheel);
  EXPECT_FALSE(Options.HideOverFullScreen);
}

TEST_F(BarOptionsTest, SavingIntoAnUnreadableFileReplacesIt) {
  ASSERT_TRUE(WriteFileBytes(File, "garbage"));
  ASSERT_TRUE(SaveBarOption(File, boHideOverFullScreen, false));
  std::string Bytes;
  ASSERT_TRUE(ReadFileBytes(File, Bytes));
  // The whole file is compared, so nothing of "garbage" may be left: the save starts a new
  // document that holds only the saved option.
  EXPECT_EQ(Bytes, Declaration +
                       "<root>\n\t<Options>\n\t\t<HideOverFullScreen Type=\"2\">0</HideOverFullScreen>\n\t</Options>\n"
                       "</root>\n");
}

TEST_F(BarOptionsTest, AFolderThatIsGoneReportsTheFailure) {
  // The folder "gone" was never created. The save returns false and must not create the folder to
  // make room for the file.
  EXPECT_FALSE(SaveBarOption(Folder.File(L"gone\\Morvane.xml"), boMouseWheel, true));
  EXPECT_FALSE(TestSupport::PathExists(Folder.File(L"gone")));
}

}  // namespace
