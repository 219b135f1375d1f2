#pragma once
// The failure seam of file reads and durable writes, following a plan: one step, counted from 0
// across every write while the plan holds, fails as the system would or stops as a crash would,
// or every step from it on, or up to a later one, fails; and every step of one kind may fail.
// Reads are steps of the plan only when it says so, and a plan may count only the steps on one
// file. It may also stand for a file system without RENAME_NOREPLACE, or without links as well.
// The steps seen are kept for the test to read.

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/durable_files.h"

// Thrown at the planned step of a plan that crashes.
struct FileStepCrash {};

// What the file system offers a rename to a free name.
enum class FileSystem {
  Full,                     // RENAME_NOREPLACE
  WithoutNoReplace,         // renameat2 with a flag fails with EINVAL; links are made
  WithoutNoReplaceOrLinks,  // linkat fails with EPERM as well
};

struct FileStepPlan {
  int at = -1;                                     // the step that fails or stops; -1 for none
  bool crash = false;                              // stops there by throwing FileStepCrash
  bool from_then_on = false;                       // every later step fails as well
  int through = -1;                                // or every step up to this one
  std::optional<FileStep> failing = std::nullopt;  // every step of this kind fails
  int error = EIO;                                 // the errno a failed step leaves
  bool reads = false;     // the opens and reads of files are steps too; else they pass unseen
  std::string file = {};  // when set, only the steps on a file of this name are steps
  FileSystem file_system = FileSystem::Full;
};

namespace file_step_plan_detail {
inline FileStepPlan plan;
inline std::vector<FileStep> seen;
inline bool offered(FileStep step) {
  if (step == FileStep::RenameNoReplace && plan.file_system != FileSystem::Full) {
    errno = EINVAL;
    return false;
  }
  if (step == FileStep::Link && plan.file_system == FileSystem::WithoutNoReplaceOrLinks) {
    errno = EPERM;
    return false;
  }
  return true;
}
inline bool follow(FileStep step, const std::string& path) {
  if (step == FileStep::RenameNoReplace || step == FileStep::Link) return offered(step);
  if ((step == FileStep::Open || step == FileStep::Read) && !plan.reads) return true;
  if (!plan.file.empty() && file_name_of(path) != plan.file) return true;
  seen.push_back(step);
  const int index = static_cast<int>(seen.size()) - 1;
  const bool planned = index == plan.at || (plan.from_then_on && plan.at >= 0 && index > plan.at) ||
                       (plan.at >= 0 && index > plan.at && index <= plan.through);
  if (planned && plan.crash) throw FileStepCrash{};
  if (!planned && step != plan.failing) return true;
  errno = plan.error;
  return false;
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
    case FileStep::Open:
      return "open";
    case FileStep::Read:
      return "read";
    case FileStep::RenameNoReplace:
      return "rename without replacing";
    case FileStep::Link:
      return "link";
  }
  return "?";
}

// The steps seen under the last plan, in order; they stay after its end.
inline const std::vector<FileStep>& planned_steps_seen() {
  return file_step_plan_detail::seen;
}
