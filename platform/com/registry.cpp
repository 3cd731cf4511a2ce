// The registry over its files: one view per root in memory, refreshed from
// the file whenever another process has saved it, and every change saved at
// once under a whole-file lock with a write-then-rename.
#include "platform/com/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/com/registry_file.h"
#include "platform/last_error.h"
#include "platform/utf8.h"

namespace plat {

namespace {

using reg::Key;

// Indexes into g_hives; HKEY_CLASSES_ROOT has no hive of its own and lives inside the machine
// hive.
enum HiveId { kMachine = 0, kUser = 1 };

// Identifies one saved state of a hive file: Refresh parses the file again only when some field
// differs. The save field holds the random number Save writes into the file's head, so two saves
// that leave the same size and timestamp are still told apart. A missing file is exists false with
// every other field zero.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeSec = 0;
  long mtimeNsec = 0;
  unsigned long long save = 0;
  bool operator==(const FileStamp&) const = default;
};

// One root's view in memory and the state around it; mutex guards every field from mutex down,
// while the file lock taken by LockFile orders changes between processes.
struct Hive {
  Hive(const char16_t* root, const char* variable, const char* file, mode_t newMode)
      : rootName(root), envVariable(variable), fileName(file), mode(newMode) {}

  const char16_t* rootName;
  const char* envVariable;
  const char* fileName;
  mode_t mode;  // of a new file: the user's settings are the user's own
  std::mutex mutex;
  // Kept so that a changed environment, which makes HivePath name another file, drops the view on
  // the next Refresh.
  std::string path;  // the file the view belongs to
  Key root;
  // False makes the next Refresh parse the file even when the stamp matches; it is cleared after a
  // damaged read and whenever the view holds a change the file lacks.
  bool loaded = false;
  FileStamp stamp;
  // Lets Refresh report a damaged file once per damaged state instead of on every call.
  FileStamp reported;  // the damaged file last reported
  // A transaction (RegistryTransaction): the thread that holds the file's
  // lock across many changes, how often it began one, the lock's descriptor
  // and whether the view holds changes not yet saved. Other threads wait
  // for its end.
  std::thread::id owner;
  // How many BeginTransaction calls the owner has made and not yet ended; 0 means no transaction,
  // and owner is then ignored.
  int depth = 0;
  int lockFd = -1;
  bool dirty = false;
  std::condition_variable ended;
};

// The order must match HiveId: index 0 is the machine hive, index 1 the user hive.
Hive g_hives[2] = {
    {u"HKEY_LOCAL_MACHINE", "LYR_REGISTRY_HKLM", "machine.reg", 0644},
    {u"HKEY_CURRENT_USER", "LYR_REGISTRY_HKCU", "user.reg", 0600},
};

// Read on every call, so the environment at that moment picks the file. The hive's own variable
// names the whole file; otherwise the folder is LYR_REGISTRY_DIR, then XDG_DATA_HOME or HOME with
// the suffixes below, and last a /tmp folder named with the user id. With only HOME=/home/u set,
// the user hive is /home/u/.local/share/lyrovec/registry/user.reg. An empty variable counts as
// unset.
std::string HivePath(const Hive& hive) {
  if (const char* file = std::getenv(hive.envVariable); file && *file) return file;
  std::string folder;
  if (const char* dir = std::getenv("LYR_REGISTRY_DIR"); dir && *dir) {
    folder = dir;
  } else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    folder = std::string(data) + "/lyrovec/registry";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.local/share/lyrovec/registry";
  } else {
    folder = "/tmp/lyrovec-registry-" + std::to_string(getuid());
  }
  return folder + "/" + hive.fileName;
}

// Permission, memory and disk-full codes get their own registry errors; every other errno becomes
// a generic read or write failure, chosen by direction.
LONG ErrorFromErrno(int error, Direction direction) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: return ERROR_HANDLE_DISK_FULL;
    default: return direction == Direction::Write ? ERROR_CANTWRITE : ERROR_CANTREAD;
  }
}

