// The sounds: PCM WAV files that start and end in silence.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "picture_files.h"

namespace {

struct Sound {
  const char* name;
  double min_seconds, max_seconds;
};

TEST(Sounds, AreShortCleanPcmFiles) {
  const Sound sounds[] = {
      {"son.wav", 0.02, 0.15}, {"gagne.wav", 0.5, 2.5}, {"Perdu.wav", 0.5, 2.5}};
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.name);
    const auto b = read_bytes(game_path(s.name));
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);  // PCM
    const int channels = le16(b, 22), bits = le16(b, 34);
    const uint32_t rate = le32(b, 24);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(le32(b, 28), rate * channels * bits / 8);
    EXPECT_EQ(le16(b, 32), channels * bits / 8);
    ASSERT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const uint32_t data = le32(b, 40);
    ASSERT_EQ(data, b.size() - 44);
    const size_t count = data / 2;
    const double seconds = static_cast<double>(count) / rate;
    EXPECT_GE(seconds, s.min_seconds);
    EXPECT_LE(seconds, s.max_seconds);
    auto sample = [&](size_t i) { return static_cast<int16_t>(le16(b, 44 + 2 * i)); };
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_LT(std::abs(sample(0)), 300) << "starts with a click";
    EXPECT_LT(std::abs(sample(count - 1)), 300) << "ends with a click";
  }
}

}  // namespace
