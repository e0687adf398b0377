// The movie player: plays one movie of the video folder into a DirectDraw
// surface, frame by frame, until it ends or the player stops it. It runs its
// own message loop: before the first frame no message is taken; after it, a
// click, a key or WM_QUIT stops the movie (WM_QUIT is posted again for the
// main loop), and every other message is dispatched as usual.
#pragma once

#include <cstdint>
#include <string>

class IDirectDrawSurface4;
class audioDriver_i;

// Movies play their sound through driver (null: no movie sound). Called
// whenever audio is opened or closed. Always true.
bool SetMovieSoundDriver(audioDriver_i* driver);
// Opens the movie at path as the one open movie (closing one left open);
// false, with the decoder's reason on the debug output, when it cannot.
bool OpenMovie(const char* path);
// Decodes the next frame, copies it to (x, y) of the surface (clipped to it)
// and shows it. False once the last frame was shown (or with no movie open).
bool DecodeMovieFrame(IDirectDrawSurface4* surface, int32_t x, int32_t y);
// Closes the open movie, if any. Always true.
bool CloseMovie();

// Plays the file of that name in the video folder into the surface at
// (x, y). False when it cannot be opened (nothing is shown), else true when
// the movie has ended or was stopped.
bool PlayMovie(IDirectDrawSurface4* surface, const char* fileName, int32_t x, int32_t y);

// The configured video folder ("Video\" until set): used as it is when it is
// an absolute path (a drive letter and colon, or a leading '/'), else after
// the program's folder.
void SetVideoFolder(const char* folder);
// The path PlayMovie opens for a file name.
std::string MoviePath(const char* fileName);
