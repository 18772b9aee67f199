// The embedded application manifest: well-formed, and carrying the settings Windows reads from it.
#include "common/WinHandle.h"
#include "tests/resources/ResourceBytes.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Elements are matched by namespace as well as path, so a setting declared in the wrong namespace
// is not counted.
constexpr wchar_t AsmV1[] = L"urn:schemas-microsoft-com:asm.v1";
constexpr wchar_t AsmV3[] = L"urn:schemas-microsoft-com:asm.v3";
constexpr wchar_t CompatibilityV1[] = L"urn:schemas-microsoft-com:compatibility.v1";
constexpr wchar_t WindowsSettings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t WindowsSettings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
constexpr wchar_t XmlnsNamespace[] = L"http://www.w3.org/2000/xmlns/";

// One element flattened out of the tree; its place is kept only through Path.
struct TManifestElement {
  std::wstring Path;  // local names from the root, joined by "/"
  std::wstring Namespace;
  // Keyed by local name without prefix; namespace declarations are left out.
  std::map<std::wstring, std::wstring> Attributes;
  // All text nodes directly inside the element, joined.
  std::wstring Text;
};

// Calls one of IXmlReader's string getters through a member pointer; empty on failure or a null
// value. The length is passed to the string, so the value is copied at once while the reader still
// points at it.
std::wstring ReaderString(HRESULT (STDMETHODCALLTYPE IXmlReader::*Get)(LPCWSTR*, UINT*), IXmlReader* Reader) {
  LPCWSTR Value = nullptr;
  UINT Length = 0;
  if (FAILED((Reader->*Get)(&Value, &Length)) || !Value) return {};
  return std::wstring(Value, Length);
}

// Every element of the manifest in document order; nothing when it is not well-formed XML.
std::optional<std::vector<TManifestElement>> ReadManifest() {
  // The manifest is read from resource 1 of type RT_MANIFEST.
  auto Bytes = ResourceTests::ResourceBytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
  if (Bytes.empty()) return std::nullopt;
  Win::com_ptr<IStream> Stream;
  *Stream.Put() = SHCreateMemStream(Bytes.data(), static_cast<UINT>(Bytes.size()));
  Win::com_ptr<IXmlReader> Reader;
  if (!Stream || FAILED(CreateXmlReader(__uuidof(IXmlReader), reinterpret_cast<void**>(Reader.Put()), nullptr)) ||
      FAILED(Reader->SetInput(Stream.Get())))
    return std::nullopt;

  std::vector<TManifestElement> Elements;
  std::vector<std::size_t> Open;  // indices into Elements of the elements not yet closed
  XmlNodeType Type;
  HRESULT Result;
  // Read gives S_FALSE at the end and a failure code on malformed XML; either ends the loop, and
  // only a failure is rejected after it.
  while ((Result = Reader->Read(&Type)) == S_OK) {
    if (Type == XmlNodeType_Element) {
      TManifestElement Element;
      // The path extends the innermost open element's path, or starts fresh at the root.
      Element.Path = (Open.empty() ? L"" : Elements[Open.back()].Path + L"/") +
                     ReaderString(&IXmlReader::GetLocalName, Reader.Get());
      Element.Namespace = ReaderString(&IXmlReader::GetNamespaceUri, Reader.Get());
      const bool Empty = Reader->IsEmptyElement();
      for (HRESULT More = Reader->MoveToFirstAttribute(); More == S_OK; More = Reader->MoveToNextAttribute()) {
        // Namespace declarations arrive as attributes in the xmlns namespace and are skipped.
        if (ReaderString(&IXmlReader::GetNamespaceUri, Reader.Get()) == XmlnsNamespace) continue;
        Element.Attributes[ReaderString(&IXmlReader::GetLocalName, Reader.Get())] =
            ReaderString(&IXmlReader::GetValue, Reader.Get());
      }
      Elements.push_back(std::move(Element));
      // A self-closing element gets no EndElement node, so it is never pushed onto Open.
      if (!Empty) Open.push_back(Elements.size() - 1);
    } else if (Type == XmlNodeType_EndElement) {
      // Each EndElement closes the innermost open element.
      Open.pop_back();
    } else if (Type == XmlNodeType_Text && !Open.empty()) {
      Elements[Open.back()].Text += ReaderString(&IXmlReader::GetValue, Reader.Get());
    }
  }
  if (FAILED(Result)) return std::nullopt;
  return Elements;
}

