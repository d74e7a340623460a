/*
 * Joins the given settings with the content files and skin pictures.
 */
#include "menu/MenuData.h"

MenuData MenuData::Load(Settings settings) {
  MenuData data{MenuContent::Load(), std::move(settings), {}};
  data.skinSets = SkinManager::LoadSkinSets();
  return data;
}
