/*
 * Implements "net use" on top of the platform settings, which hold a share table and a drive
 * table. RunNet requires "use", keeps only /delete or /d among the switches, and sends the
 * remaining words to List, Map or Delete. Map and Delete run inside EditSettings: they re-read the
 * document being edited with ParseSettings to check shares and drives, then change the IniDocument
 * directly. They report any refusal through a result captured by reference. Refusals become
 * "System error" texts with exit code 2, and an exception from the settings layer is also returned
 * as exit code 2.
 */
#include "net_use.h"

#include <cctype>
#include <exception>

#include "platform/home/settings.h"
#include "platform/text/ascii.h"

namespace vexa::tools {
namespace {

using platform::DriveEntry;
using platform::DriveType;
using platform::EqualsIgnoreCase;

constexpr char kSuccess[] = "The command completed successfully.\n";

NetResult SystemError(int number, const std::string& text) {
  return {2, "", "System error " + std::to_string(number) + " has occurred.\n\n" + text + "\n\n"};
}

bool IsSwitch(const std::string& word) {
  return !word.empty() && word[0] == '/';
}

bool IsDeviceName(const std::string& word) {
  return word.size() == 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]));
}

// A stable serial number for a share's volume, from its name.
uint32_t SerialOfShare(const std::string& unc) {
  // Xors in each lower-cased byte and then multiplies, so names that differ only in letter case
  // get the same serial.
  uint32_t hash = 2166136261u;
  for (char c : unc) {
    hash ^= static_cast<uint8_t>(platform::AsciiLower(c));
    hash *= 16777619u;
  }
  return hash;
}

std::string ShareLabel(const std::string& unc) {
  // Takes up to 11 characters after the last backslash and upper-cases them, so "\\acctsrv\vexa"
  // gives "VEXA". With no backslash, rfind returns npos, npos + 1 wraps to 0, and the whole name
  // is used.
  return platform::AsciiUpper(unc.substr(unc.rfind('\\') + 1, 11));
}

NetResult List(const platform::Settings& settings) {
  std::string out = "Status       Local     Remote\n";
  out += "-------------------------------------------------------------------------------\n";
  for (const auto& drive : settings.drives) {
    if (drive.type != DriveType::kNetwork) continue;
    out += "OK           " + std::string(1, drive.letter) + ":        " + drive.share + "\n";
  }
  return {0, out + kSuccess, ""};
}

NetResult Map(char letter, const std::string& unc) {
  NetResult result{0, kSuccess, ""};
  platform::EditSettings([&](platform::IniDocument& doc) {
    // The drive and share tables are parsed from the document inside the edit, so the checks see
    // the same text that is about to be changed.
    platform::Settings settings = platform::ParseSettings(doc.Format());
    const platform::ShareEntry* share = settings.FindShare(unc);
    if (share == nullptr) {
      result = SystemError(67, "The network name cannot be found.");
      return;
    }
    if (settings.FindDrive(letter) != nullptr) {
      result = SystemError(85, "The local device name is already in use.");
      return;
    }
    // The stored share is the table's own spelling (share->unc), not what the user typed, so
    // "\\ACCTSRV\vexa" is recorded as "\\acctsrv\vexa".
    DriveEntry drive{letter,
                     "",
                     DriveType::kNetwork,
                     share->unc,
                     ShareLabel(share->unc),
                     SerialOfShare(share->unc)};
    platform::SetDriveSection(doc, drive);
  });
  return result;
}

NetResult Delete(char letter) {
  NetResult result{0, std::string(1, letter) + ": was deleted successfully.\n\n", ""};
  platform::EditSettings([&](platform::IniDocument& doc) {
    platform::Settings settings = platform::ParseSettings(doc.Format());
    const DriveEntry* drive = settings.FindDrive(letter);
    // Only network drives can be removed, so a local drive letter gets the same refusal as an
    // unmapped one.
    if (drive == nullptr || drive->type != DriveType::kNetwork) {
      result = SystemError(2250, "The network connection could not be found.");
      return;
    }
    // The section name "drive X" matches the "[drive D]" form the settings file uses.
    doc.RemoveSection(std::string("drive ") + letter);
  });
  return result;
}

}  // namespace

NetResult RunNet(const std::vector<std::string>& arguments) {
  if (arguments.empty() || !EqualsIgnoreCase(arguments[0], "use")) {
    return {1, "",
            "The syntax of this command is:\n\nNET USE [devicename: [\\\\computername\\sharename] "
            "[/DELETE]]\n"};
  }
  std::vector<std::string> words;
  bool remove = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (IsSwitch(word)) {
      if (EqualsIgnoreCase(word, "/delete") || EqualsIgnoreCase(word, "/d")) remove = true;
    } else {
      words.push_back(word);
    }
  }
  try {
    if (words.empty()) return List(*platform::LoadSettings());
    // The words must be a device name plus a share when mapping, or a device name alone with
    // /delete. For example, "X:" without /delete, or "X: \\s\x /delete", is refused.
    if (!IsDeviceName(words[0]) || words.size() > 2 || (remove == (words.size() == 2))) {
      return SystemError(66, "The network resource type is not correct.");
    }
    // The letter is upper-cased, so "v:" and "V:" name the same drive.
    char letter = platform::AsciiUpper(words[0][0]);
    return remove ? Delete(letter) : Map(letter, words[1]);
  } catch (const std::exception& error) {
    return {2, "", std::string(error.what()) + "\n"};
  }
}

}  // namespace vexa::tools
