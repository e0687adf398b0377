// A named sender of text lines, exported by the text library. Writing a
// line does nothing; the class carries only its sender id.
#pragma once

#include <cstdint>

class SenderClass {
public:
    explicit SenderClass(uint32_t senderId);
    SenderClass(const SenderClass& other);
    SenderClass& operator=(const SenderClass& other);
    virtual void WriteString(char* text);
    virtual ~SenderClass();

    uint32_t GetSenderId() const;

private:
    uint32_t m_senderId;
};
