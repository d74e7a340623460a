#include "profile/Wallet.h"

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "profile/Saturating.h"

eng::Ref<Wallet> Wallet::WalletInstance;

Wallet::Wallet() {
  Receive(names::kAddCoins, std::function<void(int)>([this](int coins) { AddCoins(coins); }));
}

void Wallet::Awake() {
  if (WalletInstance && WalletInstance.get() != this) {
    world().Destroy(&object());
    return;
  }
  WalletInstance = this;
}

void Wallet::Start() {
  if (WalletInstance.get() == this) world().DontDestroyOnLoad(object());
}

int Wallet::GetCoins() { return world().prefs().GetInt(keys::Coins, 0); }

void Wallet::AddCoins(int coins) {
  world().prefs().SetInt(keys::Coins, SaturatingAdd(GetCoins(), coins));
  UpdateCurrency();
}

bool Wallet::RemoveCoins(int coins) {
  // Widened so that a huge price cannot wrap around into an affordable one.
  if (static_cast<long long>(GetCoins()) - coins < 0) {
    eng::Log::Info("Purchase failed, not enough coins!");
    return false;
  }
  world().prefs().SetInt(keys::Coins, SaturatingAdd(GetCoins(), -static_cast<long long>(coins)));
  eng::Log::Info("Purchase succesful");
  UpdateCurrency();
  return true;
}

void Wallet::UpdateCurrency() {
  // Only the menu shows the balance; during a mini-game or on the results screen nobody listens,
  // the stored balance is what counts and the menu reads it when it next starts.
  if (balanceChanged.Emit(GetCoins()) == 0) eng::Log::Warning("Failed to update currency texts");
}
