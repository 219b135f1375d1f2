// Damaged pictures are refused whole, and a write past the file-size limit fails like any
// other failed write instead of ending the program.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 24-bit bitmap of 60 x 60 as the data tools write them, with a mark in its last row.
std::string shipped_piece() {
  return read_bytes(fs::path(KELVORO_GAME_DIR) / "Images1" / "1pba.BMP");
}

TEST(DamagedPicture, ABitmapWithoutAllItsRowsIsRefusedAndLeavesThePicture) {
  const fs::path folder = fresh_test_folder();
  const std::string good = shipped_piece();
  ASSERT_EQ(good.size(), 54u + 60 * 180);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"header_only.bmp", good.substr(0, 54)},
      {"half.bmp", good.substr(0, good.size() / 2)},
      {"one_byte_short.bmp", good.substr(0, good.size() - 1)},
      {"wider.bmp", std::string(good).replace(18, 1, 1, char(61))},
      {"taller.bmp", std::string(good).replace(22, 1, 1, char(61))},
      {"huge.bmp", std::string(good).replace(21, 1, 1, char(0x40))},  // 2^30 + 60 wide
  };
  TBitmap picture;
  ASSERT_TRUE(picture.LoadFromFile((fs::path(KELVORO_GAME_DIR) / "Images1/1pba.BMP").string()));
  const TColor corner = picture.Canvas().Pixel(0, 0);
  for (const auto& c : cases) {
    write(folder / c.name, c.bytes);
    EXPECT_FALSE(picture.LoadFromFile((folder / c.name).string())) << c.name;
    EXPECT_EQ(picture.Width(), 60) << c.name;
    EXPECT_EQ(picture.Canvas().Pixel(0, 0), corner) << c.name;
  }
  // Bytes past the rows, and a changed pixel, are a picture still.
  write(folder / "longer.bmp", good + "tail");
  EXPECT_TRUE(picture.LoadFromFile((folder / "longer.bmp").string()));
  std::string pixel = good;
  pixel[54] = static_cast<char>(~pixel[54]);
  write(folder / "pixel.bmp", pixel);
  EXPECT_TRUE(picture.LoadFromFile((folder / "pixel.bmp").string()));
  EXPECT_EQ(picture.Height(), 60);
}

// The application start (the test's main runs it) ignores the limit's signal: the write fails,
// the old file stays and no temporary is left.
TEST(FileSizeLimitWrite, AWritePastTheLimitFailsAndKeepsTheOldFile) {
  const fs::path folder = fresh_test_folder();
  const std::string target = (folder / "game.dam").string();
  ASSERT_TRUE(write_file_atomically(target, "old"));
  bool written;
  {
    const PlannedFileSteps none;
    const FileSizeLimit limit(4096);
    written = write_file_atomically(target, std::string(22442, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(planned_steps_seen(),
            (std::vector<FileStep>{FileStep::Create, FileStep::Write}));  // never synced
  EXPECT_EQ(read_bytes(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  // Below the limit the same write goes through.
  ASSERT_TRUE(write_file_atomically(target, std::string(22442, 'y')));
  EXPECT_EQ(fs::file_size(target), 22442u);
}

}  // namespace
