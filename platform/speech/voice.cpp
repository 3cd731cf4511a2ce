// The voice: requests are queued and spoken one after another by the
// voice's own worker thread, which drives the engine of the voice token
// through the engine site below and writes the audio to a WAV stream or a
// sound device. Events are queued for the client and reported by a window
// message.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/speech/speech_internal.h"
#include "platform/speech/speech_xml.h"

namespace plat::speech {

namespace {

// Events the engine is always asked for: the status follows them.
constexpr ULONGLONG kStatusEvents = SPFEI(SPEI_TTS_BOOKMARK) | SPFEI(SPEI_WORD_BOUNDARY) |
                                    SPFEI(SPEI_PHONEME) | SPFEI(SPEI_SENTENCE_BOUNDARY) |
                                    SPFEI(SPEI_VISEME);

// Audio goes to the output in pieces of about this many milliseconds, so
// that pause, skip and abort act within one piece.
constexpr DWORD kPieceMs = 20;

// An event with its string parameter owned.
struct HeldEvent {
  SPEVENT event{};
  std::u16string text;
  bool hasText = false;
};

struct Request {
  ULONG stream = 0;
  // Shared with a caller that keeps it (SpSpeakShared), else the voice's
  // copy; the fragments point into it while the request is spoken.
  std::shared_ptr<const std::u16string> text;
  DWORD flags = 0;
  bool done = false;
  HRESULT result = S_OK;
};

class Voice;

class Site final : public ISpTTSEngineSite {
 public:
  explicit Site(Voice* voice) : voice_(voice) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISpEventSink || iid == IID_ISpTTSEngineSite) {
      *object = static_cast<ISpTTSEngineSite*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives inside the voice.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT AddEvents(const SPEVENT* events, ULONG count) override;
  HRESULT GetEventInterest(ULONGLONG* interest) override;
  DWORD GetActions() override;
  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override;
  HRESULT GetRate(LONG* rate) override;
  HRESULT GetVolume(USHORT* volume) override;
  HRESULT GetSkipInfo(SPVSKIPTYPE* type, LONG* count) override;
  HRESULT CompleteSkip(LONG skipped) override;

 private:
  Voice* voice_;
};

class Voice final : public ISpVoice, public Counted {
 public:
  Voice() : site_(this) {
    status_.dwRunningState = SPRS_DONE;
    worker_ = std::thread([this] { Work(); });
  }

  ~Voice() override {
    {
      std::unique_lock lock(mutex_);
      queue_.clear();
      abort_ = true;
      paused_ = false;
      stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISpVoice || iid == IID_ISpEventSource ||
        iid == IID_ISpNotifySource) {
      *object = static_cast<ISpVoice*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }

  // ---- Notification and events ----

  HRESULT SetNotifyWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    std::lock_guard lock(mutex_);
    window_ = window;
    message_ = message;
    wParam_ = wParam;
    lParam_ = lParam;
    notified_ = false;
    return S_OK;
  }

  HRESULT SetInterest(ULONGLONG interest, ULONGLONG queued) override {
    if ((interest & SPFEI_FLAGCHECK) != SPFEI_FLAGCHECK && interest != 0) return E_INVALIDARG;
    if ((queued & ~interest) != 0) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    interest_ = interest & ~SPFEI_FLAGCHECK;
    queued_ = queued & ~SPFEI_FLAGCHECK;
    return S_OK;
  }

  HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override {
    if (!events) return E_POINTER;
    std::lock_guard lock(mutex_);
    notified_ = false;
    ULONG n = 0;
    while (n < count && !events_.empty()) {
      HeldEvent& held = events_.front();
      events[n] = held.event;
      if (held.hasText) {
        WCHAR* copy = nullptr;
        DupString(held.text, &copy);
        events[n].lParam = reinterpret_cast<LPARAM>(copy);
      }
      events_.pop_front();
      ++n;
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }

  // ---- Output ----

  HRESULT SetOutput(IUnknown* output, BOOL) override {
    Ref<ISpObjectToken> token;
    Ref<ISpStreamFormat> stream;
    if (output) {
      if (FAILED(QueryTo(output, IID_ISpObjectToken, &token)) &&
          FAILED(QueryTo(output, IID_ISpStreamFormat, &stream)))
        return E_INVALIDARG;
      if (token) {
        WCHAR* id = nullptr;
        HRESULT hr = token->GetId(&id);
        if (FAILED(hr)) return hr;
        CoTaskMemFree(id);
      }
    }
    std::lock_guard lock(mutex_);
    outputToken_ = token;
    outputStream_ = stream;
    device_.reset();
    return S_OK;
  }

  HRESULT GetOutputObjectToken(ISpObjectToken** token) override {
    if (!token) return E_POINTER;
    *token = nullptr;
    std::lock_guard lock(mutex_);
    if (outputStream_) return S_FALSE;
    if (outputToken_) {
      *token = outputToken_.get();
      (*token)->AddRef();
      return S_OK;
    }
    return SpGetDefaultTokenFromCategoryId(SPCAT_AUDIOOUT, token);
  }

  HRESULT GetOutputStream(ISpStreamFormat** stream) override {
    if (!stream) return E_POINTER;
    *stream = nullptr;
    std::lock_guard lock(mutex_);
    ISpStreamFormat* s = outputStream_ ? outputStream_.get()
                                       : static_cast<ISpStreamFormat*>(device_.get());
    if (!s) return S_FALSE;
    s->AddRef();
    *stream = s;
    return S_OK;
  }

  // ---- Control ----

  HRESULT Pause() override {
    std::lock_guard lock(mutex_);
    paused_ = true;
    return S_OK;
  }

  HRESULT Resume() override {
    {
      std::lock_guard lock(mutex_);
      paused_ = false;
    }
    changed_.notify_all();
    return S_OK;
  }

  HRESULT SetVoice(ISpObjectToken* token) override {
    Ref<ISpObjectToken> chosen(token, true);
    if (!chosen) {
      HRESULT hr = SpGetDefaultTokenFromCategoryId(SPCAT_VOICES, chosen.put());
      if (FAILED(hr)) return hr;
    }
    std::lock_guard lock(engineMutex_);
    voiceToken_ = chosen;
    engine_.reset();
    return S_OK;
  }

  HRESULT GetVoice(ISpObjectToken** token) override {
    if (!token) return E_POINTER;
    *token = nullptr;
    std::lock_guard lock(engineMutex_);
    if (!voiceToken_) {
      HRESULT hr = SpGetDefaultTokenFromCategoryId(SPCAT_VOICES, voiceToken_.put());
      if (FAILED(hr)) return hr;
    }
    *token = voiceToken_.get();
    (*token)->AddRef();
    return S_OK;
  }

  HRESULT Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) override {
    return Queue(text, nullptr, flags, streamNumber);
  }

  // The caller's text, either lent (`lent`, copied once checked) or
  // shared (`shared`, kept as it is).
  HRESULT Queue(const WCHAR* lent, std::shared_ptr<const std::u16string> shared, DWORD flags,
                ULONG* streamNumber) {
    const WCHAR* text = shared ? shared->c_str() : lent;
    if (streamNumber) *streamNumber = 0;
    if (flags & ~0x7Fu) return SPERR_INVALID_FLAGS;
    if ((flags & SPF_IS_XML) && (flags & SPF_IS_NOT_XML)) return SPERR_INVALID_FLAGS;
    if (flags & SPF_IS_FILENAME) return E_INVALIDARG;
    if (flags & SPF_PURGEBEFORESPEAK) Purge();
    if (!text || !*text) {
      // An empty text with a purge only stops what is spoken.
      if (flags & SPF_PURGEBEFORESPEAK) return S_OK;
    }
    // The engine and the output are made here, so their errors reach the
    // caller even when speaking goes on asynchronously.
    HRESULT hr = PrepareEngine();
    if (FAILED(hr)) return hr;
    hr = PrepareOutput();
    if (FAILED(hr)) return hr;
    auto request = std::make_shared<Request>();
    request->text =
        shared ? std::move(shared) : std::make_shared<const std::u16string>(text ? text : u"");
    request->flags = flags;
    {
      std::lock_guard lock(mutex_);
      request->stream = ++lastStream_;
      status_.ulLastStreamQueued = request->stream;
      queue_.push_back(request);
    }
    changed_.notify_all();
    if (streamNumber) *streamNumber = request->stream;
    if (flags & SPF_ASYNC) return S_OK;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return request->done; });
    return request->result;
  }