// The pointers point into Elements and stay valid only while it is unchanged.
std::vector<const TManifestElement*> ElementsAt(const std::vector<TManifestElement>& Elements, const std::wstring& Path,
                                                const std::wstring& Namespace) {
  std::vector<const TManifestElement*> Found;
  for (const auto& Element : Elements)
    if (Element.Path == Path && Element.Namespace == Namespace) Found.push_back(&Element);
  return Found;
}

// Used for GUIDs, which may be written in either case.
std::wstring Lower(std::wstring Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), [](wchar_t C) { return std::towlower(C); });
  return Text;
}

class ManifestTest : public testing::Test {
 protected:
  // A failed ASSERT in SetUp stops the test before its body runs.
  void SetUp() override {
    auto Read = ReadManifest();
    ASSERT_TRUE(Read) << "no manifest resource 1, or it is not well-formed XML";
    FElements = std::move(*Read);
  }
  std::vector<TManifestElement> FElements;
};

TEST_F(ManifestTest, CarriesEachSettingOnceInItsNamespace) {
  struct TCase {
    const wchar_t* Path;
    const wchar_t* Namespace;
    const wchar_t* Attribute;  // null: the element's text
    const wchar_t* Value;
  };
  constexpr wchar_t CommonControls[] = L"assembly/dependency/dependentAssembly/assemblyIdentity";
  constexpr wchar_t ExecutionLevel[] = L"assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel";
  const TCase Cases[] = {
      {L"assembly", AsmV1, L"manifestVersion", L"1.0"},
      {CommonControls, AsmV1, L"type", L"win32"},
      {CommonControls, AsmV1, L"name", L"Microsoft.Windows.Common-Controls"},
      {CommonControls, AsmV1, L"version", L"6.0.0.0"},
      {CommonControls, AsmV1, L"processorArchitecture", L"*"},
      {CommonControls, AsmV1, L"publicKeyToken", L"6595b64144ccf1df"},
      {CommonControls, AsmV1, L"language", L"*"},
      {ExecutionLevel, AsmV3, L"level", L"asInvoker"},
      {ExecutionLevel, AsmV3, L"uiAccess", L"false"},
      {L"assembly/application/windowsSettings/dpiAware", WindowsSettings2005, nullptr, L"true/pm"},
      {L"assembly/application/windowsSettings/dpiAwareness", WindowsSettings2016, nullptr, L"PerMonitorV2"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(Case.Path) << " " << (Case.Attribute ? Case.Attribute : L"text"));
    auto Found = ElementsAt(FElements, Case.Path, Case.Namespace);
    // Exactly one match is required, so a duplicated setting fails as well as a missing one.
    ASSERT_EQ(Found.size(), 1u);
    if (Case.Attribute) {
      auto Attribute = Found[0]->Attributes.find(Case.Attribute);
      ASSERT_NE(Attribute, Found[0]->Attributes.end());
      EXPECT_EQ(Attribute->second, Case.Value);
    } else {
      EXPECT_EQ(Found[0]->Text, Case.Value);
    }
  }
}

TEST_F(ManifestTest, DeclaresExactlyTheFiveSupportedSystems) {
  // A multiset makes a duplicated declaration show up as an extra entry.
  const std::multiset<std::wstring> Expected = {
      L"{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10
  };
  std::multiset<std::wstring> Declared;
  for (const auto* Element :
       ElementsAt(FElements, L"assembly/compatibility/application/supportedOS", CompatibilityV1)) {
    auto Id = Element->Attributes.find(L"Id");
    // An element without an Id enters as "(no Id)", which makes the comparison fail.
    Declared.insert(Id == Element->Attributes.end() ? L"(no Id)" : Lower(Id->second));
  }
  EXPECT_EQ(Declared, Expected);
}

}  // namespace
