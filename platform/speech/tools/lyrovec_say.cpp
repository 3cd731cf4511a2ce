// lyrovec-say: speaks a text with a voice of the speech runtime, to the
// sound device or into a WAV file.
//
//   lyrovec-say [-v VOICE] [-w FILE.wav] [--format N] [-r RATE] [-a VOLUME]
//               [--xml|--text] [--punctuation] [--events] [--device DEVICE]
//               [--list-voices] [--list-devices] [TEXT... | -f FILE]
//
// Without TEXT or -f the text is read from standard input. The voice is
// made ready before the output is opened, so a voice that cannot speak
// leaves an existing WAV file as it was; an existing file is replaced only
// when the first samples come, so a request that fails before any leaves
// it too. Once the output is open, a signal that would end the process
// (SIGINT, SIGTERM, SIGHUP, SIGPIPE ...) stops the speaking in order and
// closes the WAV file with its exact sizes first; a signal that was
// ignored when the program started (nohup, a shell's trap '') stays so.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/file_problem.h"
#include "platform/last_error.h"
#include "platform/lexicon_file_problem.h"
#include "platform/speech/speech_api.h"
#include "platform/speech/speech_xml.h"
#include "platform/speech/tools/wav_output.h"
#include "platform/utf8.h"

namespace {

constexpr const char* kSynopsis =
    "usage: lyrovec-say [-v VOICE] [-w FILE.wav] [--format N] [-r RATE] [-a VOLUME]\n"
    "                   [--xml|--text] [--punctuation] [--events] [--device DEVICE]\n"
    "                   [--list-voices] [--list-devices] [TEXT... | -f FILE]\n";

void Usage(FILE* to) {
  std::fputs(kSynopsis, to);
  std::fputs(
      "  -v VOICE        voice: token id, name or description (as --list-voices shows)\n"
      "  -w FILE.wav     write a WAV file instead of speaking to the device\n"
      "  --format N      stream format of the WAV file, 4 to 39 (PCM), 41 to 56\n"
      "                  (A-law, mu-law); default 18 (16 kHz 16-bit mono)\n"
      "  -r RATE         rate -10 to 10\n"
      "  -a VOLUME       volume 0 to 100\n"
      "  --xml, --text   the text is speech markup / plain text (default: guessed)\n"
      "  --punctuation   read punctuation aloud\n"
      "  --events        print the events as they come; in the text they quote,\n"
      "                  control characters are escaped (\\x1b, \\u0085), as are\n"
      "                  the bidirectional controls (\\u202e), \\ and \"\n"
      "  --device DEVICE audio output: token id, name or description (as\n"
      "                  --list-devices shows); not with -w\n"
      "  -f FILE         read the text from FILE (UTF-8)\n"
      "The text, from FILE or standard input, is at most 16 MiB: UTF-8, or UTF-16\n"
      "or UTF-32 with a byte-order mark.\n",
      to);
}

// A mistake in the arguments: the reason and the synopsis, exit 1.
int BadUsage(const std::string& why) {
  std::fprintf(stderr, "lyrovec-say: %s\n", why.c_str());
  std::fputs(kSynopsis, stderr);
  return 1;
}

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// What a result means, in words.
std::string Describe(HRESULT hr) {
  switch (static_cast<std::uint32_t>(hr)) {
    case 0x80004005: return "unspecified failure";
    case 0x8000FFFF: return "unexpected failure";
    case 0x80004004: return "stopped";
    case 0x8007000E: return "out of memory";
    case 0x80070057: return "an argument is not valid";
    case 0x80040154: return "the voice's engine is not registered";
    case 0x8007007E: return "the voice's engine library cannot be loaded";
    case 0x8007045A: return "the voice's engine library refused to start";
    case 0x80070002: return "no such file";
    case 0x80070003: return "no such folder";
    case 0x80070005: return "permission denied";
    case 0x80070013: return "the file system is read-only";
    case 0x80070020: return "the file is in use";
    case 0x8007001D: return "write error";
    case 0x8007001E: return "read error";
    case 0x80070027: return "no space left on the device";
    case 0x8007007B: return "the name is not valid or too long";
    case 0x800700B7: return "the file exists";
    case 0x800700DF: return "the file-size limit (ulimit -f) was reached";
    case 0x800700E8: return "the reader of the pipe has gone";
    case 0x80070150: return "it is a folder";
    case 0x80070781: return "the name leads through a loop of symbolic links";
    case 0x800703F1: case 0x800703F7: return "the registry is damaged";
    case 0x80070216: return "a WAV file holds at most 4 GiB";
    case 0x80045001: return "not initialised";
    case 0x80045003: return "unsupported format";
    case 0x80045004: return "invalid flags";
    case 0x80045006: return "the sound device is busy";
    case 0x80045024: return "the output is closed";
    case 0x8004503A: return "not found";
    case 0x8004503B: return "not a token id";
    case 0x80045059: return "no audio device";
    case 0x80045F01: return "the engine's lexicon cannot be opened";
    case 0x80045F02: case 0x80045F03: case 0x80045F06: case 0x80045F08:
      return "a stage of the engine cannot be opened";
    case 0x80045F04: return "the voice's prosody model cannot be loaded";
    case 0x80045F05: return "the voice's diphone sets cannot be loaded";
    case 0x80045F0A: return "the engine cannot start analysing the text";
    case 0x80045F0D: return "the analysis of the text failed";
    case 0x80045F0E: return "the engine's text normaliser failed";
    case 0x80045F0F: return "the engine's conversion to phonemes failed";
    case 0x80045F10: return "the voice's prosody failed";
    case 0x80045F11: return "the voice's diphone generator failed";
    case 0x80045F12: return "the engine's waveform stage failed";
    case 0x80045F14: return "the audio could not be written";
    default: return "error";
  }
}

// The message of a failure: what failed, the result in words and its code,
// and a note after them when there is one.
int Fail(const std::string& what, HRESULT hr, int code, const std::string& note = {}) {
  std::fprintf(stderr, "lyrovec-say: %s: %s (%s)%s%s\n", what.c_str(), Describe(hr).c_str(), Hex(hr).c_str(),
               note.empty() ? "" : "; ", note.c_str());
  return code;
}

// Results with which a sound device refuses the audio. (A WAV file's
// failures are known by the output itself.)
bool IsDeviceError(HRESULT hr) {
  return hr == SPERR_DEVICE_NOT_ENABLED || hr == SPERR_NO_AUDIO_DEVICE || hr == SPERR_DEVICE_BUSY ||
         hr == SPERR_STREAM_CLOSED;
}

// Where the voices and devices are registered: the registry's two files.
std::string RegistryNote() {
  std::string note = "the registry is";
  const char* joint = " ";
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    const std::string file = plat::RegistryFilePath(root);
    struct stat st {};
    note += joint + file + (stat(file.c_str(), &st) != 0 ? " (missing)" : "");
    joint = " and ";
  }
  return note;
}

