// Test helpers: temporary folders and a private platform home per test.
#pragma once

#include <string>
#include <vector>

namespace vexa::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes `contents` to path()/relative, creating folders; returns the full path.
  std::string WriteFile(const std::string& relative, const std::string& contents,
                        bool executable = false) const;
  std::string MakeFolder(const std::string& relative) const;

 private:
  std::string path_;
};

// Points VEXA_HOME at a fresh temporary folder for the object's life, so a test never sees
// or changes the user's platform home; restores the previous value afterwards.
class ScopedPlatformHome {
 public:
  ScopedPlatformHome();
  ~ScopedPlatformHome();
  const std::string& path() const { return folder_.path(); }
  // Writes the home's settings.ini.
  void WriteSettings(const std::string& text) const;

 private:
  TempFolder folder_;
  std::string previous_;
  bool had_previous_ = false;
};

// Changes the process's current directory for the object's life.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& path);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string previous_;
};

// Reads a whole file ("" when it does not exist).
std::string ReadFile(const std::string& path);

// The folder holding the built programs (VEXA_BIN_DIR, set by ctest).
std::string BinDir();

// What a program run to its end gave.
struct ProgramRun {
  int exit_code = -1;  // -1 when it did not end normally
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs argv[0] (a host path) with the arguments, in `folder` when not empty, feeding it
// `input` on standard input, and waits for it to end.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& folder = "",
                      const std::string& input = "");

}  // namespace vexa::testing
