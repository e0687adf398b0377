// Helpers for the render engine's tests, benchmark and fuzz entry point: PNG
// files of 5-6-5 pictures (the golden images are PNG, so a person can look at
// them), a sample map that holds every terrain, river, road and hill the
// view draws, and an engine started headless with that map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TFXRendrMesh.h"

class IDirectDraw4;
class IDirectDrawSurface4;

namespace rendrkit {

// A 5-6-5 picture, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

// 8-bit RGB PNG of a picture (each 5-6-5 channel widened by shifting), and
// back; reading accepts only what WritePng writes (8-bit RGB, no interlace)
// and turns the colours back into the same 5-6-5 pixels.
bool WritePng(const std::string& path, const Picture& picture);
bool ReadPng(const std::string& path, Picture& out);

// The number of pixels that differ, and a picture of the differences.
int CountDifferences(const Picture& a, const Picture& b, Picture* marked = nullptr);

// The sample map.
rendr::TerrainMesh SampleMesh();
// The same map as an art-map file's 17,245 bytes.
std::vector<uint8_t> SampleArtMapBytes();

// An equipment file ("TFXEquip.XC") of 20 records: number n (1..11) is of
// class n with attack n + 4, defence 12 - n and move n % 7 + 3 (in the
// file's own scale); 12..19 repeat classes 1..8.
std::vector<uint8_t> SampleEquipmentBytes();
// The equipment id of equipment number n.
inline uint32_t EquipId(int n) { return (1u << 29) | (4u << 24) | (static_cast<uint32_t>(n) << 5); }
// The unit id of unit slot n.
inline uint32_t UnitId(int n) { return (3u << 29) | (6u << 24) | (static_cast<uint32_t>(n) << 5); }

// An off-screen surface of the size, filled with its colour key (set as its
// source key), as the program's canvases are made; and a surface's pixels.
IDirectDrawSurface4* MakeImageSurface(IDirectDraw4* dd, int width, int height, uint16_t key);
bool ReadSurface(IDirectDrawSurface4* surface, Picture& out);

// Where golden images live in the source tree, and whether this run writes
// them afresh (TFX_UPDATE_GOLDEN=1) instead of comparing.
std::string GoldenFolder();
bool UpdatingGolden();
// Compares a picture with the golden image of that name (a PNG in
// GoldenFolder()); on a difference the picture and a difference map are
// written beside the build's tests. Returns an empty string or the failure.
std::string CompareWithGolden(const std::string& name, const Picture& picture);

}  // namespace rendrkit
