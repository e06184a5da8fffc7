// What the hole-end panels ask of the hole they sit in: the dimming cover, the course table's and the
// release notice's openers (the hole's menu), the retry offer (its dialog). A panel outside a hole asks
// nothing and nothing happens.
#pragma once

namespace HoleLink {

// Dims (true) or clears (false) the hole behind a panel over `time` seconds.
void FadeCover(bool isOn, float time);
// The course table listing `target` holes, opened from the hole end.
void ResultOpen(int target);
// The notice of a reward the coins have reached, if one is due.
void ReleaseOpen();
// Puts the ball back where it lay before the last shot, adds a stroke and checks the stroke limit.
void PutBackWithPenalty();
// Clears the hole's flag that props read while a reset is carried out.
void EndReset();

// The retry offer after a give-up. Open returns false when the hole has no offer to make: the give-up stands.
bool OpenRetry();
// Whether the player declined it; true when there is no offer to wait for.
bool RetryDeclined();

}  // namespace HoleLink
