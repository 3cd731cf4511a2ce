// A simulated service control manager. Installed services live in a
// database file of our own (never the system's init system): by default
// $XDG_STATE_HOME/lyrovec/services.db (~/.local/state/... without it), or
// the file named by LYR_SERVICE_DB or SetServiceDatabase. The dispatcher
// runs the service mains of this process on threads, and controls reach
// them through the handlers they registered. Failures leave the service
// manager's Win32 error numbers (1060 no such service, 1073 exists, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

using SC_HANDLE = HANDLE;
using SERVICE_STATUS_HANDLE = HANDLE;

inline constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
inline constexpr DWORD ERROR_SERVICE_ALREADY_RUNNING = 1056;
inline constexpr DWORD ERROR_SERVICE_DOES_NOT_EXIST = 1060;
inline constexpr DWORD ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061;
inline constexpr DWORD ERROR_SERVICE_NOT_ACTIVE = 1062;
inline constexpr DWORD ERROR_DATABASE_DOES_NOT_EXIST = 1065;
inline constexpr DWORD ERROR_SERVICE_SPECIFIC_ERROR = 1066;
inline constexpr DWORD ERROR_SERVICE_MARKED_FOR_DELETE = 1072;
inline constexpr DWORD ERROR_SERVICE_EXISTS = 1073;

inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD GENERIC_ALL = 0x10000000;
inline constexpr DWORD DELETE = 0x00010000;
inline constexpr DWORD SC_MANAGER_CREATE_SERVICE = 0x0002;
inline constexpr DWORD SC_MANAGER_ALL_ACCESS = 0xF003F;
inline constexpr DWORD SERVICE_QUERY_CONFIG = 0x0001;
inline constexpr DWORD SERVICE_CHANGE_CONFIG = 0x0002;
inline constexpr DWORD SERVICE_QUERY_STATUS = 0x0004;
inline constexpr DWORD SERVICE_START = 0x0010;
inline constexpr DWORD SERVICE_STOP = 0x0020;
inline constexpr DWORD SERVICE_PAUSE_CONTINUE = 0x0040;
inline constexpr DWORD SERVICE_INTERROGATE = 0x0080;
inline constexpr DWORD SERVICE_ALL_ACCESS = 0xF01FF;
inline constexpr DWORD SERVICE_NO_CHANGE = 0xFFFFFFFF;

inline constexpr DWORD SERVICE_WIN32_OWN_PROCESS = 0x10;
inline constexpr DWORD SERVICE_WIN32_SHARE_PROCESS = 0x20;
inline constexpr DWORD SERVICE_WIN32 = 0x30;

inline constexpr DWORD SERVICE_STOPPED = 1;
inline constexpr DWORD SERVICE_START_PENDING = 2;
inline constexpr DWORD SERVICE_STOP_PENDING = 3;
inline constexpr DWORD SERVICE_RUNNING = 4;
inline constexpr DWORD SERVICE_CONTINUE_PENDING = 5;
inline constexpr DWORD SERVICE_PAUSE_PENDING = 6;
inline constexpr DWORD SERVICE_PAUSED = 7;

inline constexpr DWORD SERVICE_CONTROL_STOP = 1;
inline constexpr DWORD SERVICE_CONTROL_PAUSE = 2;
inline constexpr DWORD SERVICE_CONTROL_CONTINUE = 3;
inline constexpr DWORD SERVICE_CONTROL_INTERROGATE = 4;
inline constexpr DWORD SERVICE_CONTROL_SHUTDOWN = 5;

inline constexpr DWORD SERVICE_CONFIG_DESCRIPTION = 1;
inline constexpr DWORD SERVICE_CONFIG_FAILURE_ACTIONS = 2;

struct SERVICE_STATUS {
  DWORD dwServiceType;
  DWORD dwCurrentState;
  DWORD dwControlsAccepted;
  DWORD dwWin32ExitCode;
  DWORD dwServiceSpecificExitCode;
  DWORD dwCheckPoint;
  DWORD dwWaitHint;
};

struct SERVICE_DESCRIPTIONW {
  const char16_t* lpDescription;
};

