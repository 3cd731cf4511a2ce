// The leak check at exit over a dynamic TLS block that starts 16 bytes into
// a page. GCC 12's sanitizer runtime takes such a block for an old glibc's
// layout and reads its place and size from the two words before it (the
// allocator's own header); with that interception on, the check's tracer
// dies scanning the range it read ("Tracer caught signal 11"), and the
// program ends with 1. Run as the window tests run (the screen runner
// turns the interception off): the program ends with 0, the pointer held
// only in the block counted as reachable, not leaked. Exit code 2: the
// block could not be put where it is misread, and nothing was checked.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Freed memory is handed out again at once, so that the block takes the
// chunk chosen below.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }

int main() {
  void* knjiznica = dlopen(LYR_TLS_KEEPER, RTLD_NOW);
  if (!knjiznica) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto kazalec = reinterpret_cast<void** (*)()>(dlsym(knjiznica, "HranjeniKazalec"));
  if (!kazalec) return 2;
  // A chunk of the block's size that starts 16 bytes into a page, freed
  // last: the block (allocated at the first access) gets it.
  std::vector<void*> zadrzani;
  zadrzani.reserve(100000);
  void* izbrani = nullptr;
  while (zadrzani.size() < 100000) {
    void* p = std::malloc(sizeof(void*));
    if (reinterpret_cast<std::uintptr_t>(p) % 4096 == 16) {
      izbrani = p;
      break;
    }
    zadrzani.push_back(p);
  }
  const std::uintptr_t kje = reinterpret_cast<std::uintptr_t>(izbrani);
  void* hranjeno = std::malloc(100);
  std::free(izbrani);
  void** v = kazalec();
  *v = hranjeno;
  for (void* p : zadrzani) std::free(p);
  if (reinterpret_cast<std::uintptr_t>(v) != kje) {
    std::fprintf(stderr, "the block is at %p, not at 0x%jx\n", static_cast<void*>(v), static_cast<std::uintmax_t>(kje));
    return 2;
  }
  return 0;
}
