/*
 * Writes the mix to a 16-bit stereo WAV file. The constructor puts down a header for no data,
 * Write appends samples behind it, and WriteHeader goes back to fill in the sizes, about once per
 * second of sound and again at the end. A file cut short thus still has a header that covers most
 * of its sound. If the file cannot be opened, the failure text is set and nothing is written.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/SoundSynth.h"

namespace platform {
namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;
constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kBytesPerSecond = SoundSynth::kSampleRate * kChannels * kBytesPerSample;

// WAV is little-endian whatever the machine.
template <class Whole>
void Put(std::vector<char>& bytes, Whole value) {
  // Lowest byte first: 0x1234 is stored as 34 12.
  for (std::size_t i = 0; i < sizeof(Whole); ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The array size admits only four-character tags; the closing null is left out.
void PutTag(std::vector<char>& bytes, const char (&tag)[5]) { bytes.insert(bytes.end(), tag, tag + 4); }

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path) : file_(path, std::ios::binary | std::ios::trunc) {
  if (!file_) {
    failure_ = path.string() + ": cannot be written: " + std::strerror(errno);
    return;
  }
  WriteHeader();
}

WavWriter::~WavWriter() {
  if (failure_.empty()) WriteHeader();
}

void WavWriter::Write(std::span<const float> stereo) {
  if (!failure_.empty() || stereo.empty()) return;
  std::vector<char> bytes;
  bytes.reserve(stereo.size() * kBytesPerSample);
  for (const float sample : stereo) {
    // 1 becomes 32767 and -1 becomes -32767. The cast to unsigned below keeps the bits for Put's
    // shifts.
    const auto whole = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Put(bytes, static_cast<std::uint16_t>(whole));
  }
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto written = static_cast<std::uint32_t>(bytes.size());
  dataBytes_ += written;
  bytesSinceHeader_ += written;
  if (bytesSinceHeader_ >= kBytesPerSecond) WriteHeader();
}

void WavWriter::WriteHeader() {
  std::vector<char> header;
  PutTag(header, "RIFF");
  // RIFF's size leaves out its own first 8 bytes, so this is 36 plus the data.
  Put<std::uint32_t>(header, kHeaderBytes - 8 + dataBytes_);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  Put<std::uint32_t>(header, 16);
  Put<std::uint16_t>(header, 1);  // integer PCM
  Put<std::uint16_t>(header, kChannels);
  Put<std::uint32_t>(header, SoundSynth::kSampleRate);
  Put<std::uint32_t>(header, kBytesPerSecond);
  Put<std::uint16_t>(header, kChannels * kBytesPerSample);
  Put<std::uint16_t>(header, 8 * kBytesPerSample);
  PutTag(header, "data");
  Put<std::uint32_t>(header, dataBytes_);
  // Taken before seeking to the start, so that writing can go on behind the samples.
  const std::streampos end = file_.tellp();
  file_.seekp(0);
  file_.write(header.data(), static_cast<std::streamsize>(header.size()));
  // With no data yet, the position just after the header is already right.
  if (dataBytes_ > 0) file_.seekp(end);
  file_.flush();
  bytesSinceHeader_ = 0;
}

}  // namespace platform
