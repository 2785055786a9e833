#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace content {

// The one-shot effect templates, each an Effect on the root with its main particle burst and a
// KivObjectHolder of variants (index: the variant shown).
//   BreakBlock     dust and flying chunks: 0 wood, 1 stone, 2 brick
//   CrushDead      a splat and a puff of dark smoke: 0 green, 1 purple
//   CoinGetPlayer  golden sparkles rising round the player: 0 a golden ring, 1 a white star burst
//   CoinGetItem    a coin popping up in a sparkle: 0 one coin, 1 a little pile
const platform::Prefab& BreakBlockEffectPrefab();
const platform::Prefab& CrushDeadEffectPrefab();
const platform::Prefab& CoinGetPlayerEffectPrefab();
const platform::Prefab& CoinGetItemEffectPrefab();

// The four in EffectManager::EEffectType order, for the effect manager's settings.
std::vector<platform::Prefab> EffectPrefabs();

}  // namespace content