// Reads exactly size bytes by offset. A read returning 0 before that, as when the file shrank, or
// failing with anything but EINTR gives false, so a partial text never reaches the parser.
bool ReadAll(int fd, std::string* text, off_t size) {
  text->resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < text->size()) {
    ssize_t n = pread(fd, text->data() + done, text->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Brings the view up to date with the file. The caller holds the hive's
// mutex. A damaged file leaves no view: nothing is read from it and, since
// every change starts here, nothing is ever written over it.
LONG Refresh(Hive& hive) {
  std::string path = HivePath(hive);
  if (path != hive.path) {
    hive.path = path;
    hive.loaded = false;
  }
  // A missing file or missing folder is an empty hive, not an error; any other open failure is
  // returned with no change to the view.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) return ErrorFromErrno(errno, Direction::Read);
    // The empty view is rebuilt only when nothing is loaded or the file existed before, so
    // repeated reads of a file that is still missing keep the same view.
    if (!hive.loaded || hive.stamp.exists) {
      hive.root = Key();
      hive.stamp = FileStamp();
      hive.loaded = true;
    }
    return ERROR_SUCCESS;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int error = errno;
    close(fd);
    return ErrorFromErrno(error, Direction::Read);
  }
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.mtimeSec = st.st_mtim.tv_sec;
  stamp.mtimeNsec = st.st_mtim.tv_nsec;
  // Only the head is read for the save stamp, so checking an unchanged file costs one fstat and
  // one short read; a head without a readable stamp gives 0.
  char head[64];
  ssize_t got = pread(fd, head, sizeof head, 0);
  if (got < 0 || !reg::ReadSaveStamp(std::string_view(head, static_cast<std::size_t>(got)), &stamp.save)) {
    stamp.save = 0;
  }
  // Same file, same size, same time and same save stamp: the view already matches and nothing is
  // parsed.
  if (hive.loaded && stamp == hive.stamp) {
    close(fd);
    return ERROR_SUCCESS;
  }
  std::string text;
  std::string error = "cannot be read";
  Key fresh;
  // A file over 2^30 bytes counts as damaged. ParseHive fills only fresh, so a failed parse leaves
  // hive.root as it was, and loaded false keeps that old view from being used.
  bool ok = st.st_size <= (off_t{1} << 30) && ReadAll(fd, &text, st.st_size) &&
            reg::ParseHive(text, hive.rootName, fresh, &error);
  close(fd);
  if (!ok) {
    hive.loaded = false;
    if (!(stamp == hive.reported)) {
      hive.reported = stamp;
      std::fprintf(stderr, "registry: %s is damaged (%s); it is left as it is\n", path.c_str(),
                   error.c_str());
    }
    return ERROR_REGISTRY_CORRUPT;
  }
  hive.root = std::move(fresh);
  hive.stamp = stamp;
  hive.loaded = true;
  return ERROR_SUCCESS;
}

// Creates each folder of the path in turn, never the file's own name: for "/a/b/user.reg" it makes
// "/a" and then "/a/b". Searching from index 1 skips the leading slash of an absolute path, and
// folders that already exist are accepted.
bool MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Random bytes when getrandom gives all of them; otherwise the pid, the time and a process-wide
// counter are mixed, so saves in one process still differ from one another.
unsigned long long NewSaveStamp() {
  unsigned long long value = 0;
  if (getrandom(&value, sizeof value, 0) != sizeof value) {
    static std::atomic<unsigned long long> counter{0};
    value = (static_cast<unsigned long long>(getpid()) << 32) ^ static_cast<unsigned long long>(time(nullptr)) ^ ++counter;
  }
  return value;
}

// Writes the view to a new file beside the hive file and renames it over the
// file, so that a reader sees the old file or the new one, never a part.
LONG Save(Hive& hive) {
  // The pid and this counter give every save its own temporary file across threads and processes,
  // and O_EXCL refuses to write into one left behind.
  static std::atomic<unsigned> counter{0};
  unsigned long long save = NewSaveStamp();
  std::string text = reg::SerializeHive(hive.root, hive.rootName, save);
  std::string temporary = hive.path + ".tmp." + std::to_string(getpid()) + "." +
                          std::to_string(counter.fetch_add(1));
  // The new file keeps the mode of the one it replaces.
  mode_t mode = hive.mode;
  struct stat old;
  // 07777 keeps the permission and special bits and drops the file-type bits of st_mode.
  if (stat(hive.path.c_str(), &old) == 0) mode = old.st_mode & 07777;
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return ErrorFromErrno(errno, Direction::Write);
  std::size_t done = 0;
  int error = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;  // past the umask
  // Syncing before the rename means the renamed file never lacks its contents after a crash.
  if (error == 0 && fsync(fd) != 0) error = errno;
  struct stat st;
  // Taken on the open descriptor, which after the rename is the hive file itself, so the stamp
  // recorded below is the one the next Refresh will read.
  if (error == 0 && fstat(fd, &st) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), hive.path.c_str()) != 0) error = errno;
  if (error != 0) {
    // On any failure the temporary file is removed; the hive file and the view's stamp are left
    // untouched.
    unlink(temporary.c_str());
    return ErrorFromErrno(error, Direction::Write);
  }
  // The folder is the path up to and including its last slash; a path with no slash gives npos
  // plus 1, that is 0, so an empty folder and the current directory is synced. Syncing the folder
  // makes the rename itself lasting; its failure is ignored because the new file is already in
  // place.
  std::string folder = hive.path.substr(0, hive.path.rfind('/') + 1);
  if (int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  // Recording the stamp of its own save lets the next Refresh treat the view as current and skip
  // parsing the file it just wrote.
  hive.stamp.exists = true;
  hive.stamp.device = st.st_dev;
  hive.stamp.inode = st.st_ino;
  hive.stamp.size = st.st_size;
  hive.stamp.mtimeSec = st.st_mtim.tv_sec;
  hive.stamp.mtimeNsec = st.st_mtim.tv_nsec;
  hive.stamp.save = save;
  return ERROR_SUCCESS;
}

