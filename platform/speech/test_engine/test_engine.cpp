// The test engine. Words are runs of characters between white space;
// sentences end after a word that ends in ".", "!" or "?". For each word it
// sends a word boundary and a viseme and writes a tone; bookmarks and
// silences of the fragment list are honoured. Before every 10 ms of audio
// (or the token's BlockMs) it asks the site for its actions: abort ends the
// request, skip moves by sentences (never before the first), rate and volume
// are read when flagged.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/com_object.h"
#include "platform/com/registry.h"
#include "platform/speech/speech_api.h"
#include "platform/speech/test_engine/test_engine.h"

namespace {

// Set by LyrDllAttach and written as the class's server path by DllRegisterServer.
std::u16string g_modulePath;

// One thing to play. offset and length are positions in the caller's text (the fragment's offset
// plus an index into its text). volume comes from the fragment's state, and text is kept for
// bookmarks only.
struct Item {
  enum Kind { kWord, kBookmark, kSilence } kind = kWord;
  ULONG offset = 0;
  ULONG length = 0;
  ULONG volume = 100;
  ULONG silenceMs = 0;
  std::u16string text;
};

struct Sentence {
  std::vector<Item> items;
};

// Unlike the markup parser, this also treats U+00A0 as a word separator.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0; }

// Starts with one empty sentence. Bookmarks and silences join the current sentence, and a word
// ending in '.', '!' or '?' opens the next one. "Hi. Go" gives [Hi.][Go].
std::vector<Sentence> Split(const SPVTEXTFRAG* fragments) {
  std::vector<Sentence> sentences(1);
  for (const SPVTEXTFRAG* f = fragments; f; f = f->pNext) {
    Item item;
    item.volume = f->State.Volume;
    switch (f->State.eAction) {
      case SPVA_Bookmark:
        item.kind = Item::kBookmark;
        item.offset = f->ulTextSrcOffset;
        // A bookmark with a null text pointer becomes an empty name.
        item.text.assign(f->pTextStart ? f->pTextStart : u"", f->ulTextLen);
        sentences.back().items.push_back(item);
        break;
      case SPVA_Silence:
        item.kind = Item::kSilence;
        item.silenceMs = f->State.SilenceMSecs;
        sentences.back().items.push_back(item);
        break;
      case SPVA_Speak:
      case SPVA_SpellOut:
      case SPVA_Pronounce: {
        ULONG i = 0;
        while (i < f->ulTextLen) {
          while (i < f->ulTextLen && IsSpace(f->pTextStart[i])) ++i;
          ULONG start = i;
          bool spell = f->State.eAction == SPVA_SpellOut;
          while (i < f->ulTextLen && !IsSpace(f->pTextStart[i]) && (!spell || i == start)) ++i;
          if (i == start) break;
          item.kind = Item::kWord;
          item.offset = f->ulTextSrcOffset + start;
          item.length = i - start;
          sentences.back().items.push_back(item);
          char16_t last = f->pTextStart[i - 1];
          if (last == u'.' || last == u'!' || last == u'?') sentences.emplace_back();
        }
        break;
      }
      default:
        break;
    }
  }
  // The empty sentence opened after a final '.' is dropped, unless it is the only one.
  if (sentences.back().items.empty() && sentences.size() > 1) sentences.pop_back();
  return sentences;
}

class Engine : public ISpTTSEngine, public ISpObjectWithToken, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<Engine, ISpTTSEngine>(IID_ISpTTSEngine),
      plat::ComEntry<Engine, ISpObjectWithToken>(IID_ISpObjectWithToken)};

  // Accepted once per engine. The token's values switch on the test behaviours below.
  HRESULT SetObjectToken(ISpObjectToken* token) override {
    if (!token) return E_INVALIDARG;
    if (token_) return SPERR_ALREADY_INITIALIZED;
    // A token may ask the engine to fail its start (tests of creation
    // errors).
    WCHAR* fail = nullptr;
    // Any FailStart value fails creation, with an HRESULT chosen by whether the value is
    // "lexicon". The token is not stored.
    if (SUCCEEDED(token->GetStringValue(u"FailStart", &fail))) {
      // "lexicon": as an engine whose lexicon cannot be opened.
      const bool lexicon = fail && std::u16string_view(fail) == u"lexicon";
      plat::CoTaskMemFree(fail);
      return MakeHresult(lexicon ? 0x80045F01 : 0x80045F04);
    }
    // Or to fail every request before its first sample, as an engine
    // whose voice data lacks what the text needs.
    WCHAR* failSpeak = nullptr;
    // Only the value's presence matters.
    failSpeak_ = SUCCEEDED(token->GetStringValue(u"FailSpeak", &failSpeak));
    plat::CoTaskMemFree(failSpeak);
    // Or to write in longer blocks, as an engine that writes a whole unit
    // of sound at a time.
    WCHAR* block = nullptr;
    if (SUCCEEDED(token->GetStringValue(u"BlockMs", &block)) && block) {
      DWORD ms = 0;
      // Reads leading decimal digits, stopping at the first non-digit or once ms reaches 100000.
      // "40" gives 40 ms; no digits, or 0, keeps the default.
      for (const WCHAR* c = block; *c >= u'0' && *c <= u'9' && ms < 100000; ++c) ms = ms * 10 + (*c - u'0');
      if (ms > 0) blockMs_ = ms;
    }
    plat::CoTaskMemFree(block);
    // Or to hold, once it has written HoldAfter bytes, while the file
    // HoldWhile exists, heeding its actions: a test then acts on a run in
    // the middle of its audio, whatever the machine's speed.
    WCHAR* holdAfter = nullptr;
    WCHAR* holdWhile = nullptr;
    // Both values must be present. HoldAfter is read like BlockMs, with a cap of 2^40.
    if (SUCCEEDED(token->GetStringValue(u"HoldAfter", &holdAfter)) && holdAfter &&
        SUCCEEDED(token->GetStringValue(u"HoldWhile", &holdWhile)) && holdWhile) {
      ULONGLONG bytes = 0;
      for (const WCHAR* c = holdAfter; *c >= u'0' && *c <= u'9' && bytes < (1ull << 40); ++c)
        bytes = bytes * 10 + static_cast<ULONGLONG>(*c - u'0');
      holdAfter_ = bytes;
      for (const WCHAR* c = holdWhile; *c; ++c) holdWhile_ += static_cast<char>(*c);  // ASCII paths
    }
    plat::CoTaskMemFree(holdAfter);
    plat::CoTaskMemFree(holdWhile);
    // The engine keeps its own reference, which FinalRelease releases.
    token_ = token;
    token_->AddRef();
    return S_OK;
  }
  // With no token set, the caller gets null and S_FALSE.
  HRESULT GetObjectToken(ISpObjectToken** token) override {
    if (!token) return E_POINTER;
    *token = token_;
    if (!token_) return S_FALSE;
    token_->AddRef();
    return S_OK;
  }

  // The requested format is ignored. The answer is always 16-bit mono PCM at kTestEngineRate (2
  // bytes per sample), allocated with CoTaskMemAlloc.
  HRESULT GetOutputFormat(const GUID*, const WAVEFORMATEX*, GUID* formatId,
                          WAVEFORMATEX** format) override {
    if (!formatId || !format) return E_INVALIDARG;
    *format = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!*format) return E_OUTOFMEMORY;
    **format = {WAVE_FORMAT_PCM, 1, kTestEngineRate, kTestEngineRate * 2, 2, 16, 0};
    *formatId = SPDFID_WaveFormatEx;
    return S_OK;
  }

  HRESULT Speak(DWORD, REFGUID formatId, const WAVEFORMATEX* format, const SPVTEXTFRAG* fragments,
                ISpTTSEngineSite* site) override {
    // A null list speaks nothing and succeeds, before FailSpeak is checked.
    if (!fragments) return S_OK;
    if (failSpeak_) return MakeHresult(0x80045F11);
    // Accepts 16-bit mono PCM only; the sample rate is taken from the format.
    if (formatId != SPDFID_WaveFormatEx || !format || format->wFormatTag != WAVE_FORMAT_PCM ||
        format->nChannels != 1 || format->wBitsPerSample != 16 || format->nBlockAlign != 2)
      return SPERR_UNSUPPORTED_FORMAT;
    if (!site) return E_INVALIDARG;
    site_ = site;
    rate_ = format->nSamplesPerSec;
    samples_ = 0;
    // Each request's events carry a new stream number, and its audio offsets restart at zero.
    ++stream_;
    speed_ = 1.0;
    loudness_ = 1.0;
    std::vector<Sentence> sentences = Split(fragments);
    std::size_t n = 0;
    // n is an index that Poll may move on a skip. A restarted sentence loop leaves n where Poll
    // put it.
    while (n < sentences.size()) {
      bool restart = false;
      const Sentence& sentence = sentences[n];
      ULONGLONG interest = 0;
      site->GetEventInterest(&interest);
      // The boundary spans from the first item's offset to the furthest end. Items at 0 (length 2)
      // and 3 (length 3) give length 6 at offset 0.
      if (interest & SPFEI(SPEI_SENTENCE_BOUNDARY) && !sentence.items.empty()) {
        ULONG first = sentence.items.front().offset;
        ULONG last = first;
        for (const Item& i : sentence.items) last = std::max(last, i.offset + i.length);
        Send(SPEI_SENTENCE_BOUNDARY, last - first, first);
      }
      for (std::size_t k = 0; k < sentence.items.size() && !restart; ++k) {
        const Item& item = sentence.items[k];
        // Actions are polled before every item, bookmarks included. On kSkip, restart ends the for
        // loop through its condition.
        switch (Poll(&n, sentences.size())) {
          case kAbort: return S_OK;
          case kSkip: restart = true; continue;
          default: break;
        }
        // wParam holds the name's leading decimal digits, or 0 if there are none. lParam points at
        // the item's text, which lives in sentences until Speak returns.
        if (item.kind == Item::kBookmark) {
          if (interest & SPFEI(SPEI_TTS_BOOKMARK)) {
            SPEVENT e{};
            e.eEventId = SPEI_TTS_BOOKMARK;
            e.elParamType = SPET_LPARAM_IS_STRING;
            e.ulStreamNum = stream_;
            e.ullAudioStreamOffset = samples_ * 2;
            std::string digits(item.text.begin(), item.text.end());
            e.wParam = static_cast<WPARAM>(std::strtoll(digits.c_str(), nullptr, 10));
            e.lParam = reinterpret_cast<LPARAM>(item.text.c_str());
            site->AddEvents(&e, 1);
          }
          continue;
        }
        if (item.kind == Item::kSilence) {
          Result r = Tone(0, item.silenceMs, 0, &n, sentences.size());
          if (r == kAbort) return S_OK;
          if (r == kSkip) restart = true;
          if (r == kFailed) return MakeHresult(0x80045F14);
          continue;
        }
        if (interest & SPFEI(SPEI_WORD_BOUNDARY)) Send(SPEI_WORD_BOUNDARY, item.length, item.offset);
        if (interest & SPFEI(SPEI_VISEME))
          Send(SPEI_VISEME, 0, static_cast<LPARAM>(1 + item.offset % 21));
        // The site's rate shortens or lengthens each word. With rate 10, speed_ is 3 and a word
        // lasts a third as long.
        double ms = kTestEngineWordMs / speed_;
        // Pitch rises 20 Hz per word within a sentence and repeats every 10 words: the fourth word
        // (k = 3) plays at 500 Hz.
        Result r = Tone(440.0 + 20.0 * static_cast<double>(k % 10), static_cast<DWORD>(ms),
                        item.volume, &n, sentences.size());
        if (r == kAbort) return S_OK;
        if (r == kFailed) return MakeHresult(0x80045F14);
        if (r == kSkip) {
          restart = true;
          continue;
        }
        // A silent gap follows every word.
        r = Tone(0, kTestEngineGapMs, 0, &n, sentences.size());
        if (r == kAbort) return S_OK;
        if (r == kFailed) return MakeHresult(0x80045F14);
        if (r == kSkip) restart = true;
      }
      if (!restart) ++n;
    }
    return S_OK;
  }

  void FinalRelease() {
    if (token_) token_->Release();
    token_ = nullptr;
  }

 protected:
  ~Engine() = default;

 private:
  // kFailed comes only from a write that failed with no abort or skip pending.
  enum Result { kGoOn, kAbort, kSkip, kFailed };

  // The audio offset is in bytes: samples_ times 2.
  void Send(int id, WPARAM wParam, LPARAM lParam) {
    SPEVENT e{};
    e.eEventId = static_cast<WORD>(id);
    e.ulStreamNum = stream_;
    e.ullAudioStreamOffset = samples_ * 2;
    e.wParam = wParam;
    e.lParam = lParam;
    site_->AddEvents(&e, 1);
  }

  // Abort, skip (n moved and reported), rate and volume.
  Result Poll(std::size_t* n, std::size_t count) {
    DWORD actions = site_->GetActions();
    if (actions & SPVES_RATE) {
      LONG rate = 0;
      site_->GetRate(&rate);
      speed_ = std::pow(3.0, rate / 10.0);
    }
    if (actions & SPVES_VOLUME) {
      USHORT volume = 100;
      site_->GetVolume(&volume);
      loudness_ = volume / 100.0;
    }
    if (actions & SPVES_ABORT) return kAbort;
    if (actions & SPVES_SKIP) {
      SPVSKIPTYPE type;
      LONG by = 0;
      site_->GetSkipInfo(&type, &by);
      // The target is clamped at the first sentence only. n=1 with by=-3 gives 0, and CompleteSkip
      // reports -1. A target past the last sentence ends Speak's loop.
      long long target = static_cast<long long>(*n) + by;
      if (target < 0) target = 0;
      LONG moved = static_cast<LONG>(target - static_cast<long long>(*n));
      *n = static_cast<std::size_t>(target);
      site_->CompleteSkip(moved);
      return kSkip;
    }
    (void)count;
    return kGoOn;
  }

  // Waits while the hold file exists, until an action asks for more.
  Result Hold(std::size_t* n, std::size_t count) {
    struct stat st {};
    while (::stat(holdWhile_.c_str(), &st) == 0) {
      if (site_->GetActions() & (SPVES_ABORT | SPVES_SKIP)) return Poll(n, count);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // holdWhile_ is not reset by Speak, so after one hold no later request on this engine holds
    // again.
    holdWhile_.clear();  // held once
    return kGoOn;
  }

  // Writes rate_*ms/1000 samples in pieces of blockMs_ and polls between pieces. At 16000 Hz, 250
  // ms with 10 ms blocks gives 4000 samples in 25 writes with 24 polls.
  Result Tone(double hertz, DWORD ms, ULONG volume, std::size_t* n, std::size_t count) {
    std::size_t total = static_cast<std::size_t>(rate_) * ms / 1000;
    std::size_t piece = std::max<std::size_t>(1, static_cast<std::size_t>(rate_) * blockMs_ / 1000);
    std::vector<std::int16_t> buffer;
    for (std::size_t done = 0; done < total;) {
      if (done > 0) {
        Result r = Poll(n, count);
        if (r != kGoOn) return r;
      }
      // The hold starts once the request has written holdAfter_ bytes.
      if (!holdWhile_.empty() && samples_ * 2 >= holdAfter_) {
        Result r = Hold(n, count);
        if (r != kGoOn) return r;
      }
      std::size_t m = std::min(piece, total - done);
      buffer.resize(m);
      for (std::size_t i = 0; i < m; ++i) {
        double t = static_cast<double>(samples_ + i) / rate_;
        // The amplitude is 8000 scaled by the site's volume and the item's: loudness 0.5 and
        // volume 50 give 2000. Time is taken from samples_, so the phase carries on across pieces,
        // and 0 Hz writes zeros.
        double v = hertz > 0 ? 8000.0 * loudness_ * volume / 100.0 * std::sin(2 * M_PI * hertz * t) : 0.0;
        buffer[i] = static_cast<std::int16_t>(v);
      }
      ULONG written = 0;
      HRESULT hr = site_->Write(buffer.data(), static_cast<ULONG>(m * 2), &written);
      if (FAILED(hr)) {
        // A write refused while an abort or a skip waits is not a failure.
        DWORD actions = site_->GetActions();
        if (actions & (SPVES_ABORT | SPVES_SKIP)) {
          // If Poll finds neither action set any more, the failed write still counts as a failure.
          Result r = Poll(n, count);
          return r == kGoOn ? kFailed : r;
        }
        return kFailed;
      }
      samples_ += m;
      done += m;
    }
    return kGoOn;
  }

  ISpObjectToken* token_ = nullptr;
  bool failSpeak_ = false;
  DWORD blockMs_ = 10;  // audio written between two polls
  ULONGLONG holdAfter_ = 0;
  std::string holdWhile_;
  // Set at the start of each Speak and used only during it.
  ISpTTSEngineSite* site_ = nullptr;
  DWORD rate_ = kTestEngineRate;
  ULONGLONG samples_ = 0;
  ULONG stream_ = 0;
  double speed_ = 1.0;
  double loudness_ = 1.0;
};

