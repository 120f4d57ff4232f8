/*
 * Holds four fixed FoxPro command texts under names and serves them from one process-wide
 * ScriptStore. Entry finds a text by its name regardless of case, EntryNames lists the names in
 * table order, and Text widens a text to UTF-16. The registry class's showform reads the store
 * through EntryNames and Entry.
 */
#include "runtime/scripts/frmdeclare.h"

#include <array>

#include "platform/home/ini_document.h"

namespace vexa::runtime {
namespace {

// The texts are FoxPro commands: plain ASCII, lines begun with TABs and ended with CR LF.
// clang-format off

// FoxPro environment settings, each with its comment.
constexpr char kTxtEnv[] =
    "\tSET AUTO OFF\t\t\t&&Don't flush data immediately\r\n"
    "\tSET BELL ON\t\t\t\t&&Enable bell\r\n"
    "\tSET CARRY OFF\t\t\t&&Don't carry value of current record to the new record when addnew\r\n"
    "\tSET CENT ON\t\t\t\t&&Display year with 4 character\r\n"
    "\tSET CLOCK STATUS\t\t&&Display clock to the status bar\r\n"
    "\tSET CONFIRM ON\t\t\t&&Don't exit textbox by typing last character, have to press Enter, tab or arrow keys\r\n"
    "\tSET DATE FRENCH\t\t\t&&ddmmyy\r\n"
    "\tSET DECI TO 4\t\t\t&&Dung cho sele &m_P_gia as gia\r\n"
    "\tSET DELETE ON\t\t\t&&InVisible deleted record\r\n"
    "\tSET DEVELO ON\t\t\t&&Compile before run program if any change\r\n"
    "\tSET ESCAPE OFF\t\t\t&&Don't interrupt program when press ESC\r\n"
    "\tSET EXACT OFF\t\t\t&&Don't compare 2 string exactly\r\n"
    "\tSET EXCLUSIVE OFF\t\t&&Use file in share mode\r\n"
    "\tSET HELP ON\t\t\t\t&&Enabale online help\r\n"
    "\tSET HOUR TO 24\t\t\t&&Set system clock to 24 hours format\r\n"
    "\tSET NEAR ON\t\t\t\t&&Set record pointer to the closest record if seek or locate is not found\r\n"
    "\tSET REFRESH TO 1,1\t\t&&Time to Update changes made by other user on network\r\n"
    "\tSET STAT BAR ON\t\t\t&&Enable Status bar\r\n"
    "\tSET SAFE OFF\t\t\t&&Overwrite existed file without MsgBox\r\n"
    "\tSET TALK OFF\t\t\t&&Don't display command result to screen\r\n"
    "\tSET UDFPARMS TO REFERENCE &&Pass parameter by reference\r\n"
    "\tCLEAR MACRO\t\t\t\t&&Clear all marco\r\n";

// The folder variables of the program folder m_Root (which ends in a backslash).
constexpr char kTxtSysPath[] =
    "\tk_Cod = m_Root + \"Cod\\\"\r\n"
    "\tk_Sys = m_Root + \"Sys\\\"\r\n"
    "\tk_Dbf = m_Root + \"Dbf\\\"\r\n"
    "\tk_tran = m_Root + \"tran\\\"\r\n"
    "\tk_Xoa = m_Root + \"Dbf-Xoa\\\"\r\n"
    "\tk_Mau = m_Root + \"Dbf-Mau\\\"\r\n"
    "\tk_Fxp = m_Root + \"Fxp\\\"\r\n"
    "\tk_Frx = m_Root + \"Frx\\\"\r\n"
    "\tk_Frx_NT = m_Root + \"Frx-Nt\\\"\r\n"
    "\tk_Backup = m_Root + \"Backup\\\"\r\n"
    "\tk_Bmp = m_Root + \"Bmp\\\"\r\n"
    "\tk_Scx = m_Root + \"Scx\\\"\r\n"
    "\tk_Cls = m_Root + \"cls\\\"\r\n";

// Loads the application's information through its procedure file SMSysVar.
constexpr char kTxtInitInfor[] =
    "\tDO Init_Company IN (k_Fxp + \"SMSysVar\") && Init IniVar\r\n"
    "\tDO Init_iniVar IN (k_Fxp + \"SMSysVar\") && Init IniVar\r\n"
    "\tDO Init_sysVar IN (k_Fxp + \"SMSysVar\") && Init SysVar\r\n"
    "\tDO Init_options IN (k_Fxp + \"SMSysVar\") && Init Options\r\n"
    "\tDO Initmem0 IN (k_Fxp + \"SMSysVar\") && Lay gia tri ten cong ty, Dia chi ....\r\n";

// The main window, its caption and menu; then the login.
constexpr char kTxtChkReturn[] =
    "\tDEFINE WINDOW m_WinBrw FROM 2, 0 TO FLOOR(m_ScrRow) - 2, FLOOR(m_ScrCoL)  COLOR SCHEME 10 ;\r\n"
    "\t\tCLOSE FLOAT GROW MINIMIZE ZOOM SYSTEM FONT m_Font_Name, m_Font_Size - 2 ;\r\n"
    "\t\tICON FILE LOCFILE(k_Bmp + \"Vexa.Ico\")\r\n"
    "\r\n"
    "\t_SCREEN.BACKCOLOR = RGB(150,150,150)\r\n"
    "\t_SCREEN.Icon = k_Bmp + \"Vexa.ico\"\r\n"
    "\t_SCREEN.Caption = ALLTRIM(Cat_Dau(IIF(m_Lan = \"V\", m_Ten_CTy, m_Ten_cty2)))\r\n"
    "\r\n"
    "\tRELEASE PAD _MTable OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MEdit OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MFile OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MView OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_WINDO OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_FORMAT OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_TOOLS OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_PROG OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_SYSTM OF _MSYSMENU\r\n"
    "\tRELEASE PAD _MSm_TEXT OF _MSYSMENU\r\n"
    "\tHideToolbar()\r\n"
    "\tIF m_Customize <> 1\r\n"
    "\t\tSET RESOURCE OFF\r\n"
    "\t\t* DO SetResource\r\n"
    "\tENDIF\t\r\n"
    "\tDO Login\r\n";

// clang-format on

struct Entry {
  // The name that Entry matches regardless of case and that EntryNames lists.
  const char* name;
  // A view of one of the constant arrays above, which live for the whole program.
  std::string_view text;
};

// The table's order is the order EntryNames returns and showform displays; Entry returns the first
// name that matches.
constexpr std::array<Entry, 4> kEntries = {{
    {"txtEnv", kTxtEnv},
    {"txtSysPath", kTxtSysPath},
    {"TxtInitInfor", kTxtInitInfor},
    {"txtChkReturn", kTxtChkReturn},
}};

}  // namespace

const ScriptStore& ScriptStore::Instance() {
  static const ScriptStore store;  // loaded on first use, shared by the whole process
  return store;
}

std::optional<std::string_view> ScriptStore::Entry(std::string_view name) const {
  for (const auto& entry : kEntries) {
    // Case is ignored, so "TXTENV" finds txtEnv; a name that matches no entry gives nullopt.
    if (platform::EqualsIgnoreCase(entry.name, name)) return entry.text;
  }
  return std::nullopt;
}

// Builds a new vector on each call, holding views of the static names.
std::vector<std::string_view> ScriptStore::EntryNames() const {
  std::vector<std::string_view> names;
  for (const auto& entry : kEntries) names.push_back(entry.name);
  return names;
}

std::u16string ScriptStore::Text(std::string_view name) const {
  // The name must be one of the four entries; the result of Entry is read without a check for
  // nullopt.
  std::string_view text = *Entry(name);
  // Each byte becomes one UTF-16 unit, which leaves the text unchanged because the texts are plain
  // ASCII.
  return std::u16string(text.begin(), text.end());
}

}  // namespace vexa::runtime
