// The one writer of the tools' data files. A data file that readers may
// open at any moment (the engine reads the lexicon and the voices of the
// checkout it runs from) is never written in place: a whole new copy is
// made and checked beside it, then renamed over it in one step.
#pragma once

#include <filesystem>
#include <functional>

namespace lyrtools {

// Makes `file` anew through `make`, which writes the whole new file at the
// path it is given (of the same name, in a folder of its own beside `file`,
// so on the same file system) and returns whether the copy is complete and
// sound. Only then is the copy renamed over `file`; otherwise, and when
// `make` throws, `file` stays as it was. The copy's folder is removed in
// every case, and those of runs that are gone (killed) first. Returns what
// `make` returned; a rename that fails throws
// std::filesystem::filesystem_error.
bool ReplaceFile(const std::filesystem::path& file,
                 const std::function<bool(const std::filesystem::path& copy)>& make);

}  // namespace lyrtools
