// The one way the tools open a file they read as a stream: only a regular
// file. It is looked at before it is opened, since opening a pipe waits
// for a writer and a device may never end, and a folder reads as nothing.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/file_problem.h"

namespace lyrtools {

// `path` opened for reading (an empty file reads as nothing). Throws
// std::runtime_error "<path> <reason>" ("... is not a regular file (a
// device, a pipe or a socket)", "... does not exist").
inline std::ifstream OpenInput(const std::filesystem::path& path, std::ios::openmode mode = std::ios::binary) {
  if (const std::string problem = plat::DataFileProblem(path.string()); !problem.empty() && problem != "is empty")
    throw std::runtime_error(path.string() + " " + problem);
  std::ifstream in(path, mode | std::ios::in);
  if (!in) throw std::runtime_error(path.string() + " cannot be read");
  return in;
}

// As OpenInput, for a file that may be absent: false when it does not
// exist; any other reason it cannot be read throws.
inline bool OpenInputIfAny(const std::filesystem::path& path, std::ifstream* in,
                           std::ios::openmode mode = std::ios::binary) {
  if (plat::DataFileProblem(path.string()) == "does not exist") return false;
  *in = OpenInput(path, mode);
  return true;
}

}  // namespace lyrtools
