// Event sources over a record file of our own or the system log. A record
// line is: UTC time, type word, source, category, event id and the strings,
// separated by tabs; tabs, line breaks and backslashes inside a string are
// written as \t, \n, \r and \\, so that one record stays one line.
#include "platform/event_log.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

#include "platform/clock.h"
#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/utf8.h"

namespace plat {

namespace {


// The kernel object behind a source handle; it keeps only the source name, in UTF-8, which each
// record written through it carries.
class EventSource : public KernelObject {
 public:
  explicit EventSource(std::string name) : name(std::move(name)) {}
  std::string name;
};

// Held across each record's choice of sink and its write, so a SetEventLogFile call takes effect
// between records, never within one.
std::mutex& SinkLock() {
  static std::mutex m;
  return m;
}

// Empty while no file has been chosen.
std::string& ChosenFile() {
  static std::string path;
  return path;
}

const char* TypeWord(WORD type) {
  switch (type) {
    case EVENTLOG_SUCCESS: return "success";
    case EVENTLOG_ERROR_TYPE: return "error";
    case EVENTLOG_WARNING_TYPE: return "warning";
    case EVENTLOG_INFORMATION_TYPE: return "information";
    case EVENTLOG_AUDIT_SUCCESS: return "audit-success";
    case EVENTLOG_AUDIT_FAILURE: return "audit-failure";
    default: return nullptr;
  }
}

// Success, information and audit-success records all map to LOG_INFO.
int SyslogPriority(WORD type) {
  switch (type) {
    case EVENTLOG_ERROR_TYPE:
    case EVENTLOG_AUDIT_FAILURE: return LOG_ERR;
    case EVENTLOG_WARNING_TYPE: return LOG_WARNING;
    default: return LOG_INFO;
  }
}

// Backslash is doubled too, so a literal backslash followed by t in the text stays distinct from
// an escaped tab.
void AppendEscaped(std::string& line, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\\': line += "\\\\"; break;
      default: line += c;
    }
  }
}

std::string UtcStamp() {
  const std::uint64_t ft = GetSystemTimeAsFileTime();
  // File time counts 100-nanosecond units; subtracting the Unix epoch's file time and dividing by
  // 10000000 gives whole seconds, dropping the fraction.
  const std::time_t t = static_cast<std::time_t>((ft - kFileTimeOfUnixEpoch) / 10000000);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return buf;
}

// Appends one line with a single write, so that records of several
// processes sharing the file never interleave.
bool AppendToFile(const std::string& path, const std::string& line) {
  // O_APPEND puts each write at the current end even while other processes append; a missing file
  // is created with mode 0644, less the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetLastErrorFromErrno(Direction::Write);
    return false;
  }
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  if (written < 0) {
    SetLastErrorFromErrno(error, Direction::Write);
    return false;
  }
  // A short write leaves part of a line in the file and is reported as a write fault.
  if (static_cast<std::size_t>(written) != line.size()) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  return true;
}

}  // namespace

void SetEventLogFile(const std::string& path) {
  std::lock_guard guard(SinkLock());
  ChosenFile() = path;
}

HANDLE RegisterEventSourceW(const char16_t* server, const char16_t* source) {
  // An empty server string counts as the local machine, like a null one.
  if (server && *server) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (detail::TakeFault(CallKind::Open)) return nullptr;
  std::shared_ptr<EventSource> record;
  try {
    record = std::make_shared<EventSource>(Utf8FromUtf16(source));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return InsertHandle(std::move(record));
}

BOOL DeregisterEventSource(HANDLE source) {
  // Only handles that hold an EventSource are closed here; any other kind fails with
  // ERROR_INVALID_HANDLE instead of being closed.
  if (!LookupHandleAs<EventSource>(source)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(source);
}

BOOL ReportEventW(HANDLE source, WORD type, WORD category, DWORD event_id, const void* /*user*/,
                  WORD string_count, DWORD /*data_size*/, const char16_t* const* strings,
                  const void* /*data*/) {
  std::shared_ptr<EventSource> record = LookupHandleAs<EventSource>(source);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const char* word = TypeWord(type);
  // A null array is accepted only when no strings are given.
  if (!word || (string_count > 0 && !strings)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (detail::TakeFault(CallKind::Write)) return FALSE;

  std::string text;
  // Allocation failures from here on, while building the text or the line, end as
  // ERROR_NOT_ENOUGH_MEMORY.
  try {
    // Strings are joined by tabs; a null entry leaves an empty field.
    for (WORD i = 0; i < string_count; ++i) {
      if (i) text += '\t';
      if (strings[i]) AppendEscaped(text, Utf8FromUtf16(strings[i]));
    }
    std::lock_guard guard(SinkLock());
    // A chosen file wins; the environment variable is read on each record only when none is
    // chosen, and syslog takes over when both are empty.
    std::string path = ChosenFile();
    if (path.empty()) {
      if (const char* env = std::getenv("LYR_EVENT_LOG")) path = env;
    }
    if (path.empty()) {
      // The text is data, never a format.
      ::syslog(LOG_USER | SyslogPriority(type), "%s[%u/%u]: %s", record->name.c_str(),
               static_cast<unsigned>(category), static_cast<unsigned>(event_id), text.c_str());
      return TRUE;
    }
    std::string line = UtcStamp();
    line += '\t';
    line += word;
    line += '\t';
    // The source name is escaped like the strings, so it cannot split the tab-separated fields.
    AppendEscaped(line, record->name);
    line += '\t' + std::to_string(category) + '\t' + std::to_string(event_id) + '\t';
    line += text;
    line += '\n';
    return AppendToFile(path, line) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

}  // namespace plat
