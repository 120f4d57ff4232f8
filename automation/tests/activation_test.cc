// A server library registered with regsvr32 in a private platform home, created by its
// programmatic identifier, called, released, unloaded and unregistered.
#include "automation/activation.h"

#include <dlfcn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/call.h"
#include "automation/conversion.h"
#include "automation/error.h"
#include "automation/object.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_folder.h"

namespace vexa::automation {
namespace {

// Runs regsvr32 with `arguments`; returns its exit status and fills `messages` with what
// it wrote to standard error.
int RunRegsvr32(const std::string& arguments, std::string* messages = nullptr) {
  // The stderr file lives in a temporary folder that disappears when the function returns, after
  // it has been read.
  testing::TempFolder folder;
  std::string errors = folder.path() + "/stderr.txt";
  // The tool path is quoted here, but arguments are passed raw, so callers quote their own paths.
  std::string command = "'" + testing::BinDir() + "/regsvr32' " + arguments + " 2>'" + errors + "'";
  int status = std::system(command.c_str());
  if (messages != nullptr) *messages = testing::ReadFile(errors);
  // A run ended by a signal gives -1 instead of an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool KeyExists(const char16_t* path) {
  platform::HKEY key = 0;
  if (platform::RegOpenKeyW(platform::kHkeyClassesRoot, path, &key) != 0) return false;
  platform::RegCloseKey(key);
  return true;
}

std::u16string DefaultOf(const std::u16string& path) {
  platform::HKEY key = 0;
  // "?" tells a missing key apart from an empty default value.
  if (platform::RegOpenKeyW(platform::kHkeyClassesRoot, path.c_str(), &key) != 0) return u"?";
  char16_t text[512] = {};
  // The size is in bytes: 512 units make 1024. The zero-filled buffer ends shorter values with a
  // null.
  platform::DWORD size = sizeof text;
  platform::RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<uint8_t*>(text),
                             &size);
  platform::RegCloseKey(key);
  return text;
}

// The error that creating `prog_id` raises.
AutomationError CreationFailure(std::u16string_view prog_id) {
  // If creation unexpectedly succeeds, the failure is recorded and an empty error is returned, so
  // the caller's checks still run.
  try {
    CreateObject(prog_id);
  } catch (const AutomationError& error) {
    return error;
  }
  ADD_FAILURE() << "created";
  return AutomationError(ErrorInfo{});
}

bool IsMapped(const std::string& path) {
  // RTLD_NOLOAD only finds a library that is already mapped and never loads it. dlclose drops the
  // reference this lookup took.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

bool Contains(const std::u16string& text, std::u16string_view part) {
  return text.find(part) != std::u16string::npos;
}

class ActivationTest : public ::testing::Test {
 protected:
  // Unloading here keeps a failed test from leaving the server loaded for the next one.
  void TearDown() override { FreeUnusedLibraries(); }

  testing::ScopedPlatformHome home_;
  // The canonical path is what ends up in the registry, so InprocServer32 can be compared with it
  // exactly.
  std::string server_ = std::filesystem::canonical(VEXA_TEST_SERVER).string();
};

TEST_F(ActivationTest, RegisterCreateCallReleaseUnloadUnregister) {
  ASSERT_EQ(RunRegsvr32("/s '" + server_ + "'"), 0);
  std::u16string clsid = DefaultOf(u"VexaTest.Counter\\CLSID");
  // A braced CLSID has 32 hex digits, 4 hyphens and 2 braces: 38 characters.
  EXPECT_EQ(clsid.size(), 38u);
  EXPECT_EQ(DefaultOf(u"CLSID\\" + clsid + u"\\InprocServer32"),
            std::u16string(server_.begin(), server_.end()));
  EXPECT_EQ(DefaultOf(u"CLSID\\" + clsid + u"\\ProgID"), u"VexaTest.Counter");

  {
    Variant counter = CreateObject(u"vexatest.counter");  // any case, as the registry
    EXPECT_EQ(LoadedLibraryCount(), 1);
    EXPECT_TRUE(IsMapped(server_));
    // Add takes n by reference: the counter goes from 0 to 5, then adding 2 gives 7, and the total
    // is written back into n.
    Variant n = 5;
    std::vector<Variant> args{Variant::ByRef(n)};
    EXPECT_EQ(Invoke(counter, u"ADD", kMethod, args).AsI4(), 5);
    n = 2;
    Invoke(counter, u"add", kMethod, args);
    EXPECT_EQ(n.AsI4(), 7);               // written back across the library boundary
    EXPECT_EQ(ToI4(counter), 7);          // the default member
    // Nothing is freed, because the live counter keeps its library in use.
    EXPECT_EQ(FreeUnusedLibraries(), 0);  // an object is alive
    try {
      Call(counter, u"Divide", {0});
      ADD_FAILURE();
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.Number(), kErrDivisionByZero);
      EXPECT_EQ(error.info().description, u"Division by zero");
      EXPECT_EQ(error.info().source, u"VexaTest.Counter");
    }
    std::vector<int32_t> heard;
    Ref<Dispatch> sink = MakeEventSink(
        [&](std::u16string_view, std::span<Variant> event) { heard.push_back(ToI4(event[0])); });
    uint32_t cookie = counter.AsObject()->Advise(sink);
    Call(counter, u"Add", {1});
    EXPECT_EQ(heard, std::vector<int32_t>{8});
    counter.AsObject()->Unadvise(cookie);
  }
  // Leaving the block released the counter, so the library can now be freed.
  EXPECT_EQ(FreeUnusedLibraries(), 1);
  EXPECT_EQ(LoadedLibraryCount(), 0);
  EXPECT_FALSE(IsMapped(server_));

  // Upper-case dash switches work like /u and /s.
  ASSERT_EQ(RunRegsvr32("-U -S '" + server_ + "'"), 0);
  EXPECT_FALSE(KeyExists(u"VexaTest.Counter"));
  EXPECT_FALSE(KeyExists((u"CLSID\\" + clsid).c_str()));
  AutomationError error = CreationFailure(u"VexaTest.Counter");
  EXPECT_EQ(error.Number(), kErrCannotCreate);
  EXPECT_EQ(error.info().description,
            u"ActiveX component can't create object: the programmatic identifier "
            u"'VexaTest.Counter' is not registered");
}

TEST_F(ActivationTest, MissingLibraryIsAClearError) {
  testing::TempFolder folder;
  // The copy is registered and then deleted, so the registry points to a file that no longer
  // exists.
  std::string copy = folder.path() + "/Copy.fxp";
  std::filesystem::copy_file(server_, copy);
  ASSERT_EQ(RunRegsvr32("/s '" + copy + "'"), 0);
  std::filesystem::remove(copy);
  AutomationError error = CreationFailure(u"VexaTest.Counter");
  EXPECT_EQ(error.Number(), kErrCannotCreate);
  EXPECT_TRUE(Contains(error.info().description, u"cannot load the server library"));
}

TEST_F(ActivationTest, LibraryWithoutEntryPointsIsAClearError) {
  // This library exists but exports no server entry points. The ProgID, CLSID and InprocServer32
  // keys are written by hand to point at it.
  std::string plain = testing::BinDir() + "/libvexa_registry.so";
  platform::HKEY key = 0;
  ASSERT_EQ(platform::RegCreateKeyW(platform::kHkeyClassesRoot, u"Plain.Thing\\CLSID", &key), 0);
  const char16_t clsid[] = u"{00000000-0000-0000-0000-000000000001}";
  platform::RegSetValueExW(key, nullptr, 0, platform::kRegSz,
                           reinterpret_cast<const uint8_t*>(clsid), sizeof clsid);
  platform::RegCloseKey(key);
  ASSERT_EQ(platform::RegCreateKeyW(
                platform::kHkeyClassesRoot,
                (std::u16string(u"CLSID\\") + clsid + u"\\InprocServer32").c_str(), &key),
            0);
  std::u16string path(plain.begin(), plain.end());
  platform::RegSetValueExW(key, nullptr, 0, platform::kRegSz,
                           reinterpret_cast<const uint8_t*>(path.c_str()),
                           static_cast<platform::DWORD>((path.size() + 1) * 2));
  platform::RegCloseKey(key);
  AutomationError error = CreationFailure(u"Plain.Thing");
  EXPECT_EQ(error.Number(), kErrCannotCreate);
  EXPECT_TRUE(Contains(error.info().description, u"lacks the entry points"));
  // A library that fails this way is not kept loaded.
  EXPECT_EQ(LoadedLibraryCount(), 0);

  // An unregistered name and an empty name both fail the same way.
  EXPECT_EQ(CreationFailure(u"No.Such.Class").Number(), kErrCannotCreate);
  EXPECT_EQ(CreationFailure(u"").Number(), kErrCannotCreate);
}

TEST_F(ActivationTest, Regsvr32ReportsWhatItDid) {
  std::string messages;
  EXPECT_EQ(RunRegsvr32("'" + server_ + "'", &messages), 0);
  EXPECT_EQ(messages, "RegSvr32: DllRegisterServer in " + server_ + " succeeded.\n");
  EXPECT_EQ(RunRegsvr32("/u '" + server_ + "'", &messages), 0);
  EXPECT_EQ(messages, "RegSvr32: DllUnregisterServer in " + server_ + " succeeded.\n");
  EXPECT_EQ(RunRegsvr32("/s '" + server_ + "'", &messages), 0);
  // /s suppresses the success message.
  EXPECT_EQ(messages, "");
  // Exit codes expected: 3 when the library cannot load, 4 when the entry points are missing, 1
  // for no arguments or an unknown switch.
  EXPECT_EQ(RunRegsvr32("/tmp/does-not-exist.fxp", &messages), 3);
  EXPECT_EQ(messages.rfind("RegSvr32: LoadLibrary(\"/tmp/does-not-exist.fxp\") failed - ", 0), 0u)
      << messages;
  EXPECT_EQ(RunRegsvr32("/s '" + testing::BinDir() + "/libvexa_registry.so'"), 4);
  EXPECT_EQ(RunRegsvr32(""), 1);
  EXPECT_EQ(RunRegsvr32("/x '" + server_ + "'"), 1);
}

}  // namespace
}  // namespace vexa::automation
