// Handle table: a handle value names a shared kernel-object record.
// Several handles may name one record (after a duplicate); the record lives
// until its last handle is closed and the last in-flight user lets go.
#pragma once

#include <memory>

#include "platform/types.h"

namespace plat {

class KernelObject {
 public:
  KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  virtual ~KernelObject();
};

// Enters a record and returns its new handle (never 0 or all ones).
// Returns null with ERROR_NOT_ENOUGH_MEMORY when the table cannot grow.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object, bool inheritable = false);

// The record a handle names, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

bool IsInheritable(HANDLE handle);

// Removes the handle; the record goes with its last handle.
BOOL CloseHandle(HANDLE handle);

// A second handle to the same record within this process, with the given
// inheritance. On failure *out receives INVALID_HANDLE_VALUE.
BOOL DuplicateHandle(HANDLE source, HANDLE* out, BOOL inheritable);

// Number of open handles (for leak checks in tests).
std::size_t OpenHandleCount();

}  // namespace plat
