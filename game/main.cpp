// The program's entry.
#include "StartUp.h"

int main() { return WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT); }
