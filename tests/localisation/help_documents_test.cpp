// The help documents in the game folder: present under their names, in their
// language, well-formed HTML of the simple kind the help window shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/help_files.h"
#include "localisation/languages.h"

namespace {

// Reads a game-folder file as raw bytes. A missing file only records a failure and yields an empty
// string, which the size check in EachIsWellFormedHtmlInItsLanguage then stops on.
std::string read_game_file(const std::string& name) {
  std::ifstream in(std::string(KELVORO_GAME_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empty when every tag is closed in order; otherwise what went wrong.
std::string tag_structure_error(const std::string& html) {
  // Void elements have no closing tag, so they never enter the stack.
  static const std::set<std::string> empty_tags = {"meta", "br", "hr", "img"};
  // Group 1 holds the slash of a closing tag and group 2 the name. <!DOCTYPE html> does not match
  // because '!' is not a name character.
  static const std::regex tag(R"(<(/?)([a-zA-Z0-9]+)[^>]*>)");
  std::vector<std::string> open;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator();
       ++it) {
    std::string name = (*it)[2];
    // Lowercasing lets <P> pair with </p>.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (empty_tags.count(name)) continue;
    // An opening tag is pushed, and a closing tag must match the top of the stack. For
    // "<p><b>x</p></b>" the stack holds p, b when </p> arrives at offset 7, so the result is
    // "unexpected </p> at 7".
    if ((*it)[1].length() == 0) {
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      return "unexpected </" + name + "> at " + std::to_string(it->position());
    } else {
      open.pop_back();
    }
  }
  // When several tags are left open, the innermost one is reported.
  return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

struct Document {
  const char* name;
  const char* lang;
  const char* heading;  // words the first heading holds
};

// Each file with the lang attribute and the first-heading words its tests expect.
const Document documents[] = {
    {"Kelvoro.hlp", "fr", "Documentation"},  {"Kelvoro_e.hlp", "en", "Documentation"},
    {"Kelvoro_p.hlp", "pt", "Documentação"}, {"Kelvoro_es.hlp", "es", "Documentación"},
    {"RKelvoro_f.hlp", "fr", "Règles"},      {"RKelvoro_e.hlp", "en", "rules"},
    {"RKelvoro_p.hlp", "pt", "regras"},
};

}  // namespace

TEST(HelpDocuments, EachIsWellFormedHtmlInItsLanguage) {
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    std::string html = read_game_file(d.name);
    ASSERT_GT(html.size(), 2000u);
    // rfind starting from position 0 only tests whether the text begins with the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find(std::string("<html lang=\"") + d.lang + "\">"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(tag_structure_error(html), "");
    std::smatch h1;
    // Only the first <h1> is checked, and its content must hold no nested tag.
    ASSERT_TRUE(std::regex_search(html, h1, std::regex("<h1>([^<]*)</h1>")));
    EXPECT_NE(h1[1].str().find(d.heading), std::string::npos) << h1[1];
    EXPECT_EQ(html.find("Tasquel"), std::string::npos);
    EXPECT_EQ(html.find("Ombrelix"), std::string::npos);
  }
}

// Targets are taken from name attributes and links from href values starting with '#'. Links to
// other files are not checked.
TEST(HelpDocuments, EveryLinkInsideADocumentHasItsTarget) {
  static const std::regex href("href=\"#([^\"]+)\"");
  static const std::regex anchor("name=\"([^\"]+)\"");
  for (const Document& d : documents) {
    std::string html = read_game_file(d.name);
    std::set<std::string> targets;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor);
         it != std::sregex_iterator(); ++it)
      targets.insert((*it)[1]);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), href);
         it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(targets.count((*it)[1])) << d.name << " #" << (*it)[1];
  }
}

TEST(HelpDocuments, EveryFileTheProgramChoosesIsThere) {
  // Starts at -1 so that the case of no checked language is covered too.
  for (int l = -1; l < kLanguages; ++l)
    for (const char* name : {documentation_help_file(l), rules_help_file(l)}) {
      std::ifstream in(std::string(KELVORO_GAME_DIR) + "/" + name);
      EXPECT_TRUE(in) << name;
    }
}

// The third case fails at </ul> while li is still open. The fourth ends with table unclosed.
TEST(TagStructure, CatchesMisnestedAndUnclosedTags) {
  EXPECT_EQ(tag_structure_error("<p><b>x</b></p><br><meta charset=\"utf-8\">"), "");
  EXPECT_NE(tag_structure_error("<p><b>x</p></b>"), "");
  EXPECT_NE(tag_structure_error("<ul><li>x</ul>"), "");
  EXPECT_NE(tag_structure_error("<table><tr><td>x</td></tr>"), "");
}
