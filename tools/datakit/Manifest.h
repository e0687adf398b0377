// The manifest of the sample data set (data/manifest.txt): every file the kit
// writes into the program folder, by kind, with the size, frame grid and key
// colour of every picture.
//
// Lines (words split at blanks, '#' starts a comment, k=v are attributes):
//   folder <path>                                   an empty folder the program writes into
//   art <name> <W>x<H> <C>x<R> key=<K> <painter> [k=v ...]
//                                                   2DArt/<name>: C x R frames of W x H pixels;
//                                                   K is none or a COLORREF (0xBBGGRR, as the
//                                                   program passes it) that marks transparent pixels
//   sound <name> <kind> [k=v ...]                   Sound/<name>, a PCM WAV file
//   movie <name> <kind> [k=v ...]                   Video/<name>, a movie of the movie library
//   texts <source folder>                           Language/Current/: the seven text sources
//   equipment <name> source=<file> pictures=<name>  GameData/: the equipment records and their
//                                                   picture names
//   artmap <name> source=<file>                     GameData/<name>ArtMap.amp
//   scenario <base> source=<file>                   GameData/<base>Scen.scn
//   zones <name> source=<file>                      GameData/<name>, the campaign map's zone places
//   campaign TFXCmpn<n>.cmp source=<file>           GameData/TFXCmpn<n>.cmp, campaign n's graph of
//                                                   scenarios, and its texts
//   mesh <art>Mesh.NIF artmap=<art>                 RendrArt/: the render engine's terrain mesh of
//                                                   an art map, written from GameData/<art>ArtMap.amp
//   rendrart <name>                                 RendrArt/<name>: the render engine's own art
//                                                   (Terrain.bmp, Counters.bmp)
//   music <name> <style> theme=<t> source=<file>    Music/<name>: a looping piece played in a
//                                                   style (anthem, march, battle) from a theme
//                                                   of the score file
// A name may hold {a,b,c} or {01..45} groups: the line stands for every
// combination, and $1, $2, ... in its attributes stand for the group values.
// An art name holding %03d stands for one picture per equipment record, with
// $n its number.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "SourceText.h"

namespace datakit {

struct ArtEntry {
    SourcePlace where;
    std::string name;
    int frameWidth = 0;
    int frameHeight = 0;
    int columns = 1;
    int rows = 1;
    bool keyed = false;
    uint32_t keyColour = 0;  // COLORREF
    std::string painter;
    std::map<std::string, std::string> params;
    int equipNumber = -1;  // the equipment record a per-equipment picture belongs to

    int Width() const { return frameWidth * columns; }
    int Height() const { return frameHeight * rows; }
    std::string Param(const std::string& key, const std::string& fallback = "") const;
    int IntParam(const std::string& key, int fallback) const;
    [[noreturn]] void Fail(const std::string& message) const { throw SourceError(where, message); }
};

struct SoundEntry {
    SourcePlace where;
    std::string name;
    std::string painter;
    std::map<std::string, std::string> params;
};

struct MovieEntry {
    SourcePlace where;
    std::string name;
    std::string kind;
    std::map<std::string, std::string> params;
};

struct MeshEntry {
    SourcePlace where;
    std::string name;     // "<art>Mesh.NIF"
    std::string artName;  // the art map it is made from
};

struct RendrArtEntry {
    SourcePlace where;
    std::string name;
};

struct MusicEntry {
    SourcePlace where;
    std::string name;
    std::string style;
    std::string theme;
    std::string source;
};

struct DataFileEntry {
    SourcePlace where;
    std::string kind;  // equipment, artmap, scenario, zones, campaign
    std::string name;
    std::string source;
    std::map<std::string, std::string> params;
};

struct Manifest {
    std::vector<std::string> folders;
    std::vector<ArtEntry> art;  // per-equipment lines are kept as patterns here
    std::vector<SoundEntry> sounds;
    std::vector<MovieEntry> movies;
    std::string textFolder;
    SourcePlace textsWhere;
    std::vector<DataFileEntry> dataFiles;
    std::vector<MeshEntry> meshes;
    std::vector<RendrArtEntry> rendrArt;
    std::vector<MusicEntry> music;

    const DataFileEntry* FindData(const std::string& kind) const;
};

// Reads the manifest; throws SourceError with the line of the first fault.
Manifest ReadManifest(const std::string& path, const std::string& shownName);

// {a,b} and {m..n} expansion: every combination with the chosen values.
struct Expansion {
    std::string text;
    std::vector<std::string> values;
};
std::vector<Expansion> ExpandBraces(const std::string& pattern, const SourcePlace& where);
// Replaces $1..$9 by the values.
std::string SubstituteValues(const std::string& text, const std::vector<std::string>& values);

// The program folder's sub-folders, as the program names them.
inline constexpr const char* kArtFolder = "2DArt";
inline constexpr const char* kTextFolder = "Language/Current";
inline constexpr const char* kGameDataFolder = "GameData";
inline constexpr const char* kSoundFolder = "Sound";
inline constexpr const char* kVideoFolder = "Video";
inline constexpr const char* kRendrArtFolder = "RendrArt";
inline constexpr const char* kMusicFolder = "Music";
// The render engine names a map's mesh file from its art name.
inline constexpr const char* kMeshSuffix = "Mesh.NIF";

}  // namespace datakit
