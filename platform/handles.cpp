#include "platform/handles.h"

#include <mutex>
#include <new>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/last_error.h"

namespace plat {

KernelObject::~KernelObject() = default;

namespace {

struct Slot {
  std::shared_ptr<KernelObject> object;
  bool inheritable = false;
};

struct Table {
  std::mutex lock;
  std::vector<Slot> slots;
  std::vector<std::size_t> free_slots;
  std::size_t open = 0;
};

Table& table() {
  static Table* t = new Table;  // never destroyed: handles may be closed during exit
  return *t;
}

// Handle values are multiples of four, starting at 4.
HANDLE HandleFromIndex(std::size_t index) {
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>((index + 1) * 4));
}

bool IndexFromHandle(HANDLE handle, std::size_t* index) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value == 0 || value % 4 != 0 || handle == INVALID_HANDLE_VALUE) return false;
  *index = value / 4 - 1;
  return true;
}

}  // namespace

HANDLE InsertHandle(std::shared_ptr<KernelObject> object, bool inheritable) {
  if (!object) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Table& t = table();
  std::lock_guard guard(t.lock);
  std::size_t index;
  try {
    if (!t.free_slots.empty()) {
      index = t.free_slots.back();
      t.free_slots.pop_back();
    } else {
      t.slots.emplace_back();
      index = t.slots.size() - 1;
    }
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  t.slots[index].object = std::move(object);
  t.slots[index].inheritable = inheritable;
  ++t.open;
  return HandleFromIndex(index);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  std::size_t index;
  Table& t = table();
  std::lock_guard guard(t.lock);
  if (!IndexFromHandle(handle, &index) || index >= t.slots.size() || !t.slots[index].object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return t.slots[index].object;
}

bool IsInheritable(HANDLE handle) {
  std::size_t index;
  Table& t = table();
  std::lock_guard guard(t.lock);
  return IndexFromHandle(handle, &index) && index < t.slots.size() && t.slots[index].object &&
         t.slots[index].inheritable;
}

BOOL CloseHandle(HANDLE handle) {
  if (detail::TakeFault(CallKind::CloseHandle)) return 0;
  std::shared_ptr<KernelObject> last;  // released outside the table lock
  std::size_t index;
  Table& t = table();
  {
    std::lock_guard guard(t.lock);
    if (!IndexFromHandle(handle, &index) || index >= t.slots.size() || !t.slots[index].object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    last = std::move(t.slots[index].object);
    t.slots[index] = Slot{};
    --t.open;
    try {
      t.free_slots.push_back(index);
    } catch (const std::bad_alloc&) {
      // The slot is simply not reused.
    }
  }
  return 1;
}

BOOL DuplicateHandle(HANDLE source, HANDLE* out, BOOL inheritable) {
  if (out) *out = INVALID_HANDLE_VALUE;
  if (detail::TakeFault(CallKind::DuplicateHandle)) return 0;
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::shared_ptr<KernelObject> object = LookupHandle(source);
  if (!object) return 0;
  HANDLE copy = InsertHandle(std::move(object), inheritable != 0);
  if (!copy) return 0;
  *out = copy;
  return 1;
}

std::size_t OpenHandleCount() {
  Table& t = table();
  std::lock_guard guard(t.lock);
  return t.open;
}

}  // namespace plat
