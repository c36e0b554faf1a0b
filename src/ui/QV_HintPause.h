#pragma once
// The program-wide pause before a hint shows. Some controls want their hints quicker or slower
// than the rest while the mouse is over them; Qt reads the pause from the style.

// Sets the pause in milliseconds for every hint from now on.
void SetHintPause(int Ms);
// The pause the style gives now.
int HintPause();