  HRESULT GetStatus(SPVOICESTATUS* status, WCHAR** bookmark) override {
    std::lock_guard lock(mutex_);
    notified_ = false;
    if (status) *status = status_;
    if (bookmark) return DupString(bookmark_, bookmark);
    return S_OK;
  }

  HRESULT Skip(const WCHAR* type, LONG count, ULONG* skipped) override {
    if (skipped) *skipped = 0;
    if (!type || !EqualNoCase(type, u"SENTENCE")) return E_INVALIDARG;
    std::unique_lock lock(mutex_);
    if (!current_) return S_OK;
    skipCount_ = count;
    skipPending_ = true;
    skipDone_ = false;
    Request* mine = current_.get();
    changed_.notify_all();
    // A paused voice does not take the skip until it is resumed; the caller
    // is not kept waiting for that.
    if (paused_) return S_OK;
    changed_.wait(lock, [&] { return skipDone_ || current_.get() != mine || paused_; });
    if (skipDone_ && skipped) *skipped = static_cast<ULONG>(skipResult_ < 0 ? -skipResult_ : skipResult_);
    return S_OK;
  }

  HRESULT SetRate(LONG rate) override {
    std::lock_guard lock(mutex_);
    rate_ = std::clamp(rate, SPMIN_RATE, SPMAX_RATE);
    rateChanged_ = true;
    return S_OK;
  }
  HRESULT GetRate(LONG* rate) override {
    if (!rate) return E_POINTER;
    std::lock_guard lock(mutex_);
    *rate = rate_;
    return S_OK;
  }
  HRESULT SetVolume(USHORT volume) override {
    if (volume > SPMAX_VOLUME) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    volume_ = volume;
    volumeChanged_ = true;
    return S_OK;
  }
  HRESULT GetVolume(USHORT* volume) override {
    if (!volume) return E_POINTER;
    std::lock_guard lock(mutex_);
    *volume = volume_;
    return S_OK;
  }

