// The results' timeline of the run controller: a report is taken (the first of each play), recorded
// and explained, the results screen counts the points, lives and coins, and then the next mini-game
// is drawn or the run goes back to the menu.
#include "run/GameManager.h"

#include "names/GameNames.h"
#include "profile/Wallet.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "run/InstructionCaption.h"
#include "run/MiniGame.h"
#include "platform/app/Announcer.h"
#include "run/ResultsWords.h"
#include "profile/ClassMembership.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"
#include "profile/Saturating.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"
#include "platform/i18n/Marks.h"

namespace {

// One win is worth three coins at the end of the run: 300 points / 100 points per coin.
constexpr int kWinPoints = 300;
constexpr float kPlaytimeBonusSeconds = 5;
constexpr int kPointsPerCoin = 100;
// The count-ups run i from 1 to 9, so ten keys give nine steps, about 0.45 seconds at 0.05 seconds
// a step.
constexpr int kCountUpKeys = 10;
constexpr double kCountUpFrameSeconds = 0.05;

}  // namespace

// ---- a report --------------------------------------------------------------------------------------

bool GameManager::AcceptReport() {
  // Both report handlers call this before anything else. A second report that got past it would
  // take another life or add the win points again.
  if (playReported_) {
    eng::Log::Info("Ignored a second result for " +
                   (lastPlay_ ? lastPlay_->gameName : std::string("an unregistered mini-game")));
    return false;
  }
  playReported_ = true;
  return true;
}

void GameManager::LogCurrentMiniGame(bool win) {
  // The level that was played is kept before Log runs, since a win raises the mini-game's level.
  // GameOver pairs these entries with gameData.miniGames by index. Practice plays are left out,
  // and GameOver does nothing in practice either.
  if (!practiceMode) playedLevels_.push_back(playedLevel_);
  if (MiniGame* live = currentMiniGame.get()) {
    live->Log(win, timeUsed, gameData);
    // The copy takes over the level as it stands after logging, so lastPlay_ and the live
    // mini-game agree on it.
    if (lastPlay_) lastPlay_->difficultyLevel = live->difficultyLevel;
  } else if (lastPlay_) {
    // The mini-game is already gone, so its remembered copy writes the entry and the level by
    // itself.
    lastPlay_->Log(win, timeUsed, world().prefs(), gameData);
  }
}

void GameManager::MiniGameWin() {
  if (!AcceptReport()) return;
  StopTimeTick();
  SetScoreDisplayShown(false);
  // The raised level and the play time are one change.
  world().prefs().Transaction([&] {
    LogCurrentMiniGame(true);
    // A win never ends the run, so this adds the play time and leaves the high score and coins
    // alone.
    SaveResult(false);
  });
  eng::Log::Info("You won the minigame!");
  SetLabel(afterGameInfo, N_("Good job!"));
  // The points go in before ExplainResult, which works out the round's gain as playerScore -
  // scoreAtStart_. With 400 at the start and 700 now, the card says 300.
  AddPoints(kWinPoints);
  ExplainResult(true);
  StartRoutine(AfterGameScreen(false));
  world().SendMessage(world().Find(names::kAudioPlayerPath), names::kAfterGame, true);
}

void GameManager::MiniGameFailed() {
  if (!AcceptReport()) return;
  StopTimeTick();
  LogCurrentMiniGame(false);
  SetScoreDisplayShown(false);
  eng::Log::Info("You failed the minigame!");
  // This headline is provisional: on the last life GameOver replaces it, and SaveResult may then
  // replace it again through HighScores.
  SetLabel(afterGameInfo, N_("Ouch!"));
  ExplainResult(false);
  if (!practiceMode) {
    // The life goes before GameOver, SaveResult and AfterGameScreen look at playerlifes. With one
    // life left it drops to 0, and all three treat the run as over.
    --playerlifes;
    eng::Object* holder = world().Find(names::kGooglePlayServicesPath);
    if (auto* services = holder ? holder->GetComponent<GooglePlayServices>() : nullptr) {
      services->IncrementAchiement(std::string(GPGSIds::achievement_never_give_up), 1);
    } else {
      eng::Log::Info("No /GooglePlayServices: achievement report skipped");
    }
    eng::Log::Info(std::to_string(playerlifes) + " Lifes left");
    if (playerlifes <= 0) GameOver();
  }
  // This comes after GameOver on purpose of order: HighScores, called inside, may overwrite "Game
  // Over!" with "New highscore!", and AfterGameScreen reads whichever headline is left.
  SaveResult(playerlifes < 1);
  StartRoutine(AfterGameScreen(playerlifes < 1));
  world().SendMessage(world().Find(names::kAudioPlayerPath), names::kAfterGame, false);
}

