// What the hole-end panels ask of the hole they sit in. The dimming cover, the course table's and the release
// notice's openers belong to the hole's menu and the retry offer to its dialogs; those are reached by their
// registered names, so a hole without them still ends. Where the hole's controller has no opener of its own,
// the panel opens the table or the notice it holds directly.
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