  HRESULT WaitUntilDone(ULONG milliseconds) override {
    std::unique_lock lock(mutex_);
    auto idle = [&] { return queue_.empty() && !current_; };
    if (milliseconds == SPDUI_INFINITE) {
      changed_.wait(lock, idle);
      return S_OK;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), idle) ? S_OK : S_FALSE;
  }

  HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes,
                        BOOL* supported) override {
    Ref<ISpObjectToken> token;
    HRESULT hr = GetVoice(token.put());
    if (FAILED(hr)) return hr;
    return token->IsUISupported(typeOfUI, extraData, extraBytes, static_cast<ISpVoice*>(this), supported);
  }
  HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI, void* extraData,
                    ULONG extraBytes) override {
    Ref<ISpObjectToken> token;
    HRESULT hr = GetVoice(token.put());
    if (FAILED(hr)) return hr;
    return token->DisplayUI(parent, title, typeOfUI, extraData, extraBytes, static_cast<ISpVoice*>(this));
  }

  // ---- The site's side ----

  DWORD Actions() {
    std::lock_guard lock(mutex_);
    DWORD a = 0;
    if (abort_) a |= SPVES_ABORT;
    if (skipPending_) a |= SPVES_SKIP;
    if (rateChanged_) a |= SPVES_RATE;
    if (volumeChanged_) a |= SPVES_VOLUME;
    return a;
  }
  LONG TakeRate() {
    std::lock_guard lock(mutex_);
    rateChanged_ = false;
    return rate_;
  }
  USHORT TakeVolume() {
    std::lock_guard lock(mutex_);
    volumeChanged_ = false;
    return volume_;
  }
  LONG SkipCount() {
    std::lock_guard lock(mutex_);
    return skipPending_ ? skipCount_ : 0;
  }
  void CompleteSkip(LONG skipped) {
    Ref<ISpAudio> device;
    {
      std::lock_guard lock(mutex_);
      if (!skipPending_) return;
      device = requestDevice_;
    }
    // What the device still holds was written before the skip (no audio is
    // taken while it waits), so dropping it cuts nothing of what follows:
    // the old sentence stops at once, as on a purge.
    if (device) device->Purge();
    {
      std::lock_guard lock(mutex_);
      skipPending_ = false;
      skipDone_ = true;
      skipResult_ = skipped;
    }
    changed_.notify_all();
  }
  ULONGLONG EngineInterest() {
    std::lock_guard lock(mutex_);
    return interest_ | kStatusEvents;
  }

  void AddEngineEvents(const SPEVENT* events, ULONG count) {
    std::lock_guard lock(mutex_);
    for (ULONG i = 0; i < count; ++i) {
      HeldEvent held;
      held.event = events[i];
      held.event.ulStreamNum = current_ ? current_->stream : 0;
      // Engine offsets count the engine's 16-bit samples; the client's count
      // bytes of the output.
      ULONGLONG samples = events[i].ullAudioStreamOffset / 2;
      held.event.ullAudioStreamOffset =
          samples * outFormat_.nSamplesPerSec / std::max<DWORD>(1, engineFormat_.nSamplesPerSec) *
          outFormat_.nBlockAlign;
      if (events[i].eEventId == SPEI_WORD_BOUNDARY || events[i].eEventId == SPEI_SENTENCE_BOUNDARY)
        ToCallerText(&held.event);
      if (events[i].elParamType == SPET_LPARAM_IS_STRING && events[i].lParam) {
        held.text = reinterpret_cast<const WCHAR*>(events[i].lParam);
        held.hasText = true;
        held.event.lParam = 0;
      }
      pending_.push_back(std::move(held));
    }
    FireReachedLocked();
  }

  // A word's or a sentence's place as the engine counts it (in the
  // fragments' text) becomes its place in the caller's text.
  void ToCallerText(SPEVENT* e) const {
    const ULONGLONG position = static_cast<ULONGLONG>(e->lParam);
    const ULONGLONG end = position + e->wParam;
    if (!fragments_ || end < position || end > std::numeric_limits<ULONG>::max()) return;
    const ULONG from = fragments_->CallerPosition(static_cast<ULONG>(position));
    const ULONG to = fragments_->CallerPosition(static_cast<ULONG>(end));
    e->lParam = static_cast<LPARAM>(from);
    e->wParam = to > from ? to - from : 0;
  }

  // Writes the engine's samples: converted, in pieces, waiting while paused,
  // and failing at once while an abort or a skip waits.
  HRESULT WriteEngineAudio(const void* data, ULONG bytes, ULONG* written) {
    if (written) *written = 0;
    if (bytes == 0) return S_OK;
    if (!data) return E_POINTER;
    {
      // Refused before the converter sees it: a resampler keeps part of
      // what it is given for later.
      std::lock_guard lock(mutex_);
      if (abort_ || skipPending_) return E_ABORT;
    }
    const auto* p = static_cast<const BYTE*>(data);
    // The buffers are the worker's and kept from write to write.
    std::string& raw = raw_;
    raw.assign(carry_);
    raw.append(reinterpret_cast<const char*>(p), bytes);
    carry_.clear();
    if (raw.size() % 2) {
      carry_.push_back(raw.back());
      raw.pop_back();
    }
    std::string& converted = converted_;
    converted.clear();
    samples_.resize(raw.size() / 2);
    std::memcpy(samples_.data(), raw.data(), samples_.size() * 2);
    converter_.Convert(samples_.data(), samples_.size(), &converted);
    HRESULT hr = Emit(converted);
    if (FAILED(hr)) return hr;
    if (written) *written = bytes;
    return S_OK;
  }

 private:
  // A skip cuts a write short only on a device, where the rest would be
  // heard. The engine counts none of a refused write, so the pieces of it
  // the device got come off the position that events are delivered by;
  // else each skip would move every later event ahead of the engine's
  // stream. A stream takes a write it has begun whole: its bytes are then
  // the engine's stream and the events' offsets index them.
  HRESULT Emit(const std::string& bytes) {
    ULONG piece = std::max<ULONG>(outFormat_.nBlockAlign,
                                  outFormat_.nAvgBytesPerSec * kPieceMs / 1000 / std::max<WORD>(1, outFormat_.nBlockAlign) *
                                      outFormat_.nBlockAlign);
    std::size_t at = 0;
    while (at < bytes.size()) {
      {
        std::unique_lock lock(mutex_);
        auto cut = [&] { return abort_ || (skipPending_ && requestDevice_); };
        changed_.wait(lock, [&] { return !paused_ || cut(); });
        if (cut()) {
          if (!abort_) outBytes_ -= at;
          return E_ABORT;
        }
      }
      ULONG n = static_cast<ULONG>(std::min<std::size_t>(piece, bytes.size() - at));
      ULONG done = 0;
      HRESULT hr = output_->Write(bytes.data() + at, n, &done);
      if (FAILED(hr)) {
        // The engine answers a refused write with a code of its own; the
        // request reports the output's cause.
        if (SUCCEEDED(writeError_)) writeError_ = hr;
        return hr;
      }
      at += n;
      std::lock_guard lock(mutex_);
      outBytes_ += n;
      FireReachedLocked();
    }
    return S_OK;
  }

  // Delivers the events whose offset the output has reached.
  void FireReachedLocked() {
    while (!pending_.empty() && pending_.front().event.ullAudioStreamOffset <= outBytes_) {
      DeliverLocked(std::move(pending_.front()));
      pending_.pop_front();
    }
  }

  void DeliverLocked(HeldEvent held) {
    const SPEVENT& e = held.event;
    switch (e.eEventId) {
      case SPEI_WORD_BOUNDARY:
        status_.ulInputWordPos = static_cast<ULONG>(e.lParam);
        status_.ulInputWordLen = static_cast<ULONG>(e.wParam);
        break;
      case SPEI_SENTENCE_BOUNDARY:
        status_.ulInputSentPos = static_cast<ULONG>(e.lParam);
        status_.ulInputSentLen = static_cast<ULONG>(e.wParam);
        break;
      case SPEI_TTS_BOOKMARK:
        status_.lBookmarkId = static_cast<LONG>(e.wParam);
        bookmark_ = held.text;
        break;
      case SPEI_PHONEME:
        status_.PhonemeId = static_cast<SPPHONEID>(e.lParam & 0xFFFF);
        break;
      case SPEI_VISEME:
        status_.VisemeId = static_cast<DWORD>(e.lParam & 0xFFFF);
        break;
      default:
        break;
    }
    if (e.eEventId >= 64 || !(interest_ & SPFEI(e.eEventId))) return;
    if (queued_ & SPFEI(e.eEventId)) events_.push_back(std::move(held));
    NotifyLocked();
  }

  void NotifyLocked() {
    if (!window_ || notified_) return;
    if (plat::PostMessageW(window_, message_, wParam_, lParam_)) notified_ = true;
  }

  void Purge() {
    std::unique_lock lock(mutex_);
    for (auto& r : queue_) {
      r->done = true;
      r->result = S_OK;
    }
    queue_.clear();
    if (current_) {
      abort_ = true;
      changed_.notify_all();
      Request* mine = current_.get();
      changed_.wait(lock, [&] { return current_.get() != mine; });
    }
    changed_.notify_all();
  }

  HRESULT PrepareEngine() {
    std::lock_guard lock(engineMutex_);
    if (engine_) return S_OK;
    if (!voiceToken_) {
      HRESULT hr = SpGetDefaultTokenFromCategoryId(SPCAT_VOICES, voiceToken_.put());
      if (FAILED(hr)) return hr;
    }
    HRESULT hr = voiceToken_->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpTTSEngine,
                                             reinterpret_cast<void**>(engine_.put()));
    if (FAILED(hr)) return hr;
    // The voice's language: the first item of its Language attribute.
    language_ = 0x0424;
    Ref<ISpDataKey> attributes;
    if (SUCCEEDED(voiceToken_->OpenKey(SPTOKENKEY_ATTRIBUTES, attributes.put()))) {
      WCHAR* text = nullptr;
      if (SUCCEEDED(attributes->GetStringValue(u"Language", &text))) {
        unsigned n = 0;
        for (const WCHAR* c = text; *c && *c != u';'; ++c) {
          int d = (*c >= u'0' && *c <= u'9') ? *c - u'0'
                  : (*c >= u'a' && *c <= u'f') ? *c - u'a' + 10
                  : (*c >= u'A' && *c <= u'F') ? *c - u'A' + 10 : -1;
          if (d < 0 || n > 0xFFF) {
            n = 0;
            break;
          }
          n = n * 16 + static_cast<unsigned>(d);
        }
        if (n) language_ = static_cast<LANGID>(n);
        CoTaskMemFree(text);
      }
    }
    return S_OK;
  }

  HRESULT PrepareOutput() {
    std::lock_guard lock(mutex_);
    if (outputStream_ || device_) return S_OK;
    Ref<ISpObjectToken> token = outputToken_;
    if (!token) {
      HRESULT hr = SpGetDefaultTokenFromCategoryId(SPCAT_AUDIOOUT, token.put());
      if (FAILED(hr)) return hr;
    }
    Ref<ISpAudio> device;
    HRESULT hr = token->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpAudio,
                                       reinterpret_cast<void**>(device.put()));
    if (FAILED(hr)) return hr;
    hr = device->Open();
    if (FAILED(hr)) return hr;
    device->Drain();
    device_ = device;
    return S_OK;
  }

  // ---- Worker ----

  void Work() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
      std::shared_ptr<Request> request;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        request = queue_.front();
        queue_.pop_front();
        current_ = request;
        abort_ = false;
      }
      HRESULT hr = Run(*request);
      {
        std::lock_guard lock(mutex_);
        // The text is let go when it is spoken, not when the last caller
        // forgets the request.
        request->text.reset();
        request->done = true;
        request->result = hr;
        status_.hrLastResult = hr;
        current_.reset();
        requestDevice_.reset();
        abort_ = false;
        skipPending_ = false;
        if (queue_.empty()) status_.dwRunningState = SPRS_DONE;
        NotifyLocked();
      }
      changed_.notify_all();
    }
    {
      std::lock_guard lock(engineMutex_);
      engine_.reset();
    }
    {
      std::lock_guard lock(mutex_);
      device_.reset();
      outputStream_.reset();
      outputToken_.reset();
      output_.reset();
    }
    CoUninitialize();
  }

  void StreamEvent(int id, ULONG stream) {
    std::lock_guard lock(mutex_);
    HeldEvent held;
    held.event.eEventId = static_cast<WORD>(id);
    held.event.ulStreamNum = stream;
    held.event.ullAudioStreamOffset = outBytes_;
    DeliverLocked(std::move(held));
    NotifyLocked();
  }

  HRESULT Run(const Request& request) {
    Ref<ISpTTSEngine> engine;
    HRESULT hr = PrepareEngine();
    if (FAILED(hr)) return hr;
    LANGID language;
    {
      std::lock_guard lock(engineMutex_);
      engine = engine_;
      language = language_;
    }
    hr = PrepareOutput();
    if (FAILED(hr)) return hr;
    Ref<ISpAudio> device;
    {
      std::lock_guard lock(mutex_);
      output_ = outputStream_ ? outputStream_ : Ref<ISpStreamFormat>(device_.get(), true);
      device = device_;
      requestDevice_ = device;
      outBytes_ = 0;
      pending_.clear();
      carry_.clear();
      writeError_ = S_OK;
      status_.ulCurrentStream = request.stream;
      status_.dwRunningState = SPRS_IS_SPEAKING;
      status_.ulInputWordPos = status_.ulInputWordLen = 0;
      status_.ulInputSentPos = status_.ulInputSentLen = 0;
      status_.VisemeId = 0;
      status_.PhonemeId = 0;
      // The engine reads rate and volume at the start of every request.
      rateChanged_ = volumeChanged_ = true;
    }
    StreamEvent(SPEI_START_INPUT_STREAM, request.stream);

    // The formats: the stream's own, or for a device what the engine likes
    // best near 16 kHz.
    WAVEFORMATEX target{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
    GUID targetId = SPDFID_WaveFormatEx;
    if (!device) {
      WAVEFORMATEX* own = nullptr;
      hr = output_->GetFormat(&targetId, &own);
      if (FAILED(hr)) return Finish(request, hr);
      target = *own;
      CoTaskMemFree(own);
    }
    GUID engineId{};
    WAVEFORMATEX* engineFormat = nullptr;
    hr = engine->GetOutputFormat(&targetId, &target, &engineId, &engineFormat);
    if (FAILED(hr)) return Finish(request, hr);
    WAVEFORMATEX chosen = *engineFormat;
    CoTaskMemFree(engineFormat);
    if (engineId != SPDFID_WaveFormatEx || chosen.wFormatTag != WAVE_FORMAT_PCM ||
        chosen.nChannels != 1 || chosen.wBitsPerSample != 16)
      return Finish(request, SPERR_UNSUPPORTED_FORMAT);
    if (device) {
      target = chosen;
      hr = device->SetFormat(SPDFID_WaveFormatEx, &target);
      if (FAILED(hr)) return Finish(request, hr);
    }
    hr = converter_.Start(chosen.nSamplesPerSec, target);
    if (FAILED(hr)) return Finish(request, hr);
    {
      std::lock_guard lock(mutex_);
      engineFormat_ = chosen;
      outFormat_ = target;
    }

    FragmentList fragments;
    SPVSTATE base = BaseState(language);
    bool xml = (request.flags & SPF_IS_XML) ||
               (!(request.flags & SPF_IS_NOT_XML) && LooksLikeXml(*request.text));
    if (!xml || !ParseSpeechXml(*request.text, base, &fragments)) PlainFragments(*request.text, base, &fragments);
    const SPVTEXTFRAG* first = fragments.First();
    if (first) {
      {
        std::lock_guard lock(mutex_);
        fragments_ = &fragments;
      }
      hr = engine->Speak(request.flags & SPF_NLP_SPEAK_PUNC, engineId, &chosen, first, &site_);
      std::lock_guard lock(mutex_);
      fragments_ = nullptr;
    } else {
      hr = S_OK;
    }
    std::string rest;
    converter_.Flush(&rest);
    bool aborted;
    {
      std::lock_guard lock(mutex_);
      aborted = abort_;
    }
    if (!rest.empty() && !aborted) Emit(rest);
    if (FAILED(writeError_) && !aborted) hr = writeError_;
    if (device) {
      if (aborted) device->Purge();
      else device->Drain();
    }
    return Finish(request, hr);
  }

  HRESULT Finish(const Request& request, HRESULT hr) {
    // A file is whole when its request ends: what the stream holds back is
    // written, with the header's sizes, before the end is announced.
    Ref<ISpStream> file;
    if (output_ && SUCCEEDED(QueryTo(output_.get(), IID_ISpStream, &file))) {
      HRESULT committed = file->Commit();
      if (SUCCEEDED(hr) && FAILED(committed)) hr = committed;
    }
    {
      std::lock_guard lock(mutex_);
      // What the engine announced past the end of its audio.
      while (!pending_.empty()) {
        DeliverLocked(std::move(pending_.front()));
        pending_.pop_front();
      }
    }
    StreamEvent(SPEI_END_INPUT_STREAM, request.stream);
    return hr;
  }

  Site site_;
  std::thread worker_;

  std::mutex engineMutex_;  // never taken while mutex_ is held
  Ref<ISpObjectToken> voiceToken_;
  Ref<ISpTTSEngine> engine_;
  LANGID language_ = 0x0424;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Request>> queue_;
  std::shared_ptr<Request> current_;
  ULONG lastStream_ = 0;
  bool stop_ = false;
  bool abort_ = false;
  bool paused_ = false;
  bool skipPending_ = false;
  bool skipDone_ = false;
  LONG skipCount_ = 0;
  LONG skipResult_ = 0;
  LONG rate_ = 0;
  USHORT volume_ = 100;
  bool rateChanged_ = true;
  bool volumeChanged_ = true;

  Ref<ISpObjectToken> outputToken_;
  Ref<ISpStreamFormat> outputStream_;
  Ref<ISpAudio> device_;
  Ref<ISpStreamFormat> output_;  // worker's
  Ref<ISpAudio> requestDevice_;  // the device the current request plays on, if any
  WAVEFORMATEX engineFormat_{};
  WAVEFORMATEX outFormat_{};
  FormatConverter converter_;  // worker's
  std::string carry_;          // worker's
  std::string raw_;            // worker's
  std::string converted_;      // worker's
  std::vector<std::int16_t> samples_;  // worker's
  HRESULT writeError_ = S_OK;  // worker's: the output's first refusal in a request
  ULONGLONG outBytes_ = 0;
  std::deque<HeldEvent> pending_;
  const FragmentList* fragments_ = nullptr;  // the request's, while the engine speaks it

  ULONGLONG interest_ = 0;
  ULONGLONG queued_ = 0;
  std::deque<HeldEvent> events_;
  SPVOICESTATUS status_{};
  std::u16string bookmark_;
  HWND window_ = nullptr;
  UINT message_ = 0;
  WPARAM wParam_ = 0;
  LPARAM lParam_ = 0;
  bool notified_ = false;

  friend class Site;
};