// Callers set the headline first, because the announcer speaks afterGameInfo as it stands at this
// moment.
void GameManager::ExplainResult(bool win) {
  if (InstructionCaption* caption = instructionCaption.get()) caption->Hide();
  ResultsWords* words = resultsWords.get();
  if (!words) return;
  const MiniGame* live = currentMiniGame.get();
  ResultsWords::Round round;
  round.win = win;
  // A reason and a right answer exist only for a loss whose mini-game is still alive. Otherwise
  // these three stay empty and the results words get no explanation to show.
  round.reason = win || !live ? std::string() : lastTeaching_.Reason(live->lossReason());
  round.answer = win || !live ? std::string() : live->RightAnswer();
  round.shownAnswer = win || !live ? std::string() : live->ShownRightAnswer();
  if (!round.reason.empty()) eng::Log::Info("Why: " + round.reason);
  if (!round.answer.empty()) eng::Log::Info("Right answer: " + round.answer);
  round.lesson = lastTeaching_.lesson;
  round.practice = practiceMode;
  round.level = playedLevel_;
  round.pointsAdded = playerScore - scoreAtStart_;
  round.speed = roundSpeed_;
  words->Show(round);
  eng::announcer::Say(ResultsWords::Spoken(round, afterGameInfo ? afterGameInfo->text : "", playerScore));
}

// ---- points, coins and game over --------------------------------------------------------------------

void GameManager::AddPoints(int points) {
  // The score itself changes at once; the routine only animates the labels, so code that reads
  // playerScore next already sees the new total.
  playerScore += points;
  StartRoutine(AnimatePoints(points));
}

eng::Routine GameManager::AnimatePoints(int pointsToAdd) {
  for (int i = 1; i < kCountUpKeys; ++i) {
    // playerScore already includes the points, so they are taken off again to find the start. The
    // shrinking divisor makes the count speed up and land exactly: for 300 points on top of 400 it
    // shows 433, then 437, reaches 550 at i = 8 and 700 at i = 9.
    const int shown = (playerScore - pointsToAdd) + pointsToAdd / (kCountUpKeys - i);
    // TRANSLATORS: the score in the round's top bar; 1 line, about 16 characters.
    SetLabel(scoreText, eng::i18n::Tr(N_("Points: %d"), shown));
    // TRANSLATORS: the score on the results card, in large type; 1 line, about 12 characters.
    SetLabel(scoreText2, eng::i18n::Tr(N_("%d score"), shown));
    co_await eng::WaitSeconds(kCountUpFrameSeconds);
  }
}

eng::Routine GameManager::AnimateCoins(int coins) {
  // The pause gives the coin display, which AfterGameScreen switches on right after starting this
  // routine, a second before the figures move.
  co_await eng::WaitSeconds(1);
  for (int i = 1; i < kCountUpKeys; ++i) {
    // The same accelerating division as for the points, from zero: 7 coins show 0, 0, 1 and so on,
    // then 3 and finally 7.
    SetLabel(coinsText, std::to_string(coins / (kCountUpKeys - i)));
    co_await eng::WaitSeconds(kCountUpFrameSeconds);
  }
}

void GameManager::HighScores() {
  eng::PrefStore& prefs = world().prefs();
  // Only a strictly higher score counts, so equalling the record keeps the old headline, and a
  // first run with 0 points sets no record.
  if (playerScore > prefs.GetInt(keys::HighScore, 0)) {
    prefs.SetInt(keys::HighScore, playerScore);
    SetLabel(afterGameInfo, N_("New highscore!"));
  }
  // Read back after the update, so the card shows this run's score when it has just become the
  // best.
  if (ResultsWords* words = resultsWords.get()) words->ShowRunOver(prefs.GetInt(keys::HighScore, 0));
  world().SendMessage(world().Find(names::kGooglePlayServicesPath), names::kPostScore, playerScore);
}

void GameManager::GameOver() {
  if (practiceMode) return;
  eng::Log::Info("Game over!");
  SetLabel(afterGameInfo, N_("Game Over!"));
  eng::Log::Info(eng::JsonText(gameData));
  std::vector<class_membership::PlayedGame> games;
  for (size_t i = 0; i < gameData.miniGames.size(); ++i) {
    const MiniGameData& m = gameData.miniGames[i];
    // Uses the level the round was played at, and falls back on the recorded level when
    // playedLevels_ is shorter than the record.
    games.push_back({m.name, i < playedLevels_.size() ? playedLevels_[i] : m.difficultyLevel, m.win});
  }
  class_membership::ReportRun(world(), playerScore, games);
}

void GameManager::PayCoins(int coins) {
  eng::Object* holder = world().Find(names::kWalletServicePath);
  if (Wallet* wallet = holder ? holder->GetComponent<Wallet>() : nullptr) {
    wallet->AddCoins(coins);
  } else {
    // Without a wallet the coins are dropped, not kept for later; the warning is the only trace of
    // them.
    eng::Log::Warning("No Wallet at /WalletService: " + std::to_string(coins) + " coins not paid");
  }
}

