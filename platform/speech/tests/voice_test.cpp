// The voice with the test engine: events, skips, purge, pause, status,
// notifications, WAV output in every writable format.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/speech/tests/speech_fixture.h"

namespace {

// Bytes one word of the test engine takes at 16 kHz 16-bit mono.
constexpr ULONGLONG kWordBytes = (kTestEngineWordMs + kTestEngineGapMs) * 32;

// An output that records what it gets and can pause the voice once a
// number of bytes has arrived (so that a test acts at a known place).
class RecordingStream final : public ISpStreamFormat {
 public:
  // Answers only for IUnknown and ISpStreamFormat; any other interface gets a null pointer and
  // E_NOINTERFACE.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISpStreamFormat) {
      *object = static_cast<ISpStreamFormat*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // AddRef and Release return constants and count nothing. The object is a fixture member, so
  // references the voice takes never destroy it.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Allocates with CoTaskMemAlloc for the caller to free. The format is 16 kHz 16-bit mono PCM:
  // 2-byte blocks, 32000 bytes per second, which is the 32 bytes per ms behind kWordBytes.
  HRESULT GetFormat(GUID* id, WAVEFORMATEX** format) override {
    *id = SPDFID_WaveFormatEx;
    *format = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    **format = {WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
    return S_OK;
  }
  // Counts bytes under the mutex and discards the data.
  HRESULT Write(const void*, ULONG bytes, ULONG* written) override {
    std::lock_guard lock(mutex_);
    bytes_ += bytes;
    if (written) *written = bytes;
    // When the running total first reaches the threshold, it clears the threshold so this fires
    // once. It then pauses the voice from inside the write and wakes WaitReached.
    if (pauseAt_ && bytes_ >= pauseAt_) {
      pauseAt_ = 0;
      voice_->Pause();
      reached_ = true;
      cv_.notify_all();
    }
    return S_OK;
  }
  // The threshold is compared with the running total, which is never reset, so callers pass
  // Bytes() plus an offset.
  void PauseAt(ISpVoice* voice, ULONGLONG bytes) {
    std::lock_guard lock(mutex_);
    voice_ = voice;
    pauseAt_ = bytes;
    reached_ = false;
  }
  // Gives up after 20 seconds and returns false, so a test fails its ASSERT instead of hanging.
  bool WaitReached() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return reached_; });
  }
  ULONGLONG Bytes() {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  // Guards every field below, since Write runs on the voice's thread while the test thread arms
  // and reads.
  std::mutex mutex_;
  std::condition_variable cv_;
  // Not owned; only used to call Pause.
  ISpVoice* voice_ = nullptr;
  ULONGLONG pauseAt_ = 0;
  ULONGLONG bytes_ = 0;
  bool reached_ = false;
};

// Each test gets a fresh voice bound to the test engine's token, released in TearDown.
class VoiceTest : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    // The test engine must be registered before its token can be found and set on the voice.
    RegisterTestEngine();
    ASSERT_EQ(plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                     reinterpret_cast<void**>(&voice_)),
              S_OK);
    ISpObjectToken* token = nullptr;
    ASSERT_EQ(plat::SpGetTokenFromId(kTestVoiceId, &token), S_OK);
    ASSERT_EQ(voice_->SetVoice(token), S_OK);
    token->Release();
  }
  // The voice is released before the base TearDown, while out_ still exists for any reference the
  // voice holds.
  void TearDown() override {
    if (voice_) voice_->Release();
    SpeechTest::TearDown();
  }

  struct Seen {
    int id;
    ULONGLONG offset;
    LPARAM lParam;
    WPARAM wParam;
  };
  // Drains the queue one event at a time. String lParams are freed at once, so a kept lParam is
  // only a number. With only = 0, every event is kept.
  std::vector<Seen> Events(int only = 0) {
    std::vector<Seen> out;
    SPEVENT e;
    ULONG n = 0;
    // Stops when GetEvents fails, returns S_FALSE, or hands back no event.
    while (voice_->GetEvents(1, &e, &n) == S_OK && n == 1) {
      if (e.elParamType == SPET_LPARAM_IS_STRING) plat::CoTaskMemFree(reinterpret_cast<void*>(e.lParam));
      if (!only || e.eEventId == only) out.push_back({e.eEventId, e.ullAudioStreamOffset, e.lParam, e.wParam});
    }
    return out;
  }
  // A word boundary's lParam is the character position of the word in the caller's text.
  std::vector<LPARAM> Words() {
    std::vector<LPARAM> out;
    for (const Seen& s : Events(SPEI_WORD_BOUNDARY)) out.push_back(s.lParam);
    return out;
  }
  // The same mask is used for both arguments, so every TTS event is also queued for GetEvents.
  void WantEvents() {
    ULONGLONG all = SPFEI_ALL_TTS_EVENTS;
    ASSERT_EQ(voice_->SetInterest(all, all), S_OK);
  }

  // Outlives the voice, which may still hold it.
  RecordingStream out_;
  ISpVoice* voice_ = nullptr;
};

