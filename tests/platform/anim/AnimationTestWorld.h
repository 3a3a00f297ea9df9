#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/FakeSceneSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace animtest {

// Receives clip events: each call is noted as "Mark:text" or "Beat".
class EventLog : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<EventLog>& type) {
    type.Name("EventLog").Operation("Mark", &EventLog::Mark).Operation("Beat", &EventLog::Beat);
  }
  void Mark(std::string text) { calls.push_back("Mark:" + text); }
  void Beat() { calls.push_back("Beat"); }

  std::vector<std::string> calls;
};

// A file that should fail to load, and where and why.
struct FileFault {
  const char* text;
  const char* pointer;
  const char* problem;  // part of the message
};

// Runs `load`, which must throw a LoadError naming `file` and the fault.
template <class Load>
void ExpectFault(Load&& load, const std::string& file, const FileFault& fault) {
  try {
    load(fault.text);
    ADD_FAILURE() << "no fault reported";
  } catch (const platform::LoadError& error) {
    EXPECT_EQ(error.File(), file);
    EXPECT_EQ(error.Pointer(), fault.pointer);
    EXPECT_NE(error.Problem().find(fault.problem), std::string::npos) << error.what();
  }
}

// A world whose asset folder is a fresh directory that each test fills with
// the clip and controller files it needs.
class AnimationTestWorld : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;  // a power of two, so clip times add up exactly

  AnimationTestWorld() {
    source_.assetFolder = folder_.Path();
    world_.SetSceneSource(&source_);
  }

  void WriteAsset(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }

  platform::GameObject& Make(std::string name, platform::GameObject* parent = nullptr) {
    return world_.CreateObject(std::move(name), parent != nullptr ? &parent->GetTransform() : nullptr);
  }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) world_.Frame(seconds);
  }

  testsupport::TemporaryDirectory folder_;
  coretest::FakeSceneSource source_;
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
};

}  // namespace animtest
