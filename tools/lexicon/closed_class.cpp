/*
 * Checks the closed word classes of a lexicon against grammar tables and turns the findings into
 * fault records, report lines and a tab-separated listing. ClosedClassFaults passes every entry to
 * one Checker, which dispatches by category and collects preposition cases across entries. Finish
 * must run after all entries; it adds the governed cases that no entry supplied. A fault counts as
 * an absence when its rule text contains "missing". CheckClosedClasses and the listing separate
 * faults by that flag or text. DropDefiniteGivenAsIndefinite applies the definiteness rule to word
 * rows and removes the rows it would fault.
 */
#include "tools/lexicon/closed_class.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

#include "tools/lexicon/lexicon_content.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

// Letters of a grammar row: small ones must be there, capitals may be
// ("dR": the dative always, the genitive allowed).
bool Allows(const std::string& letters, char c) {
  // Each letter is lowercased before the comparison. So Allows("dR", 'r') is true through 'R', and
  // Allows("-", '-') is true.
  for (char l : letters) {
    if (std::tolower(static_cast<unsigned char>(l)) == c) return true;
  }
  return false;
}

// Keeps the lowercase letters and '-'. For example, "toR" gives "to", and the "O" row of "sabo"
// requires nothing.
std::string Required(const std::string& letters) {
  std::string out;
  for (char l : letters) {
    if (std::islower(static_cast<unsigned char>(l)) || l == '-') out.push_back(l);
  }
  return out;
}

// The cases each preposition governs (Toporišič, Slovenska slovnica; SSKJ).
// "z"/"s" and "k"/"h" are one lemma each; "za" takes the genitive only in
// set phrases of time ("za časa"), "nasproti" the genitive in speech.
const std::map<std::string, std::string>& Governs() {
  // Looked up by the DictionaryWord of a preposition's lemma. The letters are read through Allows
  // and Required.
  static const std::map<std::string, std::string> table = {
      {"blizu", "r"},     {"brez", "r"},     {"do", "r"},       {"iz", "r"},
      {"izmed", "r"},     {"iznad", "r"},    {"izpod", "r"},    {"izpred", "r"},
      {"izven", "r"},     {"izza", "r"},     {"k", "d"},        {"kljub", "d"},
      {"kraj", "r"},      {"krog", "r"},     {"med", "to"},     {"mimo", "r"},
      {"na", "tm"},       {"nad", "to"},     {"namesto", "r"},  {"naokoli", "r"},
      {"naproti", "d"},   {"nasproti", "dR"}, {"navkljub", "d"}, {"navzlic", "d"},
      // The analyser's reading, which the grammars do not give; kept.
      {"navzdol", "t"},
      {"o", "m"},         {"ob", "tm"},      {"od", "r"},       {"okoli", "r"},
      {"okrog", "r"},     {"onkraj", "r"},   {"onstran", "r"},  {"po", "tm"},
      {"pod", "to"},      {"poleg", "r"},    {"povrh", "r"},    {"povrhu", "r"},
      {"pred", "to"},     {"prek", "r"},     {"preko", "r"},    {"pri", "m"},
      {"proti", "d"},     {"razen", "r"},    {"skozi", "t"},    {"skoz", "t"},
      {"spod", "r"},      {"spričo", "r"},   {"sredi", "r"},    {"tekom", "r"},
      {"v", "tm"},        {"vpričo", "r"},   {"vrh", "r"},      {"vrhu", "r"},
      {"vzdolž", "r"},    {"vštric", "r"},   {"z", "ro"},       {"za", "toR"},
      {"zaradi", "r"},    {"zavoljo", "r"},  {"zoper", "t"},    {"zraven", "r"},
      {"čez", "t"},
      // Prepositions of several words.
      {"na koncu", "r"},  {"na vrhu", "r"},  {"za razliko od", "r"},
  };
  return table;
}

