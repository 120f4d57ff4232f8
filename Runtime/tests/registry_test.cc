// The Registry class, created by identifier and called by name, over the registry stand-in.
#include <cstring>
#include <string>
#include <vector>

#include "automation/conversion.h"
#include "platform/registry/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "runtime_fixture.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Get;
using automation::Put;
using automation::Variant;
using automation::VarType;

// The HKEY_CURRENT_USER root, as the signed 32-bit value that the class calls take.
constexpr int32_t kCurrentUser = static_cast<int32_t>(0x80000001);
const std::u16string kKey = u"Software\\Vexa Test";

class RegistryTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Each test creates its own object, so root values written through Put do not carry over from
    // one test to the next.
    registry_ = Create(u"RTKV2010R0709.Registry");
  }

  Variant Query(const std::u16string& path, const std::u16string& value) {
    return Call(registry_, u"regQuery_A_Key", {kCurrentUser, path, value});
  }
  void Store(const std::u16string& value, Variant data) {
    Call(registry_, u"regCreate_Key_Value", {kCurrentUser, kKey, value, std::move(data)});
  }
  // The stored type and data size of a value, read past the class.
  std::pair<platform::DWORD, platform::DWORD> Stored(const char* value) {
    platform::HKEY key = 0;
    platform::RegOpenKeyA(platform::kHkeyCurrentUser, "Software\\Vexa Test", &key);
    platform::DWORD type = 0, size = 0;
    // A null data pointer asks only for the type and the size.
    platform::RegQueryValueExA(key, value, nullptr, &type, nullptr, &size);
    platform::RegCloseKey(key);
    return {type, size};
  }

  Variant registry_;
};

// A missing key reads as a single space, while a missing value under an existing key reads as an
// empty string.
TEST_F(RegistryTest, MissingKeysAndValuesReadDifferently) {
  Variant missing_key = Query(u"Software\\No Such Key", u"x");
  EXPECT_EQ(missing_key.AsString(), u" ");
  Call(registry_, u"regCreate_A_Key", {kCurrentUser, kKey});
  Variant missing_value = Query(kKey, u"x");
  EXPECT_EQ(missing_value.type(), VarType::kBstr);
  EXPECT_EQ(missing_value.AsString(), u"");
}

TEST_F(RegistryTest, StoresNumbersAsDwordsAndTextTrimmed) {
  struct Case {
    const char* name;
    Variant data;
    platform::DWORD type;
    platform::DWORD size;
    Variant read_back;
  };
  // Numeric text is stored as a DWORD, so "0123" reads back as 123. Other text is trimmed and
  // stored as REG_SZ with its terminator, so "abc" takes 4 bytes. True becomes -1, 2.5 becomes 2
  // and an empty variant becomes 0. Null becomes a 1-byte empty string, and a character outside
  // code page 1252 becomes '?'.
  const Case cases[] = {
      {"FortyTwo", Variant(u"42"), platform::kRegDword, 4, Variant(int32_t{42})},
      {"Leading", Variant(u"0123"), platform::kRegDword, 4, Variant(int32_t{123})},
      {"Text", Variant(u"  abc  "), platform::kRegSz, 4, Variant(u"abc")},
      {"True", Variant(true), platform::kRegDword, 4, Variant(int32_t{-1})},
      {"Half", Variant(2.5), platform::kRegDword, 4, Variant(int32_t{2})},
      {"Empty", Variant(), platform::kRegDword, 4, Variant(int32_t{0})},
      {"Null", Variant::Null(), platform::kRegSz, 1, Variant(u"")},
      {"Word", Variant(u"Vi\u1EC7t"), platform::kRegSz, 5, Variant(u"Vi?t")},  // code page 1252
  };
  for (const Case& c : cases) {
    Store(std::u16string(c.name, c.name + std::char_traits<char>::length(c.name)), c.data);
    EXPECT_EQ(Stored(c.name), std::make_pair(c.type, c.size)) << c.name;
    Variant read = Query(kKey, std::u16string(c.name, c.name + std::strlen(c.name)));
    EXPECT_TRUE(automation::Identical(read, c.read_back)) << c.name;
  }
}

TEST_F(RegistryTest, OverflowIsRaisedAfterTheKeyWasCreated) {
  // "1E20" does not fit a DWORD, so error 6 is raised; the key was already created by then, and no
  // value is left behind.
  EXPECT_EQ(ErrorOf([&] { Store(u"Big", Variant(u"1E20")); }), 6);
  EXPECT_TRUE(Call(registry_, u"regDoes_Key_Exist", {kCurrentUser, kKey}).AsBool());
  EXPECT_EQ(Query(kKey, u"Big").AsString(), u"");
}

// Values of other types, written here directly, read back as empty strings through the class.
TEST_F(RegistryTest, OtherValueTypesReadAsEmpty) {
  platform::HKEY key = 0;
  platform::RegCreateKeyA(platform::kHkeyCurrentUser, "Software\\Vexa Test", &key);
  const uint8_t bytes[] = {'%', 'x', '%', 0};
  platform::RegSetValueExA(key, "Expand", 0, platform::kRegExpandSz, bytes, sizeof bytes);
  platform::RegSetValueExA(key, "Binary", 0, platform::kRegBinary, bytes, sizeof bytes);
  platform::RegCloseKey(key);
  EXPECT_EQ(Query(kKey, u"Expand").AsString(), u"");
  EXPECT_EQ(Query(kKey, u"Binary").AsString(), u"");
}

