#include <cerrno>
#include <thread>

#include <gtest/gtest.h>

#include "platform/last_error.h"

namespace {

TEST(LastError, ErrnoMapsToWin32Numbers) {
  struct Case {
    int err;
    plat::Direction dir;
    DWORD win32;
  };
  const Case cases[] = {
      {ENOENT, plat::Direction::None, 2},   {ENOTDIR, plat::Direction::None, 3},
      {EMFILE, plat::Direction::None, 4},   {EACCES, plat::Direction::None, 5},
      {EPERM, plat::Direction::None, 5},    {EBADF, plat::Direction::None, 6},
      {ENOMEM, plat::Direction::None, 8},   {EROFS, plat::Direction::None, 19},
      {EIO, plat::Direction::Write, 29},    {EIO, plat::Direction::Read, 30},
      {ENOSPC, plat::Direction::None, 39},  {EINVAL, plat::Direction::None, 87},
      {EEXIST, plat::Direction::None, 183}, {EFBIG, plat::Direction::Write, 223},
      {EPIPE, plat::Direction::Write, 232},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::Win32FromErrno(c.err, c.dir), c.win32) << "errno " << c.err;
  }
}

TEST(LastError, UnlistedErrnoIsNeverSuccessAndOutsideTheTable) {
  DWORD mapped = plat::Win32FromErrno(EXDEV);
  EXPECT_NE(mapped, 0u);
  EXPECT_GE(mapped, plat::kErrnoBase);
  EXPECT_NE(plat::Win32FromErrno(0), 0u);  // a failure reported without errno
}

TEST(LastError, IsPerThread) {
  plat::SetLastError(5);
  DWORD seen = 1;
  std::thread([&] { seen = plat::GetLastError(); }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(plat::GetLastError(), 5u);
  plat::SetLastErrorFromErrno(ENOENT, plat::Direction::None);
  EXPECT_EQ(plat::GetLastError(), 2u);
}

}  // namespace
