// The move list as a plain list of lines.
#pragma once

#include <string>
#include <vector>

#include "session/game_record.h"

// Keeps the move list in memory so the readers can fill it without a window. The selection is only
// stored, and it stays -1 until select is first called.
class PlainLines : public MoveLines {
 public:
  int size() const override { return static_cast<int>(lines_.size()); }
  // at throws std::out_of_range for an index outside the list, and so does replace.
  std::string line(int index) const override { return lines_.at(index); }
  void replace(int index, const std::string& text) override { lines_.at(index) = text; }
  void append(const std::string& text) override { lines_.push_back(text); }
  void clear() override { lines_.clear(); }
  // When count is larger than the list, resize pads it with empty lines.
  void truncate(int count) override { lines_.resize(count); }
  void select(int index) override { selected_ = index; }
  int selected() const { return selected_; }

 private:
  std::vector<std::string> lines_;
  int selected_ = -1;
};
