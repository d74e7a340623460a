#pragma once
// The coin balance, always read from and written to the store ("coins"). On /WalletService.
//
// The balance is never kept in memory, so every reader (the shop, the menu labels, the run's payout)
// sees a change at once. The first wallet keeps its object alive across loads; the copy every later
// menu load brings removes its whole object, SkinManager included. The first copy claims
// WalletInstance as it wakes but moves its object to the kept-alive roots only in Start, before its
// first frame: moving a root while the world is still waking a freshly built scene would make that
// walk pass over the root built after it.
#include "platform/core/Signal.h"
#include "platform/core/World.h"

class Wallet : public eng::Component {
 public:
  static eng::Ref<Wallet> WalletInstance;

  Wallet();

  int GetCoins();
  // Any amount is accepted as it is; also the by-name message "AddCoins" with one int.
  void AddCoins(int coins);
  // True when the coins were taken; the balance never goes below 0.
  bool RemoveCoins(int coins);

  // Told the new balance after every change (the menu's labels listen).
  eng::Signal<int> balanceChanged;

  void Awake() override;
  void Start() override;

 private:
  void UpdateCurrency();
};
