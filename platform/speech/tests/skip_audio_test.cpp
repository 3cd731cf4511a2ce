// Sentence skips while speaking: the audio before a skip stops on a sound
// device, and every word event after any number of skips still comes with
// its own audio, at the offset where the engine's stream holds it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech/tests/speech_fixture.h"

// Named: the tests are built as one unit with the voice's.
namespace skip_audio {

constexpr CLSID kRecorderClsid = {0x5A1C7E42, 0x0B3D, 0x4F61, {0x8C, 0x2E, 0x71, 0x9A, 0x04, 0xD5, 0x3B, 0x66}};
constexpr const WCHAR* kRecorderKey = u"SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\LyrRecorder";
constexpr const WCHAR* kRecorderId =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\LyrRecorder";

// The test engine writes each tone in one block (as an engine writes a whole
// unit of sound); the runtime hands it on in pieces of 20 ms.
constexpr ULONG kToneBytes = kTestEngineWordMs * 32;
constexpr ULONG kWordBytes = (kTestEngineWordMs + kTestEngineGapMs) * 32;
constexpr ULONG kPieceBytes = 640;

// A word event as the output saw it: where the output stood when the event
// was delivered, and the engine's offset.
struct Heard {
  ULONGLONG at;
  ULONGLONG offset;
  LPARAM word;
};

// An output that keeps what it is given, notes where it was purged, takes
// the delivered events at every write (so it knows where it stood when each
// came) and can pause the voice once a number of bytes has arrived. The same
// object serves as a sound device (created through its token) or as a
// stream handed to SetOutput.
class Recorder final : public ISpAudio, public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISpStreamFormat || iid == IID_ISpAudio) {
      *object = static_cast<ISpAudio*>(this);
      return S_OK;
    }
    if (iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override { return QueryInterface(iid, object); }
  HRESULT LockServer(BOOL) override { return S_OK; }

  HRESULT GetFormat(GUID* id, WAVEFORMATEX** format) override {
    *id = SPDFID_WaveFormatEx;
    *format = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    **format = {WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
    return S_OK;
  }
  HRESULT SetFormat(REFGUID, const WAVEFORMATEX*) override { return S_OK; }
  HRESULT Open() override { return S_OK; }
  HRESULT Purge() override {
    std::lock_guard lock(mutex_);
    purges_.push_back(data_.size());
    return S_OK;
  }
  HRESULT Drain() override { return S_OK; }

  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override {
    TakeEvents();
    std::lock_guard lock(mutex_);
    const auto* p = static_cast<const char*>(data);
    data_.insert(data_.end(), p, p + bytes);
    if (written) *written = bytes;
    if (pauseAt_ && data_.size() >= pauseAt_) {
      pauseAt_ = 0;
      voice_->Pause();
      reached_ = true;
      cv_.notify_all();
    }
    return S_OK;
  }

  void Listen(ISpVoice* voice) { voice_ = voice; }
  void PauseAt(ULONGLONG bytes) {
    std::lock_guard lock(mutex_);
    pauseAt_ = bytes;
    reached_ = false;
  }
  bool WaitReached() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return reached_; });
  }
  // Takes the events delivered since the last write, noting for each word
  // how much the output held when it came.
  void TakeEvents() {
    SPEVENT e;
    ULONG n = 0;
    while (voice_->GetEvents(1, &e, &n) == S_OK && n == 1) {
      if (e.elParamType == SPET_LPARAM_IS_STRING) plat::CoTaskMemFree(reinterpret_cast<void*>(e.lParam));
      std::lock_guard lock(mutex_);
      if (e.eEventId == SPEI_WORD_BOUNDARY) words_.push_back({data_.size(), e.ullAudioStreamOffset, e.lParam});
      if (e.eEventId == SPEI_END_INPUT_STREAM) end_ = e.ullAudioStreamOffset;
    }
  }

  std::vector<char> data_;
  std::vector<std::size_t> purges_;
  std::vector<Heard> words_;
  ULONGLONG end_ = 0;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  ISpVoice* voice_ = nullptr;
  ULONGLONG pauseAt_ = 0;
  bool reached_ = false;
};

