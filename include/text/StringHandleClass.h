// One text of a text table and the counted reference the table holds to it.
// A record lives as long as a handle refers to it: copying a handle adds a
// reference, destroying one releases it, and the last release deletes the
// record.
#pragma once

#include <cstdint>
#include <string>

#include "objectID.h"

// The reference-counted base: a record deletes itself when its count drops
// to 0 or below.
class RefCountedClass {
public:
    RefCountedClass() = default;
    RefCountedClass(const RefCountedClass&) = delete;
    RefCountedClass& operator=(const RefCountedClass&) = delete;
    virtual ~RefCountedClass() = default;
    virtual void AddReference() { ++m_refCount; }
    virtual void ReleaseReference() {
        if (--m_refCount <= 0) delete this;
    }
    virtual int32_t GetReferenceCount() const { return m_refCount; }

private:
    int32_t m_refCount = 0;
};

// One text: its full id and its 8-bit characters, stored as given.
class StringRecordClass : public RefCountedClass {
public:
    StringRecordClass(objectID_c id, const char* text, size_t length) : m_id(id), m_text(text, length) {}
    StringRecordClass(objectID_c id, const char* text) : m_id(id), m_text(text ? text : "") {}

    objectID_c GetId() const { return m_id; }
    const char* GetText() const { return m_text.c_str(); }
    void SetText(const char* text) { m_text.assign(text ? text : ""); }

private:
    objectID_c m_id;
    std::string m_text;
};

class StringHandleClass {
public:
    explicit StringHandleClass(StringRecordClass* record)
        : m_record(record), m_id(record ? record->GetId().GetFullId() : 0) {
        if (m_record) m_record->AddReference();
    }
    StringHandleClass(const StringHandleClass& other) : m_record(other.m_record), m_id(other.m_id) {
        if (m_record) m_record->AddReference();
    }
    // Moving hands the reference on; the array moves handles when it grows.
    StringHandleClass(StringHandleClass&& other) noexcept : m_record(other.m_record), m_id(other.m_id) {
        other.m_record = nullptr;
    }
    StringHandleClass& operator=(const StringHandleClass& other) {
        if (other.m_record) other.m_record->AddReference();
        if (m_record) m_record->ReleaseReference();
        m_record = other.m_record;
        m_id = other.m_id;
        return *this;
    }
    StringHandleClass& operator=(StringHandleClass&& other) noexcept {
        if (this != &other) {
            if (m_record) m_record->ReleaseReference();
            m_record = other.m_record;
            m_id = other.m_id;
            other.m_record = nullptr;
        }
        return *this;
    }
    ~StringHandleClass() {
        if (m_record) m_record->ReleaseReference();
    }

    StringRecordClass* operator->() const { return m_record; }
    StringRecordClass* Get() const { return m_record; }
    // The full id as the table sorts and searches it. A record's id never
    // changes, so the handle keeps a copy: a search then reads only the array.
    uint32_t FullId() const { return m_id; }

private:
    StringRecordClass* m_record;
    uint32_t m_id;
};
