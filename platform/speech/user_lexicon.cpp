// The user's lexicon: pronunciations per word, language and part of speech,
// kept in a text file (UTF-8), one entry a line:
//
//   word <TAB> language (hex) <TAB> part of speech (decimal) <TAB> phone ids
//
// Changes take a lock on "<file>.lock", read the file again, and replace it
// by a rename, so several processes and threads may change it. A line that
// does not read is kept as it stands and not used.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/speech/speech_internal.h"
#include "platform/utf8.h"

namespace plat::speech {

namespace {

constexpr char kSignature[] = "# Lyrovec user lexicon 1";

struct Entry {
  std::u16string word;
  LANGID language = 0;
  int partOfSpeech = 0;
  std::vector<SPPHONEID> phones;
  std::string raw;  // a line that did not read
};

std::string LexiconPath() {
  if (const char* p = std::getenv("LYR_USER_LEXICON"); p && *p) return p;
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
  else base = "/tmp";
  return base + "/lyrovec/lexicon.txt";
}

bool ParseLine(const std::string& line, Entry* e) {
  std::string fields[4];
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    if (count == 4) return false;  // a fifth field
    fields[count++] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (count != 4 || fields[0].empty()) return false;
  e->word = Utf16FromUtf8(fields[0]);
  char* end = nullptr;
  unsigned long lang = std::strtoul(fields[1].c_str(), &end, 16);
  if (fields[1].empty() || *end || lang > 0xFFFF) return false;
  e->language = static_cast<LANGID>(lang);
  long pos = std::strtol(fields[2].c_str(), &end, 10);
  if (fields[2].empty() || *end || pos < -1 || pos > 0xFFFF) return false;
  e->partOfSpeech = static_cast<int>(pos);
  // The phone ids stand between blanks (the six of the C locale).
  const std::string& phones = fields[3];
  constexpr const char* kBlanks = " \t\n\v\f\r";
  for (std::size_t at = phones.find_first_not_of(kBlanks); at != std::string::npos;) {
    const std::size_t after = phones.find_first_of(kBlanks, at);
    const std::string item = phones.substr(at, after == std::string::npos ? after : after - at);
    unsigned long id = std::strtoul(item.c_str(), &end, 10);
    if (*end || id == 0 || id > 0xFFFF) return false;
    e->phones.push_back(static_cast<SPPHONEID>(id));
    at = after == std::string::npos ? after : phones.find_first_not_of(kBlanks, after);
  }
  return !e->phones.empty();
}

std::string FormatLine(const Entry& e) {
  if (!e.raw.empty()) return e.raw;
  char head[32];
  std::snprintf(head, sizeof head, "\t%x\t%d\t", e.language, e.partOfSpeech);
  std::string line = Utf8FromUtf16(e.word) + head;
  for (std::size_t i = 0; i < e.phones.size(); ++i) {
    if (i) line += ' ';
    line += std::to_string(e.phones[i]);
  }
  return line;
}

// The whole file in one string (empty when it cannot be read): the lexicon
// is read at every look-up, and a stream costs more than the reading.
std::string ReadFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// Calls f(line, cr) for every line that is an entry or a damaged one: not
// the signature, not empty, no comment. Lines are those getline gives (split
// at LF, a last line without one kept when it is not empty); cr tells that
// a carriage return was taken off the line's end.
template <class F>
void ForEachLine(const std::string& text, F f) {
  std::string line;
  bool first = true;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string::npos ? text.size() : lf;
    line.assign(text, start, end - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    if (first && line == kSignature) {
      first = false;
      continue;
    }
    first = false;
    if (line.empty() || line[0] == '#') continue;
    f(line, cr);
  }
}

std::vector<Entry> ReadEntries(const std::string& path) {
  std::vector<Entry> entries;
  ForEachLine(ReadFile(path), [&](const std::string& line, bool cr) {
    Entry e;
    if (!ParseLine(line, &e)) {
      // A damaged line is kept with its carriage return: written back as it
      // was read, it reads the same again.
      e = Entry();
      e.raw = cr ? line + '\r' : line;
    }
    entries.push_back(std::move(e));
  });
  return entries;
}

HRESULT WriteEntries(const std::string& path, const std::vector<Entry>& entries) {
  std::string tmp = path + ".tmp." + std::to_string(getpid());
  std::string text = std::string(kSignature) + '\n';
  for (const Entry& e : entries) text += FormatLine(e) + '\n';
  {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return E_ACCESSDENIED;
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 || done < text.size()) {
      std::remove(tmp.c_str());
      return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return E_ACCESSDENIED;
  }
  return S_OK;
}

bool SameWord(const std::u16string& a, const WCHAR* b) { return EqualNoCase(a, b); }

std::mutex g_lexiconMutex;
DWORD g_generation = 0;

class Lexicon : public ISpLexicon, public ComObjectRoot {
 public:
  static constexpr ComInterfaceEntry kInterfaces[] = {ComEntry<Lexicon, ISpLexicon>(IID_ISpLexicon)};