// The note on a failure to find or list tokens: where they were looked for.
std::string LookUpNote(HRESULT hr) {
  const auto code = static_cast<std::uint32_t>(hr);
  return hr == SPERR_NOT_FOUND || code == 0x800703F1 || code == 0x800703F7 ? RegistryNote() : std::string();
}

bool ParseInt(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || errno || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool AsciiEqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The descriptions a list shows: the Slovene one, and the default.
bool DescriptionIs(ISpObjectToken* token, const std::u16string& text) {
  for (LANGID language : {LANGID{0x0424}, LANGID{0}}) {
    WCHAR* description = nullptr;
    if (FAILED(plat::SpGetDescription(token, &description, language))) continue;
    const bool same = AsciiEqualNoCase(plat::SpTakeString(description), text);
    if (same) return true;
  }
  return false;
}

// Whether a token id lies in a category (...\<category>\Tokens\Name or
// ...\<category>\TokenEnums\Enum\Name), whichever spelling its root has.
bool InCategory(const std::u16string& id, std::u16string_view category) {
  const std::u16string_view token(id);
  const std::size_t t = token.find(u'\\'), c = category.find(u'\\');
  if (t == std::u16string_view::npos || c == std::u16string_view::npos) return false;
  const std::u16string_view path = token.substr(t), own = category.substr(c);
  if (path.size() <= own.size() || !AsciiEqualNoCase(std::u16string(path.substr(0, own.size())), std::u16string(own)))
    return false;
  for (std::u16string_view part : {u"\\Tokens\\", u"\\TokenEnums\\"}) {
    const std::u16string_view rest = path.substr(own.size());
    if (rest.size() > part.size() && AsciiEqualNoCase(std::u16string(rest.substr(0, part.size())), std::u16string(part)))
      return true;
  }
  return false;
}

// A token of the category that a text names but that lies in another one
// (an audio output given as the voice): E_INVALIDARG.
constexpr HRESULT kOtherCategory = E_INVALIDARG;

// A token by id, else by its Name attribute (as the reader finds voices),
// else by the description the list shows.
HRESULT FindToken(const WCHAR* category, const std::u16string& text, ISpObjectToken** token) {
  if (SUCCEEDED(plat::SpGetTokenFromId(text.c_str(), token))) {
    if (InCategory(text, category)) return S_OK;
    (*token)->Release();
    *token = nullptr;
    return kOtherCategory;
  }
  std::u16string required = u"Name=" + text;
  if (SUCCEEDED(plat::SpFindBestToken(category, required.c_str(), nullptr, token))) return S_OK;
  IEnumSpObjectTokens* list = nullptr;
  HRESULT hr = plat::SpEnumTokens(category, nullptr, nullptr, &list);
  if (FAILED(hr)) return hr;
  hr = SPERR_NOT_FOUND;
  ISpObjectToken* candidate = nullptr;
  while (list->Next(1, &candidate, nullptr) == S_OK) {
    if (DescriptionIs(candidate, text)) {
      *token = candidate;
      hr = S_OK;
      break;
    }
    candidate->Release();
  }
  list->Release();
  return hr;
}

int List(const WCHAR* category) {
  IEnumSpObjectTokens* list = nullptr;
  HRESULT hr = plat::SpEnumTokens(category, nullptr, nullptr, &list);
  if (FAILED(hr)) return Fail("cannot list the tokens", hr, 3, LookUpNote(hr));
  ISpObjectToken* token = nullptr;
  while (list->Next(1, &token, nullptr) == S_OK) {
    WCHAR* id = nullptr;
    WCHAR* name = nullptr;
    token->GetId(&id);
    plat::SpGetDescription(token, &name, 0x0424);
    std::printf("%s\t%s\n", plat::Utf8FromUtf16(plat::SpTakeString(name)).c_str(),
                plat::Utf8FromUtf16(plat::SpTakeString(id)).c_str());
    token->Release();
  }
  list->Release();
  return 0;
}

// The most text taken from a file or standard input. The runtime takes a
// text whole, so an input without an end (`yes | lyrovec-say`) would grow
// without bound and never be spoken. 16 MiB is hundreds of hours of
// speech, where a WAV file holds at most 37 (16 kHz, 16 bits).
constexpr std::size_t kMostText = std::size_t{16} << 20;

enum class Reading { kWhole, kFailed, kNul, kTooLong };

// The encodings a text may declare with a byte-order mark; without one it
// is UTF-8.
enum class Encoding { kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

const char* EncodingName(Encoding e) {
  switch (e) {
    case Encoding::kUtf16Le: return "UTF-16LE";
    case Encoding::kUtf16Be: return "UTF-16BE";
    case Encoding::kUtf32Le: return "UTF-32LE";
    case Encoding::kUtf32Be: return "UTF-32BE";
    default: return "UTF-8";
  }
}

// The encoding the first bytes of a text declare, and the length of its
// mark (0 without one). FF FE 00 00 is taken as UTF-32LE's mark, not as
// UTF-16LE's followed by a NUL character, which no text holds.
Encoding MarkedEncoding(std::string_view head, std::size_t* mark) {
  auto starts = [&](std::string_view m) { return head.substr(0, m.size()) == m; };
  using namespace std::string_view_literals;
  const struct {
    std::string_view bytes;
    Encoding encoding;
  } marks[] = {
      {"\xFF\xFE\0\0"sv, Encoding::kUtf32Le}, {"\0\0\xFE\xFF"sv, Encoding::kUtf32Be},
      {"\xFF\xFE"sv, Encoding::kUtf16Le},     {"\xFE\xFF"sv, Encoding::kUtf16Be},
      {"\xEF\xBB\xBF"sv, Encoding::kUtf8},
  };
  for (const auto& m : marks) {
    if (starts(m.bytes)) {
      *mark = m.bytes.size();
      return m.encoding;
    }
  }
  *mark = 0;
  return Encoding::kUtf8;
}

// A file descriptor's bytes to its end, or past kMostText. Text in UTF-8
// ends at the first NUL byte (text holds none: /dev/zero is not read on);
// UTF-16 and UTF-32, known by their byte-order mark, hold NUL bytes and are
// read whole. kFailed with errno set when a read fails.
Reading ReadAll(int fd, std::string* out) {
  char buffer[65536];
  bool decided = false, wide = false;
  std::size_t scanned = 0;  // bytes known to hold no NUL
  auto decide = [&] {
    std::size_t mark = 0;
    decided = true;
    wide = MarkedEncoding(*out, &mark) != Encoding::kUtf8;
  };
  auto nulFound = [&] {
    if (wide) return false;
    const auto* nul = static_cast<const char*>(std::memchr(out->data() + scanned, '\0', out->size() - scanned));
    if (!nul) {
      scanned = out->size();
      return false;
    }
    out->resize(static_cast<std::size_t>(nul - out->data()) + 1);
    return true;
  };
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Reading::kFailed;
    }
    if (n == 0) {
      if (!decided) decide();
      return nulFound() ? Reading::kNul : Reading::kWhole;
    }
    out->append(buffer, static_cast<std::size_t>(n));
    // The mark is four bytes at most; a pipe may give them one at a time.
    if (!decided && out->size() >= 4) decide();
    if (decided && nulFound()) return Reading::kNul;
    if (out->size() > kMostText) return Reading::kTooLong;
  }
}

