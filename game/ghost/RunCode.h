#pragma once
// RunCode: a run as a short text a player copies and pastes — a GhostRecord's bytes in
// URL-safe base64 (A-Z a-z 0-9 - _). Without the input log it names the road (content
// version, scene, seed, car: drive the same road); with it, a ghost to race, which the game
// re-simulates before showing it, so the distance it claims is checked. The best run kept per
// scene is stored in the same form.

#include "game/ghost/GhostRecord.h"

#include <string>

namespace RunCode {

/// Longest text read (characters); a record's bytes come to at most 4/3 of its own limit.
inline constexpr size_t kMaxLength = GhostRecord::kMaxBytes / 3 * 4 + 4;

std::string Write(const GhostRecord& record, bool withLog);
/// Reads a code (spaces and line breaks around it ignored); false with `error` when it is
/// not one (too long, a character outside the alphabet, a damaged or hostile record).
bool Read(const std::string& text, GhostRecord& out, std::string& error);

}  // namespace RunCode
