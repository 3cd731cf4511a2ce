// The simulated service control manager: the database file, the handles of
// the manager and of services, and the in-process dispatcher.
#include "platform/service_manager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/sync.h"
#include "platform/utf8.h"

namespace plat {

namespace {

// The first line of every file written here; the reader skips it like any other line that starts
// with "#".
constexpr char kHeader[] = "# lyrovec simulated service database 1";
// The number of tab-separated fields on a record line. FormatServiceDatabase writes 15 tabs per
// record, and a line with any other count is dropped.
constexpr std::size_t kFields = 16;

// ---- names -----------------------------------------------------------------

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

// Case is folded for ASCII letters only, so "abc" matches "ABC", but other letters must match
// exactly.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A name must be non-empty, hold no slash or backslash, and be at most 256 units long.
bool ValidName(const char16_t* name) {
  if (!name || !*name) return false;
  std::size_t n = 0;
  for (const char16_t* p = name; *p; ++p, ++n) {
    if (*p == u'/' || *p == u'\\') return false;
  }
  return n <= 256;
}

std::u16string Text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// Reads texts that each end in a zero, with an empty text ending the list: u"a\0bc\0\0" gives
// {"a", "bc"}. A null pointer or an empty first text gives none.
std::vector<std::u16string> MultiText(const char16_t* s) {
  std::vector<std::u16string> items;
  if (!s) return items;
  while (*s) {
    std::u16string item(s);
    s += item.size() + 1;
    items.push_back(std::move(item));
  }
  return items;
}

// ---- the database file ------------------------------------------------------

std::mutex& PathLock() {
  static std::mutex m;
  return m;
}

// Set by SetServiceDatabase; empty means the environment decides.
std::string& ChosenPath() {
  static std::string path;
  return path;
}

// The database's file; empty when there is no private folder for it (no
// LYR_SERVICE_DB, XDG_STATE_HOME or HOME): a folder shared with other users
// would let them plant links or files that we then write through.
std::string DatabasePath() {
  {
    std::lock_guard guard(PathLock());
    // A path set with SetServiceDatabase comes first, then LYR_SERVICE_DB, then XDG_STATE_HOME or
    // HOME/.local/state with "/lyrovec/services.db" added. For example, HOME=/home/u gives
    // /home/u/.local/state/lyrovec/services.db.
    if (!ChosenPath().empty()) return ChosenPath();
  }
  if (const char* env = std::getenv("LYR_SERVICE_DB"); env && *env) return env;
  std::string folder;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    folder = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  return folder + "/lyrovec/services.db";
}

// Makes the folders on the way to the database (private to the user when
// new) and checks that the one holding it is a folder of the user's own,
// which no one else may write to. False with the last error set.
bool PrivateFolder(const std::string& path) {
  // The path is empty when DatabasePath found no folder for it.
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  const std::size_t last = path.rfind('/');
  // For "/a/b/s.db" the folder is "/a/b", for "s.db" it is ".", and for "/s.db" it is "/".
  const std::string folder = last == std::string::npos ? "." : last == 0 ? "/" : path.substr(0, last);
  // Makes each prefix that ends before a slash, up to the last slash: for "/a/b/s.db" that is
  // "/a", then "/a/b". A folder that already exists is fine. Any other failure stops the walk and
  // leaves the lstat below to report it.
  for (std::size_t p = path.find('/', 1); p != std::string::npos && p <= last; p = path.find('/', p + 1)) {
    if (::mkdir(path.substr(0, p).c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  struct stat st;
  // lstat does not follow a link, so a link standing in for the folder is not a directory and is
  // refused below.
  if (::lstat(folder.c_str(), &st) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  // The folder must be a real directory, owned by the effective user, with no write bit for group
  // or others.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

// Holds the database's lock file for one read or one read-and-replace.
class DatabaseLock {
 public:
  explicit DatabaseLock(const std::string& path, bool exclusive) {
    if (!PrivateFolder(path)) return;
    // The lock sits on a separate file, so the database itself can be replaced by rename while the
    // lock is held. O_NOFOLLOW refuses a link under the lock's name.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
      SetLastErrorFromErrno();
      return;
    }
    // The lock is shared for reads and exclusive for read-and-replace. A signal that interrupts
    // the wait makes it retry.
    while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) {
        SetLastErrorFromErrno();
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  // Closing the descriptor releases the flock.
  ~DatabaseLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // False when the folder check, the open or the lock failed; in each case the last error is set.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

bool ReadDatabase(const std::string& path, std::vector<ServiceRecord>* records) {
  records->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return true;  // nothing installed yet
    SetLastErrorFromErrno(Direction::Read);
    return false;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    // Reads up to the end of the file, retrying after EINTR.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(Direction::Read);
      ::close(fd);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  *records = detail::ParseServiceDatabase(text);
  return true;
}

// Writes a new file beside the old one and renames it over, so that a
// reader sees either the old or the new database, never half of one.
bool WriteDatabase(const std::string& path, const std::vector<ServiceRecord>& records) {
  const std::string text = detail::FormatServiceDatabase(records);
  // A new file of a fresh name, never one that is there already (nor a
  // link planted under the name).
  std::string temporary = path + ".new.XXXXXX";
  // mkostemp replaces the X's with a unique name and creates the file exclusively, with mode 0600.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno(Direction::Write);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(Direction::Write);
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The file is renamed over the old one only after a clean close. On any failure the temporary
  // file is removed and the old database stays as it was.
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    SetLastErrorFromErrno(Direction::Write);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The pointer stays valid only until records is changed.
ServiceRecord* Find(std::vector<ServiceRecord>& records, std::u16string_view name) {
  for (ServiceRecord& r : records) {
    if (SameName(r.name, name)) return &r;
  }
  return nullptr;
}

// Runs `change` on the database under its exclusive lock and writes the
// result back when the change succeeded.
template <class F>
bool ChangeDatabase(F change) {
  const std::string path = DatabasePath();
  // The lock is taken before the read and held through the write, so two changers cannot both read
  // the old file and lose one of their changes.
  DatabaseLock lock(path, true);
  if (!lock.held()) return false;
  std::vector<ServiceRecord> records;
  if (!ReadDatabase(path, &records)) return false;
  // A change that fails sets its own last error and leaves the file untouched.
  if (!change(records)) return false;
  return WriteDatabase(path, records);
}

// ---- handles ------------------------------------------------------------------

class ManagerObject : public KernelObject {
 public:
  explicit ManagerObject(DWORD access) : access(access) {}
  DWORD access;
};

// Holds only the name: each call looks the record up in the database again.
class ServiceObject : public KernelObject {
 public:
  ServiceObject(std::u16string name, DWORD access) : name(std::move(name)), access(access) {}
  std::u16string name;
  DWORD access;
  // Set by DeleteService on this handle only. Later configuration changes through it fail with
  // ERROR_SERVICE_MARKED_FOR_DELETE.
  bool deleted = false;
};

// GENERIC_ALL grants everything; otherwise every wanted bit must have been granted, and a wanted
// of 0 passes any handle.
bool Allows(DWORD granted, DWORD wanted) {
  return (granted & GENERIC_ALL) != 0 || (granted & wanted) == wanted;
}

// Null with ERROR_INVALID_HANDLE for a handle that is not a service, or with ERROR_ACCESS_DENIED
// when the access falls short.
std::shared_ptr<ServiceObject> ServiceFor(SC_HANDLE handle, DWORD wanted) {
  auto service = LookupHandleAs<ServiceObject>(handle);
  if (!service) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!Allows(service->access, wanted)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return service;
}

SC_HANDLE NewServiceHandle(std::u16string name, DWORD access) {
  try {
    // A bad_alloc thrown while making or inserting the object becomes a null handle with
    // ERROR_NOT_ENOUGH_MEMORY.
    return InsertHandle(std::make_shared<ServiceObject>(std::move(name), access));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// A tag one above the highest in the group.
DWORD NextTag(const std::vector<ServiceRecord>& records, std::u16string_view group) {
  // Group names compare as in SameName. Tags 2 and 5 in the group give 6; a group with no tagged
  // service gives 1.
  DWORD tag = 0;
  for (const ServiceRecord& r : records) {
    if (SameName(r.group, group) && r.tag > tag) tag = r.tag;
  }
  return tag + 1;
}

// ---- the dispatcher -----------------------------------------------------------

struct DispatchedService {
  std::u16string name;
  LPSERVICE_MAIN_FUNCTIONW main = nullptr;
  // Set by RegisterServiceCtrlHandlerExW together with context and registered. Until then the
  // service takes no controls.
  LPHANDLER_FUNCTION_EX handler = nullptr;
  void* context = nullptr;
  bool registered = false;
  // A stop or shutdown control was delivered: from then on the service
  // takes no control but interrogate, as a service manager refuses them
  // while the stop is pending.
  bool stopping = false;
  // Whatever the service last reported through SetServiceStatus.
  SERVICE_STATUS status{};
};

struct Dispatcher {
  // Guards running and services. ControlService calls the handler only after releasing it.
  std::mutex lock;
  // True while StartServiceCtrlDispatcherW runs; a second call meanwhile is refused.
  bool running = false;
  std::vector<DispatchedService> services;
};

Dispatcher& dispatcher() {
  // Allocated once and never destroyed, so it remains usable by service threads even while static
  // objects are being destroyed at exit.
  static Dispatcher* d = new Dispatcher;
  return *d;
}

struct MainStart {
  LPSERVICE_MAIN_FUNCTIONW main;
  std::u16string name;
};

DWORD RunServiceMain(void* parameter) {
  // The thread owns the start record and frees it when the service main returns.
  std::unique_ptr<MainStart> start(static_cast<MainStart*>(parameter));
  // argv[0] is the service name and argv[1] is null, matching argc 1.
  char16_t* argv[] = {start->name.data(), nullptr};
  start->main(1, argv);
  return 0;
}

}  // namespace

// ---- the database format -------------------------------------------------------

namespace detail {

namespace {

// Escaping happens after the UTF-8 conversion. Tab, newline and '|' separate fields, lines and
// list items, so they never appear raw inside a field. Backslash is escaped because it marks the
// escapes.
void AppendEscaped(std::string& out, std::u16string_view text) {
  for (char c : Utf8FromUtf16(text)) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '|':
        // '|' becomes "\p" rather than "\|", so no raw '|' remains and the dependency list can be
        // split on '|' before each item is unescaped.
        out += "\\p";
        break;
      default:
        out += c;
    }
  }
}

std::u16string Unescape(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A backslash that is the last character has nothing to escape and is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    switch (field[++i]) {
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'p':
        out += '|';
        break;
      // Any other escaped character stands for itself: "\\" gives "\" and "\#" gives "#".
      default:
        out += field[i];
    }
  }
  return Utf16FromUtf8(out);
}

// Empty parts are kept: "a\t\tb" gives {"a", "", "b"} and "" gives {""}.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool Number(std::string_view text, DWORD* value) {
  // Only plain decimal digits are accepted, at most 10 of them. They are summed in 64 bits, so a
  // 10-digit value above 4294967295 is refused below instead of wrapping.
  if (text.empty() || text.size() > 10) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > 0xFFFFFFFF) return false;
  *value = static_cast<DWORD>(v);
  return true;
}

bool ParseLine(std::string_view line, ServiceRecord* r) {
  const std::vector<std::string_view> f = Split(line, '\t');
  // Fields in order: name, display name, binary path, service type, start type, error control,
  // group, tag, dependencies, account, has-password, description, reset period, reboot message,
  // command, failure actions.
  if (f.size() != kFields) return false;
  r->name = Unescape(f[0]);
  if (r->name.empty()) return false;
  r->display_name = Unescape(f[1]);
  r->binary_path = Unescape(f[2]);
  DWORD has_password = 0;
  if (!Number(f[3], &r->service_type) || !Number(f[4], &r->start_type) ||
      !Number(f[5], &r->error_control) || !Number(f[7], &r->tag) || !Number(f[10], &has_password) ||
      !Number(f[12], &r->reset_period)) {
    return false;
  }
  r->group = Unescape(f[6]);
  // An empty field means no dependencies, where Split would give one empty item.
  if (!f[8].empty()) {
    for (std::string_view d : Split(f[8], '|')) r->dependencies.push_back(Unescape(d));
  }
  r->account = Unescape(f[9]);
  r->has_password = has_password != 0;
  r->description = Unescape(f[11]);
  r->reboot_message = Unescape(f[13]);
  r->command = Unescape(f[14]);
  if (!f[15].empty()) {
    // Actions are "type:delay" pairs joined by commas: "1:60000,0:0" gives two actions.
    for (std::string_view a : Split(f[15], ',')) {
      const std::size_t colon = a.find(':');
      SC_ACTION action;
      if (colon == std::string_view::npos || !Number(a.substr(0, colon), &action.Type) ||
          !Number(a.substr(colon + 1), &action.Delay)) {
        return false;
      }
      r->actions.push_back(action);
    }
  }
  return true;
}

}  // namespace

std::vector<ServiceRecord> ParseServiceDatabase(std::string_view text) {
  std::vector<ServiceRecord> records;
  for (std::string_view line : Split(text, '\n')) {
    // Empty lines, including the one after the final newline, and comment lines are skipped. A
    // line that does not parse is dropped silently.
    if (line.empty() || line[0] == '#') continue;
    ServiceRecord r;
    // A name already read keeps its first line.
    if (ParseLine(line, &r) && !Find(records, r.name)) records.push_back(std::move(r));
  }
  return records;
}

std::string FormatServiceDatabase(const std::vector<ServiceRecord>& records) {
  std::string out = kHeader;
  out += '\n';
  for (const ServiceRecord& r : records) {
    auto field = [&out](std::u16string_view text) {
      AppendEscaped(out, text);
      out += '\t';
    };
    // Numbers are written in plain decimal, the only form Number reads.
    auto number = [&out](DWORD v) { out += std::to_string(v) + '\t'; };
    // A line that starts with "#" reads as a comment: the reader takes
    // "\#" for "#".
    if (!r.name.empty() && r.name[0] == u'#') out += '\\';
    field(r.name);
    field(r.display_name);
    field(r.binary_path);
    number(r.service_type);
    number(r.start_type);
    number(r.error_control);
    field(r.group);
    number(r.tag);
    // Each dependency is escaped on its own, and they are joined by raw '|'.
    for (std::size_t i = 0; i < r.dependencies.size(); ++i) {
      if (i) out += '|';
      AppendEscaped(out, r.dependencies[i]);
    }
    out += '\t';
    field(r.account);
    // Only whether a password was given is stored, as 1 or 0.
    number(r.has_password ? 1 : 0);
    field(r.description);
    number(r.reset_period);
    field(r.reboot_message);
    field(r.command);
    for (std::size_t i = 0; i < r.actions.size(); ++i) {
      if (i) out += ',';
      // The last field has no tab after it, so a record line has exactly kFields fields.
      out += std::to_string(r.actions[i].Type) + ':' + std::to_string(r.actions[i].Delay);
    }
    out += '\n';
  }
  return out;
}

}  // namespace detail

// ---- the manager ------------------------------------------------------------------

void SetServiceDatabase(const std::string& path) {
  std::lock_guard guard(PathLock());
  // An empty path hands the choice back to the environment.
  ChosenPath() = path;
}

bool FindServiceRecord(const char16_t* name, ServiceRecord* record) {
  if (!name) return false;
  const std::string path = DatabasePath();
  DatabaseLock lock(path, false);
  std::vector<ServiceRecord> records;
  // Under a shared lock, the read waits for any change in progress to finish.
  if (!lock.held() || !ReadDatabase(path, &records)) return false;
  // The copy keeps the stored spelling of the name, which OpenServiceW then uses for its handle.
  ServiceRecord* found = Find(records, name);
  if (!found) {
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return false;
  }
  *record = *found;
  return true;
}

SC_HANDLE OpenSCManagerW(const char16_t* machine, const char16_t* database, DWORD access) {
  // Only the local machine is served, named by null or an empty text.
  if (machine && *machine) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // The database may be null or "ServicesActive" in any ASCII case.
  if (database && !SameName(database, u"ServicesActive")) {
    SetLastError(ERROR_DATABASE_DOES_NOT_EXIST);
    return nullptr;
  }
  // When detail::TakeFault reports true, the call fails here before any handle is made.
  if (detail::TakeFault(CallKind::Open)) return nullptr;
  try {
    // The manager handle records only the access asked for; nothing is checked against the
    // database.
    return InsertHandle(std::make_shared<ManagerObject>(access));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

SC_HANDLE CreateServiceW(SC_HANDLE manager, const char16_t* name, const char16_t* display_name,
                         DWORD access, DWORD service_type, DWORD start_type, DWORD error_control,
                         const char16_t* binary_path, const char16_t* group, DWORD* tag,
                         const char16_t* dependencies, const char16_t* account,
                         const char16_t* password) {
  auto owner = LookupHandleAs<ManagerObject>(manager);
  if (!owner) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Creating needs SC_MANAGER_CREATE_SERVICE, GENERIC_ALL or GENERIC_WRITE.
  if (!Allows(owner->access, SC_MANAGER_CREATE_SERVICE) && !(owner->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!ValidName(name)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // A binary path is required, and a tag can only be asked for in a named group.
  if (!binary_path || !*binary_path || (tag && (!group || !*group))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ServiceRecord r;
  r.name = name;
  // Without a display name, the service name is used.
  r.display_name = display_name && *display_name ? display_name : name;
  r.binary_path = binary_path;
  r.service_type = service_type;
  r.start_type = start_type;
  r.error_control = error_control;
  r.group = Text(group);
  r.dependencies = MultiText(dependencies);
  r.account = Text(account);
  r.has_password = password && *password;
  // The name check and the choice of tag run under the database lock, so two processes creating at
  // once cannot both add the name or take the same tag.
  const bool created = ChangeDatabase([&](std::vector<ServiceRecord>& records) {
    if (Find(records, r.name)) {
      SetLastError(ERROR_SERVICE_EXISTS);
      return false;
    }
    if (tag) r.tag = NextTag(records, r.group);
    records.push_back(r);
    return true;
  });
  if (!created) return nullptr;
  // The tag is written out only after the record has been stored.
  if (tag) *tag = r.tag;
  return NewServiceHandle(r.name, access);
}

SC_HANDLE OpenServiceW(SC_HANDLE manager, const char16_t* name, DWORD access) {
  if (!LookupHandleAs<ManagerObject>(manager)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!ValidName(name)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  ServiceRecord r;
  if (!FindServiceRecord(name, &r)) return nullptr;
  return NewServiceHandle(r.name, access);
}

BOOL ChangeServiceConfigW(SC_HANDLE service, DWORD service_type, DWORD start_type,
                          DWORD error_control, const char16_t* binary_path, const char16_t* group,
                          DWORD* tag, const char16_t* dependencies, const char16_t* account,
                          const char16_t* password, const char16_t* display_name) {
  auto object = ServiceFor(service, SERVICE_CHANGE_CONFIG);
  if (!object) return FALSE;
  // When detail::TakeFault reports true, the call fails before the database is read.
  if (detail::TakeFault(CallKind::Write)) return FALSE;
  DWORD new_tag = 0;
  const bool changed = ChangeDatabase([&](std::vector<ServiceRecord>& records) {
    // A handle that was used to delete the service is refused, even if a service of the same name
    // has since been created.
    ServiceRecord* r = object->deleted ? nullptr : Find(records, object->name);
    if (!r) {
      SetLastError(object->deleted ? ERROR_SERVICE_MARKED_FOR_DELETE
                                   : ERROR_SERVICE_DOES_NOT_EXIST);
      return false;
    }
    // An empty binary path is refused; a null one keeps the old path.
    if (binary_path && !*binary_path) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    // SERVICE_NO_CHANGE keeps a number as it is, and a null text keeps the old text.
    if (service_type != SERVICE_NO_CHANGE) r->service_type = service_type;
    if (start_type != SERVICE_NO_CHANGE) r->start_type = start_type;
    if (error_control != SERVICE_NO_CHANGE) r->error_control = error_control;
    if (binary_path) r->binary_path = binary_path;
    if (group) r->group = group;
    // Asking for the tag needs a group, either the old one or one just set. A service that already
    // has a tag keeps it; otherwise it gets the next one in its group.
    if (tag) {
      if (r->group.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
      }
      if (r->tag == 0) r->tag = NextTag(records, r->group);
      new_tag = r->tag;
    }
    if (dependencies) r->dependencies = MultiText(dependencies);
    if (account) r->account = account;
    // An empty password records that none is set.
    if (password) r->has_password = *password != 0;
    // An empty display name falls back to the service name.
    if (display_name) r->display_name = *display_name ? display_name : r->name.c_str();
    return true;
  });
  if (!changed) return FALSE;
  if (tag) *tag = new_tag;
  return TRUE;
}

BOOL ChangeServiceConfig2W(SC_HANDLE service, DWORD level, const void* info) {
  auto object = ServiceFor(service, SERVICE_CHANGE_CONFIG);
  if (!object) return FALSE;
  // Only the description and failure-actions levels are handled.
  if (level != SERVICE_CONFIG_DESCRIPTION && level != SERVICE_CONFIG_FAILURE_ACTIONS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (detail::TakeFault(CallKind::Write)) return FALSE;
  return ChangeDatabase([&](std::vector<ServiceRecord>& records) {
    ServiceRecord* r = object->deleted ? nullptr : Find(records, object->name);
    if (!r) {
      SetLastError(object->deleted ? ERROR_SERVICE_MARKED_FOR_DELETE
                                   : ERROR_SERVICE_DOES_NOT_EXIST);
      return false;
    }
    if (level == SERVICE_CONFIG_DESCRIPTION) {
      // A null text leaves the description as it is.
      const auto* d = static_cast<const SERVICE_DESCRIPTIONW*>(info);
      if (d->lpDescription) r->description = d->lpDescription;
      return true;
    }
    // A non-null array with a cActions of 0 clears the actions and still sets the reset period. A
    // null array leaves both as they were.
    const auto* a = static_cast<const SERVICE_FAILURE_ACTIONSW*>(info);
    if (a->cActions > 0 && !a->lpsaActions) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    // A null reboot message or command keeps the old text.
    if (a->lpRebootMsg) r->reboot_message = a->lpRebootMsg;
    if (a->lpCommand) r->command = a->lpCommand;
    if (a->lpsaActions) {
      r->reset_period = a->dwResetPeriod;
      r->actions.assign(a->lpsaActions, a->lpsaActions + a->cActions);
    }
    return true;
  })
             ? TRUE
             : FALSE;
}

BOOL DeleteService(SC_HANDLE service) {
  auto object = ServiceFor(service, DELETE);
  if (!object) return FALSE;
  if (object->deleted) {
    SetLastError(ERROR_SERVICE_MARKED_FOR_DELETE);
    return FALSE;
  }
  // The record is removed at once. Only this handle is marked, so other open handles to the name
  // then find no record.
  const bool removed = ChangeDatabase([&](std::vector<ServiceRecord>& records) {
    for (auto it = records.begin(); it != records.end(); ++it) {
      if (SameName(it->name, object->name)) {
        records.erase(it);
        return true;
      }
    }
    SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
    return false;
  });
  if (!removed) return FALSE;
  object->deleted = true;
  return TRUE;
}

BOOL CloseServiceHandle(SC_HANDLE handle) {
  // Only manager and service handles can be closed here; other kernel handles are refused.
  if (!LookupHandleAs<ManagerObject>(handle) && !LookupHandleAs<ServiceObject>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}

BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) {
  auto object = ServiceFor(service, 0);
  if (!object) return FALSE;
  LPHANDLER_FUNCTION_EX handler = nullptr;
  void* context = nullptr;
  {
    Dispatcher& d = dispatcher();
    std::lock_guard guard(d.lock);
    for (DispatchedService& s : d.services) {
      // Only a service of this process's dispatcher that has registered and is not stopped takes
      // controls; otherwise handler stays null.
      if (s.registered && SameName(s.name, object->name) &&
          s.status.dwCurrentState != SERVICE_STOPPED) {
        // Once a stop is under way, only interrogate is passed on.
        if ((s.stopping || s.status.dwCurrentState == SERVICE_STOP_PENDING) &&
            control != SERVICE_CONTROL_INTERROGATE) {
          SetLastError(ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
          return FALSE;
        }
        handler = s.handler;
        context = s.context;
        // Marked before the handler runs, so that a control racing this
        // one already sees the stop.
        if (control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN) s.stopping = true;
      }
    }
  }
  if (!handler) {
    SetLastError(ERROR_SERVICE_NOT_ACTIVE);
    return FALSE;
  }
  // The handler runs without the dispatcher lock, so it can call SetServiceStatus, which takes
  // that lock.
  const DWORD answer = handler(control, 0, nullptr, context);
  // A handler that fails a stop or shutdown clears the stopping mark, so later controls are
  // accepted again.
  if (answer != 0 && (control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN)) {
    // The stop never reached the service.
    Dispatcher& d = dispatcher();
    std::lock_guard guard(d.lock);
    for (DispatchedService& s : d.services) {
      if (s.registered && SameName(s.name, object->name)) s.stopping = false;
    }
  }
  // Filled in after the handler ran, so it shows any state the handler reported.
  if (status) QueryServiceStatus(service, status);
  // A non-zero answer from the handler becomes the last error.
  if (answer != 0) {
    SetLastError(answer);
    return FALSE;
  }
  return TRUE;
}

BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status) {
  auto object = ServiceFor(service, 0);
  if (!object) return FALSE;
  if (!status) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *status = SERVICE_STATUS{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOPPED, 0, 0, 0, 0, 0};
  Dispatcher& d = dispatcher();
  std::lock_guard guard(d.lock);
  for (const DispatchedService& s : d.services) {
    // If several registered entries share the name, the last one wins.
    if (s.registered && SameName(s.name, object->name)) *status = s.status;
  }
  return TRUE;
}

BOOL StartServiceCtrlDispatcherW(const SERVICE_TABLE_ENTRYW* table) {
  // The table ends at an entry with a null name; an empty table is refused.
  if (!table || !table[0].lpServiceName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Dispatcher& d = dispatcher();
  {
    std::lock_guard guard(d.lock);
    if (d.running) {
      SetLastError(ERROR_SERVICE_ALREADY_RUNNING);
      return FALSE;
    }
    d.running = true;
    // Services from an earlier run are dropped, and the list is rebuilt from the table.
    d.services.clear();
    for (const SERVICE_TABLE_ENTRYW* e = table; e->lpServiceName; ++e) {
      DispatchedService s;
      s.name = e->lpServiceName;
      s.main = e->lpServiceProc;
      d.services.push_back(std::move(s));
    }
  }
  std::vector<HANDLE> threads;
  BOOL result = TRUE;
  DWORD error = 0;
  // One thread is started per entry with a main function. An entry without one is listed but never
  // started.
  for (const SERVICE_TABLE_ENTRYW* e = table; e->lpServiceName; ++e) {
    if (!e->lpServiceProc) continue;
    auto* start = new (std::nothrow) MainStart{e->lpServiceProc, e->lpServiceName};
    HANDLE thread = start ? CreateThread(0, RunServiceMain, start, nullptr) : nullptr;
    // After a failed start no further services are started, but those already running are still
    // waited for below.
    if (!thread) {
      error = start ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
      delete start;
      result = FALSE;
      break;
    }
    threads.push_back(thread);
  }
  // The call blocks until every started service main has returned.
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  {
    std::lock_guard guard(d.lock);
    d.running = false;
    // Clearing the list makes every status handle from this run invalid: later SetServiceStatus
    // calls fail with ERROR_INVALID_HANDLE.
    d.services.clear();
  }
  // Set last, after the waits and closes, so the error reported is the one from the failed start.
  if (!result) SetLastError(error);
  return result;
}

SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerExW(const char16_t* name,
                                                    LPHANDLER_FUNCTION_EX handler, void* context) {
  if (!name || !handler) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Dispatcher& d = dispatcher();
  std::lock_guard guard(d.lock);
  // The name must be one of the dispatcher's table entries. Registering again replaces the handler
  // and resets the status.
  for (std::size_t i = 0; i < d.services.size(); ++i) {
    DispatchedService& s = d.services[i];
    if (!SameName(s.name, name)) continue;
    s.handler = handler;
    s.context = context;
    s.registered = true;
    // The service is start-pending until it reports otherwise.
    s.status = SERVICE_STATUS{SERVICE_WIN32_OWN_PROCESS, SERVICE_START_PENDING, 0, 0, 0, 0, 0};
    // The status handle is the service's place in the table, plus one.
    return reinterpret_cast<SERVICE_STATUS_HANDLE>(i + 1);
  }
  SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
  return nullptr;
}

BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status) {
  if (!status) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A handle is the table index plus one: the second entry's handle is 2 and maps back to
  // services[1], so 0 stays the null handle.
  const auto index = reinterpret_cast<std::uintptr_t>(handle);
  Dispatcher& d = dispatcher();
  std::lock_guard guard(d.lock);
  if (index == 0 || index > d.services.size() || !d.services[index - 1].registered) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The status is stored as given, for ControlService and QueryServiceStatus to read.
  d.services[index - 1].status = *status;
  return TRUE;
}

}  // namespace plat
