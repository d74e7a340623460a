#pragma once
// /GooglePlayServices as the menu brings it: the GooglePlayServices wrapper, and as its first child
// the notice it shows when sign-in fails, with Try again (signs in again) and OK (puts it away).
// The notice belongs to the menu: it puts itself away when a mini-game loads.
#include "platform/core/World.h"

class SignInNotice : public eng::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  int shownInScene_ = -1;
};

// Builds the object, notice hidden; later copies remove themselves as the wrapper starts.
eng::Object& BuildGooglePlayServices(eng::World& world);
