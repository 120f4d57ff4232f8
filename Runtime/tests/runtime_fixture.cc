/*
 * Before each test, registers the runtime library silently with the bin folder's regsvr32, and
 * fails the test with that program's error output when it exits with a nonzero code. After each
 * test, frees unused libraries. Create and ErrorOf wrap object creation and the error number of a
 * failed automation call.
 */
#include "runtime_fixture.h"

#include <cstdlib>

namespace vexa::runtime {

std::string RuntimeTest::LibraryPath() {
  return testing::BinDir() + "/Qrtl18.fxp";
}

void RuntimeTest::SetUp() {
  testing::ProgramRun run =
      testing::RunProgram({testing::BinDir() + "/regsvr32", "/s", LibraryPath()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
}

void RuntimeTest::TearDown() {
  automation::FreeUnusedLibraries();
}

automation::Variant RuntimeTest::Create(const std::u16string& prog_id) {
  return automation::Variant(automation::CreateObject(prog_id));
}

int RuntimeTest::ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const automation::AutomationError& error) {
    return error.Number();
  }
  return 0;
}

}  // namespace vexa::runtime
