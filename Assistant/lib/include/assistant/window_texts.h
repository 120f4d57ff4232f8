// The texts of the window frmMain that are shown in the Vietnamese font. They are kept as the
// TCVN3 bytes the window stores them in and decoded for display (misspellings as stored).
#pragma once

#include <string>
#include <string_view>

namespace vexa::assistant {

// Decodes TCVN3 bytes to UTF-8 with the conversion engine's TCVN3 table.
std::string Tcvn3ToUtf8(std::string_view bytes);

namespace tcvn3 {

extern const std::string_view kLabel1;          // a mapped drive gives quicker access
extern const std::string_view kLabel5;          // caption of the drive list
extern const std::string_view kLabel3;          // the desktop icon
extern const std::string_view kLabel4;          // the ABC fonts
extern const std::string_view kLabel6;          // the database components (two lines)
extern const std::string_view kLblInstallCom1;  // caption of the version list
extern const std::string_view kLblInstallCom;   // "install"
extern const std::string_view kLabel8;          // what stopping serves
extern const std::string_view kLblShutdownyes;  // stop all workstations
extern const std::string_view kLabel11;         // separator bar
extern const std::string_view kLblShutdownNo;   // allow the workstations
extern const std::string_view kLblAbout;        // credit line

}  // namespace tcvn3
}  // namespace vexa::assistant
