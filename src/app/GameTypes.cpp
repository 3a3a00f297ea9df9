/*
 * Tells a world which component types exist and builds the list of folders its assets come from.
 * GameRun registers the types right after making the world, and only then makes the loader from
 * the folders and loads the first scene. The loader's paths are also what GameAudio lists sounds
 * from, so scenes and sounds share one set of folders. A new component needs its header included
 * above and a line in RegisterAll.
 */
#include "app/GameTypes.h"

#include "actors/AnimShootingStop.h"
#include "actors/Bag.h"
#include "actors/BarrelColorExplode.h"
#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/FindParentScript.h"
#include "actors/Giraff.h"
#include "actors/KillerRotator.h"
#include "actors/MarkerShape.h"
#include "actors/GetEnemys.h"
#include "actors/CloudsMove.h"
#include "actors/MoveAB.h"
#include "actors/PathFollower.h"
#include "actors/RoadRotator.h"
#include "actors/Rotator.h"
#include "actors/SetRedColor.h"
#include "actors/TargetLook.h"
#include "actors/TriggerAction.h"
#include "ads/InterstitialCom.h"
#include "ads/MyAds.h"
#include "ads/MyMediationAds.h"
#include "ads/RewardCom.h"
#include "analytics/LevelLengthTimer.h"
#include "analytics/MyAnalytics.h"
#include "analytics/MyAttribution.h"
#include "analytics/MyBuildSettings.h"
#include "analytics/MyInstallTracker.h"
#include "analytics/MySocialAnalytics.h"
#include "effects/Blood.h"
#include "effects/DestroySelf.h"
#include "effects/Effect.h"
#include "effects/Marks.h"
#include "effects/MarksOnCam.h"
#include "effects/PlayOnFloor.h"
#include "effects/UnparentOnStart.h"
#include "effects/WaitOnStart.h"
#include "effects/particleStop.h"
#include "effects/wowText.h"
#include "events/GameInput.h"
#include "events/Hint.h"
#include "events/MyPlayerSettings.h"
#include "events/MyProjectQuality.h"
#include "events/MyQualitySettings.h"
#include "flow/IntRandom.h"
#include "flow/Level0.h"
#include "flow/LevelIDOnStart.h"
#include "flow/ScenesManager.h"
#include "effects/CameraCircleFade.h"
#include "level/Level.h"
#include "level/MoveCamera.h"
#include "platform/core/ComponentTypes.h"
#include "platform/engine/EngineTypes.h"
#include "shop/Bonus.h"
#include "shop/BonusMenu.h"
#include "shop/CoinsAnim.h"
#include "shop/MaskMenu.h"
#include "shop/SkinSelect.h"
#include "shop/SwitchButtons.h"
#include "shop/WeaponMenu.h"
#include "ui/AnchorButton.h"
#include "ui/BackgroundWidth.h"
#include "ui/ButtonsColor.h"
#include "ui/BulletIcon.h"
#include "ui/ComfortPanel.h"
#include "ui/Help.h"
#include "ui/InteractableColor.h"
#include "ui/LevelCanvasButtons.h"
#include "ui/LoseReason.h"
#include "ui/alphaBlink.h"
#include "ui/leftButton.h"
#include "ui/MainMenu.h"
#include "ui/ScopeView.h"
#include "ui/SettingSwitch.h"
#include "ui/SoundPref.h"
#include "ui/VibroPref.h"
#include "ui/VibzUI.h"