// Creates Engine objects for DllGetClassObject.
plat::ComClassFactory<Engine> g_factory;

const WCHAR kTokenPath[] = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest";

}  // namespace

LYR_SERVER_EXPORT BOOL LyrDllAttach(const WCHAR* modulePath) {
  // A null path is stored as an empty string.
  g_modulePath = modulePath ? modulePath : u"";
  return TRUE;
}

LYR_SERVER_EXPORT void LyrDllDetach() {}

LYR_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_LyrTestEngine) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, object);
}

LYR_SERVER_EXPORT HRESULT DllCanUnloadNow() { return plat::ThisComModule().CanUnloadNow(); }

// Writes the class's InprocServer32 key, the voice token that names the class by CLSID, and the
// token's Attributes. If any key cannot be created, it returns SELFREG_E_CLASS with the earlier
// keys still written.
LYR_SERVER_EXPORT HRESULT DllRegisterServer() {
  std::u16string clsid = plat::GuidText(CLSID_LyrTestEngine);
  std::u16string classKey = u"CLSID\\" + clsid + u"\\InprocServer32";
  HKEY key;
  if (plat::RegCreateKeyExW(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != 0)
    return SELFREG_E_CLASS;
  plat::RegSetString(key, nullptr, g_modulePath);
  plat::RegSetString(key, u"ThreadingModel", u"Both");
  plat::RegCloseKey(key);
  if (plat::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kTokenPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != 0)
    return SELFREG_E_CLASS;
  plat::RegSetString(key, nullptr, u"Test Voice");
  plat::RegSetString(key, u"424", u"Preizkusni glas");
  plat::RegSetString(key, u"CLSID", clsid);
  plat::RegCloseKey(key);
  std::u16string attributes = std::u16string(kTokenPath) + u"\\Attributes";
  if (plat::RegCreateKeyExW(HKEY_LOCAL_MACHINE, attributes.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != 0)
    return SELFREG_E_CLASS;
  plat::RegSetString(key, u"Name", u"Test Voice");
  plat::RegSetString(key, u"Language", u"424;24");
  plat::RegSetString(key, u"Gender", u"Male");
  plat::RegSetString(key, u"Age", u"Adult");
  plat::RegSetString(key, u"Vendor", u"Lyrovec");
  plat::RegCloseKey(key);
  return S_OK;
}

// Deletes both trees and returns S_OK whatever the deletions return.
LYR_SERVER_EXPORT HRESULT DllUnregisterServer() {
  std::u16string classKey = u"CLSID\\" + plat::GuidText(CLSID_LyrTestEngine);
  plat::RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey.c_str());
  plat::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kTokenPath);
  return S_OK;
}