// Takes the hive's mutex once no other thread's transaction is open.
std::unique_lock<std::mutex> EnterHive(Hive& hive) {
  // wait releases the mutex while blocked and returns holding it; the owning thread passes
  // straight through, so its own nested calls never wait on themselves.
  std::unique_lock guard(hive.mutex);
  hive.ended.wait(guard, [&] {
    return hive.depth == 0 || hive.owner == std::this_thread::get_id();
  });
  return guard;
}

bool InOwnTransaction(const Hive& hive) {
  return hive.depth > 0 && hive.owner == std::this_thread::get_id();
}

// Opens and takes the file's lock beside the hive file; -1 with the error.
int LockFile(Hive& hive, LONG* error) {
  // The lock lives in a separate ".lock" file because Save replaces the hive file by rename, and a
  // flock on the replaced inode would no longer exclude processes that open the new one. Folders
  // are made first so the lock file can be created on a first run; the call blocks until the
  // exclusive lock is held, retrying on EINTR.
  std::string path = HivePath(hive);
  if (!MakeFolders(path)) {
    *error = ErrorFromErrno(errno, Direction::Write);
    return -1;
  }
  std::string lockPath = path + ".lock";
  int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) {
    *error = ErrorFromErrno(errno, Direction::Write);
    return -1;
  }
  while (flock(lockFd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      *error = ErrorFromErrno(errno, Direction::Write);
      close(lockFd);
      return -1;
    }
  }
  return lockFd;
}

void UnlockFile(int lockFd) {
  // Closing the descriptor would also release the lock; unlocking first makes the release
  // explicit.
  flock(lockFd, LOCK_UN);
  close(lockFd);
}

// Runs a read under the hive's mutex on an up-to-date view.
LONG ReadHive(Hive& hive, const std::function<LONG(Key&)>& body) {
  // Reads take no file lock: because Save renames a complete file into place, Refresh always
  // parses either the old file or the new one.
  auto guard = EnterHive(hive);
  LONG result = Refresh(hive);
  if (result != ERROR_SUCCESS) return result;
  return body(hive.root);
}