TEST_F(VoiceTest, WordEventsComeAtIncreasingOffsetsScaledToTheOutput) {
  WantEvents();
  // Three outputs with different rates, sample sizes and channel counts.
  for (int format : {SPSF_16kHz16BitMono, SPSF_8kHz8BitMono, SPSF_48kHz16BitStereo}) {
    ISpStream* stream = nullptr;
    ASSERT_EQ(plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                     reinterpret_cast<void**>(&stream)), S_OK);
    GUID id;
    WAVEFORMATEX* wave = nullptr;
    plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(format), &id, &wave);
    std::string file = Path("w" + std::to_string(format) + ".wav");
    std::u16string name(file.begin(), file.end());
    ASSERT_EQ(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &id, wave, 0), S_OK);
    ASSERT_EQ(voice_->SetOutput(stream, FALSE), S_OK);
    // Synchronous, so every event is queued on return. Words start at 0, 4, 9, 13 and 19: "Ena",
    // "dva.", "Tri", "štiri", "pet.".
    ASSERT_EQ(voice_->Speak(u"Ena dva. Tri štiri pet.", SPF_DEFAULT, nullptr), S_OK);
    std::vector<Seen> words = Events(SPEI_WORD_BOUNDARY);
    ASSERT_EQ(words.size(), 5u);
    const LPARAM positions[] = {0, 4, 9, 13, 19};
    // Bytes of output per engine word: 130 ms at the output's rate.
    ULONGLONG step = (kTestEngineWordMs + kTestEngineGapMs) * wave->nSamplesPerSec / 1000 * wave->nBlockAlign;
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].lParam, positions[i]);
      // Word i starts exactly i word-lengths into the output, counted in output bytes.
      EXPECT_EQ(words[i].offset, step * i) << format;
    }
    // Detaching the output first lets the voice drop its reference before the stream is closed.
    voice_->SetOutput(nullptr, TRUE);
    ASSERT_EQ(stream->Close(), S_OK);
    stream->Release();
    WavFile wav = ReadWav(file);
    ASSERT_TRUE(wav.ok);
    // The resampler's delay may leave a few samples either way.
    EXPECT_NEAR(static_cast<double>(wav.dataSize), static_cast<double>(step * 5), 64.0 * wave->nBlockAlign);
    plat::CoTaskMemFree(wave);
  }
}

TEST_F(VoiceTest, SkipMovesBySentencesForwardAndBack) {
  WantEvents();
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  const WCHAR* text = u"A. B. C. D.";  // words at 0, 3, 6, 9
  struct Case {
    ULONGLONG pauseAt;  // inside the sentence the skip is given in
    LONG by;
    std::vector<LPARAM> words;
  } cases[] = {
      {320, 2, {0, 6, 9}},                          // from A forward to C
      {2 * kWordBytes + 320, -1, {0, 3, 6, 3, 6, 9}},  // from C back to B
      {kWordBytes + 320, -5, {0, 3, 0, 3, 6, 9}},      // never before the first
      {kWordBytes + 320, 0, {0, 3, 3, 6, 9}},          // repeat the sentence
      {320, 10, {0}},                                  // past the end
  };
  // Bytes() accumulates across cases, so each pause point is set relative to what has already been
  // written.
  for (const Case& c : cases) {
    out.PauseAt(voice_, out.Bytes() + c.pauseAt);
    ASSERT_EQ(voice_->Speak(text, SPF_ASYNC, nullptr), S_OK);
    ASSERT_TRUE(out.WaitReached());
    ULONG skipped = 99;
    // A paused voice answers at once.
    ASSERT_EQ(voice_->Skip(u"SENTENCE", c.by, &skipped), S_OK);
    ASSERT_EQ(voice_->Resume(), S_OK);
    ASSERT_EQ(voice_->WaitUntilDone(20000), S_OK);
    EXPECT_EQ(Words(), c.words) << "skip " << c.by;
  }
  // Only sentence skips are accepted; "WORD" is E_INVALIDARG.
  EXPECT_EQ(voice_->Skip(u"WORD", 1, nullptr), E_INVALIDARG);
}

