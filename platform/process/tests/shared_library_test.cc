/*
 * Loads the sample library built for these tests and finds its exported VexaSampleAnswer. Checks
 * that a moved SharedLibrary keeps the library loaded and that Load reports a missing file by
 * throwing. Also checks that ModuleFileOf maps an address to the canonical path of the library or
 * program holding it.
 */
#include "platform/process/shared_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/process/current_process.h"

namespace vexa::platform {
namespace {

using AnswerFunction = int32_t (*)();

TEST(SharedLibrary, FindsExportedFunctionsAndNothingElse) {
  SharedLibrary library = SharedLibrary::Load(VEXA_SAMPLE_LIBRARY);
  auto answer = reinterpret_cast<AnswerFunction>(library.Find("VexaSampleAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(library.Find("NoSuchFunction"), nullptr);

  // Moved, the library stays loaded until its last owner goes.
  SharedLibrary moved = std::move(library);
  EXPECT_EQ(answer(), 42);
  // The moved-to owner finds the same address, so the function pointer taken before the move stays
  // valid.
  EXPECT_EQ(moved.Find("VexaSampleAnswer"), reinterpret_cast<void*>(answer));
}

TEST(SharedLibrary, AFileThatIsNoLibraryFailsWithTheReason) {
  try {
    SharedLibrary::Load("/nonexistent/library.so");
    FAIL() << "loaded";
  } catch (const std::runtime_error& error) {
    // The message must name the file the load failed on.
    EXPECT_NE(std::string(error.what()).find("library.so"), std::string::npos) << error.what();
  }
}

TEST(SharedLibrary, TheFileOfAnAddressIsTheLibraryOrProgramHoldingIt) {
  SharedLibrary library = SharedLibrary::Load(VEXA_SAMPLE_LIBRARY);
  EXPECT_EQ(ModuleFileOf(library.Find("VexaSampleAnswer")),
            std::filesystem::canonical(VEXA_SAMPLE_LIBRARY).string());
  static int in_this_program = 0;
  EXPECT_EQ(ModuleFileOf(&in_this_program),
            std::filesystem::canonical(RunningProgramPath()).string());
  // A null address belongs to no module and gives the empty string.
  EXPECT_EQ(ModuleFileOf(nullptr), "");
}

}  // namespace
}  // namespace vexa::platform
