/*
 * Exposes the Registry automation class: seven root properties and methods that open, create,
 * query and delete keys and values through the ANSI registry calls. Roots are plain 32-bit numbers
 * that a script may overwrite; Root turns a number back into a key handle, and OpenKey closes each
 * key it opened when the method returns. Texts go to the ANSI code page on the way in and back to
 * UTF-16 on the way out. Main runs the methods in turn under a test key, and showform shows the
 * stored FoxPro scripts in a modal form.
 */
#include "runtime/registry/registry_class.h"

#include <string>
#include <vector>

#include "automation/conversion.h"
#include "platform/codepage/code_page.h"
#include "platform/registry/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "runtime/scripts/frmdeclare.h"

namespace vexa::runtime {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Param;
using automation::Variant;
using automation::VarType;
namespace reg = vexa::platform;

namespace {

// The property names, in the same order as roots_.
constexpr const char* kRootNames[7] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

std::string Ansi(const std::u16string& text) {
  return platform::Utf16ToAnsi(text);
}

// An open key, closed when the object goes.
class OpenKey {
 public:
  ~OpenKey() {
    if (handle_ != 0) reg::RegCloseKey(handle_);
  }
  reg::HKEY* out() { return &handle_; }
  reg::HKEY get() const { return handle_; }
  // A non-zero handle is how the methods below tell that an open or create succeeded.
  explicit operator bool() const { return handle_ != 0; }

