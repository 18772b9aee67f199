// The sign-in entry in process: the shortcut made and removed in a folder of the test's own, the
// boxes the bar shows when that cannot be done, and which copies run from the temporary folder.
#include "system/StartAtSignIn.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two texts handed to ToggleStartAtSignIn; the boxes are compared against them.
const std::wstring CouldNotChange = L"Morvane could not change its shortcut in your Startup folder.";
const std::wstring FromTemporaryFolder =
    L"Morvane is running from a temporary folder. Unpack it into a folder of its own first, then choose this again.";

// True when some form of the path lies strictly below some form of a folder. Case is ignored, and
// a folder may lack its trailing backslash. A mere prefix of a name does not count, nor does the
// folder itself, and an empty folder form matches nothing.
TEST(LiesInFolderTest, APathInTheFolderOrBelowInAnyOfTheirForms) {
  // The same folder in its long form and in its short 8.3 form.
  const std::vector<std::wstring> Temp = {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temp\\",
                                          L"C:\\Users\\ANNSMI~1\\AppData\\Local\\Temp\\"};
  const struct {
    const char* Name;
    std::vector<std::wstring> Path;
    std::vector<std::wstring> Folder;
    bool Inside;
  } Cases[] = {
      {"a zip opened in Explorer",
       {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temp\\Temp1_Morvane.zip\\Morvane.exe"},
       Temp,
       true},
      {"right in the folder", {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temp\\Morvane.exe"}, Temp, true},
      {"in other case", {L"c:\\users\\ann smith\\appdata\\local\\TEMP\\7zO1\\Morvane.exe"}, Temp, true},
      {"the path given short", {L"C:\\Users\\ANNSMI~1\\AppData\\Local\\Temp\\7zO1\\Morvane.exe"}, Temp, true},
      {"the folder known only short, the path also long",
       {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temp\\x\\Morvane.exe",
        L"C:\\Users\\ANNSMI~1\\AppData\\Local\\Temp\\x\\Morvane.exe"},
       {Temp[1]},
       true},
      {"the folder without its trailing backslash", {L"C:\\Temp\\x\\Morvane.exe"}, {L"C:\\Temp"}, true},
      {"a folder whose name begins alike",
       {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temporary\\Morvane.exe"},
       {L"C:\\Users\\Ann Smith\\AppData\\Local\\Temp"},
       false},
      {"a folder of its own", {L"C:\\Users\\Ann Smith\\Downloads\\Morvane\\Morvane.exe"}, Temp, false},
      {"the folder itself", {L"C:\\Temp\\"}, {L"C:\\Temp\\"}, false},
      {"no temporary folder known", {L"C:\\Temp\\Morvane.exe"}, {}, false},
      {"an empty folder form", {L"C:\\Temp\\Morvane.exe"}, {L""}, false},
      {"an empty folder form and a network path", {L"\\\\server\\share\\Morvane.exe"}, {L""}, false},
  };
  for (const auto& Case : Cases) EXPECT_EQ(LiesInFolder(Case.Path, Case.Folder), Case.Inside) << Case.Name;
}

TEST(LiesInFolderTest, TheSystemsTemporaryFolderHoldsWhatIsMadeInIt) {
  // Reads the real temporary folder in every form the system gives for it.
  const std::vector<std::wstring> Temp = TemporaryFolderForms();
  ASSERT_FALSE(Temp.empty());
  TestSupport::TempFolder Folder;  // made in the temporary folder
  EXPECT_TRUE(LiesInFolder(PathForms(Folder.File(L"Morvane.exe")), Temp));
  EXPECT_FALSE(LiesInFolder(PathForms(L"C:\\Program Files\\Morvane\\Morvane.exe"), Temp));
}

// Notes the boxes instead of showing them.
class TRecordedBoxes : public TMessageBoxes {
 public:
  // Records the owner and text of each box instead of showing it.
  void Show(HWND Owner, const std::wstring& Text) override { Boxes.push_back({Owner, Text}); }
  struct TBox {
    HWND Owner;
    std::wstring Text;
  };
  std::vector<TBox> Boxes;
};

class StartAtSignInTest : public ::testing::Test {
 protected:
  // Every toggle uses the fixture's owner, exe and recorder, plus the two texts. No temporary
  // folder is passed unless a test gives one.
  void Toggle(const TStartupShortcut& Link, const std::vector<std::wstring>& TemporaryFolders = {}) {
    ToggleStartAtSignIn(Owner, Link, Exe, TemporaryFolders, Boxes, {CouldNotChange, FromTemporaryFolder});
  }
  // The only box shown begins with Text and, when a system text follows, has that after it.
  void ExpectOneBox(const std::wstring& Text, bool SystemTextFollows) {
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Owner, Owner) << "owned by the bar";
    const std::wstring& Shown = Boxes.Boxes[0].Text;
    if (!SystemTextFollows) {
      EXPECT_EQ(Shown, Text);
      return;
    }
    // A system text follows after a blank line, so the box must be longer than the text and its
    // two line breaks.
    ASSERT_GT(Shown.size(), Text.size() + 2);
    EXPECT_EQ(Shown.substr(0, Text.size() + 2), Text + L"\n\n");
  }

  // Declared first, because Exe and Shortcut are built from it and members are set up in
  // declaration order.
  TestSupport::TempFolder Folder;
  const std::wstring Exe = Folder.File(L"Morvane.exe");
  const TStartupShortcut Shortcut{Folder.File(L"Morvane.lnk")};
  // A real window handle, used only to check that boxes are owned by it.
  HWND Owner = GetDesktopWindow();
  TRecordedBoxes Boxes;
};

TEST_F(StartAtSignInTest, ChoosingMakesTheShortcutAndChoosingAgainRemovesItWithoutABox) {
  // Puts a file at Exe so the shortcut has a target that exists.
  ASSERT_TRUE(TestSupport::WriteFileBytes(Exe, "MZ"));
  Toggle(Shortcut);
  EXPECT_TRUE(Shortcut.PointsAt(Exe));
  Toggle(Shortcut);
  EXPECT_FALSE(TestSupport::PathExists(Shortcut.LinkPath()));
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(StartAtSignInTest, AShortcutThatCannotBeMadeOrRemovedIsToldWithTheSystemsText) {
  ASSERT_TRUE(TestSupport::WriteFileBytes(Exe, "MZ"));
  const struct {
    const char* Name;
    bool ReadOnlyShortcut;
  } Cases[] = {{"made in a folder that is not there", false}, {"removed while it is read-only", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Boxes.Boxes.clear();
    // Either a shortcut in a subfolder that does not exist, or the fixture's shortcut, made first
    // and then made read-only.
    const TStartupShortcut Link{Case.ReadOnlyShortcut ? Shortcut.LinkPath() : Folder.File(L"Missing\\Morvane.lnk")};
    if (Case.ReadOnlyShortcut) {
      ASSERT_EQ(Link.Create(Exe), S_OK);
      ASSERT_TRUE(SetFileAttributesW(Link.LinkPath().c_str(), FILE_ATTRIBUTE_READONLY));
    }
    Toggle(Link);
    ExpectOneBox(CouldNotChange, true);
    // A failed toggle leaves the shortcut as it was: absent when it could not be made, still there
    // when it could not be removed.
    EXPECT_EQ(Link.PointsAt(Exe), Case.ReadOnlyShortcut) << "the shortcut is as it was";
    // Clears read-only whatever the case, so the next case meets an ordinary file.
    SetFileAttributesW(Link.LinkPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(StartAtSignInTest, ACopyInTheTemporaryFolderMakesNoShortcutButMayRemoveOne) {
  ASSERT_TRUE(TestSupport::WriteFileBytes(Exe, "MZ"));
  // Passing the test's own folder as the temporary folder makes Exe count as a copy running from
  // it.
  Toggle(Shortcut, {Folder.Path()});
  ExpectOneBox(FromTemporaryFolder, false);
  EXPECT_FALSE(TestSupport::PathExists(Shortcut.LinkPath())) << "no shortcut to a file the system will delete";

  Boxes.Boxes.clear();
  // With a shortcut already there, the toggle removes it even from the temporary folder and shows
  // no box.
  ASSERT_EQ(Shortcut.Create(Exe), S_OK);
  Toggle(Shortcut, {Folder.Path()});
  EXPECT_FALSE(TestSupport::PathExists(Shortcut.LinkPath())) << "an old shortcut to it still goes";
  EXPECT_TRUE(Boxes.Boxes.empty());
}

}  // namespace