  HRESULT GetPronunciations(const WCHAR* word, LANGID language, DWORD types,
                            SPWORDPRONUNCIATIONLIST* list) override {
    if (!word || !*word || !list) return E_INVALIDARG;
    std::vector<Entry> found;
    {
      std::lock_guard lock(g_lexiconMutex);
      if (types & (eLEXTYPE_USER | eLEXTYPE_APP)) {
        // Only the lines of the word are read whole.
        ForEachLine(ReadFile(LexiconPath()), [&](const std::string& line, bool) {
          const std::size_t tab = line.find('\t');
          if (tab == 0 || tab == std::string::npos ||
              !SameWord(Utf16FromUtf8(line.substr(0, tab)), word))
            return;
          Entry e;
          if (ParseLine(line, &e) && (language == 0 || e.language == language))
            found.push_back(std::move(e));
        });
      }
    }
    list->pFirstWordPronunciation = nullptr;
    if (found.empty()) return SPERR_NOT_IN_LEX;
    auto sizeOf = [](const Entry& e) {
      std::size_t n = offsetof(SPWORDPRONUNCIATION, szPronunciation) + (e.phones.size() + 1) * sizeof(SPPHONEID);
      return (n + 7) & ~std::size_t(7);
    };
    std::size_t need = 0;
    for (const Entry& e : found) need += sizeOf(e);
    if (need > 0xFFFFFFFFu) return E_OUTOFMEMORY;
    if (list->ulSize < need || !list->pvBuffer) {
      void* grown = CoTaskMemRealloc(list->pvBuffer, need);
      if (!grown) return E_OUTOFMEMORY;
      list->pvBuffer = static_cast<BYTE*>(grown);
      list->ulSize = static_cast<ULONG>(need);
    }
    std::memset(list->pvBuffer, 0, need);
    BYTE* at = list->pvBuffer;
    SPWORDPRONUNCIATION* previous = nullptr;
    for (const Entry& e : found) {
      auto* p = reinterpret_cast<SPWORDPRONUNCIATION*>(at);
      p->eLexiconType = eLEXTYPE_USER;
      p->LangID = e.language;
      p->ePartOfSpeech = static_cast<SPPARTOFSPEECH>(e.partOfSpeech);
      std::memcpy(p->szPronunciation, e.phones.data(), e.phones.size() * sizeof(SPPHONEID));
      if (previous) previous->pNextWordPronunciation = p;
      else list->pFirstWordPronunciation = p;
      previous = p;
      at += sizeOf(e);
    }
    return S_OK;
  }

  HRESULT AddPronunciation(const WCHAR* word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                           const SPPHONEID* phonemes) override {
    if (!word || !*word || !phonemes || !*phonemes || language == 0) return E_INVALIDARG;
    for (const WCHAR* c = word; *c; ++c)
      if (*c == u'\t' || *c == u'\n' || *c == u'\r') return E_INVALIDARG;
    Entry add;
    add.word = word;
    add.language = language;
    add.partOfSpeech = partOfSpeech;
    for (const SPPHONEID* p = phonemes; *p; ++p) add.phones.push_back(*p);
    return Change([&](std::vector<Entry>* entries) {
      for (const Entry& e : *entries) {
        if (e.raw.empty() && e.word == add.word && e.language == add.language &&
            e.partOfSpeech == add.partOfSpeech && e.phones == add.phones)
          return false;
      }
      entries->push_back(add);
      return true;
    });
  }

  HRESULT RemovePronunciation(const WCHAR* word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                              const SPPHONEID* phonemes) override {
    if (!word || !*word) return E_INVALIDARG;
    std::vector<SPPHONEID> phones;
    if (phonemes)
      for (const SPPHONEID* p = phonemes; *p; ++p) phones.push_back(*p);
    bool removed = false;
    HRESULT hr = Change([&](std::vector<Entry>* entries) {
      std::vector<Entry> kept;
      for (Entry& e : *entries) {
        bool match = e.raw.empty() && SameWord(e.word, word) && e.language == language &&
                     e.partOfSpeech == partOfSpeech && (!phonemes || e.phones == phones);
        if (match) removed = true;
        else kept.push_back(std::move(e));
      }
      *entries = std::move(kept);
      return removed;
    });
    if (FAILED(hr)) return hr;
    return removed ? S_OK : SPERR_NOT_IN_LEX;
  }

  HRESULT GetGeneration(DWORD* generation) override {
    if (!generation) return E_POINTER;
    std::lock_guard lock(g_lexiconMutex);
    *generation = g_generation;
    return S_OK;
  }

 private:
  template <class F>
  HRESULT Change(F change) {
    std::lock_guard lock(g_lexiconMutex);
    std::string path = LexiconPath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    int fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return E_ACCESSDENIED;
    flock(fd, LOCK_EX);
    std::vector<Entry> entries = ReadEntries(path);
    HRESULT hr = S_OK;
    if (change(&entries)) {
      hr = WriteEntries(path, entries);
      if (SUCCEEDED(hr)) ++g_generation;
    }
    flock(fd, LOCK_UN);
    close(fd);
    return hr;
  }
};

}  // namespace

HRESULT CreateLexicon(REFIID iid, void** object) {
  return ComCreateInstance<Lexicon>(nullptr, iid, object);
}

}  // namespace plat::speech
