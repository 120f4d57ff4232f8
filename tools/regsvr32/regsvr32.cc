// regsvr32 [/u] [/s] LIBRARY
//
// Registers a server library by calling its DllRegisterServer entry point (/u: unregisters
// it through DllUnregisterServer). Reports the outcome as the platform's message box does in
// a program without a window, "RegSvr32: text" on standard error; /s reports nothing.
// Switches may start with '/' or '-' and are read in any case.
//
// Exit status: 0 done; 1 bad command line; 3 the library cannot be loaded; 4 it lacks the
// entry point; 5 the entry point reported a failure.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/process/shared_library.h"

namespace {

constexpr int kBadCommandLine = 1;
constexpr int kCannotLoad = 3;
constexpr int kNoEntryPoint = 4;
constexpr int kEntryPointFailed = 5;

struct Options {
  bool unregister = false;
  bool silent = false;
  std::string library;
};

void Report(const Options& options, const std::string& text) {
  if (!options.silent) std::cerr << "RegSvr32: " << text << "\n";
}

// Fills `options`; returns an error text for a bad command line.
std::string ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.size() == 2 && (arg[0] == '/' || arg[0] == '-')) {
      char flag = static_cast<char>(arg[1] | 0x20);
      if (flag == 'u') {
        options.unregister = true;
        continue;
      }
      if (flag == 's') {
        options.silent = true;
        continue;
      }
      return "Unrecognized flag: " + arg;
    }
    if (!options.library.empty()) return "Only one library may be named: " + arg;
    options.library = arg;
  }
  if (options.library.empty())
    return "No library name was given.\n\nUsage: regsvr32 [/u] [/s] LIBRARY";
  return "";
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved.string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (std::string error = ParseArguments(argc, argv, options); !error.empty()) {
    Report(options, error);
    return kBadCommandLine;
  }
  std::string path = Absolute(options.library);
  vexa::platform::SharedLibrary library;
  try {
    library = vexa::platform::SharedLibrary::Load(path);
  } catch (const std::runtime_error& why) {
    Report(options, "LoadLibrary(\"" + options.library + "\") failed - " + why.what() + ".");
    return kCannotLoad;
  }
  const char* entry = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto function = reinterpret_cast<int32_t (*)()>(library.Find(entry));
  if (function == nullptr) {
    Report(options, options.library + " was loaded, but the " + entry +
                        " entry point was not found.\n\nThis file can not be " +
                        (options.unregister ? "unregistered." : "registered."));
    return kNoEntryPoint;
  }
  int32_t status = function();
  library = vexa::platform::SharedLibrary();  // unloaded before the report
  if (status != 0) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(status));
    Report(options,
           std::string(entry) + " in " + options.library + " failed.\nReturn code was: " + code);
    return kEntryPointFailed;
  }
  Report(options, std::string(entry) + " in " + options.library + " succeeded.");
  return 0;
}
