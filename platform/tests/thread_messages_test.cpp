#include "platform/thread_messages.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/last_error.h"
#include "platform/sync.h"

namespace {

using namespace plat::svc;

TEST(ThreadMessagesTest, AThreadWithoutAQueueCannotBePosted) {
  DWORD id = 0;
  std::thread([&id] { id = plat::GetCurrentThreadId(); }).join();
  EXPECT_FALSE(PostThreadMessage(id, 0x1401, 0, 0));
  EXPECT_EQ(plat::GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST(ThreadMessagesTest, MessagesArriveInOrderAndByRange) {
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0x400, 0x400, PM_NOREMOVE));  // makes the queue
  const DWORD ich = plat::GetCurrentThreadId();
  std::thread([ich] {
    EXPECT_TRUE(PostThreadMessage(ich, 0x1402, 7, -3));
    EXPECT_TRUE(PostThreadMessage(ich, 0x0500, 0, 0));
    EXPECT_TRUE(PostThreadMessage(ich, 0x1400, 0, 0));
  }).join();
  ASSERT_TRUE(PeekMessage(&m, 0x500, 0x5FF, PM_REMOVE));
  EXPECT_EQ(m.message, 0x500u);
  ASSERT_EQ(GetMessage(&m, 0, 0), TRUE);
  EXPECT_EQ(m.message, 0x1402u);
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(m.lParam, -3);
  ASSERT_EQ(GetMessage(&m, 0x1400, 0x141F), TRUE);
  EXPECT_EQ(m.message, 0x1400u);
  EXPECT_TRUE(PostThreadMessage(ich, WM_QUIT, 0, 0));
  EXPECT_EQ(GetMessage(&m, 0, 0), FALSE);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, PM_NOREMOVE));
}

}  // namespace
