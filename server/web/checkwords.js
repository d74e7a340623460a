// The class's headline check in words, judged as the game judges one player's: better only when
// telling real from fake rose without a move toward doubting real news, and such a move always said.
'use strict';

const kBiasMargin = 0.25;
const kCheckNames = { 1: 'Before', 2: 'After', 3: 'Later' };

function classCheckWords(means) {
  const before = means.find((m) => m.number === 1);
  const after = [...means].reverse().find((m) => m.number > 1);
  if (!before) return 'No one has taken the first headline check yet.';
  if (!after) return 'The first check is in; the change shows once students take the next one.';
  const sharper = after.d_prime > before.d_prime;
  const moreSuspicious = after.c - before.c > kBiasMargin && after.real_detected < before.real_detected;
  if (moreSuspicious && sharper) return 'The class spotted fakes better, but also grew more suspicious of real news.';
  if (moreSuspicious) return 'The class grew more suspicious of real news too: doubting everything is not the same as telling real from fake.';
  if (sharper) return 'The class got better at telling real from fake.';
  return 'No clear change yet in telling real from fake.';
}

if (typeof module !== 'undefined') module.exports = { classCheckWords, kCheckNames };