// Runs a change: the file's lock is held from the refresh to the rename, so
// changes of several processes follow one another and none is lost. Inside
// a transaction the lock is already held and the change is saved at its
// end.
LONG WriteHive(Hive& hive, const std::function<LONG(Key&, bool&)>& body) {
  auto guard = EnterHive(hive);
  if (InOwnTransaction(hive)) {
    // Inside its own transaction the file lock is held, so no other process can have saved;
    // Refresh normally finds the same stamp and the change is only marked dirty, to be saved by
    // EndTransaction.
    LONG result = Refresh(hive);
    if (result != ERROR_SUCCESS) return result;
    bool changed = false;
    result = body(hive.root, changed);
    hive.dirty = hive.dirty || changed;
    return result;
  }
  LONG result = ERROR_SUCCESS;
  int lockFd = LockFile(hive, &result);
  if (lockFd < 0) return result;
  result = Refresh(hive);
  if (result == ERROR_SUCCESS) {
    bool changed = false;
    result = body(hive.root, changed);
    // A change the body flagged is saved even when the body then returns an error, so work done
    // before that error is kept.
    if (changed) {
      LONG saved = Save(hive);
      if (saved != ERROR_SUCCESS) {
        // The view holds a change the file does not: read the file again.
        hive.loaded = false;
        result = saved;
      }
    }
  }
  UnlockFile(lockFd);
  return result;
}

LONG BeginTransaction(Hive& hive) {
  auto guard = EnterHive(hive);
  if (InOwnTransaction(hive)) {
    ++hive.depth;
    return ERROR_SUCCESS;
  }
  LONG result = ERROR_SUCCESS;
  int lockFd = LockFile(hive, &result);
  if (lockFd < 0) return result;
  // Refreshed under the lock, so the transaction starts from the file's latest contents and no
  // other process can change it until the end.
  result = Refresh(hive);
  if (result != ERROR_SUCCESS) {
    UnlockFile(lockFd);
    return result;
  }
  hive.owner = std::this_thread::get_id();
  hive.depth = 1;
  hive.lockFd = lockFd;
  hive.dirty = false;
  return ERROR_SUCCESS;
}

// Saves (or with `keep` false drops) what the transaction changed, once its
// outermost level ends.
LONG EndTransaction(Hive& hive, bool keep) {
  // A plain lock rather than EnterHive: only the owner may end the transaction and it never waits
  // for itself; any other thread gets ERROR_INVALID_PARAMETER.
  std::unique_lock guard(hive.mutex);
  if (!InOwnTransaction(hive)) return ERROR_INVALID_PARAMETER;
  // Inner levels only count down; saving or dropping happens once, when depth reaches 0.
  if (--hive.depth > 0) return ERROR_SUCCESS;
  LONG result = ERROR_SUCCESS;
  if (hive.dirty) {
    if (keep) result = Save(hive);
    // Dropped, or not saved: the view holds what the file does not.
    if (!keep || result != ERROR_SUCCESS) hive.loaded = false;
  }
  UnlockFile(hive.lockFd);
  hive.lockFd = -1;
  hive.dirty = false;
  hive.owner = std::thread::id();
  // Unlocked before the notification so that woken threads in EnterHive can take the mutex at
  // once.
  guard.unlock();
  hive.ended.notify_all();
  return result;
}

// ---- Handles --------------------------------------------------------------

struct KeyRef {
  // What a handle stands for: the hive, the key's path from the hive root as names, and the rights
  // given when it was opened. predefined marks the three root handles, whose path may be absent
  // from the file.
  HiveId hive = kMachine;
  std::vector<std::u16string> path;
  REGSAM access = KEY_ALL_ACCESS;
  bool predefined = false;
};

std::mutex g_handlesMutex;
// Maps handle values to KeyRefs, guarded by g_handlesMutex. Values come from g_nextHandle, which
// only grows, so a closed handle's value is never given out again.
std::unordered_map<std::uintptr_t, KeyRef> g_handles;
std::uintptr_t g_nextHandle = 0x10000;

// The three roots are built without the table, HKEY_CLASSES_ROOT as SOFTWARE\Classes in the
// machine hive. A copy is returned, so a RegCloseKey on another thread cannot disturb a call
// already under way.
bool Resolve(HKEY key, KeyRef* ref) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) {
    *ref = KeyRef();
    ref->predefined = true;
    ref->hive = key == HKEY_CURRENT_USER ? kUser : kMachine;
    if (key == HKEY_CLASSES_ROOT) ref->path = {u"SOFTWARE", u"Classes"};
    return true;
  }
  std::lock_guard guard(g_handlesMutex);
  auto it = g_handles.find(reinterpret_cast<std::uintptr_t>(key));
  if (it == g_handles.end()) return false;
  *ref = it->second;
  return true;
}