// The text of what was read as the runtime takes it (UTF-16): UTF-8 (a
// mark skipped), or what a UTF-16 or UTF-32 mark declares. Ill-formed
// sequences become U+FFFD, as the command line's UTF-8 does. False after
// the reason: a text that ends inside a character, or holds a NUL one.
bool DecodeText(const std::string& bytes, std::u16string* text) {
  std::size_t mark = 0;
  const Encoding encoding = MarkedEncoding(bytes, &mark);
  const std::string_view body = std::string_view(bytes).substr(mark);
  if (encoding == Encoding::kUtf8) {
    *text = plat::Utf16FromUtf8(body);
    return true;
  }
  const bool utf32 = encoding == Encoding::kUtf32Le || encoding == Encoding::kUtf32Be;
  const bool little = encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf32Le;
  const std::size_t width = utf32 ? 4 : 2;
  if (body.size() % width != 0) {
    std::fprintf(stderr,
                 "lyrovec-say: the text is %s (by its byte-order mark) but ends inside a character (the "
                 "bytes after the mark are not a multiple of %zu); nothing was spoken\n",
                 EncodingName(encoding), width);
    return false;
  }
  text->clear();
  text->reserve(body.size() / width);
  auto unit = [&](std::size_t at) {
    char32_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const auto byte = static_cast<unsigned char>(body[at + (little ? width - 1 - k : k)]);
      v = (v << 8) | byte;
    }
    return v;
  };
  for (std::size_t at = 0; at < body.size(); at += width) {
    char32_t c = unit(at);
    if (c == 0) {
      std::fprintf(stderr,
                   "lyrovec-say: the %s text holds a NUL character (at byte %zu); it is not text, nothing "
                   "was spoken\n",
                   EncodingName(encoding), mark + at);
      return false;
    }
    if (!utf32 && c >= 0xD800 && c <= 0xDBFF && at + 2 < body.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    plat::AppendUtf16(*text, c);
  }
  return true;
}