// A sample of the test engine's tone for the k-th word of a sentence; its
// phase runs with the engine's stream, counted in samples.
std::int16_t ToneSample(int k, ULONGLONG sample) {
  const double hertz = 440.0 + 20.0 * static_cast<double>(k % 10);
  const double t = static_cast<double>(sample) / kTestEngineRate;
  return static_cast<std::int16_t>(8000.0 * std::sin(2 * M_PI * hertz * t));
}

// What an output should hold when each word's tone starts where `at` says
// (its phase from the engine's offset) and lasts until the next word or its
// end, silence in between.
std::vector<std::int16_t> Expected(const std::vector<Heard>& words, const std::vector<int>& index,
                                   std::size_t bytes) {
  std::vector<std::int16_t> out(bytes / 2, 0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    ULONGLONG from = words[i].at / 2;
    ULONGLONG until = std::min<ULONGLONG>(from + kToneBytes / 2, out.size());
    if (i + 1 < words.size()) until = std::min<ULONGLONG>(until, words[i + 1].at / 2);
    for (ULONGLONG s = from; s < until; ++s) out[s] = ToneSample(index[i], words[i].offset / 2 + (s - from));
  }
  return out;
}

std::vector<std::int16_t> Samples(const std::vector<char>& data) {
  std::vector<std::int16_t> out(data.size() / 2);
  std::memcpy(out.data(), data.data(), out.size() * 2);
  return out;
}

// How far apart two sample runs are: their lengths, else the first place
// where they differ by more than rounding.
std::string Differs(const std::vector<std::int16_t>& got, const std::vector<std::int16_t>& want) {
  if (got.size() != want.size())
    return "holds " + std::to_string(got.size()) + " samples, not " + std::to_string(want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::abs(got[i] - want[i]) > 1) return "differs at sample " + std::to_string(i);
  return "";
}

class SkipAudioTest : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    RegisterTestEngine();
    HKEY key;
    ASSERT_EQ(plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest", 0,
                                  KEY_ALL_ACCESS, &key), 0);
    plat::RegSetString(key, u"BlockMs", u"1000");
    plat::RegCloseKey(key);
    ASSERT_EQ(plat::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRecorderKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr), 0);
    plat::RegSetString(key, u"CLSID", plat::GuidText(kRecorderClsid));
    plat::RegCloseKey(key);
    ASSERT_EQ(plat::CoRegisterClassObject(kRecorderClsid, static_cast<IClassFactory*>(&out_), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &cookie_), S_OK);
    ASSERT_EQ(plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                     reinterpret_cast<void**>(&voice_)), S_OK);
    ISpObjectToken* token = nullptr;
    ASSERT_EQ(plat::SpGetTokenFromId(kTestVoiceId, &token), S_OK);
    ASSERT_EQ(voice_->SetVoice(token), S_OK);
    token->Release();
    ASSERT_EQ(voice_->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS), S_OK);
    out_.Listen(voice_);
  }
  void TearDown() override {
    if (voice_) voice_->Release();
    plat::CoRevokeClassObject(cookie_);
    SpeechTest::TearDown();
  }

  // Speaks `text`, pausing at each place in turn (bytes the output holds)
  // and skipping there by the count given.
  void SpeakWithSkips(const WCHAR* text, const std::vector<std::pair<ULONGLONG, LONG>>& skips) {
    out_.PauseAt(skips.front().first);
    ASSERT_EQ(voice_->Speak(text, SPF_ASYNC, nullptr), S_OK);
    for (std::size_t i = 0; i < skips.size(); ++i) {
      ASSERT_TRUE(out_.WaitReached()) << "skip " << i;
      ASSERT_EQ(voice_->Skip(u"SENTENCE", skips[i].second, nullptr), S_OK);
      if (i + 1 < skips.size()) out_.PauseAt(skips[i + 1].first);
      ASSERT_EQ(voice_->Resume(), S_OK);
    }
    ASSERT_EQ(voice_->WaitUntilDone(20000), S_OK);
    out_.TakeEvents();
  }

  Recorder out_;  // outlives the voice, which may still hold it
  ISpVoice* voice_ = nullptr;
  DWORD cookie_ = 0;
};