HKEY NewHandle(KeyRef ref) {
  std::lock_guard guard(g_handlesMutex);
  std::uintptr_t value = g_nextHandle;
  g_nextHandle += 4;
  g_handles.emplace(value, std::move(ref));
  return reinterpret_cast<HKEY>(value);
}

// Splits a sub-key path at "\"; empty parts between separators and at the
// end are skipped, a leading "\" is refused.
LONG SplitPath(const WCHAR* subKey, std::vector<std::u16string>* parts) {
  // Examples: u"A\\\\B\\" gives {A, B}; u"\\A" gives ERROR_BAD_PATHNAME; nullptr or u"" gives no
  // parts. The condition start <= size lets the loop run once after the last separator so the
  // final part is taken.
  parts->clear();
  if (subKey == nullptr) return ERROR_SUCCESS;
  std::u16string_view path(subKey);
  if (!path.empty() && path[0] == u'\\') return ERROR_BAD_PATHNAME;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    std::u16string_view part = path.substr(start, end - start);
    if (!part.empty()) {
      if (!reg::IsValidKeyName(part)) return ERROR_INVALID_PARAMETER;
      parts->emplace_back(part);
    }
    start = end + 1;
  }
  if (parts->size() > reg::kMaxDepth) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

// Follows the first count names of path and returns null as soon as one is missing; a count below
// path.size() lets DeleteKey stop at the parent.
Key* Walk(Key& root, const std::vector<std::u16string>& path, std::size_t count) {
  Key* key = &root;
  for (std::size_t i = 0; i < count && key; ++i) key = key->Child(path[i]);
  return key;
}

// thread_local so readers on different threads each get their own, and cleared on every call so
// nothing left by an earlier caller shows; it is read as the content of a predefined root whose
// path the file lacks.
Key& EmptyKey() {
  thread_local Key empty;
  empty.children.clear();
  empty.values.clear();
  return empty;
}

// The key a handle stands for in a fresh view: a predefined root whose path
// is missing reads as empty; an opened key that is gone is ERROR_KEY_DELETED.
LONG Find(Key& root, const KeyRef& ref, Key** key) {
  *key = Walk(root, ref.path, ref.path.size());
  if (*key) return ERROR_SUCCESS;
  if (ref.predefined) {
    *key = &EmptyKey();
    return ERROR_SUCCESS;
  }
  return ERROR_KEY_DELETED;
}

// The same for a change: a predefined root's path is created.
LONG FindForChange(Key& root, const KeyRef& ref, Key** key, bool& changed) {
  if (ref.predefined) {
    Key* k = &root;
    for (const auto& part : ref.path) {
      bool created = false;
      k = k->AddChild(part, &created);
      changed = changed || created;
    }
    *key = k;
    return ERROR_SUCCESS;
  }
  *key = Walk(root, ref.path, ref.path.size());
  return *key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Both a null name and an empty name select the key's default value.
std::u16string_view ValueName(const WCHAR* name) {
  return name ? std::u16string_view(name) : std::u16string_view();
}

// Copies a value's data under the sizes rule: no buffer asks for the size;
// a buffer too small gives ERROR_MORE_DATA with the size needed.
LONG CopyData(const reg::Value& value, DWORD* type, BYTE* data, DWORD* size) {
  // The type is always returned. With data null and size given, only the size is reported. With
  // needed 10 and *size 8, the result is ERROR_MORE_DATA and *size becomes 10, nothing copied.
  if (type) *type = value.type;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (size) {
    DWORD needed = static_cast<DWORD>(value.data.size());
    if (data) {
      if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
      }
      if (needed) std::memcpy(data, value.data.data(), needed);
    }
    *size = needed;
  }
  return ERROR_SUCCESS;
}