// A pronoun form of the grammar: its lemma, kind (Z1), person (Z2), the
// genders (Z3; "-" for one form of every gender), number (Z4), cases (Z5)
// and form (Z8: k clitic, n full).
struct PronounForm {
  // One row per form and clitic letter. Pronoun matches a lexicon form to a row by that pair.
  const char* lemma;
  const char* form;
  char kind, person;
  const char* genders;
  char number;
  const char* cases;
  char clitic;
};

const std::vector<PronounForm>& Pronouns() {
  static const std::vector<PronounForm> table = {
      // Clitics of the personal pronouns.
      {"jaz", "me", 'o', 'p', "-", 'e', "rt", 'k'},
      {"jaz", "mi", 'o', 'p', "-", 'e', "d", 'k'},
      {"jaz", "naju", 'o', 'p', "-", 'd', "rt", 'k'},
      {"jaz", "nama", 'o', 'p', "-", 'd', "d", 'k'},
      {"jaz", "nas", 'o', 'p', "-", 'm', "rt", 'k'},
      {"jaz", "nam", 'o', 'p', "-", 'm', "d", 'k'},
      {"ti", "te", 'o', 'd', "-", 'e', "rt", 'k'},
      {"ti", "ti", 'o', 'd', "-", 'e', "d", 'k'},
      {"ti", "vaju", 'o', 'd', "-", 'd', "rt", 'k'},
      {"ti", "vama", 'o', 'd', "-", 'd', "d", 'k'},
      {"ti", "vas", 'o', 'd', "-", 'm', "rt", 'k'},
      {"ti", "vam", 'o', 'd', "-", 'm', "d", 'k'},
      {"on", "ga", 'o', 't', "ms", 'e', "rt", 'k'},
      {"on", "mu", 'o', 't', "ms", 'e', "d", 'k'},
      {"on", "je", 'o', 't', "z", 'e', "r", 'k'},
      {"on", "jo", 'o', 't', "z", 'e', "t", 'k'},
      {"on", "ji", 'o', 't', "z", 'e', "d", 'k'},
      {"on", "ju", 'o', 't', "-", 'd', "rt", 'k'},
      {"on", "jima", 'o', 't', "-", 'd', "d", 'k'},
      {"on", "jih", 'o', 't', "-", 'm', "rt", 'k'},
      {"on", "jim", 'o', 't', "-", 'm', "d", 'k'},
      // The reflexive pronoun: "se" is the clitic of the genitive ("ne vidi
      // se") and the accusative, "si" of the dative; the locative and the
      // instrumental have full forms only.
      {"sebe", "se", 'p', '-', "-", '-', "rt", 'k'},
      {"sebe", "si", 'p', '-', "-", '-', "d", 'k'},
      {"sebe", "sebe", 'p', '-', "-", '-', "rt", 'n'},
      {"sebe", "sebi", 'p', '-', "-", '-', "dm", 'n'},
      {"sebe", "seboj", 'p', '-', "-", '-', "o", 'n'},
      {"sebe", "sabo", 'p', '-', "-", '-', "O", 'n'},
  };
  return table;
}

// The finite indicative forms of the auxiliary: person and number pairs,
// tense (s present, p future) and negation.
struct AuxiliaryForm {
  const char* form;
  // Person-and-number pairs separated by one space, which Auxiliary steps through three characters
  // at a time.
  const char* persons_numbers;  // "pe", "dd td" ...
  char tense, negation;
};

