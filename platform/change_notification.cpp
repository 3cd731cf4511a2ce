// Folder-change notifications over inotify. Each notification object has a
// helper thread that reads the inotify descriptor and signals the object
// when a change passes the filter. A watched subtree gets a watch for every
// folder in it, and for each folder created or moved into it later (changes
// made inside a new folder before its watch exists are not seen).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/sync_internal.h"
#include "platform/utf8.h"

namespace plat {
namespace detail {

namespace {

// The filter bits this code maps to inotify; FindFirstChangeNotification refuses any other bit
// with ERROR_INVALID_PARAMETER.
constexpr DWORD kKnownFilters = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                                FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;

// Name changes: a create, a delete, or either half of a rename.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Linux has no separate creation time or security change: both show as a
// change of attributes.
std::uint32_t InotifyMask(DWORD filter, bool subtree) {
  std::uint32_t mask = 0;
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_CREATION |
                FILE_NOTIFY_CHANGE_SECURITY)) {
    mask |= IN_ATTRIB;
  }
  if (filter & FILE_NOTIFY_CHANGE_SIZE) mask |= IN_MODIFY;
  if (filter & FILE_NOTIFY_CHANGE_LAST_WRITE) mask |= IN_MODIFY | IN_CLOSE_WRITE;
  if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
  // A subtree watch always asks for creations and moves-in so that ReadEvents can add watches for
  // new folders; Passes still drops these events when the filter has no name bits.
  if (subtree) mask |= IN_CREATE | IN_MOVED_TO;  // to follow new folders
  // IN_EXCL_UNLINK stops events for children after they have been unlinked from the folder.
  return mask | IN_EXCL_UNLINK;
}

// Decides whether one inotify event matches the caller's filter. For example, IN_CREATE|IN_ISDIR
// with only FILE_NOTIFY_CHANGE_FILE_NAME needs the DIR_NAME bit, so no check matches and the event
// is dropped.
bool Passes(DWORD filter, std::uint32_t mask) {
  if (mask & IN_Q_OVERFLOW) return true;  // changes were lost: report one
  const bool folder = (mask & IN_ISDIR) != 0;
  if ((mask & kNameEvents) &&
      (filter & (folder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME))) {
    return true;
  }
  if ((mask & IN_ATTRIB) && (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_CREATION |
                                       FILE_NOTIFY_CHANGE_SECURITY))) {
    return true;
  }
  if ((mask & IN_MODIFY) && (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))) {
    return true;
  }
  if ((mask & IN_CLOSE_WRITE) && (filter & FILE_NOTIFY_CHANGE_LAST_WRITE)) return true;
  if ((mask & IN_ACCESS) && (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS)) return true;
  return false;
}

class ChangeNotification : public SyncObject {
 public:
  ChangeNotification(DWORD filter_bits, bool watch_subtree)
      : filter(filter_bits), subtree(watch_subtree), mask(InotifyMask(filter_bits, watch_subtree)) {}

  // Writing to the eventfd wakes the poll in Watch, which returns on it. The join comes before the
  // closes, so the thread never polls a closed descriptor.
  ~ChangeNotification() override {
    if (watcher.joinable()) {
      std::uint64_t one = 1;
      [[maybe_unused]] ssize_t n = write(stop_fd, &one, sizeof one);
      watcher.join();
    }
    if (inotify_fd >= 0) close(inotify_fd);
    if (stop_fd >= 0) close(stop_fd);
  }

  // The same answer for every thread; the thread record is not consulted.
  bool IsSignalledFor(const ThreadRec*) const override { return signalled; }

