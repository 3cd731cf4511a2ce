#include "tools/common/replace_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace lyrtools {

namespace fs = std::filesystem;

bool ReplaceFile(const fs::path& file, const std::function<bool(const fs::path& copy)>& make) {
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Hidden and named by the process, so two runs writing into one folder
  // do not share a copy; one left by a killed run of the same number goes.
  const fs::path folder =
      parent / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  // Copies of runs that were killed before they could clean up.
  const std::string prefix = "." + file.filename().string() + ".new-";
  for (const auto& entry : fs::directory_iterator(parent, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string number = name.substr(prefix.size());
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (::kill(static_cast<pid_t>(std::stol(number)), 0) != 0 && errno == ESRCH)
      fs::remove_all(entry.path(), ignored);
  }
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

}  // namespace lyrtools