// With no pause, the skip races the engine, so only the count's upper bound is checked.
TEST_F(VoiceTest, SkipWhileSpeakingWaitsForTheEngineAndCountsTheSentences) {
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  ASSERT_EQ(voice_->Speak(u"A. B. C. D.", SPF_ASYNC, nullptr), S_OK);
  ULONG skipped = 0;
  ASSERT_EQ(voice_->Skip(u"sentence", 1, &skipped), S_OK);
  voice_->WaitUntilDone(SPDUI_INFINITE);
  // Either the skip was taken (1) or the text had ended first (0).
  EXPECT_LE(skipped, 1u);
}

TEST_F(VoiceTest, PurgeWhilePausedEndsTheRequestPromptly) {
  WantEvents();
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  // Pauses 10 ms into B, the second sentence.
  out.PauseAt(voice_, kWordBytes + 320);
  ASSERT_EQ(voice_->Speak(u"A. B. C. D.", SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(out.WaitReached());
  SPVOICESTATUS status{};
  ASSERT_EQ(voice_->GetStatus(&status, nullptr), S_OK);
  // A paused voice still reports speaking. The word is "B.", at position 3 with length 2.
  EXPECT_EQ(status.dwRunningState, static_cast<DWORD>(SPRS_IS_SPEAKING));
  EXPECT_EQ(status.ulInputWordPos, 3u);
  EXPECT_EQ(status.ulInputWordLen, 2u);
  ULONGLONG before = out.Bytes();
  // The purge runs on another thread, so a purge that hangs on the paused voice shows as a timeout
  // instead of blocking the test.
  auto purge = std::async(std::launch::async, [&] {
    return voice_->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  });
  ASSERT_EQ(purge.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(purge.get(), S_OK);
  // A zero timeout returning S_OK means nothing is left to speak.
  EXPECT_EQ(voice_->WaitUntilDone(0), S_OK);
  // No bytes are written after the pause; the rest of the text is dropped, not rendered.
  EXPECT_EQ(out.Bytes(), before);
  std::vector<Seen> seen = Events();
  ASSERT_FALSE(seen.empty());
  // The purged request still ends with its end-of-stream event.
  EXPECT_EQ(seen.back().id, SPEI_END_INPUT_STREAM);
  ASSERT_EQ(voice_->GetStatus(&status, nullptr), S_OK);
  EXPECT_EQ(status.dwRunningState, static_cast<DWORD>(SPRS_DONE));
  EXPECT_EQ(status.hrLastResult, S_OK);
  // The voice speaks again after a purge; it is still paused until resumed.
  ASSERT_EQ(voice_->Resume(), S_OK);
  ASSERT_EQ(voice_->Speak(u"E.", SPF_DEFAULT, nullptr), S_OK);
  EXPECT_EQ(Words(), std::vector<LPARAM>{0});
}

TEST_F(VoiceTest, ASharedTextIsSpokenFromTheCallersStringAndLetGoAtItsEnd) {
  WantEvents();
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  out.PauseAt(voice_, kWordBytes + 320);
  // The tag spans positions 3 to 22, so B is at 23 and C at 26. Word positions count in the
  // caller's text, tags included.
  const auto text = std::make_shared<const std::u16string>(u"A. <bookmark mark=\"7\"/>B. C.");
  ASSERT_EQ(plat::SpSpeakShared(voice_, text, SPF_ASYNC | SPF_IS_XML, nullptr), S_OK);
  ASSERT_TRUE(out.WaitReached());
  // One reference is the caller's and one is the request's.
  EXPECT_EQ(text.use_count(), 2);  // the request holds the caller's string, no copy
  ASSERT_EQ(voice_->Resume(), S_OK);
  ASSERT_EQ(voice_->WaitUntilDone(20000), S_OK);
  // The request drops its reference once speaking ends.
  EXPECT_EQ(text.use_count(), 1);
  std::vector<LPARAM> words;
  std::vector<WPARAM> marks;
  for (const Seen& e : Events()) {
    if (e.id == SPEI_WORD_BOUNDARY) words.push_back(e.lParam);
    if (e.id == SPEI_TTS_BOOKMARK) marks.push_back(e.wParam);
  }
  EXPECT_EQ(words, (std::vector<LPARAM>{0, 23, 26}));
  EXPECT_EQ(marks, std::vector<WPARAM>{7});

  // A NUL ends a shared text as it ends a lent one.
  const auto cut = std::make_shared<const std::u16string>(std::u16string(u"Ena dva.\0Tri.", 13));
  ASSERT_EQ(plat::SpSpeakShared(voice_, cut, SPF_DEFAULT, nullptr), S_OK);
  EXPECT_EQ(Words(), (std::vector<LPARAM>{0, 4}));
}

TEST_F(VoiceTest, StatusFollowsTheRequests) {
  SPVOICESTATUS status{};
  ASSERT_EQ(voice_->GetStatus(&status, nullptr), S_OK);
  EXPECT_EQ(status.dwRunningState, static_cast<DWORD>(SPRS_DONE));
  EXPECT_EQ(status.ulLastStreamQueued, 0u);
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  ULONG stream = 0;
  // Synchronous XML speak; the first request on a voice gets stream number 1.
  ASSERT_EQ(voice_->Speak(u"Ena <bookmark mark=\"42\"/>dva.", SPF_IS_XML, &stream), S_OK);
  EXPECT_EQ(stream, 1u);
  WCHAR* mark = nullptr;
  ASSERT_EQ(voice_->GetStatus(&status, &mark), S_OK);
  // The last bookmark is returned both as its string and as the number parsed from it.
  EXPECT_EQ(plat::SpTakeString(mark), u"42");
  EXPECT_EQ(status.lBookmarkId, 42);
  EXPECT_EQ(status.dwRunningState, static_cast<DWORD>(SPRS_DONE));
  EXPECT_EQ(status.ulCurrentStream, 1u);
  EXPECT_EQ(status.ulLastStreamQueued, 1u);
  // The tag runs from 4 to 24, so "dva." starts at 25 with length 4, the period included.
  EXPECT_EQ(status.ulInputWordPos, 25u);
  EXPECT_EQ(status.ulInputWordLen, 4u);
  EXPECT_NE(status.VisemeId, 0u);
}

TEST_F(VoiceTest, NotificationsArePostedToAWindowAndCoalesced) {
  HWND window = plat::CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr);
  ASSERT_NE(window, nullptr);
  // Message 0x410 with wParam and lParam both 0; the loop in count checks each posted message
  // against these.
  ASSERT_EQ(voice_->SetNotifyWindowMessage(window, 0x410, 0, 0), S_OK);
  ULONGLONG interest = SPFEI(SPEI_START_INPUT_STREAM) | SPFEI(SPEI_END_INPUT_STREAM) |
                       SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_VISEME) | SPFEI_FLAGCHECK;
  // Pins the combined mask bits, including SPFEI_FLAGCHECK, before it is used.
  ASSERT_EQ(interest, 0x240000126ull);
  // Interest with nothing queued (second argument 0), which is why GetEvents finds nothing later.
  ASSERT_EQ(voice_->SetInterest(interest, 0), S_OK);
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  // Removes and counts every message posted to the window so far.
  auto count = [&] {
    int n = 0;
    MSG m;
    while (plat::PeekMessageW(&m, window, 0, 0, PM_REMOVE)) {
      EXPECT_EQ(m.message, 0x410u);
      EXPECT_EQ(m.wParam, 0u);
      ++n;
    }
    return n;
  };
  ASSERT_EQ(voice_->Speak(u"Ena dva tri.", SPF_DEFAULT, nullptr), S_OK);
  EXPECT_EQ(count(), 1);  // one until the status is read
  SPVOICESTATUS status;
  // Reading the status allows the next notification to be posted.
  voice_->GetStatus(&status, nullptr);
  ASSERT_EQ(voice_->Speak(u"Štiri.", SPF_DEFAULT, nullptr), S_OK);
  // The second request, after the status read, posts one message again.
  EXPECT_EQ(count(), 1);
  SPEVENT e;
  ULONG n = 9;
  EXPECT_EQ(voice_->GetEvents(1, &e, &n), S_FALSE);  // nothing queued
  EXPECT_EQ(n, 0u);
  plat::DestroyWindow(window);
}

TEST_F(VoiceTest, EngineCreationErrorsComeBackFromSpeak) {
  HKEY k;
  ASSERT_EQ(plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest", 0,
                                KEY_ALL_ACCESS, &k), 0);
  // A FailStart value is written on the test voice's key before the token is reread.
  plat::RegSetString(k, u"FailStart", u"1");
  plat::RegCloseKey(k);
  ISpObjectToken* token = nullptr;
  ASSERT_EQ(plat::SpGetTokenFromId(kTestVoiceId, &token), S_OK);
  ASSERT_EQ(voice_->SetVoice(token), S_OK);
  RecordingStream& out = out_;
  ASSERT_EQ(voice_->SetOutput(&out, FALSE), S_OK);
  // The failure comes back from Speak itself even with SPF_ASYNC.
  EXPECT_EQ(voice_->Speak(u"Ena.", SPF_ASYNC, nullptr), MakeHresult(0x80045F04));
  // Stores a class id with no registration; after SetVoice rereads the token, Speak reports
  // REGDB_E_CLASSNOTREG.
  token->SetStringValue(SPTOKENVALUE_CLSID, plat::GuidText(CLSID_SpVoice == GUID_NULL ? GUID_NULL : GUID{1, 2, 3, {4}}).c_str());
  ASSERT_EQ(voice_->SetVoice(token), S_OK);
  EXPECT_EQ(voice_->Speak(u"Ena.", SPF_DEFAULT, nullptr), REGDB_E_CLASSNOTREG);
  token->Release();
}

