#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/last_error.h"

namespace {

struct Counted : plat::KernelObject {
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int* alive_;
};

TEST(Handles, RecordLivesUntilItsLastHandleIsClosed) {
  int alive = 0;
  HANDLE h = plat::InsertHandle(std::make_shared<Counted>(&alive));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(h) % 4, 0u);

  HANDLE copy = nullptr;
  ASSERT_TRUE(plat::DuplicateHandle(h, &copy, TRUE));
  EXPECT_NE(copy, h);
  EXPECT_TRUE(plat::IsInheritable(copy));
  EXPECT_FALSE(plat::IsInheritable(h));
  EXPECT_EQ(plat::LookupHandle(h), plat::LookupHandle(copy));

  EXPECT_TRUE(plat::CloseHandle(h));
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(plat::CloseHandle(copy));
  EXPECT_EQ(alive, 0);
}

TEST(Handles, ClosedOrForeignHandlesAreInvalid) {
  int alive = 0;
  HANDLE h = plat::InsertHandle(std::make_shared<Counted>(&alive));
  ASSERT_TRUE(plat::CloseHandle(h));
  plat::SetLastError(0);
  EXPECT_FALSE(plat::CloseHandle(h));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::LookupHandle(reinterpret_cast<HANDLE>(std::uintptr_t{0x1234567})), nullptr);
  EXPECT_FALSE(plat::CloseHandle(INVALID_HANDLE_VALUE));

  HANDLE out = nullptr;
  EXPECT_FALSE(plat::DuplicateHandle(h, &out, FALSE));
  EXPECT_EQ(out, INVALID_HANDLE_VALUE);
}

TEST(Handles, InjectedFaultsFailWithTheirError) {
  int alive = 0;
  HANDLE h = plat::InsertHandle(std::make_shared<Counted>(&alive));
  plat::test::FailNextCall(plat::CallKind::CloseHandle, 1234);
  EXPECT_FALSE(plat::CloseHandle(h));
  EXPECT_EQ(plat::GetLastError(), 1234u);
  EXPECT_EQ(alive, 1);  // the failed close kept the handle
  HANDLE out = nullptr, failed = nullptr;
  plat::test::FailNextCall(plat::CallKind::DuplicateHandle, 8, /*skip=*/1);
  EXPECT_TRUE(plat::DuplicateHandle(h, &out, FALSE));
  EXPECT_FALSE(plat::DuplicateHandle(h, &failed, FALSE));
  EXPECT_EQ(failed, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(plat::CloseHandle(out));
  EXPECT_TRUE(plat::CloseHandle(h));
  plat::test::ClearFaults();
}

}  // namespace
