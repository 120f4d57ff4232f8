/*
 * Opens a folder of FoxPro free tables as a data source and runs statements on it. Each engine
 * failure becomes an automation failure carrying the provider's source. OpenDataSource checks the
 * provider name, then the collating sequence, then the folder, so a wrong provider is reported
 * before a bad path. RunStatement converts the statement to UTF-8 and passes the bound values on
 * as given.
 */
#include "provider.h"

#include <filesystem>

#include "ado/ado_errors.h"
#include "automation/error.h"
#include "platform/codepage/utf.h"
#include "platform/fs/windows_path.h"
#include "platform/home/settings.h"
#include "platform/text/ascii.h"

namespace vexa::ado {
namespace {

[[noreturn]] void RaiseProvider(int32_t code, const std::string& text) {
  automation::RaiseFailure(code, kProviderSource, platform::Utf8ToUtf16(text));
}

// Failures of the statement itself get the bad-statement code: a syntax error, a count of values
// not matching the ? marks, or an unknown field. All other failures get E_FAIL.
int32_t CodeOf(foxtable::ErrorCode code) {
  switch (code) {
    case foxtable::ErrorCode::kSyntax:
    case foxtable::ErrorCode::kParameterCount:
    case foxtable::ErrorCode::kUnknownField:
      return kErrorsInCommand;
    default:
      return kProviderFailure;
  }
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // The error_code overload keeps is_directory from throwing; a path that cannot be examined
  // counts as no folder.
  return std::filesystem::is_directory(path, error);
}

}  // namespace

foxtable::Database OpenDataSource(const ConnectionProperties& properties) {
  if (!platform::EqualsIgnoreCase(properties.provider, u"VFPOLEDB.1") &&
      !platform::EqualsIgnoreCase(properties.provider, u"VFPOLEDB")) {
    RaiseAdoError(kAdoProviderNotFound);
  }
  // An empty collating sequence means it was left out and is accepted.
  if (!properties.collating_sequence.empty() &&
      !platform::EqualsIgnoreCase(properties.collating_sequence, u"MACHINE")) {
    RaiseProvider(kProviderFailure, "Collating sequence " +
                                        platform::Utf16ToUtf8(properties.collating_sequence) +
                                        " is not supported: only MACHINE is");
  }
  std::string source = platform::Utf16ToUtf8(properties.data_source);
  // The same settings supply both the Windows-to-host path mapping and the ANSI code page the
  // tables are opened with.
  std::shared_ptr<const platform::Settings> settings = platform::LoadSettings();
  std::optional<std::string> folder = platform::ToHostPath(source, *settings);
  if (!folder || !IsFolder(*folder)) {
    RaiseProvider(kProviderFailure,
                  "Invalid path or file name: the folder " + source + " does not exist");
  }
  try {
    return foxtable::Database(*folder, settings->ansi_code_page);
  } catch (const foxtable::Error& error) {
    RaiseProvider(CodeOf(error.code()), error.what());
  }
}

foxtable::Result RunStatement(const foxtable::Database& database, std::u16string_view sql,
                              const std::vector<foxtable::Value>& parameters) {
  try {
    return database.Execute(platform::Utf16ToUtf8(sql), parameters);
  } catch (const foxtable::Error& error) {
    RaiseProvider(CodeOf(error.code()), error.what());
  }
}

}  // namespace vexa::ado
