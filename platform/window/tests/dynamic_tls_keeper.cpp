// A library loaded at run time whose one thread-local pointer lives in a
// dynamic TLS block: the block the leak check misreads in
// dynamic_tls_exit_check.cpp.
namespace {
thread_local void* g_pHranjeno = nullptr;
}  // namespace

extern "C" __attribute__((visibility("default"))) void** HranjeniKazalec() { return &g_pHranjeno; }
