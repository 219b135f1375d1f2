/*
 * Holds one process-wide seam pointer. file_step_allowed asks that seam before each step and
 * restores the caller's errno when the step goes on.
 */
#include "base/file_steps.h"

#include <cerrno>

namespace {

FileStepSeam step_seam = nullptr;

}  // namespace

void set_file_step_seam(FileStepSeam seam) {
  step_seam = seam;
}

bool file_step_allowed(FileStep step, const std::string& path) {
  if (step_seam == nullptr) return true;
  const int error = errno;
  errno = 0;
  if (step_seam(step, path)) {
    errno = error;
    return true;
  }
  if (errno == 0) errno = EIO;
  return false;
}