// The animator sits two levels above the coin label, on its parent's parent. Moving the label in
// the scene breaks this walk, and the result is then null, which callers must test.
eng::Animator* GameManager::CoinDisplay() const {
  const eng::Text* label = coinsText.get();
  const eng::Object* parent = label ? label->object().parent() : nullptr;
  const eng::Object* display = parent ? parent->parent() : nullptr;
  return display ? display->GetComponent<eng::Animator>() : nullptr;
}

// The round's points and its level pill come and go together: the results card says both.
void GameManager::SetScoreDisplayShown(bool shown) {
  for (eng::Text* label : {scoreText.get(), levelText.get()}) {
    if (eng::Object* display = label ? label->object().parent() : nullptr) display->SetActive(shown);
  }
}

// The play time and, when the run is over, its whole reward are one change at the moment the
// mini-game ends, so a kill, a closed window or a quit during the results cannot count the run and
// lose its coins; the coins still count up on screen in AfterGameScreen.
void GameManager::SaveResult(bool gameOver) {
  eng::PrefStore& prefs = world().prefs();
  prefs.Transaction([&] {
    // Each play adds five seconds to its clock time, in practice too: a round of 12.5 seconds adds
    // 17.5.
    prefs.SetFloat(keys::PlaytimeTotal, prefs.GetFloat(keys::PlaytimeTotal, 0) + timeUsed + kPlaytimeBonusSeconds);
    // From here on is the reward of a finished run. Practice ends here, even when the caller
    // passes gameOver as true.
    if (!gameOver || practiceMode) return;
    HighScores();
    prefs.SetInt(keys::PlayedGamesTotal, SaturatingAdd(prefs.GetInt(keys::PlayedGamesTotal, 0), 1));
    // Whole coins only: 750 points pay 7, and the other 50 points are lost.
    PayCoins(playerScore / kPointsPerCoin);
  });
}

eng::Routine GameManager::AfterGameScreen(bool gameOver) {
  if (eng::Animator* coins = CoinDisplay()) coins->SetBool(run_names::kShowCoins, false);

  // The headline doubles as the result. The texts compared below must match those set in
  // MiniGameWin and HighScores, or the character takes the losing pose after a win.
  const auto headline = [this] { return afterGameInfo ? afterGameInfo->text : std::string(); };
  const auto showWin = [this](bool win) {
    eng::Animator* character = afterGameCharacter.get();
    if (!character) return;
    character->SetBool(run_names::kWin, win);
    if (player_settings::CalmMotion(world().prefs())) {
      character->StopAll();
      character->SetTrigger(win ? run_names::kCalmWin : run_names::kCalmLoss);
    }
  };

  // Practice shows its own panel and stops there: no lives, no coins and no next mini-game follow
  // from this routine.
  if (practiceMode) {
    SetShown(inGamePanel, false);
    SetShown(afterGamePanel, true);
    SetShown(timeLeftClock, false);
    SetShown(practiceAfterGamePanel, true);
    showWin(headline() == N_("Good job!"));
    co_return;
  }

  co_await WhilePaused();
  SetShown(afterGamePanel, true);
  SetShown(practiceAfterGamePanel, false);
  SetShown(timeLeftClock, false);
  // A record set on the last life is shown as a win, although the mini-game itself was lost.
  showWin(headline() == N_("Good job!") || headline() == N_("New highscore!"));
  co_await eng::WaitSeconds(0.5);

  // The pause is tested again before each stage, because the run may have been paused during the
  // wait before it.
  co_await WhilePaused();
  for (int i = 0; i < kStartLives; ++i) {
    // Icons from index playerlifes upward are hidden: with 1 life left, index 0 stays and the rest
    // go. The size test covers a scene with fewer icons than kStartLives.
    if (i >= playerlifes && i < static_cast<int>(lifes.size())) SetShown(lifes[static_cast<size_t>(i)], false);
  }
  if (gameOver) {
    // The same division as in SaveResult, so the display ends on the amount paid. This is for
    // show; paying here as well would give the coins twice.
    const int coins = playerScore / kPointsPerCoin;
    StartRoutine(AnimateCoins(coins));
    if (eng::Animator* display = CoinDisplay()) display->SetBool(run_names::kShowCoins, true);
  }
  co_await eng::WaitSeconds(2);

  co_await WhilePaused();
  if (!gameOver) {
    LoadRandomMiniGame();
    co_return;
  }
  // Together with the 2 seconds above this leaves about 3.4 seconds, while the coin count needs
  // about 1.45, so the final figure can be read before scene 0 loads.
  co_await eng::WaitSeconds(1.4);
  StartRoutine(LoadSceneAsync(0));
}