struct SC_ACTION {
  DWORD Type;  // 0 none, 1 restart, 2 reboot, 3 run command
  DWORD Delay;
};

struct SERVICE_FAILURE_ACTIONSW {
  DWORD dwResetPeriod;  // seconds
  const char16_t* lpRebootMsg;
  const char16_t* lpCommand;
  DWORD cActions;
  const SC_ACTION* lpsaActions;
};

using LPSERVICE_MAIN_FUNCTIONW = void (*)(DWORD argc, char16_t** argv);
using LPHANDLER_FUNCTION_EX = DWORD (*)(DWORD control, DWORD event_type, void* event_data,
                                        void* context);

struct SERVICE_TABLE_ENTRYW {
  const char16_t* lpServiceName;
  LPSERVICE_MAIN_FUNCTIONW lpServiceProc;
};

// Only the local machine and its active database exist.
SC_HANDLE OpenSCManagerW(const char16_t* machine, const char16_t* database, DWORD access);
// Names are compared without regard to ASCII case; "/" and "\" are not
// allowed in them (123). A tag is assigned only within a load-order group.
// The password is checked for presence and never stored.
SC_HANDLE CreateServiceW(SC_HANDLE manager, const char16_t* name, const char16_t* display_name,
                         DWORD access, DWORD service_type, DWORD start_type, DWORD error_control,
                         const char16_t* binary_path, const char16_t* group, DWORD* tag,
                         const char16_t* dependencies, const char16_t* account,
                         const char16_t* password);
SC_HANDLE OpenServiceW(SC_HANDLE manager, const char16_t* name, DWORD access);
// SERVICE_NO_CHANGE and null texts leave a field as it is.
BOOL ChangeServiceConfigW(SC_HANDLE service, DWORD service_type, DWORD start_type,
                          DWORD error_control, const char16_t* binary_path, const char16_t* group,
                          DWORD* tag, const char16_t* dependencies, const char16_t* account,
                          const char16_t* password, const char16_t* display_name);
BOOL ChangeServiceConfig2W(SC_HANDLE service, DWORD level, const void* info);
// Removes the service from the database at once; the handle stays open,
// and a second delete through it fails with 1072.
BOOL DeleteService(SC_HANDLE service);
BOOL CloseServiceHandle(SC_HANDLE handle);
// Sends a control to a service that runs under this process's dispatcher
// (1062 otherwise); the handler's answer becomes the last error.
BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status);
// The status a dispatched service reported; stopped when it runs nowhere.
BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status);

// Runs every service main of the table on a thread of its own, with its
// name as its one argument, and returns when all have returned. One
// dispatcher per process at a time (1056).
BOOL StartServiceCtrlDispatcherW(const SERVICE_TABLE_ENTRYW* table);
// From a service main of the running dispatcher: 1060 for a name that is
// not in its table.
SERVICE_STATUS_HANDLE RegisterServiceCtrlHandlerExW(const char16_t* name,
                                                    LPHANDLER_FUNCTION_EX handler, void* context);
BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status);

// An installed service as the database keeps it (for tools and tests).
struct ServiceRecord {
  std::u16string name, display_name, binary_path, group, account, description;
  DWORD service_type = 0, start_type = 0, error_control = 0, tag = 0;
  std::vector<std::u16string> dependencies;
  bool has_password = false;
  DWORD reset_period = 0;  // seconds
  std::u16string reboot_message, command;
  std::vector<SC_ACTION> actions;
};
// False with 1060 when there is none, or with the error of the database.
bool FindServiceRecord(const char16_t* name, ServiceRecord* record);

// The database file from now on; empty: the environment's or the default.
void SetServiceDatabase(const std::string& path);

}  // namespace plat

namespace plat::detail {

// The database file's text and back: one service a line, tab-separated
// fields with "\\", "\t", "\n", "\r" and "\p" ("|") escaped. Lines that do
// not read whole are skipped.
std::vector<ServiceRecord> ParseServiceDatabase(std::string_view text);
std::string FormatServiceDatabase(const std::vector<ServiceRecord>& records);

}  // namespace plat::detail
