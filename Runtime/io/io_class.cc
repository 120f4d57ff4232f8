/*
 * Exposes the Io automation class: helpers for processes, windows, volume information and shell
 * commands, plus network time and share lookups in editions that enable them. Describe binds each
 * script-visible method to a wrapper that converts its Variant arguments, calls the member and
 * writes by-reference arguments back. Texts pass through the ANSI code page wherever the platform
 * call is an ANSI one, and the converted text is what callers get back. A network status that is
 * not success becomes an automation failure under the Win32 facility, and file-system-object
 * errors are raised again under that object's name.
 */
#include "runtime/io/io_class.h"

#include <cstdio>
#include <iterator>
#include <optional>

#include "automation/error.h"
#include "automation/type_library.h"
#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/fs/drives.h"
#include "platform/home/settings.h"
#include "platform/netclock/remote_time.h"
#include "platform/process/start.h"
#include "platform/process/terminate.h"
#include "platform/text/ascii.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"

namespace vexa::runtime {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Date;
using automation::Param;
using automation::Variant;
using automation::VarType;

// TimeOfDayInfo must hold exactly as many 4-byte slots as kTimeOfDayInfoFields lists, so the
// record the library registers matches the structure field for field.
static_assert(sizeof(platform::TimeOfDayInfo) == std::size(kTimeOfDayInfoFields) * 4);

namespace {

// The volume-name buffer: 14 characters with the terminating null.
constexpr size_t kLabelBufferChars = 14;
// Failure codes of the network calls are platform error numbers under this facility.
constexpr int32_t kWin32Facility = static_cast<int32_t>(0x80070000);

// `text` as an ANSI call receives it, back in UTF-16.
std::u16string ThroughAnsi(const std::u16string& text) {
  // Converting to the ANSI code page and back replaces any character that page cannot hold, which
  // gives the text an ANSI call actually receives.
  return platform::AnsiToUtf16(platform::Utf16ToAnsi(text));
}

std::string Utf8(const std::u16string& text) {
  return platform::Utf16ToUtf8(text);
}

bool IsBlank(const std::u16string& text) {
  return text.find_first_not_of(u' ') == std::u16string::npos;
}

std::u16string SerialText(uint32_t serial) {
  char text[10];
  // The high and low 16 bits print as four hex digits each, so 0x1234ABCD gives "1234-ABCD"; those
  // nine characters and the null fit the ten-character buffer.
  std::snprintf(text, sizeof text, "%04X-%04X", serial >> 16, serial & 0xFFFF);
  return platform::Utf8ToUtf16(text);
}

std::u16string NetworkErrorText(uint32_t status) {
  // Only the bad-network-path status has its own wording; any other status number is quoted in the
  // message.
  if (status == platform::kErrorBadNetPath) return u"The network path was not found.";
  return u"The server's time of day could not be read (error " +
         platform::Utf8ToUtf16(std::to_string(status)) + u").";
}

// Raises a failure of the scripting runtime's file-system object with its own number.
[[noreturn]] void RaiseScriptingError(const platform::ScriptingError& error) {
  automation::RaiseFailure(automation::FailureCodeOf(error.number()), u"Scripting.FileSystemObject",
                           platform::Utf8ToUtf16(error.what()));
}

}  // namespace

Io::Io(const ClassInfo& info) : Object(info) {}

ClassInfo Io::Describe(const Edition& edition) {
  // Every text parameter is a by-reference BSTR, so the wrappers below can write converted values
  // back to the caller.
  auto text = [](const char* name) { return Param(name, VarType::kBstr).ByRef(); };
  ClassBuilder<Io> builder("Io");
  builder
      .Method(
          "KillProcess", VarType::kBool,
          {Param("hProcessID", VarType::kI4),
           Param("ExitCode", VarType::kI4).Optional(Variant(int32_t{0}))},
          [](Io&, std::span<Variant> a) { return Variant(KillProcess(a[0].AsI4(), a[1].AsI4())); })
      .Method("GetVolumeInfor", VarType::kEmpty,
              {text("PathName"), text("DrvVolumename"), text("DrvSerialNo")},
              [](Io&, std::span<Variant> a) {
                // The label starts empty and the serial keeps the caller's value, so a failed
                // volume lookup changes only the path and the label.
                std::u16string path = a[0].AsString(), label, serial = a[2].AsString();
                GetVolumeInfor(path, label, serial);
                a[0] = Variant(path);
                a[1] = Variant(label);
                a[2] = Variant(serial);
                return Variant();
              })
      .Method("Exam_GetVolumeinfor", VarType::kEmpty, {},
              [](Io& self, std::span<Variant>) {
                self.Exam_GetVolumeinfor();
                return Variant();
              })
      .Method("CmdExec", VarType::kI4, {text("sCmd"), Param("show_yn", VarType::kI2).ByRef()},
              [](Io&, std::span<Variant> a) {
                std::u16string command = a[0].AsString();
                // Only the command is written back; the show flag is read and left as passed.
                int32_t result = CmdExec(command, a[1].AsI2());
                a[0] = Variant(command);
                return Variant(result);
              })
      .Method("ExitFox", VarType::kEmpty, {Param("nHwnd", VarType::kI4).ByRef()},
              [](Io&, std::span<Variant> a) {
                ExitFox(a[0].AsI4());
                return Variant();
              })
      .Method("SizeOfFile", VarType::kEmpty, {}, [](Io&, std::span<Variant>) { return Variant(); });
  // The network members exist only in editions that set io_network_members, the same flag that
  // registers their time-of-day record.
  if (edition.io_network_members) {
    builder
        .Method("GetRemoteTime", VarType::kDate, {text("ServerName")},
                [](Io&, std::span<Variant> a) { return Variant(GetRemoteTime(a[0].AsString())); })
        .Method("GetSharedName", VarType::kVariant, {text("cPath")},
                [](Io&, std::span<Variant> a) { return Variant(GetSharedName(a[0].AsString())); })
        .Method("GetComputerNameFromSharedName", VarType::kVariant, {text("cSharedPath")},
                [](Io&, std::span<Variant> a) {
                  return Variant(GetComputerNameFromSharedName(a[0].AsString()));
                });
  }
  return builder.Build();
}

bool Io::KillProcess(int32_t process_id, int32_t exit_code) {
  // A negative exit code wraps to its unsigned form, so -1 becomes 0xFFFFFFFF.
  return platform::TerminateProcess(process_id, static_cast<uint32_t>(exit_code));
}

void Io::GetVolumeInfor(std::u16string& path, std::u16string& label, std::u16string& serial) {
  path = ThroughAnsi(path);
  // Fourteen spaces are the result when the lookup fails; a successful lookup replaces them.
  label = std::u16string(kLabelBufferChars, u' ');
  std::optional<platform::VolumeInformation> volume =
      platform::GetVolumeInformation(Utf8(path), kLabelBufferChars, *platform::LoadSettings());
  if (!volume) return;
  label = ThroughAnsi(platform::Utf8ToUtf16(volume->label));
  // The label is cut at its first null, and an empty or all-space label then reads as "(no
  // label)".
  label = label.substr(0, label.find(u'\0'));
  if (IsBlank(label)) label = u"(no label)";
  serial = SerialText(volume->serial_number);
}

void Io::Exam_GetVolumeinfor() {
  std::u16string path = u"c:\\", label, serial;
  GetVolumeInfor(path, label, serial);
  std::u16string text = u"  Drive Statistics for :  " + platform::AsciiUpper(path) +
                        u"\r  Volume Label " + label + u"\r  Volume Serial No :" + serial;
  // The title is the library's project name, or empty when the class has no library.
  platform::MessageBox(Utf8(text), Class()->library ? Class()->library->project() : "",
                       platform::kMbOk);
}

int32_t Io::CmdExec(std::u16string& command, int16_t show) {
  std::string ansi = platform::Utf16ToAnsi(command);
  command = platform::AnsiToUtf16(ansi);
  // The command is run in its ANSI round-trip form, the same text that is written back to the
  // caller.
  return static_cast<int32_t>(platform::WinExec(Utf8(command), show).code);
}

void Io::ExitFox(int32_t window) {
  platform::DestroyWindow(window);
}

Date Io::GetRemoteTime(const std::u16string& server_name) {
  std::u16string server;
  // A blank name leaves the server empty; any other name gets a leading pair of backslashes unless
  // it already starts with one, so "srv" becomes "\\srv".
  if (!IsBlank(server_name)) {
    server = server_name.starts_with(u"\\\\") ? server_name : u"\\\\" + server_name;
  }
  // The structure holds UTC fields and tod_timezone in minutes west of UTC, so subtracting it
  // gives the server's local time: 23:50 with a timezone of -420 becomes minute 470, that is 07:50
  // of the next day.
  platform::TimeOfDayInfo tod;
  uint32_t status = platform::NetRemoteTOD(Utf8(server), tod);
  if (status != platform::kNerrSuccess) {
    // The failure code keeps only the low 16 bits of the status, under the Win32 facility.
    automation::RaiseFailure(kWin32Facility | static_cast<int32_t>(status & 0xFFFF), u"",
                             NetworkErrorText(status));
  }
  // Minutes outside 0 to 59 carry into hours and days in either direction.
  return automation::MakeDate(tod.tod_year, tod.tod_month, tod.tod_day, tod.tod_hours,
                              tod.tod_mins - tod.tod_timezone, tod.tod_secs);
}

std::u16string Io::GetSharedName(const std::u16string& path) {
  // The settings are loaded once and serve both drive calls.
  std::shared_ptr<const platform::Settings> settings = platform::LoadSettings();
  try {
    std::string drive_name = platform::GetDriveName(Utf8(path), *settings);
    platform::DriveObject drive = platform::GetDrive(drive_name, *settings);
    // A drive that is not a network drive gives an empty text rather than an error.
    if (drive.type != platform::ScriptingDriveType::kNetwork) return u"";
    return platform::Utf8ToUtf16(drive.share_name);
  } catch (const platform::ScriptingError& error) {
    // Errors of the drive lookups surface as failures of Scripting.FileSystemObject; this call
    // does not return.
    RaiseScriptingError(error);
  }
}

std::u16string Io::GetComputerNameFromSharedName(const std::u16string& shared_path) {
  size_t index = shared_path.find(u'\\', 2);  // from the third character on
  if (index == std::u16string::npos) return u"";
  size_t position = index + 1;  // counted from 1
  // The 1-based position must fit a 16-bit integer, so a backslash at index 32767 or beyond raises
  // overflow (6).
  if (position > 32767) automation::RaiseError(automation::kErrOverflow);
  // For "\\srv\share" the first backslash from index 2 is at 5, so the position is 6 and the
  // result is the three characters "srv"; a text with no later backslash returns "" above.
  return shared_path.substr(2, position - 3);
}

}  // namespace vexa::runtime
