#pragma once
// The notice the game-service wrapper shows when sign-in fails, with Try again (signs in again) and
// OK (puts it away). The notice belongs to the menu: it puts itself away when a mini-game loads.
#include "platform/core/World.h"

class GooglePlayServices;

class SignInNotice : public eng::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  int shownInScene_ = -1;
};

// Builds the notice, hidden, as the first child of the wrapper's object (where the wrapper looks for it).
eng::Object& BuildSignInNotice(eng::World& world, GooglePlayServices& services);