const std::vector<AuxiliaryForm>& AuxiliaryForms() {
  static const std::vector<AuxiliaryForm> table = {
      {"sem", "pe", 's', 'n'},     {"si", "de", 's', 'n'},        {"je", "te", 's', 'n'},
      {"sva", "pd", 's', 'n'},     {"sta", "dd td", 's', 'n'},    {"smo", "pm", 's', 'n'},
      {"ste", "dm", 's', 'n'},     {"so", "tm", 's', 'n'},        {"nisem", "pe", 's', 'd'},
      {"nisi", "de", 's', 'd'},    {"ni", "te", 's', 'd'},        {"nisva", "pd", 's', 'd'},
      {"nista", "dd td", 's', 'd'}, {"nismo", "pm", 's', 'd'},    {"niste", "dm", 's', 'd'},
      {"niso", "tm", 's', 'd'},    {"bom", "pe", 'p', 'n'},       {"boš", "de", 'p', 'n'},
      {"bo", "te", 'p', 'n'},      {"bova", "pd", 'p', 'n'},      {"bosta", "dd td", 'p', 'n'},
      {"bomo", "pm", 'p', 'n'},    {"boste", "dm", 'p', 'n'},     {"bodo", "tm", 'p', 'n'},
      {"bojo", "tm", 'p', 'n'},
  };
  return table;
}

// Decides which entries the listing shows. P and K entries are checked for definiteness but are
// not listed.
bool IsClosed(const LexiconEntry& e) {
  return std::string_view("ZDVLM").find(e.category) != std::string_view::npos ||
         e.lemma == "biti (v)";
}

class Checker {
 public:
  // Keeps a reference, so the faults vector must outlive the Checker.
  explicit Checker(std::vector<ClosedClassFault>& faults) : faults_(faults) {}

  // Definiteness is read at position 6 in both categories. The gender is at 3 for P and at 2 for
  // K.
  void Entry(const LexiconEntry& e) {
    switch (e.category) {
      case 'D':
        return Preposition(e);
      case 'Z':
        return Pronoun(e);
      case 'G':
        if (e.lemma == "biti (v)") Auxiliary(e);
        return;
      case 'V':
      case 'L':
      case 'M':
        return Uninflected(e);
      case 'P':
        return Definiteness(e, 3, 6);
      case 'K':
        return Definiteness(e, 2, 6);
      default:
        return;
    }
  }

  // Required readings of the prepositions, over all their entries.
  void Finish() {
    // Prepositions unknown to the table are skipped here, because their forms were already faulted
    // one by one. For "za", which requires "to", only t forms being seen adds a fault "za (o)"
    // with an empty form.
    for (const auto& [word, found] : preposition_cases_) {
      const auto it = Governs().find(word);
      if (it == Governs().end()) continue;
      for (char c : Required(it->second)) {
        if (found.find(c) == std::string::npos) {
          // The case is written at position 3, where Preposition reads the case of each form.
          Tag19 t = Tag19::FromText("Dpe");
          t.set(3, c);
          Fault(word + " (" + c + ")", "", t, "a case the preposition governs is missing");
        }
      }
    }
  }

 private:
  void Fault(const std::string& lemma, const std::string& form, const Tag19& tag,
             const std::string& rule) {
    // The missing flag follows from the rule text. Exactly the three rules ending in "is missing"
    // set it.
    faults_.push_back({lemma, form, tag, rule, rule.find("missing") != std::string::npos});
  }

  void Preposition(const LexiconEntry& e) {
    // Every form of a preposition unknown to the table gets its own fault.
    const std::string word = DictionaryWord(e.lemma);
    const auto it = Governs().find(word);
    for (const FormTag& f : e.forms) {
      if (it == Governs().end()) {
        Fault(e.lemma, f.form, f.tag, "a preposition the grammar's table does not know");
        continue;
      }
      const char c = f.tag.at(3);
      if (!Allows(it->second, c)) {
        Fault(e.lemma, f.form, f.tag, "a case the preposition does not govern");
      } else if (preposition_cases_[word].find(c) == std::string::npos) {
        preposition_cases_[word].push_back(c);
      }
    }
  }

