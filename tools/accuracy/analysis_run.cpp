/*
 * Runs the language library over a text and turns its result into per-word spans and readings. The
 * constructor starts the library on a lexicon folder and creates the single analyser, and the
 * destructor undoes both. Analyse sets the mode, analyses the whole UTF-16 text and walks its word
 * tokens. For each token it collects the readings the analysis kept, then asks the lexicon
 * directly for every reading of the same form. ScoreGold feeds each gold sentence through Analyse
 * and tallies the result.
 */
#include "tools/accuracy/analysis_run.h"

#include <cstdint>
#include <cstring>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_record.h"
#include "language/lexicon/lexicon.h"
#include "platform/utf8.h"

namespace accuracy {
namespace {

// The library's lemma text as UTF-8, with the "/" it stores as ";" in
// participle and adverb lemmas ("lahko;6lahek") written back.
std::string Lemma(const char* text) {
  // A null lemma pointer yields "-" rather than an empty string.
  if (!text) return "-";
  RNizU niz;
  std::string out;
  const std::size_t length = std::strlen(text);
  // When the conversion fails, the bytes are kept unchanged instead of throwing.
  if (DodeliSgml(niz, text, length) == REZ_V_REDU) {
    out = plat::Utf8FromUtf16(std::u16string_view(niz.Podatki(), niz.Dolzina()));
  } else {
    out.assign(text, length);
  }
  // Only a ';' directly followed by a digit is rewritten; a ';' at the end or before any other
  // character stays.
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == ';' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '/';
  }
  return out;
}

// Linear scan, so the first occurrence keeps its place and later equal readings are dropped.
void AddUnique(std::vector<Reading>& readings, Reading r) {
  for (const Reading& x : readings) {
    if (x == r) return;
  }
  readings.push_back(std::move(r));
}

}  // namespace

AnalysisRun::AnalysisRun(const std::string& lexicon_dir) {
  // An empty folder means the current one, and a slash is added, so "lex" becomes "lex/".
  std::string dir = lexicon_dir.empty() ? "." : lexicon_dir;
  if (dir.back() != '/') dir += '/';
  const std::u16string folder = plat::Utf16FromUtf8(dir);
  ZJTZacni(nullptr, folder.c_str(), 1);
  // The constructor cleans up itself before throwing, because the destructor never runs for an
  // object whose constructor threw.
  if (ZJTUstvariAnalizator(&analyser_) != REZ_V_REDU || !analyser_ || !analyser_->m_pZbirka) {
    if (analyser_) ZJTSprosti(analyser_);
    analyser_ = nullptr;
    ZJTKoncaj();
    throw GoldError("no usable lexicon LYSLSL.ZLZ in " + dir);
  }
}

// Releases the analyser before stopping the library, the reverse of the order in which the
// constructor set them up.
AnalysisRun::~AnalysisRun() {
  ZJTSprosti(analyser_);
  ZJTKoncaj();
}

std::vector<AnalysedWord> AnalysisRun::Analyse(const std::string& utf8_text, unsigned mode) {
  // The mode is set on every call, so one analyser serves all modes in turn.
  ZJTNastaviNacin(analyser_, mode);
  const std::u16string text = plat::Utf16FromUtf8(utf8_text);
  T_ZJTREZULTAT result;
  ZJTUstvariRezultat(&result);
  T_ZJTVHOD input{};
  input.besedilo = text.c_str();
  input.zacetek = 0;
  input.konec = text.size();
  input.najvecPovedi = -1;
  const T_REZULTAT r = ZJTAnalizirajBesedilo(analyser_, &result, &input);
  // The result is freed before throwing, since no caller ever sees it.
  if (r != REZ_V_REDU) {
    ZJTSprostiRezultat(&result);
    throw GoldError("the analysis failed (" + std::to_string(static_cast<unsigned>(r)) + ")");
  }
  LnZbirka2SLSL* lexicon = analyser_->m_pZbirka;
  constexpr std::size_t kRoom = 256;
  // One zeroed buffer serves every word and both passes; each pass clears its entries afterwards.
  std::vector<T_LNANALIZABESEDE> found(kRoom);
  std::memset(static_cast<void*>(found.data()), 0, kRoom * sizeof found[0]);
  std::vector<AnalysedWord> out;
  for (std::uint64_t i = 0; i < result.steviloBesed; ++i) {
    const T_ZJTBESEDA& w = result.besede[i];
    // Tokens flagged ZJT_BESEDA_LOCILO get no AnalysedWord at all, so output indexes count only
    // the other tokens.
    if (w.zastavice & ZJT_BESEDA_LOCILO) continue;
    AnalysedWord word;
    word.start = static_cast<std::size_t>(w.zacetek);
    word.end = static_cast<std::size_t>(w.konec);
    // The lexicon makes lemmas of some readings from the form itself.
    RNizA form;
    RDinTabela<T_DoLoCeNiRaZrEz> cuts;
    const std::uint64_t length =
        PretvoriVSgml(form, cuts, text.c_str(), w.zacetek, w.konec, nullptr, 0);
    const char* f = form.Podatki() ? form.Podatki() : "";
    // The range is also bounded by steviloAnaliz, so a word's range never reads past the analysis
    // array.
    for (std::uint64_t a = w.prvaAnaliza; a < w.konecAnaliz && a < result.steviloAnaliz; ++a) {
      const T_ZJTANALIZA& an = result.analize[a];
      const char* tag = nullptr;
      // Readings whose tag cannot be fetched are dropped; kept readings are not deduplicated and
      // keep the analysis's order.
      if (ZJTDajOznako(analyser_, an.oznaka & LN_OZNAKA_ODMIK, &tag) != REZ_V_REDU || !tag) {
        continue;
      }
      word.kept.push_back(Reading{
          Lemma(lexicon->DajLemo(an.geslo, f, static_cast<std::int32_t>(length))), PadTag(tag)});
    }
    for (int pass = 0; pass < 2; ++pass) {
      const std::int32_t n = pass == 0 ? lexicon->PoisciPosebno(f, found.data(), kRoom)
                                       : lexicon->PoisciBesedo(f, found.data(), kRoom, 1);
      // Counts above kRoom are clamped to the buffer size.
      for (std::int32_t k = 0; k < n && static_cast<std::size_t>(k) < kRoom; ++k) {
        const T_LNANALIZABESEDE& a = found[static_cast<std::size_t>(k)];
        const char* tag = lexicon->DajOznako(a.oznaka);
        if (tag) {
          AddUnique(word.lexicon, Reading{Lemma(lexicon->DajLemo(a.geslo, f, -1)), PadTag(tag)});
        }
      }
      for (T_LNANALIZABESEDE& a : found) PocistiAnalizo(a);
    }
    // A word is added even when it has no kept or lexicon readings.
    out.push_back(std::move(word));
  }
  ZJTSprostiRezultat(&result);
  return out;
}

}  // namespace accuracy

namespace accuracy {

// Each sentence is analysed on its own, so no context carries over from one sentence to the next;
// all results go into one Tally.
Tally ScoreGold(AnalysisRun& run, const std::vector<GoldSentence>& gold, unsigned mode) {
  Tally tally;
  for (const GoldSentence& s : gold) ScoreSentence(s, run.Analyse(s.text, mode), &tally);
  return tally;
}

}  // namespace accuracy