namespace app {

void GameTypes::RegisterAll(platform::ComponentTypes& types) {
  // The registry belongs to one world, so each new world needs this whole call again. The engine's
  // types go in first, ahead of the game's.
  platform::EngineTypes::RegisterAll(types);
  // The game's own component types join here as they are written.
  types.Register<Tarnwick::Scripts::MyAds::MyAds>();
  types.Register<Tarnwick::Scripts::MyAds::MyMediationAds>();
  types.Register<InterstitialCom>();
  types.Register<RewardCom>();
  // MyAnalytics is both a namespace and a class inside it, so the name has to be written twice to
  // reach the class. MyAds above follows the same pattern.
  types.Register<Tarnwick::Scripts::MyAnalytics::MyAnalytics>();
  types.Register<Tarnwick::Scripts::MyAnalytics::LevelLengthTimer>();
  types.Register<Tarnwick::Scripts::MyAnalytics::MyAttribution>();
  types.Register<Tarnwick::Scripts::MyAnalytics::MySocialAnalytics>();
  types.Register<Tarnwick::Scripts::MyAnalytics::MyInstallTracker>();
  // This one lives in the Settings namespace with the three types at the end of the list, although
  // its header is under analytics/.
  types.Register<Tarnwick::Scripts::Settings::MyBuildSettings>();
  // GameStatics resets this class as well. Registration and reset are separate lists: a component
  // with static fields belongs in both, while LevelShared and GlobalEventsMaitenance are reset
  // there without being registered here.
  types.Register<ScenesManager>();
  types.Register<Level0>();
  types.Register<LevelIDOnStart>();
  types.Register<IntRandom>();
  types.Register<Level>();
  types.Register<CameraCircleFade>();
  types.Register<MoveCamera>();
  types.Register<DestroySelf>();
  types.Register<wowText>();
  types.Register<Blood>();
  types.Register<Marks>();
  types.Register<MarksOnCam>();
  types.Register<particleStop>();
  types.Register<WaitOnStart>();
  types.Register<UnparentOnStart>();
  types.Register<PlayOnFloor>();
  types.Register<Effect>();
  types.Register<Enemy>();
  types.Register<Citizen>();
  types.Register<GetEnemys>();
  types.Register<AnimShootingStop>();
  types.Register<Bag>();
  types.Register<Giraff>();
  types.Register<TargetLook>();
  types.Register<MarkerShape>();
  types.Register<KillerRotator>();
  types.Register<FindParentScript>();
  types.Register<PathFollower>();
  types.Register<RoadRotator>();
  types.Register<MoveAB>();
  types.Register<Rotator>();
  types.Register<CloudsMove>();
  types.Register<BarrelColorExplode>();
  types.Register<SetRedColor>();
  types.Register<TriggerAction>();
  types.Register<CoinsAnim>();
  // The three menus are in the Menu namespace, but Bonus below is not. Bonus and Menu::BonusMenu
  // are different types and each needs its own line.
  types.Register<Menu::WeaponMenu>();
  types.Register<Menu::MaskMenu>();
  types.Register<Menu::BonusMenu>();
  types.Register<SwitchButtons>();
  types.Register<SkinSelect>();
  types.Register<Bonus>();
  types.Register<MainMenu>();
  types.Register<SoundPref>();
  types.Register<VibroPref>();
  types.Register<SettingSwitch>();
  types.Register<ComfortPanel>();
  types.Register<VibzUI>();
  types.Register<Help>();
  types.Register<ScopeView>();
  types.Register<BulletIcon>();
  types.Register<LoseReason>();
  types.Register<AnchorButton>();
  types.Register<BackgroundWidth>();
  types.Register<ButtonsColor>();
  types.Register<InteractableColor>();
  types.Register<LevelCanvasButtons>();
  types.Register<alphaBlink>();
  types.Register<leftButton>();
  types.Register<Tarnwick::Scripts::Utils::GameInput>();
  types.Register<Tarnwick::Scripts::Utils::Hint>();
  types.Register<Tarnwick::Scripts::Settings::MyPlayerSettings>();
  types.Register<Tarnwick::Scripts::Settings::MyQualitySettings>();
  types.Register<Tarnwick::Scripts::Settings::MyProjectQuality>();
}

// The extra folder goes ahead of the built-in one. With extraAssets set to "mods" the list is
// "mods" and then SNIPER_ASSET_DIR; with it empty the list holds SNIPER_ASSET_DIR alone.
platform::AssetPaths GameTypes::AssetFolders(const std::filesystem::path& extraAssets) {
  std::vector<std::filesystem::path> folders;
  // An empty path joined with a file name gives just that relative name, which would be looked up
  // in the working directory, so it is left out of the list.
  if (!extraAssets.empty()) folders.push_back(extraAssets);
  // Added whatever the options say, so the list is never empty. The value is fixed when the
  // program is built, not chosen for each run.
  folders.emplace_back(SNIPER_ASSET_DIR);
  // The vector is local and not used again, so its contents are handed over rather than copied.
  return platform::AssetPaths(std::move(folders));
}

}  // namespace app
