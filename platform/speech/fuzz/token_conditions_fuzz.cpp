// Any text as the attribute conditions of tokens
// ("Name=...;Vendor!=Lyrovec;Technology"), over the sound output devices'
// tokens (they live in memory: a registry token reads its hive at every
// question, too slow for a fuzzer): a token meets a list exactly when it
// meets each of its items, ASCII case changes nothing, the category's
// tokens asked for with the text as required conditions are exactly those
// that meet it, and with the text as optional conditions all of them,
// those that meet more items first.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/speech/speech_api.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

std::vector<ISpObjectToken*> Tokens(const WCHAR* category, const WCHAR* required, const WCHAR* optional) {
  IEnumSpObjectTokens* list = nullptr;
  Check(plat::SpEnumTokens(category, required, optional, &list) == S_OK && list, "a token list");
  std::vector<ISpObjectToken*> tokens;
  ISpObjectToken* t = nullptr;
  while (list->Next(1, &t, nullptr) == S_OK) tokens.push_back(t);
  list->Release();
  return tokens;
}

std::u16string Id(ISpObjectToken* t) {
  WCHAR* id = nullptr;
  Check(t->GetId(&id) == S_OK, "a token's id");
  return plat::SpTakeString(id);
}

void Release(std::vector<ISpObjectToken*>& tokens) {
  for (ISpObjectToken* t : tokens) t->Release();
  tokens.clear();
}

struct Fixture {
  Fixture() {
    // In memory where the system has such a folder: every run writes files.
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/lyr-token-conditions-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    folder = pattern;
    setenv("LYR_REGISTRY_DIR", folder.c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    Check(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)), "the runtime");
    devices = Tokens(SPCAT_AUDIOOUT, nullptr, nullptr);
    Check(!devices.empty(), "the null output at least");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Get().folder, ignored);
    });
  }
  static Fixture& Get() {
    static Fixture* f = new Fixture;
    return *f;
  }
  std::string folder;
  std::vector<ISpObjectToken*> devices;
};

bool Meets(ISpObjectToken* t, const std::u16string& text) {
  BOOL m = 2;
  Check(t->MatchesAttributes(text.c_str(), &m) == S_OK && (m == TRUE || m == FALSE), "an answer");
  return m == TRUE;
}

std::u16string Trimmed(const std::u16string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.substr(b, e - b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = Fixture::Get();
  if (size > 128) return 0;
  // One byte a character; bytes from 0x80 are Latin-1, 0x80 to 0x85 the
  // Slovene letters with a caron.
  static constexpr char16_t kCaron[] = {u'\u010D', u'\u0161', u'\u017E', u'\u010C', u'\u0160', u'\u017D'};
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b == 0) break;
    text.push_back(b >= 0x80 && b < 0x86 ? kCaron[b - 0x80] : char16_t(b));
  }
  std::vector<std::u16string> items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u';', start);
    items.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  std::u16string upper = text;
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');

  std::vector<bool> meets;
  std::vector<int> scores;
  for (ISpObjectToken* t : f.devices) {
    const bool m = Meets(t, text);
    bool each = true;
    int score = 0;
    for (const std::u16string& item : items) {
      const bool one = Meets(t, item);
      each = each && one;
      if (one && !Trimmed(item).empty()) ++score;
    }
    Check(m == each, "a list is met exactly when each of its items is");
    Check(Meets(t, upper) == m, "ASCII case changes nothing");
    meets.push_back(m);
    scores.push_back(score);
  }

  std::vector<ISpObjectToken*> required = Tokens(SPCAT_AUDIOOUT, text.c_str(), nullptr);
  std::size_t at = 0;
  for (std::size_t i = 0; i < f.devices.size(); ++i) {
    if (!meets[i]) continue;
    Check(at < required.size() && Id(required[at]) == Id(f.devices[i]), "required: the tokens that meet it, in order");
    ++at;
  }
  Check(at == required.size(), "required: no other token");
  Release(required);

  std::vector<ISpObjectToken*> optional = Tokens(SPCAT_AUDIOOUT, nullptr, text.c_str());
  Check(optional.size() == f.devices.size(), "optional: every token");
  int last = 1 << 30;
  for (ISpObjectToken* t : optional) {
    std::size_t i = 0;
    while (i < f.devices.size() && Id(f.devices[i]) != Id(t)) ++i;
    Check(i < f.devices.size(), "optional: a known token");
    Check(scores[i] <= last, "optional: those that meet more first");
    last = scores[i];
  }
  Release(optional);
  return 0;
}
