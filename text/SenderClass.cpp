/*
 * Keeps a sender number that is set at construction, travels with copy and assignment, and is read
 * back unchanged; writing a string does nothing here.
 */
#include "SenderClass.h"

SenderClass::SenderClass(uint32_t senderId) : m_senderId(senderId) {}

SenderClass::SenderClass(const SenderClass& other) : m_senderId(other.m_senderId) {}

SenderClass& SenderClass::operator=(const SenderClass& other) {
    m_senderId = other.m_senderId;
    return *this;
}

void SenderClass::WriteString(char*) {}

SenderClass::~SenderClass() = default;

uint32_t SenderClass::GetSenderId() const { return m_senderId; }
