#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/WorldSystem.h"

namespace coretest {

// What the probes have seen, as "Name:Hook", oldest first. There is one journal
// for every probe, so that a test sees the order across objects; each test
// starts by clearing it.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

inline std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

// The entries that do not end in one of these hooks, for tests about something
// other than the per-frame calls.
inline std::vector<std::string> Without(const std::vector<std::string>& entries,
                                        const std::vector<std::string>& hooks) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    bool drop = false;
    for (const std::string& hook : hooks) drop = drop || entry.ends_with(":" + hook);
    if (!drop) kept.push_back(entry);
  }
  return kept;
}

enum class Hook { Created, Enabled, Disabled, FirstFrame, Frame, LateFrame, Destroyed };

// A component that writes each hook it is given into the journal and then does
// what the test asked for on that hook. Actions for OnCreated and OnEnabled are
// set on a staged object (World::CreateStagedObject) before BringToLife.
class Probe : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<Probe>& type) {
    type.Name("Probe").Field("label", &Probe::label).Operation("Ping", &Probe::Ping).Operation("Say", &Probe::Say);
  }

  // Written in the journal instead of the object's name; default empty.
  std::string label;

  void On(Hook hook, std::function<void(Probe&)> action) { actions_[hook] = std::move(action); }
  void Ping() { Note("Ping"); }
  void Say(std::string words) { Note("Say " + words); }
  void Note(const std::string& what) const {
    Journal().push_back((label.empty() ? GetGameObject().Name() : label) + ":" + what);
  }

 protected:
  void OnCreated() override { Run(Hook::Created, "Created"); }
  void OnEnabled() override { Run(Hook::Enabled, "Enabled"); }
  void OnDisabled() override { Run(Hook::Disabled, "Disabled"); }
  void OnFirstFrame() override { Run(Hook::FirstFrame, "FirstFrame"); }
  void OnFrame() override { Run(Hook::Frame, "Frame"); }
  void OnLateFrame() override { Run(Hook::LateFrame, "LateFrame"); }
  void OnDestroyed() override { Run(Hook::Destroyed, "Destroyed"); }

 private:
  void Run(Hook hook, const char* name) {
    Note(name);
    if (const auto found = actions_.find(hook); found != actions_.end()) {
      const auto action = found->second;  // the action may replace itself
      action(*this);
    }
  }

  std::map<Hook, std::function<void(Probe&)>> actions_;
};

// A component with no hooks, for lookups by type.
class Marker : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<Marker>& type) { type.Name("Marker"); }
};

// An engine system that notes each stage it is stepped at, as "system:Stage".
class StageNoter : public platform::WorldSystem {
 public:
  explicit StageNoter(std::string stage) : stage_(std::move(stage)) {}
  void Step(platform::World&) override { Journal().push_back("system:" + stage_); }

 private:
  std::string stage_;
};

}  // namespace coretest
