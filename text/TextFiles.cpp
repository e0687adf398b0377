// Which files a table loads from: the seven text sources, or the compiled
// text file alone while it is newer than every one of them; and the writer
// that puts every entry back into its owner's source.
#include <cstdio>
#include <string>

#include "StringTableLog.h"
#include "TFXStringTableClass.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// The owners whose sources are read; owner 7's source is written but never read.
constexpr int kReadOwners = 7;

}  // namespace

uint64_t TFXStringTableClass::GetFileWriteTime(const char* fileName) {
    HANDLE file = CreateFileA(fileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return 0;
    FILETIME written = {0, 0};
    const BOOL ok = GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    if (!ok) return 0;
    return (static_cast<uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

bool TFXStringTableClass::IsFileTimeNewerOrEqual(uint64_t a, uint64_t b) {
    const uint32_t aHigh = static_cast<uint32_t>(a >> 32), bHigh = static_cast<uint32_t>(b >> 32);
    if (aHigh != bHigh) return aHigh > bHigh;
    return static_cast<uint32_t>(a) >= static_cast<uint32_t>(b);
}

void TFXStringTableClass::LoadFiles(const char* directory, bool noCompile) {
    Log(gStringTableLogger, "######## String Table : Load Files ########\n");
    const std::string dir(directory);
    const uint64_t compiled = GetFileWriteTime((dir + "TFX.str").c_str());
    bool rebuild = noCompile;
    for (int owner = 0; owner < kReadOwners && !rebuild; ++owner) {
        const uint64_t source = GetFileWriteTime((dir + IdOwnerName(owner) + "text.ini").c_str());
        // Without a compiled file (time 0) the first check asks for a rebuild
        // even when that source is missing too; with one, a missing source
        // (time 0) never does.
        if (IsFileTimeNewerOrEqual(source, compiled)) rebuild = true;
    }
    if (!rebuild) {
        LoadCompiledFile(directory);
        return;
    }
    Log(gStringTableLogger, "...recompiling TFX strings\n");
    for (int owner = 0; owner < kReadOwners; ++owner) LoadFile(directory, owner);
    Log(gStringTableLogger, "@@@@@@@@@ String Table : Sort Strings @@@@@@@@@\n");
    SortStrings();
    if (!noCompile) SaveCompiledFile(directory);
}

void TFXStringTableClass::SetTextToFile(const char* directory, objectID_c id, const char* text) {
    if (!text) text = "";
    Log(gStringTableLogger, "SetTextToFile(), o=%d, t=%d, g=%d, i=%d, s=%d, NewString=%s\n",
        static_cast<int>(id.GetOwner()), static_cast<int>(id.GetType()), static_cast<int>(id.GetGroup()),
        static_cast<int>(id.GetID()), static_cast<int>(id.GetString()), text);
    const std::string fileName = std::string(directory) + IdOwnerName(id.GetOwner()) + "text.ini";
    char section[32];
    char key[32];
    std::snprintf(section, sizeof section, "%s:%02d", IdTypeName(id.GetType()), static_cast<int>(id.GetGroup()));
    std::snprintf(key, sizeof key, "ID%02d:%01d", static_cast<int>(id.GetID()), static_cast<int>(id.GetString()));
    WritePrivateProfileStringA(section, key, text, fileName.c_str());
}

std::string TFXStringTableClass::SourceText(int owner) const {
    // The layout the profile-string writer gives a new file: sections apart
    // by a blank line, Windows line ends.
    std::string out;
    int section = -1;
    for (const StringHandleClass& entry : m_strings) {
        const objectID_c id = entry->GetId();
        if (id.GetOwner() != owner) continue;
        const int thisSection = (id.GetType() << 8) | id.GetGroup();
        if (thisSection != section) {
            char header[40];
            std::snprintf(header, sizeof header, "[%s:%02d]\r\n", IdTypeName(id.GetType()), static_cast<int>(id.GetGroup()));
            if (!out.empty()) out += "\r\n";
            out += header;
            section = thisSection;
        }
        char key[32];
        std::snprintf(key, sizeof key, "ID%02d:%01d=", static_cast<int>(id.GetID()), static_cast<int>(id.GetString()));
        const std::string text = entry->GetText() ? entry->GetText() : "";
        out += key + text.substr(0, text.find_first_of("\r\n")) + "\r\n";
    }
    return out;
}

void TFXStringTableClass::SaveSourceFiles(const char* directory) const {
    for (int owner = 0; owner < 8; ++owner) {
        const std::string text = SourceText(owner);
        if (owner >= kReadOwners && text.empty()) continue;
        const std::string fileName = std::string(directory) + IdOwnerName(owner) + "text.ini";
        WriteFileSafely(fileName.c_str(), text.data(), text.size());
    }
}

void TFXStringTableClass::SaveFiles(const char* directory) {
    for (const StringHandleClass& entry : m_strings) SetTextToFile(directory, entry->GetId(), entry->GetText());
    SaveCompiledFile(directory);
}
