#include "base/containers.h"

#include "base/system.h"
#include "platform/fault_injection.h"

namespace zbirke {

bool DodelitevZavrnjena() { return plat::detail::TakeFault(plat::CallKind::Allocate); }

bool KopicaVsebuje(HANDLE kopica, const void* naslov) {
  // Only the NT family can walk a heap; elsewhere the check cannot refute.
  if ((DajRazlicicoOS() >> 16) != 0x0003) return true;
  if (!kopica || !plat::HeapLock(kopica)) return false;
  const auto iskan = reinterpret_cast<std::uintptr_t>(naslov);
  bool najden = false;
  plat::HeapEntry vnos;
  while (!najden && plat::HeapWalk(kopica, &vnos)) {
    const auto zacetek = reinterpret_cast<std::uintptr_t>(vnos.data);
    najden = vnos.in_use && zacetek <= iskan && iskan - zacetek < vnos.size;
  }
  plat::HeapUnlock(kopica);
  return najden;
}

}  // namespace zbirke
