// The text table's construction, its one search and the lookups, walking and
// editing built on it.
#include "TFXStringTableClass.h"

#include <algorithm>
#include <cstring>

#include "StringTableLog.h"
#include "win/winapi.h"

int32_t gStringTableLogger = 0;

namespace {

// Texts may be null where a caller deletes; the logger must not format a null %s.
const char* Printable(const char* text) { return text ? text : "(null)"; }

}  // namespace

// An index of -1 means no current entry: GetNextText gives null until some search has found one.
TFXStringTableClass::TFXStringTableClass() : LastStringAccessedIdx(-1) {
    gStringTableLogger = MakeNullLogger();
    Log(gStringTableLogger, "TFXStringTableClass constructed\n");
}

TFXStringTableClass::~TFXStringTableClass() {
    // Several tables share the one handle: only the first to go unmakes it.
    if (WhichLogger(gStringTableLogger)) {
        // Written before the logger is unmade, while the handle can still take a line.
        Log(gStringTableLogger, "TFXStringTableClass destructed\n");
        UnMakeLogger(gStringTableLogger);
    }
}

// Adds at the end whatever the id, so the table may be out of order afterwards. SortStrings must
// run before the next search, which relies on ascending ids.
void TFXStringTableClass::AppendRecord(objectID_c id, const char* text, size_t length) {
    m_strings.emplace_back(new StringRecordClass(id, text, length));
}

// Orders by the full id, the same value the search compares. Entries with equal ids may end up in
// either order, since std::sort is not stable.
void TFXStringTableClass::SortStrings() {
    std::sort(m_strings.begin(), m_strings.end(),
              [](const StringHandleClass& a, const StringHandleClass& b) { return a.FullId() < b.FullId(); });
}

// Binary search over the sorted ids, giving an index or -1. With ids 10, 20, 30, 40 and v = 25,
// the middle 20 raises lo to 1, then the middle 30 lowers hi to 2. The bounds are now neighbours,
// so ssAtOrBefore gives 1 (id 20), ssAtOrAfter gives 2 (id 30) and the exact modes give -1.
int32_t TFXStringTableClass::GetStringItemIndex(uint32_t v, int32_t mode) {
    LogIdParts("GetStringItemIndex(), o=%d, t=%d, g=%d, i=%d, s=%d\n", objectID_c(v));
    const int32_t n = GetStringCount();
    int32_t result = -1;
    int32_t passes = 0;
    if (n > 0) {
        int32_t lo = 0, hi = n - 1;
        for (;;) {
            const int32_t mid = (lo + hi) / 2;
            // The ends are tried before the middle, so the first and last ids
            // are found in the first pass.
            if (v == m_strings[lo].FullId()) {
                result = lo;
                break;
            }
            if (v == m_strings[hi].FullId()) {
                result = hi;
                break;
            }
            if (v == m_strings[mid].FullId()) {
                result = mid;
                break;
            }
            if (v < m_strings[mid].FullId())
                hi = mid;
            else
                lo = mid;
            // Bounds move onto the middle, not past it, so they can stop as neighbours but never
            // cross. Going on from here would repeat the same middle for ever. A table of one
            // entry ends here in its first pass, with lo equal to hi.
            if (hi - lo <= 1) {
                // No equal id. Every bound that has moved brackets v; an end
                // that never moved may lie on v's near side, and then it is the
                // nearest entry itself.
                const uint32_t low = m_strings[lo].FullId(), high = m_strings[hi].FullId();
                // With ids 10 to 40, v = 50 gives the last entry for ssAtOrBefore and -1 for
                // ssAtOrAfter; v = 5 gives -1 and the first entry.
                if (mode == ssAtOrBefore)
                    result = (v > high) ? hi : (v < low) ? -1 : lo;
                else if (mode == ssAtOrAfter)
                    result = (v < low) ? lo : (v > high) ? -1 : hi;
                break;
            }
            // A mere backstop: the gap about halves in each pass, so even the largest count ends
            // after some thirty.
            if (++passes > 500) break;
        }
    }
    if (result >= 0) {
        // Every successful search moves the walking position, so a lookup made between two
        // GetNextText calls makes the walk go on from the entry looked up. A miss leaves the
        // position alone.
        LastStringAccessedIdx = result;
        return result;
    }
    if (mode == ssExactWithBox) {
        Log(gStringTableLogger, "count=%d\n", passes);
        MessageBoxA(nullptr, "Error: trying to find a string in the string table", "", MB_OK);
    }
    return -1;
}