  void Pronoun(const LexiconEntry& e) {
    // Rows of the grammar for this lemma, by form and clitic letter.
    std::map<std::pair<std::string, char>, const PronounForm*> rows;
    bool known = false;
    for (const PronounForm& p : Pronouns()) {
      if (e.lemma != p.lemma) continue;
      known = true;
      rows[{p.form, p.clitic}] = &p;
    }
    if (!known) return;
    std::map<std::pair<std::string, char>, std::set<std::pair<char, char>>> seen;
    for (const FormTag& f : e.forms) {
      const Tag19& t = f.tag;
      const char clitic = t.at(8);
      const auto it = rows.find({f.form, clitic});
      if (it == rows.end()) {
        // An unknown clitic is always a fault. An unknown full form is a fault only for "sebe";
        // for other lemmas it is accepted.
        if (clitic == 'k') Fault(e.lemma, f.form, t, "a clitic the grammar does not have");
        if (e.lemma == "sebe" && clitic == 'n')
          Fault(e.lemma, f.form, t, "a full form the grammar does not have");
        continue;
      }
      const PronounForm& p = *it->second;
      std::string broken;
      if (t.at(1) != p.kind || t.at(2) != p.person) {
        broken = "the pronoun's kind or person";
      } else if (!Allows(p.genders, t.at(3)) || (std::string(p.genders) != "-" && t.at(3) == '-')) {
        broken = std::string(p.genders) == "-" ? "a gender on a form of every gender"
                                               : "the gender of the form (\"-\" where it has one)";
      } else if (t.at(4) != p.number) {
        broken = "the number of the form";
      } else if (!Allows(p.cases, t.at(5))) {
        broken = "a case the form does not have";
      }
      if (!broken.empty()) {
        Fault(e.lemma, f.form, t, broken);
        continue;
      }
      // Only forms that passed every check count as seen for the completeness pass below.
      seen[{f.form, clitic}].insert({t.at(3), t.at(5)});
    }
    for (const auto& [key, p] : rows) {
      const auto found = seen.find(key);
      const bool present = found != seen.end();
      // A row whose form the lexicon lacks entirely is asked for too: the
      // clitics are the commonest words.
      for (char g : std::string(p->genders)) {
        for (char c : Required(p->cases)) {
          if (present && found->second.count({g, c})) continue;
          Tag19 t('Z');
          t.set(1, p->kind);
          t.set(2, p->person);
          t.set(3, g);
          t.set(4, p->number);
          t.set(5, c);
          t.set(8, p->clitic);
          Fault(e.lemma, std::string(p->form), t, "a reading of the form is missing");
        }
      }
    }
  }

