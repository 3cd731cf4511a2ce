#include "base/system.h"

namespace {

// Written only by start and stop, which run on the main thread.
int g_steviloZagonov = 0;
DWORD g_kodaOS = 0;

// The code of a platform that is none of the listed families.
constexpr DWORD kKodaDrugegaSistema = 0x30500;

}  // namespace

T_REZULTAT ZacniKnjiznico() {
  // No process locale is set: classification and case come from the
  // library's own tables.
  if (g_steviloZagonov++ != 0) return REZ_V_REDU;
  // Sockets need no start on this system.
  g_kodaOS = kKodaDrugegaSistema;
  return REZ_V_REDU;
}

T_REZULTAT KoncajKnjiznico() {
  if (g_steviloZagonov == 0) return REZ_NI_DELA;
  --g_steviloZagonov;
  return REZ_V_REDU;
}

DWORD DajRazlicicoOS() { return g_kodaOS; }
