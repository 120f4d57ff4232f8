// system: SmChkVar, the call with which the application's start program makes the object
// ready, and the heartbeat it starts.
#include "automation/call.h"
#include "automation/conversion.h"
#include "platform/codepage/utf.h"
#include "platform/fs/drives.h"
#include "platform/home/settings.h"
#include "platform/text/ascii.h"
#include "runtime/scripts/frmdeclare.h"
#include "runtime/system/online_tracking.h"
#include "runtime/system/sys_tables.h"
#include "runtime/system/system_class.h"
#include "runtime/system/utilities.h"

namespace vexa::runtime {

using automation::Call;
using automation::Put;
using automation::Variant;

namespace {

// The folder as an absolute Windows path ending in one backslash.
std::u16string AbsoluteFolder(const std::u16string& folder) {
  std::u16string path = platform::Utf8ToUtf16(
      platform::GetAbsolutePathName(platform::Utf16ToUtf8(folder), *platform::LoadSettings()));
  // A drive root already ends in its backslash; a second one would name no folder.
  if (!path.ends_with(u'\\')) path += u'\\';
  return path;
}

}  // namespace

std::u16string System::SmChkVar(const std::u16string& program_folder, int32_t process_id,
                                const std::u16string& language) {
  m_ProDir_ = edition_.absolute_program_folder ? AbsoluteFolder(program_folder) : program_folder;
  m_ProccId_ = process_id;
  m_Lang_ = language;
  if (edition_.online_tracking) {
    Variant io(IoObject());
    Variant share = automation::ToString(Call(io, u"GetSharedName", {m_ProDir_}));
    m_ServerName_ = automation::ToString(Call(io, u"GetComputerNameFromSharedName", {share}));
  }
  {
    Variant connection = OpenSysConnection(Self(), m_ProDir_);
    m_Version_ = std::u16string(
        platform::Trim(automation::ToString(ReadSysVar(connection, u"M_VEXA_VER")), u' '));
  }
  if (edition_.language_members) {
    m_RegKeyPath_ = u"software\\Vexa\\Accounting\\" + m_Version_;
    m_RegValueName_ = u"Language";
  }
  if (edition_.online_tracking) StartOnlineTimer();
  return ScriptStore::Instance().Text("txtChkReturn");
}

void System::StartOnlineTimer() {
  my_timer_ = CreateSibling("TimerEx");  // the earlier timer, if any, goes with its ticks
  // The timer lives only as long as this object holds it, so its sink may hold a plain
  // pointer; a strong one would keep the object alive through its own timer.
  System* self = this;
  my_timer_->Advise(
      automation::MakeEventSink([self](std::u16string_view event, std::span<Variant>) {
        if (event != u"Timer") return;
        // A refresh that fails before it reaches the table raises here; the timer drops the
        // error and the next tick tries again.
        Variant first_time = int16_t{0};
        std::vector<Variant> args{Variant::ByRef(first_time)};
        automation::Invoke(*self, u"UpdateOnlineUser", automation::kMethod, args);
      }));
  Variant timer(my_timer_);
  Put(timer, u"Interval", kHeartbeatIntervalMs);
  m_Invalid_ = false;
  Put(timer, u"Enabled", true);
}

}  // namespace vexa::runtime
