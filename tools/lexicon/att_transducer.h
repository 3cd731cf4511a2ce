// The analyser's transducer in the AT&T text form that lt-print writes:
// sections separated by "--", arcs "from to input output weight", final
// states "state [weight]", "ε" for the empty symbol. The enumeration walks
// every path from state 0 to a final state of each section whose graph has
// no cycle; a section with a cycle (the analyser's regular expressions for
// numbers and punctuation) has unbounded paths and is reported, not walked.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexsource {

class AttError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AttArc {
  std::uint32_t target;
  std::uint32_t input;  // symbol number; 0 is the empty symbol
  std::uint32_t output;
};

struct AttSection {
  // By source state, the states numbered in the order they first appear
  // (state 0 first), so that sparse numbers cost no room.
  std::vector<std::vector<AttArc>> arcs;
  std::vector<bool> final;
  std::size_t arc_count = 0;
};

class AttTransducer {
 public:
  // Throws AttError naming the line for anything that is not an arc, a final
  // state or a separator, and for state numbers beyond kMaxStates.
  static AttTransducer Read(std::istream& in);
  static AttTransducer ReadText(std::string_view text);

  static constexpr std::uint32_t kMaxStates = 1u << 24;

  const std::vector<AttSection>& sections() const { return sections_; }
  const std::string& symbol(std::uint32_t number) const { return symbols_[number]; }

 private:
  std::vector<std::string> symbols_{""};
  std::vector<AttSection> sections_;
};

// True when some state reachable from state 0 lies on a cycle.
bool HasCycle(const AttSection& section);

// Calls visit(input, output) for every path of an acyclic section; returns
// the number of paths. A path longer than max_depth arcs throws AttError.
std::size_t EnumeratePaths(const AttTransducer& transducer, const AttSection& section,
                           const std::function<void(const std::string&, const std::string&)>& visit,
                           std::size_t max_depth = 4096);

}  // namespace lexsource
