// Any bytes as the user lexicon's text file, read through the lexicon
// object: every look-up of a line's word answers found or not found, with
// pronunciations that are not empty and lie in the list's buffer; adding an
// entry rewrites the file with every line kept (damaged ones as they
// stood) and the new one after them, every word then found as before;
// removing it again gives the same answers, and a second add and remove
// leaves the very same file.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/speech/speech_api.h"
#include "platform/utf8.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

struct Fixture {
  Fixture() {
    // In memory where the system has such a folder: every run writes files.
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/lyr-user-lexicon-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    folder = pattern;
    path = folder + "/lexicon.txt";
    setenv("LYR_USER_LEXICON", path.c_str(), 1);
    setenv("LYR_REGISTRY_DIR", folder.c_str(), 1);
    Check(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)), "the runtime");
    Check(plat::CoCreateInstance(CLSID_SpLexicon, nullptr, CLSCTX_ALL, IID_ISpLexicon,
                                 reinterpret_cast<void**>(&lexicon)) == S_OK,
          "a lexicon object");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Get().folder, ignored);
    });
  }
  static Fixture& Get() {
    static Fixture* f = new Fixture;
    return *f;
  }
  std::string folder, path;
  ISpLexicon* lexicon = nullptr;
};

// Plain reads and writes: a file stream's buffer, fresh memory under the
// sanitizer at every open, took a good part of a run.
std::string ReadAll(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0, "the file opened");
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

void WriteAll(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Check(fd >= 0, "the file opened for writing");
  std::size_t done = 0;
  for (ssize_t n; done < text.size() && (n = write(fd, text.data() + done, text.size() - done)) > 0;)
    done += static_cast<std::size_t>(n);
  Check(close(fd) == 0 && done == text.size(), "the file written");
}

// Lines as the reader splits them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

using Answer = std::vector<std::u16string>;  // language, part of speech and phones, per pronunciation

Answer Look(ISpLexicon* lexicon, const std::u16string& word) {
  Answer answer;
  SPWORDPRONUNCIATIONLIST list{};
  const HRESULT hr = lexicon->GetPronunciations(word.c_str(), 0, eLEXTYPE_USER | eLEXTYPE_APP, &list);
  Check(hr == S_OK || hr == SPERR_NOT_IN_LEX, "found or not found");
  Check((hr == S_OK) == (list.pFirstWordPronunciation != nullptr), "a list exactly when found");
  const BYTE* begin = list.pvBuffer;
  const BYTE* end = begin ? begin + list.ulSize : nullptr;
  for (auto* p = list.pFirstWordPronunciation; p; p = p->pNextWordPronunciation) {
    const auto* at = reinterpret_cast<const BYTE*>(p);
    Check(at >= begin && at + sizeof(SPWORDPRONUNCIATION) <= end, "a pronunciation inside the buffer");
    std::u16string one{static_cast<char16_t>(p->LangID), static_cast<char16_t>(p->ePartOfSpeech)};
    const SPPHONEID* ph = p->szPronunciation;
    for (; reinterpret_cast<const BYTE*>(ph + 1) <= end && *ph; ++ph) one.push_back(*ph);
    Check(reinterpret_cast<const BYTE*>(ph + 1) <= end, "phones end inside the buffer");
    Check(one.size() > 2, "a pronunciation has phones");
    answer.push_back(one);
  }
  plat::SpClearPronunciationList(&list);
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = Fixture::Get();
  const std::string text(reinterpret_cast<const char*>(data), size);
  WriteAll(f.path, text);

  // The lines the reader keeps, and the words they may name.
  const std::vector<std::string> lines = Lines(text);
  std::size_t kept = 0;
  std::vector<std::u16string> words;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if ((i == 0 && line == "# Lyrovec user lexicon 1") || line.empty() || line[0] == '#') continue;
    ++kept;
    const std::u16string word = plat::Utf16FromUtf8(line.substr(0, line.find('\t')));
    if (!word.empty() && word.find(u'\0') == std::u16string::npos && words.size() < 6) words.push_back(word);
  }
  // The entry the run adds must be new.
  for (const std::u16string& w : words) {
    std::string lower;
    for (char16_t c : w) lower.push_back(c >= u'A' && c <= u'Z' ? char(c - u'A' + 'a') : char(c & 0x7F));
    if (lower.find("lyr-fuzz") != std::string::npos) return 0;
  }
  std::vector<Answer> before;
  for (const std::u16string& w : words) before.push_back(Look(f.lexicon, w));

  const std::u16string added = u"\u017Eolna-lyr-fuzz";
  const SPPHONEID phones[] = {12, 7, 33, 0};
  Check(f.lexicon->AddPronunciation(added.c_str(), 0x424, SPPS_Noun, phones) == S_OK, "an entry added");
  const std::string rewritten = ReadAll(f.path);
  const std::vector<std::string> after = Lines(rewritten);
  Check(!after.empty() && after[0] == "# Lyrovec user lexicon 1", "the file's first line");
  Check(after.size() == kept + 2, "every line kept, the new one added");
  Check(Look(f.lexicon, added).size() == 1, "the new entry found");
  for (std::size_t i = 0; i < words.size(); ++i)
    Check(Look(f.lexicon, words[i]) == before[i], "a word found as before the rewrite");
  Check(f.lexicon->RemovePronunciation(added.c_str(), 0x424, SPPS_Noun, phones) == S_OK, "the entry removed");
  for (std::size_t i = 0; i < words.size(); ++i) Check(Look(f.lexicon, words[i]) == before[i], "a word found as before");
  const std::string once = ReadAll(f.path);
  Check(f.lexicon->AddPronunciation(added.c_str(), 0x424, SPPS_Noun, phones) == S_OK, "added again");
  Check(f.lexicon->RemovePronunciation(added.c_str(), 0x424, SPPS_Noun, phones) == S_OK, "removed again");
  Check(ReadAll(f.path) == once, "a rewritten file is rewritten the same");
  return 0;
}
