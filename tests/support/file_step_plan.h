#pragma once
// The failure seam of the durable writes, following a plan: one step, counted from 0 across
// every write while the plan holds, fails as the system would or stops as a crash would, or
// every step from it on, or up to a later one, fails; and every step of one kind may fail. The
// steps seen are kept for the test to read.

#include <optional>
#include <string>
#include <vector>

#include "base/durable_files.h"

// Thrown at the planned step of a plan that crashes.
struct FileStepCrash {};

struct FileStepPlan {
  int at = -1;                                     // the step that fails or stops; -1 for none
  bool crash = false;                              // stops there by throwing FileStepCrash
  bool from_then_on = false;                       // every later step fails as well
  int through = -1;                                // or every step up to this one
  std::optional<FileStep> failing = std::nullopt;  // every step of this kind fails
};

namespace file_step_plan_detail {
inline FileStepPlan plan;
inline std::vector<FileStep> seen;
inline bool follow(FileStep step, const std::string&) {
  seen.push_back(step);
  const int index = static_cast<int>(seen.size()) - 1;
  const bool planned = index == plan.at || (plan.from_then_on && plan.at >= 0 && index > plan.at) ||
                       (plan.at >= 0 && index > plan.at && index <= plan.through);
  if (planned && plan.crash) throw FileStepCrash{};
  return !planned && step != plan.failing;
}
}  // namespace file_step_plan_detail

// The plan's seam while the object lives; none after it.
class PlannedFileSteps {
 public:
  explicit PlannedFileSteps(FileStepPlan plan = {}) {
    file_step_plan_detail::plan = plan;
    file_step_plan_detail::seen.clear();
    set_file_step_seam(file_step_plan_detail::follow);
  }
  ~PlannedFileSteps() { set_file_step_seam(nullptr); }
  PlannedFileSteps(const PlannedFileSteps&) = delete;
  PlannedFileSteps& operator=(const PlannedFileSteps&) = delete;
};

// The step's name, for the traces of a test.
inline const char* file_step_name(FileStep step) {
  switch (step) {
    case FileStep::Create:
      return "create";
    case FileStep::Write:
      return "write";
    case FileStep::Sync:
      return "sync";
    case FileStep::Rename:
      return "rename";
    case FileStep::Remove:
      return "remove";
  }
  return "?";
}

// The steps seen under the last plan, in order; they stay after its end.
inline const std::vector<FileStep>& planned_steps_seen() {
  return file_step_plan_detail::seen;
}
