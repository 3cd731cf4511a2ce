/*
 * Reads lt-print's AT&T text into sections with densely renumbered states, arcs and final flags.
 * Symbols are interned into one table shared by every section. HasCycle and EnumeratePaths then
 * work on one section at a time. Both walks use explicit stacks rooted at dense state 0.
 * StateNumbers makes dense state 0 the file's state 0 in every section that has lines. On a
 * section with a cycle, EnumeratePaths keeps descending until max_depth throws, so HasCycle is
 * meant to be checked first.
 */
#include "tools/lexicon/att_transducer.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <unordered_map>

#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

// ε is mapped to symbol number 0, the empty string at the front of symbols_.
constexpr std::string_view kEpsilon = "\xCE\xB5";  // ε

bool ParseState(std::string_view text, std::uint32_t& state) {
  if (text.empty()) return false;
  // from_chars rejects signs, and an overflow comes back as an error. The end check rejects
  // trailing text such as "5x". States of 2^24 (16777216) or more are refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), state);
  return error == std::errc() && end == text.data() + text.size() &&
         state < AttTransducer::kMaxStates;
}

// A section's states are kept in the order they first appear, state 0
// first: a line naming state 9999999 then costs one entry, not ten million.
// Walks start at state 0 and follow arcs, so they see the same graph.
class StateNumbers {
 public:
  // The dense number offered is the current slot count, so a new state gets the slot that Add is
  // about to push. Add's own emplace leaves that entry unchanged. Example: a first line "5 7 …"
  // makes state 0 slot 0, state 5 slot 1 and state 7 slot 2.
  std::uint32_t Of(AttSection& section, std::uint32_t state) {
    if (section.arcs.empty()) Add(section, 0);
    const auto [found, added] =
        index_.emplace(state, static_cast<std::uint32_t>(section.arcs.size()));
    if (added) Add(section, state);
    return found->second;
  }
  // Dense numbers are per section, so the map must be cleared at each "--". Otherwise a state of
  // the previous section would be given a slot that does not exist.
  void NextSection() { index_.clear(); }

 private:
  void Add(AttSection& section, std::uint32_t state) {
    index_.emplace(state, static_cast<std::uint32_t>(section.arcs.size()));
    section.arcs.emplace_back();
    section.final.push_back(false);
  }
  std::unordered_map<std::uint32_t, std::uint32_t> index_;
};

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw AttError("transducer text, line " + std::to_string(line) + ": " + what);
}

}  // namespace

AttTransducer AttTransducer::Read(std::istream& in) {
  AttTransducer t;
  std::unordered_map<std::string, std::uint32_t> numbers;
  // Symbols are numbered by first appearance across all sections. Since symbols_ starts with "",
  // the first real symbol gets 1.
  auto number = [&](std::string_view text) -> std::uint32_t {
    if (text == kEpsilon) return 0;
    const auto [found, added] =
        numbers.emplace(std::string(text), static_cast<std::uint32_t>(t.symbols_.size()));
    if (added) t.symbols_.emplace_back(text);
    return found->second;
  };

  t.sections_.emplace_back();
  StateNumbers states;
  std::string line;
  std::size_t line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Drops the '\r' of CRLF line ends so that "--" and empty lines are still recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "--") {
      t.sections_.emplace_back();
      states.NextSection();
      continue;
    }
    if (line.empty()) continue;
    AttSection& section = t.sections_.back();
    const auto fields = Split(line, '\t');
    std::uint32_t from = 0;
    if (!ParseState(fields[0], from)) Fail(line_number, "bad state number");
    // lt-print ends arc lines with a tab, so an arc has 5 or 6 fields.
    if (fields.size() >= 5) {
      if (fields.size() > 6 || (fields.size() == 6 && !fields[5].empty())) {
        Fail(line_number, "too many fields");
      }
      std::uint32_t to = 0;
      if (!ParseState(fields[1], to)) Fail(line_number, "bad target state");
      if (fields[2].empty() || fields[3].empty()) Fail(line_number, "empty symbol");
      const std::uint32_t source = states.Of(section, from);
      const std::uint32_t target = states.Of(section, to);
      section.arcs[source].push_back(AttArc{target, number(fields[2]), number(fields[3])});
      ++section.arc_count;
    } else if (fields.size() <= 2) {
      section.final[states.Of(section, from)] = true;
    } else {
      Fail(line_number, "neither an arc nor a final state");
    }
  }
  // Drops the empty section left by a trailing "--". A lone empty section, and empty sections in
  // the middle, are kept.
  if (t.sections_.back().arcs.empty() && t.sections_.size() > 1) t.sections_.pop_back();
  return t;
}

AttTransducer AttTransducer::ReadText(std::string_view text) {
  std::istringstream in{std::string(text)};
  return Read(in);
}

bool HasCycle(const AttSection& section) {
  if (section.arcs.empty()) return false;
  // Iterative colouring: 0 unseen, 1 on the current path, 2 finished.
  std::vector<unsigned char> colour(section.arcs.size(), 0);
  std::vector<std::pair<std::uint32_t, std::size_t>> stack{{0, 0}};
  colour[0] = 1;
  while (!stack.empty()) {
    auto& [state, next] = stack.back();
    if (next == section.arcs[state].size()) {
      colour[state] = 2;
      stack.pop_back();
      continue;
    }
    const std::uint32_t target = section.arcs[state][next++].target;
    // An arc back to a state still on the current path closes a cycle.
    if (colour[target] == 1) return true;
    if (colour[target] == 0) {
      colour[target] = 1;
      stack.emplace_back(target, 0);
    }
  }
  return false;
}

std::size_t EnumeratePaths(const AttTransducer& transducer, const AttSection& section,
                           const std::function<void(const std::string&, const std::string&)>& visit,
                           std::size_t max_depth) {
  // Every path is walked separately with no visited marks. Shared subgraphs are therefore walked
  // once per way of reaching them, and the count can grow exponentially. Each frame stores the
  // string lengths at entry, so both strings are cut back before the next arc's symbols are
  // appended. ε adds nothing because symbol 0 is "".
  if (section.arcs.empty()) return 0;
  struct Frame {
    std::uint32_t state;
    std::size_t next;
    std::size_t input_length;
    std::size_t output_length;
  };
  std::string input;
  std::string output;
  std::size_t paths = 0;
  std::vector<Frame> stack{{0, 0, 0, 0}};
  // The empty path is counted when state 0 itself is final.
  if (section.final[0]) {
    visit(input, output);
    ++paths;
  }
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == section.arcs[frame.state].size()) {
      stack.pop_back();
      continue;
    }
    const AttArc& arc = section.arcs[frame.state][frame.next++];
    // The stack holds one frame more than the number of arcs taken. With max_depth 4096, a path of
    // 4096 arcs is walked. Trying a 4097th arc throws, even if that arc would not reach a final
    // state.
    if (stack.size() > max_depth) throw AttError("transducer path longer than the limit");
    input.resize(frame.input_length);
    output.resize(frame.output_length);
    input += transducer.symbol(arc.input);
    output += transducer.symbol(arc.output);
    if (section.final[arc.target]) {
      visit(input, output);
      ++paths;
    }
    stack.push_back(Frame{arc.target, 0, input.size(), output.size()});
  }
  return paths;
}

}  // namespace lexsource
