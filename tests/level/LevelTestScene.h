/*
 * Builds the JSON scenes the level tests load: a single target instance, a level that cannot be
 * won on the real prefab, and a complete small level made by hand. Objects refer to one another by
 * path strings, so renaming or moving one means changing the references to it, and some children
 * are also found by their index. The hand-made scene is put together from the inside out, icons
 * and templates first, then the HUD, then the controller that points at them, with the caller's
 * fields merged in last. Nothing is shared between calls.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace leveltest {

// An instance of the game's target prefab named `name` at `position`, whose
// hit zones name `enemyPath`: its own path in the scene.
inline nlohmann::json TargetInstance(const std::string& name, const std::string& enemyPath,
                                     const nlohmann::json& position) {
  // The same override goes to the body and the head, so a hit on either leads to the one enemy.
  // The path must include parents: a target under a holder needs "Holder/Name", while one at the
  // top level needs just its name.
  const nlohmann::json zone = {{"components", {{"GetEnemys", {{"enemyPath", enemyPath}}}}}};
  return {{"prefab", "target"},
          {"name", name},
          {"position", position},
          {"overrides", {{"Body", zone}, {"Body/Head/Hypercasual_char_Head", zone}}}};
}

// A level the player is bound to lose, on the game's level prefab: two
// targets far apart and one bullet.
inline nlohmann::json UnwinnableLevelScene() {
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"prefab": "level", "name": "Level",
     "overrides": {"": {"components": {"Level": {"charToKill": 2, "ammoCount": 1}}}}},
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [160, 1, 160], "components": [{"type": "BoxCollider"}]}
  ]})");
  scene["objects"].push_back(TargetInstance("Left", "Left", {-7, 1, 4}));
  scene["objects"].push_back(TargetInstance("Right", "Right", {6, 1, 8}));
  // Indexes 2 and 3 are Left and Right, after the level and the ground, so an object inserted
  // earlier would shift them. The empty key addresses the prefab's root and joins the hit-zone
  // overrides already there.
  scene["objects"][2]["overrides"][""] = {{"components", {{"Enemy", {{"charID", 0}}}}}};
  scene["objects"][3]["overrides"][""] = {{"components", {{"Enemy", {{"charID", 1}}}}}};
  return scene;
}

// A small level scene in the shape every level scene has: the camera rig with
// its circle-fade plane, the HUD's icon rows and coin labels, the end screens,
// three weapons with their cross-hairs and templates, four masks and the
// controller wired to all of them. `level` adds or overrides the controller's
// fields.
inline std::string LevelScene(const nlohmann::json& level = nlohmann::json::object()) {
  using nlohmann::json;
  // Without a component the reference means the object itself; with one it means that component on
  // the object, as the Image and Text fields need.
  const auto ref = [](const std::string& path, const char* component = nullptr) {
    json reference = {{"ref", path}};
    if (component != nullptr) reference["component"] = component;
    return reference;
  };
  const auto rect = [] { return json{{"type", "RectTransform"}}; };
  const auto image = [&](const std::string& name, json children = json::array()) {
    return json{{"name", name}, {"components", {rect(), {{"type", "Image"}}}}, {"children", children}};
  };
  const auto text = [&](const std::string& name) {
    return json{{"name", name}, {"components", {rect(), {{"type", "Text"}}}}};
  };

  json targets = json::array();
  json ammo = json::array();
  json targetIcons = json::array();
  json ammoIcons = json::array();
  for (int slot = 0; slot < 5; ++slot) {
    const std::string t = "T" + std::to_string(slot);
    const std::string b = "B" + std::to_string(slot);
    // A target icon's children are Frame, Face and Mark in that order, and Mark starts hidden.
    // Ammunition icons have no children.
    json mark = image("Mark");
    mark["active"] = false;
    targets.push_back(image(t, {image("Frame"), image("Face"), mark}));
    ammo.push_back(image(b));
    targetIcons.push_back(ref("HUD/Game/Targets/" + t, "Image"));
    ammoIcons.push_back(ref("HUD/Game/Ammo/Row/" + b, "Image"));
  }
  json crossHairs = json::array();
  json weapons = json::array();
  json weaponRefs = json::array();
  json crossHairRefs = json::array();
  json bulletRefs = json::array();
  json fireRefs = json::array();
  json bloodRefs = json::array();
  json spitRefs = json::array();
  for (int weapon = 0; weapon < 3; ++weapon) {
    const std::string w = std::to_string(weapon);
    crossHairs.push_back(image("Cross" + w));
    crossHairRefs.push_back(ref("HUD/Game/Cross" + w, "Image"));
    for (const char* kind : {"Bullet", "Fire", "Blood", "Spit"}) {
      // Templates start inactive, so they are not part of the visible scene themselves. The names
      // join kind and number, such as "Bullet2" or "Spit0", and the references below must spell
      // them the same way.
      weapons.push_back({{"name", kind + w}, {"active", false}});
    }
    weapons.push_back({{"name", "Weapon" + w}});
    weaponRefs.push_back(ref("Weapon" + w));
    bulletRefs.push_back(ref("Bullet" + w));
    fireRefs.push_back(ref("Fire" + w));
    bloodRefs.push_back(ref("Blood" + w));
    spitRefs.push_back(ref("Spit" + w));
  }
  json masks = json::array();
  json maskRefs = json::array();
  for (int mask = 0; mask < 4; ++mask) {
    // Mask 0 is the one showing before the level looks at the store, which lets a test tell an
    // untouched scene from a stored choice.
    masks.push_back({{"name", "Mask" + std::to_string(mask)}, {"active", mask == 0}});
    maskRefs.push_back(ref("Mask" + std::to_string(mask)));
  }

  // The group starts fully transparent, so the HUD's fade-in has something to change. Ammunition
  // icons sit one level deeper than target icons, under Row, hence paths such as
  // HUD/Game/Ammo/Row/B0.
  json game = {{"name", "Game"},
               {"components", {rect(), {{"type", "CanvasGroup"}, {"alpha", 0}}}},
               {"children",
                {{{"name", "Targets"}, {"components", {rect()}}, {"children", targets}},
                 {{"name", "Ammo"},
                  {"components", {rect()}},
                  {"children", {{{"name", "Row"}, {"components", {rect()}}, {"children", ammo}}}}},
                 text("Coins"),
                 text("CoinsButton"),
                 image("Timer"),
                 image("Flash")}}};
  // The kill captions' templates, and the captions component that copies them.
  json captions = {{"type", "wowText"}};
  for (const char* caption : {"headSHot", "doubleHit", "tripleHip", "explosion", "bamm"}) {
    json shown = text(caption);
    shown["active"] = false;
    game["children"].push_back(shown);
    // The caption's name is both the object's name and the start of the field's name, so "bamm"
    // fills "bammPref". The odd spellings are part of the field names and have to stay.
    captions[std::string(caption) + "Pref"] = ref("HUD/Game/" + std::string(caption));
  }
  // push_back stores a copy, so the captions can be added only after the loop has filled in their
  // references.
  game["components"].push_back(captions);
  for (const json& cross : crossHairs) game["children"].push_back(cross);
  // The win screen's next-level group: its child 1 / 0 / 0 is the shop button's icon.
  const json shop = {
      {"name", "Shop"}, {"components", {rect()}}, {"children", {image("Frame", json::array({image("Icon")}))}}};
  const json play = {
      {"name", "Play"}, {"components", {rect(), {{"type", "CanvasGroup"}}}}, {"children", {image("Next"), shop}}};
  // Neither end screen is marked inactive here, so a test that finds them hidden has seen the
  // level hide them.
  const json win = {
      {"name", "Win"}, {"components", {rect(), {{"type", "CanvasGroup"}}}}, {"children", {text("LevelText"), play}}};
  const json lose = {{"name", "Lose"},
                     {"components", {rect(), {{"type", "CanvasGroup"}}}},
                     {"children", {text("LevelText"), image("Sad1"), image("Sad2")}}};

  json controller = {{"type", "Level"},
                     {"camHolder", ref("CamHolder")},
                     {"cam", ref("CamHolder/Camera", "Camera")},
                     {"gameUI", ref("HUD/Game")},
                     {"winUI", ref("HUD/Win")},
                     {"looseUI", ref("HUD/Lose")},
                     {"PlayButton", ref("HUD/Win/Play")},
                     {"levelTextWin", ref("HUD/Win/LevelText", "Text")},
                     {"levelTextLose", ref("HUD/Lose/LevelText", "Text")},
                     {"sad1", ref("HUD/Lose/Sad1", "Image")},
                     {"sad2", ref("HUD/Lose/Sad2", "Image")},
                     {"coins", ref("HUD/Game/Coins", "Text")},
                     {"coinsButton", ref("HUD/Game/CoinsButton", "Text")},
                     {"zoomTimerImage", ref("HUD/Game/Timer", "Image")},
                     {"flash", ref("HUD/Game/Flash", "Image")},
                     {"humansIcons", targetIcons},
                     {"bulletIcons", ammoIcons},
                     {"crossHair", crossHairRefs},
                     {"weapons", weaponRefs},
                     {"bulletTemplates", bulletRefs},
                     {"bulletFireTemplates", fireRefs},
                     {"bloodPointTemplates", bloodRefs},
                     {"spitPointTemplates", spitRefs},
                     {"bulletPoints", {ref("Muzzle0"), ref("Muzzle1")}},
                     {"masks", maskRefs}};
  // Merges by top-level key: a field given by the caller replaces the whole value above, lists and
  // references included, and a null is kept as an explicit null. It has to run before the
  // controller is copied into the objects.
  controller.update(level);

  // The holder's position and its yaw of 20 degrees are what the set-up tests expect as the
  // resting place and the first aim. The camera refers to Level, which comes later in the list, so
  // references cannot depend on the order of objects.
  json objects = {
      {{"name", "CamHolder"},
       {"position", {0, 2, -17}},
       {"rotation", {0, 20, 0}},
       {"components", {{{"type", "MoveAB"}}}},
       {"children",
        {{{"name", "Camera"},
          {"components",
           {{{"type", "Camera"}},
            {{"type", "CameraCircleFade"}},
            {{"type", "MoveCamera"}, {"level", ref("Level", "Level")}}}},
          {"children",
           {{{"name", "FadePlane"},
             {"components", {{{"type", "MeshRenderer"}, {"mesh", "quad"}, {"materials", {"circle_fade"}}}}}}}}}}}},
      {{"name", "HUD"}, {"components", {{{"type", "Canvas"}}}}, {"children", {game, win, lose}}},
      {{"name", "Muzzle0"}},
      {{"name", "Muzzle1"}},
      {{"name", "Level"}, {"components", {controller}}}};
  // Weapons, templates and masks go in at the top level because their references are bare names
  // with no parent path.
  for (const json& object : weapons) objects.push_back(object);
  for (const json& object : masks) objects.push_back(object);
  return json{{"objects", objects}}.dump();
}

}  // namespace leveltest
