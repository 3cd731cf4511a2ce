#include "tools/lexicon/replace_file.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace lexcompile {

namespace fs = std::filesystem;

bool ReplaceFile(const fs::path& file, const std::function<bool(const fs::path& copy)>& make) {
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Hidden and named by the process, so two compiles into one folder do
  // not share a copy; one left by a killed run of the same number goes.
  const fs::path folder =
      parent / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  struct RemoveFolder {
    const fs::path& folder;
    ~RemoveFolder() {
      std::error_code e;
      fs::remove_all(folder, e);
    }
  } remove{folder};
  const fs::path copy = folder / file.filename();
  if (!make(copy)) return false;
  fs::rename(copy, file);
  return true;
}

}  // namespace lexcompile