// *length holds the buffer's capacity in characters, terminator included, and on success becomes
// the name's length without it. "abc" needs *length of at least 4; with 3 the result is
// ERROR_MORE_DATA, the buffer and *length untouched.
LONG CopyName(std::u16string_view name, WCHAR* buffer, DWORD* length) {
  if (!buffer || !length) return ERROR_INVALID_PARAMETER;
  if (*length <= name.size()) {
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, name.data(), name.size() * sizeof(WCHAR));
  buffer[name.size()] = 0;
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

// ---- Reg* -----------------------------------------------------------------

LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD, REGSAM access, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (LONG r = SplitPath(subKey, &parts); r != ERROR_SUCCESS) return r;
  // The handle's path is the base path followed by the parts as the caller wrote them.
  KeyRef opened = ref;
  opened.predefined = false;
  opened.access = access & ~KEY_WOW64_64KEY;
  opened.path.insert(opened.path.end(), parts.begin(), parts.end());
  // The key's existence is checked only here; afterwards the handle refers to it by names, so once
  // deleted, calls through it get ERROR_KEY_DELETED. Under a root whose path the file lacks, Find
  // gives an empty key and every sub-key is ERROR_FILE_NOT_FOUND.
  LONG r = ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* base;
    if (LONG f = Find(root, ref, &base); f != ERROR_SUCCESS) return f;
    Key* k = Walk(*base, parts, parts.size());
    if (!k) return ERROR_FILE_NOT_FOUND;
    // Keep the names as stored, so that the handle's path is exact.
    return ERROR_SUCCESS;
  });
  if (r != ERROR_SUCCESS) return r;
  *result = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD, WCHAR*, DWORD, REGSAM access,
                        void*, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (LONG r = SplitPath(subKey, &parts); r != ERROR_SUCCESS) return r;
  // Checked before any lock is taken, so too deep a path never reaches the hive.
  if (ref.path.size() + parts.size() > reg::kMaxDepth) return ERROR_INVALID_PARAMETER;
  // Reflects only the last part: for "A\\B" with A present and B missing, the disposition is
  // REG_CREATED_NEW_KEY.
  bool createdLast = false;
  LONG r = WriteHive(g_hives[ref.hive], [&](Key& root, bool& changed) -> LONG {
    Key* k;
    if (LONG f = FindForChange(root, ref, &k, changed); f != ERROR_SUCCESS) return f;
    for (const auto& part : parts) {
      Key* child = k->Child(part);
      if (!child) {
        // The handle's rights are checked only when a part must be created; opening a path that
        // exists needs no KEY_CREATE_SUB_KEY.
        if (!(ref.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        child = k->AddChild(part, &createdLast);
        changed = true;
      } else {
        createdLast = false;
      }
      k = child;
    }
    return ERROR_SUCCESS;
  });
  if (r != ERROR_SUCCESS) return r;
  KeyRef opened = ref;
  opened.predefined = false;
  opened.access = access & ~KEY_WOW64_64KEY;
  opened.path.insert(opened.path.end(), parts.begin(), parts.end());
  if (disposition) *disposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  // The three roots are not in the table, so closing them always succeeds and changes nothing.
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) {
    return ERROR_SUCCESS;
  }
  std::lock_guard guard(g_handlesMutex);
  return g_handles.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS
                                                                 : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, const WCHAR* name, DWORD*, DWORD* type, BYTE* data,
                         DWORD* size) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    const reg::Value* value = k->FindValue(ValueName(name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    return CopyData(*value, type, data, size);
  });
}