// For texts that must exist: a miss shows the message box and then gives null, so the caller still
// has to test the result.
const char* TFXStringTableClass::GetText(objectID_c id) {
    LogIdParts("GetText(), o=%d, t=%d, g=%d, i=%d, s=%d\n", id);
    int32_t index = GetStringItemIndex(id.GetFullId(), ssExactWithBox);
    return index < 0 ? nullptr : m_strings[index]->GetText();
}

const char* TFXStringTableClass::GetText(idOwner_e owner, idType_e type, unsigned char group, unsigned short id,
                                         idString_e str) {
    return GetText(objectID_c(owner, type, group, id, str));
}

// For texts that may be absent: a miss gives null without a message box.
const char* TFXStringTableClass::SoftGetText(objectID_c id) {
    LogIdParts("SoftGetText(), o=%d, t=%d, g=%d, i=%d, s=%d\n", id);
    int32_t index = GetStringItemIndex(id.GetFullId(), ssExact);
    return index < 0 ? nullptr : m_strings[index]->GetText();
}

// Starts a walk that GetNextText carries on. The id is both input and output: on a hit it becomes
// the id of the entry found, on a miss it keeps its value.
const char* TFXStringTableClass::GetFirstTextAtOrAfter(objectID_c* id) {
    if (!id) return nullptr;
    LogIdParts("GetFirstTextAtOrAfter(), o=%d, t=%d, g=%d, i=%d, s=%d\n", *id);
    int32_t index = GetStringItemIndex(id->GetFullId(), ssAtOrAfter);
    if (index < 0) return nullptr;
    *id = m_strings[index]->GetId();
    return m_strings[index]->GetText();
}

const char* TFXStringTableClass::GetNextText(objectID_c* id) {
    const int32_t n = GetStringCount();
    Log(gStringTableLogger, "GetNextText(), Size=%d, LastStringAccessedIdx = %d --> ", n, LastStringAccessedIdx);
    // The last entry, at n - 1, has no successor, and an empty table fails this test too.
    if (LastStringAccessedIdx >= 0 && LastStringAccessedIdx < n - 1) {
        ++LastStringAccessedIdx;
        const StringHandleClass& entry = m_strings[LastStringAccessedIdx];
        if (id) *id = entry->GetId();
        Log(gStringTableLogger, " LastStringAccessedIdx = %d, <%s>\n", LastStringAccessedIdx, entry->GetText());
        return entry->GetText();
    }
    // Running off the end clears the position, so further calls keep giving null until a search
    // succeeds again; the caller's id is reset to a default one.
    LastStringAccessedIdx = -1;
    if (id) *id = objectID_c();
    Log(gStringTableLogger, " LastStringAccessedIdx = %d, NULL\n", LastStringAccessedIdx);
    return nullptr;
}

// Changes, deletes or adds, depending on whether the id is present and the text is null. A null
// text for an absent id does nothing.
void TFXStringTableClass::SetText(objectID_c* id, const char* text) {
    if (!id) return;
    Log(gStringTableLogger, "SetText(), o=%d, t=%d, g=%d, i=%d, s=%d, NewString=%s\n", static_cast<int>(id->GetOwner()),
        static_cast<int>(id->GetType()), static_cast<int>(id->GetGroup()), static_cast<int>(id->GetID()),
        static_cast<int>(id->GetString()), Printable(text));
    int32_t index = GetStringItemIndex(id->GetFullId(), ssExact);
    if (index >= 0) {
        // A change keeps the id, and with it the record's place, so no sort is needed on this
        // path.
        StringRecordClass* record = m_strings[index].Get();
        if (text) {
            Log(gStringTableLogger, "Changed: <%s> to <%s>\n", record->GetText(), text);
            record->SetText(text);
        } else {
            Log(gStringTableLogger, "Deleted: <%s>\n", record->GetText());
            m_strings.erase(m_strings.begin() + index);
        }
    } else if (text) {
        Log(gStringTableLogger, "Added: <%s>\n", text);
        AppendRecord(*id, text, std::strlen(text));
        // Restores the order the next search needs. The whole table is sorted for each text added.
        SortStrings();
    }
}