// The message of a reading that did not end well; false.
bool ReadingFailed(Reading result, const std::string& what, const std::string& text) {
  const int error = errno;
  if (result == Reading::kNul) {
    std::fprintf(stderr,
                 "lyrovec-say: the text holds a NUL byte (at byte %zu); it is not text (UTF-16 and UTF-32 "
                 "are read by their byte-order mark), nothing was spoken\n",
                 text.size() - 1);
  } else if (result == Reading::kTooLong) {
    std::fprintf(stderr, "lyrovec-say: %s holds more than 16 MiB of text, the most lyrovec-say takes; nothing was spoken\n",
                 what.c_str());
  } else {
    std::fprintf(stderr, "lyrovec-say: cannot read %s: %s\n", what.c_str(), std::strerror(error));
  }
  return false;
}

// Whether standard input was closed when the program started (its place
// is then taken by /dev/null, so that no file opened later becomes it).
bool g_stdinClosed = false;

// Reads the text of -f FILE, or standard input for an empty name. False
// after the reason was printed.
bool ReadText(const std::string& file, std::string* text) {
  if (file.empty()) {
    if (g_stdinClosed) {
      std::fprintf(stderr, "lyrovec-say: cannot read the standard input: it is closed\n");
      return false;
    }
    const Reading result = ReadAll(STDIN_FILENO, text);
    return result == Reading::kWhole || ReadingFailed(result, "the standard input", *text);
  }
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    std::fprintf(stderr, "lyrovec-say: cannot read %s: it is a folder\n", file.c_str());
    return false;
  }
  if (fd < 0) return ReadingFailed(Reading::kFailed, file, *text);
  // A file known to be too long is refused before it is read.
  const Reading result = S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > kMostText
                             ? Reading::kTooLong
                             : ReadAll(fd, text);
  const int error = errno;
  close(fd);
  errno = error;
  return result == Reading::kWhole || ReadingFailed(result, file, *text);
}

// A voice's data file: the token's "LYR" value, empty when it has none.
std::string DataFile(ISpObjectToken* token) {
  WCHAR* value = nullptr;
  if (!token || FAILED(token->GetStringValue(u"LYR", &value))) return {};
  return plat::Utf8FromUtf16(plat::SpTakeString(value));
}

// Why a voice's data file could not serve, in words, and in `hint` where
// to learn more; empty when the token names none or the failure is not the
// data's.
std::string DataFileProblem(ISpObjectToken* token, HRESULT hr, std::string* hint) {
  const auto code = static_cast<std::uint32_t>(hr);
  if (code != 0x80045F04 && code != 0x80045F05) return {};
  const std::string path = DataFile(token);
  if (path.empty()) return {};
  const std::string named = "its data file " + path;
  if (std::string problem = plat::DataFileProblem(path); !problem.empty()) return named + " " + problem;
  *hint = "lyrovec-voice check " + path + " tells more";
  if (code == 0x80045F04)
    return named + " holds no usable prosody model (it is cut, damaged or not a voice data file)";
  return named + " holds no usable diphone set (it is cut, damaged or not a voice data file)";
}

// The class id of a voice's engine and the library registered for it
// (empty when it has none).
struct EngineLibrary {
  std::u16string clsid;
  std::string path;
};

EngineLibrary FindEngineLibrary(ISpObjectToken* token) {
  EngineLibrary found;
  WCHAR* value = nullptr;
  if (!token || FAILED(token->GetStringValue(SPTOKENVALUE_CLSID, &value))) return found;
  found.clsid = plat::SpTakeString(value);
  HKEY key = nullptr;
  std::u16string library;
  if (plat::RegOpenKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + found.clsid + u"\\InprocServer32").c_str(), 0,
                          KEY_QUERY_VALUE, &key) == 0) {
    plat::RegGetString(key, nullptr, &library);
    plat::RegCloseKey(key);
  }
  found.path = plat::Utf8FromUtf16(library);
  return found;
}

