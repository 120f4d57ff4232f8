/*
 * Checks the lookup order of GetEnvironmentVariable: a variable set in the process wins over the
 * [environment] section of the settings, and names match in any case. Some names get defaults when
 * neither source sets them: a non-empty COMPUTERNAME with no lower-case letters, a non-empty
 * USERNAME and OS as Windows_NT. A name found nowhere gives no value.
 */
#include "platform/home/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace vexa::platform {
namespace {

TEST(Environment, ProcessThenSettingsThenWindowsDefaults) {
  // Both variables are unset first, so the settings branch and the default branch are really the
  // ones reached.
  unsetenv("COMPUTERNAME");
  unsetenv("VEXA_TEST_VARIABLE");
  Settings settings = ParseSettings("[environment]\nVEXA_TEST_VARIABLE = from settings\n");
  EXPECT_EQ(GetEnvironmentVariable("vexa_test_variable", settings), "from settings");
  setenv("VEXA_TEST_VARIABLE", "from process", 1);
  EXPECT_EQ(GetEnvironmentVariable("VEXA_TEST_VARIABLE", settings), "from process");
  EXPECT_EQ(GetEnvironmentVariable("Vexa_Test_Variable", settings), "from process");
  unsetenv("VEXA_TEST_VARIABLE");

  std::string computer = GetEnvironmentVariable("COMPUTERNAME", settings).value_or("");
  EXPECT_FALSE(computer.empty());
  for (char c : computer) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << computer;
  EXPECT_FALSE(GetEnvironmentVariable("USERNAME", settings).value_or("").empty());
  EXPECT_EQ(GetEnvironmentVariable("OS", settings), "Windows_NT");
  EXPECT_FALSE(GetEnvironmentVariable("VEXA_NOT_SET_ANYWHERE", settings).has_value());
}

}  // namespace
}  // namespace vexa::platform
