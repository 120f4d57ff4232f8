// The runtime library registered in a private platform home, for tests that create its
// objects by programmatic identifier and call them by name, as the application does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "automation/activation.h"
#include "automation/call.h"
#include "automation/error.h"
#include "platform/testing/temp_folder.h"

namespace vexa::runtime {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new object of the class, by programmatic identifier.
  automation::Variant Create(const std::u16string& prog_id);

  // The error number that calling `member` raises; 0 when it raises none.
  static int ErrorOf(const std::function<void()>& call);

  static std::string LibraryPath();  // build/bin/Qrtl18.fxp

  testing::ScopedPlatformHome home_;
};

}  // namespace vexa::runtime