// Why a voice's engine could not be made, in words, naming its library;
// empty when the failure is not the engine's.
std::string EngineProblem(ISpObjectToken* token, HRESULT hr) {
  if (hr != REGDB_E_CLASSNOTREG && hr != HRESULT_MOD_NOT_FOUND && hr != HRESULT_DLL_INIT_FAILED)
    return {};
  const EngineLibrary engine = FindEngineLibrary(token);
  if (engine.clsid.empty()) return {};
  if (engine.path.empty())
    return "its engine's class " + plat::Utf8FromUtf16(engine.clsid) + " is not registered; " + RegistryNote();
  const std::string& path = engine.path;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "its engine library " + path + " does not exist";
  if (hr == HRESULT_DLL_INIT_FAILED) return "its engine library " + path + " refused to start";
  return "its engine library " + path +
         " cannot be loaded (not a library, or one it needs is missing: the line before says which)";
}

// Why the engine's lexicon could not serve, in words, naming the file: the
// engine reads "LYSLSL.ZLZ" in its library's folder and, without it, can
// make no engine object (0x80045F01). Empty for another failure.
std::string LexiconProblem(ISpObjectToken* token, HRESULT hr) {
  if (static_cast<std::uint32_t>(hr) != 0x80045F01) return {};
  const std::string library = FindEngineLibrary(token).path;
  if (library.empty()) return {};
  const std::size_t slash = library.rfind('/');
  const std::string file = (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) + "/LYSLSL.ZLZ";
  // The load's own rules: a file cut short is named with the section it lacks.
  std::string problem = LnZakajZbirkaNi(file);
  if (problem.empty()) problem = "cannot be used (it is cut, damaged or not a compiled lexicon of this engine)";
  return "the engine's lexicon " + file + " " + problem;
}

const char* EventName(int id) {
  switch (id) {
    case SPEI_START_INPUT_STREAM: return "start";
    case SPEI_END_INPUT_STREAM: return "end";
    case SPEI_TTS_BOOKMARK: return "bookmark";
    case SPEI_WORD_BOUNDARY: return "word";
    case SPEI_PHONEME: return "phoneme";
    case SPEI_SENTENCE_BOUNDARY: return "sentence";
    case SPEI_VISEME: return "viseme";
    default: return "event";
  }
}

// The failure of the standard output's writes so far (what is buffered is
// flushed): an errno value, 0 while they all went well. A write that failed
// before, whose bytes the stream dropped, left its reason in errno, so the
// caller looks right after writing.
int StandardOutputError() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  return errno ? errno : EIO;
}

// Where to learn more of a request that failed in a stage reading the
// voice's data: its data file may lack what the text needs, or be damaged.
std::string DataFileHint(ISpVoice* voice, HRESULT hr) {
  const auto code = static_cast<std::uint32_t>(hr);
  if (code != 0x80045F10 && code != 0x80045F11) return {};
  ISpObjectToken* token = nullptr;
  voice->GetVoice(&token);
  const std::string path = DataFile(token);
  if (token) token->Release();
  if (path.empty()) return {};
  return "the voice's data file " + path + " may lack what the text needs or be damaged: lyrovec-voice check " +
         path + " tells";
}

// Whether a unit is a bidirectional control: an embedding, override or
// isolate (U+202A-U+202E, U+2066-U+2069) or a direction mark (U+061C,
// U+200E, U+200F). Shown raw, it reorders what the terminal shows after it.
bool IsBidiControl(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0x200E ||
         c == 0x200F;
}

// A piece of the text as the events quote it: control characters (C0,
// DEL, C1), the bidirectional controls, the backslash and the quote
// escaped, so that the text cannot act on the terminal nor end the quotes.
std::string Quoted(std::u16string_view text) {
  std::string quoted = "\"";
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    char escape[8] = "";
    if (c == u'\\' || c == u'"') std::snprintf(escape, sizeof escape, "\\%c", static_cast<char>(c));
    else if (c < 0x20 || c == 0x7F) std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
    else if ((c >= 0x80 && c <= 0x9F) || IsBidiControl(c))
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    else continue;
    quoted += plat::Utf8FromUtf16(text.substr(from, i - from)) + escape;
    from = i + 1;
  }
  return quoted + plat::Utf8FromUtf16(text.substr(from)) + "\"";
}

