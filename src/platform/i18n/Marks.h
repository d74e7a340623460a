#pragma once
// Marks for player-visible English texts, which tools/i18n/update_pot.sh extracts into the catalog
// template. A marked text stays English in the code: it is the catalog entry's id, looked up in the
// player's language where it is shown, so a change of language redraws it.
//   N_("Play again")                 mark only (labels, constants, tables)
//   NP_("%d coin", "%d coins")       mark a text with plural forms; expands to both arguments
//   _("Play again")                  look it up now, for a text shown at once and never redrawn
// A comment starting "TRANSLATORS:" just above a mark goes to the translators with it.
#include "platform/i18n/Catalog.h"
#include "platform/i18n/Entry.h"

#define N_(text) text
#define NP_(one, other) one, other
#ifndef _
#define _(text) ::eng::i18n::Lookup(text)
#endif
