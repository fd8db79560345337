#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A 16-bit PCM WAV of `channels` channels: SDL reads at most 8, but the header alone looks fine.
void WritePcm(const fs::path& file, uint16_t channels, uint32_t frames) {
    std::vector<unsigned char> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const uint32_t bytes = frames * channels * 2u;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(channels);
    u32(22050);
    u32(22050u * channels * 2u);
    u16(channels * 2u);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(bytes);
    out.resize(out.size() + bytes, 0);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

struct Outcome {
    int exitCode = -1;
    std::string out;
};

Outcome ValidateWithAssets(const fs::path& assets) {
    const fs::path out = fs::temp_directory_path() / ("skystrike_validate_sounds_" + std::to_string(::getpid()) + ".txt");
    const std::string command = "SKYSTRIKE_ASSETS='" + assets.string() + "' '" + SKYSTRIKE_BINARY_DIR +
                                "/src/skystrike' validate >'" + out.string() + "' 2>/dev/null";
    Outcome o;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    o.out = text.str();
    fs::remove(out);
    return o;
}

// The game reads only a sound's header before its first play, so a sound that SDL cannot decode
// would stay hidden in every headless run: the validator decodes each one and names the file.
TEST(ValidateSounds, ASoundThatDoesNotDecodeIsAProblemNamingItsFile) {
    const fs::path assets = fs::temp_directory_path() / ("skystrike_validate_sounds_" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(fs::path(SKYSTRIKE_SOURCE_ASSETS), assets, fs::copy_options::recursive);
    const Outcome good = ValidateWithAssets(assets);
    WritePcm(assets / "audio" / "Win.wav", 9, 2205);
    const Outcome bad = ValidateWithAssets(assets);
    fs::remove_all(assets);

    EXPECT_EQ(good.exitCode, 0) << good.out;
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out.rfind("assets/audio/Win.wav: ", 0), 0u) << bad.out;
    EXPECT_EQ(bad.out.find('\n'), bad.out.size() - 1) << "one line: " << bad.out;
}

}  // namespace