 private:
  reg::HKEY handle_ = 0;
};

reg::HKEY Root(int32_t root) {
  return static_cast<reg::HKEY>(root);
}

std::u16string TrimSpaces(std::u16string text) {
  // Only spaces are trimmed, from both ends: "  ab " gives "ab", and an all-space text gives "".
  size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return u"";
  size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

// Numbers, Booleans, Empty and strings that read as a number are stored as numbers.
bool IsNumericData(const Variant& data) {
  // Numeric types, Booleans and Empty always count; a string counts when IsNumeric accepts it, so
  // "42" is stored as a DWORD.
  switch (data.type()) {
    case VarType::kI2:
    case VarType::kI4:
    case VarType::kR8:
    case VarType::kCurrency:
    case VarType::kBool:
    case VarType::kEmpty:
      return true;
    case VarType::kBstr:
      return automation::IsNumeric(data.AsString());
    default:
      return false;
  }
}

std::u16string Arg(std::span<Variant> args, size_t i) {
  return args[i].AsString();
}

}  // namespace

Registry::Registry(const ClassInfo& info) : Object(info) {
  // The seven predefined roots are taken as consecutive values from HKEY_CLASSES_ROOT, matching
  // the order of kRootNames.
  for (int i = 0; i < 7; ++i) roots_[i] = static_cast<int32_t>(reg::kHkeyClassesRoot + i);
}

ClassInfo Registry::Describe(const Edition&) {
  ClassBuilder<Registry> builder("Registry");
  for (int i = 0; i < 7; ++i) {
    // Each root is a read-write property; writing one changes the number it returns and, for
    // HKEY_CURRENT_USER, the root Main uses.
    builder.Property(
        kRootNames[i], VarType::kI4,
        [i](Registry& self, std::span<Variant>) { return Variant(self.roots_[i]); },
        [i](Registry& self, std::span<Variant> args) {
          self.roots_[i] = args[0].AsI4();
          return Variant();
        });
  }
  auto root = [] { return Param("lngRootKey", VarType::kI4); };
  auto path = [] { return Param("strRegKeyPath", VarType::kBstr); };
  auto sub = [] { return Param("strRegSubKey", VarType::kBstr); };
  builder
      .Method("regDelete_Sub_Key", VarType::kVariant, {root(), path(), sub()},
              [](Registry& self, std::span<Variant> a) {
                self.regDelete_Sub_Key(a[0].AsI4(), Arg(a, 1), Arg(a, 2));
                return Variant();
              })
      .Method("regDoes_Key_Exist", VarType::kBool, {root(), path()},
              [](Registry& self, std::span<Variant> a) {
                return Variant(self.regDoes_Key_Exist(a[0].AsI4(), Arg(a, 1)));
              })
      .Method("regQuery_A_Key", VarType::kVariant, {root(), path(), sub()},
              [](Registry& self, std::span<Variant> a) {
                return self.regQuery_A_Key(a[0].AsI4(), Arg(a, 1), Arg(a, 2));
              })
      .Method("regCreate_Key_Value", VarType::kEmpty,
              {root(), path(), sub(), Param("varRegData", VarType::kVariant).ByRef()},
              [](Registry& self, std::span<Variant> a) {
                // a[3] is handed over as the by-reference Variant itself and is dereferenced
                // inside.
                self.regCreate_Key_Value(a[0].AsI4(), Arg(a, 1), Arg(a, 2), a[3]);
                return Variant();
              })
      .Method("regCreate_A_Key", VarType::kVariant, {root(), path()},
              [](Registry& self, std::span<Variant> a) {
                self.regCreate_A_Key(a[0].AsI4(), Arg(a, 1));
                return Variant();
              })
      .Method("regDelete_A_Key", VarType::kBool,
              {root(), path(), Param("strRegKeyName", VarType::kBstr)},
              [](Registry& self, std::span<Variant> a) {
                return Variant(self.regDelete_A_Key(a[0].AsI4(), Arg(a, 1), Arg(a, 2)));
              })
      .Method("Main", VarType::kEmpty, {},
              [](Registry& self, std::span<Variant>) {
                self.Main();
                return Variant();
              })
      .Method("showform", VarType::kEmpty, {}, [](Registry& self, std::span<Variant>) {
        self.showform();
        return Variant();
      });
  return builder.Build();
}

bool Registry::regDoes_Key_Exist(int32_t root, const std::u16string& path) {
  OpenKey key;
  // The open's result code is not read; the key counts as existing exactly when a handle came
  // back.
  reg::RegOpenKeyA(Root(root), Ansi(path).c_str(), key.out());
  return static_cast<bool>(key);
}

Variant Registry::regQuery_A_Key(int32_t root, const std::u16string& path,
                                 const std::u16string& value_name) {
  OpenKey key;
  reg::RegOpenKeyA(Root(root), Ansi(path).c_str(), key.out());
  // A key that does not open gives a single space, which callers can tell apart from the empty
  // text of a missing value or an unsupported type.
  if (!key) return Variant(std::u16string(u" "));
  std::string name = Ansi(value_name);
  reg::DWORD type = 0;
  reg::DWORD size = 0;
  // This first query only learns the value's type and its size in bytes; a missing value leaves
  // type 0 and falls through to the empty result.
  reg::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
  if (type == reg::kRegSz) {
    // The buffer is size bytes long and is cut at its first null, dropping the terminator the
    // registry stores.
    std::string buffer(size, ' ');
    if (reg::RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                              reinterpret_cast<uint8_t*>(buffer.data()), &size) != 0) {
      return Variant(std::u16string());
    }
    return Variant(platform::AnsiToUtf16(buffer.substr(0, buffer.find('\0'))));
  }
  if (type == reg::kRegDword) {
    uint32_t number = 0;
    reg::DWORD four = sizeof number;
    if (reg::RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                              reinterpret_cast<uint8_t*>(&number), &four) != 0) {
      return Variant(std::u16string());
    }
    // The DWORD's bits are read as a signed number, so 0xFFFFFFFF comes back as -1.
    return Variant(static_cast<int32_t>(number));
  }
  return Variant(std::u16string());
}

void Registry::regCreate_Key_Value(int32_t root, const std::u16string& path,
                                   const std::u16string& value_name, const Variant& data) {
  // The argument arrives by reference, so the value it refers to decides how the data is stored.
  const Variant& value = data.Deref();
  bool numeric = IsNumericData(value);
  OpenKey key;
  reg::RegCreateKeyA(Root(root), Ansi(path).c_str(), key.out());
  std::string name = Ansi(value_name);
  if (numeric) {
    // Out of the 32-bit range this raises overflow (6) after the key was created.
    uint32_t number = static_cast<uint32_t>(automation::ToI4(value));
    reg::RegSetValueExA(key.get(), name.c_str(), 0, reg::kRegDword,
                        reinterpret_cast<const uint8_t*>(&number), sizeof number);
    return;
  }
  // Null stores an empty string; any other value becomes its text with spaces trimmed from both
  // ends.
  std::u16string text = value.IsNull() ? u"" : TrimSpaces(automation::ToString(value));
  std::string bytes = Ansi(text);
  // The terminating null is counted in the size written, so "ab" is stored as three bytes.
  bytes += '\0';
  reg::RegSetValueExA(key.get(), name.c_str(), 0, reg::kRegSz,
                      reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<reg::DWORD>(bytes.size()));
}

