// lyrovec-say: speaks a text with a voice of the speech runtime, to the
// sound device or into a WAV file.
//
//   lyrovec-say [-v VOICE] [-w FILE.wav] [--format N] [-r RATE] [-a VOLUME]
//               [--xml|--text] [--punctuation] [--events] [--device DEVICE]
//               [--list-voices] [--list-devices] [TEXT... | -f FILE]
//
// Without TEXT or -f the text is read from standard input. The voice is
// made ready before the output is opened, so a voice that cannot speak
// leaves an existing WAV file as it was. Once the output is open, a signal
// that would end the process (SIGINT, SIGTERM, SIGHUP, SIGPIPE ...) stops
// the speaking in order and closes the WAV file with its exact sizes first.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/last_error.h"
#include "platform/speech/speech_api.h"
#include "platform/speech/speech_xml.h"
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
      "  --events        print the events as they come\n"
      "  --device DEVICE audio output: token id, name or description (as\n"
      "                  --list-devices shows); not with -w\n"
      "  -f FILE         read the text from FILE (UTF-8)\n",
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
    case 0x80045F0E: case 0x80045F0F: case 0x80045F10: case 0x80045F11: case 0x80045F12:
      return "a stage of the engine failed";
    case 0x80045F14: return "the audio could not be written";
    default: return "error";
  }
}

int Fail(const std::string& what, HRESULT hr, int code) {
  std::fprintf(stderr, "lyrovec-say: %s: %s (%s)\n", what.c_str(), Describe(hr).c_str(), Hex(hr).c_str());
  return code;
}

// Results that come from the output rather than the engine: system errors
// and the stream's own.
bool IsOutputError(HRESULT hr) {
  const auto code = static_cast<std::uint32_t>(hr);
  return (code >> 16) == 0x8007 || code == 0x80045024;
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

// A token by id, else by its Name attribute (as the reader finds voices),
// else by the description the list shows.
HRESULT FindToken(const WCHAR* category, const std::u16string& text, ISpObjectToken** token) {
  if (SUCCEEDED(plat::SpGetTokenFromId(text.c_str(), token))) return S_OK;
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
  if (FAILED(hr)) return Fail("cannot list the tokens", hr, 3);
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

// The whole of a file descriptor's bytes; false with errno set when a read
// fails.
bool ReadAll(int fd, std::string* out) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out->append(buffer, static_cast<std::size_t>(n));
  }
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
    if (!ReadAll(STDIN_FILENO, text)) {
      std::fprintf(stderr, "lyrovec-say: cannot read the standard input: %s\n", std::strerror(errno));
      return false;
    }
    return true;
  }
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    std::fprintf(stderr, "lyrovec-say: cannot read %s: it is a folder\n", file.c_str());
    return false;
  }
  if (fd < 0 || !ReadAll(fd, text)) {
    const int error = errno;
    if (fd >= 0) close(fd);
    std::fprintf(stderr, "lyrovec-say: cannot read %s: %s\n", file.c_str(), std::strerror(error));
    return false;
  }
  close(fd);
  return true;
}

