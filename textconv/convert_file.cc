#include "textconv/convert_file.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "textconv/engine/file_byte_stream.h"
#include "textconv/engine/run_conversion.h"

namespace vexa::textconv {
namespace {

// The folder that holds `path`: what stands before its last '/' or '\', "." when there is
// neither, "/" for a name right under the root.
std::string FolderOf(const std::string& path) {
  size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return ".";
  if (separator == 0) return path.substr(0, 1);
  return path.substr(0, separator);
}

// Creates a new file in `folder` under a name no file has yet, for binary writing. Gives
// nullptr when none can be made.
std::FILE* CreateTempFile(const std::string& folder, std::string& path) {
  static unsigned counter = 0;
  auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() %
                                    1000000000);
  std::string prefix = folder;
  if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix + "textconv-" + std::to_string(seed + counter++) + ".tmp";
    // "x": fails rather than opening a file that exists.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file != nullptr) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

namespace fs = std::filesystem;

// Where the new file must go: a symbolic link is followed, so that its target is replaced and
// the link stays.
std::string ReplacedPath(const std::string& output_path) {
  std::error_code error;
  if (fs::is_symlink(output_path, error)) {
    fs::path target = fs::weakly_canonical(output_path, error);
    if (!error) return target.string();
  }
  return output_path;
}

// True for an existing output that is no regular file: a device, a pipe or a socket. Such an
// output is written to directly; renaming a new file over it would replace it.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

// Gives the new file the access rights of the file it replaces, so that replacing a private
// file does not make it readable to others.
void KeepPermissions(const std::string& old_path, const std::string& new_path) {
  std::error_code error;
  fs::file_status old_status = fs::status(old_path, error);
  if (error || !fs::is_regular_file(old_status)) return;
  fs::permissions(new_path, old_status.permissions(), error);
}

// Converts straight into an output that is not a regular file.
ConvertResult ConvertIntoSpecialFile(EncodingRegistry& registry, int input_id, int output_id,
                                     std::FILE* input, const std::string& path) {
  std::FILE* output = std::fopen(path.c_str(), "wb");
  if (output == nullptr) return kTempFileFailed;
  ConvertResult result = ConvertStreams(registry, input_id, output_id, input, output);
  if (std::fclose(output) != 0 && result == kConvertOk) result = kWriteFailed;
  return result;
}

// Converts into standard output; no new file is involved.
ConvertResult ConvertToStandardOutput(EncodingRegistry& registry, int input_id, int output_id,
                                      std::FILE* input) {
  ConvertResult result = ConvertStreams(registry, input_id, output_id, input, stdout);
  if (std::fflush(stdout) != 0 && result == kConvertOk) result = kWriteFailed;
  return result;
}

}  // namespace

ConvertResult ConvertStreams(EncodingRegistry& registry, int input_id, int output_id,
                             std::FILE* input, std::FILE* output) {
  // Both are asked for before either is tested, so a known id gets its object either way.
  Encoding* input_encoding = registry.GetEncoding(input_id);
  Encoding* output_encoding = registry.GetEncoding(output_id);
  if (input_encoding == nullptr || output_encoding == nullptr) return kUnknownEncoding;
  FileInByteStream in(input);
  FileOutByteStream out(output);
  if (output_id == kUnicodeId) out.PutWord(0xFEFF);
  return RunConversion(*input_encoding, *output_encoding, in, out, registry.options());
}

ConvertResult ConvertFile(EncodingRegistry& registry, int input_id, int output_id,
                          const char* input_path, const char* output_path) {
  std::FILE* input = input_path != nullptr ? std::fopen(input_path, "rb") : stdin;
  if (input == nullptr) return kInputOpenFailed;
  auto close_input = [&] {
    if (input != stdin) std::fclose(input);
  };
  if (output_path == nullptr) {
    ConvertResult result = ConvertToStandardOutput(registry, input_id, output_id, input);
    close_input();
    return result;
  }
  std::string target = ReplacedPath(output_path);
  if (IsSpecialFile(target)) {
    ConvertResult result = ConvertIntoSpecialFile(registry, input_id, output_id, input, target);
    close_input();
    return result;
  }
  std::string temp_path;
  std::FILE* temp = CreateTempFile(FolderOf(target), temp_path);
  if (temp == nullptr) {
    close_input();
    return kTempFileFailed;
  }
  ConvertResult result = ConvertStreams(registry, input_id, output_id, input, temp);
  close_input();
  // A failure to close loses buffered bytes, so it fails the conversion.
  if (std::fclose(temp) != 0 && result == kConvertOk) result = kWriteFailed;
  if (result != kConvertOk) {
    std::remove(temp_path.c_str());
    return result;
  }
  KeepPermissions(target, temp_path);
  // One rename replaces the old output; until it succeeds the old output stays whole.
  if (std::rename(temp_path.c_str(), target.c_str()) != 0) {
    std::remove(temp_path.c_str());
    return kTempFileFailed;
  }
  return kConvertOk;
}

}  // namespace vexa::textconv