void Registry::regCreate_A_Key(int32_t root, const std::u16string& path) {
  OpenKey key;
  reg::RegCreateKeyA(Root(root), Ansi(path).c_str(), key.out());
}

void Registry::regDelete_Sub_Key(int32_t root, const std::u16string& path,
                                 const std::u16string& value_name) {
  // Removes the value named value_name under path; nothing happens when path does not open.
  if (!regDoes_Key_Exist(root, path)) return;
  OpenKey key;
  reg::RegOpenKeyA(Root(root), Ansi(path).c_str(), key.out());
  reg::RegDeleteValueA(key.get(), Ansi(value_name).c_str());
}

bool Registry::regDelete_A_Key(int32_t root, const std::u16string& path,
                               const std::u16string& key_name) {
  // The key is opened twice, once by the existence check and again here; only a zero result of the
  // deletion counts as success.
  if (!regDoes_Key_Exist(root, path)) return false;
  OpenKey key;
  reg::RegOpenKeyA(Root(root), Ansi(path).c_str(), key.out());
  return reg::RegDeleteKeyA(key.get(), Ansi(key_name).c_str()) == 0;
}

// A self-test under this object's HKEY_CURRENT_USER. Its three halt points, meant for a
// debugger, simply continue.
void Registry::Main() {
  // roots_[1] is the HKEY_CURRENT_USER property, so a value written to that property moves the
  // whole test.
  const int32_t root = roots_[1];
  const std::u16string main_key = u"Software\\AAA-Registry Test";
  const std::u16string products = main_key + u"\\Products";
  // Products is made together with the main key, and on its own below when the main key already
  // exists without it.
  if (!regDoes_Key_Exist(root, main_key)) {
    regCreate_A_Key(root, main_key);
    regCreate_A_Key(root, products);
  }
  if (!regDoes_Key_Exist(root, products)) regCreate_A_Key(root, products);
  regCreate_Key_Value(root, products, u"StringTestData", Variant(u"22 SEP 1999"));
  regCreate_Key_Value(root, products, u"NumericTestData", Variant(int32_t{1234567890}));
  // The query results are not kept.
  regQuery_A_Key(root, products, u"StringTestData");
  regQuery_A_Key(root, products, u"NumericTestData");
  // Halt point 1.
  regCreate_Key_Value(root, products, u"StringTestData", Variant(u"September 22, 1999"));
  regQuery_A_Key(root, products, u"StringTestData");
  // Halt point 2.
  regDelete_Sub_Key(root, products, u"NumericTestData");
  // Halt point 3.
  constexpr unsigned kExclamationOk = platform::kMbIconWarning | platform::kMbOk;
  // Products goes first because the registry does not delete a key that still has subkeys; a
  // failure here stops before the main key is tried.
  if (!regDelete_A_Key(root, main_key, u"Products")) {
    platform::MessageBox("Failed to delete requested subkey!    ", "Registry Key Delete",
                         kExclamationOk);
    return;
  }
  if (!regDelete_A_Key(root, u"Software", u"AAA-Registry Test")) {
    platform::MessageBox("Failed to delete requested main key!    ", "Registry Key Delete",
                         kExclamationOk);
  }
}

void Registry::showform() {
  const ScriptStore& store = ScriptStore::Instance();
  // The form's title is the store's title, and its texts are each entry's name with its script, in
  // table order.
  platform::FormRequest form{std::string(ScriptStore::kTitle), {}};
  for (std::string_view name : store.EntryNames()) {
    form.texts.emplace_back(std::string(name), std::string(*store.Entry(name)));
  }
  platform::ShowModalForm(form);
}

}  // namespace vexa::runtime