LSTATUS RegSetValueExW(HKEY key, const WCHAR* name, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // Size and name limits are checked before the hive is entered, so a refused value takes no lock.
  if (size && !data) return ERROR_INVALID_PARAMETER;
  if (size > reg::kMaxValueData) return ERROR_INVALID_PARAMETER;
  std::u16string_view valueName = ValueName(name);
  if (valueName.size() > reg::kMaxValueName) return ERROR_INVALID_PARAMETER;
  // The caller's data is copied here, outside the hive's mutex and file lock.
  std::vector<BYTE> bytes(data, data + size);
  return WriteHive(g_hives[ref.hive], [&](Key& root, bool& changed) -> LONG {
    Key* k;
    if (LONG f = FindForChange(root, ref, &k, changed); f != ERROR_SUCCESS) return f;
    const reg::Value* old = k->FindValue(valueName);
    // Same type and same bytes: nothing is flagged, so no save happens and the file keeps its
    // stamp.
    if (old && old->type == type && old->data == bytes) return ERROR_SUCCESS;
    k->SetValue(valueName, type, std::move(bytes));
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueW(HKEY key, const WCHAR* name) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return WriteHive(g_hives[ref.hive], [&](Key& root, bool& changed) -> LONG {
    Key* k;
    // Find rather than FindForChange: deleting through a root whose path the file lacks creates
    // nothing and ends in ERROR_FILE_NOT_FOUND.
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    if (!k->RemoveValue(ValueName(name))) return ERROR_FILE_NOT_FOUND;
    changed = true;
    return ERROR_SUCCESS;
  });
}

namespace {

LSTATUS DeleteKey(HKEY key, const WCHAR* subKey, bool tree) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (LONG r = SplitPath(subKey, &parts); r != ERROR_SUCCESS) return r;
  // Only the tree form may name no sub-key; it then empties the handle's own key while the key
  // stays.
  if (parts.empty() && !tree) return ERROR_INVALID_PARAMETER;
  return WriteHive(g_hives[ref.hive], [&](Key& root, bool& changed) -> LONG {
    Key* base;
    if (LONG f = Find(root, ref, &base); f != ERROR_SUCCESS) return f;
    if (parts.empty()) {
      // Emptying the key itself.
      if (!base->children.empty() || !base->values.empty()) changed = true;
      base->children.clear();
      base->values.clear();
      return ERROR_SUCCESS;
    }
    Key* parent = Walk(*base, parts, parts.size() - 1);
    Key* target = parent ? parent->Child(parts.back()) : nullptr;
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Without tree, a key with sub-keys is refused: deleting "A" when A has child B gives
    // ERROR_ACCESS_DENIED, while values of A do not block it.
    if (!tree && !target->children.empty()) return ERROR_ACCESS_DENIED;
    parent->RemoveChild(parts.back());
    changed = true;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY key, const WCHAR* subKey) { return DeleteKey(key, subKey, false); }

LSTATUS RegDeleteTreeW(HKEY key, const WCHAR* subKey) { return DeleteKey(key, subKey, true); }

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD*,
                      WCHAR* keyClass, DWORD* classLength, void*) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    // Indexes follow the children container's order; std::advance steps index times, so
    // enumerating n children walks about n squared over n entries.
    if (index >= k->children.size()) return ERROR_NO_MORE_ITEMS;
    auto it = k->children.begin();
    std::advance(it, index);
    // Key classes are never stored, so the class always comes back empty.
    if (keyClass && classLength && *classLength) keyClass[0] = 0;
    if (classLength) *classLength = 0;
    return CopyName(it->second->name, name, nameLength);
  });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD*,
                      DWORD* type, BYTE* data, DWORD* size) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const reg::Value& value = k->values[index];
    if (LONG r = CopyName(value.name, name, nameLength); r != ERROR_SUCCESS) return r;
    return CopyData(value, type, data, size);
  });
}

LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR* keyClass, DWORD* classLength, DWORD*, DWORD* subKeys,
                         DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                         DWORD* maxValueNameLength, DWORD* maxValueLength,
                         DWORD* securityDescriptor, void*) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  // No access right is checked here, unlike the other readers.
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    DWORD longestKey = 0, longestName = 0, longestData = 0;
    // Name lengths are counted in characters, data lengths in bytes; the folded map key is not
    // used.
    for (const auto& [folded, child] : k->children) {
      longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(child->name.size()));
    }
    for (const auto& value : k->values) {
      longestName = std::max<DWORD>(longestName, static_cast<DWORD>(value.name.size()));
      longestData = std::max<DWORD>(longestData, static_cast<DWORD>(value.data.size()));
    }
    if (keyClass && classLength && *classLength) keyClass[0] = 0;
    if (classLength) *classLength = 0;
    if (subKeys) *subKeys = static_cast<DWORD>(k->children.size());
    if (maxSubKeyLength) *maxSubKeyLength = longestKey;
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(k->values.size());
    if (maxValueNameLength) *maxValueNameLength = longestName;
    if (maxValueLength) *maxValueLength = longestData;
    if (securityDescriptor) *securityDescriptor = 0;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegFlushKey(HKEY key) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  // Every change is already saved by WriteHive or at a transaction's end, so flushing only
  // confirms the key still exists.
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    return Find(root, ref, &k);
  });
}