void PrintEvents(ISpVoice* voice, const std::u16string& text) {
  SPEVENT e;
  ULONG fetched = 0;
  while (voice->GetEvents(1, &e, &fetched) == S_OK && fetched == 1) {
    std::printf("%s offset=%llu", EventName(e.eEventId),
                static_cast<unsigned long long>(e.ullAudioStreamOffset));
    if (e.eEventId == SPEI_WORD_BOUNDARY || e.eEventId == SPEI_SENTENCE_BOUNDARY) {
      std::size_t pos = static_cast<std::size_t>(e.lParam), len = static_cast<std::size_t>(e.wParam);
      std::printf(" pos=%zu len=%zu", pos, len);
      if (pos <= text.size() && len <= text.size() - pos)
        std::printf(" %s", Quoted(std::u16string_view(text).substr(pos, len)).c_str());
    } else if (e.eEventId == SPEI_TTS_BOOKMARK) {
      auto* mark = reinterpret_cast<WCHAR*>(e.lParam);
      std::printf(" id=%lld %s", static_cast<long long>(e.wParam), Quoted(plat::SpTakeString(mark)).c_str());
    } else if (e.eEventId == SPEI_VISEME || e.eEventId == SPEI_PHONEME) {
      std::printf(" value=%lld", static_cast<long long>(e.lParam & 0xFFFF));
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

// The signal that asked us to stop, 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

// Signals whose default action ends the process without a word: from the
// output's opening on they end the speaking in order instead, so that a
// WAV file gets its sizes. (A closed pipe on the events' output is one.)
constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2};

// The stop signals that were ignored when the program started: the caller
// asked for them to have no effect (nohup, a shell's trap ''), and they
// keep none.
bool g_ignoredAtStart[NSIG] = {};

void NoteIgnoredSignals() {
  for (int signal : kStopSignals) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) g_ignoredAtStart[signal] = true;
  }
}

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kStopSignals)
    if (!g_ignoredAtStart[signal]) sigaction(signal, &action, nullptr);
  // Past a file-size limit the write fails (EFBIG) and is reported as such,
  // with the file closed whole, instead of the process being killed.
  action.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &action, nullptr);
}

