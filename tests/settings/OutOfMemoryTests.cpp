// Memory that runs out at any one allocation while the store creates, loads or saves a document
// reaches the caller as a TDocumentError: never as std::bad_alloc, and never as the error that
// says the file is damaged. A save that fails so leaves the file as it was.
#include "settings/XMLIniFiles.h"
#include "tests/settings/FailingAllocation.h"
#include "tests/settings/SettingsFixture.h"

#include <functional>
#include <new>

namespace {

using namespace XMLIniFiles;

using TOutOfMemoryTest = TSettingsFileTest;

TEST_F(TOutOfMemoryTest, EachAllocationThatFailsInALoadOrASaveIsADocumentError) {
  const std::string Old = Declaration +
                          "<root><Window><Left Type=\"9\">100</Left><Top Type=\"9\">200</Top></Window>"
                          "<!--note--><S Type=\"10\">caf\xC3\xA9 &amp; more</S></root>\n";
  PutFileBytes(Old);
  const std::wstring MissingName = Folder.File(L"Missing.xml");
  // Each use runs its step with the allocation Countdown allocations into it failing, and says
  // whether that allocation came.
  const struct {
    const char* Name;
    std::function<bool(long Countdown)> Use;
  } Cases[] = {
      {"loading a file",
       [&](long Countdown) {
         const TFailingAllocation Failing(Countdown);
         const TXMLIniFile Ini(FileName);
         return Failing.Failed();
       }},
      {"creating a missing file",
       [&](long Countdown) {
         const TFailingAllocation Failing(Countdown);
         const TXMLIniFile Ini(MissingName);
         return Failing.Failed();
       }},
      {"an empty store",
       [&](long Countdown) {
         const TFailingAllocation Failing(Countdown);
         const TXMLIniFile Ini = TXMLIniFile::CreateEmpty(FileName);
         return Failing.Failed();
       }},
      {"saving",
       [&](long Countdown) {
         TXMLIniFile Ini(FileName);
         Ini.WriteInteger(L"Left", 300, Ini.ChildNodeByName(L"Window"));
         const TFailingAllocation Failing(Countdown);
         Ini.UpdateFile();
         return Failing.Failed();
       }},
      {"loading through the document",
       [&](long Countdown) {
         TXMLDocument Document;
         const TFailingAllocation Failing(Countdown);
         Document.LoadFromFile(FileName);
         return Failing.Failed();
       }},
  };
  for (const auto& Case : Cases) {
    long Refused = 0;
    for (long Countdown = 0;; ++Countdown) {
      ASSERT_LT(Countdown, 100000) << Case.Name << " never got through";
      try {
        if (!Case.Use(Countdown)) break;
      } catch (const TMalformedDocumentError& Error) {
        ADD_FAILURE() << Case.Name << ", allocation " << Countdown << ": taken for damage: " << Error.what();
      } catch (const TDocumentError& Error) {
        ++Refused;
        EXPECT_NE(std::string(Error.what()).find("memory"), std::string::npos) << Case.Name << ": " << Error.what();
      } catch (const std::bad_alloc&) {
        ADD_FAILURE() << Case.Name << ", allocation " << Countdown << ": std::bad_alloc reached the caller";
      }
      ASSERT_EQ(FileBytes(), Old) << Case.Name << ", allocation " << Countdown;
      ASSERT_FALSE(TestSupport::PathExists(MissingName)) << Case.Name << ", allocation " << Countdown;
      ASSERT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"})
          << Case.Name << ", allocation " << Countdown << ": no temporary file is left";
    }
    EXPECT_GT(Refused, 0) << Case.Name;
    DeleteFileW(MissingName.c_str());
    PutFileBytes(Old);
  }
}

}  // namespace
