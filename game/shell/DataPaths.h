// The program's folder and the folders below it where the game keeps its
// data, art, texts, saves and screenshots. Every folder name ends in '/', so
// a file name is appended directly.
#pragma once

#include <string>

struct ProgramFolders {
    std::string program;           // the folder of the program's own file
    std::string art;               // "2DArt/"
    std::string language;          // "Language/Current/"
    std::string gameData;          // "GameData/"
    std::string renderArt;         // "RendrArt/"
    std::string sound;             // "Sound/"
    std::string screenShots;       // "ScrShots/"
    std::string savesCampaign;     // "Saves/Campaign/"
    std::string savesSingle;       // "Saves/SingleScen/"
    std::string savesMultiplayer;  // "Saves/Multiplayer/"
    // The video and music folders as configured: absolute (from '/', or with
    // a drive colon as second character) or below the program folder.
    std::string videoSetting = "Video/";
    std::string musicSetting = "Music/";

    std::string Video() const { return UnderProgram(videoSetting); }
    std::string Music() const { return UnderProgram(musicSetting); }
    // An absolute folder unchanged; any other after the program folder.
    std::string UnderProgram(const std::string& folder) const;
};

extern ProgramFolders gFolders;

// Fills gFolders from the path of the running program.
void BuildDataPaths();

// The first of the folders the game reads its data from (art, texts, game
// data) that does not exist, relative to the program folder; empty when all
// are there.
std::string FindMissingDataFolder();

// Makes the folders the game writes into (screenshots, the three save
// folders) where they are missing; the first that could not be made, relative
// to the program folder, or empty.
std::string MakeWritableFolders();

// True when the path names an existing folder.
bool FolderExists(const std::string& path);
