/*
 * Builds small interface trees in code and drives them with a simulated finger. UiTest owns a
 * world whose input comes from the finger; its helpers add canvases, rects and buttons, and each
 * button starts with a binding to the Counter the fixture made. Press and Lift queue a step on the
 * finger and then run one frame, in which the world handles the touch and a click reaches the
 * Counter. Tests then read the Counter's fields or the captured log, which holds what went wrong
 * on the way.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/Finger.h"

namespace uitest {

// Counts what buttons make it do.
class Counter : public platform::Component {
 public:
  int pings = 0;
  // What the Hear operations were given, turned into text and in call order, so one list can check
  // values of different types. Ping is counted apart and leaves no entry here.
  std::vector<std::string> heard;

  void Ping() { ++pings; }
  void Hear(std::string word) { heard.push_back(std::move(word)); }
  void HearNumber(float number) { heard.push_back(std::to_string(number)); }
  void HearCount(int count) { heard.push_back(std::to_string(count)); }
  void HearFlag(bool flag) { heard.emplace_back(flag ? "yes" : "no"); }
  void HearObject(platform::Handle<platform::GameObject> object) {
    // The path is taken at the moment of the call, so a later rename does not change what was
    // recorded. An empty handle is recorded too.
    heard.push_back(object ? object->GetTransform().Path() : "no object");
  }

  // Bindings find operations by these names, not by the C++ ones. The order matters as well: the
  // log line for an unknown operation lists them as they are registered here.
  static void Describe(platform::TypeBuilder<Counter>& type) {
    type.Name("Counter")
        .Operation("Ping", &Counter::Ping)
        .Operation("Hear", &Counter::Hear)
        .Operation("HearNumber", &Counter::HearNumber)
        .Operation("HearCount", &Counter::HearCount)
        .Operation("HearFlag", &Counter::HearFlag)
        .Operation("HearObject", &Counter::HearObject);
  }
};

using Finger = testsupport::Finger;

// A world with a screen, a finger and helpers that build interface trees in code.
class UiTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so the finger exists before the world is
  // given its address.
  UiTest() {
    world_.SetInputSource(&finger_);
  }

  platform::GameObject& MakeCanvas(std::string name, int sortingOrder = 0) {
    platform::GameObject& object = world_.CreateObject(std::move(name));
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // A rect of `size` whose centre sits `position` from its parent's centre.
  platform::RectTransform& MakeRect(std::string name, platform::GameObject& parent, glm::vec2 position = {0, 0},
                                    glm::vec2 size = {100, 100}) {
    // Anchors and pivot keep their defaults, and tests that need others set them on the returned
    // rect.
    platform::GameObject& object = world_.CreateObject(std::move(name), &parent.GetTransform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }

  // A button that pings the counter when clicked.
  platform::Button& MakeButton(std::string name, platform::GameObject& parent, glm::vec2 position = {0, 0},
                               glm::vec2 size = {100, 100}) {
    platform::GameObject& object = MakeRect(std::move(name), parent, position, size).GetGameObject();
    auto& button = object.AddComponent<platform::Button>();
    // This is entry 0 of onClick. Tests that push more bindings count on it, and those that want
    // none of it assign a new list.
    button.onClick.push_back({counterObject_, "Counter", "Ping", {}});
    return button;
  }

  void Press(glm::vec2 at) {
    // The point is captured by value because the step is queued here and carried out later, during
    // the frame.
    finger_.Then([at](platform::Input& input) { input.Press(at); });
    world_.Frame(kFrame);
  }
  void Lift(glm::vec2 at) {
    finger_.Then([at](platform::Input& input) { input.Lift(at); });
    world_.Frame(kFrame);
  }
  void Tap(glm::vec2 at) {
    // Finger down and finger up fall in two separate frames.
    Press(at);
    Lift(at);
  }
  [[nodiscard]] std::string HitAt(glm::vec2 at) {
    const platform::GameObject* hit = platform::EventSystem::Of(world_).HitTest(at).element;
    return hit != nullptr ? hit->Name() : "nothing";
  }

  static constexpr double kFrame = 1.0 / 60.0;
  // The reference screen's centre.
  static constexpr glm::vec2 kCentre{540.0f, 960.0f};

  // Members are built in the order they are declared: the world takes the log, and the counter's
  // object is created in the world. Moving any of these lines up would use something not yet
  // built. Capturing the log lets tests compare its lines.
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
  Finger finger_;
  platform::GameObject& counterObject_ = world_.CreateObject("Counter");
  Counter& counter_ = counterObject_.AddComponent<Counter>();
};

}  // namespace uitest
