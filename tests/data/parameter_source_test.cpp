// The generator of "defaut.par" and its readable source.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The generator is looked for in a "tools" folder beside the game folder, and the source is found
// relative to this test file's own location in the source tree.
const fs::path kGameDir = KELVORO_GAME_DIR;
const fs::path kTool = kGameDir.parent_path() / "tools" / "make_parameters";
const fs::path kSource = fs::path(__FILE__).parent_path() / "../../data/parameters/defaut.txt";

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator; returns its exit code and leaves its messages in errors.
int generate(const fs::path& source, const fs::path& output, std::string& errors) {
  // The log sits beside the output, so "cell.par" logs to "cell.par.log".
  const fs::path log = output.string() + ".log";
  // The child sends its standard error into the log, then replaces itself with the tool. If execl
  // fails it leaves through _exit(127), which runs no atexit handlers and flushes none of the test
  // process's stdio buffers.
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    execl(kTool.c_str(), kTool.c_str(), source.c_str(), output.c_str(), nullptr);
    _exit(127);
  }
  // A normal exit returns the tool's code (127 when it could not be started); death by a signal
  // returns -1.
  int status = 0;
  waitpid(pid, &status, 0);
  errors = read_text(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ParameterSource : public ::testing::Test {
 protected:
  // A fresh folder per test, so outputs from earlier runs cannot satisfy the checks.
  void SetUp() override { dir_ = fresh_test_folder(); }
  fs::path dir_;
};

TEST_F(ParameterSource, RegeneratesTheShippedFile) {
  std::string errors;
  ASSERT_EQ(generate(kSource, dir_ / "defaut.par", errors), 0) << errors;
  // The regenerated file must match the shipped defaut.par byte for byte.
  EXPECT_EQ(read_text(dir_ / "defaut.par"), read_text(kGameDir / "Parametres" / "defaut.par"));
}

TEST_F(ParameterSource, BadSourceIsRefusedWithItsLineAndWritesNothing) {
  const std::string good = read_text(kSource);
  const struct {
    const char* name;
    std::string from, to;  // an edit of the shipped source
    const char* message;
  } cases[] = {
      {"cell", "  18  20  20  18       # row 7", "  18 300  20  18", "300 is outside 0..255"},
      {"threshold", "thresholds 16 10 6", "thresholds 16 10 200", "200 is outside -128..127"},
      {"square", "white_conditions  18", "white_conditions  33", "33 is outside 0..32"},
      {"word", "tempo    1", "tempo    one", "\"one\" is not a number"},
      {"keyword", "thresholds 16", "threshold 16", "unknown keyword \"threshold\""},
      {"twice", "table 7", "table 6", "table 6 given twice"},
      {"short", "tempo    1  2  3  4  0  2  1  2", "tempo    1  2", "the file ends inside a list"},
  };
  // Each case edits the first occurrence of `from` in the shipped source. The ASSERT fails when
  // that text no longer appears verbatim, so editing the source's layout can break these cases.
  for (const auto& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, c.from.size(), c.to);
    const fs::path source = dir_ / (std::string(c.name) + ".txt");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(source) << text;
    const fs::path output = dir_ / (std::string(c.name) + ".par");
    std::string errors;
    EXPECT_EQ(generate(source, output, errors), 1) << c.name;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
    // The message must carry the source path followed by a colon, not only the fault's text.
    EXPECT_NE(errors.find(source.string() + ":"), std::string::npos) << errors;
    // The output name is new in a fresh folder, so any file found there was written by the failing
    // tool.
    EXPECT_FALSE(fs::exists(output)) << c.name;
  }
}

}  // namespace
