// The text table: every text the player sees, looked up by its object id.
// The main program allocates the table, loads it once with LoadFiles and then
// reads it with GetText. Texts are 8-bit characters stored exactly as the
// sources give them; a returned pointer stays valid until its entry is changed
// or deleted or the table is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "StringHandleClass.h"
#include "objectID.h"

// The ways the one search of the table can look for an id.
enum stringSearch_e : int32_t {
    ssExactWithBox = 0,  // exact; a miss shows the developer box
    ssExact = 1,         // exact and silent
    ssAtOrBefore = 2,    // the entry with the id, else the nearest below it
    ssAtOrAfter = 3      // the entry with the id, else the nearest above it
};

class TFXStringTableClass {
public:
    TFXStringTableClass();
    ~TFXStringTableClass();
    TFXStringTableClass(const TFXStringTableClass&) = delete;
    TFXStringTableClass& operator=(const TFXStringTableClass&) = delete;

    // The text of the id, or null after the developer box when it has none.
    const char* GetText(objectID_c id);
    const char* GetText(idOwner_e owner, idType_e type, unsigned char group, unsigned short id, idString_e str);
    // The text of the id, or null without any message.
    const char* SoftGetText(objectID_c id);
    // The first entry at or after *id: its id goes to *id and its text is
    // returned; null and *id unchanged when there is none.
    const char* GetFirstTextAtOrAfter(objectID_c* id);
    // Steps the cursor to the next entry; at the end (or without a cursor)
    // the cursor becomes -1, *id becomes 0 and null is returned.
    const char* GetNextText(objectID_c* id);
    // Changes the entry's text, deletes the entry (null text) or adds it.
    void SetText(objectID_c* id, const char* text);

    // Every directory ends in a folder separator; names are appended to it.
    // Reads the text sources, or the compiled text file when it is newer
    // than every source; after reading the sources the compiled file is
    // rewritten unless noCompile.
    void LoadFiles(const char* directory, bool noCompile);
    // Appends the records of the compiled text file in file order.
    void LoadCompiledFile(const char* directory);
    // Writes every entry into its owner's text source, then the compiled file.
    void SaveFiles(const char* directory);
    // Writes the whole table to the compiled text file; the old file is
    // replaced only once the new one is completely written.
    void SaveCompiledFile(const char* directory);
    // The text source of one owner (0..7) as SaveFiles leaves it, made in
    // one pass: a [Type:NN] header for each section in table order, then its
    // IDnn:s=text lines. A text is cut at its first line end.
    std::string SourceText(int owner) const;
    // Writes every owner's text source whole (owners 0..6 always, an empty
    // file for an owner without texts; owner 7 when it has texts), without
    // the compiled file.
    void SaveSourceFiles(const char* directory) const;

    // The one search every lookup uses (mode: stringSearch_e); the index
    // found, which also becomes the cursor, or -1.
    int32_t GetStringItemIndex(uint32_t fullId, int32_t mode);
    int32_t GetStringCount() const { return static_cast<int32_t>(m_strings.size()); }

    // Reads one owner's text source (owner 0..7) and appends its entries.
    void LoadFile(const char* directory, int owner);
    // Appends the entries of a text source already in memory.
    void AppendSourceText(const char* text, size_t size, idOwner_e owner);
    // Appends the records of a compiled text file already in memory.
    void AppendCompiledBytes(const uint8_t* bytes, size_t size);
    // The bytes of the compiled text file for the table as it stands.
    std::vector<uint8_t> CompiledBytes() const;
    // Sorts the table by ascending full id.
    void SortStrings();
    // Writes one entry into its owner's text source.
    void SetTextToFile(const char* directory, objectID_c id, const char* text);

    // Type 1..12 for a section name that is exactly one of their names, else 0.
    static idType_e FindSectionType(const char* name, size_t length);
    // The file's last-write time (100 ns units), 0 when it cannot be opened.
    static uint64_t GetFileWriteTime(const char* fileName);
    // a is later than or equal to b: high halves first, then low, unsigned.
    static bool IsFileTimeNewerOrEqual(uint64_t a, uint64_t b);

    // The index of the last entry found or stepped to; -1 when none.
    int32_t LastStringAccessedIdx;

private:
    void AppendRecord(objectID_c id, const char* text, size_t length);
    void ParseSource(const char* text, idOwner_e owner);

    std::vector<StringHandleClass> m_strings;
};
