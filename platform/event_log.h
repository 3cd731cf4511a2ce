// The event log: event sources and their records. Records go to a sink of
// our own: a file chosen by SetEventLogFile (or the environment variable
// LYR_EVENT_LOG), one UTF-8 line per record, else the system log (syslog).
// No source needs to be registered before it is used.
#pragma once

#include <string>

#include "platform/types.h"

namespace plat {

inline constexpr WORD EVENTLOG_SUCCESS = 0x0000;
inline constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
inline constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
inline constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
inline constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
inline constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

// Only the local machine (a null server) has an event log here; another
// server fails with 50 (not supported). Null on failure.
HANDLE RegisterEventSourceW(const char16_t* server, const char16_t* source);
BOOL DeregisterEventSource(HANDLE source);
// Writes one record. The user and the binary data are not kept (a record
// line holds text only); an unknown type fails with 87.
BOOL ReportEventW(HANDLE source, WORD type, WORD category, DWORD event_id, const void* user,
                  WORD string_count, DWORD data_size, const char16_t* const* strings,
                  const void* data);

// The file that receives the records from now on; empty: the system log
// again (or the environment's file).
void SetEventLogFile(const std::string& path);

}  // namespace plat