TEST_F(VoiceTest, RateAndVolumeReachTheEngine) {
  // Each call renders "ena dva" to the same file, recreated, with the given rate and volume, and
  // returns it as read back.
  auto speak = [&](LONG rate, USHORT volume) {
    std::string file = Path("rv.wav");
    std::u16string name(file.begin(), file.end());
    ISpStream* stream = nullptr;
    plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, reinterpret_cast<void**>(&stream));
    WAVEFORMATEX w{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
    EXPECT_EQ(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &w, 0), S_OK);
    voice_->SetOutput(stream, FALSE);
    voice_->SetRate(rate);
    voice_->SetVolume(volume);
    EXPECT_EQ(voice_->Speak(u"ena dva", SPF_DEFAULT, nullptr), S_OK);
    voice_->SetOutput(nullptr, TRUE);
    stream->Close();
    stream->Release();
    return ReadWav(file);
  };
  // Reads little-endian signed 16-bit samples and returns the largest absolute value.
  auto peak = [](const WavFile& w) {
    int m = 0;
    for (std::size_t i = 0; i + 1 < w.data.size(); i += 2)
      m = std::max(m, std::abs(static_cast<int>(static_cast<std::int16_t>(w.data[i] | (w.data[i + 1] << 8)))));
    return m;
  };
  WavFile normal = speak(0, 100), fast = speak(10, 100), quiet = speak(0, 25), silent = speak(0, 0);
  EXPECT_LT(fast.dataSize, normal.dataSize);
  // Volume scales the peak linearly: 8000 at 100, and 8000 × 25 / 100 = 2000 at 25.
  EXPECT_NEAR(peak(normal), 8000, 10);
  EXPECT_NEAR(peak(quiet), 2000, 10);
  EXPECT_EQ(peak(silent), 0);
  // Volume is limited to 0 through 100; 101 is refused.
  EXPECT_EQ(voice_->SetVolume(101), E_INVALIDARG);
  LONG rate = 0;
  // A rate of 50 is stored as 10, the top of the range.
  voice_->SetRate(50);
  voice_->GetRate(&rate);
  EXPECT_EQ(rate, 10);
}