LSTATUS RegSetString(HKEY key, const WCHAR* name, std::u16string_view text, DWORD type) {
  // The stored size counts the terminator in bytes: "ab" is stored as 6 bytes.
  std::u16string terminated(text);
  terminated.push_back(0);
  return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(terminated.data()),
                        static_cast<DWORD>(terminated.size() * sizeof(WCHAR)));
}

LSTATUS RegSetDword(HKEY key, const WCHAR* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value);
}

LSTATUS RegGetString(HKEY key, const WCHAR* name, std::u16string* text) {
  KeyRef ref;
  if (!Resolve(key, &ref)) return ERROR_INVALID_HANDLE;
  if (!(ref.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return ReadHive(g_hives[ref.hive], [&](Key& root) -> LONG {
    Key* k;
    if (LONG f = Find(root, ref, &k); f != ERROR_SUCCESS) return f;
    const reg::Value* value = k->FindValue(ValueName(name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) return ERROR_BADKEY;
    // Bytes are read as 16-bit units, an odd last byte dropped, and the text ends at the first NUL
    // if there is one.
    std::u16string_view units(reinterpret_cast<const char16_t*>(value->data.data()),
                              value->data.size() / 2);
    *text = std::u16string(units.substr(0, units.find(u'\0')));
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDumpTree(HKEY root, const WCHAR* path, std::string* text) {
  KeyRef ref;
  // Only the three roots are accepted; HKEY_CLASSES_ROOT is shown under its own name though it
  // lives in the machine hive.
  if (!Resolve(root, &ref) || !ref.predefined) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (LONG r = SplitPath(path, &parts); r != ERROR_SUCCESS) return r;
  std::u16string rootName = root == HKEY_CLASSES_ROOT ? u"HKEY_CLASSES_ROOT"
                                                      : g_hives[ref.hive].rootName;
  return ReadHive(g_hives[ref.hive], [&](Key& hiveRoot) -> LONG {
    Key* base;
    if (LONG f = Find(hiveRoot, ref, &base); f != ERROR_SUCCESS) return f;
    Key* k = Walk(*base, parts, parts.size());
    if (!k) return ERROR_FILE_NOT_FOUND;
    // The path with the names as stored.
    std::u16string shown = rootName;
    Key* walk = base;
    // Each step takes the child's stored name, so the shown path keeps the file's spelling rather
    // than the caller's.
    for (const auto& part : parts) {
      walk = walk->Child(part);
      shown += u"\\" + walk->name;
    }
    text->clear();
    reg::SerializeTree(*k, shown, *text);
    return ERROR_SUCCESS;
  });
}

RegistryTransaction::RegistryTransaction() {
  // Machine first, then user; if the user hive fails, End releases the machine transaction already
  // begun and status_ keeps the error.
  for (int i : {kMachine, kUser}) {
    status_ = BeginTransaction(g_hives[i]);
    if (status_ != ERROR_SUCCESS) {
      End(false);
      return;
    }
    open_[i] = true;
  }
}

// A transaction never committed is dropped: its unsaved changes are discarded from the views.
RegistryTransaction::~RegistryTransaction() { End(false); }

LONG RegistryTransaction::Commit() {
  // Nothing open, whether because the constructor failed or Commit already ran, gives
  // ERROR_INVALID_PARAMETER.
  if (!open_[kMachine] && !open_[kUser]) return ERROR_INVALID_PARAMETER;
  return End(true);
}

LONG RegistryTransaction::End(bool keep) {
  LONG result = ERROR_SUCCESS;
  // Ends in the reverse of the order begun, and every open hive is ended even after an error; the
  // first error is returned.
  for (int i : {kUser, kMachine}) {
    if (!open_[i]) continue;
    open_[i] = false;
    LONG r = EndTransaction(g_hives[i], keep);
    if (result == ERROR_SUCCESS) result = r;
  }
  return result;
}

std::string RegistryFilePath(HKEY root) {
  // Any root other than HKEY_CURRENT_USER, HKEY_CLASSES_ROOT included, gives the machine hive's
  // file.
  return HivePath(g_hives[root == HKEY_CURRENT_USER ? kUser : kMachine]);
}

}  // namespace plat
