#pragma once
// The coin balance, always read from and written to the store ("coins"). On /WalletService.
#include "platform/core/World.h"

class Wallet : public eng::Component {
 public:
  static eng::Ref<Wallet> WalletInstance;

  int GetCoins();
  void AddCoins(int coins);
  bool RemoveCoins(int coins);

  void Awake() override;

 private:
  void UpdateCurrency();
};
