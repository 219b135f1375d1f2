// A move list held in a vector, for tests of the record without a window.
#pragma once

#include <string>
#include <vector>

#include "record/game_record.h"

class ListLines : public MoveLines {
 public:
  std::vector<std::string> lines;
  int selected = -1;
  int size() const override { return static_cast<int>(lines.size()); }
  std::string line(int index) const override { return lines.at(index); }
  void replace(int index, const std::string& text) override { lines.at(index) = text; }
  void append(const std::string& text) override { lines.push_back(text); }
  void clear() override { lines.clear(), selected = -1; }
  void truncate(int count) override { lines.resize(count); }
  void select(int index) override { selected = index; }
};