HRESULT Site::AddEvents(const SPEVENT* events, ULONG count) {
  if (!events && count) return E_POINTER;
  voice_->AddEngineEvents(events, count);
  return S_OK;
}
HRESULT Site::GetEventInterest(ULONGLONG* interest) {
  if (!interest) return E_POINTER;
  *interest = voice_->EngineInterest();
  return S_OK;
}
DWORD Site::GetActions() { return voice_->Actions(); }
HRESULT Site::Write(const void* data, ULONG bytes, ULONG* written) {
  return voice_->WriteEngineAudio(data, bytes, written);
}
HRESULT Site::GetRate(LONG* rate) {
  if (!rate) return E_POINTER;
  *rate = voice_->TakeRate();
  return S_OK;
}
HRESULT Site::GetVolume(USHORT* volume) {
  if (!volume) return E_POINTER;
  *volume = voice_->TakeVolume();
  return S_OK;
}
HRESULT Site::GetSkipInfo(SPVSKIPTYPE* type, LONG* count) {
  if (type) *type = SPVST_SENTENCE;
  if (count) *count = voice_->SkipCount();
  return S_OK;
}
HRESULT Site::CompleteSkip(LONG skipped) {
  voice_->CompleteSkip(skipped);
  return S_OK;
}

}  // namespace

HRESULT CreateVoice(REFIID iid, void** object) {
  auto* voice = new Voice;
  HRESULT hr = voice->QueryInterface(iid, object);
  voice->Release();
  return hr;
}

}  // namespace plat::speech

namespace plat {

HRESULT SpSpeakShared(ISpVoice* voice, std::shared_ptr<const std::u16string> text, DWORD flags,
                      ULONG* streamNumber) {
  if (!voice) return E_POINTER;
  // A text with a NUL in it ends there, as a lent one does.
  if (!text || text->find(u'\0') != std::u16string::npos)
    return voice->Speak(text ? text->c_str() : nullptr, flags, streamNumber);
  if (auto* own = dynamic_cast<speech::Voice*>(voice))
    return own->Queue(nullptr, std::move(text), flags, streamNumber);
  return voice->Speak(text->c_str(), flags, streamNumber);
}

}  // namespace plat
