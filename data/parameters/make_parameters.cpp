// Writes a parameter file from its readable source:
//   make_parameters <source.txt> <output.par>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/parameters.h"

namespace {

struct Token {
  std::string text;
  int line;
};

// Splits each line at whitespace after dropping everything from its first '#', so blank and
// comment-only lines add no tokens; each token keeps its 1-based line number for error messages.
std::vector<Token> read_tokens(std::istream& in) {
  std::vector<Token> tokens;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    for (std::string word; words >> word;) tokens.push_back({word, number});
  }
  return tokens;
}

// Walks tokens_ with the cursor at_. The first failure clears ok_, after which number(), expect()
// and signed_list() do nothing, so only the first error is printed.
class Parser {
 public:
  Parser(std::string name, std::vector<Token> tokens)
      : name_(std::move(name)), tokens_(std::move(tokens)) {}

  bool parse() {
    // Marks which table indices have been read, so a repeated index is rejected and a missing one
    // is reported at the end. The other sections may repeat; a later one overwrites an earlier
    // one.
    bool tables[kManTables] = {};
    bool thresholds = false, white = false, black = false, tempo = false;
    while (ok_ && at_ < tokens_.size()) {
      const Token& key = tokens_[at_++];
      if (key.text == "table") {
        const int t = number(0, kManTables - 1);
        // A bad index leaves t at 0 with ok_ cleared; breaking here keeps a failed index from
        // being treated as table 0.
        if (!ok_) break;
        if (tables[t]) return fail(key.line, "table " + std::to_string(t) + " given twice");
        tables[t] = true;
        // A table reads "table t cell0 v" and then 32 more values stored from cell 32 down to cell
        // 1, each 0..255.
        expect("cell0");
        man_tables[t][0] = static_cast<uint8_t>(number(0, 255));
        for (int cell = 32; cell >= 1 && ok_; --cell)
          man_tables[t][cell] = static_cast<uint8_t>(number(0, 255));
      } else if (key.text == "thresholds") {
        thresholds = signed_list(phase_thresholds, kPhaseThresholds, -128, 127);
      } else if (key.text == "white_conditions") {
        white = signed_list(white_condition_squares, kConditionSquares, 0, 32);
      } else if (key.text == "black_conditions") {
        black = signed_list(black_condition_squares, kConditionSquares, 0, 32);
      } else if (key.text == "tempo") {
        tempo = signed_list(tempo_weights, kTempoWeights, -128, 127);
      } else {
        return fail(key.line, "unknown keyword \"" + key.text + "\"");
      }
    }
    // The loop also ends when number() or expect() fails without returning, so that case is caught
    // here.
    if (!ok_) return false;
    for (int t = 0; t < kManTables; ++t)
      if (!tables[t]) return fail(0, "table " + std::to_string(t) + " is missing");
    if (!thresholds || !white || !black || !tempo)
      return fail(0, "thresholds, white_conditions, black_conditions and tempo are all needed");
    return true;
  }

 private:
  bool fail(int line, const std::string& message) {
    // Returns false so callers can write "return fail(...)"; later messages are dropped once ok_
    // is false.
    if (ok_) std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), line, message.c_str());
    ok_ = false;
    return false;
  }

  int last_line() const { return tokens_.empty() ? 0 : tokens_.back().line; }

  void expect(const char* word) {
    if (!ok_) return;
    // A mismatched word is not consumed; the error points at it, or at the last token's line when
    // input has ended.
    if (at_ >= tokens_.size() || tokens_[at_].text != word) {
      fail(at_ < tokens_.size() ? tokens_[at_].line : last_line(),
           std::string("expected \"") + word + "\"");
      return;
    }
    ++at_;
  }

  int number(int low, int high) {
    if (!ok_) return 0;
    // The comma expression prints the error and then returns 0, the value every failure here
    // yields.
    if (at_ >= tokens_.size()) return fail(last_line(), "the file ends inside a list"), 0;
    const Token& token = tokens_[at_++];
    size_t used = 0;
    int value = 0;
    try {
      // stoi throws on text with no leading digits and on values outside int; both reach the same
      // "not a number" message through used = 0.
      value = std::stoi(token.text, &used);
    } catch (...) {
      used = 0;
    }
    // Requiring the whole token to be used rejects trailing text: "12x" parses 12 with used 2 of
    // 3, and "0x10" parses 0 with used 1 of 4.
    if (used != token.text.size())
      return fail(token.line, "\"" + token.text + "\" is not a number"), 0;
    if (value < low || value > high)
      return fail(token.line,
                  token.text + " is outside " + std::to_string(low) + ".." + std::to_string(high)),
             0;
    return value;
  }

  bool signed_list(int8_t* field, int count, int low, int high) {
    // Stops at the first bad value and leaves the earlier entries written; true means all count
    // values were read.
    for (int i = 0; i < count && ok_; ++i) field[i] = static_cast<int8_t>(number(low, high));
    return ok_;
  }

  std::string name_;
  std::vector<Token> tokens_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_parameters <source.txt> <output.par>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  Parser parser(argv[1], read_tokens(in));
  if (!parser.parse()) return 1;
  // Reached only after parse() found every table and section, so no output is written from an
  // incomplete source.
  if (!save_parameter_file(argv[2])) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