// Why a voice's data file (the token's "LYR" value) could not serve, in
// words; empty when the token names none.
std::string DataFileProblem(ISpObjectToken* token, HRESULT hr) {
  WCHAR* value = nullptr;
  if (!token || FAILED(token->GetStringValue(u"LYR", &value))) return {};
  const std::string path = plat::Utf8FromUtf16(plat::SpTakeString(value));
  const std::string named = "its data file " + path;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return named + " does not exist";
    return named + " cannot be read: " + std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return named + " is a folder";
  if (access(path.c_str(), R_OK) != 0) return named + " cannot be read: " + std::strerror(errno);
  if (st.st_size == 0) return named + " is empty";
  if (static_cast<std::uint32_t>(hr) == 0x80045F04)
    return named + " holds no usable prosody model (it is cut, damaged or not a voice data file)";
  if (static_cast<std::uint32_t>(hr) == 0x80045F05)
    return named + " holds no usable diphone set (it is cut, damaged or not a voice data file)";
  return Describe(hr) + " (data file " + path + ")";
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
        std::printf(" \"%s\"", plat::Utf8FromUtf16(text.substr(pos, len)).c_str());
    } else if (e.eEventId == SPEI_TTS_BOOKMARK) {
      auto* mark = reinterpret_cast<WCHAR*>(e.lParam);
      std::printf(" id=%lld \"%s\"", static_cast<long long>(e.wParam),
                  plat::Utf8FromUtf16(plat::SpTakeString(mark)).c_str());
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

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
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

  std::string utf8;
  if (!o.words.empty()) {
    for (std::size_t i = 0; i < o.words.size(); ++i) utf8 += (i ? " " : "") + o.words[i];
  } else if (!ReadText(o.textFile, &utf8)) {
    return 1;
  }
  // The runtime takes NUL-terminated text: a NUL byte would silently end it.
  if (std::size_t nul = utf8.find('\0'); nul != std::string::npos) {
    std::fprintf(stderr,
                 "lyrovec-say: the text holds a NUL byte (at byte %zu); it is not text, nothing "
                 "was spoken\n",
                 nul);
    return 1;
  }
  std::u16string text = plat::Utf16FromUtf8(utf8);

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
    if (FAILED(hr)) return Fail("no voice \"" + o.voiceName + "\"", hr, 2);
    hr = voice->SetVoice(token);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the voice", hr, 2);
  }
  hr = PrepareVoice(voice);
  if (FAILED(hr)) {
    const std::string who = o.haveVoice ? "the voice \"" + o.voiceName + "\"" : "the default voice";
    ISpObjectToken* token = nullptr;
    voice->GetVoice(&token);
    const std::string problem = DataFileProblem(token, hr);
    if (token) token->Release();
    if (problem.empty()) return Fail(who + " cannot be loaded", hr, 2);
    std::fprintf(stderr, "lyrovec-say: %s cannot be loaded: %s (%s)\n", who.c_str(), problem.c_str(),
                 Hex(hr).c_str());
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
  ISpStream* stream = nullptr;
  if (o.haveWav) {
    GUID formatId;
    WAVEFORMATEX* wave = nullptr;
    hr = plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(o.format), &formatId, &wave);
    if (SUCCEEDED(hr))
      hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                  reinterpret_cast<void**>(&stream));
    if (SUCCEEDED(hr))
      hr = stream->BindToFile(plat::Utf16FromUtf8(o.wavFile).c_str(), SPFM_CREATE_ALWAYS, &formatId, wave,
                              SPFEI_ALL_EVENTS);
    plat::CoTaskMemFree(wave);
    if (SUCCEEDED(hr)) hr = voice->SetOutput(stream, FALSE);
    if (FAILED(hr)) {
      if (stream) stream->Release();
      return Fail("cannot write " + o.wavFile, hr, 3);
    }
  } else if (o.haveDevice) {
    ISpObjectToken* token = nullptr;
    hr = FindToken(SPCAT_AUDIOOUT, plat::Utf16FromUtf8(o.deviceName), &token);
    if (FAILED(hr)) return Fail("no audio output \"" + o.deviceName + "\"", hr, 3);
    hr = voice->SetOutput(token, TRUE);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the audio output \"" + o.deviceName + "\"", hr, 3);
  } else {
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
  if (!g_stopSignal) {
    hr = voice->Speak(text.c_str(), o.flags | SPF_ASYNC, nullptr);
    if (FAILED(hr)) {
      // The voice is ready: what fails here is the output.
      exit = Fail("cannot open " + output, hr, 3);
    } else {
      while (!g_stopSignal && voice->WaitUntilDone(50) != S_OK) {
        if (o.events) PrintEvents(voice, text);
      }
      if (!g_stopSignal) {
        if (o.events) PrintEvents(voice, text);
        SPVOICESTATUS status{};
        voice->GetStatus(&status, nullptr);
        if (FAILED(status.hrLastResult)) {
          exit = IsOutputError(status.hrLastResult)
                     ? Fail("cannot write " + output, status.hrLastResult, 4)
                     : Fail("speaking failed", status.hrLastResult, 4);
        }
      }
    }
  }
  if (g_stopSignal) {
    // Purging aborts the request being spoken and waits for its end.
    voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
  }
  voice->SetOutput(nullptr, TRUE);
  if (stream) {
    HRESULT closed = stream->Close();
    stream->Release();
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

}  // namespace

int main(int argc, char** argv) {
  FillClosedStandardStreams();
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int exit = Run(argc, argv);
  plat::CoUninitialize();
  if (exit < 0) EndBySignal(-exit);
  return exit;
}