// Words of the text below: their places and their index in the sentence.
const WCHAR* const kText = u"Ena dva. Tri štiri. Pet šest.";
int WordIndex(LPARAM word) { return word == 4 || word == 13 || word == 24 ? 1 : 0; }

TEST_F(SkipAudioTest, OnADeviceEachSkipPurgesTheOldAudioAndWordsKeepToTheirAudio) {
  ISpObjectToken* device = nullptr;
  ASSERT_EQ(plat::SpGetTokenFromId(kRecorderId, &device), S_OK);
  ASSERT_EQ(voice_->SetOutput(device, FALSE), S_OK);
  device->Release();
  // Each skip comes one piece into a tone: "dva" (repeat), the repeated
  // "Ena" (next), "štiri" (previous). A device drops the rest of the tone.
  const ULONGLONG first = kWordBytes + kPieceBytes;
  const ULONGLONG second = first + kPieceBytes;
  const ULONGLONG third = second + kWordBytes + kPieceBytes;
  SpeakWithSkips(kText, {{first, 0}, {second, 1}, {third, -1}});

  std::vector<LPARAM> spoken;
  std::vector<int> index;
  for (const Heard& w : out_.words_) {
    spoken.push_back(w.word);
    index.push_back(WordIndex(w.word));
  }
  ASSERT_EQ(spoken, (std::vector<LPARAM>{0, 4, 0, 9, 13, 0, 4, 9, 13, 20, 24}));
  // The old audio stops at each skip, before any of the new sentence.
  EXPECT_EQ(out_.purges_, (std::vector<std::size_t>{first, second, third}));
  // Every word came just as its own tone began, after any number of skips.
  EXPECT_EQ(Differs(Samples(out_.data_), Expected(out_.words_, index, out_.data_.size())), "");
  // Offsets are the engine's stream, which holds no cut piece: the stream
  // ends a word after the last one began.
  EXPECT_EQ(out_.end_, out_.words_.back().offset + kWordBytes);
}

TEST_F(SkipAudioTest, ToAStreamEachWriteIsWholeAndOffsetsIndexTheStream) {
  ASSERT_EQ(voice_->SetOutput(static_cast<ISpAudio*>(&out_), FALSE), S_OK);
  // Skips one piece into "dva" (repeat) and into the repeated "dva" (next):
  // a stream takes the tone being written whole before the skip.
  const ULONGLONG first = kWordBytes + kPieceBytes;
  const ULONGLONG second = first - kPieceBytes + kToneBytes + kWordBytes + kPieceBytes;
  SpeakWithSkips(kText, {{first, 0}, {second, 1}});

  std::vector<LPARAM> spoken;
  std::vector<int> index;
  for (const Heard& w : out_.words_) {
    spoken.push_back(w.word);
    index.push_back(WordIndex(w.word));
    EXPECT_EQ(w.at, w.offset) << "word at " << w.word;
  }
  ASSERT_EQ(spoken, (std::vector<LPARAM>{0, 4, 0, 4, 9, 13, 20, 24}));
  EXPECT_TRUE(out_.purges_.empty());
  EXPECT_EQ(Differs(Samples(out_.data_), Expected(out_.words_, index, out_.data_.size())), "");
  EXPECT_EQ(out_.end_, out_.data_.size());
}

}  // namespace skip_audio
