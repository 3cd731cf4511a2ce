// lyrovec-say: speaks a text with a voice of the speech runtime, to the
// sound device or into a WAV file.
//
//   lyrovec-say [-v VOICE] [-w FILE.wav] [--format N] [-r RATE] [-a VOLUME]
//               [--xml|--text] [--punctuation] [--events] [--device DEVICE]
//               [--list-voices] [--list-devices] [TEXT... | -f FILE]
//
// Without TEXT or -f the text is read from standard input. SIGINT and
// SIGTERM stop the speaking and close the WAV file with its exact sizes.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/speech/speech_api.h"
#include "platform/utf8.h"

namespace {

void Usage(FILE* to) {
  std::fputs(
      "usage: lyrovec-say [-v VOICE] [-w FILE.wav] [--format N] [-r RATE] [-a VOLUME]\n"
      "                   [--xml|--text] [--punctuation] [--events] [--device DEVICE]\n"
      "                   [--list-voices] [--list-devices] [TEXT... | -f FILE]\n"
      "  -v VOICE        voice token id or voice name\n"
      "  -w FILE.wav     write a WAV file instead of speaking to the device\n"
      "  --format N      stream format of the WAV file, 4 to 39 (PCM), 41 to 56\n"
      "                  (A-law, mu-law); default 18 (16 kHz 16-bit mono)\n"
      "  -r RATE         rate -10 to 10\n"
      "  -a VOLUME       volume 0 to 100\n"
      "  --xml, --text   the text is speech markup / plain text (default: guessed)\n"
      "  --punctuation   read punctuation aloud\n"
      "  --events        print the events as they come\n"
      "  --device DEVICE audio output token id or name\n"
      "  -f FILE         read the text from FILE (UTF-8)\n",
      to);
}

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string Describe(HRESULT hr) {
  switch (static_cast<std::uint32_t>(hr)) {
    case 0x8004503A: return "not found";
    case 0x80045003: return "unsupported format";
    case 0x80045059: return "no audio device";
    case 0x80040154: return "the voice's engine is not registered";
    case 0x8007007E: return "the voice's engine library cannot be loaded";
    default: return "error";
  }
}

// The signal that asked us to stop, 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

// From here on a stop signal ends the speaking in order rather than the
// process, so that a WAV file gets its sizes written.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Ends the process by the signal that stopped it, as the shell expects of an
// interrupted program.
[[noreturn]] void EndBySignal(int signal) {
  std::fflush(nullptr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

int Fail(const std::string& what, HRESULT hr, int code) {
  std::fprintf(stderr, "lyrovec-say: %s: %s (%s)\n", what.c_str(), Describe(hr).c_str(), Hex(hr).c_str());
  return code;
}

bool ParseInt(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// A token by id, else by its Name attribute (as the reader finds voices).
HRESULT FindToken(const WCHAR* category, const std::u16string& text, ISpObjectToken** token) {
  if (SUCCEEDED(plat::SpGetTokenFromId(text.c_str(), token))) return S_OK;
  std::u16string required = u"Name=" + text;
  return plat::SpFindBestToken(category, required.c_str(), nullptr, token);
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

int Run(int argc, char** argv) {
  std::string voiceName, wavFile, textFile, deviceName;
  long format = SPSF_16kHz16BitMono, rate = 0, volume = 100;
  bool haveRate = false, haveVolume = false, events = false, listVoices = false, listDevices = false;
  DWORD flags = 0;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "lyrovec-say: %s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "-h" || a == "--help") {
      Usage(stdout);
      return 0;
    } else if (a == "-v" || a == "--voice") {
      if (!(v = value("-v"))) return 1;
      voiceName = v;
    } else if (a == "-w" || a == "--wave") {
      if (!(v = value("-w"))) return 1;
      wavFile = v;
    } else if (a == "--format") {
      if (!(v = value("--format"))) return 1;
      if (!ParseInt(v, 4, 68, &format)) {
        std::fprintf(stderr, "lyrovec-say: the format is a number from 4 to 68\n");
        return 1;
      }
    } else if (a == "-r" || a == "--rate") {
      if (!(v = value("-r"))) return 1;
      if (!ParseInt(v, -10, 10, &rate)) {
        std::fprintf(stderr, "lyrovec-say: the rate is a number from -10 to 10\n");
        return 1;
      }
      haveRate = true;
    } else if (a == "-a" || a == "--volume") {
      if (!(v = value("-a"))) return 1;
      if (!ParseInt(v, 0, 100, &volume)) {
        std::fprintf(stderr, "lyrovec-say: the volume is a number from 0 to 100\n");
        return 1;
      }
      haveVolume = true;
    } else if (a == "--xml") {
      flags = (flags & ~SPF_IS_NOT_XML) | SPF_IS_XML;
    } else if (a == "--text") {
      flags = (flags & ~SPF_IS_XML) | SPF_IS_NOT_XML;
    } else if (a == "--punctuation") {
      flags |= SPF_NLP_SPEAK_PUNC;
    } else if (a == "--events") {
      events = true;
    } else if (a == "--device") {
      if (!(v = value("--device"))) return 1;
      deviceName = v;
    } else if (a == "--list-voices") {
      listVoices = true;
    } else if (a == "--list-devices") {
      listDevices = true;
    } else if (a == "-f" || a == "--file") {
      if (!(v = value("-f"))) return 1;
      textFile = v;
    } else if (a == "--") {
      for (++i; i < argc; ++i) words.push_back(argv[i]);
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "lyrovec-say: unknown option %s\n", a.c_str());
      Usage(stderr);
      return 1;
    } else {
      words.push_back(a);
    }
  }
  if (listVoices) return List(SPCAT_VOICES);
  if (listDevices) return List(SPCAT_AUDIOOUT);

  std::string utf8;
  if (!textFile.empty()) {
    if (!words.empty()) {
      std::fprintf(stderr, "lyrovec-say: give either TEXT or -f FILE\n");
      return 1;
    }
    std::ifstream in(textFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "lyrovec-say: cannot read %s\n", textFile.c_str());
      return 1;
    }
    std::ostringstream all;
    all << in.rdbuf();
    utf8 = all.str();
  } else if (!words.empty()) {
    for (std::size_t i = 0; i < words.size(); ++i) utf8 += (i ? " " : "") + words[i];
  } else {
    std::ostringstream all;
    all << std::cin.rdbuf();
    utf8 = all.str();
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

  if (!voiceName.empty()) {
    ISpObjectToken* token = nullptr;
    hr = FindToken(SPCAT_VOICES, plat::Utf16FromUtf8(voiceName), &token);
    if (FAILED(hr)) return Fail("no voice \"" + voiceName + "\"", hr, 2);
    hr = voice->SetVoice(token);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the voice", hr, 2);
  }
  CatchStopSignals();
  ISpStream* stream = nullptr;
  if (!wavFile.empty()) {
    GUID formatId;
    WAVEFORMATEX* wave = nullptr;
    hr = plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(format), &formatId, &wave);
    if (SUCCEEDED(hr))
      hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                  reinterpret_cast<void**>(&stream));
    if (SUCCEEDED(hr))
      hr = stream->BindToFile(plat::Utf16FromUtf8(wavFile).c_str(), SPFM_CREATE_ALWAYS, &formatId, wave,
                              SPFEI_ALL_EVENTS);
    plat::CoTaskMemFree(wave);
    if (SUCCEEDED(hr)) hr = voice->SetOutput(stream, FALSE);
    if (FAILED(hr)) {
      if (stream) stream->Release();
      return Fail("cannot write " + wavFile, hr, 3);
    }
  } else if (!deviceName.empty()) {
    ISpObjectToken* token = nullptr;
    hr = FindToken(SPCAT_AUDIOOUT, plat::Utf16FromUtf8(deviceName), &token);
    if (FAILED(hr)) return Fail("no audio output \"" + deviceName + "\"", hr, 3);
    hr = voice->SetOutput(token, TRUE);
    token->Release();
    if (FAILED(hr)) return Fail("cannot choose the audio output", hr, 3);
  }
  if (haveRate) voice->SetRate(rate);
  if (haveVolume) voice->SetVolume(static_cast<USHORT>(volume));
  if (events) {
    ULONGLONG all = SPFEI_ALL_TTS_EVENTS;
    voice->SetInterest(all, all);
  }
  hr = voice->Speak(text.c_str(), flags | SPF_ASYNC, nullptr);
  int exit = 0;
  if (FAILED(hr)) {
    exit = Fail("cannot speak", hr, 4);
  } else {
    while (!g_stopSignal && voice->WaitUntilDone(50) != S_OK) {
      if (events) PrintEvents(voice, text);
    }
    if (g_stopSignal) {
      // Purging aborts the request being spoken and waits for its end.
      voice->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
    } else {
      if (events) PrintEvents(voice, text);
      SPVOICESTATUS status{};
      voice->GetStatus(&status, nullptr);
      if (FAILED(status.hrLastResult)) exit = Fail("speaking failed", status.hrLastResult, 4);
    }
  }
  voice->SetOutput(nullptr, TRUE);
  if (stream) {
    HRESULT closed = stream->Close();
    stream->Release();
    if (FAILED(closed) && exit == 0) exit = Fail("cannot finish " + wavFile, closed, 3);
  }
  if (g_stopSignal) {
    std::fprintf(stderr, "lyrovec-say: stopped by signal %d\n", static_cast<int>(g_stopSignal));
    exit = -static_cast<int>(g_stopSignal);
  }
  return exit;
}

}  // namespace

int main(int argc, char** argv) {
  plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  int exit = Run(argc, argv);
  plat::CoUninitialize();
  if (exit < 0) EndBySignal(-exit);
  return exit;
}