// Ends the process by the signal that stopped it, as the shell expects of an
// interrupted program.
[[noreturn]] void EndBySignal(int signal) {
  std::fflush(nullptr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

struct Options {
  std::string voiceName, wavFile, textFile, deviceName;
  bool haveVoice = false, haveWav = false, haveFormat = false, haveDevice = false, haveFile = false;
  long format = SPSF_16kHz16BitMono, rate = 0, volume = 100;
  bool haveRate = false, haveVolume = false, events = false, listVoices = false, listDevices = false;
  DWORD flags = 0;
  std::vector<std::string> words;
};

// -1 when the arguments are good, else the exit code (after the message).
int ParseArguments(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    auto value = [&]() -> bool {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    // An option whose value may not be empty: an empty one would quietly
    // mean the default (the default voice, the sound card).
    auto named = [&](const char* what, std::string* into, bool* given) -> int {
      if (!value()) return BadUsage(a + " needs " + what);
      if (!*v) return BadUsage(a + " needs " + what + ", not an empty text");
      *into = v;
      *given = true;
      return -1;
    };
    int bad = -1;
    if (a == "-h" || a == "--help") {
      Usage(stdout);
      return 0;
    } else if (a == "-v" || a == "--voice") {
      bad = named("a voice", &o->voiceName, &o->haveVoice);
    } else if (a == "-w" || a == "--wave") {
      bad = named("a file name", &o->wavFile, &o->haveWav);
    } else if (a == "--device") {
      bad = named("an audio output", &o->deviceName, &o->haveDevice);
    } else if (a == "-f" || a == "--file") {
      bad = named("a file name", &o->textFile, &o->haveFile);
    } else if (a == "--format") {
      if (!value()) return BadUsage(a + " needs a number");
      if (!ParseInt(v, 4, 56, &o->format) || o->format == 40)
        return BadUsage("the format is a number from 4 to 39 (PCM) or 41 to 56 (A-law, mu-law)");
      o->haveFormat = true;
    } else if (a == "-r" || a == "--rate") {
      if (!value()) return BadUsage(a + " needs a number");
      if (!ParseInt(v, -10, 10, &o->rate)) return BadUsage("the rate is a number from -10 to 10");
      o->haveRate = true;
    } else if (a == "-a" || a == "--volume") {
      if (!value()) return BadUsage(a + " needs a number");
      if (!ParseInt(v, 0, 100, &o->volume)) return BadUsage("the volume is a number from 0 to 100");
      o->haveVolume = true;
    } else if (a == "--xml") {
      o->flags = (o->flags & ~SPF_IS_NOT_XML) | SPF_IS_XML;
    } else if (a == "--text") {
      o->flags = (o->flags & ~SPF_IS_XML) | SPF_IS_NOT_XML;
    } else if (a == "--punctuation") {
      o->flags |= SPF_NLP_SPEAK_PUNC;
    } else if (a == "--events") {
      o->events = true;
    } else if (a == "--list-voices") {
      o->listVoices = true;
    } else if (a == "--list-devices") {
      o->listDevices = true;
    } else if (a == "--") {
      for (++i; i < argc; ++i) o->words.push_back(argv[i]);
    } else if (a.size() > 1 && a[0] == '-') {
      return BadUsage("unknown option " + a);
    } else {
      o->words.push_back(a);
    }
    if (bad >= 0) return bad;
  }
  if (o->haveFile && !o->words.empty()) return BadUsage("give either TEXT or -f FILE");
  if (o->haveDevice && o->haveWav) return BadUsage("--device and -w exclude each other");
  if (o->haveFormat && !o->haveWav) return BadUsage("--format is the WAV file's: it needs -w");
  return -1;
}

// Makes the voice ready to speak before any output is opened: an empty
// request through the null device creates the engine and loads its voice.
HRESULT PrepareVoice(ISpVoice* voice) {
  ISpObjectToken* null = nullptr;
  std::u16string id = std::u16string(SPCAT_AUDIOOUT) + u"\\TokenEnums\\Lyrovec\\Null";
  HRESULT hr = plat::SpGetTokenFromId(id.c_str(), &null);
  if (FAILED(hr)) return hr;
  hr = voice->SetOutput(null, TRUE);
  null->Release();
  if (SUCCEEDED(hr)) hr = voice->Speak(u"", 0, nullptr);
  return hr;
}

int Run(int argc, char** argv) {
  Options o;
  if (int code = ParseArguments(argc, argv, &o); code >= 0) return code;
  if (o.listVoices) return List(SPCAT_VOICES);
  if (o.listDevices) return List(SPCAT_AUDIOOUT);

  std::u16string decoded;
  if (!o.words.empty()) {
    std::string utf8;
    for (std::size_t i = 0; i < o.words.size(); ++i) utf8 += (i ? " " : "") + o.words[i];
    decoded = plat::Utf16FromUtf8(utf8);
  } else {
    std::string bytes;
    if (!ReadText(o.textFile, &bytes) || !DecodeText(bytes, &decoded)) return 1;
  }
  // Shared with the voice's request rather than copied into it: the
  // events quote from the same text the request speaks.
  const auto shared = std::make_shared<const std::u16string>(std::move(decoded));
  const std::u16string& text = *shared;

  ISpVoice* voice = nullptr;
  HRESULT hr = plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                      reinterpret_cast<void**>(&voice));
  if (FAILED(hr)) return Fail("cannot create the voice", hr, 3);
  struct Releaser {
    ISpVoice* v;
    ~Releaser() { v->Release(); }
  } releaser{voice};

  if (o.haveVoice) {
    ISpObjectToken* token = nullptr;
    hr = FindToken(SPCAT_VOICES, plat::Utf16FromUtf8(o.voiceName), &token);
    if (hr == kOtherCategory) {
      std::fprintf(stderr, "lyrovec-say: no voice \"%s\": that token is not a voice (an audio output?)\n",
                   o.voiceName.c_str());
      return 2;
    }
    if (FAILED(hr)) return Fail("no voice \"" + o.voiceName + "\"", hr, 2, LookUpNote(hr));
    hr = voice->SetVoice(token);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the voice", hr, 2);
  }
  hr = PrepareVoice(voice);
  if (FAILED(hr)) {
    const std::string who = o.haveVoice ? "the voice \"" + o.voiceName + "\"" : "the default voice";
    ISpObjectToken* token = nullptr;
    voice->GetVoice(&token);
    std::string hint;
    std::string problem = EngineProblem(token, hr);
    if (problem.empty()) problem = DataFileProblem(token, hr, &hint);
    if (problem.empty()) problem = LexiconProblem(token, hr);
    if (token) token->Release();
    if (problem.empty()) return Fail(who + " cannot be loaded", hr, 2, LookUpNote(hr));
    std::fprintf(stderr, "lyrovec-say: %s cannot be loaded: %s (%s)%s%s\n", who.c_str(), problem.c_str(),
                 Hex(hr).c_str(), hint.empty() ? "" : "; ", hint.c_str());
    return 2;
  }

  // The markup the runtime cannot read it speaks as plain text; say so.
  const bool xml = (o.flags & SPF_IS_XML) || (!(o.flags & SPF_IS_NOT_XML) && plat::speech::LooksLikeXml(text));
  if (xml) {
    plat::speech::FragmentList fragments;
    if (!plat::speech::ParseSpeechXml(text, plat::speech::BaseState(0x0424), &fragments))
      std::fprintf(stderr,
                   "lyrovec-say: warning: the markup is not valid (unbalanced or malformed, a bad "
                   "number, or nested deeper than 256); the text is read as plain text\n");
  }

  CatchStopSignals();
  WavOutput* wav = nullptr;
  if (o.haveWav) {
    GUID formatId;
    WAVEFORMATEX* wave = nullptr;
    hr = plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(o.format), &formatId, &wave);
    if (SUCCEEDED(hr)) {
      wav = WavOutput::Create();
      hr = wav ? wav->Prepare(o.wavFile, formatId, *wave) : E_OUTOFMEMORY;
    }
    plat::CoTaskMemFree(wave);
    if (SUCCEEDED(hr)) hr = voice->SetOutput(static_cast<ISpStream*>(wav), FALSE);
    if (FAILED(hr)) {
      if (wav) {
        wav->Finish(false);
        wav->Release();
      }
      return Fail("cannot write " + o.wavFile, hr, 3);
    }
  } else if (o.haveDevice) {
    ISpObjectToken* token = nullptr;
    hr = FindToken(SPCAT_AUDIOOUT, plat::Utf16FromUtf8(o.deviceName), &token);
    if (hr == kOtherCategory) {
      std::fprintf(stderr, "lyrovec-say: no audio output \"%s\": that token is not an audio output (a voice?)\n",
                   o.deviceName.c_str());
      return 3;
    }
    if (FAILED(hr)) return Fail("no audio output \"" + o.deviceName + "\"", hr, 3, LookUpNote(hr));
    hr = voice->SetOutput(token, TRUE);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the audio output \"" + o.deviceName + "\"", hr, 3);
  } else {
    // The environment's choice of the default output must name one: a
    // mistyped one would quietly mean another device.
    if (const char* chosen = std::getenv("LYR_AUDIO_OUTPUT"); chosen && *chosen) {
      WCHAR* id = nullptr;
      const HRESULT named = plat::SpGetAudioOutputOfEnvironment(&id);
      plat::CoTaskMemFree(id);
      if (named != S_OK) {
        std::fprintf(stderr,
                     "lyrovec-say: LYR_AUDIO_OUTPUT=%s names no audio output: it takes \"null\", or "
                     "\"alsa\" where there is a sound card\n",
                     chosen);
        return 3;
      }
    }
    hr = voice->SetOutput(nullptr, TRUE);
    if (FAILED(hr)) return Fail("cannot choose the default audio output", hr, 3);
  }
  if (o.haveRate) voice->SetRate(o.rate);
  if (o.haveVolume) voice->SetVolume(static_cast<USHORT>(o.volume));
  if (o.events) {
    ULONGLONG all = SPFEI_ALL_TTS_EVENTS;
    voice->SetInterest(all, all);
  }
  const std::string output = o.haveWav ? o.wavFile
                             : o.haveDevice ? "the audio output \"" + o.deviceName + "\""
                                            : "the default audio output";
  int exit = 0;
  int eventsError = 0;  // the events could not be written
  if (!g_stopSignal) {
    hr = plat::SpSpeakShared(voice, shared, o.flags | SPF_ASYNC, nullptr);
    if (FAILED(hr)) {
      // The voice is ready: what fails here is the output.
      exit = Fail("cannot open " + output, hr, 3);
    } else {
      while (!g_stopSignal && !eventsError && voice->WaitUntilDone(50) != S_OK) {
        if (o.events) PrintEvents(voice, text);
        if (o.events) eventsError = StandardOutputError();
      }
      if (!g_stopSignal && !eventsError) {
        if (o.events) PrintEvents(voice, text);
        if (o.events) eventsError = StandardOutputError();
        SPVOICESTATUS status{};
        voice->GetStatus(&status, nullptr);
        const HRESULT result = status.hrLastResult;
        if (FAILED(result)) {
          const bool ofOutput = wav ? FAILED(wav->Failure()) : IsDeviceError(result);
          exit = ofOutput ? Fail("cannot write " + output, result, 4)
                          : Fail("speaking failed", result, 4, DataFileHint(voice, result));
        }
      }
    }
  }
  if (eventsError && exit == 0) {
    std::fprintf(stderr, "lyrovec-say: cannot write the events to the standard output: %s\n",
                 std::strerror(eventsError));
    exit = 4;
  }
  if (g_stopSignal || eventsError) {
    // Purging aborts the request being spoken and waits for its end.
    voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
  }
  voice->SetOutput(nullptr, TRUE);
  if (wav) {
    // A run that went well leaves a whole file; one that failed or was
    // stopped leaves what it wrote, or the file as it was.
    HRESULT closed = wav->Finish(exit == 0 && !g_stopSignal);
    wav->Release();
    if (FAILED(closed) && exit == 0 && !g_stopSignal) exit = Fail("cannot finish " + o.wavFile, closed, 3);
  }
  if (g_stopSignal) {
    std::fprintf(stderr, "lyrovec-say: stopped by signal %d\n", static_cast<int>(g_stopSignal));
    exit = -static_cast<int>(g_stopSignal);
  }
  return exit;
}

// A standard stream closed by the caller gets /dev/null in its place:
// otherwise the first file opened (the WAV file, say) would take its
// number, and the events or messages would be written into it.
void FillClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDIN_FILENO) g_stdinClosed = true;
    int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// A run whose output went missing has failed: the standard output's last
// writes and its close are looked at too (a full disk, /dev/full, a pipe
// whose reader left while SIGPIPE is ignored).
int FinishStandardOutput(int exit) {
  int error = StandardOutputError();
  if (std::fclose(stdout) != 0 && !error) error = errno ? errno : EIO;
  if (!error || exit != 0) return exit;
  std::fprintf(stderr, "lyrovec-say: cannot write the standard output: %s\n", std::strerror(error));
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  NoteIgnoredSignals();
  FillClosedStandardStreams();
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int exit = Run(argc, argv);
  plat::CoUninitialize();
  if (exit < 0) EndBySignal(-exit);
  return FinishStandardOutput(exit);
}
