// The audio library's default sound output, over SDL_mixer.
#pragma once

#include "TFXAudioBackend.h"

// The one SDL_mixer output of the process.
audioBackend_i& SdlMixerBackend();
