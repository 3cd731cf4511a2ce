// A compiled lexicon written into a folder of its own and opened as the
// system opens it, for the compiler's tests. The folder goes with it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/lexicon_writer.h"
#include "platform/utf8.h"

namespace lexcompile {

class CompiledFolder {
 public:
  CompiledFolder() = default;
  CompiledFolder(const CompiledFolder&) = delete;
  CompiledFolder& operator=(const CompiledFolder&) = delete;
  ~CompiledFolder() { Close(); }

  // Writes `content` as "LYSLSL.ZLZ" into a new folder named `name` and
  // the process id, and opens it; a failure is the test's (call it under
  // ASSERT_NO_FATAL_FAILURE).
  void Open(const T_ZLZVSEBINA& content, const std::string& name) {
    folder_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    LnPisecZbirke writer;
    ASSERT_EQ(writer.ZapisiDatoteko(content, plat::Utf16FromUtf8((folder_ / "LYSLSL.ZLZ").string()).c_str()), 0)
        << writer.Napaka();
    base_ = plat::Utf16FromUtf8(folder_.string() + "/");
    std::memset(&settings_, 0, sizeof settings_);
    settings_.velikost = ZJT_VELIKOST_NASTAVITEV;
    settings_.osnovnaMapa = base_.c_str();
    settings_.podatkovnaMapa = base_.c_str();
    settings_.podatkovnaMapa2 = base_.c_str();
    ASSERT_EQ(ZJTNaloziPodatke(&settings_), 0);
    loaded_ = true;
    lexicon_ = std::make_unique<LnZbirka2SLSL>(&settings_);
    ASSERT_EQ(lexicon_->Stanje(), 0);
  }

  void Close() {
    lexicon_.reset();
    if (loaded_) SprostiSlovarje();
    loaded_ = false;
    std::error_code e;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, e);
    folder_.clear();
  }

  LnZbirka2SLSL& Lexicon() { return *lexicon_; }

 private:
  std::filesystem::path folder_;
  std::u16string base_;
  T_ZJTNASTAVITVE settings_{};
  bool loaded_ = false;
  std::unique_ptr<LnZbirka2SLSL> lexicon_;
};

}  // namespace lexcompile
