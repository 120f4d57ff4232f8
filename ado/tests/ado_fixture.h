// The data-access objects registered in a private platform home, created by identifier and
// called by name as the runtime library calls them, over a data folder with a SysVar table.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "automation/activation.h"
#include "automation/call.h"
#include "automation/error.h"
#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::ado {

class AdoTest : public ::testing::Test {
 protected:
  // Registers vexa_ado.so and makes the folder Sys with the table SysVar:
  //   name          value (C(60), accepts null)
  //   M_VEXA_VER    "10.0"
  //   shutdown      " 1 "
  //   SHUTDOWN_OLD  "0"
  //   NULLVAL       null
  void SetUp() override;
  void TearDown() override;

  // The engine on the folder Sys, to prepare and inspect tables directly.
  foxtable::Database Tables() const;

  // A connection opened on `data_source` with the cursor location given.
  automation::Variant Connect(const std::u16string& data_source, int32_t cursor_location = 3);
  // The connection string of the runtime library for `data_source`.
  static std::u16string ConnectionString(const std::u16string& data_source);

  // What `call` raises; a record with code 0 when it raises nothing.
  static automation::ErrorInfo ErrorOf(const std::function<void()>& call);

  testing::ScopedPlatformHome home_;
  testing::TempFolder data_;
  std::string sys_;         // host path of the folder Sys
  std::u16string sys_u16_;  // the same as a string of the automation
};

inline std::u16string U16(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace vexa::ado