  void Auxiliary(const LexiconEntry& e) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const FormTag& f : e.forms) {
      const Tag19& t = f.tag;
      if (t.at(2) != 'p') continue;  // the indicative only
      const AuxiliaryForm* row = nullptr;
      // The table's forms are all different, so at most one row matches.
      for (const AuxiliaryForm& a : AuxiliaryForms()) {
        if (f.form == a.form) row = &a;
      }
      if (!row) {
        Fault(e.lemma, f.form, t, "a finite form of \"biti\" the grammar does not have");
        continue;
      }
      // Person at position 4 and number at position 5. For example, "sta" tagged d,d gives "dd",
      // which "dd td" contains.
      const std::string pn{t.at(4), t.at(5)};
      if (t.at(3) != row->tense || t.at(8) != row->negation ||
          std::string(row->persons_numbers).find(pn) == std::string::npos) {
        Fault(e.lemma, f.form, t, "the person, number, tense or negation of the form");
        continue;
      }
      seen.insert({f.form, pn});
    }
    for (const AuxiliaryForm& a : AuxiliaryForms()) {
      if (std::string(a.form) == "bojo") continue;  // spoken; allowed, not needed
      const std::string pns = a.persons_numbers;
      // Stepping by three over "dd td" reads "dd" at 0 and "td" at 3. The i + 1 < size test stops
      // before a half pair.
      for (std::size_t i = 0; i + 1 < pns.size(); i += 3) {
        if (seen.count({a.form, pns.substr(i, 2)})) continue;
        Tag19 t = Tag19::FromText("Gvp");
        t.set(3, a.tense);
        t.set(4, pns[i]);
        t.set(5, pns[i + 1]);
        t.set(8, a.negation);
        Fault(e.lemma, a.form, t, "a finite form of \"biti\" is missing");
      }
    }
  }

  // Conjunctions, particles and interjections do not inflect.
  void Uninflected(const LexiconEntry& e) {
    for (const FormTag& f : e.forms) {
      const Tag19& t = f.tag;
      // The last position that may hold a letter: 5 for V, 1 for L and 0 for M. Positions after
      // it, up to but excluding the final one, must be '-'.
      const std::size_t last = e.category == 'V' ? 5 : e.category == 'L' ? 1 : 0;
      for (std::size_t i = last + 1; i < lexsource::kTagLength - 1; ++i) {
        if (t.at(i) != '-') {
          Fault(e.lemma, f.form, t, "a letter an uninflected word cannot have");
          break;
        }
      }
    }
  }

  // Definiteness tells two forms of one case apart ("lep" indefinite,
  // "lepi" definite): a form that is the definite one is never also the
  // indefinite one where the word has an indefinite form of its own.
  void Definiteness(const LexiconEntry& e, std::size_t gender, std::size_t definite) {
    // The forms of each definiteness, by the rest of the tag.
    // Only a definite masculine singular form can be given as the other.
    if (std::none_of(e.forms.begin(), e.forms.end(), [&](const FormTag& f) {
          return f.tag.at(definite) == 'd' && f.tag.at(gender) == 'm' &&
                 f.tag.at(gender + 1) == 'e';
        })) {
      return;
    }
    std::map<Tag19, std::map<char, std::set<std::string_view>>> forms;
    // Definiteness is replaced by '*', so the definite and the indefinite form of one case share a
    // key.
    auto Rest = [&](const Tag19& t) {
      Tag19 r = t;
      r.set(definite, '*');
      return r;
    };
    for (const FormTag& f : e.forms) {
      const Tag19& t = f.tag;
      if (t.at(definite) == '-' || t.at(gender) != 'm' || t.at(gender + 1) != 'e') continue;
      forms[Rest(t)][t.at(definite)].insert(f.form);
    }
    for (const FormTag& f : e.forms) {
      const Tag19& t = f.tag;
      if (t.at(definite) != 'n' || t.at(gender) != 'm' || t.at(gender + 1) != 'e') continue;
      auto& by = forms[Rest(t)];
      // Definite "lepi" with indefinite forms {"lep", "lepi"} faults the indefinite "lepi". If
      // "lepi" were the only indefinite form, it would be kept.
      if (by['d'].count(f.form) && by['n'].size() > 1) {
        Fault(e.lemma, f.form, t, "the definite form given as the indefinite one");
      }
    }
  }

  std::vector<ClosedClassFault>& faults_;
  // Dictionary word → case letters seen so far, gathered across all entries and read by Finish.
  std::map<std::string, std::string> preposition_cases_;
};

}  // namespace

std::vector<ClosedClassFault> ClosedClassFaults(const Lexicon& lexicon) {
  std::vector<ClosedClassFault> faults;
  Checker checker(faults);
  for (const LexiconEntry& e : lexicon.entries) checker.Entry(e);
  checker.Finish();
  return faults;
}

