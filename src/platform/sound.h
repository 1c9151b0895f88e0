// The console bell.
#pragma once

// One ring of the bell (the screens ring it in pairs): a short tone through
// the window's audio, nothing headless; traced as "beep" in both.
void sound_beep();
