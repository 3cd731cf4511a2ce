// Why a data file named on a command line cannot be read, in words: one
// wording for every tool that reads voices, lexicons and texts. Inline, so
// that a program linked only to the speech runtime's library has it too.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace plat {

// Said after the file's name (`path`, UTF-8): "does not exist", "is a
// folder", "is not a regular file (a device, a pipe or a socket)", "cannot
// be read: <reason>", "is empty"; empty when it is a regular file with
// bytes that may be read.
inline std::string DataFileProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return "does not exist";
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file (a device, a pipe or a socket)";
  if (::access(path.c_str(), R_OK) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (st.st_size == 0) return "is empty";
  return {};
}

}  // namespace plat