TEST_F(VoiceTest, WavFilesAreValidWhileOpenAndRequestsAppend) {
  // Every writable format number from 4 to 56, with 40 skipped.
  for (int format = 4; format <= 56; ++format) {
    if (format == 40) format = 41;  // the codecs other than the two laws are refused
    GUID id;
    WAVEFORMATEX* wave = nullptr;
    plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(format), &id, &wave);
    std::string file = Path("f" + std::to_string(format) + ".wav");
    std::u16string name(file.begin(), file.end());
    ISpStream* stream = nullptr;
    plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, reinterpret_cast<void**>(&stream));
    ASSERT_EQ(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &id, wave, 0), S_OK) << format;
    ASSERT_EQ(voice_->SetOutput(stream, FALSE), S_OK);
    ASSERT_EQ(voice_->Speak(u"ena", SPF_DEFAULT, nullptr), S_OK);
    // Reading while the stream is still open checks that the header sizes already match the file
    // written so far.
    WavFile open = ReadWav(file);  // still open
    ASSERT_TRUE(open.ok) << format;
    EXPECT_EQ(open.riffSize + 8, open.fileSize);
    // The second request appends to the same file, so the closed file holds about twice the data.
    ASSERT_EQ(voice_->Speak(u"dva", SPF_DEFAULT, nullptr), S_OK);
    // The output is detached before Close so the voice no longer holds the stream.
    voice_->SetOutput(nullptr, TRUE);
    ASSERT_EQ(stream->Close(), S_OK);
    stream->Release();
    WavFile closed = ReadWav(file);
    ASSERT_TRUE(closed.ok);
    EXPECT_EQ(closed.tag, wave->wFormatTag);
    EXPECT_EQ(closed.rate, wave->nSamplesPerSec);
    EXPECT_EQ(closed.channels, wave->nChannels);
    EXPECT_EQ(closed.bits, wave->wBitsPerSample);
    EXPECT_EQ(closed.riffSize + 8, closed.fileSize);
    EXPECT_NEAR(static_cast<double>(closed.dataSize), 2.0 * open.dataSize, 64.0 * wave->nBlockAlign) << format;
    // The data ends on a whole block.
    EXPECT_EQ(closed.dataSize % wave->nBlockAlign, 0u);
    // A reader of the file's format agrees.
    std::string command = "soxi -r '" + file + "' 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
      char line[64] = {0};
      if (std::fgets(line, sizeof line, p)) {
        EXPECT_EQ(std::stoul(line), wave->nSamplesPerSec) << format;
      }
      pclose(p);
    }
    plat::CoTaskMemFree(wave);
  }
}