  // Sets the last error from errno on failure.
  bool Open(const std::string& path) {
    // Non-blocking, so the read loop in ReadEvents stops once the queue is drained instead of
    // blocking.
    inotify_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_fd < 0) return Failed(errno);
    stop_fd = eventfd(0, EFD_CLOEXEC);
    // A failure here leaves the inotify descriptor open; the destructor closes it, since both
    // fields start at -1.
    if (stop_fd < 0) return Failed(errno);
    // IN_ONLYDIR makes a path that is not a folder fail with ENOTDIR.
    int wd = inotify_add_watch(inotify_fd, path.c_str(), mask | IN_ONLYDIR);
    if (wd < 0) return Failed(errno);
    try {
      folders[wd] = path;
      if (subtree) WatchBelow(path);
      // The thread starts last: before this, only Open's thread fills `folders`. std::thread
      // reports a failure to start as std::system_error.
      watcher = std::thread([this] { Watch(); });
    } catch (const std::bad_alloc&) {
      return Failed(ENOMEM);
    } catch (const std::system_error& e) {
      return Failed(e.code().value());
    }
    return true;
  }

  bool signalled = false;  // under the lock

 private:
  static bool Failed(int error) {
    SetLastErrorFromErrno(error, Direction::None);
    return false;
  }

  // Adds watches for every folder below `root`, without following links.
  void WatchBelow(const std::string& root) {
    // A depth-first walk on an explicit stack; a folder that cannot be opened is skipped, and so
    // is everything below it.
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
      std::string folder = std::move(pending.back());
      pending.pop_back();
      DIR* dir = opendir(folder.c_str());
      if (!dir) continue;
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        bool is_folder = entry->d_type == DT_DIR;
        // Some file systems give no entry type; lstat does not follow links, so a link to a folder
        // is not counted as a folder.
        if (entry->d_type == DT_UNKNOWN) {
          struct stat st;
          is_folder = lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (!is_folder) continue;
        int wd = inotify_add_watch(inotify_fd, path.c_str(), mask | IN_ONLYDIR | IN_DONT_FOLLOW);
        // A folder that cannot be watched (for instance, at the watch limit) is skipped together
        // with its subtree.
        if (wd < 0) continue;
        folders[wd] = path;
        pending.push_back(std::move(path));
      }
      closedir(dir);
    }
  }

  void AddFolder(int parent, const char* name) {
    auto it = folders.find(parent);
    // The parent's watch may already be gone (IN_IGNORED erased it); the event is then ignored.
    if (it == folders.end()) return;
    std::string path = it->second + "/" + name;
    int wd = inotify_add_watch(inotify_fd, path.c_str(), mask | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (wd < 0) return;
    folders[wd] = path;
    // Walks the new folder, so subfolders that already exist when it is walked are watched too.
    WatchBelow(path);
  }

  // True when a change passed the filter.
  bool ReadEvents() {
    bool changed = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      ssize_t n = read(inotify_fd, buffer, sizeof buffer);
      // A drained non-blocking descriptor fails with EAGAIN, which ends the loop; an error or a
      // zero read ends it too.
      if (n <= 0) break;
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // Each record is the header plus `len` bytes of padded name, so the cursor advances before
        // the event is handled, and `continue` stays correct.
        p += sizeof(inotify_event) + event->len;
        // The kernel removed this watch (the folder was deleted, or its file system unmounted);
        // erasing it keeps a reused descriptor number from mapping to a stale path.
        if (event->mask & IN_IGNORED) {
          folders.erase(event->wd);
          continue;
        }
        // New folders are watched before the change is reported, so that a
        // caller that saw the report may rely on the watch.
        if (subtree && (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) &&
            event->len > 0) {
          AddFolder(event->wd, event->name);
        }
        if (Passes(filter, event->mask)) changed = true;
      }
    }
    return changed;
  }

  void Watch() {
    for (;;) {
      // Rebuilt on every pass because poll overwrites revents.
      pollfd fds[2] = {{inotify_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Any event on the stop descriptor ends the thread, even with changes pending.
      if (fds[1].revents) return;
      if (fds[0].revents & POLLIN) {
        bool changed;
        try {
          changed = ReadEvents();
        } catch (const std::bad_alloc&) {
          changed = true;  // a folder may have been missed; report what was seen
        }
        if (changed) {
          // The flag is set under SyncLock and the waiters are woken, so a waiter sees the new
          // state.
          std::lock_guard guard(SyncLock());
          signalled = true;
          WakeWaiters();
        }
      }
      // Events already queued are read before an error or hang-up ends the thread.
      if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
    }
  }

  const DWORD filter;
  const bool subtree;
  const std::uint32_t mask;
  int inotify_fd = -1;
  int stop_fd = -1;
  std::unordered_map<int, std::string> folders;  // watcher thread only, once started
  std::thread watcher;
};

}  // namespace
}  // namespace detail

using namespace detail;

HANDLE FindFirstChangeNotification(const char16_t* path, BOOL watch_subtree, DWORD filter) {
  if (TakeFault(CallKind::Open)) return INVALID_HANDLE_VALUE;
  // Rejects a null or empty path, a zero filter and unknown bits.
  if (!path || *path == 0 || filter == 0 || (filter & ~kKnownFilters) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::shared_ptr<ChangeNotification> notification;
  try {
    // Trailing slashes are trimmed next, keeping a lone "/": "/tmp//" becomes "/tmp", so child
    // paths built as folder + "/" + name have single separators.
    std::string folder = PathFromUtf16(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    notification = std::make_shared<ChangeNotification>(filter, watch_subtree != 0);
    // Open has already set the last error; the object dies with the pointer, and its destructor
    // closes whatever descriptors Open made.
    if (!notification->Open(folder)) return INVALID_HANDLE_VALUE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  // A null handle from InsertHandle becomes INVALID_HANDLE_VALUE.
  HANDLE handle = InsertHandle(std::move(notification));
  return handle ? handle : INVALID_HANDLE_VALUE;
}

BOOL FindNextChangeNotification(HANDLE handle) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<ChangeNotification> notification = LookupHandleAs<ChangeNotification>(handle);
  if (!notification) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard guard(SyncLock());
  // Rearms the object: waits block again until the watcher reports another change.
  notification->signalled = false;
  return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE handle) {
  // The handle is checked to be a change notification before the generic close, so other kinds of
  // handle are refused with ERROR_INVALID_HANDLE.
  if (!LookupHandleAs<ChangeNotification>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}

}  // namespace plat
