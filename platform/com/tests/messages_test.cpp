// Window messages: posting across threads, the queue's descriptor, the loop
// functions and sent messages.
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>

#include "platform/last_error.h"
#include <vector>

namespace {

using namespace plat;

struct Seen {
  std::vector<MSG> messages;
};

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* seen = static_cast<Seen*>(GetWindowUserData(window));
  seen->messages.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
  return static_cast<LRESULT>(wParam + 1);
}

bool Readable(int descriptor, int milliseconds) {
  pollfd entry{descriptor, POLLIN, 0};
  return poll(&entry, 1, milliseconds) == 1;
}

TEST(MessagesTest, PostedFromAnotherThreadWakesThePollingLoop) {
  Seen seen;
  HWND window = CreateMessageWindow(Record, &seen);
  int descriptor = GetMessageQueueDescriptor();
  ASSERT_GE(descriptor, 0);
  EXPECT_FALSE(Readable(descriptor, 0));
  std::thread([window] {
    EXPECT_TRUE(PostMessageW(window, WM_USER + 0x10, 7, -3));
    EXPECT_TRUE(PostMessageW(window, WM_USER + 0x11, 8, 0));
  }).join();
  ASSERT_TRUE(Readable(descriptor, 5000));
  MSG message;
  // A range filter takes the second one first.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER + 0x11, WM_USER + 0x11, PM_REMOVE));
  EXPECT_EQ(message.wParam, 8u);
  ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(Readable(descriptor, 0));
  ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageW(&message), 8);
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0].message, WM_USER + 0x10);
  EXPECT_EQ(seen.messages[0].lParam, -3);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(Readable(descriptor, 0));
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(seen.messages.back().message, WM_DESTROY);
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(plat::GetLastError(), 1400u);
}

TEST(MessagesTest, GetMessageEndsOnQuitAndServesSentMessages) {
  Seen seen;
  HWND window = CreateMessageWindow(Record, &seen);
  LRESULT answer = 0;
  std::thread sender([&] {
    answer = SendMessageW(window, WM_APP, 41, 0);  // waits for the loop below
    PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT + 0, 0, 0);
  });
  MSG message;
  int loops = 0;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    ++loops;
    PostQuitMessage(3);
  }
  sender.join();
  EXPECT_EQ(got, FALSE);
  EXPECT_EQ(answer, 42);
  ASSERT_FALSE(seen.messages.empty());
  EXPECT_EQ(seen.messages[0].message, WM_APP);
  // The posted thread message came before the quit, which ends the loop.
  EXPECT_EQ(loops, 0);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(MessagesTest, TimersTickThroughTheLoopAndTheDescriptor) {
  Seen seen;
  HWND window = CreateMessageWindow(Record, &seen);
  int descriptor = GetMessageQueueDescriptor();
  ASSERT_NE(SetTimer(window, 7, 10), 0u);
  ASSERT_TRUE(Readable(descriptor, 5000));
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 7u);
  DispatchMessageW(&message);
  EXPECT_EQ(seen.messages.back().message, WM_TIMER);
  EXPECT_TRUE(KillTimer(window, 7));
  EXPECT_FALSE(KillTimer(window, 7));
  ASSERT_NE(SetTimer(window, 8, 100000), 0u);
  EXPECT_FALSE(Readable(descriptor, 0));
  ASSERT_NE(SetTimer(window, 9, 10), 0u);
  ASSERT_EQ(GetMessageW(&message, window, 0, 0), TRUE);
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 9u);
  // Another thread may not set this window's timers.
  std::thread([window] { EXPECT_EQ(SetTimer(window, 10, 10), 0u); }).join();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(Readable(descriptor, 0));
}

}  // namespace