std::size_t DropDefiniteGivenAsIndefinite(std::vector<lexsource::WordRow>& rows) {
  // By lemma and the tag without its definiteness: the forms of each.
  using Key = std::pair<std::string_view, Tag19>;
  // Returns false for categories other than P and K and for definiteness '-'. The key's
  // string_view points into the row's own lemma.
  auto KeyOf = [](const lexsource::WordRow& w, Key* key) {
    const Tag19& t = w.tag;
    const std::size_t gender = t.category() == 'P' ? 3 : t.category() == 'K' ? 2 : 0;
    if (gender == 0 || t.at(6) == '-' || t.at(gender) != 'm' || t.at(gender + 1) != 'e')
      return false;
    *key = {w.lemma, t};
    key->second.set(6, '*');
    return true;
  };
  std::map<Key, std::map<char, std::set<std::string_view>>> forms;
  Key key;
  for (const lexsource::WordRow& w : rows) {
    if (KeyOf(w, &key)) forms[key][w.tag.at(6)].insert(w.form);
  }
  // Decided before any row moves: the keys look into the rows' texts.
  std::vector<bool> drop(rows.size(), false);
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const lexsource::WordRow& w = rows[i];
    if (!KeyOf(w, &key) || w.tag.at(6) != 'n') continue;
    auto& by = forms[key];
    // The same rule as Checker::Definiteness, but keyed by lemma as well, since the rows of many
    // words are mixed.
    if (by['d'].count(w.form) > 0 && by['n'].size() > 1) {
      drop[i] = true;
      ++dropped;
    }
  }
  if (dropped == 0) return 0;
  std::size_t kept = 0;
  // Stable compaction: kept rows keep their order and are moved forward over the dropped ones.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (drop[i]) continue;
    if (kept != i) rows[kept] = std::move(rows[i]);
    ++kept;
  }
  rows.resize(kept);
  return dropped;
}

std::vector<std::string> CheckClosedClasses(const Lexicon& lexicon,
                                            std::vector<std::string>* missing) {
  return CheckClosedClasses(ClosedClassFaults(lexicon), missing);
}

std::vector<std::string> CheckClosedClasses(const std::vector<ClosedClassFault>& faults,
                                            std::vector<std::string>* missing) {
  std::vector<std::string> out;
  for (const ClosedClassFault& f : faults) {
    // The form is left out when it is empty, as in the preposition faults from Finish.
    const std::string line = "closed class: " + f.lemma +
                             (f.form.empty() ? "" : " \"" + f.form + "\"") + " " + f.tag.text() +
                             ": " + f.rule;
    // Faults flagged as missing go to *missing when it is given and are dropped otherwise. All
    // other faults are returned.
    if (!f.missing) {
      out.push_back(line);
    } else if (missing) {
      missing->push_back(line);
    }
  }
  return out;
}

void WriteClosedClassListing(std::ostream& out, const Lexicon& lexicon) {
  WriteClosedClassListing(out, lexicon, ClosedClassFaults(lexicon));
}

void WriteClosedClassListing(std::ostream& out, const Lexicon& lexicon,
                             const std::vector<ClosedClassFault>& faults) {
  // Keyed by lemma, form and tag text. A later fault with the same key replaces the rule of an
  // earlier one.
  std::map<std::tuple<std::string, std::string, std::string>, std::string> faulty;
  for (const ClosedClassFault& f : faults) faulty[{f.lemma, f.form, f.tag.text()}] = f.rule;
  out << "# category\tlemma\tform\ttag\tfault\n";
  for (const LexiconEntry& e : lexicon.entries) {
    if (!IsClosed(e)) continue;
    for (const FormTag& f : e.forms) {
      // Only the indicative forms of "biti (v)" are listed, matching what Auxiliary checks.
      if (e.category == 'G' && f.tag.at(2) != 'p') continue;
      out << e.category << '\t' << e.lemma << '\t' << f.form << '\t' << f.tag.text();
      const auto it = faulty.find({e.lemma, f.form, f.tag.text()});
      if (it != faulty.end()) out << '\t' << it->second;
      out << '\n';
    }
  }
  // Missing readings match no listed form, so they are appended in key order with "-" as the
  // category.
  for (const auto& [key, rule] : faulty) {
    if (rule.find("missing") != std::string::npos) {
      out << "-\t" << std::get<0>(key) << '\t' << std::get<1>(key) << '\t' << std::get<2>(key)
          << '\t' << rule << '\n';
    }
  }
}

}  // namespace lexcompile
