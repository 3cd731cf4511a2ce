// Why a data file named on a command line cannot be read, in words: one
// wording for every tool that reads voices, lexicons and texts. Inline, so
// that a program linked only to the speech runtime's library has it too.
#pragma once

#include <fcntl.h>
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

// The whole of a data file named on a command line into *bytes (an empty
// file gives none); what DataFileProblem would say when it cannot be read,
// else empty. What is no regular file by its name is never opened (a
// device may act on an open); the file is then opened without waiting and
// looked at again, so that a pipe put in its place meanwhile cannot hold
// the open for ever.
inline std::string ReadDataFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  if (std::string problem = DataFileProblem(path); !problem.empty() && problem != "is empty") return problem;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return "does not exist";
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = std::string("cannot be read: ") + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = "is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    problem = "is not a regular file (a device, a pipe or a socket)";
  } else {
    char block[65536];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n > 0) {
        bytes->append(block, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        bytes->clear();
        break;
      }
    }
  }
  ::close(fd);
  return problem;
}

}  // namespace plat
