// The sound output that the audio library hands out from Audio_Init, through
// which a movie plays its sound track. The movie decoder sees only this
// interface, so it needs nothing else of the audio library.
#pragma once

#include <cstddef>
#include <cstdint>

class audioDriver_i {
public:
    // Plays frames x channels interleaved signed 16-bit samples at rate Hz
    // from their start, once, replacing a track that plays. The samples are
    // copied. False when the track cannot be played (nothing then sounds).
    virtual bool PlayTrack(const int16_t* samples, size_t frames, int32_t rate, int32_t channels) = 0;
    // Ends the track at once; nothing when none plays.
    virtual void StopTrack() = 0;

protected:
    virtual ~audioDriver_i() = default;
};
