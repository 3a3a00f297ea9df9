#pragma once

#include <optional>
#include <string>

#include "app/ScriptClick.h"
#include "app/ScriptEvent.h"

namespace platform {
class Input;
class World;
}  // namespace platform

namespace app {

// The automated player's turn on a win screen, before it presses NEXT, played
// through the same buttons a finger presses: it answers the bonus box (claims
// the weapon it offers; watches the rewarded ad behind x2 when that fills the
// box; otherwise no-thanks, or OK after an x2), then opens the
// shop, buys the cheapest weapon or mask the wallet affords and does not own
// yet (equipping it, as buying does), and closes the shop again. After a claim
// it buys no weapon, so that the next level is played with the claimed one.
class WinScreenTurn {
 public:
  enum class Progress { Busy, Done };

  explicit WinScreenTurn(platform::World& world) noexcept : world_(world), clicker_(world) {}

  Progress Step(platform::Input& input, double realTime);

  // What the turn did, for the level's line: " claimed bonus weapon 2 bought mask 1 (50)", or nothing.
  [[nodiscard]] const std::string& Notes() const noexcept { return notes_; }
  // The wallet as the win left it, before anything was bought.
  [[nodiscard]] std::optional<int> WalletAfterWin() const noexcept { return walletAfterWin_; }

 private:
  enum class Stage { BonusBox, OpenShop, Choose, Browse, Buy, CloseShop, Done };
  enum class Shelf { Weapons, Masks };

  [[nodiscard]] bool Offered(const char* componentType, const char* operation) const;
  void Click(std::string selector, double realTime);
  void AnswerBonusBox(double realTime);
  [[nodiscard]] bool X2WouldFillTheBox() const;
  void Choose(double realTime);
  void Browse(double realTime);
  void Buy();
  // The browse position of the shelf's menu; -1 when the menu is not there.
  [[nodiscard]] int Browsed() const;
  [[nodiscard]] std::string MenuType() const { return shelf_ == Shelf::Weapons ? "WeaponMenu" : "MaskMenu"; }

  platform::World& world_;
  ScriptClick clicker_;
  std::optional<ScriptEvent> click_;
  Stage stage_ = Stage::BonusBox;
  // Real time the interface needs after a press (a tween, a routine's wait) before the next look at it.
  double readyAt_ = 0.0;
  bool claimed_ = false;
  // x2 is pressed once a win screen at most, so an ad that fails to show cannot hold the player there.
  bool watchedX2_ = false;
  Shelf shelf_ = Shelf::Weapons;
  int wanted_ = 0;
  int price_ = 0;
  std::optional<int> walletAfterWin_;
  std::string notes_;
};

}  // namespace app