// regDelete_Sub_Key removes a value and returns empty even when the key is missing.
// regDelete_A_Key returns false while the target still has subkeys or its parent is missing, so
// the nested keys must be removed from the deepest up. An empty path counts as existing, and
// creating a key that already exists returns empty.
TEST_F(RegistryTest, DeletesValuesAndKeysWithoutSubkeysOnly) {
  Call(registry_, u"regCreate_A_Key", {kCurrentUser, kKey + u"\\Inner\\Deeper"});
  Store(u"v", Variant(u"x"));
  EXPECT_TRUE(Call(registry_, u"regDelete_Sub_Key", {kCurrentUser, kKey, u"v"}).IsEmpty());
  EXPECT_EQ(Query(kKey, u"v").AsString(), u"");
  EXPECT_TRUE(
      Call(registry_, u"regDelete_Sub_Key", {kCurrentUser, u"Software\\None", u"v"}).IsEmpty());

  EXPECT_FALSE(Call(registry_, u"regDelete_A_Key", {kCurrentUser, kKey, u"Inner"}).AsBool());
  EXPECT_FALSE(
      Call(registry_, u"regDelete_A_Key", {kCurrentUser, u"Software\\None", u"Inner"}).AsBool());
  EXPECT_TRUE(
      Call(registry_, u"regDelete_A_Key", {kCurrentUser, kKey + u"\\Inner", u"Deeper"}).AsBool());
  EXPECT_TRUE(Call(registry_, u"regDelete_A_Key", {kCurrentUser, kKey, u"Inner"}).AsBool());
  EXPECT_FALSE(Call(registry_, u"regDoes_Key_Exist", {kCurrentUser, kKey + u"\\Inner"}).AsBool());
  EXPECT_TRUE(Call(registry_, u"regDoes_Key_Exist", {kCurrentUser, u""}).AsBool());
  EXPECT_TRUE(Call(registry_, u"regCreate_A_Key", {kCurrentUser, kKey}).IsEmpty());
}

// Root values are matched by name without regard to case and are kept per object: writing 5 on one
// object leaves a new object with the default.
TEST_F(RegistryTest, RootPropertiesBelongToEachObject) {
  EXPECT_EQ(Get(registry_, u"HKEY_LOCAL_MACHINE").AsI4(), static_cast<int32_t>(0x80000002));
  EXPECT_EQ(Get(registry_, u"hkey_dyn_data").AsI4(), static_cast<int32_t>(0x80000006));
  Put(registry_, u"HKEY_LOCAL_MACHINE", Variant(int32_t{5}));
  EXPECT_EQ(Get(registry_, u"HKEY_LOCAL_MACHINE").AsI4(), 5);
  Variant other = Create(u"RTKV2010R0709.Registry");
  EXPECT_EQ(Get(other, u"HKEY_LOCAL_MACHINE").AsI4(), static_cast<int32_t>(0x80000002));
}

TEST_F(RegistryTest, MainTestsItselfAndLeavesNoTrace) {
  std::vector<platform::MessageBoxRequest> boxes;
  // Collects each message box and answers OK, so nothing is shown; the presenter is reset to null
  // after the second Main call.
  platform::SetMessageBoxPresenter([&](const platform::MessageBoxRequest& request) {
    boxes.push_back(request);
    return platform::kIdOk;
  });
  Call(registry_, u"regCreate_A_Key", {kCurrentUser, u"Software"});
  Call(registry_, u"Main");
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(Call(registry_, u"regDoes_Key_Exist", {kCurrentUser, u"Software\\AAA-Registry Test"})
                   .AsBool());

  // With a subkey under Products, the delete fails and says so.
  Call(registry_, u"regCreate_A_Key",
       {kCurrentUser, u"Software\\AAA-Registry Test\\Products\\Extra"});
  Call(registry_, u"Main");
  platform::SetMessageBoxPresenter(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Failed to delete requested subkey!    ");
  EXPECT_EQ(boxes[0].caption, "Registry Key Delete");
  EXPECT_EQ(boxes[0].type, 48u);
}

// The form carries four texts; the last one, txtChkReturn, has the same 831 characters that
// SmChkVar returns in the startup tests.
TEST_F(RegistryTest, ShowformShowsTheScriptForm) {
  platform::FormRequest shown;
  platform::SetFormPresenter([&](const platform::FormRequest& form) { shown = form; });
  Call(registry_, u"showform");
  platform::SetFormPresenter(nullptr);
  EXPECT_EQ(shown.title, "Form for declare string");
  ASSERT_EQ(shown.texts.size(), 4u);
  EXPECT_EQ(shown.texts[0].first, "txtEnv");
  EXPECT_EQ(shown.texts[0].second.size(), 1227u);
  EXPECT_EQ(shown.texts[3].first, "txtChkReturn");
  EXPECT_EQ(shown.texts[3].second.size(), 831u);
}

}  // namespace
}  // namespace vexa::runtime
