// system: the on-line tracking of the running copies in dmuser and the shutdown relay.
#include "automation/call.h"
#include "automation/conversion.h"
#include "automation/error.h"
#include "automation/type_library.h"
#include "platform/text/ascii.h"
#include "platform/ui/message_box.h"
#include "runtime/system/online_tracking.h"
#include "runtime/system/sys_tables.h"
#include "runtime/system/system_class.h"
#include "runtime/system/utilities.h"

namespace vexa::runtime {

using automation::Call;
using automation::Dispatch;
using automation::Get;
using automation::Ref;
using automation::Variant;

namespace {

constexpr char kRefreshFailed[] = "Cap nhat trang thai nsd khong hop le, chuong trinh tu thoat";

automation::Date ServerTime(const Ref<Dispatch>& io, const std::u16string& server_name) {
  return automation::ToDate(Call(Variant(io), u"GetRemoteTime", {server_name}));
}

}  // namespace

void System::KillRecordedProcess() {
  Call(Variant(IoObject()), u"KillProcess", {m_ProccId_, int32_t{0}});
}

int16_t System::GetOnlineUsers() {
  Variant connection = OpenSysConnection(Self(), m_ProDir_);
  BoundStatement statement = CountStatement(ServerTime(IoObject(), m_ServerName_), WorkstationId());
  Variant affected;
  Variant records = ExecuteBound(connection, statement.sql, statement.values, &affected);
  int16_t count = 0;
  if (automation::ToI2(affected) > 0) {
    Variant previous = u"";
    Call(records, u"MoveFirst");
    while (!automation::ToBool(Get(records, u"EOF"))) {
      Variant user = Get(Get(Get(records, u"Fields"), u"Item", {u"user"}), u"Value");
      // Rows come sorted by user: a new identity starts where the user changes.
      if (count == 0 || !automation::Identical(user, previous)) ++count;
      previous = user;
      Call(records, u"MoveNext");
    }
  }
  Call(connection, u"Close");
  return count;
}

void System::UpdateOnlineUser(int16_t first_time) {
  if (m_Invalid_) KillRecordedProcess();
  Variant connection = OpenSysConnection(Self(), m_ProDir_);
  BoundStatement statement = RefreshStatement(ServerTime(IoObject(), m_ServerName_),
                                              WorkstationId(), m_ProccId_, first_time == 1);
  // From here on a failure is the refresh's own: the run cannot go on unseen.
  bool failed = false;
  int16_t changed = 0;
  try {
    Variant affected;
    ExecuteBound(connection, statement.sql, statement.values, &affected);
    changed = automation::ToI2(affected);
  } catch (const automation::AutomationError&) {
    failed = true;
  }
  try {
    Call(connection, u"Close");
  } catch (const automation::AutomationError&) {
    failed = true;
  }
  if (!failed && changed > 0) return;
  // Set before the box opens: a tick that arrives while it is shown ends the run at once.
  m_Invalid_ = true;
  platform::MessageBox(kRefreshFailed, Class()->library ? Class()->library->project() : "",
                       platform::kMbOk);
  KillRecordedProcess();
}

int16_t System::CheckShutdown() {
  Variant connection = OpenSysConnection(Self(), m_ProDir_);
  Variant records;
  Variant value = ReadSysVar(connection, u"SHUTDOWN", &records);
  int16_t result =
      !value.Deref().IsNull() && platform::Trim(automation::ToString(value), u' ') == u"1" ? 1 : 0;
  Call(records, u"Close");
  Call(connection, u"Close");
  return result;
}

void System::EndSession() {
  KillRecordedProcess();
}

}  // namespace vexa::runtime
