// What a caption's pop-in costs the text: a label whose scale grows from
// nothing past its size and settles (ease-out-back over 0.4 s at 60 frames a
// second) is laid out, with its glyph atlas looked up, at every frame's pixel
// size, on a fresh font, as the first pop-in of a run is. The counters give the
// atlases baked and their texture memory, read back from GL.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/render/gl/Font.h"
#include "platform/render/gl/OffscreenContext.h"

namespace {

constexpr int kPopInFrames = 24;
constexpr const char* kCaption = "LEVEL COMPLETE";
// The font sizes of the game's labels, at the reference screen's scale.
constexpr float kGameFontSizes[] = {6, 7, 7.5f, 8, 40, 44, 50, 56, 64, 90, 96, 110, 120, 130, 140, 190};

// Ease-out-back: from 0 to 1, overshooting by about a tenth before it settles.
float PopInScale(float progress) {
  constexpr float kBack = 1.70158f;
  const float t = progress - 1.0f;
  return 1.0f + (kBack + 1.0f) * t * t * t + kBack * t * t;
}

// Lays the caption out at each frame's size of one pop-in; the atlas textures used go into `atlases`.
void PopIn(platform::Font& font, float fontSize, std::set<unsigned>& atlases) {
  for (int frame = 1; frame <= kPopInFrames; ++frame) {
    const float scale = PopInScale(static_cast<float>(frame) / static_cast<float>(kPopInFrames));
    const int pixels = static_cast<int>(std::lround(fontSize * scale));
    if (pixels < 1) continue;
    benchmark::DoNotOptimize(font.Layout(kCaption, pixels));
    atlases.insert(font.AtlasTexture(pixels));
  }
}

// The bytes of these textures, from their sizes and formats as GL reports them.
double TextureMegabytes(const std::set<unsigned>& textures) {
  double bytes = 0.0;
  for (const unsigned texture : textures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    bytes += static_cast<double>(width) * height * (format == GL_R8 ? 1.0 : 4.0);
  }
  return bytes / 1e6;
}

void Measure(benchmark::State& state, const std::vector<float>& fontSizes) {
  platform::OffscreenContext context;
  const auto file = platform::Font::Find(nullptr);
  if (!file) {
    state.SkipWithError("DejaVu Sans Bold is not installed");
    return;
  }
  std::set<unsigned> atlases;
  double megabytes = 0.0;
  for (auto _ : state) {
    platform::Font font(*file);
    atlases.clear();
    for (const float fontSize : fontSizes) PopIn(font, fontSize, atlases);
    glFinish();
    state.PauseTiming();
    megabytes = TextureMegabytes(atlases);
    state.ResumeTiming();
  }
  state.counters["atlases"] = static_cast<double>(atlases.size());
  state.counters["atlas_MB"] = megabytes;
}

// One caption of 140 units, as the win screen's.
void CaptionPopIn(benchmark::State& state) { Measure(state, {140.0f}); }

// Every label size the game uses popping in, one after the other: the atlases
// a run holds once a level and its end screen have been shown.
void EveryLabelPopsIn(benchmark::State& state) {
  Measure(state, std::vector<float>(std::begin(kGameFontSizes), std::end(kGameFontSizes)));
}

}  // namespace

BENCHMARK(CaptionPopIn)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryLabelPopsIn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
