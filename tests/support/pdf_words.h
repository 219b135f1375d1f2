// The words of a PDF file with their boxes, as poppler's pdftotext reads them (poppler-utils,
// installed by scripts/install-deps), and the checks the printout tests make on them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

struct PdfWord {
  double x_min, y_min, x_max, y_max;  // points from the page's top-left corner
  std::string text;
};

struct PdfPage {
  double width, height;  // points
  std::vector<PdfWord> words;
};

inline std::string unescaped_html(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&#39;", "'"},
                                                          {"&apos;", "'"},  {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// The pages of the PDF in order; a failure when pdftotext cannot read it.
inline ::testing::AssertionResult read_pdf_words(const std::string& pdf,
                                                 std::vector<PdfPage>& pages) {
  const std::string html = pdf + ".words.html";
  const std::string command = "pdftotext -bbox '" + pdf + "' '" + html + "'";
  if (std::system(command.c_str()) != 0)
    return ::testing::AssertionFailure()
           << command << " failed: is poppler-utils installed (scripts/install-deps)?";
  std::ifstream in(html);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  static const std::regex page_tag(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word_tag(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  pages.clear();
  std::istringstream lines(text);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, page_tag)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word_tag)) {
      if (pages.empty()) return ::testing::AssertionFailure() << "a word before any page";
      pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                    std::stod(m[4]), unescaped_html(m[5])});
    }
  }
  if (pages.empty()) return ::testing::AssertionFailure() << "no page in " << html;
  return ::testing::AssertionSuccess();
}

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// Every word of every page lies at least margin_mm inside each edge.
inline ::testing::AssertionResult words_keep_margin(const std::vector<PdfPage>& pages,
                                                    double margin_mm) {
  const double margin = margin_mm * kPointsPerMillimetre;
  for (size_t p = 0; p < pages.size(); ++p) {
    const PdfPage& page = pages[p];
    for (const PdfWord& w : page.words) {
      if (w.x_min < margin || w.y_min < margin || w.x_max > page.width - margin ||
          w.y_max > page.height - margin)
        return ::testing::AssertionFailure()
               << "page " << p + 1 << " (" << page.width << " x " << page.height << " pt): \""
               << w.text << "\" at " << w.x_min << ", " << w.y_min << " - " << w.x_max << ", "
               << w.y_max << " is within " << margin_mm << " mm of an edge";
    }
  }
  return ::testing::AssertionSuccess();
}

// The characters of the texts other than blanks, in order.
inline std::string without_blanks(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts)
    for (char c : text)
      if (c != ' ') all += c;
  return all;
}

// The characters printed, blanks left out, in reading order: page by page, line by line (words
// whose tops lie within a point of each other), left to right.
inline std::string printed_characters(const std::vector<PdfPage>& pages) {
  std::vector<std::string> words;
  for (const PdfPage& page : pages) {
    std::vector<PdfWord> sorted = page.words;
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
      if (std::abs(a.y_min - b.y_min) > 1) return a.y_min < b.y_min;
      return a.x_min < b.x_min;
    });
    for (const PdfWord& w : sorted) words.push_back(w.text);
  }
  return without_blanks(words);
}

// Converts the PDF's pages to PNG files beside it, to be looked at.
inline void save_pdf_pictures(const std::string& pdf) {
  const std::string command = "pdftoppm -r 50 -png '" + pdf + "' '" + pdf + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
