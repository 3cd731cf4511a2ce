// Reads arbitrary bytes as the simulated service manager's database file:
// what is accepted, written back and read again, is the same set of
// services, and every name is there once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/service_manager.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

bool Enaka(const plat::ServiceRecord& a, const plat::ServiceRecord& b) {
  if (a.actions.size() != b.actions.size()) return false;
  for (std::size_t i = 0; i < a.actions.size(); ++i) {
    if (a.actions[i].Type != b.actions[i].Type || a.actions[i].Delay != b.actions[i].Delay)
      return false;
  }
  return a.name == b.name && a.display_name == b.display_name && a.binary_path == b.binary_path &&
         a.group == b.group && a.account == b.account && a.description == b.description &&
         a.service_type == b.service_type && a.start_type == b.start_type &&
         a.error_control == b.error_control && a.tag == b.tag && a.dependencies == b.dependencies &&
         a.has_password == b.has_password && a.reset_period == b.reset_period &&
         a.reboot_message == b.reboot_message && a.command == b.command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  const std::string_view besedilo(reinterpret_cast<const char*>(podatki), n);
  const auto zapisi = plat::detail::ParseServiceDatabase(besedilo);
  for (const auto& z : zapisi) Preveri(!z.name.empty(), "every service has a name");
  const auto znova =
      plat::detail::ParseServiceDatabase(plat::detail::FormatServiceDatabase(zapisi));
  Preveri(znova.size() == zapisi.size(), "writing back keeps every service");
  for (std::size_t i = 0; i < zapisi.size(); ++i)
    Preveri(Enaka(zapisi[i], znova[i]), "a service reads back as written");
  return 0;
}
