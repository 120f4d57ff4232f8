// regedit [/s] FILE...
//
// Imports registry scripts (.reg files, see reg_script.h) into the registry. Without /s it
// says what it did, as the platform's message box does in a program without a window:
// "Registry Editor: text" on standard error. /s imports without a word. Switches may start
// with '/' or '-' and are read in any case.
//
// Exit status: 0 every file imported whole; 1 bad command line, or a file that cannot be read
// or is not a registry script (nothing of it imported); 2 some lines were skipped or refused
// by the registry (the rest imported).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/home/atomic_file.h"
#include "platform/registry/registry.h"
#include "reg_script.h"

namespace {

using namespace vexa;
using platform::HKEY;

constexpr int kBadInput = 1;
constexpr int kPartly = 2;

struct Tally {
  int keys = 0, values = 0, deleted_keys = 0, deleted_values = 0;
  std::vector<int> failed_lines;  // unreadable, or refused by the registry
};

bool Apply(const tools::RegOperation& op, HKEY& current, Tally& tally) {
  using Op = tools::RegOperation;
  switch (op.kind) {
    case Op::kOpenKey: {
      if (current != 0) platform::RegCloseKey(current);
      current = 0;
      if (platform::RegCreateKeyW(op.root, op.path.c_str(), &current) != 0) return false;
      ++tally.keys;
      return true;
    }
    case Op::kDeleteKey: {
      if (current != 0) platform::RegCloseKey(current);
      current = 0;
      platform::LONG status = platform::RegDeleteTreeW(op.root, op.path.c_str());
      if (status == platform::kErrorSuccess) ++tally.deleted_keys;
      return status == platform::kErrorSuccess || status == platform::kErrorFileNotFound;
    }
    case Op::kSetValue: {
      if (current == 0) return false;
      if (platform::RegSetValueExW(current, op.name.c_str(), 0, op.type,
                                   reinterpret_cast<const uint8_t*>(op.data.data()),
                                   static_cast<platform::DWORD>(op.data.size())) != 0) {
        return false;
      }
      ++tally.values;
      return true;
    }
    case Op::kDeleteValue: {
      if (current == 0) return false;
      platform::LONG status = platform::RegDeleteValueW(current, op.name.c_str());
      if (status == platform::kErrorSuccess) ++tally.deleted_values;
      return status == platform::kErrorSuccess || status == platform::kErrorFileNotFound;
    }
  }
  return false;
}

std::string Plural(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string Summary(const Tally& tally) {
  return Plural(tally.keys, "key") + " opened or created, " + Plural(tally.values, "value") +
         " written, " + Plural(tally.deleted_keys, "key") + " and " +
         Plural(tally.deleted_values, "value") + " deleted.";
}

// Imports one file; returns the exit status for it and the message to show.
int Import(const std::string& file, std::string& message) {
  std::optional<std::string> bytes;
  try {
    bytes = platform::ReadWholeFile(file);
  } catch (const std::exception&) {
  }
  if (!bytes) {
    message = "Cannot import " + file +
              ": Error opening the file. There may be a disk or file system error.";
    return kBadInput;
  }
  std::optional<tools::RegScript> script = tools::ParseRegScript(*bytes);
  if (!script) {
    message = "Cannot import " + file +
              ": The specified file is not a registry script. You can only import binary "
              "registry files from within the registry editor.";
    return kBadInput;
  }
  Tally tally;
  tally.failed_lines = script->bad_lines;
  HKEY current = 0;
  for (const tools::RegOperation& op : script->operations) {
    if (!Apply(op, current, tally)) tally.failed_lines.push_back(op.line);
  }
  if (current != 0) platform::RegCloseKey(current);
  if (tally.failed_lines.empty()) {
    message = "Information in " + file + " has been successfully entered into the registry.\n" +
              Summary(tally);
    return 0;
  }
  std::string lines;
  for (int line : tally.failed_lines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
  message = "Not all data was successfully written to the registry from " + file +
            ".\nLines not imported: " + lines + ".\n" + Summary(tally);
  return kPartly;
}

}  // namespace

int main(int argc, char** argv) {
  bool silent = false;
  std::vector<std::string> files;
  std::string bad_switch;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool is_switch = arg.size() == 2 && (arg[0] == '/' || arg[0] == '-');
    if (is_switch && (arg[1] | 0x20) == 's') {
      silent = true;
    } else if (is_switch) {
      bad_switch = arg;
    } else {
      files.push_back(arg);
    }
  }
  if (!bad_switch.empty() || files.empty()) {
    if (!silent) {
      std::cerr << "Registry Editor: "
                << (bad_switch.empty() ? "No file was given."
                                       : "Unrecognized switch " + bad_switch + ".")
                << "\nUsage: regedit [/s] FILE...\n";
    }
    return kBadInput;
  }
  int status = 0;
  for (const std::string& file : files) {
    std::string message;
    int file_status = Import(file, message);
    if (!silent) std::cerr << "Registry Editor: " << message << "\n";
    if (file_status > status) status = file_status;
  }
  return status;
}
