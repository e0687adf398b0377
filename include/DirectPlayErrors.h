// The result codes of the networking library (DirectPlay's values) and
// DirectPlayErrorName, which turns one into the name of its constant for the
// program's trace lines. Most codes are 0x88770000 plus a number; a few are
// the generic system codes DirectPlay reuses, named here by their DirectPlay
// constant.
#pragma once

#include <cstdio>

#include "win/wintypes.h"

namespace directPlayCodes {
// Builds a code by OR-ing the number into the low 16 bits. The base has those bits clear, so OR
// equals addition as long as the number stays below 0x10000. The arguments are decimal while
// traces show hexadecimal: Make(150) is 0x88770000 + 0x96 = 0x88770096. The top bit is set, so as
// a signed 32-bit HRESULT every result is negative, which the usual sign test for failure relies
// on.
constexpr HRESULT Make(uint32_t code) { return static_cast<HRESULT>(0x88770000u | code); }
}  // namespace directPlayCodes

// The one success value. It has no entry in the name table, so DirectPlayErrorName tests for it
// separately.
inline constexpr HRESULT DP_OK = 0;
// A constant added to this list also needs its own line in kDirectPlayErrorNames; without one it
// still compiles, but traces show it as a hexadecimal number.
inline constexpr HRESULT DPERR_ALREADYINITIALIZED = directPlayCodes::Make(5);
inline constexpr HRESULT DPERR_ACCESSDENIED = directPlayCodes::Make(10);
inline constexpr HRESULT DPERR_ACTIVEPLAYERS = directPlayCodes::Make(20);
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = directPlayCodes::Make(30);
inline constexpr HRESULT DPERR_CANTADDPLAYER = directPlayCodes::Make(40);
inline constexpr HRESULT DPERR_CANTCREATEGROUP = directPlayCodes::Make(50);
inline constexpr HRESULT DPERR_CANTCREATEPLAYER = directPlayCodes::Make(60);
inline constexpr HRESULT DPERR_CANTCREATESESSION = directPlayCodes::Make(70);
inline constexpr HRESULT DPERR_CAPSNOTAVAILABLEYET = directPlayCodes::Make(80);
inline constexpr HRESULT DPERR_EXCEPTION = directPlayCodes::Make(90);
// Written out in full because its upper half is not 0x8877, so Make cannot produce it. The value
// is shared with E_FAIL, so an E_FAIL from any other source is also traced as DPERR_GENERIC.
inline constexpr HRESULT DPERR_GENERIC = static_cast<HRESULT>(0x80004005u);  // E_FAIL
inline constexpr HRESULT DPERR_INVALIDFLAGS = directPlayCodes::Make(120);
inline constexpr HRESULT DPERR_INVALIDOBJECT = directPlayCodes::Make(130);
// Equal to E_INVALIDARG, so a trace with this name does not by itself prove that the code came
// from DirectPlay.
inline constexpr HRESULT DPERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);  // E_INVALIDARG
inline constexpr HRESULT DPERR_INVALIDPLAYER = directPlayCodes::Make(150);
inline constexpr HRESULT DPERR_INVALIDGROUP = directPlayCodes::Make(155);
inline constexpr HRESULT DPERR_NOCAPS = directPlayCodes::Make(160);
inline constexpr HRESULT DPERR_NOCONNECTION = directPlayCodes::Make(170);
inline constexpr HRESULT DPERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);  // E_OUTOFMEMORY
inline constexpr HRESULT DPERR_NOMESSAGES = directPlayCodes::Make(190);
inline constexpr HRESULT DPERR_NONAMESERVERFOUND = directPlayCodes::Make(200);
inline constexpr HRESULT DPERR_NOPLAYERS = directPlayCodes::Make(210);
inline constexpr HRESULT DPERR_NOSESSIONS = directPlayCodes::Make(220);
// Negative like the others, so a plain sign test counts it as a failure. Code that must treat
// pending work differently has to compare with this constant first.
inline constexpr HRESULT DPERR_PENDING = static_cast<HRESULT>(0x8000000Au);  // E_PENDING
inline constexpr HRESULT DPERR_SENDTOOBIG = directPlayCodes::Make(230);
inline constexpr HRESULT DPERR_TIMEOUT = directPlayCodes::Make(240);
inline constexpr HRESULT DPERR_UNAVAILABLE = directPlayCodes::Make(250);
inline constexpr HRESULT DPERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);  // E_NOTIMPL
inline constexpr HRESULT DPERR_BUSY = directPlayCodes::Make(270);
inline constexpr HRESULT DPERR_USERCANCEL = directPlayCodes::Make(280);
inline constexpr HRESULT DPERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);  // E_NOINTERFACE
inline constexpr HRESULT DPERR_CANNOTCREATESERVER = directPlayCodes::Make(290);
inline constexpr HRESULT DPERR_PLAYERLOST = directPlayCodes::Make(300);
inline constexpr HRESULT DPERR_SESSIONLOST = directPlayCodes::Make(310);
inline constexpr HRESULT DPERR_UNINITIALIZED = directPlayCodes::Make(320);
inline constexpr HRESULT DPERR_NONEWPLAYERS = directPlayCodes::Make(330);
inline constexpr HRESULT DPERR_INVALIDPASSWORD = directPlayCodes::Make(340);
inline constexpr HRESULT DPERR_CONNECTING = directPlayCodes::Make(350);
inline constexpr HRESULT DPERR_CONNECTIONLOST = directPlayCodes::Make(360);
inline constexpr HRESULT DPERR_UNKNOWNMESSAGE = directPlayCodes::Make(370);
inline constexpr HRESULT DPERR_CANCELFAILED = directPlayCodes::Make(380);
inline constexpr HRESULT DPERR_INVALIDPRIORITY = directPlayCodes::Make(390);
inline constexpr HRESULT DPERR_NOTHANDLED = directPlayCodes::Make(400);
inline constexpr HRESULT DPERR_CANCELLED = directPlayCodes::Make(410);
inline constexpr HRESULT DPERR_ABORTED = directPlayCodes::Make(420);
// The numbers jump from 420 to 1000 here, which is 0x3E8, so this code is 0x887703E8 in
// hexadecimal.
inline constexpr HRESULT DPERR_BUFFERTOOLARGE = directPlayCodes::Make(1000);
inline constexpr HRESULT DPERR_CANTCREATEPROCESS = directPlayCodes::Make(1010);
inline constexpr HRESULT DPERR_APPNOTSTARTED = directPlayCodes::Make(1020);
inline constexpr HRESULT DPERR_INVALIDINTERFACE = directPlayCodes::Make(1030);
inline constexpr HRESULT DPERR_NOSERVICEPROVIDER = directPlayCodes::Make(1040);
inline constexpr HRESULT DPERR_UNKNOWNAPPLICATION = directPlayCodes::Make(1050);
inline constexpr HRESULT DPERR_NOTLOBBIED = directPlayCodes::Make(1070);
inline constexpr HRESULT DPERR_SERVICEPROVIDERLOADED = directPlayCodes::Make(1080);
inline constexpr HRESULT DPERR_ALREADYREGISTERED = directPlayCodes::Make(1090);
inline constexpr HRESULT DPERR_NOTREGISTERED = directPlayCodes::Make(1100);
// Another jump, to 2000 or 0x7D0, giving 0x887707D0.
inline constexpr HRESULT DPERR_AUTHENTICATIONFAILED = directPlayCodes::Make(2000);
inline constexpr HRESULT DPERR_CANTLOADSSPI = directPlayCodes::Make(2010);
inline constexpr HRESULT DPERR_ENCRYPTIONFAILED = directPlayCodes::Make(2020);
inline constexpr HRESULT DPERR_SIGNFAILED = directPlayCodes::Make(2030);
inline constexpr HRESULT DPERR_CANTLOADSECURITYPACKAGE = directPlayCodes::Make(2040);
inline constexpr HRESULT DPERR_ENCRYPTIONNOTSUPPORTED = directPlayCodes::Make(2050);
inline constexpr HRESULT DPERR_CANTLOADCAPI = directPlayCodes::Make(2060);
inline constexpr HRESULT DPERR_NOTLOGGEDIN = directPlayCodes::Make(2070);
// The largest number passed to Make: 2080 is 0x820, giving 0x88770820, well inside the 16 bits
// available.
inline constexpr HRESULT DPERR_LOGONDENIED = directPlayCodes::Make(2080);

