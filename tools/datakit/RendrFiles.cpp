// The render engine's meshes and art.
#include "RendrFiles.h"

#include "GameDataFiles.h"
#include "Manifest.h"
#include "OutputFiles.h"
#include "TFXRendrMesh.h"
#include "rendrArt.h"

namespace datakit {

namespace {

std::string Staged(const std::string& root, const std::string& name) {
    return root + "/" + kRendrArtFolder + "/" + name;
}

// Compares the frozen flag and five fields of each hex on the map. Cells off the map are skipped,
// so a difference there does not make two meshes unequal.
bool SameMesh(const rendr::TerrainMesh& a, const rendr::TerrainMesh& b) {
    if (a.frozen != b.frozen) return false;
    for (int c = 0; c < rendr::kMeshColumns; ++c)
        for (int r = 0; r < rendr::kMeshRows; ++r) {
            if (!rendr::MeshHexOnMap(c, r)) continue;
            const rendr::MeshHex &x = a.At(c, r), &y = b.At(c, r);
            if (x.terrain != y.terrain || x.roads != y.roads || x.rivers != y.rivers || x.flags != y.flags ||
                x.elevation != y.elevation)
                return false;
        }
    return true;
}

}  // namespace

// Names must match the engine's constants exactly. An empty list passes and means that no engine
// art is wanted.
void CheckRendrLines(const Manifest& manifest) {
    // WriteRendrArt writes both files at once: the manifest lists both or none.
    const char* const engineFiles[] = {rendr::kTerrainArtFile, rendr::kCounterArtFile};
    for (const RendrArtEntry& e : manifest.rendrArt) {
        bool known = false;
        for (const char* f : engineFiles) known |= e.name == f;
        if (!known)
            throw SourceError(e.where, "the render engine writes " + std::string(rendr::kTerrainArtFile) + " and " +
                                           rendr::kCounterArtFile + ", not " + e.name);
    }
    if (!manifest.rendrArt.empty() && manifest.rendrArt.size() != 2)
        throw SourceError(manifest.rendrArt.front().where,
                          "the render engine's art is two files: list both Terrain.bmp and Counters.bmp");
}

// Needs the art maps already staged, since each mesh is made from the file on disk. The first
// failure throws, and files written before it stay in the staging folder.
std::vector<std::string> WriteRendrFiles(const Manifest& manifest, const std::string& stageRoot) {
    std::vector<std::string> written;
    MakeFolder(stageRoot + "/" + kRendrArtFolder);
    for (const MeshEntry& mesh : manifest.meshes) {
        // Built from the art name, not the mesh name: art name "X" reads XArtMap.amp in the staged
        // game data folder.
        const std::string artMap = stageRoot + "/" + kGameDataFolder + "/" + mesh.artName + "ArtMap.amp";
        if (!rendr::WriteTerrainMeshFromArtMap(artMap.c_str(), Staged(stageRoot, mesh.name).c_str()))
            throw SourceError(mesh.where, "the render engine cannot make the mesh " + mesh.name + " from " +
                                              mesh.artName + "ArtMap.amp");
        written.push_back(std::string(kRendrArtFolder) + "/" + mesh.name);
    }
    if (!manifest.rendrArt.empty()) {
        const std::string folder = stageRoot + "/" + kRendrArtFolder;
        // One call writes the art for the whole folder. The loop after it only records the
        // manifest's names, so the list is right only if CheckRendrLines has accepted them.
        if (!rendr::WriteRendrArt(folder.c_str()))
            throw SourceError(manifest.rendrArt.front().where, "the render engine cannot write its art");
        for (const RendrArtEntry& e : manifest.rendrArt) written.push_back(std::string(kRendrArtFolder) + "/" + e.name);
    }
    return written;
}

// Compares the staged mesh with one rebuilt from the art map bytes held in memory, not from the
// staged map. It therefore also notices a staged map that differs from those bytes in what the
// mesh keeps.
void VerifyRendrFiles(const Manifest& manifest, const GameDataSet& gameData, const std::string& stageRoot) {
    for (const MeshEntry& entry : manifest.meshes) {
        rendr::TerrainMesh mesh;
        if (!rendr::ReadTerrainMesh(Staged(stageRoot, entry.name).c_str(), mesh))
            throw SourceError(entry.where, "the render engine refuses the mesh " + entry.name);
        const ArtMapBuilt* map = nullptr;
        // Runs through the whole list, so the last map of that name would win; with no match the
        // pointer stays null.
        for (const ArtMapBuilt& m : gameData.artMaps)
            if (m.name == entry.artName) map = &m;
        rendr::TerrainMesh expected;
        // The order matters: the null test guards the dereference, and the conversion fills
        // expected before SameMesh reads it. A missing map and a failed conversion give the same
        // error as a real difference.
        if (map == nullptr || !rendr::TerrainMeshFromArtMap(map->bytes.data(), map->bytes.size(), expected) ||
            !SameMesh(mesh, expected))
            throw SourceError(entry.where, "the mesh " + entry.name + " reads back differently from its art map");
    }
    // The art is only loaded, not compared with anything. Each file must both load and report
    // itself as loaded.
    if (!manifest.rendrArt.empty()) {
        rendr::TerrainArt terrain;
        rendr::SymbolArt symbols;
        if (!rendr::LoadTerrainArt(Staged(stageRoot, rendr::kTerrainArtFile), terrain) || !terrain.Loaded())
            throw SourceError(manifest.rendrArt.front().where, "the render engine refuses its Terrain.bmp");
        if (!rendr::LoadSymbolArt(Staged(stageRoot, rendr::kCounterArtFile), symbols) || !symbols.Loaded())
            throw SourceError(manifest.rendrArt.front().where, "the render engine refuses its Counters.bmp");
    }
}

}  // namespace datakit