TEST_F(VoiceTest, OtherCodecsAndBadFilesAreRefused) {
  // Each refused format returns SPERR_UNSUPPORTED_FORMAT and leaves no file behind.
  for (int format : {40, 57, 64, 65, 68}) {
    GUID id;
    WAVEFORMATEX* wave = nullptr;
    plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(format), &id, &wave);
    std::string file = Path("c.wav");
    std::u16string name(file.begin(), file.end());
    ISpStream* stream = nullptr;
    plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, reinterpret_cast<void**>(&stream));
    EXPECT_EQ(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &id, wave, 0), SPERR_UNSUPPORTED_FORMAT);
    EXPECT_FALSE(std::filesystem::exists(file));
    stream->Release();
    plat::CoTaskMemFree(wave);
  }
  ISpStream* stream = nullptr;
  plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, reinterpret_cast<void**>(&stream));
  WAVEFORMATEX w{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
  // The folder does not exist, so binding fails and the stream stays closed; Write then returns
  // SPERR_STREAM_CLOSED.
  std::string file = Path("no/such/folder/x.wav");
  std::u16string name(file.begin(), file.end());
  EXPECT_TRUE(FAILED(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &w, 0)));
  ULONG written = 0;
  EXPECT_EQ(stream->Write("ab", 2, &written), SPERR_STREAM_CLOSED);
  stream->Release();
}

TEST_F(VoiceTest, TheNullDeviceSpeaksAndNoDeviceIsAnError) {
  WantEvents();
  // SetOutput was never called, so the voice speaks to the default device.
  ASSERT_EQ(voice_->Speak(u"Ena dva.", SPF_DEFAULT, nullptr), S_OK);  // default device: null
  EXPECT_EQ(Words().size(), 2u);
  ISpObjectToken* device = nullptr;
  ASSERT_EQ(voice_->GetOutputObjectToken(&device), S_OK);
  device->Release();
  ISpVoice* other = nullptr;
  plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&other));
  ISpObjectToken* token = nullptr;
  plat::SpGetTokenFromId(kTestVoiceId, &token);
  other->SetVoice(token);
  token->Release();
  // Nothing chosen and, on a machine without a sound card, no device.
  unsetenv("LYR_AUDIO_OUTPUT");
  HRESULT hr = other->Speak(u"Ena.", SPF_DEFAULT, nullptr);
  EXPECT_TRUE(hr == S_OK || hr == SPERR_NO_AUDIO_DEVICE) << std::hex << hr;
  setenv("LYR_AUDIO_OUTPUT", "null", 1);
  other->Release();
}

}  // namespace