// One row of the lookup table. The rows are filled by position, so the order of the two fields
// must match the order in TFX_DP_NAME.
struct DirectPlayErrorEntry {
    HRESULT code;
    // Points to a string literal, which lives as long as the program, so nobody frees it and a
    // caller may keep the pointer.
    const char* name;
};

// Makes a row from a single identifier, so a name cannot drift from its constant:
// TFX_DP_NAME(DPERR_BUSY) becomes { DPERR_BUSY, "DPERR_BUSY" }. It is undefined again right after
// the table to keep it out of the including files.
#define TFX_DP_NAME(constant) \
    { constant, #constant }
// Every code that has a name, in alphabetical order.
inline constexpr DirectPlayErrorEntry kDirectPlayErrorNames[] = {
    TFX_DP_NAME(DPERR_ABORTED),
    TFX_DP_NAME(DPERR_ACCESSDENIED),
    TFX_DP_NAME(DPERR_ACTIVEPLAYERS),
    TFX_DP_NAME(DPERR_ALREADYINITIALIZED),
    TFX_DP_NAME(DPERR_ALREADYREGISTERED),
    TFX_DP_NAME(DPERR_APPNOTSTARTED),
    TFX_DP_NAME(DPERR_AUTHENTICATIONFAILED),
    TFX_DP_NAME(DPERR_BUFFERTOOLARGE),
    TFX_DP_NAME(DPERR_BUFFERTOOSMALL),
    TFX_DP_NAME(DPERR_BUSY),
    TFX_DP_NAME(DPERR_CANCELFAILED),
    TFX_DP_NAME(DPERR_CANCELLED),
    TFX_DP_NAME(DPERR_CANNOTCREATESERVER),
    TFX_DP_NAME(DPERR_CANTADDPLAYER),
    TFX_DP_NAME(DPERR_CANTCREATEGROUP),
    TFX_DP_NAME(DPERR_CANTCREATEPLAYER),
    TFX_DP_NAME(DPERR_CANTCREATEPROCESS),
    TFX_DP_NAME(DPERR_CANTCREATESESSION),
    TFX_DP_NAME(DPERR_CANTLOADCAPI),
    TFX_DP_NAME(DPERR_CANTLOADSECURITYPACKAGE),
    TFX_DP_NAME(DPERR_CANTLOADSSPI),
    TFX_DP_NAME(DPERR_CAPSNOTAVAILABLEYET),
    TFX_DP_NAME(DPERR_CONNECTING),
    TFX_DP_NAME(DPERR_CONNECTIONLOST),
    TFX_DP_NAME(DPERR_ENCRYPTIONFAILED),
    TFX_DP_NAME(DPERR_ENCRYPTIONNOTSUPPORTED),
    TFX_DP_NAME(DPERR_EXCEPTION),
    TFX_DP_NAME(DPERR_GENERIC),
    TFX_DP_NAME(DPERR_INVALIDFLAGS),
    TFX_DP_NAME(DPERR_INVALIDGROUP),
    TFX_DP_NAME(DPERR_INVALIDINTERFACE),
    TFX_DP_NAME(DPERR_INVALIDOBJECT),
    TFX_DP_NAME(DPERR_INVALIDPARAMS),
    TFX_DP_NAME(DPERR_INVALIDPASSWORD),
    TFX_DP_NAME(DPERR_INVALIDPLAYER),
    TFX_DP_NAME(DPERR_INVALIDPRIORITY),
    TFX_DP_NAME(DPERR_LOGONDENIED),
    TFX_DP_NAME(DPERR_NOCAPS),
    TFX_DP_NAME(DPERR_NOCONNECTION),
    TFX_DP_NAME(DPERR_NOINTERFACE),
    TFX_DP_NAME(DPERR_NOMESSAGES),
    TFX_DP_NAME(DPERR_NONAMESERVERFOUND),
    TFX_DP_NAME(DPERR_NONEWPLAYERS),
    TFX_DP_NAME(DPERR_NOPLAYERS),
    TFX_DP_NAME(DPERR_NOSERVICEPROVIDER),
    TFX_DP_NAME(DPERR_NOSESSIONS),
    TFX_DP_NAME(DPERR_NOTHANDLED),
    TFX_DP_NAME(DPERR_NOTLOBBIED),
    TFX_DP_NAME(DPERR_NOTLOGGEDIN),
    TFX_DP_NAME(DPERR_NOTREGISTERED),
    TFX_DP_NAME(DPERR_OUTOFMEMORY),
    TFX_DP_NAME(DPERR_PENDING),
    TFX_DP_NAME(DPERR_PLAYERLOST),
    TFX_DP_NAME(DPERR_SENDTOOBIG),
    TFX_DP_NAME(DPERR_SERVICEPROVIDERLOADED),
    TFX_DP_NAME(DPERR_SESSIONLOST),
    TFX_DP_NAME(DPERR_SIGNFAILED),
    TFX_DP_NAME(DPERR_TIMEOUT),
    TFX_DP_NAME(DPERR_UNAVAILABLE),
    TFX_DP_NAME(DPERR_UNINITIALIZED),
    TFX_DP_NAME(DPERR_UNKNOWNAPPLICATION),
    TFX_DP_NAME(DPERR_UNKNOWNMESSAGE),
    TFX_DP_NAME(DPERR_UNSUPPORTED),
    TFX_DP_NAME(DPERR_USERCANCEL),
};
#undef TFX_DP_NAME

// "DP_OK" for 0, the constant's name for a known code, otherwise "0x%08X" in
// one buffer that the next such call overwrites.
inline const char* DirectPlayErrorName(HRESULT code) {
    // Without this test, success would fall through the table and come out as "0x00000000".
    if (code == DP_OK) return "DP_OK";
    // A linear search that returns the first match. The codes in the table are all different, so
    // its alphabetical order is for readers only and does not affect the result.
    for (const DirectPlayErrorEntry& entry : kDirectPlayErrorNames)
        if (entry.code == code) return entry.name;
    // Exactly big enough: "0x", eight digits and the terminating NUL make 11. It is static so that
    // the returned pointer stays valid after the function ends.
    static char unknown[11];
    // The cast matches the unsigned argument that %X expects, and 08 keeps leading zeros so the
    // width is constant. For example, 0x88770000 + 1060, which has no name here, gives
    // "0x88770424".
    std::snprintf(unknown, sizeof unknown, "0x%08X", static_cast<unsigned>(code));
    // Unlike the table names, this text lasts only until the next unknown code, so a caller that
    // needs it longer must copy it. Two unknown codes named within one print call would both show
    // the same text.
    return unknown;
}
